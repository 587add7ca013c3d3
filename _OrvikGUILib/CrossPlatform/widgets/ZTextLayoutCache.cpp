#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLinePlace.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int HorizontalFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
constexpr int VerticalFlags = Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;
// Flags that change nothing for one line without spaces at its ends and without line breaks.
constexpr int NeutralFlags = Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

// drawText's own line width when it does not wrap.
constexpr double UnwrappedLineWidth = 0x01000000;

// A glyph's pixels reach past its outline's box by less than this many device pixels (its place rounded to
// the glyph cache's steps, the smoothing of its edges).
constexpr int InkSlackPixels = 2;

// The part of the picture a painter repaints: everything, or the exposed region of a repaint (the
// engine's own clip), in device pixels.
class Exposure
{
public:
    explicit Exposure(const QPainter& painter)
        : mDevice(painter.deviceTransform())
    {
        if (const QPaintEngine* engine = painter.paintEngine())
            mExposed = engine->systemClip();
    }
    // Whether a pixel inside rect (logical coordinates), widened by slack device pixels, is repainted.
    bool MayShow(const QRectF& rect, int slack = 0) const
    {
        return mExposed.isEmpty()
            || mExposed.intersects(
                mDevice.mapRect(rect).toAlignedRect().adjusted(-slack, -slack, slack, slack));
    }

private:
    QTransform mDevice;
    QRegion mExposed;
};

template <typename Entry> void DropUnused(QHash<QString, Entry>& entries)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->mUsed) {
            it = entries.erase(it);
            continue;
        }
        it->mUsed = false;
        ++it;
    }
}

} // namespace

ZTextLayoutCache::ZTextLayoutCache() = default;

ZTextLayoutCache::~ZTextLayoutCache() = default;

bool ZTextLayoutCache::CanPlace(const QPainter& painter, int flags, const QString& text)
{
    // One alignment on each axis at most and the neutral flags, nothing else; left to right; one line with no
    // spaces at its ends (drawText measures those apart), no characters drawText rewrites, and no font
    // decorations (drawText delays those).
    if (text.isEmpty() || (flags & ~(HorizontalFlags | VerticalFlags | NeutralFlags)) != 0
        || painter.layoutDirection() != Qt::LeftToRight)
        return false;
    const int horizontal = flags & HorizontalFlags;
    const int vertical = flags & VerticalFlags;
    if ((horizontal & (horizontal - 1)) != 0 || (vertical & (vertical - 1)) != 0)
        return false;
    const QFont& font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
            || c == QLatin1Char('&') || c == QChar(ushort(0x9c)) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
}

ZTextLayoutCache::Layout& ZTextLayoutCache::LayoutOf(const QFont& font, int dpi, const QString& text)
{
    // The painter's font carries its device's resolution, which font comparison leaves out.
    if (!(font == mLayoutFont) || font.resolve() != mLayoutFont.resolve() || dpi != mLayoutDpi) {
        mLayouts.clear();
        mLayoutFont = font;
        mLayoutDpi = dpi;
    }
    Layout& entry = mLayouts[text];
    entry.mUsed = true;
    if (entry.mLayout)
        return entry;
    // Laid out as drawText lays out one line that does not wrap.
    entry.mLayout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    entry.mLayout->setTextOption(option);
    entry.mLayout->setCacheEnabled(true);
    entry.mLayout->beginLayout();
    QTextLine line = entry.mLayout->createLine();
    if (line.isValid()) {
        line.setLineWidth(UnwrappedLineWidth);
        line.setPosition(QPointF(0.0, 0.0));
    }
    entry.mLayout->endLayout();
    return entry;
}

const QRectF& ZTextLayoutCache::InkOf(Layout& entry)
{
    if (!entry.mInkMeasured) {
        for (const QGlyphRun& run : entry.mLayout->glyphRuns())
            entry.mInk |= run.boundingRect();
        entry.mInkMeasured = true;
    }
    return entry.mInk;
}

void ZTextLayoutCache::Draw(QPainter& painter, const QRectF& box, int flags, const QString& text)
{
    if (!CanPlace(painter, flags, text) || painter.pen().style() == Qt::NoPen) {
        painter.drawText(box, flags, text);
        return;
    }
    const QPaintDevice* device = painter.device();
    Layout& entry = LayoutOf(painter.font(), device ? device->logicalDpiY() : 0, text);
    const QTextLayout& layout = *entry.mLayout;
    if (layout.lineCount() != 1) {
        painter.drawText(box, flags, text);
        return;
    }
    const QTextLine line = layout.lineAt(0);
    // A text larger than its box is clipped to it, as drawText clips.
    const ZTextLinePlace place(line, box, Qt::Alignment(flags));
    const double width = place.mWidth;
    const double height = place.mHeight;
    const double advance = place.mAdvance;
    const bool clip = place.mCut;
    const QPointF origin = place.mOrigin;
    // A repaint of what lies beside the text (a graph's new samples beside its axes' labels) leaves it
    // alone. A glyph may reach past its line's box, by less than the line's height; where that margin
    // meets the exposed part, the glyphs' own boxes tell.
    const QRectF drawn(origin.x(), origin.y(), std::max(width, advance), height);
    const Exposure exposure(painter);
    if (!exposure.MayShow(drawn)) {
        if (!exposure.MayShow(drawn.adjusted(-height, -height, height, height)))
            return;
        const QRectF ink = InkOf(entry).translated(origin);
        if (!exposure.MayShow(clip ? ink & box : ink, InkSlackPixels))
            return;
    }
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, origin);
    if (clip)
        painter.restore();
}

double ZTextLayoutCache::HorizontalAdvance(const QFont& font, const QString& text)
{
    if (!(font == mAdvanceFont) || font.resolve() != mAdvanceFont.resolve()) {
        mAdvances.clear();
        mAdvanceFont = font;
    }
    auto found = mAdvances.find(text);
    if (found == mAdvances.end())
        found = mAdvances.insert(text, Advance { QFontMetricsF(font).horizontalAdvance(text), true });
    found->mUsed = true;
    return found->mWidth;
}

void ZTextLayoutCache::Prune()
{
    DropUnused(mLayouts);
    DropUnused(mAdvances);
}
