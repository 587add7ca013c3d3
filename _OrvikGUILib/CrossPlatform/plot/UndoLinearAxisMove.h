#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include <QPointer>
#include <QUndoCommand>

class ZPlotArea;

// Moves a dependent axis from one place of its plot area to another; undo moves it back. Once the
// plot area is gone the command does nothing.
class UndoLinearAxisMove : public QUndoCommand
{
public:
    UndoLinearAxisMove(ZPlotArea* plotArea, const ZAxisUsage& from, const ZAxisUsage& to);

    void redo() override;
    void undo() override;

private:
    QPointer<ZPlotArea> mPlotArea;
    ZAxisUsage mFrom;
    ZAxisUsage mTo;
};
