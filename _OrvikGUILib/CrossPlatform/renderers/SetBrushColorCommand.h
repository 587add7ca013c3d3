/*
 * Carries one packed fill colour from construction to Execute; 0x80FF0000, for example, is red at
 * about half opacity.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

// The fill colour, as 0xAARRGGBB.
class SetBrushColorCommand final : public BaseCanvasCommand
{
public:
    explicit SetBrushColorCommand(unsigned int color);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    unsigned int mColor = 0;
};
