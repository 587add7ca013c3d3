/*
 * Copies size and angle when recorded, and leaves KeepsPainter false, so segments around it are
 * not batched together.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

#include <QSizeF>

// A rectangle centred on the pen.
class DrawRectCommand final : public BaseCanvasCommand
{
public:
    DrawRectCommand(const QSizeF& size, double angle);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    QSizeF mSize;
    double mAngle = 0.0;
};
