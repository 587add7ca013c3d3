/*
 * Reads heating profiles from their text without keeping any state between calls. Steps cuts the
 * text, KindOf reads the leading digit and the two parameter readers cut by position; the validity
 * checks and GetStepInfo are both built on these. Reading is lenient, with 0 for a bad number, and
 * the limits are enforced only by IsValidStep and IsValidProfile. EstimateSteps walks the steps in
 * order, because the target of one step is the starting temperature of the next.
 */
#include "CrossPlatform/sensortools/MeltTempProfile.h"

#include "CrossPlatform/sensortools/MeltTempStepKind.h"
#include "framework/core/language/ZResourceManager.h"

#include <cmath>
#include <limits>

namespace {

// The first one heats to 250, holds for 600 s, prompts, turns on snapshots every 10 s, ramps to
// 270 over 1200 s and turns the snapshots off. The order must match BuiltInNames, which shares the
// index.
const char* const BuiltInProfiles[MeltTempProfile::BuiltInCount] = {
    "5:250;1:600;2;3:10;0:1200,270;4",
    "5:132;1:600;3:10;0:240,137;4",
    "5:233;1:600;3:10;0:240,239;4",
};
constexpr int BuiltInNames[MeltTempProfile::BuiltInCount] = { 42230, 42231, 42232 };
// Indexed by step kind, so the order must follow MeltTempStepKind from Ramp to HeatTo.
constexpr int KindNames[] = { 42235, 42236, 42237, 42238, 42239, 42234 };
constexpr double SecondsPerDegreeUp = 6.0;
constexpr double SecondsPerDegreeDown = 18.0;

// A number that does not parse reads as 0; so does one no int holds.
double NumberOf(const QString& text)
{
    const double value = text.trimmed().toDouble();
    return std::isfinite(value) ? value : 0.0;
}

int WholeOf(const QString& text)
{
    const double value = NumberOf(text);
    // Checked before the cast, because converting a double that int cannot hold is undefined in
    // C++.
    if (std::fabs(value) >= double(std::numeric_limits<int>::max()))
        return 0;
    return int(value);
}

// A whole number of seconds within the bounds.
bool IsWholeWithin(const QString& text, int lowest, int highest)
{
    bool ok = false;
    // The whole text must be an integer, so "60.5" fails. Comparing in 64 bits keeps a huge number
    // from wrapping into the range.
    const qlonglong value = text.toLongLong(&ok);
    return ok && value >= lowest && value <= highest;
}

bool IsTargetWithin(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value >= MeltTempProfile::LowestTarget
        && value <= MeltTempProfile::HighestTarget;
}

int HeatingSeconds(double from, double to)
{
    // Heating from 20 to 250 gives 230 * 6 = 1380 s; cooling from 270 to 250 gives 20 * 18 = 360
    // s. A result that is not finite or does not fit an int becomes 0.
    const double seconds = from <= to ? (to - from) * SecondsPerDegreeUp : (from - to) * SecondsPerDegreeDown;
    return std::isfinite(seconds) && seconds < double(std::numeric_limits<int>::max()) ? int(seconds) : 0;
}

} // namespace

QStringList MeltTempProfile::Steps(const QString& profile)
{
    return profile.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

int MeltTempProfile::KindOf(const QString& step)
{
    if (step.isEmpty())
        return MeltTempStepKind::Unknown;
    // Only the first character counts here: "5x" is still HeatTo, and IsValidStep is what refuses
    // it.
    const QChar first = step.at(0);
    if (first < QLatin1Char('0') || first > QLatin1Char('5'))
        return MeltTempStepKind::Unknown;
    return first.unicode() - '0';
}

QString MeltTempProfile::KindName(int kind)
{
    if (kind < 0 || kind >= int(sizeof KindNames / sizeof KindNames[0]))
        return QStringLiteral("Unknown");
    return ZResourceManager::GetString(KindNames[kind]);
}

QString MeltTempProfile::FirstParameter(const QString& step)
{
    if (KindOf(step) == MeltTempStepKind::Ramp) {
        // In "0:1200,270" the comma is at index 6, so mid(2, 4) gives "1200" and SecondParameter
        // takes "270" from index 7. Without a comma everything after the colon is the duration.
        const int comma = step.indexOf(QLatin1Char(','));
        return comma < 0 ? step.mid(2) : step.mid(2, comma - 2);
    }
    return step.mid(2);
}

QString MeltTempProfile::SecondParameter(const QString& step)
{
    const int comma = step.indexOf(QLatin1Char(','));
    return KindOf(step) == MeltTempStepKind::Ramp && comma >= 0 ? step.mid(comma + 1) : QString();
}

bool MeltTempProfile::IsValidStep(const QString& step, QString* why)
{
    const int kind = KindOf(step);
    bool valid = false;
    // Tested on its own because the parameter readers skip two characters whatever the second one
    // is: "1x600" would otherwise pass as 600.
    const bool hasColon = step.size() >= 2 && step.at(1) == QLatin1Char(':');
    switch (kind) {
    case MeltTempStepKind::Ramp:
        valid = hasColon && step.contains(QLatin1Char(','))
            && IsWholeWithin(FirstParameter(step), LowestDurationS, HighestDurationS)
            && IsTargetWithin(SecondParameter(step));
        break;
    case MeltTempStepKind::Hold:
        valid = hasColon && IsWholeWithin(FirstParameter(step), LowestDurationS, HighestDurationS);
        break;
    case MeltTempStepKind::SnapshotsOn:
        valid = hasColon && IsWholeWithin(FirstParameter(step), LowestIntervalS, HighestIntervalS);
        break;
    case MeltTempStepKind::HeatTo:
        valid = hasColon && IsTargetWithin(FirstParameter(step));
        break;
    case MeltTempStepKind::Prompt:
    case MeltTempStepKind::SnapshotsOff:
        // These kinds take no parameter, so even "2:" is refused.
        valid = step.size() == 1;
        break;
    default:
        break;
    }
    if (!valid && why)
        *why = QStringLiteral("step \"%1\" is outside the editor's limits").arg(step.left(40));
    return valid;
}

bool MeltTempProfile::IsValidProfile(const QString& profile, QString* why)
{
    // The length is checked before the split, so an oversized text is turned down without building
    // its list of steps.
    if (profile.size() > MaxTextLength) {
        if (why)
            *why = QStringLiteral("the text is %1 characters long").arg(profile.size());
        return false;
    }
    const QStringList steps = Steps(profile);
    if (steps.size() > MaxSteps) {
        if (why)
            *why = QStringLiteral("it has %1 steps").arg(steps.size());
        return false;
    }
    for (const QString& step : steps) {
        // Stops at the first bad step, so the reason given is the one for that step.
        if (!IsValidStep(step, why))
            return false;
    }
    return true;
}

QString MeltTempProfile::BuiltIn(int index)
{
    return index >= 0 && index < BuiltInCount ? QString::fromLatin1(BuiltInProfiles[index]) : QString();
}

int MeltTempProfile::BuiltInNameText(int index)
{
    return index >= 0 && index < BuiltInCount ? BuiltInNames[index] : 0;
}

MeltTempProfile::StepInfo MeltTempProfile::GetStepInfo(const QString& step, double fromTemperature)
{
    StepInfo info;
    switch (KindOf(step)) {
    case MeltTempStepKind::Ramp:
        info.mKind = MeltTempStepKind::Ramp;
        info.mSeconds = WholeOf(FirstParameter(step));
        info.mTarget = NumberOf(SecondParameter(step));
        break;
    case MeltTempStepKind::Hold:
        info.mKind = MeltTempStepKind::Hold;
        info.mSeconds = WholeOf(FirstParameter(step));
        break;
    case MeltTempStepKind::Prompt:
        info.mKind = MeltTempStepKind::Prompt;
        break;
    case MeltTempStepKind::SnapshotsOn:
        info.mKind = MeltTempStepKind::SnapshotsOn;
        // For this kind mSeconds is the interval between snapshots, not a running time;
        // EstimateSteps does not add it.
        info.mSeconds = WholeOf(FirstParameter(step));
        break;
    case MeltTempStepKind::HeatTo:
        info.mKind = MeltTempStepKind::HeatTo;
        info.mTarget = NumberOf(FirstParameter(step));
        // The step gives no duration, so the time follows from the distance between the previous
        // temperature and the target.
        info.mSeconds = HeatingSeconds(fromTemperature, info.mTarget);
        break;
    default:
        break;
    }
    return info;
}

MeltTempProfile::Estimate MeltTempProfile::EstimateSteps(
    const QStringList& steps, int count, double startTemperature)
{
    Estimate estimate;
    double temperature = startTemperature;
    // Summed in 64 bits, so many long steps cannot overflow; the result is capped to int at the
    // end.
    qint64 total = 0;
    // A negative count uses no step, and one beyond the list uses them all.
    const int used = qBound(0, count, int(steps.size()));
    for (int i = 0; i < used; ++i) {
        const StepInfo info = GetStepInfo(steps[i], temperature);
        switch (info.mKind) {
        case MeltTempStepKind::Ramp:
        case MeltTempStepKind::HeatTo:
            total += info.mSeconds;
            // The next HeatTo starts from here. For "5:132;1:600;3:10;0:240,137;4" from 25 degrees
            // the sum is 642 + 600 + 240 = 1482 s, with targets from 132 to 137.
            temperature = info.mTarget;
            estimate.mHasTargets = true;
            estimate.mLowest = qMin(estimate.mLowest, info.mTarget);
            estimate.mHighest = qMax(estimate.mHighest, info.mTarget);
            break;
        case MeltTempStepKind::Hold:
            total += info.mSeconds;
            break;
        default:
            break;
        }
    }
    // The preview divides by the span.
    estimate.mSeconds = total > 0 ? int(qMin<qint64>(total, std::numeric_limits<int>::max())) : EmptySpanS;
    return estimate;
}
