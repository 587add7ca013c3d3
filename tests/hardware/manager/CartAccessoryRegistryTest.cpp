#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/HubListener.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int CartType = 1029;
constexpr quint32 Red = 0xFFFF0000u;
constexpr quint32 Blue = 0xFF0000FFu;

// The registry's output and accessory events as lines: "added 7 flag=1", "removed 7",
// "output-name 7 flag=0", "accessory-name 3".
class OutputEventLog : public ZEventHandlerHost
{
public:
    explicit OutputEventLog(OrvikHardware& hub)
    {
        hub.OnOutputAdded.AddHandler(ZTwoArgDelegate(this, &OutputEventLog::OnAdded));
        hub.OnOutputRemoved.AddHandler(ZTwoArgDelegate(this, &OutputEventLog::OnRemoved));
        hub.OnOutputDisplayNameChanged.AddHandler(ZTwoArgDelegate(this, &OutputEventLog::OnOutputName));
        hub.OnAccessoryDisplayNameChanged.AddHandler(ZTwoArgDelegate(this, &OutputEventLog::OnAccessoryName));
    }
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    void OnAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& arguments)
    {
        mLines << QStringLiteral("added %1 flag=%2").arg(output.GetOutputID()).arg(int(arguments.mFlag));
    }
    void OnRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
    {
        mLines << QStringLiteral("removed %1").arg(output.GetOutputID());
    }
    void OnOutputName(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& arguments)
    {
        mLines
            << QStringLiteral("output-name %1 flag=%2").arg(output.GetOutputID()).arg(int(arguments.mFlag));
    }
    void OnAccessoryName(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& arguments)
    {
        mLines << QStringLiteral("accessory-name %1").arg(arguments.mAccessory);
    }

    QStringList mLines;
};

// An interface whose device takes every output setting.
class AcceptingInterface : public OrvikInterface
{
public:
    bool ApplyOutputState(OrvikOutput*) override { return true; }
    bool UpdateOutputDcVoltage(OrvikOutput*) override { return true; }
    QVector<Korvel::IOutput*> GetOutputs() override
    {
        QVector<Korvel::IOutput*> outputs;
        for (OrvikInterfaceChannel* channel : GetOrvikChannels())
            outputs << channel->GetOutput();
        return outputs;
    }
};

// A cart whose device name is set by the test.
class NamedCart : public BLEInterface
{
public:
    NamedCart(int subtype, const QString& name)
        : BLEInterface(1029, subtype)
        , mDeviceName(name)
    {
    }
    QString GetDeviceName() override { return mDeviceName; }

private:
    QString mDeviceName;
};

class CartAccessoryRegistry : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        mLog = std::make_unique<OutputEventLog>(*mHub);
    }
    void TearDown() override
    {
        mLog.reset();
        StarterCatalogFixture::TearDown();
    }
    BLEInterface* AddCart(int subtype)
    {
        return dynamic_cast<BLEInterface*>(mHub->AddInterface(CartType, subtype));
    }
    static quint32 ColourOf(OrvikInterface* iface)
    {
        int colour = 0;
        iface->GetPreferredColor(&colour);
        return quint32(colour);
    }

    OrvikHardware* mHub = nullptr;
    std::unique_ptr<OutputEventLog> mLog;
};

TEST_F(CartAccessoryRegistry, AFanOrMotorIsAddedOnceToACartAndFoundByTheLookups)
{
    BLEInterface* cart = AddCart(1);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(mHub->AddCartOutputAccessory(3, cart), nullptr);
    EXPECT_EQ(mHub->AddCartOutputAccessory(7, mHub->AddInterface(13, 0)), nullptr);
    mLog->Take();

    Korvel::IOutput* fan = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->GetName(), QStringLiteral("Fan Accessory"));
    EXPECT_EQ(mLog->Take(), QStringList { "added 7 flag=1" });
    EXPECT_EQ(cart->GetAccessoryType(), 1);
    EXPECT_EQ(mHub->AddCartOutputAccessory(12, cart), nullptr);
    EXPECT_TRUE(mLog->Take().isEmpty());

    EXPECT_EQ(mHub->FindOutputByEuid(fan->GetEUID()), fan);
    EXPECT_EQ(mHub->FindOutputByEuid(QUuid::createUuid()), nullptr);
    QVector<Korvel::IInterface*> owners;
    EXPECT_EQ(mHub->GetOutputsOfKind(7, owners), QVector<Korvel::IOutput*> { fan });
    EXPECT_EQ(owners, QVector<Korvel::IInterface*> { cart });
    Korvel::IInterfaceChannel* channel = mHub->FindChannelOfOutput(fan);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel, cart->GetOrvikChannels().last());
    EXPECT_FALSE(mHub->IsDigitalOutputEnabled());
}

TEST_F(CartAccessoryRegistry, ARemovedAccessoryComesBackToItsChannelOrWaitsForItsInterface)
{
    BLEInterface* cart = AddCart(1);
    ASSERT_NE(cart, nullptr);
    Korvel::IOutput* fan = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(fan, nullptr);
    Korvel::IInterfaceChannel* channel = mHub->FindChannelOfOutput(fan);
    const QUuid euid = fan->GetEUID();
    mLog->Take();

    ASSERT_TRUE(mHub->RemoveAccessory(fan, true));
    EXPECT_EQ(mLog->Take(), QStringList { "removed 7" });
    EXPECT_TRUE(cart->GetOutputs().isEmpty());
    EXPECT_EQ(cart->GetAccessoryType(), 0);
    EXPECT_EQ(mHub->FindOutputByEuid(euid), nullptr);
    ASSERT_TRUE(mHub->RestoreAccessory(fan));
    // The channel announces it, then the interface.
    EXPECT_EQ(mLog->Take(), (QStringList { "added 7 flag=0", "added 7 flag=1" }));
    EXPECT_EQ(mHub->FindChannelOfOutput(fan), channel);
    EXPECT_EQ(cart->GetAccessoryType(), 1);
    EXPECT_FALSE(mHub->RestoreAccessory(fan));
    EXPECT_FALSE(mHub->DeleteRemovedAccessory(euid));

    // Its interface leaves the list: nothing can be restored, and the output stays kept for a later
    // undo.
    ASSERT_TRUE(mHub->RemoveAccessory(fan, true));
    mHub->RemoveInterface(cart, false, true);
    EXPECT_FALSE(mHub->RestoreAccessory(fan));
    EXPECT_TRUE(mHub->DeleteRemovedAccessory(euid));
    EXPECT_FALSE(mHub->DeleteRemovedAccessory(euid));
}

TEST_F(CartAccessoryRegistry, AFanRestoredBesideANewerFanLeavesTheNewerOneOnItsChannel)
{
    BLEInterface* cart = AddCart(1);
    ASSERT_NE(cart, nullptr);
    Korvel::IOutput* old = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(mHub->RemoveAccessory(old, true));
    Korvel::IOutput* newer = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(newer, nullptr);
    const QUuid newerId = newer->GetEUID();
    ASSERT_TRUE(mHub->RestoreAccessory(old));
    EXPECT_EQ(cart->GetOutputs().size(), 2);
    EXPECT_EQ(mHub->FindOutputByEuid(newerId), newer);
    EXPECT_EQ(newer->GetName(), QStringLiteral("Fan Accessory"));
    ASSERT_EQ(cart->GetAccessories(1).size(), 1);
    EXPECT_EQ(cart->GetAccessories(1).first()->GetOutput(), old);
}

TEST_F(CartAccessoryRegistry, AnAccessoryOutputOffItsChannelLeavesAndReturnsToTheCartsAccessories)
{
    BLEInterface* cart = AddCart(1);
    ASSERT_NE(cart, nullptr);
    auto* motor = new OrvikOutput(OrvikOutput::MotorAccessoryOutputId);
    motor->SetInterface(cart);
    ASSERT_TRUE(cart->SetOutput(motor, nullptr));
    EXPECT_EQ(mLog->Take(), QStringList { "added 12 flag=1" });
    EXPECT_EQ(mHub->FindOutputByEuid(motor->GetEUID()), motor);
    EXPECT_EQ(mHub->FindChannelOfOutput(motor), nullptr);
    ASSERT_TRUE(mHub->RemoveAccessory(motor, true));
    EXPECT_EQ(mLog->Take(), QStringList { "removed 12" });
    EXPECT_TRUE(cart->GetAccessories(0).isEmpty());
    ASSERT_TRUE(mHub->RestoreAccessory(motor));
    EXPECT_EQ(mLog->Take(), QStringList { "added 12 flag=1" });
    EXPECT_EQ(cart->GetAccessories(4).value(0), motor);
    ASSERT_TRUE(mHub->RemoveAccessory(motor, false));
    EXPECT_EQ(mLog->Take(), QStringList { "removed 12" });
    EXPECT_TRUE(cart->GetAccessories(0).isEmpty());
    // Another kind is not a cart accessory.
    auto* digital = new OrvikOutput(OrvikOutput::DigitalOutputId);
    digital->SetInterface(cart);
    EXPECT_FALSE(mHub->RemoveAccessory(digital, true));
    EXPECT_FALSE(mHub->RestoreAccessory(digital));
    delete digital;
}

TEST_F(CartAccessoryRegistry, PlainAccessoriesAreAttachedAndRemovedButTheRemovalAlwaysAnswersFalse)
{
    BLEInterface* cart = AddCart(2);
    ASSERT_NE(cart, nullptr);
    EXPECT_FALSE(mHub->AttachCartAccessory(4, cart));
    EXPECT_FALSE(mHub->AttachCartAccessory(3, mHub->AddInterface(13, 0)));
    EXPECT_TRUE(mHub->AttachCartAccessory(3, cart));
    EXPECT_EQ(cart->GetAccessoryType(), 3);
    EXPECT_TRUE(mHub->AttachCartAccessory(2, cart));
    EXPECT_EQ(cart->GetAccessories(0).size(), 2);

    EXPECT_FALSE(mHub->RemoveCartAccessory(2, cart));
    EXPECT_EQ(cart->GetAccessoryType(), 0);
    EXPECT_FALSE(mHub->RemoveCartAccessory(3, cart));
    EXPECT_TRUE(cart->GetAccessories(3).isEmpty());
    EXPECT_EQ(cart->GetAccessories(2).size(), 1);
}

TEST_F(CartAccessoryRegistry, TheDcVoltageGoesToEnabledOutputsThatHaveALevel)
{
    auto* iface = new AcceptingInterface;
    mHub->AppendInterface(iface);
    const double levels[] = { 0.0, std::numeric_limits<double>::quiet_NaN(), 2.0, 3.0 };
    QVector<OrvikOutput*> outputs;
    for (double level : levels) {
        ASSERT_TRUE(iface->AddOutputChannel(9, false));
        OrvikOutput* output = iface->GetOrvikChannels().last()->GetOrvikOutput();
        output->SetWaveType(OrvikOutput::DCWave);
        output->SetDCVoltage(level);
        outputs << output;
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(outputs[i]->SetEnabled(true));
    mHub->SetOutputsDcVoltage(iface, 1.5);
    EXPECT_EQ(outputs[0]->GetDCVoltage(), 0.0);
    EXPECT_EQ(outputs[1]->GetDCVoltage(), 1.5);
    EXPECT_EQ(outputs[2]->GetDCVoltage(), 1.5);
    EXPECT_EQ(outputs[3]->GetDCVoltage(), 3.0);
    // An interface the manager does not list is left alone.
    AcceptingInterface unlisted;
    ASSERT_TRUE(unlisted.AddOutputChannel(9, false));
    OrvikOutput* output = unlisted.GetOrvikChannels().last()->GetOrvikOutput();
    output->SetDCVoltage(2.0);
    output->SetEnabled(true);
    mHub->SetOutputsDcVoltage(&unlisted, 1.5);
    EXPECT_EQ(output->GetDCVoltage(), 2.0);

    mLog->Take();
    mHub->AnnounceInterfaceOutputs(iface);
    EXPECT_EQ(mLog->Take(),
        (QStringList { "added 9 flag=0", "added 9 flag=0", "added 9 flag=0", "added 9 flag=0" }));
}

TEST_F(CartAccessoryRegistry, AnOutputOfAnInterfaceKeptForResetReturnsWithItOrGoesWithIt)
{
    // Outputs are dropped only while someone listens for the removal.
    CallJournal journal;
    HubListener listener(*mHub, journal);
    auto* iface = new AcceptingInterface;
    mHub->AppendInterface(iface);
    ASSERT_TRUE(iface->AddOutputChannel(9, false));
    OrvikInterfaceChannel* channel = iface->GetOrvikChannels().last();
    OrvikOutput* output = channel->GetOrvikOutput();

    mHub->RemoveInterface(iface, false, true);
    EXPECT_EQ(channel->GetOutput(), nullptr);
    mLog->Take();
    ASSERT_EQ(mHub->RestoreInterface(iface, {}), iface);
    EXPECT_EQ(channel->GetOutput(), output);
    EXPECT_TRUE(mLog->Take().contains(QStringLiteral("added 9 flag=1")));

    // Removed again and never taken back: the reset deletes it with its interface (the leak check).
    mHub->RemoveInterface(iface, false, true);
    EXPECT_EQ(channel->GetOutput(), nullptr);
}

TEST_F(CartAccessoryRegistry, CartsAreNamedAndColouredByTheirColourGroups)
{
    auto* red = new NamedCart(1, QString());
    mHub->AppendInterface(red);
    mHub->UpdateCartColors(red);
    EXPECT_EQ(ColourOf(red), 0u);
    auto* blue = new NamedCart(2, QStringLiteral("KC-201"));
    mHub->AppendInterface(blue);
    ASSERT_NE(mHub->AddCartOutputAccessory(7, blue), nullptr);
    mHub->UpdateInterfaceIdentifiers(0, false);
    mHub->UpdateCartColors(blue);
    EXPECT_EQ(red->GetIdentifier(), QStringLiteral("Red"));
    EXPECT_EQ(blue->GetIdentifier(), QStringLiteral("Blue"));
    EXPECT_EQ(ColourOf(red), Red);
    EXPECT_EQ(ColourOf(blue), Blue);

    // A second red cart numbers both groups: by device name, else by the running number of the group.
    auto* second = new NamedCart(1, QStringLiteral("KC-102"));
    mHub->AppendInterface(second);
    mLog->Take();
    mHub->UpdateInterfaceIdentifiers(0, false);
    mHub->UpdateCartColors(second);
    EXPECT_EQ(red->GetIdentifier(), QStringLiteral("1"));
    EXPECT_EQ(second->GetIdentifier(), QStringLiteral("KC-102"));
    EXPECT_EQ(blue->GetIdentifier(), QStringLiteral("KC-201"));
    EXPECT_EQ(ColourOf(second), Red);
    EXPECT_EQ(ColourOf(blue), Blue);
    // The blue cart's new identifier renames its fan and its accessory.
    EXPECT_EQ(mLog->Take(), (QStringList { "output-name 7 flag=0", "accessory-name 1" }));
}

} // namespace
