/*
 * Paints a gradient band over a patterned background through a ZGradientBandFill and compares it,
 * pixel by pixel, with the same band painted by plain QPainter::fillRect. A BandCase holds the
 * geometry, the clips and the answer expected from Fill, and PaintBand paints it with or without a
 * fill, falling back to fillRect when Fill declines, as a real caller has to. The tests differ in
 * how long a fill lives: two paints of one band, a single paint, or a whole sequence of bands,
 * where what an earlier paint left behind could spoil a later one. The last test looks at Fill's
 * answer alone.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGradientBandFill.h"

#include "tests/support/plot/FirstPixelDifference.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

// Varying colours and alphas, so that every blend of the band's pixels shows.
QImage BandBackground(QImage::Format format)
{
    QImage image(260, 180, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // RGB32 keeps no alpha, so it gets 255. Otherwise alpha runs from 128 to 255: at x =
            // 10, y = 4 it is 128 + (70 + 12) % 128 = 210.
            const int alpha = format == QImage::Format_RGB32 ? 255 : 128 + (x * 7 + y * 3) % 128;
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * 11 + y * 29) % 256, alpha));
        }
    }
    return image;
}

// The band of a value as the overlays shade it: faint at its edges, strongest along the value.
QLinearGradient BandGradient(const QRectF& rect, bool acrossX, const QColor& colour, double edgeAlpha)
{
    // The gradient starts at 0 rather than at the rectangle's own corner. The cases place mRect at
    // (1, 1), so a band 40 high covers 1 to 41 while its colours run from 0 to 40, and the last
    // unit takes the end colour by Qt's default pad spread.
    QLinearGradient gradient(
        QPointF(0.0, 0.0), acrossX ? QPointF(rect.width(), 0.0) : QPointF(0.0, rect.height()));
    QColor edge = colour;
    edge.setAlpha(int(edgeAlpha));
    QColor centre = colour;
    centre.setAlpha(128);
    gradient.setColorAt(0.0, edge);
    gradient.setColorAt(0.5, centre);
    gradient.setColorAt(1.0, edge);
    return gradient;
}

struct BandCase
{
    const char* mName;
    QRectF mRect;
    QPointF mOrigin;
    // True when the colours change along x, so that the band is uniform along y; false the other
    // way round. It picks the gradient's axis in BandGradient and is also what Fill is told.
    bool mAcrossX;
    bool mAntialiased;
    QImage::Format mFormat;
    // Extra painter state such as a clip, a scale or an opacity. An empty function is skipped.
    std::function<void(QPainter&)> mSetUp;
    // Whether the band may come from the image; elsewhere it must be left to the caller.
    bool mFromImage;
    // A widget's repaint: the part of the picture painted, set before the painter begins as a view
    // sets it.
    QRegion mRepaint = {};
};

// Returns whether the fill painted the band. A null fill gives the reference picture, painted by
// fillRect alone.
bool PaintBand(QImage& image, const BandCase& c, ZGradientBandFill* fill, const QColor& colour)
{
    // This has to come before the painter is made, because a raster engine takes up its system
    // clip when painting begins. The default empty region means no limit.
    image.paintEngine()->setSystemClip(c.mRepaint);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, c.mAntialiased);
    if (c.mSetUp)
        c.mSetUp(painter);
    // Translating after mSetUp keeps the clips of the cases in image pixels; the other way round
    // they would move along with the band.
    painter.translate(c.mOrigin);
    const QLinearGradient gradient = BandGradient(c.mRect, c.mAcrossX, colour, 8.0);
    // A Fill that answers false must not have drawn anything: fillRect then paints the band in
    // full, and pixels already touched would be blended twice and differ from the reference.
    const bool fromImage = fill && fill->Fill(&painter, c.mRect, gradient, c.mAcrossX);
    if (!fromImage)
        painter.fillRect(c.mRect, gradient);
    painter.end();
    // The system clip belongs to the image's engine and outlives the painter, so it is taken off
    // again here.
    image.paintEngine()->setSystemClip(QRegion());
    return fromImage;
}

// For tests in which the colour does not matter; both the reference and the tested picture get
// this same one.
bool PaintBand(QImage& image, const BandCase& c, ZGradientBandFill* fill)
{
    return PaintBand(image, c, fill, QColor(30, 90, 200));
}

// A band filled from its ends has the very pixels of filling it, at any pixel fraction, on both axes;
// where that cannot be promised the caller fills it.
TEST(ZGradientBandFill, ABandFilledFromItsEndsHasThePixelsOfFillingIt)
{
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    // The rectangle is captured by value because the inner lambda runs later, inside PaintBand,
    // when clipTo has long returned.
    const auto clipTo = [](QRectF rect) { return [rect](QPainter& p) { p.setClipRect(rect); }; };
    // The expected answer depends on how a band is cut. A painter clip from x = 10 to 130 takes
    // the right end off a band spanning 21.25 to 218.85, and Fill must decline; a widget's repaint
    // cutting the same band must still be served from the image. A clip may cut through the
    // shading, as at x = 130 in a band from 101.6 to 162.2, but not at 130.5, between two pixels.
    const BandCase cases[] = {
        { "across the plot, whole pixels", QRectF(1, 1, 200, 40), QPointF(20, 30), false, true, argb, {},
            true },
        { "across the plot, odd fractions", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true,
            argb, {}, true },
        { "along the plot, odd fractions", QRectF(1, 1, 9.4, 150.2), QPointF(100.6, 10.35), true, true, argb,
            {}, true },
        { "thin band", QRectF(1, 1, 150, 1.4), QPointF(30.5, 90.5), false, true, argb, {}, true },
        { "without antialiasing", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, false, argb, {},
            true },
        { "into opaque pixels", QRectF(1, 1, 9.4, 150.2), QPointF(100.6, 10.35), true, true,
            QImage::Format_RGB32, {}, true },
        { "inside a clip", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true, argb,
            clipTo(QRectF(10, 10, 240, 150)), true },
        { "inside a widget's repaint", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true, argb, {},
            true, QRegion(5, 5, 60, 150) + QRegion(90, 5, 160, 150) },
        { "cut across by a widget's repaint", QRectF(1, 1, 60.6, 150.2), QPointF(100.6, 10.35), true, true,
            argb, {}, true, QRegion(130, 0, 100, 180) },
        { "along the plot, cut at its top by a widget's repaint", QRectF(1, 1, 9.4, 150.2),
            QPointF(100.6, 10.35), true, true, argb, {}, true, QRegion(0, 14, 260, 166) },
        { "along the plot, only its middle repainted", QRectF(1, 1, 9.4, 150.2), QPointF(100.6, 10.35), true,
            true, argb, {}, true, QRegion(0, 60, 260, 30) },
        { "across the plot, cut at both ends by a widget's repaint", QRectF(1, 1, 197.6, 37.3),
            QPointF(20.25, 30.7), false, true, argb, {}, true,
            QRegion(24, 0, 40, 180) + QRegion(150, 50, 60, 10) },
        { "across the plot, only an end repainted", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false,
            true, argb, {}, true, QRegion(212, 0, 40, 180) },
        { "across the plot, an end cut between its edge pixels", QRectF(1, 1, 197.6, 37.3),
            QPointF(20.25, 30.7), false, true, argb, {}, true, QRegion(0, 0, 25, 180) },
        { "along the plot, repainted in a clip", QRectF(1, 1, 60.6, 150.2), QPointF(100.6, 10.35), true, true,
            argb, [](QPainter& p) { p.setClipRect(QRectF(130, 0, 100, 180)); }, true,
            QRegion(0, 40, 240, 50) },
        { "cut by a clip", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true, argb,
            clipTo(QRectF(10, 10, 120, 150)), false },
        { "along the plot, partly beyond the picture", QRectF(1, 1, 348.6, 150.2), QPointF(-118.4, 10.35),
            true, true, argb, {}, true },
        { "along the plot, across a clip's edge", QRectF(1, 1, 60.6, 150.2), QPointF(100.6, 10.35), true,
            true, argb, clipTo(QRectF(130, 0, 100, 180)), true },
        { "across a clip's edge, inside a widget's repaint", QRectF(1, 1, 60.6, 150.2), QPointF(100.6, 10.35),
            true, true, argb, clipTo(QRectF(130, 0, 100, 180)), true,
            QRegion(125, 0, 110, 170) + QRegion(0, 175, 240, 5) },
        { "between pixels of a clip", QRectF(1, 1, 60.6, 150.2), QPointF(100.6, 10.35), true, true, argb,
            clipTo(QRectF(130.5, 0, 100, 180)), false },
        { "ends beyond the picture", QRectF(1, 1, 300, 37.3), QPointF(-20.25, 30.7), false, true, argb, {},
            false },
        { "too short to repeat", QRectF(1, 1, 12, 37.3), QPointF(20.25, 30.7), false, true, argb, {}, false },
        { "into unpremultiplied pixels", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true,
            QImage::Format_ARGB32, {}, false },
        { "scaled", QRectF(1, 1, 97.6, 37.3), QPointF(20.25, 30.7), false, true, argb,
            [](QPainter& p) { p.scale(1.5, 1.0); }, false },
        { "see-through painter", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true, argb,
            [](QPainter& p) { p.setOpacity(0.5); }, false },
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.mName);
        QImage expected = BandBackground(c.mFormat);
        PaintBand(expected, c, nullptr);
        ZGradientBandFill fill;
        // The second round uses the same fill on a fresh background, so it meets whatever the
        // first round left in the fill and must give the same answer and the same pixels.
        for (int paint = 0; paint < 2; ++paint) {
            QImage actual = BandBackground(c.mFormat);
            EXPECT_EQ(PaintBand(actual, c, &fill), c.mFromImage) << paint;
            // FilledFromImage has to agree with what the Fill call just before it returned, for
            // declined bands too.
            EXPECT_EQ(fill.FilledFromImage(), c.mFromImage);
            EXPECT_EQ(FirstPixelDifference(actual, expected), QString()) << paint;
        }
    }
}

// Every pixel fraction of a band's place and size, as a moving value gives them.
TEST(ZGradientBandFill, EveryFractionOfPlaceAndSizeFillsAlike)
{
    for (bool acrossX : { false, true }) {
        for (int step = 0; step < 40; ++step) {
            // Runs from 0 to 0.975 in steps of 0.025. At f = 0.5 a band shaded along x is 6.5 wide
            // at origin x 30.685, so its left edge falls at 31.685: place and size change
            // together, by different amounts.
            const double f = step / 40.0;
            const QRectF rect
                = acrossX ? QRectF(1, 1, 5 + 3 * f, 120 + f) : QRectF(1, 1, 180 + f, 20 + 7 * f);
            const BandCase c { "", rect, QPointF(30 + f * 1.37, 20 + f), acrossX, true,
                QImage::Format_ARGB32_Premultiplied, {}, true };
            SCOPED_TRACE(testing::Message() << (acrossX ? "along " : "across ") << f);
            QImage expected = BandBackground(c.mFormat);
            PaintBand(expected, c, nullptr);
            QImage actual = BandBackground(c.mFormat);
            // A new fill for each step, so no band can profit from the image of the one before.
            ZGradientBandFill fill;
            ASSERT_TRUE(PaintBand(actual, c, &fill));
            ASSERT_EQ(FirstPixelDifference(actual, expected), QString());
        }
    }
}

// One fill painting band after band, as an overlay does from paint to paint: each has the pixels of
// filling it, whatever the band before.
TEST(ZGradientBandFill, EachBandInTurnHasThePixelsOfFillingIt)
{
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    // The order matters, since each entry is painted with the state its predecessor left in the
    // shared fill. Place, height, antialiasing and repaint region change in turn, and "again"
    // repeats "first" exactly.
    const BandCase bands[] = {
        { "first", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true, argb, {}, true },
        { "again", QRectF(1, 1, 197.6, 37.3), QPointF(20.25, 30.7), false, true, argb, {}, true },
        { "moved by a fraction", QRectF(1, 1, 197.6, 37.3), QPointF(20.5, 30.7), false, true, argb, {},
            true },
        { "taller", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, true, argb, {}, true },
        { "without antialiasing", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, false, argb, {},
            true },
        { "part repainted", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, true, argb, {}, true,
            QRegion(0, 40, 260, 12) },
        { "another part repainted", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, true, argb, {},
            true, QRegion(0, 52, 260, 40) },
        { "whole again", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, true, argb, {}, true },
        // Repaints that hold all of the band across, each cut elsewhere: the piece from before serves.
        { "repainted whole across", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, true, argb, {},
            true, QRegion(0, 10, 260, 80) },
        { "repainted elsewhere, whole across", QRectF(1, 1, 197.6, 39.1), QPointF(20.5, 30.7), false, true,
            argb, {}, true, QRegion(60, 0, 90, 120) + QRegion(180, 25, 30, 60) },
    };
    // Each band in two colours, the second band taking up the colour the first left off with: every
    // change from one paint to the next is the only one.
    const QColor colours[] = { QColor(30, 90, 200), QColor(200, 40, 20) };
    ZGradientBandFill fill;
    for (int band = 0; band < int(std::size(bands)); ++band) {
        const BandCase& c = bands[band];
        for (int turn = 0; turn < 2; ++turn) {
            // Band 0 takes colours 0 then 1, band 1 takes 1 then 0, band 2 takes 0 then 1. The
            // step from one band to the next therefore keeps the colour, and the step within a
            // band changes nothing else.
            const QColor& colour = colours[(band + turn) % 2];
            SCOPED_TRACE(testing::Message() << c.mName << " " << colour.name().toStdString());
            QImage expected = BandBackground(c.mFormat);
            PaintBand(expected, c, nullptr, colour);
            QImage actual = BandBackground(c.mFormat);
            EXPECT_TRUE(PaintBand(actual, c, &fill, colour));
            EXPECT_EQ(FirstPixelDifference(actual, expected), QString());
        }
    }
}

// A gradient whose colours change along the band's length is not a band: left to the caller.
TEST(ZGradientBandFill, AGradientAlongTheLengthIsLeftToTheCaller)
{
    QImage image = BandBackground(QImage::Format_ARGB32_Premultiplied);
    // Declared after the image, so it is destroyed, and painting ended, before the image goes.
    QPainter painter(&image);
    ZGradientBandFill fill;
    const QRectF rect(10, 10, 200, 30);
    // The gradient runs along x while the false says that y is the shaded axis, so the colours
    // would change along the band's length.
    EXPECT_FALSE(fill.Fill(&painter, rect, BandGradient(rect, true, Qt::red, 8.0), false));
    // A diagonal gradient changes along both axes, so neither value of the flag could make it a
    // band.
    EXPECT_FALSE(fill.Fill(&painter, rect, QLinearGradient(0, 0, 20, 20), true));
}

} // namespace
