#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include <QMap>

// Hides every data set of the display; undo puts every check back as it was when the command was
// made. Main thread only.
class UndoDeselectAllDataSets : public MultiRunDisplayCommand
{
public:
    explicit UndoDeselectAllDataSets(VNMultiRunDisplay* display);

    void undo() override;
    void redo() override;

private:
    QMap<int, bool> mSnapshot;
};
