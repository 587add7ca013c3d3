/*
 * Holds the workbook's canvas and tool listeners and fans calls out to them. With an empty list a
 * call has no effect, and the calls that answer return false. The lists hold plain pointers that
 * are called unchecked and not deleted here, so a listener has to be removed before it is
 * destroyed.
 */
#include "CrossPlatform/workbook/Workbook.h"

// The canvas and tool relays pass each call to every listener in list order; the block-coding tool
// may call the canvas relays from its own thread, and the canvases queue what they get.

void Workbook::ClearCanvas(int canvas)
{
    // qAsConst makes the loop use const iterators, so a shared list is not copied merely to be
    // read.
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->ClearCanvas(canvas);
}

void Workbook::SetCanvasShown(int canvas, bool flag)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->SetCanvasShown(canvas, flag);
}

bool Workbook::SelectCanvas(int canvas)
{
    // Every listener is asked and the last answer stands: true followed by false gives false.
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

void Workbook::DrawTo(const QPointF& point)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->DrawTo(point);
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

void Workbook::DrawRect(const QSizeF& size, double angle)
{
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->DrawRect(size, angle);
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

void Workbook::Draw5x5Sprite(QVector<int> cells)
{
    // Each listener gets a copy of its own.
    for (ICanvasListener* listener : qAsConst(mCanvasListeners)) {
        QVector<int> copy(cells);
        // Copying a QVector only shares its data until someone writes. Detaching at once gives a
        // listener that queues the sprite a buffer that neither the caller nor another listener
        // holds.
        copy.detach();
        listener->Draw5x5Sprite(copy);
    }
}

void Workbook::DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle)
{
    // The same pointer goes to each listener, with no copy made as in Draw5x5Sprite, so the pixmap
    // has to live for as long as they use it.
    for (ICanvasListener* listener : qAsConst(mCanvasListeners))
        listener->DrawSizedSprite(sprite, size, angle);
}

void Workbook::AddCanvasListener(ICanvasListener* listener)
{
    // A second add of the same listener is ignored, so it is called once per relay and one removal
    // is enough.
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
    // As with the text overload, the last listener in the list decides the result.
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
