/*
 * Runs MFHelper through three kinds of work: lookups by video subtype, comparison of times with a
 * tolerance, and numbers turned into text. One table drives the subtype lookups, so each
 * identifier passes through the format code, image format and pixel size calls in turn. The
 * remaining tests compare with literal values picked at the edges of the ranges.
 */
#include "video/backends/MFHelper.h"

#include "video/services/VideoFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace OrvikVideo;

namespace {

// The expected answers for one subtype. The subtype is a function pointer, so the identifier is
// fetched when the test runs; a lambda without captures fits too, as the null row shows.
struct SubtypeCase
{
    const char* mName;
    QUuid (*mSubtype)();
    int mCode;
    QImage::Format mImageFormat;
    MediaResult mBytesResult;
    // Bytes per pixel form a fraction because NV12 needs 3/2, which is 12 bits for a pixel. Rows
    // with InvalidArg still expect 4/1 to be written.
    int mNumerator;
    int mDenominator;
};

const SubtypeCase SubtypeCases[] = {
    { "ARGB32", MFHelper::SubtypeARGB32, ZVideoFormat::ARGB32, QImage::Format_ARGB32, MediaResults::Ok, 4,
        1 },
    { "RGB32", MFHelper::SubtypeRGB32, ZVideoFormat::RGB32, QImage::Format_RGB32, MediaResults::Ok, 4, 1 },
    { "RGB24", MFHelper::SubtypeRGB24, ZVideoFormat::RGB24, QImage::Format_RGB888, MediaResults::Ok, 3, 1 },
    { "YUY2", MFHelper::SubtypeYUY2, ZVideoFormat::YUY2, QImage::Format_Invalid, MediaResults::InvalidArg, 4,
        1 },
    { "YV12", MFHelper::SubtypeYV12, ZVideoFormat::YV12, QImage::Format_Invalid, MediaResults::InvalidArg, 4,
        1 },
    { "IYUV", MFHelper::SubtypeIYUV, ZVideoFormat::YUV420P, QImage::Format_Invalid, MediaResults::InvalidArg,
        4, 1 },
    { "NV12", MFHelper::SubtypeNV12, ZVideoFormat::NV12, QImage::Format_Invalid, MediaResults::Ok, 3, 2 },
    { "PCM", MFHelper::SubtypeAudioPCM, -1, QImage::Format_Invalid, MediaResults::InvalidArg, 4, 1 },
    { "null", [] { return QUuid(); }, -1, QImage::Format_Invalid, MediaResults::InvalidArg, 4, 1 },
};

TEST(MFHelper, SubtypesMapToTheirCodesImageFormatsAndPixelSizes)
{
    for (const SubtypeCase& entry : SubtypeCases) {
        SCOPED_TRACE(entry.mName);
        const QUuid subtype = entry.mSubtype();
        EXPECT_EQ(MFHelper::PixelFormatCode(subtype), entry.mCode);
        EXPECT_EQ(MFHelper::IsConvertibleSubtype(subtype), entry.mCode >= 0);
        EXPECT_EQ(MFHelper::ImageFormatForSubtype(subtype), entry.mImageFormat);
        // No row expects 0, so a call that leaves these untouched fails even where it returns
        // InvalidArg.
        int numerator = 0;
        int denominator = 0;
        EXPECT_EQ(MFHelper::GetBytesPerPixel(subtype, numerator, denominator), entry.mBytesResult);
        EXPECT_EQ(numerator, entry.mNumerator);
        EXPECT_EQ(denominator, entry.mDenominator);
    }
}

TEST(MFHelper, SubtypesAreTheFourCharacterCodeIdentifiers)
{
    // The first group holds the four characters with the first one in the lowest byte: in
    // 3231564e, 4e is N, 56 is V, 31 is 1 and 32 is 2. RGB32 has a small number there instead of
    // characters.
    EXPECT_EQ(MFHelper::SubtypeNV12(), QUuid(QStringLiteral("{3231564e-0000-0010-8000-00aa00389b71}")));
    EXPECT_EQ(MFHelper::SubtypeRGB32(), QUuid(QStringLiteral("{00000016-0000-0010-8000-00aa00389b71}")));
    EXPECT_EQ(MFHelper::VideoSubtypeText(MFHelper::SubtypeYUY2()),
        QStringLiteral("MFVideoFormat: {32595559-0000-0010-8000-00aa00389b71}"));
}

TEST(MFHelper, TimesCompareWithAStrictTolerance)
{
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    struct Case
    {
        qint64 mA, mB, mTolerance;
        int mResult;
    };
    // Times are equal only when they differ by less than the tolerance: 0 and 4 match within 5, 0
    // and 5 do not. With a tolerance of 0 even 7 and 7 do not match, and the answer is 1 because
    // the first is not the smaller. The distance from Min to Max does not fit in a qint64, so
    // these rows fail if a plain subtraction wraps.
    const Case cases[] = {
        { 0, 5, 5, -1 },
        { 5, 0, 5, 1 },
        { 0, 4, 5, 0 },
        { 4, 0, 5, 0 },
        { 7, 7, 0, 1 },
        { 7, 7, 1, 0 },
        { Min, Max, Max, -1 },
        { Max, Min, 1, 1 },
        { -3, 3, 7, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MFHelper::CompareTimesWithTolerance(c.mA, c.mB, c.mTolerance), c.mResult)
            << c.mA << " " << c.mB << " " << c.mTolerance;
}

TEST(MFHelper, NumbersAsText)
{
    // Hex is padded to at least four digits, and longer values are not cut.
    EXPECT_EQ(MFHelper::ToHexString(0x1f), QStringLiteral("001f"));
    EXPECT_EQ(MFHelper::ToHexString(0), QStringLiteral("0000"));
    EXPECT_EQ(MFHelper::ToHexString(0x80070057u), QStringLiteral("80070057"));
    // The largest 32-bit unsigned value, which would come out as -1 if it passed through a signed
    // int.
    EXPECT_EQ(MFHelper::ToDecimalString(4294967295u), QStringLiteral("4294967295"));
    EXPECT_EQ(MFHelper::ToDecimalString(0), QStringLiteral("0"));
}

} // namespace
