#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;

// Switching one number-format override of a coordinates tool as one undo step. Kinds: 0 the y value
// format, 1 the x value, 2 the y error, 3 the x error format. The state before is read when the
// command is made and given back by undo. Its text (11321) is its own. Main thread only.
class UndoPropsSetOverrideNumberFormatter : public QUndoCommand
{
public:
    static constexpr int TextId = 11321;

    UndoPropsSetOverrideNumberFormatter(VNCoordinateToolManager* manager, bool value, int kind);

    void redo() override;
    void undo() override;

private:
    QPointer<VNCoordinateToolManager> mManager;
    bool mValue;
    int mKind;
    bool mPrevious;
};
