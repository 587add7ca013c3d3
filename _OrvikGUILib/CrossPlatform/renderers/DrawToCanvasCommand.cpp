#include "_OrvikGUILib/CrossPlatform/renderers/DrawToCanvasCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

DrawToCanvasCommand::DrawToCanvasCommand(const QPointF& point)
    : mPoint(point)
{
}

void DrawToCanvasCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    renderer.DrawPen(painter, mPoint.x(), mPoint.y());
    renderer.update();
}
