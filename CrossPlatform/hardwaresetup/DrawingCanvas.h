#pragma once
#include "CrossPlatform/hardwaresetup/DrawingPaintKey.h"

#include <QPainter>

class QIcon;
class QPixmap;

// The painter of an interface drawing, which also notes every call with its arguments in a key. Made
// without a painter it only notes them: the drawing compares the key with that of its last painting
// and copies its kept picture when nothing changed. Main thread.
class DrawingCanvas
{
public:
    // painter null: the calls are noted and nothing is drawn.
    explicit DrawingCanvas(QPainter* painter)
        : mPainter(painter)
    {
    }

    const DrawingPaintKey& Key() const { return mKey; }
    DrawingPaintKey& Key() { return mKey; }
    DrawingPaintKey TakeKey() { return std::move(mKey); }

    void Save();
    void Restore();
    void SetPen(const QPen& pen);
    void SetPen(const QColor& color);
    void SetRenderHint(QPainter::RenderHint hint, bool on);
    void SetOpacity(qreal opacity);
    // The icon's pixmap of the size; the icon is noted by its identity, so none is made for the key.
    void DrawIcon(const QRect& target, const QIcon& icon, int size);
    void DrawIcon(const QPoint& at, const QIcon& icon, int size);
    void DrawIcon(int x, int y, const QIcon& icon, int size) { DrawIcon(QPoint(x, y), icon, size); }
    void DrawPixmap(const QPoint& at, const QPixmap& pixmap);
    void DrawLine(const QPoint& from, const QPoint& to);
    void DrawRect(const QRect& rect);
    // A port mark's outline with the pen set.
    void DrawRing(const QRect& rect);
    void DrawText(const QRect& box, const QString& text);
    // The painter for what notes itself (the expansion panels); null while only noting.
    QPainter* Painter() const { return mPainter; }

private:
    enum Call : qint64 {
        SaveCall = 1,
        RestoreCall,
        PenCall,
        HintCall,
        OpacityCall,
        IconRectCall,
        IconPointCall,
        PixmapCall,
        LineCall,
        RectCall,
        RingCall,
        TextCall,
    };

    QPainter* mPainter;
    DrawingPaintKey mKey;
};
