#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

#include <QPointF>
#include <QVector>

class IOverlayMeasurementTool;

// Puts the axes back at their default place; undo returns their handles to where they were when the
// command was built and makes the tool that was active then active again.
class ResetAxesCommand : public VAUndoCommand
{
public:
    ResetAxesCommand(IVideoOverlay* overlay, const QString& text, IOverlayMeasurementTool* axes);

    void redo() override;
    void undo() override;

private:
    IOverlayMeasurementTool* mAxes;
    QVector<QPointF> mPoints;
    IOverlayMeasurementTool* mActiveTool;
};
