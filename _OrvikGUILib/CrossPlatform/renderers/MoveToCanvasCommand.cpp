/*
 * Hands the stored point to the renderer as the new pen position and leaves the painter untouched.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/MoveToCanvasCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

MoveToCanvasCommand::MoveToCanvasCommand(const QPointF& point)
    : mPoint(point)
{
}

void MoveToCanvasCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    (void)painter;
    renderer.MovePen(mPoint.x(), mPoint.y());
}
