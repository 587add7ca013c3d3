#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

// The colour of lines, points and outlines, as 0xAARRGGBB.
class SetPenColorCommand final : public BaseCanvasCommand
{
public:
    explicit SetPenColorCommand(unsigned int color);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    unsigned int mColor = 0;
};
