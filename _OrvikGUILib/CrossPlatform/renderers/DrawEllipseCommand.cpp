/*
 * Replays the stored size and angle through the renderer's shared figure drawing, as an ellipse
 * and with no picture.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/DrawEllipseCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

DrawEllipseCommand::DrawEllipseCommand(const QSizeF& size, double angle)
    : mSize(size)
    , mAngle(angle)
{
}

void DrawEllipseCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    renderer.DrawFigure(painter, Z2DCanvasRenderer::EllipseFigure, mSize, mAngle, nullptr);
}
