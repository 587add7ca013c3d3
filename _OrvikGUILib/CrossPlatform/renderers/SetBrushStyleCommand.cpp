/*
 * Turns a small style code into a Qt brush pattern, records it in the renderer and rebuilds the
 * painter's brush with the stored colour.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/SetBrushStyleCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QBrush>
#include <QPainter>

SetBrushStyleCommand::SetBrushStyleCommand(int code)
    : mCode(code)
{
}

void SetBrushStyleCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    static const Qt::BrushStyle styles[]
        = { Qt::NoBrush, Qt::SolidPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
    // A code outside 0 to 3, such as 4 or -1, means no fill and does not index the table.
    renderer.StoreBrushStyle(mCode >= 0 && mCode <= 3 ? int(styles[mCode]) : int(Qt::NoBrush));
    painter.setBrush(
        QBrush(renderer.GetCurrentBrushColor(), Qt::BrushStyle(renderer.GetCurrentBrushStyle())));
}
