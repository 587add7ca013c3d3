#include "CrossPlatform/workbook/Workbook.h"

// The canvas and tool relays pass each call to every listener in list order; the block-coding tool
// may call the canvas relays from its own thread, and the canvases queue what they get.

void Workbook::Clear(int canvas)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->Clear(canvas);
}

void Workbook::SetCanvasFlag(int canvas, bool flag)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->SetCanvasFlag(canvas, flag);
}

bool Workbook::SelectCanvas(int canvas)
{
    bool answer = false;
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        answer = listener->SelectCanvas(canvas);
    return answer;
}

void Workbook::MoveTo(const QPointF& point)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->MoveTo(point);
}

void Workbook::LineTo(const QPointF& point)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->LineTo(point);
}

void Workbook::SetPenColor(int color)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->SetPenColor(color);
}

void Workbook::SetPenWidth(double width)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->SetPenWidth(width);
}

void Workbook::DrawRectangle(const QSizeF& size, double angle)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->DrawRectangle(size, angle);
}

void Workbook::DrawEllipse(const QSizeF& size, double angle)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->DrawEllipse(size, angle);
}

void Workbook::SetBrushColor(int color)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->SetBrushColor(color);
}

void Workbook::SetBrushStyle(int style)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->SetBrushStyle(style);
}

void Workbook::DrawSprite5x5(QVector<int> cells)
{
    // Each listener gets a copy of its own.
    for (ICanvasListener* listener : qAsConst(mCanvasListeners)) {
        QVector<int> copy(cells);
        copy.detach();
        listener->DrawSprite5x5(copy);
    }
}

void Workbook::DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->DrawSizedSprite(sprite, size, angle);
}

void Workbook::AddCanvasListener(ICanvasListener* listener)
{
    if (!mCanvasListeners.contains(listener))
        mCanvasListeners.append(listener);
}

void Workbook::RemoveCanvasListener(ICanvasListener* listener)
{
    mCanvasListeners.removeOne(listener);
}

bool Workbook::SetToolValue(const QString& formattedValue)
{
    bool answer = false;
    for (IToolListener* listener : qAsConst(mToolListeners))
        answer = listener->SetToolValue(formattedValue);
    return answer;
}

bool Workbook::SetToolValue(const ZDataValue& value)
{
    bool answer = false;
    for (IToolListener* listener : qAsConst(mToolListeners))
        answer = listener->SetToolValue(value);
    return answer;
}

void Workbook::AddToolListener(IToolListener* listener)
{
    if (!mToolListeners.contains(listener))
        mToolListeners.append(listener);
}

void Workbook::RemoveToolListener(IToolListener* listener)
{
    mToolListeners.removeOne(listener);
}
