/*
 * Writes each drawing call into a key as a call number followed by its arguments, then passes the
 * call to the painter if there is one. The key is written before the painter is looked at, so a
 * pass that only notes gives the same key as one that paints. A new drawing call has to note
 * everything that changes its result, or a changed drawing would pass for the old one.
 */
#include "CrossPlatform/hardwaresetup/DrawingCanvas.h"

#include "CrossPlatform/hardwaresetup/RingPixmaps.h"

#include <QIcon>
#include <QPixmap>

void DrawingCanvas::Save()
{
    mKey.Add(SaveCall);
    if (mPainter)
        mPainter->save();
}

void DrawingCanvas::Restore()
{
    mKey.Add(RestoreCall);
    if (mPainter)
        mPainter->restore();
}

void DrawingCanvas::SetPen(const QPen& pen)
{
    mKey.Add(PenCall);
    mKey.Add(pen);
    if (mPainter)
        mPainter->setPen(pen);
}

void DrawingCanvas::SetPen(const QColor& color)
{
    // Goes through the QPen overload, so a colour and the plain pen made from it give the same
    // key.
    SetPen(QPen(color));
}

void DrawingCanvas::SetRenderHint(QPainter::RenderHint hint, bool on)
{
    mKey.Add(HintCall);
    // Hint and switch share one number: hint 1 gives 3 when on and 2 when off.
    mKey.Add(static_cast<qint64>(hint) * 2 + (on ? 1 : 0));
    if (mPainter)
        mPainter->setRenderHint(hint, on);
}

void DrawingCanvas::SetOpacity(qreal opacity)
{
    mKey.Add(OpacityCall);
    // Kept as a whole number of 65536ths, so 0.5 becomes 32768; smaller differences are cut off.
    mKey.Add(static_cast<qint64>(opacity * 65536.0));
    if (mPainter)
        mPainter->setOpacity(opacity);
}

void DrawingCanvas::DrawIcon(const QRect& target, const QIcon& icon, int size)
{
    mKey.Add(IconRectCall);
    mKey.Add(target);
    // The pixmap is made only inside the painter branch below, so the noting pass stays cheap.
    mKey.Add(icon.cacheKey());
    mKey.Add(size);
    if (mPainter)
        mPainter->drawPixmap(target, icon.pixmap(size, size, QIcon::Normal, QIcon::Off));
}

void DrawingCanvas::DrawIcon(const QPoint& at, const QIcon& icon, int size)
{
    mKey.Add(IconPointCall);
    mKey.Add(at);
    mKey.Add(icon.cacheKey());
    mKey.Add(size);
    if (mPainter)
        mPainter->drawPixmap(at, icon.pixmap(size, size, QIcon::Normal, QIcon::Off));
}

void DrawingCanvas::DrawPixmap(const QPoint& at, const QPixmap& pixmap)
{
    mKey.Add(PixmapCall);
    mKey.Add(at);
    // The cache key stands for the pixmap's contents; an equal picture made separately has another
    // key and counts as a change.
    mKey.Add(pixmap.cacheKey());
    if (mPainter)
        mPainter->drawPixmap(at, pixmap);
}

void DrawingCanvas::DrawLine(const QPoint& from, const QPoint& to)
{
    mKey.Add(LineCall);
    mKey.Add(from);
    mKey.Add(to);
    if (mPainter)
        mPainter->drawLine(from, to);
}

void DrawingCanvas::DrawRect(const QRect& rect)
{
    mKey.Add(RectCall);
    mKey.Add(rect);
    if (mPainter)
        mPainter->drawRect(rect);
}

void DrawingCanvas::DrawRing(const QRect& rect)
{
    mKey.Add(RingCall);
    mKey.Add(rect);
    if (mPainter)
        RingPixmaps::DrawEllipse(*mPainter, rect);
}

void DrawingCanvas::DrawText(const QRect& box, const QString& text)
{
    mKey.Add(TextCall);
    mKey.Add(box);
    mKey.Add(text);
    if (mPainter)
        mPainter->drawText(box, text);
}
