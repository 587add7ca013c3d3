/*
 * Changes the width of the painter's pen and reapplies the pen colour stored in the renderer.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/SetPenWidthCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QPainter>
#include <QPen>

SetPenWidthCommand::SetPenWidthCommand(double width)
    : mWidth(width)
{
}

void SetPenWidthCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    QPen pen = painter.pen();
    // The fraction is dropped, so 2.9 gives 2.
    pen.setWidth(int(mWidth));
    pen.setColor(renderer.GetCurrentPenColor());
    painter.setPen(pen);
}
