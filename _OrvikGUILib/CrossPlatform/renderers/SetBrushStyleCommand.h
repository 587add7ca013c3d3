#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

// The fill pattern: 0 none, 1 solid, 2 cross, 3 diagonal cross.
class SetBrushStyleCommand final : public BaseCanvasCommand
{
public:
    explicit SetBrushStyleCommand(int code);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    int mCode = 0;
};
