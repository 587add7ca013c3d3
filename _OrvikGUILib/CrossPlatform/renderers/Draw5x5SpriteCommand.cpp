/*
 * Replays the block as single points, each in the pen's colour with the cell's own alpha.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/Draw5x5SpriteCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QPainter>
#include <QPen>

Draw5x5SpriteCommand::Draw5x5SpriteCommand(const QVector<int>& cells)
    : mCells(cells)
{
    // The caller's vector may change after the call.
    mCells.detach();
}

void Draw5x5SpriteCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    const QColor penColor = renderer.GetCurrentPenColor();
    QPen pen = painter.pen();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // A missing cell reads as 0 and draws nothing. Cell 7 is row 1, column 2: at the pen's
            // x and one above its y.
            const int value = mCells.value(5 * row + column);
            QPointF pixel;
            if (value == 0
                || !renderer.ValuePixel(renderer.GetPenX() - 2 + column, renderer.GetPenY() + 2 - row, pixel)
                || !renderer.PixelDrawable(pixel))
                continue;
            QColor color = penColor;
            // Out of range opacities are limited: 300 draws as 255, -4 as 0.
            color.setAlpha(qBound(0, value, 255));
            pen.setColor(color);
            painter.setPen(pen);
            painter.drawPoint(pixel);
        }
    }
    // Gives later commands the pen colour without the last cell's alpha.
    pen.setColor(penColor);
    painter.setPen(pen);
}
