/*
 * Holds an axis range together with the size, count and start of its divisions. Setting a range
 * stores the ends and selects the tick table, while a later fit walks that table to choose a
 * division size. On a numeric axis the size is a table entry times a power of ten, so table index
 * and exponent have to move together. Clock time uses tables of fixed sizes in seconds, picked by
 * the span. The owner, when there is one, supplies the division counts that bound a fit.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/IScaleValueControllerOwner.h"

#include <QDebug>

#include <cfloat>
#include <cmath>

namespace {

using TickTable = QVector<ZLinearScaleValues::TickSetting>;

// Sizes 1, 2 and 5 times a power of ten, with 5, 4 and 5 minor divisions.
const TickTable& NumericTickTable()
{
    // The entries are scaled by the current exponent: 0.2 with exponent 1 is a division of 2.
    static const TickTable table { { 0.1, 5 }, { 0.2, 4 }, { 0.5, 5 } };
    return table;
}

const QVector<double>& NumericMinorCounts()
{
    // The choices for a manual minor count, picked through mMinorDivisionIndex.
    static const QVector<double> counts { 2, 4, 5, 10 };
    return counts;
}

// The clock-time tables, in seconds, by the span below which each applies.
struct TimeClassTable
{
    double mSpanBelow;
    TickTable mSettings;
};

const QVector<TimeClassTable>& TimeClassTables()
{
    // Rows must stay in ascending order of span, because the lookup takes the first one that fits.
    // The bound is exclusive: 149 seconds uses the first row, 150 the second.
    static const QVector<TimeClassTable> tables {
        { 150, { { 1, 5 }, { 2, 4 }, { 5, 5 }, { 30, 3 }, { 60, 6 } } },
        { 21600, { { 60, 6 }, { 300, 5 }, { 900, 4 }, { 1800, 6 } } },
        { 259200, { { 3600, 6 }, { 21600, 6 }, { 43200, 6 } } },
        { 1123200, { { 86400, 4 } } },
        { 5184000, { { 604800, 7 } } },
        { 6.3072e7, { { 2592000, 4 } } },
        { INFINITY, { { 3.1536e7, 2 }, { 1.5768e8, 2 }, { 3.1536e8, 5 }, { 3.1536e9, 2 } } },
    };
    return tables;
}

// Without an owner a fit allows this many major divisions.
constexpr int DefaultMaximumMajorDivisions = 10;
// The table steps of one fit may cross every decade a double has; only a target that is not a
// positive number could need more.
constexpr int FitStepBudgetPerEntry = 700;

} // namespace

bool ZLinearScaleValues::IsUsableRange(double minimum, double maximum)
{
    // NaN fails these comparisons. The difference is tested as well because two finite ends can be
    // too far apart for a double.
    return minimum >= -LargestLoadedEnd && maximum <= LargestLoadedEnd && minimum < maximum
        && std::isfinite(maximum - minimum);
}

ZLinearScaleValues::ZLinearScaleValues(IScaleValueControllerOwner* owner)
    : mOwner(owner)
    , mTickSettings(NumericTickTable())
    , mMinorCounts(NumericMinorCounts())
{
}

ZLinearScaleValues::~ZLinearScaleValues() = default;

// The pointer is stored as it is and read again at later fits, so the owner must stay valid until
// it is replaced or cleared.
void ZLinearScaleValues::SetControllerOwner(IScaleValueControllerOwner* owner)
{
    mOwner = owner;
}

IScaleValueControllerOwner* ZLinearScaleValues::GetControllerOwner() const
{
    return mOwner;
}

// Sets the flag alone; the tick table follows with the next SetRange or SetSnapshot.
void ZLinearScaleValues::SetClockTime(bool clockTime)
{
    mClockTime = clockTime;
}

bool ZLinearScaleValues::IsClockTime() const
{
    return mClockTime;
}

ZLinearScaleValues::Snapshot ZLinearScaleValues::GetSnapshot() const
{
    return mState;
}

void ZLinearScaleValues::SetSnapshot(const Snapshot& snapshot)
{
    mState = snapshot;
    // The tick table is not part of the snapshot. In clock time it depends on the span just
    // restored and has to be chosen again, whereas the numeric table is the same for every range.
    if (mClockTime)
        SelectTickTable();
}

// Equal or non-finite ends are refused silently, ends beyond the bound with a warning. Nothing is
// stored here, so a refusal leaves the old range whole.
bool ZLinearScaleValues::IsRangeTaken(double a, double b)
{
    if (a == b || !std::isfinite(a) || !std::isfinite(b))
        return false;
    if (IsUsableRange(std::fmin(a, b), std::fmax(a, b)))
        return true;
    // Ends past that bound give a span or divisions that are no finite number: the range stays.
    qWarning() << "ZLinearScaleValues: the range" << a << ".." << b
               << "is refused: its span or its divisions would not be finite numbers";
    return false;
}

// On a numeric axis the division size of the last fit stays and just the first major and the count
// follow the new ends; choosing a new size takes FitDivisions. In clock time the first size of the
// selected table is set at once.
bool ZLinearScaleValues::SetRange(double a, double b)
{
    if (!IsRangeTaken(a, b))
        return false;
    // Clock time takes no negative ends and no span below two seconds.
    if (mClockTime && (std::fmin(a, b) < 0.0 || std::fabs(b - a) < 2.0))
        return false;
    mState.mMinimum = std::fmin(a, b);
    mState.mMaximum = std::fmax(a, b);
    mState.mUnitRange = mState.mMaximum - mState.mMinimum;

    // A range never gets narrower than the resolution of its values.
    double magnitude = std::fmax(std::fabs(a), std::fabs(b));
    // Counts the digits before the decimal point: 1234 has 4, so the narrowest span allowed there
    // is 10000 * DBL_EPSILON, about 2.2e-12.
    int digits = 1;
    while (magnitude >= 10.0 && digits < 308) {
        magnitude /= 10.0;
        ++digits;
    }
    const double resolution = std::pow(10.0, digits) * DBL_EPSILON;
    if (resolution > mState.mUnitRange) {
        // Half the resolution goes to each side, which keeps the centre of the range.
        mState.mMinimum -= resolution / 2.0;
        mState.mMaximum += resolution / 2.0;
        mState.mUnitRange = mState.mMaximum - mState.mMinimum;
    }

    RebuildTickTable();
    if (!mClockTime) {
        UpdateFirstMajorAndCount();
    } else {
        SetMajorDivisionSize(mTickSettings.at(mState.mTickSettingsIndex).mSize);
        if (std::isnan(mState.mMajorSize)) {
            qDebug() << "ApplyCurrentTickSettings NaN";
            mState.mMajorSize = 1.0;
        } else if (std::isinf(mState.mMajorSize)) {
            qDebug() << "ApplyCurrentTickSettings Infinity";
            mState.mMajorSize = 1.0;
        }
        UpdateFirstMajorAndCountForTime();
    }
    mState.mLastCommandedMinimum = mState.mMinimum;
    mState.mLastCommandedMaximum = mState.mMaximum;
    return true;
}

// Moves the ends and leaves size, count, first major and tick table as they were. The clock-time
// checks and the widening of SetRange do not apply here.
bool ZLinearScaleValues::SetRangeKeepingDivisions(double a, double b)
{
    if (!IsRangeTaken(a, b))
        return false;
    mState.mMinimum = std::fmin(a, b);
    mState.mMaximum = std::fmax(a, b);
    mState.mUnitRange = mState.mMaximum - mState.mMinimum;
    return true;
}

bool ZLinearScaleValues::FitDivisions(double desiredCount)
{
    if (mState.mManualScaleSettings)
        return false;
    if (mClockTime) {
        FitTimeDivisions();
        return true;
    }
    // One division or fewer across zero would leave hardly a line, so five are asked for instead.
    if (mState.mMinimum < 0.0 && mState.mMaximum > 0.0 && desiredCount <= 1.0)
        desiredCount = 5.0;
    const double target = mState.mUnitRange / desiredCount;
    // Starts the walk in the decade of the span, so that few steps are needed to reach the target.
    NormalizeUnitRange(mState.mUnitRange, mState.mUnitRangeMantissa, mState.mUnitRangeExponent);
    ApplyTickSetting(mState.mTickSettingsIndex);
    if (mState.mMajorSize == target)
        return false;

    const int maximum = MaximumCountForFit();
    // For a fixed independent range the walk goes on to the target even while there are too many
    // divisions.
    const bool stopEarly = !(mOwner && mOwner->UsesFixedIndependentRange());
    const auto tooMany = [this, maximum] { return mState.mMajorDivisions > maximum; };
    int budget = FitStepBudgetPerEntry * mTickSettings.size();
    // The walk runs until the size is no longer above the target, then takes one step back to the
    // side it came from. If that leaves too many divisions, the next larger entry is used.
    if (mState.mMajorSize > target) {
        while (mState.mMajorSize > target && budget-- > 0) {
            StepDown();
            if (stopEarly && tooMany())
                break;
        }
        StepUp();
        if (tooMany())
            NextTickSetting();
    } else if (mState.mMajorSize < target) {
        // Without an owner, 0 .. 100 fitted for 5 starts at size 1 and target 20. StepUp reaches
        // 10 and then 20, and the step back settles on 10 with ten divisions.
        while (mState.mMajorSize < target && budget-- > 0) {
            StepUp();
            if (stopEarly && tooMany())
                break;
        }
        StepDown();
        if (tooMany())
            NextTickSetting();
    }

    // The steps leave the first major value and the minor count alone, so both are brought up to
    // date here.
    UpdateFirstMajorAndCount();
    if (!(mState.mMajorDivisions <= MaximumMajorDivisions))
        mState.mMajorDivisions = MaximumMajorDivisions;
    return true;
}

// Returns whether the table index changed; a new size that comes from the exponent alone is not
// reported. An index outside the table falls back to 0.
bool ZLinearScaleValues::ApplyTickSetting(int index)
{
    if (mClockTime) {
        FitTimeDivisions();
        return true;
    }
    if (index < 0 || index >= mTickSettings.size())
        index = 0;
    mState.mMajorSize = TickSize(index);
    mState.mMajorDivisions = CountMajorDivisions(mState.mMajorSize);
    // A manual minor count survives the change of tick setting; otherwise each entry brings its
    // own.
    if (mState.mManualMinorDivisionCount && !mMinorCounts.isEmpty()) {
        if (mState.mMinorDivisionIndex < 0 || mState.mMinorDivisionIndex >= mMinorCounts.size())
            mState.mMinorDivisionIndex = 0;
        mState.mMinorDivisions = mMinorCounts.at(mState.mMinorDivisionIndex);
    } else {
        mState.mMinorDivisions = mTickSettings.at(index).mMinorCount;
    }
    const bool changed = mState.mTickSettingsIndex != index;
    mState.mTickSettingsIndex = index;
    UpdateFirstMajorAndCount();
    return changed;
}

bool ZLinearScaleValues::NextTickSetting()
{
    int index = mState.mTickSettingsIndex + 1;
    if (index >= mTickSettings.size()) {
        index = 0;
        // Past the last entry the table starts over one decade up, so 0.5 * 10 is followed by 0.1
        // * 100.
        mState.mUnitRangeExponent += mExponentStep;
    }
    return ApplyTickSetting(index);
}

bool ZLinearScaleValues::PreviousTickSetting()
{
    int index = mState.mTickSettingsIndex - 1;
    if (index < 0) {
        index = mTickSettings.size() - 1;
        mState.mUnitRangeExponent -= mExponentStep;
    }
    return ApplyTickSetting(index);
}

void ZLinearScaleValues::StepUp()
{
    Step(+1);
}

void ZLinearScaleValues::StepDown()
{
    Step(-1);
}

// Moves index and exponent as NextTickSetting and PreviousTickSetting do, but updates just the
// size and the major count, which is all a walk compares.
void ZLinearScaleValues::StepOnce(int direction)
{
    int index = mState.mTickSettingsIndex;
    if (direction > 0) {
        if (++index >= mTickSettings.size()) {
            index = 0;
            mState.mUnitRangeExponent += mExponentStep;
        }
    } else if (--index < 0) {
        index = mTickSettings.size() - 1;
        mState.mUnitRangeExponent -= mExponentStep;
    }
    mState.mTickSettingsIndex = index;
    mState.mMajorSize = TickSize(index);
    mState.mMajorDivisions = CountMajorDivisions(mState.mMajorSize);
    ++mStepCount;
}

// Repeats the step while there are too many divisions. On 0 .. 100 with at most 10, one StepUp
// from size 1 passes 2 with 50 divisions and 5 with 20, and stops at 10 with 10.
void ZLinearScaleValues::Step(int direction)
{
    StepOnce(direction);
    const int maximum = MaximumCountForFit();
    if (maximum <= 1 || !(mState.mMajorDivisions > maximum))
        return;
    // Counts are whole numbers that must fall with every repetition, so this ends.
    double before = 0.0;
    do {
        before = mState.mMajorDivisions;
        // Stepping down makes the count rise, so in that direction the loop ends after one
        // repetition.
        StepOnce(direction);
    } while (mState.mMajorDivisions > maximum && mState.mMajorDivisions < before);
}

// Takes effect just in manual mode. Counts are cut to whole numbers, while size and first value
// are stored as given and not checked against the range.
void ZLinearScaleValues::SetManualDivisions(double majorCount, double minorCount, double size, double first)
{
    if (!mState.mManualScaleSettings)
        return;
    mState.mMajorDivisions = std::floor(majorCount);
    mState.mMinorDivisions = std::floor(minorCount);
    mState.mMajorSize = size;
    mState.mFirstMajorValue = first;
}

void ZLinearScaleValues::RebuildTickTable()
{
    // Reset first, since an index from a longer table may not exist in the new one.
    mState.mTickSettingsIndex = 0;
    SelectTickTable();
    if (!mClockTime) {
        mNormalizationUpperBound = 10.0;
        mNormalizationLowerBound = 1.0;
        mExponentStep = 1.0;
    }
}

void ZLinearScaleValues::SelectTickTable()
{
    if (!mClockTime) {
        mTickSettings = NumericTickTable();
        mMinorCounts = NumericMinorCounts();
    } else {
        mTickSettings = TimeClassTables().at(GetTimeClass()).mSettings;
        // Clock time offers no manual minor counts; the empty list makes ApplyTickSetting use the
        // count of the table entry.
        mMinorCounts.clear();
    }
    if (mState.mTickSettingsIndex < 0 || mState.mTickSettingsIndex >= mTickSettings.size())
        mState.mTickSettingsIndex = 0;
}

// Splits the span into a mantissa between the two bounds and a power of ten: 250 gives 2.5 and 2.
// The comparisons are strict, so with bounds 1 and 10 a span of 100 gives 10 and 1.
void ZLinearScaleValues::NormalizeUnitRange(double span, double& mantissa, double& exponent) const
{
    // Written so that NaN takes the lower bound.
    double x = span > DBL_MIN ? span : DBL_MIN;
    x = x < DBL_MAX ? x : DBL_MAX;
    double e = 0.0;
    while (x > mNormalizationUpperBound) {
        e += 1.0;
        // At the outermost exponents the mantissa is set to 1, which ends the loop.
        if (e > 306.0) {
            e = 306.0;
            x = 1.0;
        } else {
            x /= 10.0;
        }
    }
    while (x < mNormalizationLowerBound) {
        e -= 1.0;
        if (e <= -305.0) {
            e = -305.0;
            x = 1.0;
        } else {
            x *= 10.0;
        }
    }
    mantissa = x;
    exponent = e;
}

// Counts from the multiple of the size at or below the minimum until the maximum is covered. For
// -3 .. 17 with size 5 the first major is -5 and five divisions reach 20. The final comparison
// adds one when rounding left the end short, and a size of zero counts as 1.
double ZLinearScaleValues::CountMajorDivisions(double size) const
{
    const double s = size == 0.0 ? 1.0 : size;
    const double first = std::floor(mState.mMinimum / s);
    const double count = std::ceil((mState.mMaximum - first * s) / s);
    return mState.mMaximum > count * s + first * s ? count + 1.0 : count;
}

void ZLinearScaleValues::SetMajorDivisionSize(double size)
{
    if (size == 1.0)
        qDebug() << "division size is 1";
    mState.mMajorSize = size;
}

int ZLinearScaleValues::GetTimeClass() const
{
    const QVector<TimeClassTable>& tables = TimeClassTables();
    // The last row is left out of the search and serves whatever no earlier row took.
    for (int timeClass = 0; timeClass < tables.size() - 1; ++timeClass) {
        if (mState.mUnitRange < tables.at(timeClass).mSpanBelow)
            return timeClass;
    }
    return tables.size() - 1;
}

double ZLinearScaleValues::TickSize(int index) const
{
    return mTickSettings.at(index).mSize * std::pow(10.0, mState.mUnitRangeExponent);
}

int ZLinearScaleValues::MaximumCountForFit() const
{
    return mOwner ? mOwner->GetMaximumMajorDivisionCount() : DefaultMaximumMajorDivisions;
}

void ZLinearScaleValues::UpdateFirstMajorAndCount()
{
    // Locked end points keep the first major and the count even though the range may have moved.
    if (mState.mLockEndPoints)
        return;
    const double size = mState.mMajorSize;
    mState.mFirstMajorValue = std::floor(mState.mMinimum / size) * size;
    mState.mMajorDivisions = CountMajorDivisions(size);
    if (mState.mManualScaleSettings || mState.mManualMinorDivisionCount)
        return;
    for (int index = 0; index < mTickSettings.size(); ++index) {
        // Exact equality works because the steps build the size with this same expression and
        // exponent. When no entry matches, the minor count stays as it was.
        if (TickSize(index) == size) {
            mState.mMinorDivisions = mTickSettings.at(index).mMinorCount;
            return;
        }
    }
}

void ZLinearScaleValues::UpdateFirstMajorAndCountForTime()
{
    if (mState.mLockEndPoints)
        return;
    const double size = mState.mMajorSize;
    mState.mFirstMajorValue = std::floor(mState.mMinimum / size) * size;
    // The count comes from the span alone, but divisions start at the multiple below the minimum,
    // so one more may be needed. For 1800 .. 9000 with size 3600, two divisions from 0 end at
    // 7200; the third covers 9000.
    if (mState.mMinimum > mState.mFirstMajorValue
        && mState.mMaximum > mState.mFirstMajorValue + size * mState.mMajorDivisions)
        mState.mMajorDivisions += 1.0;
    mState.mMinorDivisions = mTickSettings.at(mState.mTickSettingsIndex).mMinorCount;
}

// Takes the first table size whose count is within the owner's maximum. A span of 100 seconds with
// at most 15 divisions passes sizes 1, 2 and 5, with 100, 50 and 20 divisions, and settles on 30
// with 4. Without an owner the search runs through to the last entry.
void ZLinearScaleValues::FitTimeDivisions()
{
    const double sizeBefore = mState.mMajorSize;
    const int last = mTickSettings.size() - 1;
    const auto countAt = [this](int index) {
        const double size = mTickSettings.at(index).mSize;
        return size == 0.0 ? 1.0 : std::ceil(mState.mUnitRange / size);
    };
    int index = 0;
    double count = countAt(0);
    bool exhausted = false;
    const bool stepToTheEnd = mOwner == nullptr;
    const double maximum = mOwner ? mOwner->GetMaximumMajorDivisionCount() : 0.0;
    while (stepToTheEnd || count > maximum) {
        if (++index > last) {
            exhausted = true;
            break;
        }
        count = countAt(index);
    }
    if (exhausted) {
        // When the table runs out, the count grows until it covers the span at the size used
        // before this fit, or reaches the cap.
        while (count < MaximumClockMajorDivisions && mState.mUnitRange > count * sizeBefore)
            count += 1.0;
    }
    if (mOwner) {
        const double minimum = mOwner->GetMinimumMajorDivisionCount();
        // Raising the count adds divisions beyond the range and leaves their size alone: 4 becomes
        // 6 for an owner that wants at least 6.
        if (count < minimum)
            count = minimum;
        else if (count > maximum && !exhausted)
            count = maximum;
    }
    // An exhausted search ends one past the table.
    index = qMin(index, last);
    mState.mTickSettingsIndex = index;
    mState.mMajorDivisions = count;
    mState.mMinorDivisions = mTickSettings.at(index).mMinorCount;
    SetMajorDivisionSize(mTickSettings.at(index).mSize);
    // Index, count and size must be stored before this call, which reads all three.
    UpdateFirstMajorAndCountForTime();
    // Spans of many thousand years would otherwise ask for divisions without end.
    if (!(mState.mMajorDivisions <= MaximumClockMajorDivisions))
        mState.mMajorDivisions = MaximumClockMajorDivisions;
}

double ZLinearScaleValues::GetMinimum() const
{
    return mState.mMinimum;
}

double ZLinearScaleValues::GetMaximum() const
{
    return mState.mMaximum;
}

double ZLinearScaleValues::GetUnitRange() const
{
    return mState.mUnitRange;
}

double ZLinearScaleValues::GetFirstMajorDivisionValue() const
{
    return mState.mFirstMajorValue;
}

// Can lie past the maximum: for -3 .. 17 with size 5 it is 20.
double ZLinearScaleValues::GetLastMajorDivisionValue() const
{
    return mState.mFirstMajorValue + mState.mMajorSize * mState.mMajorDivisions;
}

double ZLinearScaleValues::GetMajorDivisionSize() const
{
    return mState.mMajorSize;
}

double ZLinearScaleValues::GetNumberOfMajorDivisions() const
{
    return mState.mMajorDivisions;
}

double ZLinearScaleValues::GetNumberOfMinorDivisions() const
{
    return mState.mMinorDivisions;
}

// On a numeric axis the next division update puts the table's count back, unless manual scale
// settings or a manual minor count are on or the end points are locked.
void ZLinearScaleValues::SetNumberOfMinorDivisions(double count)
{
    mState.mMinorDivisions = count;
}

int ZLinearScaleValues::GetTickSettingsIndex() const
{
    return mState.mTickSettingsIndex;
}

int ZLinearScaleValues::GetMinorDivisionIndex() const
{
    return mState.mMinorDivisionIndex;
}

// Stored unchecked; ApplyTickSetting replaces an index outside the list by 0 when it next needs
// it.
void ZLinearScaleValues::SetMinorDivisionIndex(int index)
{
    mState.mMinorDivisionIndex = index;
}

bool ZLinearScaleValues::AreEndPointsLocked() const
{
    return mState.mLockEndPoints;
}

void ZLinearScaleValues::SetLockEndPoints(bool locked)
{
    mState.mLockEndPoints = locked;
}

bool ZLinearScaleValues::IsManualScaleSettings() const
{
    return mState.mManualScaleSettings;
}

// While on, FitDivisions does nothing and returns false, and SetManualDivisions is accepted.
void ZLinearScaleValues::SetManualScaleSettings(bool manual)
{
    mState.mManualScaleSettings = manual;
}

bool ZLinearScaleValues::IsManualMinorDivisionCount() const
{
    return mState.mManualMinorDivisionCount;
}

void ZLinearScaleValues::SetManualMinorDivisionCount(bool manual)
{
    mState.mManualMinorDivisionCount = manual;
}

// The reference stays on the member, whose contents change when a later range or snapshot selects
// another table.
const QVector<ZLinearScaleValues::TickSetting>& ZLinearScaleValues::GetTickSettings() const
{
    return mTickSettings;
}

const QVector<double>& ZLinearScaleValues::GetMinorCountList() const
{
    return mMinorCounts;
}

// Counts single table steps, including those repeated within one StepUp or StepDown. Restoring a
// snapshot does not turn it back.
qint64 ZLinearScaleValues::GetStepCount() const
{
    return mStepCount;
}
