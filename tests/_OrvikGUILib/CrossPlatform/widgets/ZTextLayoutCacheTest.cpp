#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct Label
{
    const char* mText;
    QRectF mBox;
    int mFlags;
};

// Each label drawn by drawText on one image and by the cache on another, twice (the second time from what
// the cache kept); the pixels must be the same.
QImage Drawn(const QVector<Label>& labels, const QFont& font, Qt::LayoutDirection direction, int dotsPerMeter,
    ZTextLayoutCache* cache)
{
    QImage image(240, 60 * labels.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 200, 180));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setLayoutDirection(direction);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < labels.size(); ++i) {
            const QRectF box = labels[i].mBox.translated(pass * 120, i * 60);
            const QString text = QString::fromUtf8(labels[i].mText);
            if (cache)
                cache->Draw(painter, box, labels[i].mFlags, text);
            else
                painter.drawText(box, labels[i].mFlags, text);
        }
    }
    return image;
}

TEST(ZTextLayoutCacheTest, DrawsTheSamePixelsAsDrawTextForEveryAlignmentFontAndResolution)
{
    const QVector<Label> labels {
        { "0.25", QRectF(10.3, 5.6, 60, 18), Qt::AlignRight | Qt::AlignVCenter },
        { "\u22121.5", QRectF(4, 3.25, 48.5, 17), Qt::AlignHCenter | Qt::AlignTop },
        { "12:30:05", QRectF(2.5, 20, 70, 16), Qt::AlignHCenter | Qt::AlignBottom },
        { "1000000.125", QRectF(3, 3, 30, 10), Qt::AlignRight | Qt::AlignVCenter }, // larger than its box
        { "left", QRectF(0, 0, 80, 40), 0 }, { "A&B", QRectF(0, 0, 80, 20), Qt::AlignLeft }, // drawText's own
        { "  7", QRectF(0, 0, 80, 20), Qt::AlignRight }, // drawText's own
        { "two\nlines", QRectF(0, 0, 80, 40), Qt::AlignLeft }, // drawText's own
        // The flags of a one-line label: the same pixels, with spaces inside and larger than its box.
        { "Voltage (V)", QRectF(1.5, 20.25, 76, 19),
            Qt::AlignCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces },
        { "Time (s)", QRectF(0, 30, 25, 12), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine },
        { "Sound ", QRectF(0, 30, 80, 12), Qt::AlignLeft | Qt::TextIncludeTrailingSpaces }, // drawText's own
    };
    QFont bold(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
    QFont underlined;
    underlined.setUnderline(true);
    ZTextLayoutCache cache;
    for (const QFont& font : { QFont(), bold, underlined }) {
        for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            for (const int dotsPerMeter : { 3780, 11811 }) {
                SCOPED_TRACE(qPrintable(QStringLiteral("%1, direction %2, %3 dots per metre")
                                            .arg(font.toString())
                                            .arg(int(direction))
                                            .arg(dotsPerMeter)));
                EXPECT_TRUE(Drawn(labels, font, direction, dotsPerMeter, &cache)
                    == Drawn(labels, font, direction, dotsPerMeter, nullptr))
                    << "the kept layouts drew other pixels than drawText";
                cache.Prune();
            }
        }
    }
}

// A repaint of part of the picture (the exposed region as a widget's repaint gives it, the engine's own
// clip) gives the pixels of drawText clipped to that part, also where it leaves a text out: a strip one
// pixel wide at each column and row finds any pixel of a text left out beside it (a slanted or accented
// glyph past its line's box, a text clipped to its box).
TEST(ZTextLayoutCacheTest, ARepaintOfPartOfThePictureDrawsWhatDrawTextDrawsThere)
{
    const Label labels[] = { { "0.25", QRectF(10.3, 5.6, 60, 18), Qt::AlignRight | Qt::AlignVCenter },
        { "12:30:05", QRectF(82.5, 20, 70, 16), Qt::AlignHCenter | Qt::AlignBottom },
        { "1000000.125", QRectF(163, 3, 30, 10), Qt::AlignRight | Qt::AlignVCenter },
        { "\u00c5fj(g)", QRectF(20.6, 44.4, 40, 14), Qt::AlignLeft | Qt::AlignTop },
        { "W\u2212f", QRectF(120.25, 50.7, 16, 20), Qt::AlignRight | Qt::AlignBottom },
        { "fjf", QRectF(200.4, 62.3, 50, 30), Qt::AlignLeft | Qt::AlignVCenter },
        // Marks stacked above and below, past the font's ascent and descent.
        { "A\u0301\u0301\u0301\u0301g\u0323\u0323\u0323", QRectF(60.5, 100.2, 40, 20),
            Qt::AlignLeft | Qt::AlignVCenter } };
    QFont italic(QStringLiteral("DejaVu Sans"), 11);
    italic.setItalic(true);
    // Its glyphs reach several pixels past the line's box.
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPixelSize(30);
    serif.setItalic(true);
    ZTextLayoutCache cache;
    const QSize size(480, 240);
    const auto picture = [&](const QFont& font, double scale, const QRect& exposed, bool repaint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        if (repaint)
            image.paintEngine()->setSystemClip(QRegion(exposed));
        QPainter painter(&image);
        if (!repaint)
            painter.setClipRect(exposed);
        painter.setFont(font);
        painter.setPen(QColor(20, 40, 200, 180));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.scale(scale, scale);
        for (const Label& label : labels) {
            const QString text = QString::fromUtf8(label.mText);
            if (repaint)
                cache.Draw(painter, label.mBox, label.mFlags, text);
            else
                painter.drawText(label.mBox, label.mFlags, text);
        }
        painter.end();
        image.paintEngine()->setSystemClip(QRegion());
        return image;
    };
    for (const QFont& font : { italic, serif }) {
        for (double scale : { 0.8, 1.0, 1.75 }) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 at scale %2").arg(font.toString()).arg(scale)));
            for (int x = 0; x < size.width(); ++x) {
                const QRect strip(x, 0, 1, size.height());
                EXPECT_TRUE(picture(font, scale, strip, true) == picture(font, scale, strip, false))
                    << "strip at x " << x;
            }
            for (int y = 0; y < size.height(); ++y) {
                const QRect strip(0, y, size.width(), 1);
                EXPECT_TRUE(picture(font, scale, strip, true) == picture(font, scale, strip, false))
                    << "strip at y " << y;
            }
            cache.Prune();
        }
    }
}

TEST(ZTextLayoutCacheTest, AdvancesAreTheFontMetricsOnesAndFollowTheFont)
{
    ZTextLayoutCache cache;
    const QFont small(QStringLiteral("DejaVu Sans"), 8);
    const QFont large(QStringLiteral("DejaVu Sans"), 20);
    for (const QFont& font : { small, large, small }) {
        for (const QString& text : { QStringLiteral("0.25"), QStringLiteral("-12.5"), QString() })
            EXPECT_EQ(cache.HorizontalAdvance(font, text), QFontMetricsF(font).horizontalAdvance(text));
    }
    // Kept across a Prune when used since the one before, and measured again after being dropped.
    cache.Prune();
    cache.Prune();
    EXPECT_EQ(cache.HorizontalAdvance(large, QStringLiteral("0.25")),
        QFontMetricsF(large).horizontalAdvance(QStringLiteral("0.25")));
}

} // namespace
