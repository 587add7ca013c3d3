#pragma once
#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include <QMap>

// Excludes every trial in the display's data-parameter data; undo puts every trial check back as it was when
// the command was made. Either way the display rebuilds its lists. Main thread only.
class UndoDeselectAllTrials : public MultiRunDisplayCommand
{
public:
    explicit UndoDeselectAllTrials(VNMultiRunDisplay* display);

    void undo() override;
    void redo() override;

private:
    QMap<int, bool> mSnapshot;
};
