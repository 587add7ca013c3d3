/*
 * Records the program's undo steps on two Qt stacks, a main one and one for edits, held in a group
 * whose active stack Undo and Redo work on. Initialize(true) has to run before anything is
 * recorded; without it, or with recording off, pushed commands are carried out and deleted.
 * Counters for nested pushes and macros put off or refuse changes that would disturb a stack in
 * the middle of its work. The clean state is that of the main stack, except that view steps do not
 * count as changes.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IViewUndoStep.h"

#include <QAction>
#include <QMessageLogger>
#include <QUndoCommand>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUndoView>

#include <algorithm>
#include <utility>

ZUndoStack* ZUndoStack::sInstance = nullptr;

namespace {
// LogAction indexes this with ActionKind, so the order has to follow that enum.
const char* const UndoActionNames[] = { "Create", "Undo", "Redo", "Clear", "Begin Macro", "End Macro" };
const QString UndoMainStackName = QStringLiteral("Main");
const QString UndoEditStackName = QStringLiteral("Edit");
const QString UndoUnknownStackName = QStringLiteral("?");
const QString UndoClearedText = QStringLiteral("cleared");

// Pushed and undone at once: its push drops the steps above the index, and its undo takes it off the
// stack again, which tells the Undo and Redo actions.
class DroppingStep : public QUndoCommand
{
public:
    void undo() override { setObsolete(true); }
};
} // namespace

ZUndoStack* ZUndoStack::Instance()
{
    if (!sInstance)
        sInstance = new ZUndoStack;
    return sInstance;
}

void ZUndoStack::Initialize(bool enable)
{
    ZUndoStack* stack = Instance();
    stack->mRecordingEnabled = enable;
    // The stacks are made once, on the first call that enables recording. Later calls only flip
    // the switch, and disabling keeps the recorded steps.
    if (!enable || stack->mUndoGroup)
        return;
    auto* group = new QUndoGroup(stack);
    auto* main = new QUndoStack(group);
    auto* edit = new QUndoStack(group);
    main->setObjectName(QStringLiteral("Main Undo Stack"));
    edit->setObjectName(QStringLiteral("Edit Undo Stack"));
    stack->mUndoGroup = group;
    stack->mMainStack = main;
    stack->mEditStack = edit;
    group->setActiveStack(main);
    connect(main, &QUndoStack::cleanChanged, stack, &ZUndoStack::UpdateClean);
    // cleanChanged alone is not enough. If a view step follows the clean index, Qt reports the
    // stack as not clean while IsClean() stays true; a real change after that alters IsClean() but
    // not Qt's own state, so only indexChanged tells of it.
    connect(main, &QUndoStack::indexChanged, stack, &ZUndoStack::UpdateClean);
}

void ZUndoStack::DestroyInstance()
{
    if (!sInstance)
        return;
    // Cleared before the delete, so the active stack's commands are destroyed while Instance()
    // still returns this object.
    if (QUndoStack* active = sInstance->RecordingActiveStack()) {
        sInstance->LogAction(ClearAction, sInstance->ActiveStackName(), UndoClearedText);
        active->clear();
    }
    delete sInstance;
    sInstance = nullptr;
}

ZUndoStack::~ZUndoStack() = default;

// Takes ownership: the command is deleted after its redo(), so the caller must not use the pointer
// again. Null is ignored.
void ZUndoStack::RunUnrecorded(QUndoCommand* command)
{
    if (!command)
        return;
    command->redo();
    delete command;
}

void ZUndoStack::Push(QUndoCommand* command)
{
    // The command's redo() runs inside the push and may itself call Push or ClearAfterPush, so the
    // depth tells whether a push is still on the call stack.
    ++mPushDepth;
    if (!mRecordingEnabled || !mUndoGroup || !mMainStack || !command) {
        RunUnrecorded(command);
    } else if (mUndoRedoInProgress && IsMainStackActive()) {
        // A step recorded now would land inside the history that the undo or redo is walking.
        QMessageLogger().warning().noquote() << QStringLiteral(
            "ZUndoStack::Push : refused while an undo or redo runs; carried out, not recorded: %1")
                                                    .arg(command->text());
        RunUnrecorded(command);
    } else {
        // The text is read before the push, because the stack may merge the command into the one
        // before it and delete it.
        LogAction(CreateAction, ActiveStackName(), command->text());
        mMainStack->push(command);
    }
    // Only the outermost push carries out a requested clear. With a push inside a push, the inner
    // one goes from 2 to 1 and leaves the request standing; the outer one reaches 0, resets it and
    // clears. Clearing earlier would delete a command whose redo() is still running.
    if (--mPushDepth == 0 && std::exchange(mClearRequested, false))
        Clear();
}

void ZUndoStack::PushOn(ZUndoStack* stack, QUndoCommand* command)
{
    if (stack)
        stack->Push(command);
    else
        RunUnrecorded(command);
}

void ZUndoStack::PushOrRun(QUndoCommand* command)
{
    PushOn(Instance(), command);
}

void ZUndoStack::ClearAfterPush()
{
    if (mPushDepth > 0) {
        mClearRequested = true;
        return;
    }
    // Outside a push the clear waits for the event loop, so the calling code finishes first.
    QMetaObject::invokeMethod(this, &ZUndoStack::Clear, Qt::QueuedConnection);
}

void ZUndoStack::PushEdit(QUndoCommand* command)
{
    if (!mRecordingEnabled || !mUndoGroup || !mEditStack || !command) {
        RunUnrecorded(command);
        return;
    }
    mEditStack->push(command);
}

void ZUndoStack::BeginMacro(const QString& text)
{
    QUndoStack* active = RecordingActiveStack();
    if (!active)
        return;
    if (mUndoRedoInProgress) {
        // As a push then: the macro and its EndMacro leave the stack alone.
        ++mRefusedMacroDepth;
        QMessageLogger().warning().noquote()
            << QStringLiteral("ZUndoStack::BeginMacro : refused while an undo or redo runs: %1").arg(text);
        return;
    }
    ++mMacroDepth;
    active->beginMacro(text);
    LogAction(BeginMacroAction, ActiveStackName(), text);
}

void ZUndoStack::EndMacro()
{
    // A macro left open would take every later push, and Qt refuses to undo inside one: an open
    // macro is closed whatever the recording switch says.
    if (mRefusedMacroDepth > 0) {
        --mRefusedMacroDepth;
        return;
    }
    // Taken from the group directly, since RecordingActiveStack() gives null while recording is
    // off.
    QUndoStack* active = mUndoGroup ? mUndoGroup->activeStack() : nullptr;
    if (!active || (!mRecordingEnabled && mMacroDepth <= 0))
        return;
    // Logged before the count goes down, so the line shows the same depth as its begin line: 1 for
    // an outermost macro.
    LogAction(EndMacroAction, ActiveStackName(), QString());
    active->endMacro();
    --mMacroDepth;
}

bool ZUndoStack::IsInMacro() const
{
    return mMacroDepth > 0;
}

void ZUndoStack::Clear()
{
    QUndoStack* active = RecordingActiveStack();
    if (!active)
        return;
    LogAction(ClearAction, ActiveStackName(), UndoClearedText);
    // Clearing drops the stack's open macros with its commands.
    active->clear();
    mMacroDepth = 0;
}

void ZUndoStack::ActivateEditStack()
{
    if (mRecordingEnabled && mUndoGroup && mEditStack)
        mUndoGroup->setActiveStack(mEditStack);
}

void ZUndoStack::RestoreMainStack(bool clearEdit)
{
    if (!mRecordingEnabled)
        return;
    if (mUndoGroup && mMainStack)
        mUndoGroup->setActiveStack(mMainStack);
    if (clearEdit && mEditStack) {
        LogAction(ClearAction, UndoEditStackName, UndoClearedText);
        mEditStack->clear();
    }
}

bool ZUndoStack::IsEditStackActive() const
{
    return mUndoGroup && mEditStack && mUndoGroup->activeStack() == mEditStack;
}

int ZUndoStack::ActiveIndex() const
{
    const QUndoStack* active = RecordingActiveStack();
    // ReplaceStepsSince takes no step back for a negative index, so this -1 can be handed to it
    // later.
    return active ? active->index() : -1;
}

void ZUndoStack::DropRedoSteps()
{
    QUndoStack* active = RecordingActiveStack();
    if (!active || active->index() >= active->count() || IsInMacro())
        return;
    // With index 2 of 5 steps, the push deletes the three above and makes the count 3; the undo
    // removes the pushed step, leaving count and index at 2.
    active->push(new DroppingStep);
    active->undo();
}

void ZUndoStack::ReplaceStepsSince(int index, QUndoCommand* command)
{
    QUndoStack* active = RecordingActiveStack();
    // Going from index 6 back to 3 undoes three steps. They stay as redo steps until the push
    // below drops them, or DropRedoSteps does when there is no command.
    if (active && index >= 0 && index < active->index() && !IsInMacro())
        active->setIndex(index);
    if (command)
        Push(command);
    else
        DropRedoSteps();
}

void ZUndoStack::SetActiveIndex(int index)
{
    if (QUndoStack* active = RecordingActiveStack())
        active->setIndex(index);
}

bool ZUndoStack::IsClean() const
{
    if (!mMainStack || mMainStack->isClean())
        return true;
    // Negative when the clean state can no longer be reached by undo or redo.
    const int cleanIndex = mMainStack->cleanIndex();
    if (cleanIndex < 0)
        return false;
    // The steps between the clean index and the current one decide, in either direction: clean at
    // 3 and now at 5, or the reverse, both look at steps 3 and 4. A macro is a plain QUndoCommand
    // on the stack, so it counts as a change even if it holds nothing but view steps.
    const int from = std::min(cleanIndex, mMainStack->index());
    const int to = std::max(cleanIndex, mMainStack->index());
    for (int i = from; i < to; ++i) {
        if (!dynamic_cast<const IViewUndoStep*>(mMainStack->command(i)))
            return false;
    }
    return true;
}

void ZUndoStack::UpdateClean()
{
    const bool clean = IsClean();
    if (clean == mClean)
        return;
    mClean = clean;
    emit IsCleanChanged(clean);
}

void ZUndoStack::SetClean()
{
    if (mMainStack)
        mMainStack->setClean();
}

void ZUndoStack::MarkModified()
{
    if (mMainStack)
        mMainStack->resetClean();
    // Needed besides the connections: after a view step Qt already holds the stack for not clean,
    // so resetClean() emits nothing although IsClean() turns false.
    UpdateClean();
}

bool ZUndoStack::CanUndo() const
{
    if (!mRecordingEnabled || !mUndoGroup)
        return false;
    return mUndoGroup->canUndo() && !IsLimitReached();
}

bool ZUndoStack::CanRedo() const
{
    return mRecordingEnabled && mUndoGroup && mUndoGroup->canRedo();
}

void ZUndoStack::SetUndoLimit()
{
    // With the limit set at index 4 and two steps pushed since, two undos succeed and a third is
    // refused. Redo is not held by the limit.
    if (mMainStack)
        mUndoLimitIndex = mMainStack->index();
}

void ZUndoStack::ClearUndoLimit()
{
    mUndoLimitIndex = -1;
}

QAction* ZUndoStack::CreateUndoAction(QObject* parent, const QString& prefix)
{
    if (!mRecordingEnabled || !mUndoGroup)
        return nullptr;
    return RouteThroughSlot(mUndoGroup->createUndoAction(parent, prefix), SLOT(undo()), &ZUndoStack::Undo);
}

QAction* ZUndoStack::CreateRedoAction(QObject* parent, const QString& prefix)
{
    if (!mRecordingEnabled || !mUndoGroup)
        return nullptr;
    return RouteThroughSlot(mUndoGroup->createRedoAction(parent, prefix), SLOT(redo()), &ZUndoStack::Redo);
}

QAction* ZUndoStack::RouteThroughSlot(QAction* action, const char* groupSlot, void (ZUndoStack::*slot)())
{
    // The group wires its action to its own slot. Left connected, that slot would run beside ours,
    // and one trigger would move two steps and pass by the limit.
    disconnect(action, SIGNAL(triggered()), mUndoGroup, groupSlot);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ZUndoStack::SetUndoView(QUndoView* view, bool main)
{
    if (view)
        view->setStack(main ? mMainStack.data() : mEditStack.data());
}

void ZUndoStack::Undo()
{
    // Checked here as well, because the action takes its enabled state from the group, which does
    // not know the limit.
    if (!mRecordingEnabled || !mUndoGroup || !mUndoGroup->canUndo() || IsLimitReached())
        return;
    // Logged first, while undoText() still names the step about to be undone.
    LogAction(UndoAction, ActiveStackName(), mUndoGroup->undoText());
    // Set for the whole call, so that Push and BeginMacro refuse to record what a command's undo()
    // sends them.
    mUndoRedoInProgress = true;
    mUndoGroup->undo();
    mUndoRedoInProgress = false;
}

void ZUndoStack::Redo()
{
    if (!mRecordingEnabled || !mUndoGroup || !mUndoGroup->canRedo())
        return;
    LogAction(RedoAction, ActiveStackName(), mUndoGroup->redoText());
    mUndoRedoInProgress = true;
    mUndoGroup->redo();
    mUndoRedoInProgress = false;
}

// Null before Initialize as well as while recording is off, so callers need one test for both.
QUndoStack* ZUndoStack::RecordingActiveStack() const
{
    return mRecordingEnabled && mUndoGroup ? mUndoGroup->activeStack() : nullptr;
}

bool ZUndoStack::IsMainStackActive() const
{
    return mUndoGroup && mMainStack && mUndoGroup->activeStack() == mMainStack;
}

bool ZUndoStack::IsLimitReached() const
{
    // The limit is an index of the main stack: the edit stack of a focused text field is not held by it.
    return mUndoLimitIndex >= 0 && IsMainStackActive() && mUndoLimitIndex >= mMainStack->index();
}

QString ZUndoStack::ActiveStackName() const
{
    if (IsEditStackActive())
        return UndoEditStackName;
    if (IsMainStackActive())
        return UndoMainStackName;
    return UndoUnknownStackName;
}

void ZUndoStack::LogAction(ActionKind kind, const QString& stackName, const QString& text)
{
    const QLatin1String name(UndoActionNames[kind]);
    QString line;
    // The arguments go in with a single arg() call, so a "%1" inside a command's text is not
    // replaced. An undo of "Move" on the main stack gives "Undo/Redo: Undo Main action: Move".
    if (kind == BeginMacroAction || kind == EndMacroAction)
        line = QStringLiteral("%1 on %2: %3 (%4)").arg(name, stackName, text, QString::number(mMacroDepth));
    else
        line = QStringLiteral("Undo/Redo: %1 %2 action: %3").arg(name, stackName, text);
    QMessageLogger().debug().noquote() << line;
    if (kind == UndoAction)
        emit undoActionComplete();
    else if (kind == RedoAction)
        emit redoActionComplete();
    emit undoRedoActionTaken(line);
}
