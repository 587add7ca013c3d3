#pragma once
#include <QPointF>
#include <QSizeF>
#include <QVector>

#include <algorithm>
#include <cmath>

class QPixmap;

// The drawing interface that the block-coding tool's program calls and that graph canvases implement.
// A canvas queues each call for its canvas number (-1: every canvas) and draws later, so the calls may
// come from the program's own thread.
class ICanvasListener
{
public:
    virtual ~ICanvasListener() = default;

    // The 32-bit ARGB value of a colour a program gives as numbers: each part limited to 0..255, NaN 0.
    static int PackColor(double red, double green, double blue, double alpha = 255.0)
    {
        auto part = [](double value) -> unsigned int {
            return std::isnan(value) ? 0u : static_cast<unsigned int>(std::clamp(value, 0.0, 255.0));
        };
        return static_cast<int>((part(alpha) << 24) | (part(red) << 16) | (part(green) << 8) | part(blue));
    }

    virtual void ClearCanvas(int canvas) = 0;
    virtual void SetCanvasShown(int canvas, bool flag) = 0;
    virtual bool SelectCanvas(int canvas) = 0;
    virtual void MoveTo(const QPointF& point) = 0;
    virtual void DrawTo(const QPointF& point) = 0;
    virtual void SetPenColor(int color) = 0;
    virtual void SetPenWidth(double width) = 0;
    virtual void DrawRect(const QSizeF& size, double angle) = 0;
    virtual void DrawEllipse(const QSizeF& size, double angle) = 0;
    virtual void SetBrushColor(int color) = 0;
    virtual void SetBrushStyle(int style) = 0;
    virtual void Draw5x5Sprite(QVector<int> cells) = 0;
    virtual void DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle) = 0;
};
