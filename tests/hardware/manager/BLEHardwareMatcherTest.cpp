#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/ZBLEHardwareMatcher.h"
#include "hardware/manager/events/InterfaceMatchQueryEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A cart without ports and a control board with three sensor-bus ports and an output channel.
const char BleMatchCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="1029" NameTag="Cart"/>
    <Interface ID="1057" NameTag="Board">
      <Channel ID="0" Type="Tolvane" NameTag="P1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="P2" ChannelIDTag="P2"/>
      <Channel ID="2" Type="Tolvane" NameTag="P3" ChannelIDTag="P3"/>
      <Channel ID="3" Type="Output" NameTag="Out" ChannelIDTag="O"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="1001" Name="One" Class="1" DefaultRate="1Hz"><Measurement ID="1" Name="A" Type="Direct" Visible="1"/></Sensor>
    <Sensor ID="1002" Name="Two" Class="1" DefaultRate="1Hz"><Measurement ID="1" Name="B" Type="Direct" Visible="1"/></Sensor>
  </Sensors>
</Datasheets>
)";

class WaitingDevice : public ScriptedInterface
{
public:
    WaitingDevice(int type, int subtype, int accessory)
        : ScriptedInterface(type)
        , mAccessory(accessory)
    {
        SetSubType(subtype);
        SetConnected(false);
    }
    int GetAccessoryType() override { return mAccessory; }

private:
    int mAccessory;
};

// Answers the match query with a fixed choice (none: leaves it unanswered) and keeps what it was shown.
class MatchQueryListener : public ZEventHandlerHost
{
public:
    MatchQueryListener(OrvikHardware& hub, std::optional<int> choice)
        : mChoice(choice)
    {
        hub.OnInterfaceMatchQuery.AddHandler(ZTwoArgDelegate(this, &MatchQueryListener::On));
    }
    int mQueries = 0;
    Korvel::InterfaceMatchQueryEventArgs mLast;

private:
    void On(Korvel::IKorvel&, Korvel::InterfaceMatchQueryEventArgs& query)
    {
        ++mQueries;
        if (mChoice)
            query.mChoice = *mChoice;
        mLast = query;
    }
    std::optional<int> mChoice;
};

class BLEHardwareMatch : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(QByteArray(BleMatchCatalog));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        mHub = &CreateHardware();
    }
    WaitingDevice* Wait(int type, int subtype, int accessory = 0)
    {
        auto* device = new WaitingDevice(type, subtype, accessory);
        mHub->AppendInterface(device);
        return device;
    }
    static void Put(WaitingDevice* device, int channel, int sensorId)
    {
        device->AddSensorToChannel(device->GetOrvikChannels()[channel], sensorId, false);
    }

    OrvikHardware* mHub = nullptr;
};

// A control board described with sensor 1001 on port 0 and 1002 on port 2.
void DescribeBoard(ZBLEHardwareMatcher& matcher)
{
    matcher.AddSavedInterface(QUuid(), 1057, 0);
    ASSERT_TRUE(matcher.AddSavedSensor(QUuid(), QUuid::createUuid(), 1001, 0));
    ASSERT_TRUE(matcher.AddSavedSensor(QUuid(), QUuid::createUuid(), 1002, 2));
}

} // namespace

TEST_F(BLEHardwareMatch, NoWaitingDeviceOfTheTypeGivesNothingWithoutAQuery)
{
    MatchQueryListener listener(*mHub, 0);
    auto* connected = Wait(1057, 0);
    connected->SetConnected(true);
    ZBLEHardwareMatcher matcher(false);
    DescribeBoard(matcher);
    Korvel::IInterface* out = connected;
    EXPECT_EQ(matcher.MatchBle(QStringLiteral("board"), &out), ZBLEHardwareMatcher::NoCandidate);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(listener.mQueries, 0);
}

TEST_F(BLEHardwareMatch, ADeviceThatPassesTheCheckIsTakenWithoutAQuery)
{
    MatchQueryListener listener(*mHub, 0);
    Wait(1057, 0);
    auto* fitting = Wait(1057, 0);
    Put(fitting, 0, 1001);
    Put(fitting, 2, 1002);
    ZBLEHardwareMatcher matcher(false);
    DescribeBoard(matcher);
    // Outside the three ports: left out of the port map.
    ASSERT_TRUE(matcher.AddSavedSensor(QUuid(), QUuid::createUuid(), 1001, 3));
    ASSERT_TRUE(matcher.AddSavedSensor(QUuid(), QUuid::createUuid(), 1001, -1));
    EXPECT_FALSE(matcher.AddSavedSensor(QUuid::createUuid(), QUuid::createUuid(), 1001, 0));
    Korvel::IInterface* out = nullptr;
    EXPECT_EQ(matcher.MatchBle(QStringLiteral("board"), &out), ZBLEHardwareMatcher::Matched);
    EXPECT_EQ(out, fitting);
    EXPECT_EQ(listener.mQueries, 0);
}

TEST_F(BLEHardwareMatch, TheUsersAnswerDecidesForADeviceThatFailsTheCheck)
{
    struct Case
    {
        std::optional<int> choice;
        int result;
        bool chosen;
    };
    const Case cases[] = {
        { std::nullopt, ZBLEHardwareMatcher::Declined, false },
        { -5, ZBLEHardwareMatcher::Declined, false },
        { 0, ZBLEHardwareMatcher::Chosen, true },
        { 1, ZBLEHardwareMatcher::NoCandidate, false },
        { 2, ZBLEHardwareMatcher::NoCandidate, false },
    };
    // Port 1 holds a sensor the description does not have; port 2 is empty. No port conflict, so offered.
    auto* only = Wait(1057, 0);
    Put(only, 1, 1002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or(-100));
        MatchQueryListener listener(*mHub, c.choice);
        ZBLEHardwareMatcher matcher(true);
        DescribeBoard(matcher);
        Korvel::IInterface* out = nullptr;
        EXPECT_EQ(matcher.MatchBle(QStringLiteral("board"), &out), c.result);
        EXPECT_EQ(out, c.chosen ? only : nullptr);
        ASSERT_EQ(listener.mQueries, 1);
        EXPECT_EQ(listener.mLast.mInterfaceType, 1057);
        EXPECT_EQ(listener.mLast.mName, QStringLiteral("board"));
        EXPECT_EQ(listener.mLast.mValue, 1);
        EXPECT_EQ(listener.mLast.mCandidates, QVector<Korvel::IInterface*> { only });
    }
}

TEST_F(BLEHardwareMatch, ABoardWithAnotherSensorOnARecordedPortIsNotOffered)
{
    MatchQueryListener listener(*mHub, 0);
    auto* conflicting = Wait(1057, 0);
    Put(conflicting, 0, 1002);
    ZBLEHardwareMatcher matcher(false);
    DescribeBoard(matcher);
    EXPECT_EQ(matcher.MatchBle(QStringLiteral("board"), nullptr), ZBLEHardwareMatcher::NoCandidate);
    EXPECT_EQ(listener.mQueries, 0);
}

TEST_F(BLEHardwareMatch, CartsAreOfferedByTheirAccessory)
{
    MatchQueryListener listener(*mHub, std::nullopt);
    Wait(1029, 2, 3);
    auto* otherAccessory = Wait(1029, 1, 4);
    auto* bare = Wait(1029, 1, 0);
    ZBLEHardwareMatcher matcher(false);
    matcher.AddSavedInterface(QUuid(), 1029, 1);
    matcher.AddSavedAccessory(QUuid(), 1029, 1, 3);
    EXPECT_EQ(matcher.MatchBle(QStringLiteral("cart"), nullptr), ZBLEHardwareMatcher::Declined);
    ASSERT_EQ(listener.mQueries, 1);
    // The blue cart with the accessory and the bare red one; not the red one with another accessory.
    ASSERT_EQ(listener.mLast.mCandidates.size(), 2);
    EXPECT_FALSE(listener.mLast.mCandidates.contains(otherAccessory));
    EXPECT_TRUE(listener.mLast.mCandidates.contains(bare));

    // The red cart carrying the recorded accessory is taken through the accessory alone.
    auto* red = Wait(1029, 1, 3);
    ZBLEHardwareMatcher again(false);
    again.AddSavedInterface(QUuid(), 1029, 1);
    again.AddSavedAccessory(QUuid(), 1029, 1, 3);
    Korvel::IInterface* out = nullptr;
    EXPECT_EQ(again.MatchBle(QStringLiteral("cart"), &out), ZBLEHardwareMatcher::Matched);
    EXPECT_EQ(out, red);
    EXPECT_EQ(listener.mQueries, 1);
}

TEST_F(BLEHardwareMatch, TheBestScoringCartNotConnectedIsFound)
{
    struct Cart
    {
        int colour;
        int accessory;
        bool connected;
    };
    struct Case
    {
        const char* name;
        QVector<Cart> carts;
        int winner; // index into carts, -1 for none
    };
    // Looking for a red cart (1) carrying accessory 3.
    const Case cases[] = {
        { "10 then 15", { { 2, 3, false }, { 1, 3, false } }, 1 },
        { "15 twice", { { 1, 3, false }, { 1, 3, false } }, 0 },
        { "connected passed over", { { 1, 3, true }, { 2, 0, false } }, -1 },
        { "colour alone", { { 2, 4, false }, { 1, 0, false } }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<Korvel::IInterface*> old;
        mHub->CopyInterfaceList(old);
        for (Korvel::IInterface* iface : old)
            mHub->RemoveInterface(iface, false, true);
        QVector<WaitingDevice*> carts;
        for (const Cart& cart : c.carts) {
            carts << Wait(1029, cart.colour, cart.accessory);
            carts.last()->SetConnected(cart.connected);
        }
        EXPECT_EQ(mHub->FindCartInterface(1, QString(), 3), c.winner < 0 ? nullptr : carts[c.winner]);
    }
}
