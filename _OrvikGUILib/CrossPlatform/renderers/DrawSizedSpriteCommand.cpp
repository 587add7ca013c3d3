/*
 * Replays a picture through the renderer's shared figure drawing; only the pointer is stored, so
 * the picture must outlive the command.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/DrawSizedSpriteCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

DrawSizedSpriteCommand::DrawSizedSpriteCommand(const QPixmap* picture, const QSizeF& size, double angle)
    : mPicture(picture)
    , mSize(size)
    , mAngle(angle)
{
}

void DrawSizedSpriteCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    renderer.DrawFigure(painter, Z2DCanvasRenderer::PictureFigure, mSize, mAngle, mPicture);
}
