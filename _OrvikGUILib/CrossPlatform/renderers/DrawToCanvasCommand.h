#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

#include <QPointF>

// Draws from the pen to a canvas point.
class DrawToCanvasCommand final : public BaseCanvasCommand
{
public:
    explicit DrawToCanvasCommand(const QPointF& point);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;
    bool KeepsPainter() const override { return true; }

private:
    QPointF mPoint;
};
