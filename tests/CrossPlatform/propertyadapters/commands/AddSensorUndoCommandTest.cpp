/*
 * Checks the undo command that puts a sensor or a probe on an interface channel. A push runs the
 * command once, and the tests then follow the channel's probe type and the sensor's place through
 * undo and redo. A removed sensor is set aside and not destroyed, which lets redo bring back the
 * same one with the same id. Further cases are an adapter that brings a companion, a channel
 * already held by a plugged sensor, and an add that fails and must leave no entry behind.
 */
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ScriptedAsker.h"

namespace {

using AddSensorCommand = SensorCommands;

// The probe type a channel starts with and the one the command is to set.
struct ProbeDrop
{
    int mProbeBefore;
    int mProbe;
};

// Runs the fixture once per probe pair listed in the instantiation below.
class ProbeGroupDrop : public SensorCommands, public ::testing::WithParamInterface<ProbeDrop>
{
};

} // namespace

TEST_P(ProbeGroupDrop, SetsTheProbeMakesNoSensorAndUndoPutsTheOldProbeBack)
{
    const ProbeDrop drop = GetParam();
    OrvikInterfaceChannel* channel = UniversalChannel(4);
    // Set on the channel directly and not through the stack, so the single undo has to return to
    // this value and not to 0.
    channel->SetProbeType(drop.mProbeBefore);

    Push(new AddSensorUndoCommand(channel, drop.mProbe, true));
    EXPECT_EQ(channel->GetProbeType(), drop.mProbe);
    // These ids stand for a probe alone, so the channel has a new probe type but no sensor, also
    // after undo and redo.
    EXPECT_EQ(SensorOn(channel), nullptr);
    EXPECT_EQ(CountSensorsOfId(drop.mProbe), 0);
    EXPECT_TRUE(Stack().CanUndo());

    Undo();
    EXPECT_EQ(channel->GetProbeType(), drop.mProbeBefore);
    Redo();
    EXPECT_EQ(channel->GetProbeType(), drop.mProbe);
    Undo();
    EXPECT_EQ(channel->GetProbeType(), drop.mProbeBefore);
    EXPECT_EQ(CountSensorsOfId(drop.mProbe), 0);
}

// The pairs start from no probe, from a different probe, and from the very probe that the other
// two set.
INSTANTIATE_TEST_SUITE_P(Probes, ProbeGroupDrop,
    ::testing::Values(ProbeDrop { 0, 7001 }, ProbeDrop { 7050, 7001 }, ProbeDrop { 7001, 7002 }));

TEST_F(AddSensorCommand, PhotogatesSetTheirTimingProbeAndComeBackAsTheSameSensor)
{
    const struct
    {
        int mId;
        // The first sensor uses its own id as the probe type, while the other four share one.
        int mProbe;
    } cases[] = { { 21022, 21022 }, { 21005, 22128 }, { 21006, 22128 }, { 21007, 22128 }, { 21008, 22128 } };
    int channelIndex = 23;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mId);
        // Each case gets a channel of its own, from 23 upwards, so a sensor left by one case
        // cannot disturb the next.
        OrvikInterfaceChannel* channel = UniversalChannel(channelIndex++);
        // The helper can fail fatally, but that would leave just the helper; the macro ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(ReadyTimerSetup());
        // The stack owns the command after the push. The pointer is kept to ask for the sensor's
        // id and stays valid while the command is on the stack.
        auto* command = new AddSensorUndoCommand(channel, row.mId, true);
        Push(command);
        const QUuid added = UuidOn(channel);
        ASSERT_FALSE(added.isNull());
        EXPECT_EQ(SensorOn(channel)->GetSensorID(), row.mId);
        EXPECT_EQ(command->GetSensorUuid(), added);
        EXPECT_EQ(channel->GetProbeType(), row.mProbe);
        EXPECT_TRUE(TimerSetupTookUpASensor());

        Undo();
        EXPECT_EQ(channel->GetProbeType(), 0);
        EXPECT_EQ(Where(added), "removed");
        // Made ready again, so that the check after the redo cannot pass on what the first push
        // did.
        ASSERT_NO_FATAL_FAILURE(ReadyTimerSetup());
        Redo();
        EXPECT_EQ(UuidOn(channel), added);
        // The index was advanced when the channel was fetched, hence the minus one: the first case
        // sits on channel 23 and expects "13:23".
        EXPECT_EQ(Where(added), QStringLiteral("13:%1").arg(channelIndex - 1));
        EXPECT_EQ(channel->GetProbeType(), row.mProbe);
        EXPECT_TRUE(TimerSetupTookUpASensor());
        // A redo that created a new sensor and left the old one set aside would count two here.
        EXPECT_EQ(CountSensorsOfId(row.mId), 1);
    }
}

TEST_F(AddSensorCommand, AGateAdapterBringsItsCompanionOnTwoPortsAndUndoTakesBothOff)
{
    for (int adapterId : { 266, 2055 }) {
        SCOPED_TRACE(adapterId);
        ASSERT_NO_FATAL_FAILURE(ReadyTimerSetup());
        auto* command = new AddSensorUndoCommand(BusPort(0), adapterId, true);
        Push(command);
        const QUuid adapter = UuidOn(BusPort(0));
        ASSERT_FALSE(adapter.isNull());
        ASSERT_NE(Adapters(), nullptr);
        const QUuid companion = command->GetCompanionUuid();
        ASSERT_FALSE(companion.isNull());
        EXPECT_EQ(SensorOn(AdapterPort(0))->GetSensorID(), 21034);
        // The companion takes both ports of the adapter, so one sensor is listed at two places.
        EXPECT_EQ(Where(companion), "1:0+1:1");
        EXPECT_EQ(AdapterPort(0)->GetProbeType(), 22128);
        EXPECT_EQ(AdapterPort(1)->GetProbeType(), 22128);
        // The timing probe is set on the bus port as well as on the adapter's two ports, and undo
        // has to clear all three.
        EXPECT_EQ(BusPort(0)->GetProbeType(), 22128);
        EXPECT_TRUE(TimerSetupTookUpASensor()) << "the companion";

        Undo();
        EXPECT_EQ(Where(companion), "removed");
        EXPECT_EQ(Where(adapter), "removed");
        EXPECT_EQ(AdapterPort(0)->GetProbeType(), 0);
        EXPECT_EQ(AdapterPort(1)->GetProbeType(), 0);
        EXPECT_EQ(BusPort(0)->GetProbeType(), 0);

        Redo();
        EXPECT_EQ(UuidOn(BusPort(0)), adapter);
        // The redo must put back the same companion and not create a second one; the count below
        // confirms it.
        EXPECT_EQ(command->GetCompanionUuid(), companion);
        EXPECT_EQ(Where(companion), "1:0+1:1");
        EXPECT_EQ(CountSensorsOfId(21034), 1);

        Undo();
        // The commands refer to the removed sensors by id, so they are dropped before those
        // sensors are deleted. This also gives the second adapter a clean start on the same port.
        Stack().Clear();
        mHub->DeleteRemovedSensor(companion);
        mHub->DeleteRemovedSensor(adapter);
    }
}

TEST_F(AddSensorCommand, APresentDigitalSensorOnTheChannelBlocksRedoAndUndo)
{
    // The device reports a temperature sensor (catalog group 3) on the plugged first port.
    BusPort(0)->SetPlugged(true);
    mBus->Report(0, 1001);
    const QUuid reported = UuidOn(BusPort(0));
    ASSERT_FALSE(reported.isNull());
    // Takes out the traffic of the report, so the check below covers the blocked step alone.
    mTraffic->Take();
    Push(new AddSensorUndoCommand(BusPort(0), 130, true));
    // The reported sensor keeps the port: the push changes no probe type and sends nothing to the
    // device.
    EXPECT_EQ(UuidOn(BusPort(0)), reported);
    EXPECT_EQ(BusPort(0)->GetProbeType(), 0);
    EXPECT_TRUE(mTraffic->Take().isEmpty());

    // A sensor added to a port without a plug is not present; once plugged it holds the port.
    auto* command = new AddSensorUndoCommand(BusPort(1), 130, true);
    Push(command);
    const QUuid added = UuidOn(BusPort(1));
    ASSERT_FALSE(added.isNull());
    // Plugged between push and undo, so the undo meets a sensor that is now present and must leave
    // it in place.
    BusPort(1)->SetPlugged(true);
    mTraffic->Take();
    Undo();
    EXPECT_EQ(UuidOn(BusPort(1)), added);
    EXPECT_TRUE(mTraffic->Take().isEmpty());
}

TEST_F(AddSensorCommand, AFailedAddLeavesNoEntryAndShowsItsMessageOnceAfterTheStep)
{
    const struct
    {
        int mId;
        bool mOnBus;
        int mPosition;
        int mProbeBefore;
        // A part of the log line that shows which of the two failures happened.
        const char* mLogLine;
    } cases[] = {
        // No datasheet: refused, never indexed.
        { 99999, false, 4, 0, "AddSensor: Could not find datasheet for sensor 99999" },
        // Two inputs on the last port: the interface has no second one; the timing probe it set goes.
        { 21035, true, 1, 7001, "no sensor of id 21035 could be added" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mId);
        OrvikInterfaceChannel* channel
            = row.mOnBus ? BusPort(row.mPosition) : UniversalChannel(row.mPosition);
        // Undoing a failed add means returning to this probe: 7001 in the second case, although
        // the command had set a timing probe by then.
        channel->SetProbeType(row.mProbeBefore);
        ScriptedAsker asker;
        // The answer is laid down beforehand, so the question can be answered when it comes up.
        asker.Answer(QStringLiteral("SensorNotAdded"), ZAskButton::Ok);
        LogCapture log;
        // No pointer is kept this time, because a failed command does not stay on the stack.
        Push(new AddSensorUndoCommand(channel, row.mId, true));
        EXPECT_FALSE(Stack().CanUndo());
        EXPECT_EQ(SensorOn(channel), nullptr);
        EXPECT_EQ(channel->GetProbeType(), row.mProbeBefore);
        EXPECT_EQ(CountSensorsOfId(row.mId), 0);
        EXPECT_TRUE(log.Contains(QString::fromLatin1(row.mLogLine))) << log.Lines().join('\n').toStdString();
        // Asked once the stack's step is over, not from inside it.
        EXPECT_TRUE(asker.Requests().isEmpty());
        // Runs the event loop once, which delivers the question put off until after the push.
        QCoreApplication::processEvents();
        const QList<ScriptedAsker::Request> asked = asker.RequestsOf(QStringLiteral("SensorNotAdded"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().mTitle, ZResourceManager::GetString(10484));
        EXPECT_EQ(asked.first().mText, ZResourceManager::GetString(10485));
        EXPECT_EQ(asked.first().mQuestion.mButtons, ZAskButton::Buttons(ZAskButton::Ok));
        // Clears the probe that the case set up, as the interface is shared by the cases.
        channel->SetProbeType(0);
    }
}

TEST_F(AddSensorCommand, UndoTextNamesTheSensorByItsCatalogListName)
{
    // The command is neither pushed nor run; its text is ready once it has been constructed.
    AddSensorUndoCommand command(BusPort(0), 1001, true);
    EXPECT_EQ(command.text(), QStringLiteral("Add Temperature Sensor (TS-100)"));
}
