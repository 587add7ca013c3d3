/*
 * Runs the frame filter on pixmaps and checks the resulting colours together with the log, whose
 * step lines tell which passes ran. One colour pixmaps make the expected arithmetic easy to
 * follow, and opposite corners are read to see that the whole frame was covered. Further cases
 * cover transparency, source formats with odd sizes, and a null pixmap. The filter changes the
 * pixmap handed to it, so each case starts from a fresh one.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcFrameFilter.h"
#include "tests/support/LogCapture.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <limits>

namespace {
// The common start of the step lines; the failure line for a null pixmap continues differently and
// is not counted by it.
const QString StepLine = QStringLiteral("ImageProc::FilterFrame Type = ");

QPixmap Filled(const QColor& colour, int width = 9, int height = 5)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}
} // namespace

// One step line comes in any case, plus one each for grey, invert and gain with bias. "everything"
// shows the order: blue 255 becomes grey 29, inverted 226, then 2 * 226 + 10 saturates to 255.
// With the gain before the inversion it would end at 187.
TEST(ImageProcFrameFilterTest, EachSettingChangesTheChannelsInTurn)
{
    // A gain that is not a number must count as no gain at all: the colours stay and only the
    // first step line appears. A gain of 1 + 1e-15, by contrast, does run its pass, although no
    // colour changes.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* mName;
        bool mGrey;
        bool mInvert;
        double mGain;
        // The bias is added after the gain and the sum is clipped to 0..255: 100 * 2 + 10 = 210,
        // while 200 * 2 + 10 = 410 gives 255. Halves go to the even neighbour, so a gain of 0.5
        // turns 5 into 2 and 255 into 128.
        double mBias;
        QColor mIn;
        QColor mOut;
        int mStepLines; // log lines of the passes that ran
    } cases[] = {
        { "identity", false, false, 1.0, 0.0, QColor(10, 20, 30), QColor(10, 20, 30), 1 },
        { "gain and bias saturate", false, false, 2.0, 10.0, QColor(100, 200, 0), QColor(210, 255, 10), 2 },
        { "grey", true, false, 1.0, 0.0, QColor(255, 0, 0), QColor(76, 76, 76), 2 },
        { "grey then invert", true, true, 1.0, 0.0, QColor(255, 0, 0), QColor(179, 179, 179), 3 },
        { "invert", false, true, 1.0, 0.0, QColor(0, 100, 255), QColor(255, 155, 0), 2 },
        { "gain just above one", false, false, 1.0 + 1e-15, 0.0, QColor(10, 20, 30), QColor(10, 20, 30), 2 },
        { "bias far below", false, false, 2.0, -300.0, QColor(128, 255, 0), QColor(0, 210, 0), 2 },
        { "bias far above", false, false, 1.0, 300.0, QColor(0, 1, 2), QColor(255, 255, 255), 2 },
        { "gain rounds", false, false, 0.5, 0.0, QColor(3, 5, 255), QColor(2, 2, 128), 2 },
        { "everything", true, true, 2.0, 10.0, QColor(0, 0, 255), QColor(255, 255, 255), 4 },
        { "gain not a number", false, false, nan, 0.0, QColor(10, 20, 30), QColor(10, 20, 30), 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QPixmap frame = Filled(c.mIn);
        LogCapture log;
        ImageProc::FilterFrame(frame, c.mGrey, c.mInvert, c.mGain, c.mBias);
        ASSERT_EQ(frame.size(), QSize(9, 5));
        const QImage image = frame.toImage();
        EXPECT_EQ(image.pixelColor(0, 0), c.mOut);
        EXPECT_EQ(image.pixelColor(8, 4), c.mOut);
        EXPECT_EQ(log.Count(StepLine), c.mStepLines);
        EXPECT_TRUE(log.Contains(StepLine + QStringLiteral(" 24")));
    }
}

TEST(ImageProcFrameFilterTest, SeeThroughFramesComeBackOpaque)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(100, 50, 20, 0));
    QPixmap frame = QPixmap::fromImage(image);
    // Makes sure that the pixmap kept its alpha, without which the check at the end would prove
    // nothing.
    ASSERT_TRUE(frame.hasAlphaChannel());
    // Neutral settings, so the opaque result does not depend on any of the optional passes.
    ImageProc::FilterFrame(frame, false, false, 1.0, 0.0);
    EXPECT_EQ(frame.toImage().pixelColor(3, 2).alpha(), 255);
}

TEST(ImageProcFrameFilterTest, StillsOfAnyFormatAndOddSizesAreFilteredInPlace)
{
    const struct
    {
        QImage::Format mFormat;
        QSize mSize;
    } cases[] = {
        { QImage::Format_Grayscale8, QSize(13, 7) },
        { QImage::Format_Indexed8, QSize(11, 3) },
        { QImage::Format_RGB888, QSize(5, 9) },
        { QImage::Format_RGB16, QSize(3, 3) },
        { QImage::Format_RGB32, QSize(1, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFormat);
        QImage still(c.mSize, QImage::Format_RGB32);
        // Black and white survive every format's colour depth.
        still.fill(Qt::black);
        // In the 1 by 1 case this overwrites the only black pixel, which is why the check of the
        // first corner is left out for that size.
        still.setPixelColor(c.mSize.width() - 1, c.mSize.height() - 1, Qt::white);
        still = still.convertToFormat(c.mFormat);
        ASSERT_EQ(still.format(), c.mFormat);
        QPixmap frame = QPixmap::fromImage(still);
        ImageProc::FilterFrame(frame, false, true, 1.0, 0.0);
        const QImage filtered = frame.toImage();
        ASSERT_EQ(filtered.size(), c.mSize);
        if (c.mSize != QSize(1, 1))
            EXPECT_EQ(filtered.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(filtered.pixelColor(c.mSize.width() - 1, c.mSize.height() - 1), QColor(Qt::black));
    }
}

TEST(ImageProcFrameFilterTest, AFrameWithoutPixelsIsLeftAsItWasWithOneLogLine)
{
    QPixmap frame;
    LogCapture log;
    // Every pass is asked for, yet the missing pixels must be noticed once up front and not
    // reported per pass.
    ImageProc::FilterFrame(frame, true, true, 2.0, 10.0);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(log.Count(QStringLiteral("ImageProc::FilterFrame :")), 1);
}
