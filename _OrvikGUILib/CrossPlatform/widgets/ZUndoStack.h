#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QUndoCommand;
class QUndoGroup;
class QUndoStack;
class QUndoView;

// The application's one undo manager: a group of two stacks, the main stack that every user change
// is pushed on and that alone decides whether the document is clean, and the edit stack of the text
// editor that has the focus. Undo, Redo, macros and Clear act on the group's active stack. Model code
// reads mUndoRedoInProgress to tell a change made by an undo or redo from a user change; code that
// loads or rebuilds state in bulk switches mRecordingEnabled off meanwhile. Every action is logged as
// a debug line. Process-wide, made by Initialize at start-up and ended by DestroyInstance; main
// thread only.
class ZUndoStack : public QObject
{
    Q_OBJECT

public:
    static ZUndoStack* Instance();
    // Sets the recording switch; with true also makes the group and both stacks, the main one active.
    static void Initialize(bool enable);
    static void DestroyInstance();

    // Carries the command out and records it on the main stack, which owns it from then on. Without the
    // stacks, or with recording off, the command is carried out and deleted inside the call: never
    // touch it after the push. A push while an undo or redo of the main stack runs is not recorded
    // either, with a log line.
    void Push(QUndoCommand* command);
    // Push on the given stack; with none (a program or test made without the undo manager) the command
    // is carried out and deleted inside the call all the same.
    static void PushOn(ZUndoStack* stack, QUndoCommand* command);
    // PushOn the application's stack.
    static void PushOrRun(QUndoCommand* command);
    // The same on the edit stack, without a log line.
    void PushEdit(QUndoCommand* command);
    // Refused, with a log line, while an undo or redo of the active stack runs; its EndMacro then does
    // nothing.
    void BeginMacro(const QString& text);
    // Closes the innermost open macro, also while recording is off, so that a macro begun before the
    // switch went off does not swallow every later push.
    void EndMacro();
    bool IsInMacro() const;
    // Clears the active stack and ends its open macros.
    void Clear();
    // For a command whose redo deletes hardware that older commands name: the history is cleared once
    // the push under way has ended (the pushed command goes with it), or on the next event-loop turn
    // when the request comes from an undo or redo, never under the running command.
    void ClearAfterPush();
    void ActivateEditStack();
    void RestoreMainStack(bool clearEdit);
    bool IsEditStackActive() const;
    // The active stack's index; -1 without one or with recording off.
    int ActiveIndex() const;
    void SetActiveIndex(int index);
    // The steps above the active stack's index leave it unrun, as a push drops them; nothing inside
    // a macro.
    void DropRedoSteps();
    // The steps pushed on the active stack since index, by a dialog whose objects went with it and
    // left them nothing to change, give way to the command, or to nothing without one: the index goes
    // back to index and the command is pushed, which drops them.
    void ReplaceStepsSince(int index, QUndoCommand* command);
    // The document is clean at the main stack's clean index, and also where only view steps
    // (IViewUndoStep) lie between that index and the current one. IsCleanChanged follows this answer.
    bool IsClean() const;
    void SetClean();
    // Modified without an undo step (an experiment recovered from a copy): clean again once saved.
    void MarkModified();
    bool CanUndo() const;
    bool CanRedo() const;
    // Undo stops at the main stack's current index until ClearUndoLimit; the edit stack of a focused
    // text field undoes freely meanwhile.
    void SetUndoLimit();
    void ClearUndoLimit();
    // The group's actions, routed through the Undo and Redo slots so the limit and the log apply.
    QAction* CreateUndoAction(QObject* parent, const QString& prefix);
    QAction* CreateRedoAction(QObject* parent, const QString& prefix);
    void SetUndoView(QUndoView* view, bool main);

    bool mRecordingEnabled = false;

private:
    QPointer<QUndoGroup> mUndoGroup;
    QPointer<QUndoStack> mMainStack;
    QPointer<QUndoStack> mEditStack;

public:
    int mMacroDepth = 0;
    bool mUndoRedoInProgress = false;

signals:
    void IsCleanChanged(bool isClean);
    void undoRedoActionTaken(QString notifyText);
    void undoActionComplete();
    void redoActionComplete();

public slots:
    void Undo();
    void Redo();

private:
    enum ActionKind { CreateAction, UndoAction, RedoAction, ClearAction, BeginMacroAction, EndMacroAction };

    ZUndoStack() = default;
    ~ZUndoStack() override;

    // Recording on and a group with an active stack: the guard of the stack operations.
    QUndoStack* RecordingActiveStack() const;
    bool IsMainStackActive() const;
    bool IsLimitReached() const;
    QString ActiveStackName() const;
    void LogAction(ActionKind kind, const QString& stackName, const QString& text);
    // Takes a group action off the group's slot and onto one of ours.
    QAction* RouteThroughSlot(QAction* action, const char* groupSlot, void (ZUndoStack::*slot)());
    // Redoes and deletes a command that no stack takes.
    static void RunUnrecorded(QUndoCommand* command);

    // Emits IsCleanChanged when the answer of IsClean changed.
    void UpdateClean();

    int mUndoLimitIndex = -1;
    int mPushDepth = 0;
    bool mClean = true;
    // Macros begun while an undo or redo ran: their EndMacro calls are not the stack's.
    int mRefusedMacroDepth = 0;
    bool mClearRequested = false;

    static ZUndoStack* sInstance;
};
