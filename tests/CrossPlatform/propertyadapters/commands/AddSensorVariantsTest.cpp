/*
 * Pushes four kinds of add-sensor command onto the undo stack and checks, after the push, undo and
 * redo, where each sensor is and what became of its channel. Places are compared as text: "1:0" is
 * a channel, "unconnected" and "removed" are the two places off the ports, and "nowhere" means
 * that the sensor no longer exists. Sensors are followed by EUID, so a redo has to bring back the
 * same sensor and not a new one. Each looped test undoes its command at the end of a pass, because
 * the next pass may use the same ports.
 */
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/propertyadapters/commands/AddConflictingTimerUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddDisconnectedSensorUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorRemoveOutputCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddTwoPortSensorUndoCommand.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/LogCapture.h"

namespace {

class AddSensorVariants : public SensorCommands
{
protected:
    void SetUp() override
    {
        SensorCommands::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // A gate adapter on the first bus port gives the adapter interface its four ports.
        ASSERT_TRUE(mBus->AddSensorToChannel(BusPort(0), 266, false));
        ASSERT_NE(Adapters(), nullptr);
        // The tests address adapter ports 0 to 3, so fewer than four channels would make them
        // reach past the list.
        ASSERT_GE(Adapters()->GetOrvikChannels().size(), 4);
    }
};

} // namespace

TEST_F(AddSensorVariants, ConflictingTimersMakeWayForTheAddAndComeBackOnUndo)
{
    // The flag decides where the conflicting sensor waits while the add stands: false parks it as
    // "removed", true leaves it "unconnected". Undo returns it to "1:0" either way.
    for (bool displace : { false, true }) {
        SCOPED_TRACE(displace);
        OrvikSensor* gate = Adapters()->AddSensorToChannel(AdapterPort(0), 22128, false);
        ASSERT_TRUE(gate);
        const QUuid conflicting = gate->GetEUID();
        auto* command = new AddConflictingTimerUndoCommand(AdapterPort(1), 21001, true);
        command->AddConflictingSensor(gate, displace);
        // A null sensor is ignored and not counted, so the command still holds just the gate as
        // its one conflict.
        command->AddConflictingSensor(nullptr, true);
        ASSERT_EQ(command->CountConflicts(), 1);

        Push(command);
        const QUuid added = UuidOn(AdapterPort(1));
        ASSERT_FALSE(added.isNull());
        EXPECT_EQ(Where(conflicting), displace ? "unconnected" : "removed");
        EXPECT_EQ(Where(added), "1:1");

        Undo();
        // Moving the conflicting sensor away and adding the new one form a single step, so one
        // undo empties the history.
        EXPECT_FALSE(Stack().CanUndo());
        EXPECT_EQ(Where(added), "removed");
        EXPECT_EQ(Where(conflicting), "1:0");
        Redo();
        EXPECT_EQ(Where(added), "1:1");
        EXPECT_EQ(Where(conflicting), displace ? "unconnected" : "removed");
        Undo();
        Stack().Clear();
        // The last undo put the gate back on port 0, so it is taken off here; the next pass adds
        // its own gate to that port.
        mHub->RemoveSensor(gate, false, nullptr);
    }
}

TEST_F(AddSensorVariants, ATwoInputSensorTakesItsPartnerChannelAndTheirProbesComeBack)
{
    const struct
    {
        const char* mWhat;
        bool mOnAdapters;
        int mPosition;
        QString mPlace;
        // The partner channel, not the one dropped on. A drop on port 1 also takes port 0, a drop
        // on port 2 takes port 3, and a drop on input 23 takes input 24.
        int mProbedPosition;
    } cases[] = {
        { "odd adapter port: the port before", true, 1, "1:0+1:1", 0 },
        { "even adapter port: the port after", true, 2, "1:2+1:3", 3 },
        { "universal interface: the next input", false, 23, "13:23+13:24", 24 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mWhat);
        OrvikInterface* iface = row.mOnAdapters ? static_cast<OrvikInterface*>(Adapters()) : mUniversal;
        OrvikInterfaceChannel* probed = ChannelOf(iface, row.mProbedPosition);
        // Gives the partner channel a probe before the push, so that there is something to lose:
        // the type reads 0 while the add stands and 22016 again after undo.
        probed->SetProbeType(22016);
        auto* command = new AddTwoPortSensorUndoCommand(ChannelOf(iface, row.mPosition), 21030, true);
        ASSERT_EQ(command->GetChannels().size(), 2);
        Push(command);
        const QUuid added = command->GetSensorUuid();
        ASSERT_FALSE(added.isNull());
        EXPECT_EQ(Where(added), row.mPlace);
        EXPECT_EQ(probed->GetProbeType(), 0);

        Undo();
        EXPECT_EQ(Where(added), "removed");
        EXPECT_EQ(probed->GetProbeType(), 22016);
        Redo();
        EXPECT_EQ(Where(added), row.mPlace);
        EXPECT_EQ(probed->GetProbeType(), 0);
        Undo();
        // Undo restored 22016, so the probe type is cleared by hand to leave the channel as the
        // row found it.
        probed->SetProbeType(0);
    }
}

TEST_F(AddSensorVariants, AnEnabledOutputIsOffWhileTheSensorSitsOnItsChannel)
{
    mUniversal->AcceptOutputs(true);
    const struct
    {
        int mSensorId;
        int mProbe;
    } cases[] = { { 21001, 0 }, { 21005, 21022 } };
    // Both rows use channel 27. Sensor 21001 leaves the probe type at 0, while 21005 sets it to
    // 21022, which undo must clear again along with switching the output back on.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mSensorId);
        OrvikInterfaceChannel* channel = UniversalChannel(27);
        OrvikOutput* output = channel->GetOrvikOutput();
        ASSERT_TRUE(output);
        output->SetEnabled(true);
        ASSERT_TRUE(output->IsEnabled());

        auto* command = new AddSensorRemoveOutputCommand(channel, row.mSensorId, true);
        Push(command);
        const QUuid added = UuidOn(channel);
        ASSERT_FALSE(added.isNull());
        EXPECT_FALSE(output->IsEnabled());
        EXPECT_EQ(channel->GetProbeType(), row.mProbe);

        Undo();
        EXPECT_FALSE(Stack().CanUndo());
        EXPECT_EQ(SensorOn(channel), nullptr);
        EXPECT_TRUE(output->IsEnabled());
        EXPECT_EQ(channel->GetProbeType(), 0);
        Redo();
        EXPECT_EQ(UuidOn(channel), added);
        EXPECT_FALSE(output->IsEnabled());
        Undo();
        // The next row expects nothing to undo after a single undo, which holds only if this row's
        // step has left the stack.
        Stack().Clear();
    }
}

TEST_F(AddSensorVariants, AnAddThatMakesNothingLeavesTheOutputOnAndNoEntry)
{
    mUniversal->AcceptOutputs(true);
    OrvikOutput* output = UniversalChannel(27)->GetOrvikOutput();
    output->SetEnabled(true);
    // No sensor can be made for id 99999, so the step drops out of the history and the output must
    // not stay switched off for it.
    Push(new AddSensorRemoveOutputCommand(UniversalChannel(27), 99999, true));
    EXPECT_FALSE(Stack().CanUndo());
    EXPECT_TRUE(output->IsEnabled());
    EXPECT_EQ(SensorOn(UniversalChannel(27)), nullptr);
}

TEST_F(AddSensorVariants, ASensorWithoutHardwareWaitsUnconnectedAndIsDeletedOnlyWhenAnUndoneAddGoes)
{
    auto* command = new AddDisconnectedSensorUndoCmd(1001);
    EXPECT_EQ(command->text(), QStringLiteral("Add Temperature Sensor (TS-100)"));
    Push(command);
    // The EUID is copied now because it is still needed after Clear() has let go of the command.
    const QUuid kept = command->GetSensorUuid();
    EXPECT_EQ(Where(kept), "unconnected");
    Undo();
    EXPECT_EQ(Where(kept), "removed");
    Redo();
    EXPECT_EQ(Where(kept), "unconnected");
    // A done add that leaves the history leaves its sensor in the set-up.
    Stack().Clear();
    EXPECT_EQ(Where(kept), "unconnected");

    auto* undone = new AddDisconnectedSensorUndoCmd(130);
    Push(undone);
    const QUuid parked = undone->GetSensorUuid();
    Undo();
    ASSERT_EQ(Where(parked), "removed");
    // A new step drops the undone add, and with it the sensor it parked.
    Push(new AddDisconnectedSensorUndoCmd(1130));
    EXPECT_EQ(Where(parked), "nowhere");
    EXPECT_EQ(Where(kept), "unconnected");

    LogCapture log;
    // Empties the history first, so that CanUndo() being false below can only mean that the failed
    // add left no entry.
    Stack().Clear();
    Push(new AddDisconnectedSensorUndoCmd(99999));
    EXPECT_FALSE(Stack().CanUndo());
    EXPECT_EQ(CountSensorsOfId(99999), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("sensor id 99999")));
}
