/*
 * Holds ZLineImageCache to one standard: lines it lays down must match, pixel for pixel, what
 * QPainter::drawLines paints. A Case describes one painting, PaintLines carries it out with or
 * without a cache, and the result without one is the reference. Paints are repeated on the same
 * cache because its answer depends on what it was given before, and each starts from a new
 * Background so that blends do not pile up. The answer of Draw is checked beside the pixels, since
 * a cache that declined everything would pass on pixels alone.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZLineImageCache.h"

#include "tests/support/plot/FirstPixelDifference.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A background of varying colours, so that every blend of a line's edge pixels shows.
QImage Background(QImage::Format format, double pixelRatio)
{
    // The size is in device pixels: a ratio of 2 gives 480 by 320, which a painter still sees as
    // 240 by 160 once the ratio is set below.
    QImage image(int(240 * pixelRatio), int(160 * pixelRatio), format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha stays between 128 and 255, for example 128 + (70 + 15) % 128 = 213 at x 10, y
            // 5. RGB32 has no alpha channel, so it gets opaque colours.
            const int alpha = format == QImage::Format_RGB32 ? 255 : 128 + (x * 7 + y * 3) % 128;
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * 11 + y * 29) % 256, alpha));
        }
    }
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

// Neighbouring sides share a corner, so a see-through pen blends there twice. The left side comes
// last and is the one that removeLast takes away in a later test.
QVector<QLineF> Border(double width, double height)
{
    return { QLineF(0, 0, width, 0), QLineF(width, 0, width, height), QLineF(width, height, 0, height),
        QLineF(0, height, 0, 0) };
}

// Two crossing diagonals and a dot: overlaps blend twice, in the lines' order.
QVector<QLineF> Crossing()
{
    // The diagonals meet at (30, 18.5), where the level line begins. The last line has no length
    // and shows as a dot thanks to the pen's square cap.
    return { QLineF(0, 0, 60, 37), QLineF(0, 37, 60, 0), QLineF(30, 18.5, 60, 18.5), QLineF(10, 30, 10, 30) };
}

struct Case
{
    const char* mName;
    QVector<QLineF> mLines;
    // Applied after mSetUp, so clips set there are measured from the image's corner and not from
    // the lines. Its fraction of a pixel decides how antialiased edges fall.
    QPointF mOrigin;
    QPen mPen;
    bool mAntialiased;
    QImage::Format mFormat;
    double mPixelRatio;
    // Anything else the painter is given before the lines.
    std::function<void(QPainter&)> mSetUp;
    // Whether the lines may come from images; elsewhere they must be left to the caller.
    bool mFromImages;
};

// Square caps reach half the pen's width beyond the ends of a line. A width of 0 makes a cosmetic
// pen, one pixel wide under whatever transformation.
QPen Pen(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// One paint of the lines, through the cache when one is given (the caller's plain drawing where it
// declines); answers whether the cache drew them.
bool PaintLines(QImage& image, const Case& c, ZLineImageCache* cache)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, c.mAntialiased);
    if (c.mSetUp)
        c.mSetUp(painter);
    painter.translate(c.mOrigin);
    painter.setPen(c.mPen);
    // When the cache answers true the lines are already in the image; drawing them again would
    // blend see-through colours a second time.
    const bool fromImages = cache && cache->Draw(&painter, c.mLines.constData(), c.mLines.size());
    if (!fromImages)
        painter.drawLines(c.mLines.constData(), c.mLines.size());
    return fromImages;
}

// Level and upright lines, one of them long enough to be made from a short piece of it: their images
// are made at their first paint.
bool LevelOrUprightAndOneLong(const QVector<QLineF>& lines)
{
    bool anyLong = false;
    for (const QLineF& line : lines) {
        // One slanting line rules out the whole set. A dot passes, as both its differences are 0.
        if (line.dx() != 0 && line.dy() != 0)
            return false;
        // One of the two differences is 0 here, so the sum is the line's length. It must exceed
        // 32: Border(37, 15) counts as long through its 37. The limit mirrors the cache's own, so
        // the two have to change together.
        anyLong = anyLong || std::abs(line.dx()) + std::abs(line.dy()) > 32;
    }
    return anyLong;
}

// Lines laid down from their images have the very pixels of drawing them, wherever the cache takes
// them on; where it cannot promise that, it leaves them to the plain drawing.
TEST(ZLineImageCache, KeptLinesHaveThePixelsOfDrawingThem)
{
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    const QColor grey(Qt::darkGray);
    // Partly transparent, so that a pixel blended once too often, or in another order, gets a
    // different value.
    const QColor seeThrough(200, 40, 90, 120);
    // The rectangle is captured by value, because the returned function runs long after this call
    // has ended.
    const auto clipTo = [](QRectF rect) { return [rect](QPainter& p) { p.setClipRect(rect); }; };
    // The last value of a case is false where the cache has to decline, even if the lines would
    // look simple enough; the pixels are compared for those cases as well. The clips called cut
    // cross the lines, those called inside leave them whole.
    const Case cases[] = {
        { "border on whole pixels", Border(100, 40), QPointF(20, 30), Pen(grey, 1), true, argb, 1, {}, true },
        { "border on half pixels", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1, {},
            true },
        { "border at odd fractions", Border(73.3, 21.7), QPointF(20.25, 30.7), Pen(seeThrough, 1), true, argb,
            1, {}, true },
        { "cosmetic pen far out", Border(37, 15), QPointF(180.6, 120.1), Pen(grey, 0), true, argb, 1, {},
            true },
        { "invisible colour", Border(100, 40), QPointF(20.5, 30.5), Pen(QColor(0, 0, 0, 0), 1), true, argb, 1,
            {}, true },
        { "long border at odd fractions", Border(173.3, 61.7), QPointF(20.25, 30.7), Pen(seeThrough, 1), true,
            argb, 1, {}, true },
        { "long border without antialiasing", Border(173.3, 61.7), QPointF(20.25, 30.7), Pen(seeThrough, 1),
            false, argb, 1, {}, true },
        { "long border, thin pen", Border(173.3, 61.7), QPointF(20.6, 30.45), Pen(seeThrough, 0.6), true,
            argb, 1, {}, true },
        { "long border, cosmetic pen", Border(173.3, 61.7), QPointF(20.6, 30.45), Pen(seeThrough, 0), true,
            argb, 1, {}, true },
        { "long lines drawn backwards", { QLineF(190.4, 40.2, 10.1, 40.2), QLineF(100.7, 140.3, 100.7, 5.5) },
            QPointF(0.3, 0.8), Pen(seeThrough, 1), true, argb, 1, {}, true },
        { "long and short lines together",
            { QLineF(10.2, 20.3, 10.2, 140.6), QLineF(30, 30, 45, 52), QLineF(200.5, 60.4, 20.1, 60.4),
                QLineF(50, 100, 52, 100), QLineF(120.3, 10.6, 120.3, 150.2) },
            QPointF(0.35, 0.6), Pen(seeThrough, 1), true, argb, 1, {}, true },
        { "crossing lines", Crossing(), QPointF(40.4, 50.6), Pen(seeThrough, 1), true, argb, 1, {}, true },
        { "thin pen", Crossing(), QPointF(40.4, 50.6), Pen(seeThrough, 0.6), true, argb, 1, {}, true },
        { "without antialiasing", Crossing(), QPointF(40.4, 50.6), Pen(grey, 1), false, argb, 1, {}, true },
        { "into opaque pixels", Border(73.3, 21.7), QPointF(20.25, 30.7), Pen(seeThrough, 1), true,
            QImage::Format_RGB32, 1, {}, true },
        { "into unpremultiplied pixels", Crossing(), QPointF(40.4, 50.6), Pen(seeThrough, 1), true,
            QImage::Format_ARGB32, 1, {}, false },
        { "inside a clip", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            clipTo(QRectF(10, 10, 200, 100)), true },
        { "inside two clips", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) {
                // The second rectangle is given in coordinates moved by (3, 2), so it covers x 3
                // to 193 and y 2 to 122. Together the clips leave x 10 to 193 and y 10 to 110,
                // which holds the whole border.
                p.setClipRect(QRectF(10, 10, 200, 100));
                p.translate(3, 2);
                p.setClipRect(QRectF(0, 0, 190, 120), Qt::IntersectClip);
                // Undoes the move, so that mOrigin is again counted from the image's corner.
                p.translate(-3, -2);
            },
            true },
        { "cut by a clip", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            clipTo(QRectF(10, 10, 80, 100)), true },
        { "cut by a clip at fractions", Crossing(), QPointF(40.4, 50.6), Pen(seeThrough, 1), true, argb, 1,
            clipTo(QRectF(52.3, 40.6, 30.45, 31.7)), true },
        { "cut by a clip without antialiasing", Border(100, 40), QPointF(20.25, 30.7), Pen(seeThrough, 1),
            false, argb, 1, clipTo(QRectF(30.5, 20.5, 60.3, 30.6)), true },
        { "inside a widget's repaint", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) { p.paintEngine()->setSystemClip(QRegion(5, 5, 220, 150)); }, true },
        { "a gap in a widget's repaint", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) {
                // The pieces cover columns 5 to 64 and 90 to 189. The level sides, running from
                // 20.5 to 120.5, cross the gap between them, while both upright sides lie within a
                // piece.
                p.paintEngine()->setSystemClip(QRegion(5, 5, 60, 150) + QRegion(90, 5, 100, 150));
            },
            true },
        { "cut by a widget's repaint", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) { p.paintEngine()->setSystemClip(QRegion(5, 5, 60, 150)); }, true },
        // A box whose top edge lies a pixel inside the repaint, and a value's line at its left edge.
        { "box at the top of a repaint", Border(100, 40), QPointF(20.5, 30.5), Pen(seeThrough, 1), true, argb,
            1, [](QPainter& p) { p.paintEngine()->setSystemClip(QRegion(10, 30, 200, 80)); }, true },
        { "line at the left of a repaint", { QLineF(0.0, 10.0, 0.0, 150.0) }, QPointF(31.0, 0.0),
            Pen(seeThrough, 0), false, argb, 1,
            [](QPainter& p) { p.paintEngine()->setSystemClip(QRegion(30, 20, 150, 100)); }, true },
        { "lines at fractions cut by a repaint in pieces",
            { QLineF(10.2, 20.3, 10.2, 140.6), QLineF(30, 30, 45, 52), QLineF(200.5, 60.4, 20.1, 60.4),
                QLineF(50, 100, 52, 100) },
            QPointF(0.35, 0.6), Pen(seeThrough, 1), true, argb, 1,
            [](QPainter& p) {
                // The pieces touch in rows: the second ends with row 60 and the third begins with
                // row 61. The level line at 60.4 + 0.6 = 61 is one pixel wide and covers half of
                // each row, so it is cut differently in its two rows.
                p.paintEngine()->setSystemClip(
                    QRegion(9, 10, 30, 40) + QRegion(44, 50, 100, 11) + QRegion(60, 61, 90, 60));
            },
            true },
        { "cut by a repaint and a clip", Crossing(), QPointF(40.4, 50.6), Pen(seeThrough, 1), true, argb, 1,
            [](QPainter& p) {
                // The system clip and the painter's clip hold together: setClipRect does not
                // replace the region, and pixels outside either must stay untouched.
                p.paintEngine()->setSystemClip(QRegion(45, 52, 40, 20) + QRegion(70, 72, 40, 20));
                p.setClipRect(QRectF(50.3, 40.6, 50.45, 51.7));
            },
            true },
        { "inside a round clip", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) {
                // The ellipse is centred on (90, 80) with radii of 150 and 100, so the border lies
                // wholly inside it. The cache must decline because of the clip's shape, not
                // because something is cut.
                QPainterPath round;
                round.addEllipse(QRectF(-60, -20, 300, 200));
                p.setClipPath(round);
            },
            false },
        { "at the image's edge", Border(100, 40), QPointF(0.5, 0.5), Pen(grey, 1), true, argb, 1, {}, false },
        { "wide pen", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 3), true, argb, 1, {}, false },
        { "twice the pixels", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 2, {}, false },
        { "scaled", Border(50, 20), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) { p.scale(1.5, 1.5); }, false },
        { "half opacity", Border(100, 40), QPointF(20.5, 30.5), Pen(grey, 1), true, argb, 1,
            [](QPainter& p) { p.setOpacity(0.5); }, false },
        { "dashed", Border(100, 40), QPointF(20.5, 30.5),
            [] {
                QPen pen = Pen(Qt::darkGray, 1);
                pen.setStyle(Qt::DashLine);
                return pen;
            }(),
            true, argb, 1, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The reference is painted once per case, without a cache, and serves all three paints
        // below.
        QImage expected = Background(c.mFormat, c.mPixelRatio);
        PaintLines(expected, c, nullptr);

        // New for each case, so that no image from an earlier case can answer for this one.
        ZLineImageCache cache;
        // The first paint only notes the lines, unless all are level or upright and one of them is
        // long; from the second on they come from the images.
        const bool atOnce = LevelOrUprightAndOneLong(c.mLines);
        for (int paint = 0; paint < 3; ++paint) {
            // A fresh background each time; painting over the last result would blend the lines
            // twice and never match the reference.
            QImage actual = Background(c.mFormat, c.mPixelRatio);
            // Crossing() expects false, true, true and a long Border() true three times. A case
            // that must be declined expects false three times, however often it is repeated.
            EXPECT_EQ(PaintLines(actual, c, &cache), c.mFromImages && (atOnce || paint > 0)) << paint;
            // Also checked when the cache declined: had Draw left marks before answering false,
            // the plain drawing on top would show them.
            EXPECT_EQ(FirstPixelDifference(actual, expected), QString()) << paint;
        }
    }
}

// Any change of the lines, the pen, the hints or the pixel fraction goes back to plain drawing once and
// makes new images; painting the same again uses them. Long level and upright lines get their new
// images at once.
TEST(ZLineImageCache, AChangeOfWhatIsDrawnIsDrawnPlainlyOnceThenKept)
{
    // Both coordinates of the origin have a fraction of one half, which the entries for the pixel
    // fraction and the whole-pixel move are measured against.
    const Case first { "first", Border(100, 40), QPointF(20.5, 30.5), Pen(Qt::darkGray, 1), true,
        QImage::Format_ARGB32_Premultiplied, 1, {}, true };
    struct Change
    {
        const char* mName;
        std::function<void(Case&)> mApply;
    };
    // Each entry alters one thing in a copy of the first case. Among them only the crossing lines
    // slant, so theirs is the one first paint expected to be plain. The whole-pixel move adds (41,
    // 40) and keeps the fractions of one half, so the images at hand still fit.
    const Change changes[] = {
        { "wider", [](Case& c) { c.mLines = Border(101, 40); } },
        { "other lines", [](Case& c) { c.mLines = Crossing(); } },
        { "fewer lines", [](Case& c) { c.mLines.removeLast(); } },
        { "colour", [](Case& c) { c.mPen.setColor(Qt::black); } },
        { "see-through colour", [](Case& c) { c.mPen.setColor(QColor(0, 0, 0, 100)); } },
        { "cosmetic", [](Case& c) { c.mPen.setWidthF(0); } },
        { "hints", [](Case& c) { c.mAntialiased = false; } },
        { "pixel fraction", [](Case& c) { c.mOrigin = QPointF(20.25, 30.5); } },
        { "whole-pixel move only", [](Case& c) { c.mOrigin = QPointF(61.5, 70.5); } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.mName);
        ZLineImageCache cache;
        // After the second paint the cache surely holds images of the first case, which the
        // changed one could wrongly be given.
        for (int paint = 0; paint < 2; ++paint) {
            QImage image = Background(first.mFormat, 1);
            PaintLines(image, first, &cache);
        }
        Case changed = first;
        change.mApply(changed);
        QImage expected = Background(first.mFormat, 1);
        PaintLines(expected, changed, nullptr);
        // Recognised by its name, so renaming the entry in the table means changing it here too.
        const bool onlyMoved = QString(change.mName) == QLatin1String("whole-pixel move only");
        for (int paint = 0; paint < 2; ++paint) {
            QImage actual = Background(first.mFormat, 1);
            EXPECT_EQ(PaintLines(actual, changed, &cache),
                onlyMoved || paint > 0 || LevelOrUprightAndOneLong(changed.mLines))
                << paint;
            // This is what catches stale images: after a change of colour, a cache that reused the
            // old ones would still answer true above, but with the wrong pixels.
            EXPECT_EQ(FirstPixelDifference(actual, expected), QString()) << paint;
        }
    }
}

} // namespace
