#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class StartStopConditionWidget;

// One user change of a start or stop condition widget. The widget shows the change before the push, so
// the first redo leaves it alone. While the command exists it holds a use of the owner's output, so the
// hardware keeps the output object the history refers to. A panel without user changes goes with its
// accessory: the command then finds its widget gone and does nothing.
class StartStopConditionWidgetCommand : public QUndoCommand
{
public:
    StartStopConditionWidgetCommand(StartStopConditionWidget* widget, int commandId);
    ~StartStopConditionWidgetCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return mCommandId; }

    StartStopConditionWidget* GetWidget() const { return mWidget.data(); }
    QUuid GetOutputId() const { return mOutputId; }

protected:
    virtual void RedoTarget(StartStopConditionWidget& widget) = 0;
    virtual void UndoTarget(StartStopConditionWidget& widget) = 0;
    // Runs on every redo, the first one too.
    virtual void AfterRedo(StartStopConditionWidget&) { }

private:
    bool mFirstRedo = true;
    int mCommandId;
    QPointer<StartStopConditionWidget> mWidget;
    QUuid mOutputId;
};
