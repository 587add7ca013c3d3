/*
 * Passes the stored point to the renderer, which does the drawing; the painter is not used here.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/DrawToCanvasCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

DrawToCanvasCommand::DrawToCanvasCommand(const QPointF& point)
    : mPoint(point)
{
}

void DrawToCanvasCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    (void)painter;
    renderer.DrawPen(mPoint.x(), mPoint.y());
}
