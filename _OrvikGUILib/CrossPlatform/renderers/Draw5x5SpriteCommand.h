#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

#include <QVector>

// A 5 x 5 block of points around the pen, each cell an opacity (0 draws nothing).
class Draw5x5SpriteCommand final : public BaseCanvasCommand
{
public:
    explicit Draw5x5SpriteCommand(const QVector<int>& cells);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    QVector<int> mCells;
};
