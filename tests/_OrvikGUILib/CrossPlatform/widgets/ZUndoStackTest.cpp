/*
 * Runs the application's undo stack through its edge cases with commands that write each redo,
 * undo and deletion to a journal, so that order and lifetime can be compared as lists of strings.
 * UndoHarness gives a case a fresh singleton, captures the log and pushes the commands; the case
 * then compares journal, log lines, signals and the active stack's index. Two stacks are involved,
 * a main one and an edit one for typing in fields, and several cases depend on which is active.
 * The stack is reached through ZUndoStack::Instance(), so only one harness may live at a time.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IViewUndoStep.h"
#include "tests/support/LogCapture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QUndoCommand>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Notes every redo and undo, and whether the stack said an undo or redo was running meanwhile.
class JournalCommand : public QUndoCommand
{
public:
    // The journal is held by reference and written to even in the destructor, so it must outlive
    // the stack that owns the command.
    JournalCommand(const QString& text, QStringList& journal)
        : QUndoCommand(text)
        , mJournal(journal)
    {
    }
    ~JournalCommand() override { mJournal << "delete " + text(); }
    void redo() override { Note("redo"); }
    void undo() override { Note("undo"); }

private:
    void Note(const QString& what)
    {
        // The flag is read at the moment the command runs, so the suffix tells a redo from the
        // Redo slot, "redo Move (in progress)", from the first one made by a push, "redo Move".
        mJournal << what + " " + text()
                + (ZUndoStack::Instance()->mUndoRedoInProgress ? " (in progress)" : "");
    }
    QStringList& mJournal;
};

// A step that only moves the view, as a page switch does.
class ViewCommand : public JournalCommand, public IViewUndoStep
{
public:
    using JournalCommand::JournalCommand;
};

// Typing in a line edit, as an editor pushes it on the edit stack.
class TypingCommand : public QUndoCommand
{
public:
    // The old text is read from the field here, so the command has to be created before the field
    // changes. The push then sets the new text through redo().
    TypingCommand(QLineEdit* edit, const QString& text)
        : mEdit(edit)
        , mBefore(edit->text())
        , mAfter(text)
    {
    }
    void redo() override
    {
        if (mEdit)
            mEdit->setText(mAfter);
    }
    void undo() override
    {
        if (mEdit)
            mEdit->setText(mBefore);
    }

private:
    // A dialog may delete its field while the command is still on the stack; the pointer then
    // turns null and undo and redo do nothing.
    QPointer<QLineEdit> mEdit;
    QString mBefore;
    QString mAfter;
};

// A step whose redo deletes what older steps name, so it asks for the history to go.
class ReleasingCommand : public JournalCommand
{
public:
    using JournalCommand::JournalCommand;
    void redo() override
    {
        JournalCommand::redo();
        // The request comes while this command's own redo() is running, so clearing at once would
        // delete an object that is still executing. The stack has to wait until the push has
        // finished.
        ZUndoStack::Instance()->ClearAfterPush();
    }
};

// A step whose undo and redo, as a text box read back by them, push a step of their own in a macro.
class NestingCommand : public JournalCommand
{
public:
    NestingCommand(const QString& text, QStringList& journal)
        : JournalCommand(text, journal)
        , mInnerJournal(journal)
    {
    }
    void redo() override
    {
        JournalCommand::redo();
        // The first redo comes from Push, with the flag off, and must not nest a step. A later
        // redo comes from the Redo slot with the flag on and does nest one, as undo() does each
        // time.
        if (ZUndoStack::Instance()->mUndoRedoInProgress)
            PushInner();
    }
    void undo() override
    {
        JournalCommand::undo();
        PushInner();
    }

private:
    void PushInner()
    {
        ZUndoStack* stack = ZUndoStack::Instance();
        stack->BeginMacro("Fit");
        stack->Push(new JournalCommand("Fit", mInnerJournal));
        stack->EndMacro();
    }
    // The base class keeps its own reference private, so this second one to the same list serves
    // the inner commands.
    QStringList& mInnerJournal;
};

// A fresh undo stack with its stacks, the log lines it writes and a journal of its commands.
class UndoHarness
{
public:
    UndoHarness()
    {
        // The singleton may be left over from an earlier test, so it is destroyed before
        // Initialize(true) creates one with its stacks.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    // The commands still on the stack write their "delete" lines during this call. The journal is
    // a member and outlives the destructor's body, so they write to a live list.
    ~UndoHarness() { ZUndoStack::DestroyInstance(); }

    ZUndoStack& Stack() { return *ZUndoStack::Instance(); }
    void Push(const QString& text) { Stack().Push(new JournalCommand(text, mJournal)); }
    void PushEdit(const QString& text) { Stack().PushEdit(new JournalCommand(text, mJournal)); }
    void PushView(const QString& text) { Stack().Push(new ViewCommand(text, mJournal)); }
    // The undo stack's own lines.
    QStringList UndoLines() const
    {
        QStringList lines;
        for (const QString& line : mLog.Lines()) {
            // The macro lines have no "Undo/Redo: " prefix and are matched by their middle part.
            // The "refused while" messages match neither test, so cases look for them in mLog
            // directly.
            if (line.startsWith("Undo/Redo: ") || line.contains(" Macro on "))
                lines << line;
        }
        return lines;
    }
    // Emptying the journal makes the next comparison cover only what happened since this call.
    QStringList TakeJournal()
    {
        const QStringList journal = mJournal;
        mJournal.clear();
        return journal;
    }

    LogCapture mLog;
    QStringList mJournal;
};

struct UndoCase
{
    const char* mName;
    std::function<void(UndoHarness&)> mRun;
};

} // namespace

TEST(ZUndoStack, EdgeCases)
{
    const UndoCase cases[] = {
        { "a push while recording is off runs once, is deleted, logs nothing and changes no stack",
            [](UndoHarness& h) {
                h.Stack().mRecordingEnabled = false;
                h.Push("Rename");
                EXPECT_EQ(h.TakeJournal(), QStringList({ "redo Rename", "delete Rename" }));
                h.Stack().mRecordingEnabled = true;
                EXPECT_EQ(h.Stack().ActiveIndex(), 0);
                EXPECT_FALSE(h.Stack().CanUndo());
                EXPECT_TRUE(h.UndoLines().isEmpty());
            } },
        { "a step asking for the history to go clears it after its push, itself included",
            [](UndoHarness& h) {
                h.Push("Older");
                h.Stack().Push(new ReleasingCommand("Switch", h.mJournal));
                // The clear comes after "redo Switch", and the commands are deleted oldest first,
                // the one that asked being the last.
                EXPECT_EQ(h.TakeJournal(),
                    QStringList({ "redo Older", "redo Switch", "delete Older", "delete Switch" }));
                EXPECT_FALSE(h.Stack().CanUndo());
                // Asked outside a push (a redo from the menu), the clear waits for the event loop.
                h.Push("Again");
                h.TakeJournal();
                h.Stack().ClearAfterPush();
                EXPECT_TRUE(h.Stack().CanUndo());
                // The delayed clear runs from the event loop. Until then the step can still be
                // undone, as the check above shows.
                QCoreApplication::processEvents();
                EXPECT_FALSE(h.Stack().CanUndo());
                EXPECT_EQ(h.TakeJournal(), QStringList({ "delete Again" }));
            } },
        { "a push while the edit stack is active lands on the main stack and its line names Edit",
            [](UndoHarness& h) {
                h.Stack().ActivateEditStack();
                h.Push("Move");
                // ActiveIndex() reads the stack that is active, here the edit stack. The pushed
                // step shows up as index 1 only after the main stack is active again.
                EXPECT_EQ(h.Stack().ActiveIndex(), 0) << "the edit stack took nothing";
                h.Stack().RestoreMainStack(false);
                EXPECT_EQ(h.Stack().ActiveIndex(), 1);
                EXPECT_EQ(h.UndoLines(), QStringList({ "Undo/Redo: Create Edit action: Move" }));
            } },
        { "a macro at depth 0 logs both lines with the depth 1 and is open only between them",
            [](UndoHarness& h) {
                EXPECT_FALSE(h.Stack().IsInMacro());
                h.Stack().BeginMacro("Add");
                EXPECT_TRUE(h.Stack().IsInMacro());
                h.Push("Graph");
                h.Push("Table");
                h.Stack().EndMacro();
                EXPECT_FALSE(h.Stack().IsInMacro());
                // Both macro lines carry the depth with this macro counted in. EndMacro logs no
                // name, which leaves two spaces before "(1)".
                EXPECT_EQ(h.UndoLines(),
                    QStringList({ "Begin Macro on Main: Add (1)", "Undo/Redo: Create Main action: Graph",
                        "Undo/Redo: Create Main action: Table", "End Macro on Main:  (1)" }));
                h.TakeJournal();
                // One Undo takes back the whole macro, its commands in reverse order.
                h.Stack().Undo();
                EXPECT_EQ(
                    h.TakeJournal(), QStringList({ "undo Table (in progress)", "undo Graph (in progress)" }));
            } },
        { "recording switched off inside a macro: EndMacro still closes it and the next push undoes alone",
            [](UndoHarness& h) {
                h.Stack().BeginMacro("Open");
                h.Push("Load");
                h.Stack().mRecordingEnabled = false;
                // Were the macro left open because recording is off, "Rename" would become part of
                // it and could not be undone on its own.
                h.Stack().EndMacro();
                EXPECT_EQ(h.Stack().mMacroDepth, 0);
                h.Stack().mRecordingEnabled = true;
                h.Push("Rename");
                h.TakeJournal();
                ASSERT_TRUE(h.Stack().CanUndo());
                h.Stack().Undo();
                EXPECT_EQ(h.TakeJournal(), QStringList({ "undo Rename (in progress)" }));
                h.Stack().Undo();
                EXPECT_EQ(h.TakeJournal(), QStringList({ "undo Load (in progress)" }));
            } },
        { "with recording off and no macro open EndMacro does nothing",
            [](UndoHarness& h) {
                h.Stack().mRecordingEnabled = false;
                h.Stack().EndMacro();
                EXPECT_EQ(h.Stack().mMacroDepth, 0);
                EXPECT_TRUE(h.UndoLines().isEmpty());
            } },
        { "Clear ends the open macros",
            [](UndoHarness& h) {
                h.Stack().BeginMacro("Outer");
                h.Stack().BeginMacro("Inner");
                h.Push("Lost");
                h.Stack().Clear();
                EXPECT_FALSE(h.Stack().IsInMacro());
                h.Push("Kept");
                h.TakeJournal();
                h.Stack().Undo();
                // With both macros and "Lost" gone, "Kept" is a step of its own and the only one
                // on the stack.
                EXPECT_EQ(h.TakeJournal(), QStringList({ "undo Kept (in progress)" }));
                EXPECT_FALSE(h.Stack().CanUndo());
            } },
        { "the limit at the main stack's index 3 refuses there, lets one more undo through after a push",
            [](UndoHarness& h) {
                h.Push("1");
                h.Push("2");
                h.Push("3");
                // The limit is the index at this moment, 3, and an undo is allowed only above it.
                // Pushing "4" moves the index to 4, one undo brings it back to 3, and the next is
                // refused. A refused undo changes neither the index nor the log.
                h.Stack().SetUndoLimit();
                const int linesBefore = h.UndoLines().size();
                EXPECT_FALSE(h.Stack().CanUndo());
                h.Stack().Undo();
                EXPECT_EQ(h.Stack().ActiveIndex(), 3);
                EXPECT_EQ(h.UndoLines().size(), linesBefore);
                h.Push("4");
                EXPECT_TRUE(h.Stack().CanUndo());
                h.Stack().Undo();
                EXPECT_EQ(h.Stack().ActiveIndex(), 3);
                EXPECT_FALSE(h.Stack().CanUndo());
                h.Stack().Undo();
                EXPECT_EQ(h.Stack().ActiveIndex(), 3);
                h.Stack().ClearUndoLimit();
                EXPECT_TRUE(h.Stack().CanUndo());
            } },
        { "the limit holds the main stack only: the edit stack of a focused field undoes freely",
            [](UndoHarness& h) {
                h.Push("1");
                h.Push("2");
                h.Stack().SetUndoLimit();
                h.Stack().ActivateEditStack();
                h.PushEdit("typing");
                EXPECT_TRUE(h.Stack().CanUndo());
                h.TakeJournal();
                h.Stack().Undo();
                EXPECT_EQ(h.TakeJournal(), QStringList({ "undo typing (in progress)" }));
                // Back on the main stack the index is 2, equal to the limit set earlier, so undo
                // is refused again. Switching stacks does not lift the limit.
                h.Stack().RestoreMainStack(true);
                EXPECT_FALSE(h.Stack().CanUndo());
                h.Stack().Undo();
                EXPECT_EQ(h.Stack().ActiveIndex(), 2);
            } },
        { "Clear while the edit stack is active clears only the edit stack",
            [](UndoHarness& h) {
                h.Push("Main");
                h.Stack().ActivateEditStack();
                h.PushEdit("typing");
                h.Stack().Clear();
                EXPECT_EQ(h.Stack().ActiveIndex(), 0);
                h.Stack().RestoreMainStack(false);
                EXPECT_EQ(h.Stack().ActiveIndex(), 1);
                EXPECT_TRUE(h.UndoLines().contains("Undo/Redo: Clear Edit action: cleared"));
            } },
        { "RestoreMainStack keeps the edit commands with false and clears them, logged, with true",
            [](UndoHarness& h) {
                h.Stack().ActivateEditStack();
                h.PushEdit("typing");
                h.Stack().RestoreMainStack(false);
                EXPECT_FALSE(h.Stack().IsEditStackActive());
                h.Stack().ActivateEditStack();
                // The index of 1 shows that the typing step survived the switch made with false.
                // After the switch with true it is 0.
                EXPECT_EQ(h.Stack().ActiveIndex(), 1);
                h.Stack().RestoreMainStack(true);
                h.Stack().ActivateEditStack();
                EXPECT_EQ(h.Stack().ActiveIndex(), 0);
                h.Stack().RestoreMainStack(true);
                EXPECT_EQ(h.UndoLines(),
                    QStringList(
                        { "Undo/Redo: Clear Edit action: cleared", "Undo/Redo: Clear Edit action: cleared" }))
                    << "an empty edit stack is cleared and logged too";
            } },
        { "only the main stack reports its clean state",
            [](UndoHarness& h) {
                QSignalSpy clean(&h.Stack(), &ZUndoStack::IsCleanChanged);
                h.Stack().ActivateEditStack();
                h.PushEdit("typing");
                h.Stack().Undo();
                h.Stack().RestoreMainStack(true);
                EXPECT_EQ(clean.count(), 0);
                // The main stack is still at its clean index 0, so marking it clean emits nothing.
                // The push after it is the first real change and the undo the second.
                h.Stack().SetClean();
                h.Push("Rename");
                ASSERT_EQ(clean.count(), 1);
                EXPECT_FALSE(clean.at(0).at(0).toBool());
                EXPECT_FALSE(h.Stack().IsClean());
                h.Stack().Undo();
                ASSERT_EQ(clean.count(), 2);
                EXPECT_TRUE(clean.at(1).at(0).toBool());
            } },
        { "view steps on either side of the clean index leave the document clean; any other step does not",
            [](UndoHarness& h) {
                // The first two view steps take the index to 2 while the clean index stays 0, and
                // the document still counts as clean. "Rename" makes it dirty, and "Page 1" on top
                // does not hide that. Two undos return to index 2, where again only view steps lie
                // between, so the signal fires twice in all.
                QSignalSpy clean(&h.Stack(), &ZUndoStack::IsCleanChanged);
                h.PushView("Page 2");
                h.PushView("Page 3");
                EXPECT_TRUE(h.Stack().IsClean());
                EXPECT_EQ(clean.count(), 0);
                h.Push("Rename");
                EXPECT_FALSE(h.Stack().IsClean());
                h.PushView("Page 1");
                EXPECT_FALSE(h.Stack().IsClean());
                ASSERT_EQ(clean.count(), 1);
                h.Stack().Undo();
                h.Stack().Undo();
                EXPECT_TRUE(h.Stack().IsClean());
                ASSERT_EQ(clean.count(), 2);
                EXPECT_TRUE(clean.at(1).at(0).toBool());
                // Saved after a page switch: undoing the switch keeps it clean, undoing more does not.
                h.Stack().SetClean();
                // The clean index is now 2, and undoing "Page 3" crosses only a view step. After
                // the redo, "Rename" is pushed and saved at index 3; undoing that crosses an
                // ordinary step, so the document is dirty.
                h.Stack().Undo();
                EXPECT_TRUE(h.Stack().IsClean());
                h.Stack().Redo();
                h.Push("Rename");
                h.Stack().SetClean();
                h.Stack().Undo();
                EXPECT_FALSE(h.Stack().IsClean());
            } },
        { "a push and a macro while an undo or redo runs are carried out unrecorded, with a log line",
            [](UndoHarness& h) {
                h.Stack().Push(new NestingCommand("Paste", h.mJournal));
                h.Push("Move");
                h.Stack().Undo();
                h.Stack().Undo();
                // "Fit" is carried out by the nested push but deleted right after, since recording
                // it during an undo would cut off the steps waiting to be redone.
                EXPECT_EQ(h.TakeJournal(),
                    QStringList({ "redo Paste", "redo Move", "undo Move (in progress)",
                        "undo Paste (in progress)", "redo Fit (in progress)", "delete Fit" }));
                EXPECT_EQ(h.Stack().ActiveIndex(), 0);
                EXPECT_FALSE(h.Stack().CanUndo());
                EXPECT_FALSE(h.Stack().IsInMacro());
                EXPECT_TRUE(h.mLog.Contains("ZUndoStack::Push : refused while an undo or redo runs"));
                EXPECT_TRUE(
                    h.mLog.Contains("ZUndoStack::BeginMacro : refused while an undo or redo runs: Fit"));
                // The history is as it was: both steps come back in their order.
                h.Stack().Redo();
                h.Stack().Redo();
                EXPECT_EQ(h.TakeJournal(),
                    QStringList({ "redo Paste (in progress)", "redo Fit (in progress)", "delete Fit",
                        "redo Move (in progress)" }));
                EXPECT_EQ(h.Stack().ActiveIndex(), 2);
                EXPECT_FALSE(h.Stack().CanRedo());
                // Outside an undo the same macro and push are a step.
                h.Stack().BeginMacro("Fit");
                h.Push("Fit");
                h.Stack().EndMacro();
                // "Paste" and "Move" were redone to index 2, so the macro adds one step and not
                // two.
                EXPECT_EQ(h.Stack().ActiveIndex(), 3);
            } },
        { "the in-progress flag is set while the Undo slot undoes, not while Push first carries out",
            [](UndoHarness& h) {
                h.Push("Rename");
                h.Stack().Undo();
                h.Stack().Redo();
                EXPECT_EQ(h.TakeJournal(),
                    QStringList({ "redo Rename", "undo Rename (in progress)", "redo Rename (in progress)" }));
                EXPECT_FALSE(h.Stack().mUndoRedoInProgress);
            } },
        { "the actions go through the Undo and Redo slots: their log lines and the limit apply",
            [](UndoHarness& h) {
                // The owner is declared before the actions are made and lives to the end of the
                // case, so both actions stay valid while they are triggered.
                QObject owner;
                QAction* undo = h.Stack().CreateUndoAction(&owner, "Undo");
                QAction* redo = h.Stack().CreateRedoAction(&owner, "Redo");
                ASSERT_TRUE(undo && redo);
                QSignalSpy undone(&h.Stack(), &ZUndoStack::undoActionComplete);
                QSignalSpy taken(&h.Stack(), &ZUndoStack::undoRedoActionTaken);
                h.Push("1");
                h.Push("2");
                undo->trigger();
                EXPECT_EQ(h.Stack().ActiveIndex(), 1);
                EXPECT_EQ(undone.count(), 1);
                redo->trigger();
                EXPECT_EQ(h.Stack().ActiveIndex(), 2);
                h.Stack().SetUndoLimit();
                undo->trigger();
                EXPECT_EQ(h.Stack().ActiveIndex(), 2);
                // The first two lines are the "Create" lines of the pushes and are skipped. The
                // undo triggered at the limit adds no line.
                EXPECT_EQ(h.UndoLines().mid(2),
                    QStringList({ "Undo/Redo: Undo Main action: 2", "Undo/Redo: Redo Main action: 2" }));
                // Two pushes, one undo and one redo make four signals; the refused undo sends
                // none. Index 2 is therefore the undo.
                ASSERT_EQ(taken.count(), 4);
                EXPECT_EQ(taken.at(2).at(0).toString(), QStringLiteral("Undo/Redo: Undo Main action: 2"));
            } },
    };
    // A failed ASSERT inside a case returns from its lambda only, so the remaining cases still
    // run, each on its own harness.
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.mName);
        UndoHarness harness;
        c.mRun(harness);
    }
}

// Instance() gives an object even when Initialize was not called, and that object has no stacks. A
// push must still carry out its command and delete it, because the caller has given it away.
TEST(ZUndoStack, WithoutItsStacksPushesRunAndEveryOtherOperationIsNeutral)
{
    ZUndoStack::DestroyInstance();
    QStringList journal;
    ZUndoStack& stack = *ZUndoStack::Instance();
    stack.Push(new JournalCommand("A", journal));
    stack.PushEdit(new JournalCommand("B", journal));
    EXPECT_EQ(journal, QStringList({ "redo A", "delete A", "redo B", "delete B" }));
    stack.BeginMacro("M");
    EXPECT_FALSE(stack.IsInMacro());
    // An index of -1 tells missing stacks from an empty stack, which reports 0.
    EXPECT_EQ(stack.ActiveIndex(), -1);
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_EQ(stack.CreateUndoAction(nullptr, "Undo"), nullptr);
    stack.Undo();
    ZUndoStack::DestroyInstance();
}

TEST(ZUndoStack, UndoingTypingInAFocusedDialogFieldWorksWhileTheDocumentLimitHolds)
{
    UndoHarness h;
    h.Push("Rename");
    // A property dialog runs: the main window sets the limit, then a field of the dialog takes the focus.
    QDialog dialog;
    auto* field = new QLineEdit(QStringLiteral("Run 1"), &dialog);
    // The limit is set at index 1, so "Rename" may not be undone from here on. The typing goes to
    // the edit stack, which the limit does not cover.
    h.Stack().SetUndoLimit();
    h.Stack().ActivateEditStack();
    h.Stack().PushEdit(new TypingCommand(field, QStringLiteral("Run 12")));
    EXPECT_EQ(field->text(), QStringLiteral("Run 12"));
    h.Stack().Undo();
    EXPECT_EQ(field->text(), QStringLiteral("Run 1"));
    // The field loses the focus: the document's change before the dialog stays.
    h.Stack().RestoreMainStack(true);
    h.TakeJournal();
    h.Stack().Undo();
    // An empty journal shows that "Rename" was not undone: the main stack is active again and its
    // index still equals the limit.
    EXPECT_TRUE(h.TakeJournal().isEmpty());
    EXPECT_EQ(h.Stack().ActiveIndex(), 1);
}

// A dialog's steps over objects that went with it: undone and dropped on a rejection, replaced by one
// step of the owner on an acceptance; the Redo action then offers nothing of them.
TEST(ZUndoStack, ADialogsStepsGiveWayToOneStepOrToNothing)
{
    UndoHarness h;
    h.Push("Rename");
    QObject owner;
    QAction* redo = h.Stack().CreateRedoAction(&owner, "Redo");
    // The index before the dialog, here 1, marks which steps belong to it: those pushed above it.
    const int before = h.Stack().ActiveIndex();
    h.Push("Condition");
    h.Push("Stop After");
    h.TakeJournal();

    h.Stack().ReplaceStepsSince(before, new JournalCommand("Conditions", h.mJournal));
    // The dialog's steps are undone newest first and without the in-progress mark, so this does
    // not go through the Undo slot. The old commands are deleted only after the replacement's redo
    // has run.
    EXPECT_EQ(h.TakeJournal(),
        QStringList({ "undo Stop After", "undo Condition", "redo Conditions", "delete Stop After",
            "delete Condition" }));
    EXPECT_EQ(h.Stack().ActiveIndex(), before + 1);
    EXPECT_FALSE(h.Stack().CanRedo());
    h.Stack().Undo();
    h.Stack().Undo();
    EXPECT_EQ(h.TakeJournal(), QStringList({ "undo Conditions (in progress)", "undo Rename (in progress)" }));
    h.Stack().Redo();
    h.Stack().Redo();
    EXPECT_EQ(h.TakeJournal(), QStringList({ "redo Rename (in progress)", "redo Conditions (in progress)" }));

    // Rejected: the steps undone stay no redo, and the step before the dialog is still the one to undo.
    h.Push("Stop After");
    // With no replacement the step is undone and deleted, and the index falls from 3 back to 2,
    // where "Conditions" is the next to undo.
    h.Stack().ReplaceStepsSince(before + 1, nullptr);
    EXPECT_EQ(h.TakeJournal(), QStringList({ "redo Stop After", "undo Stop After", "delete Stop After" }));
    EXPECT_FALSE(h.Stack().CanRedo());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(h.Stack().ActiveIndex(), before + 1);
    // A redo step of before any dialog is only dropped on request.
    h.Stack().Undo();
    // The undo has already brought the index down to before, so there is nothing left to undo
    // here. The call only drops "Conditions", which was waiting as a redo step, and the action is
    // disabled with it.
    h.Stack().ReplaceStepsSince(before, nullptr);
    EXPECT_FALSE(h.Stack().CanRedo());
    EXPECT_FALSE(redo->isEnabled());
}
