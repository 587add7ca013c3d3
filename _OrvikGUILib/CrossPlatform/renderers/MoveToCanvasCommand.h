#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

#include <QPointF>

// Moves the pen to a canvas point without drawing.
class MoveToCanvasCommand final : public BaseCanvasCommand
{
public:
    explicit MoveToCanvasCommand(const QPointF& point);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;
    bool KeepsPainter() const override { return true; }

private:
    QPointF mPoint;
};
