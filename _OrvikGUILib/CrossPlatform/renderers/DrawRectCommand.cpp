/*
 * Replays the stored size and angle through the renderer's shared figure drawing, as a rectangle
 * and with no picture.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/DrawRectCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

DrawRectCommand::DrawRectCommand(const QSizeF& size, double angle)
    : mSize(size)
    , mAngle(angle)
{
}

void DrawRectCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    renderer.DrawFigure(painter, Z2DCanvasRenderer::RectangleFigure, mSize, mAngle, nullptr);
}
