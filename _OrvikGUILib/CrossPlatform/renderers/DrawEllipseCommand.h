/*
 * Keeps its own copy of size and angle; KeepsPainter stays false, so replay does not batch
 * segments across it.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

#include <QSizeF>

// An ellipse centred on the pen.
class DrawEllipseCommand final : public BaseCanvasCommand
{
public:
    DrawEllipseCommand(const QSizeF& size, double angle);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    QSizeF mSize;
    double mAngle = 0.0;
};
