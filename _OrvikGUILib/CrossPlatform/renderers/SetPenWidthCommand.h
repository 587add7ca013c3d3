#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

// The width of lines in whole pixels.
class SetPenWidthCommand final : public BaseCanvasCommand
{
public:
    explicit SetPenWidthCommand(double width);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    double mWidth = 0.0;
};
