/*
 * Checks how edits reported by the code tool's page become steps on the application's undo stack,
 * and how hardware built during an import affects that history. Report pushes a command carrying a
 * group name; undoing or redoing it raises an event that the page host records, which the tests
 * read through EventNames. The constructor tests build interfaces, accessories and sensors in the
 * hub and compare the number of steps before and after.
 */
#include "tests/CrossPlatform/codetool/CodeToolHardwareFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/codetool/BlocklyUndoCommand.h"
#include "CrossPlatform/codetool/UndoableBlocklyXMLHardwareConstructor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The code tool with the application's undo stack.
class CodeToolUndoTest : public CodeToolHardwareFixture
{
protected:
    void SetUp() override
    {
        CodeToolHardwareFixture::SetUp();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The stack is destroyed while the tool still lives, because its commands were given a raw
        // pointer to that tool.
        ZUndoStack::DestroyInstance();
        CodeToolHardwareFixture::TearDown();
    }
    void Report(const QString& group)
    {
        ZUndoStack::Instance()->Push(new BlocklyUndoCommand(group, mTool.get()));
    }
    static int Entries() { return ZUndoStack::Instance()->ActiveIndex(); }
    int CountOfType(int type) const
    {
        int count = 0;
        // Null entries in the hub's list are passed over rather than counted.
        for (Korvel::IInterface* iface : mHub->GetInterfaces())
            count += iface && iface->GetType() == type ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(CodeToolUndoTest, ReportsOfOneGroupAreOneStepThatThePageUndoesAndRedoes)
{
    Report(QStringLiteral("g"));
    Report(QStringLiteral("g"));
    Report(QStringLiteral("g"));
    // The three reports merge into the first because they share a non-empty group, so a single
    // undo below covers them all.
    EXPECT_EQ(Entries(), 1);
    EXPECT_TRUE(mHost->Events().isEmpty()) << "the page made the edit itself";

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(EventNames(), QStringList({ "BlocklyTriggerUndo" }));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(EventNames(), QStringList({ "BlocklyTriggerUndo", "BlocklyTriggerRedo" }));
    // The host records the view's id in front of the event name; EventNames cuts it off, so the id
    // is checked on the raw event.
    EXPECT_TRUE(mHost->Events().first().startsWith(mView.toString()));
}

TEST_F(CodeToolUndoTest, EmptyOrDifferentGroupsNeverMerge)
{
    Report(QString());
    Report(QString());
    Report(QStringLiteral("a"));
    Report(QStringLiteral("b"));
    // Two empty groups, \"a\" and \"b\" make four steps: even two equal groups stay apart when
    // they are empty.
    EXPECT_EQ(Entries(), 4);
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(EventNames(), QStringList({ "BlocklyTriggerUndo", "BlocklyTriggerUndo" }));

    BlocklyUndoCommand command(QStringLiteral("g"));
    // Qt's undo framework offers a command for merging when both ids match and are not -1, so a
    // fixed id is what makes merging possible at all; mergeWith then decides by class and group.
    EXPECT_EQ(command.id(), 84);
    EXPECT_EQ(command.text(), ZResourceManager::GetString(BlocklyUndoCommand::Text));
    QUndoCommand other(QStringLiteral("other"));
    EXPECT_FALSE(command.mergeWith(&other));
}

TEST_F(CodeToolUndoTest, WirelessBoardsAreMadeDirectlyAndOthersLeaveNoUndoStep)
{
    UndoableBlocklyXMLHardwareConstructor constructor;
    Report(QStringLiteral("before"));

    Korvel::IInterface* kiwet = constructor.ConstructInterface(KiwetType, 5);
    ASSERT_NE(kiwet, nullptr);
    EXPECT_EQ(kiwet->GetType(), KiwetType);
    EXPECT_EQ(CountOfType(KiwetType), 1);
    // The one step is still \"before\": making the wireless board added none and kept the history.
    EXPECT_EQ(Entries(), 1);

    // The analog interface replaces the set-up: its step is never pushed, and the history, which
    // named hardware now gone, is cleared at once.
    Korvel::IInterface* analog = constructor.ConstructInterface(9, 0);
    ASSERT_NE(analog, nullptr);
    EXPECT_EQ(analog->GetType(), 9);
    EXPECT_EQ(Entries(), 0);
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    // The step went, the interface it made stays.
    EXPECT_TRUE(mHub->GetInterfaces().contains(analog));
    EXPECT_EQ(CountOfType(9), 1);
}

TEST_F(CodeToolUndoTest, AccessoriesAndSensorsOfTheImport)
{
    UndoableBlocklyXMLHardwareConstructor constructor;
    Korvel::IInterface* cart = constructor.ConstructInterface(CartType, 0);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->GetType(), CartType);

    EXPECT_EQ(constructor.ApplyAccessoryType(cart, SenseAndControlTool::LauncherAccessory), cart);
    const QVector<Korvel::IHardwareAccessory*> launchers
        = cart->GetAccessories(SenseAndControlTool::LauncherAccessory);
    ASSERT_EQ(launchers.size(), 1);
    ASSERT_NE(launchers.first()->GetAsset(), nullptr);
    EXPECT_EQ(launchers.first()->GetAsset()->GetUseCount(), 1);
    // The interface passed in is handed back on success, and null in gives null out.
    EXPECT_EQ(constructor.ApplyAccessoryType(nullptr, SenseAndControlTool::LauncherAccessory), nullptr);

    RecordingInterface* bench = AddBench(QStringLiteral("Bench"));
    Korvel::ISensor* sensor = constructor.ConstructSensor(bench, TemperatureSensor, 1);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(bench->GetChannels().at(1)->GetSensor(), sensor);
    // The bench has ports 0 and 1, so port 7 yields no sensor. Without an interface a sensor is
    // still made, as the next check shows.
    EXPECT_EQ(constructor.ConstructSensor(bench, TemperatureSensor, 7), nullptr);
    EXPECT_NE(constructor.ConstructSensor(nullptr, TemperatureSensor, 0), nullptr);
    EXPECT_EQ(Entries(), 0);
}
