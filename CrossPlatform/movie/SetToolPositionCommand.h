#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

#include <QPointF>
#include <QVector>

class IOverlayMeasurementTool;

// Moves a tool's handles to where a drag left them and makes the tool active; undo moves them back
// and makes the tool that was active before active again.
class SetToolPositionCommand : public VAUndoCommand
{
public:
    SetToolPositionCommand(IVideoOverlay* overlay, const QString& text, IOverlayMeasurementTool* tool,
        const QVector<QPointF>& oldPoints, const QVector<QPointF>& newPoints);

    void redo() override;
    void undo() override;

private:
    IOverlayMeasurementTool* mTool;
    QVector<QPointF> mOldPoints;
    QVector<QPointF> mNewPoints;
    IOverlayMeasurementTool* mActiveTool;
};
