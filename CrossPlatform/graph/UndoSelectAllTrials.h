#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include <QMap>

// Includes every listed trial in the display's data-parameter data; undo puts every trial check back as it
// was when the command was made. Either way the display rebuilds its lists. Main thread only.
class UndoSelectAllTrials : public MultiRunDisplayCommand
{
public:
    explicit UndoSelectAllTrials(VNMultiRunDisplay* display);

    void undo() override;
    void redo() override;

private:
    QMap<int, bool> mSnapshot;
};
