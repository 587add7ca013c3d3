/*
 * Pushes drag commands for sensors, probes and custom timers onto the application's undo stack and
 * checks that an accepted drag is one undoable step and a refused one leaves no trace. The fixture
 * plugs in an RQ940 with sensors on ports 1 and 2, renders the ports as one line of text and
 * records the hub's events. A table takes one drag per command type through redo, undo and redo,
 * comparing text and events. Taking the event log also empties it, so the tests take it once after
 * their preparation to start from a clean list.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/CrossPlatform/hardwaresetup/HubEventLog.h"
#include "tests/support/hardware/FixedCustomTimer.h"

#include "CrossPlatform/hardwaresetup/DragAnalogSensorFromToAdapterUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragCustomTimerUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragMultiChannelSensorUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragProbeUndoCommand.h"
#include "CrossPlatform/hardwaresetup/DragSensorUndoCommand.h"

#include <functional>

namespace {

constexpr int TimingProbe = 7001;

class DragSensorCommandsTest : public HardwareRowsFixture
{
protected:
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        // A failed ASSERT in the base SetUp ends that function alone, so without this check the
        // code below would go on with a half-made hub.
        if (HasFatalFailure())
            return;
        // The sensors are named P1 and P2 after the ports they start on and keep those names when
        // they move, so "P2=P1" means port 2 holds the sensor that came from port 1.
        mInterface = PlugRQ940({ 1, 2 });
        ASSERT_NE(mInterface, nullptr);
        // Made after the interface is plugged in, so the events of plugging in are not recorded.
        mLog = std::make_unique<HubEventLog>(*mHub);
    }
    void TearDown() override
    {
        // The log is built on the hub, so it goes before the base TearDown runs.
        mLog.reset();
        HardwareRowsFixture::TearDown();
    }

    // Ports 1 to 4 as "P1=NAME/PROBE[+timers]", NAME "-" for none; the sensor's own ports follow as
    // "A@1,2" for every sensor seen.
    QString Ports() const
    {
        QStringList ports;
        QStringList owners;
        for (int port = 1; port <= 4; ++port) {
            OrvikInterfaceChannel* channel = PortOf(mInterface, port);
            OrvikSensor* sensor = channel->GetOrvikSensor();
            QString text = QStringLiteral("P%1=%2/%3")
                               .arg(port)
                               .arg(sensor ? sensor->GetName() : QStringLiteral("-"))
                               .arg(channel->GetProbeType());
            if (!channel->GetCustomTimers().isEmpty())
                text += QStringLiteral("+%1").arg(channel->GetCustomTimers().size());
            ports << text;
            // A sensor is listed at the first of its own channels, so one that spans several ports
            // appears once among the owners and not once per port.
            if (sensor && channel == sensor->GetOrvikChannels().value(0)) {
                QStringList numbers;
                // Takes off the offset that AnalogChannel adds: channel 5 is port 2.
                for (OrvikInterfaceChannel* own : sensor->GetOrvikChannels())
                    numbers << QString::number(own->GetChannelNumber() - 3);
                owners << sensor->GetName() + QLatin1Char('@') + numbers.join(QLatin1Char(','));
            }
        }
        return ports.join(QLatin1Char(' ')) + QStringLiteral(" | ") + owners.join(QLatin1Char(' '));
    }
    // The sensor of port 1 spread over the further ports too, as a sensor of several inputs is.
    void Spread(int ports)
    {
        OrvikSensor* sensor = SensorOn(mInterface, 1);
        QVector<OrvikInterfaceChannel*> channels { PortOf(mInterface, 1) };
        for (int port = 2; port <= ports; ++port) {
            // The link has two sides, the port's sensor here and the sensor's channel list below.
            // Ports() reads both, so setting one alone would give a text that disagrees with
            // itself. Port 1 stays first in the list: Spread(2) reads "P1@1,2".
            PortOf(mInterface, port)->SetSensor(sensor);
            channels << PortOf(mInterface, port);
        }
        sensor->SetChannels(channels);
    }
    // The port's sensor goes, kept by the hub.
    void ClearPort(int port) { ASSERT_TRUE(mHub->RemoveSensor(SensorOn(mInterface, port), true, nullptr)); }

    OrvikInterface* mInterface = nullptr;
    std::unique_ptr<HubEventLog> mLog;
    FixedCustomTimer mTimer;
};

} // namespace

TEST_F(DragSensorCommandsTest, DraggingASensorToAFreePortIsOneStepAnnouncedOnTheNewPort)
{
    // The target must be empty, because this command refuses a taken port.
    ClearPort(2);
    PortOf(mInterface, 1)->StoreProbe(TimingProbe, QString());
    mLog->Take();
    const int before = Stack()->count();
    ZUndoStack::Instance()->Push(new DragSensorUndoCommand(PortOf(mInterface, 1), PortOf(mInterface, 2)));
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(11936).arg(QStringLiteral("P1")));
    // The event names the sensor and not the port, so moving from port 1 to port 2 still reads
    // "P1".
    EXPECT_EQ(mLog->Take(), QStringList({ "connected P1", "changed P1" }));
    // The probe 7001 stored on port 1 travels with the sensor and leaves 0 behind.
    EXPECT_EQ(Ports(), QStringLiteral("P1=-/0 P2=P1/7001 P3=-/0 P4=-/0 | P1@2"));
    // The sensor's port index counts within the interface's whole channel list, which is not the
    // port number, so it is compared with the new port's position there.
    EXPECT_EQ(SensorOn(mInterface, 2)->GetPortIndex(),
        mInterface->GetOrvikChannels().indexOf(PortOf(mInterface, 2)));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mLog->Take(), QStringList({ "connected P1", "changed P1" }));
    EXPECT_EQ(Ports(), QStringLiteral("P1=P1/7001 P2=-/0 P3=-/0 P4=-/0 | P1@1"));
}

namespace {

// Declared ahead because DragCase has function pointers that take the fixture, while the fixture
// derives from WithParamInterface of DragCase.
class DragCommandTable;

// One drag of each command from the two probes on ports 1 and 2: the preparation, the command, the
// ports before and after it, and the events of its redo (the same as those of its undo).
struct DragCase
{
    const char* mWhat;
    // The table is built before any hub exists, so a case holds functions that look up ports on
    // the running fixture instead of holding the ports themselves.
    void (*mPrepare)(DragCommandTable& test);
    QUndoCommand* (*mMake)(DragCommandTable& test);
    const char* mBefore;
    const char* mAfter;
    QStringList mEvents;
};

// Makes the protected helpers of the fixture public, since the table's lambdas stand outside the
// class and could not call them otherwise.
class DragCommandTable : public DragSensorCommandsTest, public ::testing::WithParamInterface<DragCase>
{
public:
    OrvikInterfaceChannel* Port(int number) { return PortOf(mInterface, number); }
    using DragSensorCommandsTest::ClearPort;
    using DragSensorCommandsTest::Spread;
    FixedCustomTimer& Timer() { return mTimer; }
};

// The adapter case is the one where the target is taken: P2 disappears from the text when P1 lands
// on port 2 and must return on undo. The multi-port sensor takes the target as its first port, so
// a drop on port 3 moves it from ports 1 and 2 to 3 and 4. A probe moves without any event, and
// the timer takes its probe along, which turns port 4 into "-/7001+1".
const DragCase DragCases[] = {
    { "sensor", [](DragCommandTable& t) { t.ClearPort(2); },
        [](DragCommandTable& t) -> QUndoCommand* { return new DragSensorUndoCommand(t.Port(1), t.Port(2)); },
        "P1=P1/0 P2=-/0 P3=-/0 P4=-/0 | P1@1", "P1=-/0 P2=P1/0 P3=-/0 P4=-/0 | P1@2",
        { "connected P1", "changed P1" } },
    { "analog sensor onto an adapter", [](DragCommandTable&) {},
        [](DragCommandTable& t) -> QUndoCommand* {
            return new DragAnalogSensorFromToAdapterUndoCommand(t.Port(1), t.Port(2));
        },
        "P1=P1/0 P2=P2/0 P3=-/0 P4=-/0 | P1@1 P2@2", "P1=-/0 P2=P1/0 P3=-/0 P4=-/0 | P1@2",
        { "connected P1", "changed P1" } },
    { "multi-port sensor",
        [](DragCommandTable& t) {
            // Port 2 has to lose P2 first, or spreading P1 would overwrite its sensor link.
            t.ClearPort(2);
            t.Spread(2);
        },
        [](DragCommandTable& t) -> QUndoCommand* {
            return new DragMultiChannelSensorUndoCommand(t.Port(1), t.Port(3));
        },
        "P1=P1/0 P2=P1/0 P3=-/0 P4=-/0 | P1@1,2", "P1=-/0 P2=-/0 P3=P1/0 P4=P1/0 | P1@3,4",
        { "connected P1", "changed P1" } },
    { "probe", [](DragCommandTable& t) { t.Port(3)->StoreProbe(TimingProbe, QString()); },
        [](DragCommandTable& t) -> QUndoCommand* { return new DragProbeUndoCommand(t.Port(3), t.Port(4)); },
        "P1=P1/0 P2=P2/0 P3=-/7001 P4=-/0 | P1@1 P2@2", "P1=P1/0 P2=P2/0 P3=-/0 P4=-/7001 | P1@1 P2@2", {} },
    { "timers",
        [](DragCommandTable& t) {
            t.Port(3)->StoreProbe(TimingProbe, QString());
            t.Port(3)->AddCustomTimer(&t.Timer());
        },
        [](DragCommandTable& t) -> QUndoCommand* {
            return new DragCustomTimerUndoCommand(t.Port(3), t.Port(4));
        },
        "P1=P1/0 P2=P2/0 P3=-/7001+1 P4=-/0 | P1@1 P2@2", "P1=P1/0 P2=P2/0 P3=-/0 P4=-/7001+1 | P1@1 P2@2",
        { "swapped" } },
};

} // namespace

TEST_P(DragCommandTable, RedoUndoRedo)
{
    const DragCase& entry = GetParam();
    entry.mPrepare(*this);
    // Drops the events of the preparation, such as a sensor's removal, so the first comparison
    // sees the redo alone.
    mLog->Take();
    // The starting text is asserted first, so a wrong preparation is not mistaken for a wrong
    // command.
    ASSERT_EQ(Ports(), QString::fromLatin1(entry.mBefore));
    const int before = Stack()->count();

    ZUndoStack::Instance()->Push(entry.mMake(*this));
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(Ports(), QString::fromLatin1(entry.mAfter));
    EXPECT_EQ(mLog->Take(), entry.mEvents);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Ports(), QString::fromLatin1(entry.mBefore));
    EXPECT_EQ(mLog->Take(), entry.mEvents);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Ports(), QString::fromLatin1(entry.mAfter));
    EXPECT_EQ(mLog->Take(), entry.mEvents);
    // Left as it began, so that every sensor is on its port again when the hub goes.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Ports(), QString::fromLatin1(entry.mBefore));
}

// The cases are named by index because their descriptions contain spaces and hyphens, which
// GoogleTest does not accept in test names. The probe case, fourth in the table, ends in "/3".
INSTANTIATE_TEST_SUITE_P(DragCommands, DragCommandTable, ::testing::ValuesIn(DragCases),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::to_string(info.index); });

TEST_F(DragSensorCommandsTest, MovesThatWouldLoseHardwareAreRefusedAndLeaveTheStack)
{
    // A sensor on three ports with room for only two after the target.
    ClearPort(2);
    Spread(3);
    const QVector<Korvel::IInterfaceChannel*> channels = mInterface->GetChannels();
    // From the last but one channel a sensor has two channels to use, itself and the last, which
    // is one too few for three ports.
    Korvel::IInterfaceChannel* lastButOne = channels.value(channels.size() - 2);
    ASSERT_NE(lastButOne, nullptr);
    // The target must be empty, so that the refusal comes from the lack of room and not from a
    // sensor already there.
    ASSERT_EQ(lastButOne->GetSensor(), nullptr);
    Korvel::IInterface* other = mHub->AddInterface(13, 0);
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(other->GetChannels().isEmpty());
    // After Spread(3) this reads "P1=P1/0 P2=P1/0 P3=P1/0 P4=-/0 | P1@1,2,3".
    const QString before = Ports();
    const int count = Stack()->count();
    mLog->Take();

    // The commands are all built before the first push. That works because a refused push leaves
    // the ports as they were, so each later command still meets the state it was built for.
    const struct
    {
        const char* mWhat;
        QUndoCommand* mCommand;
    } refusals[] = {
        { "three ports onto the last but one",
            new DragMultiChannelSensorUndoCommand(PortOf(mInterface, 1), lastButOne) },
        { "onto its own port", new DragSensorUndoCommand(PortOf(mInterface, 1), PortOf(mInterface, 1)) },
        { "onto a port of another interface",
            new DragSensorUndoCommand(PortOf(mInterface, 1), other->GetChannels().first()) },
        { "from an empty port", new DragSensorUndoCommand(PortOf(mInterface, 4), PortOf(mInterface, 1)) },
        { "onto a taken port", new DragSensorUndoCommand(PortOf(mInterface, 1), PortOf(mInterface, 3)) },
        { "a probe onto its own port",
            new DragProbeUndoCommand(PortOf(mInterface, 1), PortOf(mInterface, 1)) },
        { "timers without a target", new DragCustomTimerUndoCommand(PortOf(mInterface, 1), nullptr) },
    };
    for (const auto& refusal : refusals) {
        ZUndoStack::Instance()->Push(refusal.mCommand);
        // Counted after every push, so a refused command that stayed on the stack is reported
        // under its own description.
        EXPECT_EQ(Stack()->count(), count) << refusal.mWhat;
        EXPECT_EQ(Ports(), before) << refusal.mWhat;
    }
    EXPECT_EQ(mLog->Take(), QStringList());
}
