#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include <QMap>

// Shows every data set of the display, switching the adding of later data sets on where it was off;
// undo switches that adding off again and puts every check back as it was when the command was made.
// Main thread only.
class UndoSelectAllDataSets : public MultiRunDisplayCommand
{
public:
    explicit UndoSelectAllDataSets(VNMultiRunDisplay* display);

    void undo() override;
    void redo() override;

private:
    QMap<int, bool> mSnapshot;
    bool mTurnOnAdding;
};
