/*
 * Records the line colour in the renderer and recolours a copy of the painter's current pen, so
 * its width and line style carry over.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/SetPenColorCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QColor>
#include <QPainter>
#include <QPen>

SetPenColorCommand::SetPenColorCommand(unsigned int color)
    : mColor(color)
{
}

void SetPenColorCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    const QColor color = QColor::fromRgba(mColor);
    renderer.StorePenColor(color);
    QPen pen = painter.pen();
    pen.setColor(color);
    painter.setPen(pen);
}
