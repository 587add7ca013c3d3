#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"

#include <QSizeF>

class QPixmap;

// A picture scaled to a size centred on the pen; the picture belongs to the sprite store.
class DrawSizedSpriteCommand final : public BaseCanvasCommand
{
public:
    DrawSizedSpriteCommand(const QPixmap* picture, const QSizeF& size, double angle);

    void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) override;

private:
    const QPixmap* mPicture = nullptr;
    QSizeF mSize;
    double mAngle = 0.0;
};
