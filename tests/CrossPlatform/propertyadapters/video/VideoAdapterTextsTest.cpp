/*
 * Table-driven checks of two static helpers of the recorder adapter, one that turns a frame rate
 * into text and one that moves an exposure value onto a step grid. Each table row is one case, and
 * a failure prints the row's input so it can be found.
 */
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"
#include "video/services/ExposureParameterInfo.h"

#include <gtest/gtest.h>

namespace {

struct RateCase
{
    double mRate;
    const char* mText;
};

TEST(PropertyVideoRecorderAdapterTexts, RatesShowTwoDecimalsOnlyAwayFromWholeNumbers)
{
    const RateCase cases[] = { { 29.97, "29.97" }, { 30.0, "30" }, { 15.0001, "15" }, { 7.5, "7.50" },
        { 59.994, "59.99" }, { 0.004, "0" } };
    for (const RateCase& c : cases)
        EXPECT_EQ(PropertyVideoRecorderAdapter::FrameRateText(c.mRate), QString::fromLatin1(c.mText))
            << c.mRate;
}

struct SnapCase
{
    qint32 mMinimum;
    qint32 mMaximum;
    qint32 mStep;
    qint32 mValue;
    qint32 mSnapped;
};

OrvikVideo::ExposureParameterInfo Range(const SnapCase& c)
{
    OrvikVideo::ExposureParameterInfo range;
    range.mSupported = true;
    range.mMinimum = c.mMinimum;
    range.mMaximum = c.mMaximum;
    range.mStep = c.mStep;
    return range;
}

TEST(PropertyVideoRecorderAdapterTexts, ExposureLevelsSnapFromTheMinimumAndStayInRange)
{
    // Steps count from the minimum and round down: 6 in 1..11 by 2 gives 1 + 2 * 2 = 5, and -7 in
    // -10..10 by 4 stays at -10. A zero or negative step only clamps, so 40 becomes 10. The full
    // 32-bit range is wider than a qint32 can hold; four steps of 1000000000 above its minimum
    // give 1852516352.
    const SnapCase cases[] = {
        { 1, 11, 2, 6, 5 },
        { 1, 11, 2, 7, 7 },
        { 0, 255, 0, 77, 77 },
        { 0, 255, -3, 77, 77 },
        { 0, 10, 0, 40, 10 },
        { -10, 10, 4, -7, -10 },
        { -10, 10, 4, 9, 6 },
        { 1, 11, 2, 100, 11 },
        { 1, 11, 2, -100, 1 },
        { 1, 12, 2, 12, 11 },
        { -2147483647 - 1, 2147483647, 1000000000, 2147483647, 1852516352 },
        // A range the driver reports back to front is not snapped at all.
        { 10, 0, 2, 5, 5 },
    };
    for (const SnapCase& c : cases) {
        EXPECT_EQ(PropertyVideoRecorderAdapter::SnapToStep(c.mValue, Range(c)), c.mSnapped)
            << c.mMinimum << ".." << c.mMaximum << " step " << c.mStep << " value " << c.mValue;
    }
}

} // namespace
