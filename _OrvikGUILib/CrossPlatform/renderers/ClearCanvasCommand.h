#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

// Ends what paints replay: nothing recorded before it is drawn again.
class ClearCanvasCommand final : public BaseCanvasCommand
{
public:
    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;
    bool IsClear() const override { return true; }
};
