// The digital interface: custom timers made, hidden, restored and removed, edges to sensors and timers,
// the timers' availability, timing probes, the hub's custom-timer operations and the saved element.
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "tests/hardware/manager/DigitalTimingFixture.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/FixedCustomTimer.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>

namespace {

using DigitalInterface = DigitalTiming;

TEST_F(DigitalInterface, MakesTheTimerSensorOnceAndNamesTimersByTheirIds)
{
    EXPECT_TRUE(Digital()->GetCustomTimers().isEmpty());
    EXPECT_FALSE(Digital()->IsChannelUsedByCustomTimer(nullptr));
    Korvel::ICustomTimer* first = Digital()->CreateCustomTimer(QString());
    ASSERT_NE(first, nullptr);
    Korvel::ICustomTimer* second = Digital()->CreateCustomTimer(QStringLiteral("Swing"));
    EXPECT_EQ(mLog->Count(QStringLiteral("SensorAdded 21000")), 1);
    EXPECT_EQ(MeasurementOf(first)->GetName(), QStringLiteral("Custom Timer #1"));
    EXPECT_EQ(MeasurementOf(second)->GetName(), QStringLiteral("Swing"));
    EXPECT_EQ(Digital()->GetCustomTimers(), (QVector<Korvel::ICustomTimer*> { first, second }));
    // The timers' sensor is one of the hub's sensors, present without an interface.
    OrvikSensor* timers = Digital()->GetCustomTimerSensor();
    EXPECT_TRUE(mHub->GetSensors().contains(timers));
    EXPECT_TRUE(timers->IsConnected());
    EXPECT_EQ(mHub->FindMeasurementByEuid(MeasurementOf(second)->GetEUID()), MeasurementOf(second));
    EXPECT_FALSE(Digital()->GetTimerSensors().contains(timers));
}

TEST_F(DigitalInterface, HidesOnceRestoresAndRemovesTimersWithoutReusingTheirIds)
{
    Korvel::ICustomTimer* first = Digital()->CreateCustomTimer(QString());
    Korvel::ICustomTimer* second = Digital()->CreateCustomTimer(QString());
    mLog->Take();
    EXPECT_TRUE(Digital()->RemoveCustomTimer(first, true));
    EXPECT_TRUE(Digital()->RemoveCustomTimer(first, true));
    EXPECT_EQ(mLog->Take(), QStringList { "MeasurementRemoved Custom Timer #1 1" });
    EXPECT_TRUE(MeasurementOf(first)->IsInternal());
    EXPECT_TRUE(Digital()->RestoreCustomTimer(first));
    EXPECT_EQ(mLog->Take(), QStringList { "MeasurementRestored Custom Timer #1" });
    EXPECT_FALSE(MeasurementOf(first)->IsInternal());

    EXPECT_TRUE(Digital()->RemoveCustomTimer(first, false));
    EXPECT_EQ(mLog->Take(), QStringList { "MeasurementRemoved Custom Timer #1 0" });
    EXPECT_EQ(Digital()->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { second });
    // The next timer takes an id no timer has: removing timer 2 after it removes no other one.
    Korvel::ICustomTimer* third = Digital()->CreateCustomTimer(QString());
    EXPECT_EQ(MeasurementOf(third)->GetID(), 3);
    EXPECT_TRUE(Digital()->RemoveCustomTimer(second, false));
    EXPECT_EQ(Digital()->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { third });
}

TEST_F(DigitalInterface, ReleasingADeletedTimerFreesItAndItsPlaceOnItsChannels)
{
    PlugAdapter(0, StateAdapter);
    Korvel::ICustomTimer* kept = Digital()->CreateCustomTimer(QStringLiteral("Kept"));
    Korvel::ICustomTimer* deleted = Digital()->CreateCustomTimer(QStringLiteral("Deleted"));
    ASSERT_TRUE(mHub->ReattachCustomTimer(deleted, { Port(1) }));
    deleted->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    ASSERT_TRUE(Digital()->RemoveCustomTimer(deleted, true));
    mLog->Take();

    EXPECT_TRUE(Digital()->ReleaseCustomTimer(deleted));
    EXPECT_EQ(mLog->Take(), QStringList { "MeasurementRemoved Deleted 0" });
    EXPECT_EQ(Digital()->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { kept });
    EXPECT_TRUE(Port(1)->GetCustomTimers().isEmpty());
    EXPECT_FALSE(Digital()->IsChannelUsedByCustomTimer(Port(1)));
    // A timer the interface does not hold is refused, and nothing else goes.
    FixedCustomTimer stranger;
    EXPECT_FALSE(Digital()->ReleaseCustomTimer(&stranger));
    EXPECT_FALSE(Digital()->ReleaseCustomTimer(nullptr));
    EXPECT_EQ(Digital()->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { kept });
}

TEST_F(DigitalInterface, EdgesReachThePortsSensorThenTheTimersAndTimersFollowTheirPorts)
{
    OrvikSensor* adapter = PlugAdapter(0, GateAdapter);
    ASSERT_NE(adapter, nullptr);
    OrvikSensor* gate = PlaceOnPort(1, 21001);
    ASSERT_NE(gate, nullptr);
    mBus->SetInputStatus(0b0110);
    Adapters()->PollForConnections();
    Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(QStringLiteral("Gates"));
    Korvel::ICustomTimer* idle = Digital()->CreateCustomTimer(QStringLiteral("Idle"));
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    timer->AddChannelTest(Port(2), OrvikTimerEvent::Blocked);
    EXPECT_TRUE(Digital()->IsChannelUsedByCustomTimer(Port(2)));
    EXPECT_FALSE(Digital()->IsChannelUsedByCustomTimer(Port(3)));

    gate->ResetForSampling();
    Digital()->GetCustomTimerSensor()->ResetForSampling();
    QVector<double> gateTimes;
    QVector<double> timerValues;
    mLog->Take();
    // Port 1 holds the gate timer, port 2 nothing: both edges reach the custom timer.
    Edge(Port(1), 1.0, OrvikTimerEvent::Blocked);
    Edge(Port(1), 1.1, OrvikTimerEvent::Unblocked);
    Edge(Port(2), 1.5, OrvikTimerEvent::Blocked);
    EXPECT_NEAR(gate->FindMeasurementById(0)->GetMacro()->GetValue(), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(MeasurementOf(timer)->GetMacro()->GetValue(), 0.5);

    // Port 2 unplugged: the timer that uses it goes, the idle one stays.
    mBus->SetInputStatus(0b0010);
    Adapters()->PollForConnections();
    const QStringList lines = mLog->Take();
    EXPECT_TRUE(lines.contains(QStringLiteral("MeasurementDisconnected Gates")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MeasurementConnected Idle")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ChannelDisconnected 2")));
    EXPECT_FALSE(MeasurementOf(timer)->IsActive());
    EXPECT_TRUE(MeasurementOf(idle)->IsActive());
    mBus->SetInputStatus(0b0110);
    Adapters()->PollForConnections();
    EXPECT_TRUE(mLog->Take().contains(QStringLiteral("MeasurementConnected Gates")));
    EXPECT_TRUE(MeasurementOf(timer)->IsActive());
}

TEST_F(DigitalInterface, CountsTimingProbesAndTellsTheOnlySourceOfDigitalInputs)
{
    OrvikSensor* first = PlugAdapter(0, TimingAdapter);
    OrvikSensor* second = PlugAdapter(1, TwoPortAdapter);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Digital()->GetDigitalChannels().size(), 4);
    EXPECT_EQ(Digital()->CountTimingProbes(), 0);
    EXPECT_FALSE(Digital()->HasSpecialTimingInput());
    EXPECT_TRUE(Digital()->IsOnlyDigitalSource(mBus, first));

    Port(0)->SetProbeType(21022);
    EXPECT_EQ(Digital()->CountTimingProbes(), 1);
    EXPECT_FALSE(Digital()->HasSpecialTimingInput()) << "21022 is no special timing input";
    Port(3)->SetProbeType(Photogate);
    EXPECT_EQ(Digital()->CountTimingProbes(), 2);
    EXPECT_TRUE(Digital()->HasSpecialTimingInput());
    // Only the 1129's ports count with the interface it sits on.
    EXPECT_EQ(Digital()->CountTimingProbesOn(mBus, false), 0);
    EXPECT_EQ(Digital()->CountTimingProbesOn(mBus, true), 1);
    EXPECT_EQ(Digital()->CountTimingProbesOn(nullptr, true), 0);
    EXPECT_FALSE(Digital()->IsOnlyDigitalSource(mBus, first)) << "the other adapter's port holds a probe";
    Port(3)->SetProbeType(0);
    EXPECT_TRUE(Digital()->IsOnlyDigitalSource(mBus, first));

    OrvikSensor* counter = PlaceOnPort(1, Counter);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(Digital()->GetTimerSensors(), QVector<Korvel::ISensor*> { counter });
}

TEST_F(DigitalInterface, TheHubMovesTimersOffAndOntoChannelsAndSetsProbes)
{
    PlugAdapter(0, StateAdapter);
    Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(QString());
    EXPECT_FALSE(mHub->RemoveCustomTimer(timer)) << "no channel lists it yet";
    EXPECT_TRUE(mHub->ReattachCustomTimer(timer, { Port(0), Port(2) }));
    EXPECT_EQ(
        mHub->GetChannelsOfCustomTimer(timer), (QVector<Korvel::IInterfaceChannel*> { Port(0), Port(2) }));
    EXPECT_TRUE(mHub->RemoveCustomTimer(timer));
    EXPECT_TRUE(mHub->GetChannelsOfCustomTimer(timer).isEmpty());
    const QStringList lines = mLog->Take();
    EXPECT_TRUE(lines.contains(QStringLiteral("TimerAdded 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TimerRemoved 2")));

    EXPECT_TRUE(mHub->SetDigitalChannelProbe(Photogate, Port(1)));
    EXPECT_EQ(Port(1)->GetProbeType(), Photogate);
    EXPECT_FALSE(mHub->SetDigitalChannelProbe(Photogate, mBus->GetOrvikChannels()[0])) << "no digital input";
}

// Saves the digital interface into a "Hardware" element holding another interface before it.
QDomElement SaveInHardware(OrvikHardware& hub, QDomDocument& document)
{
    QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
    document.appendChild(hardware);
    hardware.appendChild(document.createElement(QStringLiteral("Interface")));
    hub.SaveDigitalInterface(hardware);
    return hardware;
}

TEST_F(DigitalInterface, SavesAsTheLastInterfaceOfTheHardwareAndLoadsBackTheSame)
{
    PlugAdapter(0, StateAdapter);
    Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(QStringLiteral("Between gates"));
    timer->AddChannelTest(Port(1), OrvikTimerEvent::Blocked);
    timer->AddChannelTest(Port(2), OrvikTimerEvent::Unblocked);
    Digital()->CreateCustomTimer(QString());
    Digital()->RemoveCustomTimer(Digital()->CreateCustomTimer(QString()), true);

    QDomDocument saved;
    const QDomElement hardware = SaveInHardware(*mHub, saved);
    const QDomElement element = hardware.lastChildElement(QStringLiteral("Interface"));
    ASSERT_EQ(element.attribute(QStringLiteral("Type")), QStringLiteral("15"));
    EXPECT_EQ(element.firstChildElement(QStringLiteral("Channel")).attribute(QStringLiteral("Index")), "0");

    mHub->DeleteDigitalInterface();
    mLog->Take();
    // The timers without tests have no event list, which the load reports.
    EXPECT_FALSE(mHub->GetDigitalInterface()->Load(element));
    const QStringList lines = mLog->Take();
    EXPECT_EQ(lines.count(QStringLiteral("SensorAdded 21000")), 1);
    EXPECT_EQ(Digital()->GetCustomTimers().size(), 3);
    Korvel::ICustomTimer* loaded = Digital()->GetCustomTimers().first();
    EXPECT_EQ(
        mHub->GetChannelsOfCustomTimer(loaded), (QVector<Korvel::IInterfaceChannel*> { Port(1), Port(2) }));
    QDomDocument again;
    QString difference;
    EXPECT_TRUE(SameElement(SaveInHardware(*mHub, again), hardware, &difference)) << qPrintable(difference);
}

TEST_F(DigitalInterface, LoadsWhatItCanOfAnElementAndReportsTheRest)
{
    PlugAdapter(0, StateAdapter);
    const struct
    {
        const char* element;
        bool loaded;
        int timers;
        int tests;
    } cases[] = {
        { R"(<Interface Type="15"><Channel Index="0"/></Interface>)", true, 0, 0 },
        { R"(<Interface Type="15"/>)", false, 0, 0 },
        // A timer without events has no list; it comes back without tests.
        { R"(<Interface Type="15"><Channel><Sensor ID="21000"><Measurement Name="T"/></Sensor></Channel></Interface>)",
            false, 1, 0 },
        // Index 9 names no digital channel: that event alone is skipped.
        { R"(<Interface Type="15"><Channel><Sensor ID="21000"><Measurement Name="T"><EventList>
             <Event EventType="1" Index="9"/><Event EventType="2" Index="3"/></EventList></Measurement>
             </Sensor></Channel></Interface>)",
            false, 1, 1 },
        { R"(<Interface Type="15"><Channel><Sensor ID="21000"><Measurement Name="T"><EventList>
             <Event EventType="1" Index="2147483648"/><Event Index="1"/><Event EventType="1" Index="0"/>
             </EventList></Measurement></Sensor></Channel></Interface>)",
            false, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        mHub->DeleteDigitalInterface();
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QByteArray(c.element)));
        EXPECT_EQ(Digital()->Load(document.documentElement()), c.loaded);
        const QVector<Korvel::ICustomTimer*> timers = Digital()->GetCustomTimers();
        ASSERT_EQ(timers.size(), c.timers);
        if (c.timers > 0)
            EXPECT_EQ(timers.first()->GetTestCount(), c.tests);
        EXPECT_EQ(Digital()->GetCustomTimerSensor() != nullptr, c.timers > 0);
    }
}

TEST_F(DigitalInterface, ALaterChannelOfTheSameNumberTakesTheSavedEvent)
{
    PlugAdapter(0, TimingAdapter);
    auto* later = new ScriptedInterface(10);
    mHub->AppendInterface(later);
    QMap<int, Korvel::IInterfaceChannel*> map;
    ASSERT_TRUE(Digital()->BuildChannelMap(map));
    // The HL300 layout has digital channels 3 and 4; the adapter's ports are 0 and 1.
    EXPECT_EQ(map.keys(), (QList<int> { 0, 1, 3, 4 }));
    auto* last = new ScriptedInterface(10);
    mHub->AppendInterface(last);
    map.clear();
    Digital()->BuildChannelMap(map);
    EXPECT_EQ(map.value(3), last->GetOrvikChannels()[3]);
}

// Without the custom-timer sensor in the catalog nothing is made, and a saved one is skipped.
using DigitalInterfaceWithoutTimers = SensorPlacement;

TEST_F(DigitalInterfaceWithoutTimers, NeitherMakesNorLoadsATimerSensor)
{
    LogCapture log;
    OrvikDigitalInterface* digital = mHub->GetDigitalInterface();
    EXPECT_EQ(digital->CreateCustomTimer(QString()), nullptr);
    EXPECT_EQ(digital->GetCustomTimerSensor(), nullptr);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArrayLiteral(
        R"(<Interface Type="15"><Channel><Sensor ID="21000"><Measurement Name="T"/></Sensor></Channel></Interface>)")));
    EXPECT_FALSE(digital->Load(document.documentElement()));
    EXPECT_EQ(digital->GetCustomTimerSensor(), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("the custom-timer sensor 21000 cannot be made")));
}

} // namespace
