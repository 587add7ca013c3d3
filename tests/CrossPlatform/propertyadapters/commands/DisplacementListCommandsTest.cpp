/*
 * Covers the commands that swap sensors between a channel and the list of unconnected ones:
 * bringing a waiting sensor back, displacing the sensor on a channel, and trading one for the
 * other. Each test notes the EUIDs before the push and then checks both sensors after push, undo
 * and redo, so that neither is lost or doubled. The traffic recorder does two jobs: it can refuse
 * the removal of sensors, which stands for a sensor in use, and it lists the events of the hub. An
 * add that fails must leave everything as it was.
 */
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorFromDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddUsedSensorAndMoveUsedSensorToDisplacementListCommand.h"
#include "tests/support/ui/ScriptedAsker.h"

namespace {

using DisplacementCommands = SensorCommands;

} // namespace

TEST_F(DisplacementCommands, TheDisplacedSensorOfTheIdComesBackItselfAndReturnsOnUndo)
{
    for (bool channelHeld : { false, true }) {
        SCOPED_TRACE(channelHeld);
        OrvikSensor* waiting = mHub->AddUnconnectedSensor(3006);
        ASSERT_TRUE(waiting);
        const QUuid displaced = waiting->GetEUID();
        // Stays null when the channel is free, and a null EUID reads as "nowhere" at each step
        // below.
        QUuid held;
        if (channelHeld)
            held = mUniversal->AddSensorToChannel(UniversalChannel(5), 3007, false)->GetEUID();

        auto* command = new AddSensorFromDisplacementListCommand(UniversalChannel(5), 3006, true);
        EXPECT_EQ(
            command->text(), QStringLiteral("Add Voltage Probe (VP-10) from the Sensors Not Connected"));
        Push(command);
        EXPECT_EQ(Where(displaced), "13:5");
        EXPECT_EQ(Where(held), channelHeld ? "removed" : "nowhere");
        Undo();
        EXPECT_EQ(Where(displaced), "unconnected");
        EXPECT_EQ(Where(held), channelHeld ? "13:5" : "nowhere");
        Redo();
        EXPECT_EQ(Where(displaced), "13:5");
        // Still one sensor of the id: redo moved the waiting one again and did not make a second.
        EXPECT_EQ(CountSensorsOfId(3006), 1);
        Undo();
        Stack().Clear();
        // The last undo returned both sensors to their old places, so both are removed here. A
        // leftover 3006 would make the count above 2 on the next pass.
        mHub->RemoveSensor(waiting, false, nullptr);
        mUniversal->RemoveSensor(UniversalChannel(5), false, false, nullptr);
    }
}

TEST_F(DisplacementCommands, AnOldSensorMakesWayIntoTheStoreOrWhenInUseToTheUnconnectedSensors)
{
    const struct
    {
        const char* mWhat;
        int mOldId;
        bool mRefuseRemoval;
        // Where the old sensor waits while the add stands. One that may be removed goes to the
        // store; one whose removal is refused, or that sits on two inputs, goes to the unconnected
        // sensors.
        QString mOldAway;
        QString mOldPlace;
    } cases[] = {
        { "deletable", 3006, false, "removed", "13:23" },
        { "with data", 3006, true, "unconnected", "13:23" },
        { "on two inputs, in use", 21030, false, "unconnected", "13:23+13:24" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mWhat);
        OrvikSensor* old = mUniversal->AddSensorToChannel(UniversalChannel(23), row.mOldId, false);
        ASSERT_TRUE(old);
        const QUuid oldEuid = old->GetEUID();
        ASSERT_EQ(Where(oldEuid), row.mOldPlace);
        mTraffic->RefuseRemoval(row.mRefuseRemoval);
        // Only a sensor with more than one input passes its channels on, so 21030 gives inputs 23
        // and 24 and the other rows give an empty list. Undo has to put 21030 back on both.
        const QVector<Korvel::IInterfaceChannel*> displacedChannels
            = old->GetInputCount() > 1 ? old->GetChannels() : QVector<Korvel::IInterfaceChannel*>();
        // Throws away the events of the set-up, so that the "Removed" line looked for below comes
        // from the push.
        mTraffic->Take();

        auto* command = new AddSensorAndMoveSensorToDisplacementListCommand(
            UniversalChannel(23), displacedChannels, 21001, true);
        Push(command);
        const QUuid added = command->GetSensorUuid();
        EXPECT_EQ(Where(added), "13:23");
        EXPECT_EQ(Where(oldEuid), row.mOldAway);
        EXPECT_TRUE(mTraffic->Take().contains(QStringLiteral("Removed %1").arg(row.mOldId)));

        Undo();
        EXPECT_EQ(Where(oldEuid), row.mOldPlace);
        EXPECT_EQ(Where(added), "removed");
        Redo();
        EXPECT_EQ(Where(added), "13:23");
        EXPECT_EQ(Where(oldEuid), row.mOldAway);
        Undo();
        Stack().Clear();
        // The refusal is lifted before the clean-up, which then removes both sensors and frees
        // input 23 for the next row.
        mTraffic->RefuseRemoval(false);
        mHub->DeleteRemovedSensor(added);
        mHub->RemoveSensor(old, false, nullptr);
    }
}

TEST_F(DisplacementCommands, EveryPhotogateIdTakesTheFamilyProbeWhenItDisplacesASensor)
{
    int position = 23;
    // Each id gets a channel of its own, from 23 for the first to 27 for the fifth, because undo
    // leaves the displaced 22016 on the channel.
    for (int photogate : { 21005, 21006, 21007, 21008, 21022 }) {
        SCOPED_TRACE(photogate);
        OrvikInterfaceChannel* channel = UniversalChannel(position++);
        ASSERT_TRUE(mUniversal->AddSensorToChannel(channel, 22016, false));
        // Has to run before the push, as the check below asks whether the timer setup took up a
        // sensor since. The macro also ends this test if the helper fails fatally.
        ASSERT_NO_FATAL_FAILURE(ReadyTimerSetup());
        Push(new AddSensorAndMoveSensorToDisplacementListCommand(channel, {}, photogate, true));
        EXPECT_EQ(SensorOn(channel)->GetSensorID(), photogate);
        // The probe is 22128 for all five ids and not the id that was dropped, and undo clears it
        // to 0.
        EXPECT_EQ(channel->GetProbeType(), 22128);
        EXPECT_TRUE(TimerSetupTookUpASensor());
        Undo();
        EXPECT_EQ(channel->GetProbeType(), 0);
        EXPECT_EQ(SensorOn(channel)->GetSensorID(), 22016);
    }
}

TEST_F(DisplacementCommands, AUsedSensorAndTheDisplacedOneTradePlacesAndEachIsInOnePlace)
{
    // Must come before the table, whose second row asks for an adapter port while the table is
    // built.
    ASSERT_TRUE(mBus->AddSensorToChannel(BusPort(0), 266, false));
    const struct
    {
        const char* mWhat;
        OrvikInterfaceChannel* mChannel;
        int mUsedId;
        int mDisplacedId;
        QString mPlace;
        // Off the adapter interface the used sensor also leaves its interface.
        bool mDetached;
    } cases[] = {
        { "universal interface", UniversalChannel(6), 2041, 1001, "13:6", true },
        { "adapter port", AdapterPort(2), 22128, 21022, "1:2", false },
    };
    // Holds for both rows, so the sensor on the channel counts as used throughout.
    mTraffic->RefuseRemoval(true);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mWhat);
        OrvikInterface* iface = row.mChannel->GetOrvikInterface();
        OrvikSensor* used = iface->AddSensorToChannel(row.mChannel, row.mUsedId, false);
        OrvikSensor* waiting = mHub->AddUnconnectedSensor(row.mDisplacedId);
        ASSERT_TRUE(used && waiting);
        const QUuid usedEuid = used->GetEUID();
        const QUuid displaced = waiting->GetEUID();
        mTraffic->Take();

        Push(new AddUsedSensorAndMoveUsedSensorToDisplacementListCommand(
            row.mChannel, {}, row.mDisplacedId, false));
        EXPECT_EQ(Where(displaced), row.mPlace);
        EXPECT_EQ(Where(usedEuid), "unconnected");
        // Both used sensors read "unconnected", yet only the one from the universal interface has
        // lost its interface pointer; the one from the adapter port keeps it.
        EXPECT_EQ(used->GetInterface() == nullptr, row.mDetached);
        EXPECT_TRUE(mTraffic->Take().contains(QStringLiteral("Removed %1").arg(row.mUsedId)));
        Undo();
        EXPECT_EQ(Where(displaced), "unconnected");
        EXPECT_EQ(Where(usedEuid), row.mPlace);
        Redo();
        EXPECT_EQ(Where(displaced), row.mPlace);
        EXPECT_EQ(Where(usedEuid), "unconnected");
        Undo();
        EXPECT_EQ(Where(usedEuid), row.mPlace);
    }
}

TEST_F(DisplacementCommands, AnAddThatFailsPutsTheOldSensorBackAndLeavesNoEntry)
{
    ScriptedAsker asker;
    // The answer is scripted before the push, because the failing add asks this question.
    asker.Answer(QStringLiteral("SensorNotAdded"), ZAskButton::Ok);
    OrvikSensor* old = mBus->AddSensorToChannel(BusPort(1), 130, false);
    ASSERT_TRUE(old);
    // Two inputs from the last port: the interface has no second one.
    Push(new AddSensorAndMoveSensorToDisplacementListCommand(BusPort(1), {}, 21035, true));
    EXPECT_FALSE(Stack().CanUndo());
    // The old sensor had to make way before the add failed, so finding it at "3:1" shows that the
    // command put it back without an undo.
    EXPECT_EQ(Where(old->GetEUID()), "3:1");
    EXPECT_EQ(CountSensorsOfId(21035), 0);
    // Runs the pending events before counting, so that a question put off to the event loop is
    // included.
    QCoreApplication::processEvents();
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("SensorNotAdded")).size(), 1);
}
