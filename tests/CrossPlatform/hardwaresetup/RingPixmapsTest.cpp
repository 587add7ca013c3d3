/*
 * Compares ellipses drawn through the outline store with ones that QPainter draws directly, over
 * pens of several widths and colours, with and without antialiasing. Both images start from the
 * same background and get the same painter settings, so a difference comes from the store. A last
 * drawing checks that a known outline is reused.
 */
#include "CrossPlatform/hardwaresetup/RingPixmaps.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The largest difference of one colour channel between the two images.
int LargestDifference(const QImage& a, const QImage& b)
{
    // The walk uses the size of the first image, so both must be equally large. Alpha counts as a
    // channel too.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

TEST(RingPixmapsTest, AStoredOutlineLeavesThePixelsOfTheEllipseDrawnDirectly)
{
    const struct
    {
        const char* mName;
        QRect mRect;
        QPen mPen;
        bool mAntialiased;
    } cases[] = {
        { "a port mark", QRect(11, 9, 25, 25), QPen(Qt::yellow, 2), true },
        { "a thin mark", QRect(3, 4, 21, 21), QPen(Qt::yellow, 1), true },
        { "a socket without antialiasing", QRect(20, 22, 9, 9), QPen(Qt::yellow, 2), false },
        { "an oval in grey", QRect(5, 5, 30, 12), QPen(QColor(128, 128, 128, 200), 3), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QImage direct(48, 48, QImage::Format_ARGB32_Premultiplied);
        direct.fill(QColor(40, 60, 80));
        // Copied after the fill, so both drawings blend their soft edges and the half-clear grey
        // pen with the same background.
        QImage stored = direct;
        for (QImage* image : { &direct, &stored }) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing, c.mAntialiased);
            painter.setPen(c.mPen);
            painter.setBrush(Qt::NoBrush);
            if (image == &direct)
                painter.drawEllipse(c.mRect);
            else
                RingPixmaps::DrawEllipse(painter, c.mRect);
        }
        // Blending a stored picture may round differently from drawing directly, so a channel may
        // be off by up to 2 of 255.
        EXPECT_LE(LargestDifference(direct, stored), 2);
        EXPECT_NE(direct, QImage(48, 48, QImage::Format_ARGB32_Premultiplied)) << "something was drawn";
    }
    // Drawing the same outline again takes it from the store.
    const int kept = RingPixmaps::CachedCount();
    // Left unfilled because just the number of stored outlines is read afterwards, not the pixels.
    QImage again(48, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&again);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::yellow, 2));
    // Pen, antialiasing and the 25 by 25 size match the first case, but the corner is at 0, 0
    // instead of 11, 9. An unchanged count shows that the place is not part of what identifies an
    // outline.
    RingPixmaps::DrawEllipse(painter, QRect(0, 0, 25, 25));
    EXPECT_EQ(RingPixmaps::CachedCount(), kept);
}

} // namespace
