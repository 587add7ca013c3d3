#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace ZData {
class IDataBundle;
}

// Adds an amount to the offset of one input's run as one undo step; undo puts back the offset the
// run had before the first redo, and each redo adds the same amount again. The bundle is found by its
// id in the repository at each step, so a bundle deleted meanwhile makes the step do nothing. The
// text is the macro's. Main thread only.
class OffsetInputDataUndoCommand : public QUndoCommand
{
public:
    // inputIndex: 0 the x input, 1 the y input; delta in the input's display unit.
    OffsetInputDataUndoCommand(int inputIndex, ZData::IDataBundle* bundle, double delta);

    void redo() override;
    void undo() override;
    // The bundle's answer to the last redo: 0 when the offset was taken.
    int GetResult() const { return mResult; }

private:
    ZData::IDataBundle* FindBundle() const;

    int mInputIndex;
    QUuid mBundleId;
    double mDelta;
    bool mFirstRedo = true;
    double mPreviousOffset = 0.0;
    int mResult = 0;
};
