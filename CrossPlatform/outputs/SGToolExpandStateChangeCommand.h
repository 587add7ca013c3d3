#pragma once
#include <QPointer>
#include <QUndoCommand>

class SignalGeneratorTool;
class ZToolButtonController;

// A panel of the signal generator tool expanded or collapsed by the user. Redo and undo act only while
// the tool still holds the button, its output is at the hub and the button is in the other state.
class SGToolExpandStateChangeCommand : public QUndoCommand
{
public:
    static constexpr int CommandId = 12;

    SGToolExpandStateChangeCommand(SignalGeneratorTool* tool, ZToolButtonController* button, bool expanded);

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand*) override { return false; }

private:
    void Apply(bool expanded);

    QPointer<SignalGeneratorTool> mTool;
    QPointer<ZToolButtonController> mButton;
    bool mExpanded;
};
