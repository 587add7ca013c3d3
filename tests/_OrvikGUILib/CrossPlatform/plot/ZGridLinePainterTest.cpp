/*
 * Compares ZGridLinePainter::Draw with QPainter's own cosmetic pen over 3000 generated scenes.
 * Each round builds a noisy background, a transform, up to nine lines, a colour and sometimes a
 * clip, then paints the same scene both ways on copies of the background. The two images must
 * match in every pixel. The generator has a fixed seed and the kinds of scene follow from the
 * round number, so a failing round can be repeated.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZGridLinePainter.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Alpha stays at 255, which keeps the random colours valid in the premultiplied format as well.
// The noise makes a wrong blend or a misplaced pixel show up.
QImage Noise(QImage::Format format, std::mt19937& random)
{
    QImage image(90, 90, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(int(random() % 256), int(random() % 256), int(random() % 256), 255));
    }
    return image;
}

// Whole, nearly whole and sixty-fourth pixel places, besides arbitrary ones.
double Place(std::mt19937& random, int kind, double from, double span)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double value = from + unit(random) * span;
    // For a value of 12.3, kind 1 gives 12, kind 2 stays within 0.00000005 of 12, kind 3 gives
    // 787/64 = 12.296875 and kind 4 stays within 1/128 of 12. Kind 0 keeps 12.3.
    switch (kind) {
    case 1:
        return std::round(value);
    case 2:
        return std::round(value) + (unit(random) - 0.5) * 1e-7;
    case 3:
        return std::round(value * 64.0) / 64.0;
    case 4:
        return std::round(value) + (unit(random) - 0.5) / 64.0;
    default:
        return value;
    }
}

} // namespace

// A page's zoom, a graph's sub-pixel place, translucent grid colours over any background, a clip,
// crossing lines, lines past and at the image's edges, slanted and empty lines: every pixel as the
// cosmetic pen draws it.
TEST(ZGridLinePainterTest, GivesThePixelsOfTheCosmeticPen)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scales[] = { 1.0, 57.0 / 65.0, 0.5, 1.75 };
    for (int round = 0; round < 3000; ++round) {
        const QImage::Format format = round % 2 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        const QImage background = Noise(format, random);
        // The last kind lands within a sixty-fourth of a pixel's edge on the device.
        const int kind = round % 5;
        // Round 6, for example, has kind 1 and takes scales[2], 0.5. Kind 3 draws a scale between
        // 0.3 and 2.3, and kind 4 needs exactly 1 so that its small offsets reach the device
        // unscaled.
        const double scale = kind == 4 ? 1.0 : round % 5 == 3 ? 0.3 + 2.0 * unit(random) : scales[round % 4];
        QTransform transform(scale, 0, 0, scale, 4.0 * unit(random) - 2.0, 4.0 * unit(random) - 2.0);
        // Whole offsets keep kind 4 lines close to their whole device positions; a fractional
        // shift would move them away.
        if (round % 7 == 0 || kind == 4)
            transform
                = QTransform(scale, 0, 0, scale, std::round(transform.dx()), std::round(transform.dy()));
        QVector<QLineF> lines;
        const int count = 1 + round % 9;
        for (int i = 0; i < count; ++i) {
            // Places run from -5 to 105 while the image is 90 pixels wide, so some lines fall
            // partly or wholly outside.
            const double across = Place(random, kind, -5.0, 110.0);
            double start = Place(random, kind, -5.0, 60.0);
            double end = start + Place(random, kind, 0.0, 110.0);
            if (i % 5 == 3)
                std::swap(start, end);
            if (i % 11 == 10)
                end = start;
            // Even lines are horizontal and odd ones vertical, which lets them cross and blend
            // twice where the colour is translucent.
            QLineF line = i % 2 ? QLineF(across, start, across, end) : QLineF(start, across, end, across);
            if (round % 13 == 12 && i == 0)
                line.setP2(line.p2() + QPointF(0.5, 3.0));
            lines.append(line);
        }
        const QColor colour(int(random() % 256), int(random() % 256), int(random() % 256),
            round % 3 == 0 ? 255 : int(random() % 256));
        const bool clipped = round % 6 == 5;
        // Drawn in unclipped rounds too, so the random values of later rounds do not depend on
        // whether this one clips.
        const QRectF clip(30.0 * unit(random), 30.0 * unit(random), 60.0 * unit(random), 60.0 * unit(random));

        QImage expected = background;
        {
            // The painter's scope closes before the images are compared, so painting has ended by
            // then.
            QPainter painter(&expected);
            painter.setTransform(transform);
            // The clip is set after the transform and is therefore given in the same logical
            // coordinates as the lines.
            if (clipped)
                painter.setClipRect(clip);
            QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            // A cosmetic pen stays one device pixel wide at any scale, which is the look that Draw
            // has to reproduce.
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.drawLines(lines);
        }
        QImage actual = background;
        {
            QPainter painter(&actual);
            painter.setTransform(transform);
            if (clipped)
                painter.setClipRect(clip);
            ZGridLinePainter::Draw(painter, lines, colour);
            // Draw must hand the painter back with the caller's transform in place.
            EXPECT_EQ(painter.transform(), transform);
        }
        ASSERT_TRUE(actual == expected) << "round " << round << " scale " << scale << " lines " << count;
    }
}
