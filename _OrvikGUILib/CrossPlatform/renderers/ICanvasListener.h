#pragma once
#include <QPointF>
#include <QSizeF>
#include <QVector>

class QPixmap;

// The drawing interface that the block-coding tool's program calls and that graph canvases implement.
// A canvas queues each call for its canvas number (-1: every canvas) and draws later, so the calls may
// come from the program's own thread.
class ICanvasListener
{
public:
    virtual ~ICanvasListener() = default;

    virtual void Clear(int canvas) = 0;
    virtual void SetCanvasFlag(int canvas, bool flag) = 0;
    virtual bool SelectCanvas(int canvas) = 0;
    virtual void MoveTo(const QPointF& point) = 0;
    virtual void LineTo(const QPointF& point) = 0;
    virtual void SetPenColor(int color) = 0;
    virtual void SetPenWidth(double width) = 0;
    virtual void DrawRectangle(const QSizeF& size, double angle) = 0;
    virtual void DrawEllipse(const QSizeF& size, double angle) = 0;
    virtual void SetBrushColor(int color) = 0;
    virtual void SetBrushStyle(int style) = 0;
    virtual void DrawSprite5x5(QVector<int> cells) = 0;
    virtual void DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle) = 0;
};
