#pragma once
#include <QUndoCommand>

namespace ZData {
class IDataBundlenD;
}

// The table's row alignment (1 by row, 2 by time interleaved, 3 by time interpolated): redo sets the
// new mode, undo the one the bundle had when the command was made. A bundle that the repository has
// let go of is left alone. GUI thread.
class VNDataAlignmentCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11624;

    VNDataAlignmentCommand(ZData::IDataBundlenD* bundle, int mode);

    void redo() override;
    void undo() override;

private:
    void Apply(int mode);

    ZData::IDataBundlenD* mBundle;
    int mNewMode;
    int mOldMode = 0;
};
