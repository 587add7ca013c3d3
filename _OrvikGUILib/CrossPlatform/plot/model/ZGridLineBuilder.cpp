/*
 * Turns one axis's division values into pixel positions for its grid lines. Build first checks the
 * counts, then what is shown, then the step, and appends to the caller's lists only after all
 * three pass. A single loop places each major and the minors that follow it. Both lists keep what
 * they held before, so clearing them is left to the caller.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZGridLineBuilder.h"

#include <QDebug>
#include <QString>

#include <cmath>

namespace {

void LogSafetyExit(const char* caller, const ZGridLineBuilder::Parameters& p)
{
    const int decimals = std::max(0, std::min(p.mDecimals, 17));
    qDebug().noquote() << QStringLiteral("%1 SAFETY EXIT: First Major-%2 Size-%3 Unit Maximum-%4")
                              .arg(QString::fromLatin1(caller))
                              .arg(p.mFirstMajor, 0, 'f', decimals)
                              .arg(p.mMajorSize, 0, 'f', decimals)
                              .arg(p.mMaximum, 0, 'f', decimals);
}

} // namespace

ZGridLineBuilder::Outcome ZGridLineBuilder::Build(const char* caller, const Parameters& p, bool showMajor,
    bool showMinor, const std::function<double(double)>& toPixel, QVector<double>& majors,
    QVector<double>& minors)
{
    if (p.mMajorCount < 0 || p.mMajorCount > MaximumMajorLines || p.mMinorCount < 0
        || p.mMinorCount > MaximumMinorDivisions) {
        qDebug().noquote() << QStringLiteral("%1 INVALID Input: Major-%2 Minor-%3")
                                  .arg(QString::fromLatin1(caller))
                                  .arg(p.mMajorCount)
                                  .arg(p.mMinorCount);
        return Outcome::Invalid;
    }
    if (!showMajor && !showMinor)
        return Outcome::Hidden;
    // A step that cannot move the value forward would only repeat the first line.
    if (!std::isfinite(p.mFirstMajor) || !std::isfinite(p.mMaximum) || !std::isfinite(p.mMajorSize)
        || p.mMajorSize <= 0.0 || p.mFirstMajor + p.mMajorSize <= p.mFirstMajor) {
        LogSafetyExit(caller, p);
        return Outcome::SafetyExit;
    }
    const double minorSize = p.mMinorCount > 0 ? p.mMajorSize / p.mMinorCount : 0.0;
    // Two divisions are the least that give a line between majors: size 10 with 5 divisions puts
    // minors 2, 4, 6 and 8 past each major.
    const bool minorLines = showMinor && p.mMinorCount >= 2;
    QVector<double>& majorTarget = showMajor ? majors : minors;
    int budget = MaximumMajorLines;
    for (int step = 0; step < MaximumMajorLines; ++step) {
        // Multiplying from the first major keeps rounding errors from adding up over the steps.
        const double v = p.mFirstMajor + step * p.mMajorSize;
        if (!(v <= p.mMaximum))
            break;
        if (!(v > -p.mZeroTolerance && v < p.mZeroTolerance))
            majorTarget.append(toPixel(v));
        if (minorLines) {
            double minor = v;
            for (int k = 1; k < p.mMinorCount; ++k) {
                minor += minorSize;
                minors.append(toPixel(minor));
            }
        }
        --budget;
    }
    // The budget reaches zero after 100 majors, even when the hundredth is the last one needed.
    if (budget > 0)
        return Outcome::Built;
    LogSafetyExit(caller, p);
    return Outcome::SafetyExit;
}
