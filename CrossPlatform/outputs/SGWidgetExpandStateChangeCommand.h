#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class SignalGeneratorTool;
class SignalGeneratorWidget;
class ZToolButtonController;

// The limits section of a signal generator panel expanded or collapsed by the user. Redo and undo act
// only while the tool still holds the panel and the section is in the other state.
class SGWidgetExpandStateChangeCommand : public QUndoCommand
{
public:
    static constexpr int CommandId = 12;

    SGWidgetExpandStateChangeCommand(SignalGeneratorTool* tool, SignalGeneratorWidget* panel,
        ZToolButtonController* button, bool expanded);

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand*) override { return false; }

private:
    void Apply(bool expanded);

    QPointer<SignalGeneratorTool> mTool;
    QPointer<SignalGeneratorWidget> mPanel;
    QPointer<ZToolButtonController> mButton;
    bool mExpanded;
    QUuid mOutputEUID;
};
