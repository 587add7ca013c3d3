/*
 * Converts raw readings by a straight line through two points held in the first four params. The
 * line is worked out anew for each value, so a changed point takes effect at the next row. With
 * the delay set, one reading is held back between rows.
 */
#include "hardware/macros/OrvikMacroSimpleCal.h"

#include <QStringList>

#include <algorithm>

OrvikMacroSimpleCal::OrvikMacroSimpleCal(bool sensorStored, bool delay)
    : mDelay(delay)
    , mSensorStored(sensorStored)
{
    mInputClass = sensorStored ? FactoryCalClass : UserCalClass;
}

void OrvikMacroSimpleCal::SetPointFlags(const QString& calFlags)
{
    // Empty parts are dropped before the count, and a part that is no integer reads as 0, which
    // leaves its flag false.
    const QStringList parts = calFlags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return;
    mPointFlagA = parts[1].trimmed().toInt() != 0;
    mPointFlagB = parts[3].trimmed().toInt() != 0;
}

void OrvikMacroSimpleCal::Reset()
{
    OrvikMeasurementMacro::Reset();
    mHavePrevious = false;
}

double OrvikMacroSimpleCal::GetSlope() const
{
    return (mParams[3] - mParams[1]) / (mParams[2] - mParams[0]);
}

double OrvikMacroSimpleCal::GetIntercept() const
{
    // The mean of the two points' intercepts, which rounds alike for both.
    const double slope = GetSlope();
    // For the points (1, 10) and (3, 20) the slope is 5 and this gives (30 - 4 * 5) / 2 = 5.
    return ((mParams[1] + mParams[3]) - (mParams[0] + mParams[2]) * slope) / 2;
}

void OrvikMacroSimpleCal::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    double raw = input->GetValue();
    if (mDelay && !mSingleReading) {
        // The first row after a reset is only stored. Raw values 1 then 3 give nothing on the
        // first row and the calibrated 1 on the second.
        if (!mHavePrevious) {
            mHavePrevious = true;
            mPreviousTime = input->GetTime();
            mPreviousValue = raw;
            mHasValue = false;
            return;
        }
        mTime = CurrentBlock().mTime;
        raw = mPreviousValue;
        mPreviousTime = input->GetTime();
        mPreviousValue = input->GetValue();
    }
    mValue = GetSlope() * raw + GetIntercept();
}

void OrvikMacroSimpleCal::GetPoint(int point, double& reading, double& standard) const
{
    // Any number other than 2 means the first point.
    const int first = point == 2 ? 2 : 0;
    reading = mParams[static_cast<std::size_t>(first)];
    standard = mParams[static_cast<std::size_t>(first + 1)];
}

void OrvikMacroSimpleCal::SetPoint(int point, double reading, double standard)
{
    const int first = point == 2 ? 2 : 0;
    mParams[static_cast<std::size_t>(first)] = reading;
    mParams[static_cast<std::size_t>(first + 1)] = standard;
}

void OrvikMacroSimpleCal::KeepFactoryPoints()
{
    std::copy(mParams.begin(), mParams.begin() + 4, mFactoryPoints.begin());
}

void OrvikMacroSimpleCal::RestoreFactoryPoints()
{
    // The factory points are zeros until KeepFactoryPoints has run, so that call must come first.
    std::copy(mFactoryPoints.begin(), mFactoryPoints.end(), mParams.begin());
}
