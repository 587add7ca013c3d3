/*
 * Records the fill colour in the renderer, then rebuilds the painter's brush from the renderer's
 * stored colour and style, so a pattern set earlier carries over.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/SetBrushColorCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QBrush>
#include <QColor>
#include <QPainter>

SetBrushColorCommand::SetBrushColorCommand(unsigned int color)
    : mColor(color)
{
}

void SetBrushColorCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    renderer.StoreBrushColor(QColor::fromRgba(mColor));
    painter.setBrush(
        QBrush(renderer.GetCurrentBrushColor(), Qt::BrushStyle(renderer.GetCurrentBrushStyle())));
}
