/*
 * Feeds recorded hardware, written as XML, to ZHardwareMatcher and checks how its entries are
 * paired with the interfaces connected to the hub. LoadRecorded fills the matcher, Match then
 * writes its choices into a ZHardwareMapper, and the tests read them back by recorded EUID. An
 * entry that is paired leaves the matcher's saved list, and one that finds no partner is either
 * made through a hardware constructor or stays there. The sensors, interfaces and scores come from
 * the SensorPlacement fixture's hub, so what a test plugs in beforehand decides the outcome.
 */
#include "hardware/manager/ZHardwareMapper.h"
#include "hardware/manager/ZHardwareMatcher.h"
#include "hardware/manager/events/InterfaceMatchFailedEventArgs.h"
#include "hardware/manager/events/ZHardwareMatcherCreateEventArgs.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/hardware/RecordingHardwareConstructor.h"

#include <QDomDocument>

namespace {

// Recorded EUIDs in a known order: Euid(1) < Euid(2) < ...
QUuid Euid(int n)
{
    // The number fills the first eight hex digits, padded with zeros, and the rest is fixed, so
    // the order of the EUIDs follows n: Euid(10) is {0000000a-0000-4000-8000-000000000000}.
    return QUuid(QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 16, QLatin1Char('0')));
}

QString E(int n)
{
    return Euid(n).toString();
}

// The matcher over the recorded hardware text (the children of a root element).
void LoadRecorded(ZHardwareMatcher& matcher, const QString& children)
{
    QDomDocument document;
    // A failed ASSERT returns from this helper alone. The calling test carries on with a matcher
    // that has loaded nothing.
    ASSERT_TRUE(document.setContent(QStringLiteral("<Hardware>%1</Hardware>").arg(children)));
    matcher.LoadSavedHardware(document.documentElement());
}

// Notes each failed match that the hub reports as a "type/subtype" line. The event belongs to the
// hub and not to the matcher, so the log has to exist before Match runs.
class MatchFailedLog : public ZEventHandlerHost
{
public:
    explicit MatchFailedLog(OrvikHardware& hub)
    {
        hub.OnInterfaceMatchFailed.AddHandler(ZTwoArgDelegate(this, &MatchFailedLog::On));
    }
    QStringList mLines;

private:
    void On(Korvel::IKorvel&, Korvel::InterfaceMatchFailedEventArgs& a)
    {
        mLines << QStringLiteral("%1/%2").arg(a.mInterfaceType).arg(a.mSubtype);
    }
};

} // namespace

TEST(HardwareMapper, KeepsTheLaterEntryAndIgnoresFlagsForMappings)
{
    ZHardwareMapper mapper;
    EXPECT_FALSE(mapper.HasAnyMapping());
    // A substituted flag is kept in a table of its own. It does not count as a mapping, even for
    // an EUID that has nothing else.
    mapper.SetSubstituted(Euid(1), true);
    EXPECT_FALSE(mapper.HasAnyMapping());
    OrvikSensor first;
    OrvikSensor second;
    mapper.SetSensor(Euid(1), &first);
    mapper.SetSensor(Euid(1), &second);
    mapper.SetSubstituted(Euid(1), false);
    // The second SetSensor for the same EUID replaced the first, and the flag set in between left
    // the sensor entry alone.
    EXPECT_EQ(mapper.GetSensors().value(Euid(1)), &second);
    EXPECT_FALSE(mapper.GetSubstituted().value(Euid(1)));
    EXPECT_TRUE(mapper.HasSensors());
    EXPECT_TRUE(mapper.HasAnyMapping());
    mapper.Clear();
    EXPECT_FALSE(mapper.HasAnyMapping());
    EXPECT_FALSE(mapper.HasSensors() || mapper.HasInterfaces() || mapper.HasAccessories()
        || mapper.HasMeasurements() || mapper.HasOutputs());
}

TEST_F(SensorPlacement, RecordedHardwareKeepsOnlyWhatNamesARecordedOwner)
{
    // Euid(5) is referred to as an owner but never recorded itself, so the sensor, the measurement
    // and the output that name it must be dropped.
    ZHardwareMatcher matcher;
    LoadRecorded(matcher,
        QStringLiteral(R"(<Sensor EUID="%2" ID="1001" IEUID="%1"/>
        <Interface EUID="%1" Type="10" SubType="x"/><Interface EUID="not-a-uuid" Type="3"/>
        <HWAccessory EUID="%3" Type="1029" SubType="1" AccessoryDeviceType="3"/>
        <Sensor EUID="%2" ID="1005" Channel="0" IEUID="%1"/><Sensor EUID="%2" ID="1001" IEUID="%1"/>
        <Sensor EUID="%4" ID="1001" IEUID="%5"/>
        <Measurement EUID="%4" ID="1" SEUID="%2"/><Measurement EUID="%4" ID="1" SEUID="%2"/>
        <Measurement EUID="%4" ID="1" SEUID="%5"/>
        <Output EUID="%4" ID="7" IEUID="%1"/><Output EUID="%4" ID="8" IEUID="%5"/>)")
            .arg(E(1), E(2), E(3), E(4), E(5)));
    const auto& interfaces = matcher.GetSavedInterfaces();
    // The interface with the unreadable EUID is not rejected. It is stored under the null QUuid,
    // which makes two entries.
    ASSERT_EQ(interfaces.size(), 2);
    EXPECT_TRUE(interfaces.contains(QUuid()));
    const ZHardwareMatcher::SavedInterface& entry = interfaces.value(Euid(1));
    // A subtype that is not a number reads as 0.
    EXPECT_EQ(entry.mSubType, 0);
    // Sensors are read after every interface, in document order; a repeated EUID is skipped.
    ASSERT_EQ(entry.mSensors.size(), 1);
    EXPECT_EQ(entry.mSensors[0].mID, 1001);
    EXPECT_EQ(entry.mSensors[0].mChannel, -1);
    // Repeated measurements are both kept, unlike repeated sensors. The third names Euid(5) and is
    // gone.
    EXPECT_EQ(entry.mSensors[0].mMeasurements.size(), 2);
    ASSERT_EQ(entry.mOutputs.size(), 1);
    EXPECT_EQ(entry.mOutputs[0].mChannel, -1);
    EXPECT_EQ(matcher.GetSavedAccessories().value(Euid(3)).mAccessoryDeviceType, 3);
    // Clearing empties the interfaces, with the sensors and outputs held in them, but leaves the
    // accessories.
    matcher.ClearSavedHardware();
    EXPECT_TRUE(matcher.GetSavedInterfaces().isEmpty());
    EXPECT_EQ(matcher.GetSavedAccessories().size(), 1);
}

TEST_F(SensorPlacement, MatchingPassesTakeExactPartnersFirstAndTheLowerEuidWins)
{
    ASSERT_TRUE(Add(mAnalog, 0, 1005));
    {
        // Nothing recorded: 1, nothing touched.
        ZHardwareMatcher empty;
        ZHardwareMapper mapper;
        EXPECT_EQ(empty.Match(mapper), 1);
        EXPECT_FALSE(mapper.HasAnyMapping());
    }
    // Two recorded analog interfaces want the one connected; the lower EUID gets it exactly.
    ZHardwareMatcher matcher;
    // Euid(2) is written first on purpose: if document order decided, it would take the connected
    // interface. Both entries fit equally well, with sensor 1005 on channel 0.
    LoadRecorded(matcher,
        QStringLiteral(R"(<Interface EUID="%2" Type="10"/><Interface EUID="%1" Type="10"/>
        <Sensor EUID="%3" ID="1005" Channel="0" IEUID="%1"/><Sensor EUID="%4" ID="1005" Channel="0" IEUID="%2"/>)")
            .arg(E(1), E(2), E(3), E(4)));
    ZHardwareMapper mapper;
    EXPECT_EQ(matcher.Match(mapper), 3);
    EXPECT_EQ(mapper.GetInterfaces().value(Euid(1)), mAnalog);
    EXPECT_FALSE(mapper.GetSubstituted().value(Euid(1)));
    EXPECT_EQ(mapper.GetSensors().value(Euid(3)), SensorOn(mAnalog, 0));
    // The other found nothing left and stays recorded (no constructor to make one).
    EXPECT_EQ(matcher.GetSavedInterfaces().keys(), QList<QUuid> { Euid(2) });
}

TEST_F(SensorPlacement, ByScoreTheEarlierInterfaceWinsATieAndIsMarkedSubstituted)
{
    // This interface joins the hub after mAnalog and has the same type, so for the first match
    // nothing but their order tells the two apart.
    auto* second = new ScriptedInterface(10);
    mHub->AppendInterface(second);
    // A sensor neither has, on a channel both have free; channel -1 passes the channel check.
    ZHardwareMatcher matcher;
    LoadRecorded(matcher,
        QStringLiteral(
            R"(<Interface EUID="%1" Type="10"/><Sensor EUID="%2" ID="1001" Channel="2" IEUID="%1"/>)")
            .arg(E(1), E(2)));
    ZHardwareMapper mapper;
    EXPECT_EQ(matcher.Match(mapper), 0);
    EXPECT_EQ(mapper.GetInterfaces().value(Euid(1)), mAnalog);
    // The interface was chosen by score while its recorded sensor was absent, hence the flag. An
    // exact partner, as in the previous test, is not flagged.
    EXPECT_TRUE(mapper.GetSubstituted().value(Euid(1)));

    // Now the later interface holds the recorded sensor. The new record gives no channel, so
    // finding the sensor on channel 2 is enough, and it outweighs mAnalog's earlier place.
    ASSERT_TRUE(Add(second, 2, 1001));
    ZHardwareMatcher any;
    LoadRecorded(any,
        QStringLiteral(R"(<Interface EUID="%1" Type="10"/><Sensor EUID="%2" ID="1001" IEUID="%1"/>)")
            .arg(E(1), E(2)));
    ZHardwareMapper found;
    EXPECT_EQ(any.Match(found), 1);
    EXPECT_EQ(found.GetInterfaces().value(Euid(1)), second);
}

TEST_F(SensorPlacement, ScoresTable)
{
    ASSERT_TRUE(Add(mAnalog, 0, 1005));
    // The sums below spell out the weights: 100000 for the same type, 10 for the same subtype and
    // 150 for the recorded sensor being found.
    ZHardwareMatcher::SavedInterface recorded;
    recorded.mType = 10;
    ZHardwareMatcher::SavedSensor sensor;
    sensor.mID = 1005;
    sensor.mChannel = 0;
    recorded.mSensors.append(sensor);
    // Type, subtype and one sensor found.
    EXPECT_EQ(recorded.Score(mAnalog), 100000 + 10 + 150);
    // The connected interface has another subtype, which costs the 10 points but does not rule it
    // out.
    recorded.mSubType = 3;
    EXPECT_EQ(recorded.Score(mAnalog), 100000 + 150);
    // Channel -1 passes the channel check; another channel does not.
    recorded.mSensors[0].mChannel = -1;
    EXPECT_EQ(recorded.Score(mAnalog), 100000 + 150);
    recorded.mSensors[0].mChannel = 1;
    // Sensor 1005 sits on channel 0 and not on 1, so its 150 are lost. The interface still has
    // free inputs and keeps the points for its type.
    EXPECT_EQ(recorded.Score(mAnalog), 100000);
    // No recorded sensor found and no free input: never chosen.
    recorded.mSensors[0].mID = 1001;
    // Channel 0 is already taken, and these four fill the remaining inputs. The result then drops
    // from 100000 to -1, whatever the type is worth.
    ASSERT_TRUE(Add(mAnalog, 1, 1005));
    ASSERT_TRUE(Add(mAnalog, 2, 1005));
    ASSERT_TRUE(Add(mAnalog, 3, 1005));
    ASSERT_TRUE(Add(mAnalog, 4, 1005));
    EXPECT_EQ(recorded.Score(mAnalog), -1);
    // An output recorded but none matched, on an interface without a free output channel.
    ZHardwareMatcher::SavedInterface withOutput;
    withOutput.mType = 10;
    ZHardwareMatcher::SavedOutput output;
    output.mID = 7;
    withOutput.mOutputs.append(output);
    EXPECT_EQ(withOutput.Score(mAnalog), -1);
}

TEST_F(SensorPlacement, MissingHardwareIsMadeThroughTheConstructorAndReported)
{
    MatchFailedLog failed(*mHub);
    RecordingHardwareConstructor constructor;
    ZHardwareMatcher matcher;
    // Without a constructor an unmatched entry would simply stay recorded. It has to be set before
    // Match, which calls it for the type 13 interface that the hub does not have.
    matcher.SetHardwareConstructor(&constructor);
    QStringList created;
    struct CreateLog : ZEventHandlerHost
    {
        QStringList* mLines = nullptr;
        void On(ZHardwareMatcher&, const ZHardwareMatcherCreateEventArgs& a)
        {
            *mLines << QString::number(a.mType);
        }
    } createLog;
    createLog.mLines = &created;
    matcher.mCreateEvent.AddHandler(ZTwoArgDelegate(&createLog, &CreateLog::On));
    LoadRecorded(matcher,
        QStringLiteral(R"(<Interface EUID="%1" Type="13"/>
        <Sensor EUID="%2" ID="1001" Channel="0" IEUID="%1"/><Sensor EUID="%3" ID="1005" Channel="7" IEUID="%1"/>
        <Output EUID="%4" ID="7" IEUID="%1"/>)")
            .arg(E(1), E(2), E(3), E(4)));
    ZHardwareMapper mapper;
    EXPECT_EQ(matcher.Match(mapper), 5);
    // A sensor on a channel the interface has is placed there; one on a channel it lacks is made
    // free-standing.
    EXPECT_EQ(constructor.mCalls,
        (QStringList { "interface 13/0", "sensor 1001 on 13 at 0", "sensor 1005 free", "output 7 on 13" }));
    EXPECT_EQ(created, QStringList { "13" });
    // The hub reports the failed match even though a replacement was made. The record has no
    // SubType, which gives the 0.
    EXPECT_EQ(failed.mLines, QStringList { "13/0" });
    Korvel::IInterface* made = mapper.GetInterfaces().value(Euid(1));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(mapper.GetSubstituted().value(Euid(1)));
    EXPECT_EQ(mapper.GetSensors().value(Euid(2))->GetSensorID(), 1001);
    // A free-standing sensor is mapped under its recorded EUID just like one placed on a channel.
    EXPECT_EQ(mapper.GetSensors().value(Euid(3))->GetSensorID(), 1005);
    // An entry whose interface was made counts as dealt with and leaves the saved list.
    EXPECT_TRUE(matcher.GetSavedInterfaces().isEmpty());
}
