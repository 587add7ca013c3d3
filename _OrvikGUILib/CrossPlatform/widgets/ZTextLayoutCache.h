#pragma once
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

// Keeps the laid-out form of short single-line texts, so that a text painted again in the same font is
// not shaped again. Draw gives the pixels of QPainter::drawText(box, flags, text), and HorizontalAdvance
// the value of QFontMetricsF::horizontalAdvance; texts it cannot place exactly as drawText would are
// handed to drawText. Texts not used since the last Prune are dropped by the next. Main thread only.
class ZTextLayoutCache
{
public:
    ZTextLayoutCache();
    ~ZTextLayoutCache();
    ZTextLayoutCache(const ZTextLayoutCache&) = delete;
    ZTextLayoutCache& operator=(const ZTextLayoutCache&) = delete;

    // As painter.drawText(box, flags, text), in the painter's font.
    void Draw(QPainter& painter, const QRectF& box, int flags, const QString& text);
    double HorizontalAdvance(const QFont& font, const QString& text);
    void Prune();

private:
    struct Layout
    {
        std::shared_ptr<QTextLayout> mLayout;
        // The glyphs' own boxes about the line's origin, measured when first asked for.
        QRectF mInk;
        bool mInkMeasured = false;
        bool mUsed = true;
    };
    struct Advance
    {
        double mWidth = 0.0;
        bool mUsed = true;
    };
    static bool CanPlace(const QPainter& painter, int flags, const QString& text);
    Layout& LayoutOf(const QFont& font, int dpi, const QString& text);
    static const QRectF& InkOf(Layout& entry);

    QFont mLayoutFont;
    int mLayoutDpi = 0;
    QHash<QString, Layout> mLayouts;
    QFont mAdvanceFont;
    QHash<QString, Advance> mAdvances;
};
