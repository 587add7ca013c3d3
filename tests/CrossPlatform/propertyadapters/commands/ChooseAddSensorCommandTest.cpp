/*
 * Checks how a drop of a sensor on a channel is turned into the right add command, in two layers.
 * The first test feeds plain facts to the choosing rule and needs no hardware. The second sets up
 * real channels, lets MakeAddSensorCommand() read the same facts from them and compares the class
 * of the command it returns. The commands are made but never pushed, so the set-up stays the same
 * from row to row.
 */
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/propertyadapters/commands/AddConflictingTimerUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorFromDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorRemoveOutputCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddTwoPortSensorUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddUsedSensorAndMoveUsedSensorToDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/ChooseAddSensorCommand.h"
#include "hardware/measurements/OrvikOutput.h"

#include <memory>
#include <typeinfo>

namespace {

using Kind = AddSensorCommandKind;

// Fills the facts in the order the rows list them. Five of the six arguments are flags, so two
// swapped ones would still compile and quietly describe another drop.
AddSensorDrop Drop(bool displaced, bool empty, bool deletable, int inputs, bool output, bool pair)
{
    AddSensorDrop drop;
    drop.mDisplacedSensorOfId = displaced;
    drop.mChannelEmpty = empty;
    drop.mChannelSensorDeletable = deletable;
    drop.mNumInputs = inputs;
    drop.mEnabledOutput = output;
    drop.mConflictingTimingPair = pair;
    return drop;
}

using ChooseCommand = SensorCommands;

} // namespace

// Together the rows fix an order of precedence: a timing pair wins over a displaced id, which wins
// over an occupied channel, then come two inputs, an enabled output and last the plain add. For
// example, the row with an occupied channel, two inputs and an enabled output still expects
// AddAndDisplace.
TEST(ChooseAddSensorCommandRule, EachDropMakesItsCommand)
{
    const struct
    {
        const char* mWhat;
        AddSensorDrop mDrop;
        // Holds the kind, mAddFlag and mTakesDisplacedChannels in that order. The add flag is
        // false only for AddUsedAndDisplaceUsed, and displaced channels are taken only by the two
        // kinds that displace a sensor.
        AddSensorCommandChoice mChoice;
    } rows[] = {
        { "id displaced, channel free", Drop(true, true, false, 1, false, false),
            { Kind::AddFromDisplacementList, true, false } },
        { "id displaced, channel busy with a deletable sensor", Drop(true, false, true, 1, false, false),
            { Kind::AddFromDisplacementList, true, false } },
        { "id displaced, channel busy with an undeletable sensor", Drop(true, false, false, 1, false, false),
            { Kind::AddUsedAndDisplaceUsed, false, true } },
        { "two-input datasheet", Drop(false, true, false, 2, false, false),
            { Kind::AddTwoPortSensor, true, false } },
        { "two inputs win over an enabled output", Drop(false, true, false, 2, true, false),
            { Kind::AddTwoPortSensor, true, false } },
        { "enabled output", Drop(false, true, false, 1, true, false),
            { Kind::AddSensorRemoveOutput, true, false } },
        { "occupied channel", Drop(false, false, true, 1, false, false),
            { Kind::AddAndDisplace, true, true } },
        { "occupied by a sensor in use", Drop(false, false, false, 2, true, false),
            { Kind::AddAndDisplace, true, true } },
        { "timing-pair channel", Drop(false, false, false, 1, false, true),
            { Kind::AddConflictingTimer, true, false } },
        { "timing pair with the id displaced", Drop(true, true, false, 1, false, true),
            { Kind::AddConflictingTimer, true, false } },
        { "free channel", Drop(false, true, false, 1, false, false), { Kind::AddSensor, true, false } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mWhat);
        const AddSensorCommandChoice choice = ChooseAddSensorCommand(row.mDrop);
        // The kinds are compared as numbers, so that a failure prints readable values.
        EXPECT_EQ(int(choice.mKind), int(row.mChoice.mKind));
        EXPECT_EQ(choice.mAddFlag, row.mChoice.mAddFlag);
        EXPECT_EQ(choice.mTakesDisplacedChannels, row.mChoice.mTakesDisplacedChannels);
    }
}

TEST_F(ChooseCommand, ADropOnTheHardwareReadsItsFactsAndMakesTheCommand)
{
    mUniversal->AcceptOutputs(true);
    UniversalChannel(27)->GetOrvikOutput()->SetEnabled(true);
    ASSERT_TRUE(UniversalChannel(27)->GetOutput()->IsEnabled());
    // Channels 4 and 6 are now occupied, 27 has an enabled output, 5 and 23 stay free, and a
    // sensor of id 3005 waits unconnected. The rows below rely on this layout.
    ASSERT_TRUE(mUniversal->AddSensorToChannel(UniversalChannel(4), 3006, false));
    ASSERT_TRUE(mUniversal->AddSensorToChannel(UniversalChannel(6), 3007, false));
    ASSERT_TRUE(mHub->AddUnconnectedSensor(3005));
    // The adapter interface's second port times with the first, which holds a photogate.
    ASSERT_TRUE(mBus->AddSensorToChannel(BusPort(0), 266, false));
    ASSERT_TRUE(Adapters()->AddSensorToChannel(AdapterPort(0), 22128, false));

    const struct
    {
        const char* mWhat;
        OrvikInterfaceChannel* mChannel;
        int mSensorId;
        // Makes the sensor on the channel count as one in use. The same drop of 3005 on channel 6
        // gives the displacement-list command when false and the command for used sensors when
        // true.
        bool mRefuseRemoval;
        // A reference, because type_info cannot be copied; the object that typeid yields lives
        // until the program ends.
        const std::type_info& mType;
    } rows[] = {
        { "free channel", UniversalChannel(5), 3006, false, typeid(AddSensorUndoCommand) },
        { "two inputs", UniversalChannel(23), 21030, false, typeid(AddTwoPortSensorUndoCommand) },
        { "enabled output", UniversalChannel(27), 21001, false, typeid(AddSensorRemoveOutputCommand) },
        { "occupied", UniversalChannel(4), 3007, false,
            typeid(AddSensorAndMoveSensorToDisplacementListCommand) },
        { "displaced, free", UniversalChannel(5), 3005, false, typeid(AddSensorFromDisplacementListCommand) },
        { "displaced, deletable", UniversalChannel(6), 3005, false,
            typeid(AddSensorFromDisplacementListCommand) },
        { "displaced, in use", UniversalChannel(6), 3005, true,
            typeid(AddUsedSensorAndMoveUsedSensorToDisplacementListCommand) },
        { "timing pair", AdapterPort(1), 21001, false, typeid(AddConflictingTimerUndoCommand) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mWhat);
        mTraffic->RefuseRemoval(row.mRefuseRemoval);
        // Destroyed at the end of the row without having run, which is why channel 5 is still free
        // for the later row that drops 3005 on it.
        const std::unique_ptr<QUndoCommand> command(MakeAddSensorCommand(row.mChannel, row.mSensorId));
        ASSERT_TRUE(command);
        // Through a reference to a polymorphic class, typeid gives the class of the object itself
        // and not QUndoCommand.
        const QUndoCommand& made = *command;
        EXPECT_EQ(std::string(typeid(made).name()), std::string(row.mType.name()));
        // Applies only to the timing-pair row, where the photogate on adapter port 0 is the one
        // conflict with port 1.
        if (auto* conflicting = dynamic_cast<AddConflictingTimerUndoCommand*>(command.get()))
            EXPECT_EQ(conflicting->CountConflicts(), 1);
    }
    mTraffic->RefuseRemoval(false);
    // With no channel there is nothing to add to, so the result is null and not a command that
    // fails later.
    EXPECT_EQ(MakeAddSensorCommand(nullptr, 3006), nullptr);
}
