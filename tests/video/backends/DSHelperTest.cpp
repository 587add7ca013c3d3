/*
 * Checks the DSHelper functions against fixed inputs: volume in percent, texts of result codes,
 * numbers and subtypes, and the choice of a capture format. No camera is needed, since the offered
 * formats are built by hand in Entry. Frame times count units of 100 ns, so a rate is 10000000
 * divided by the frame time.
 */
#include "video/backends/DSHelper.h"

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

TEST(DSHelper, PercentToVolumeFollowsTheDecibelCurveAndItsEnds)
{
    // The curve is 2000 * log10(percent / 100): 50 gives -602.06, and 99 gives -8.73, which has to
    // round to -9. Zero has no logarithm, so it shares the floor with negative values.
    const struct
    {
        int mPercent;
        qint32 mVolume;
    } cases[] = { { -5, -10000 }, { 0, -10000 }, { 1, -4000 }, { 10, -2000 }, { 50, -602 }, { 99, -9 },
        { 100, 0 }, { 250, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(DSHelper::PercentToVolume(c.mPercent), c.mVolume) << c.mPercent;
}

TEST(DSHelper, TextsOfResultsNumbersAndSubtypes)
{
    // Negative as a qint32, but printed by its bits in eight digits; a small code is padded to
    // four.
    EXPECT_EQ(DSHelper::HResultText(qint32(0x80004005u)), QStringLiteral("0x80004005"));
    EXPECT_EQ(DSHelper::HResultText(22), QStringLiteral("0x0016"));
    EXPECT_EQ(DSHelper::IntText(-42), QStringLiteral("-42"));
    EXPECT_EQ(DSHelper::SubtypeText(QString()), QStringLiteral("Unknown Video Format"));
    EXPECT_EQ(DSHelper::SubtypeText(QStringLiteral("YUY2")), QStringLiteral("YUY2"));
    const QUuid guid(0x1a, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    EXPECT_EQ(DSHelper::GuidText(guid), QStringLiteral("{0000001a-0002-0003-0405-060708090a0b}"));
}

constexpr quint32 Yuyv = 0x56595559;
constexpr quint32 Mjpg = 0x47504a4d;

V4l2CaptureFormat Entry(quint32 pixelFormat, int width, int height, qint64 minTime, qint64 maxTime)
{
    V4l2CaptureFormat entry;
    entry.mPixelFormat = pixelFormat;
    entry.mSize = QSize(width, height);
    entry.mMinFrameTime = minTime;
    entry.mMaxFrameTime = maxTime;
    return entry;
}

TEST(DSHelper, SelectCaptureFormatHoldsTheRateAndNeedsTheExactSizeInTheCurrentFormat)
{
    // 30 fps to 5 fps at 640x480, 15 fps only at 1280x720; the JPEG entry is never taken.
    const QVector<V4l2CaptureFormat> formats = { Entry(Mjpg, 640, 480, 166667, 333333),
        Entry(Yuyv, 640, 480, 333333, 2000000), Entry(Yuyv, 1280, 720, 666667, 666667) };
    V4l2CaptureFormat current = Entry(Yuyv, 320, 240, 333333, 333333);
    current.mFrameTime = 333333;
    // A rate out of range returns InvalidArg and still fills in the nearest limit: 60 fps asks for
    // 166667, below the shortest 333333, and 2 fps for 5000000, above the longest 2000000.
    const struct
    {
        const char* mName;
        QSize mSize;
        double mFps;
        MediaResult mResult;
        qint64 mFrameTime;
    } cases[] = {
        { "rate inside", QSize(640, 480), 10.0, MediaResults::Ok, 1000000 },
        { "rounded frame time", QSize(640, 480), 29.97, MediaResults::Ok, 333667 },
        { "faster than the camera", QSize(640, 480), 60.0, MediaResults::InvalidArg, 333333 },
        { "slower than the camera", QSize(640, 480), 2.0, MediaResults::InvalidArg, 2000000 },
        { "discrete interval", QSize(1280, 720), 15.0, MediaResults::Ok, 666667 },
        { "no rate", QSize(640, 480), 0.0, MediaResults::InvalidArg, 333333 },
    };
    for (const auto& c : cases) {
        V4l2CaptureFormat chosen;
        EXPECT_EQ(DSHelper::SelectCaptureFormat(formats, current, c.mSize, c.mFps, chosen), c.mResult)
            << c.mName;
        EXPECT_EQ(chosen.mPixelFormat, Yuyv) << c.mName;
        EXPECT_EQ(chosen.mSize, c.mSize) << c.mName;
        EXPECT_EQ(chosen.mFrameTime, c.mFrameTime) << c.mName;
    }

    // The 1x1 size is a marker: a failed choice must leave the caller's entry as it was.
    V4l2CaptureFormat untouched = Entry(0, 1, 1, 0, 0);
    EXPECT_EQ(DSHelper::SelectCaptureFormat(formats, current, QSize(800, 600), 30.0, untouched),
        MediaResults::Fail);
    EXPECT_EQ(untouched.mSize, QSize(1, 1));
    // Only JPEG offers 640x480 at 60 fps, but the current format is kept.
    current.mPixelFormat = Yuyv;
    V4l2CaptureFormat chosen;
    EXPECT_EQ(DSHelper::SelectCaptureFormat({ formats[0] }, current, QSize(640, 480), 60.0, chosen),
        MediaResults::Fail);

    // With nothing offered the current format comes back whole, and the size and rate asked for
    // are ignored.
    EXPECT_EQ(DSHelper::SelectCaptureFormat({}, current, QSize(800, 600), 30.0, chosen), MediaResults::Ok);
    EXPECT_EQ(chosen.mSize, current.mSize);
    EXPECT_EQ(chosen.mFrameTime, current.mFrameTime);
}

} // namespace
