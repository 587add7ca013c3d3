#pragma once
#include <QVector>
#include <QtGlobal>

class IScaleValueControllerOwner;
class QDomNode;

// The division state of one linear scale: its range, the first major value, the major division size
// and the numbers of major and minor divisions, chosen from a table of tick settings (1, 2 and 5 times
// a power of ten, or sizes of seconds, minutes, hours, days and longer on a clock-time scale). It knows
// nothing of pixels: its owner, the axis, says how many divisions fit. The linear axis holds one and
// names this class as its nested ZLinearScaleValues; renderers, the data area and the importer of older
// files create or read instances of their own. Every search through the table runs on a step budget.
// Threading: the thread that owns the holder, in practice the main thread.
class ZLinearScaleValues
{
public:
    // One entry of a tick table: the size of a major division (a mantissa scaled by the decimal
    // exponent on a numeric scale; seconds on a clock-time scale) and the minor divisions that go with it.
    struct TickSetting
    {
        double mSize;
        double mMinorCount;
    };

    // The saved fields, which the axis copies as one (its drags and undo commands keep such copies).
    struct Snapshot
    {
        bool mLockEndPoints = false;
        bool mManualScaleSettings = false;
        int mTickSettingsIndex = 0;
        bool mManualMinorDivisionCount = false;
        int mMinorDivisionIndex = 0;
        double mMinimum = 0.0;
        double mMaximum = 1.0;
        double mUnitRange = 1.0;
        double mDesiredMajorDivisions = 8.0;
        double mMajorDivisions = 4.0;
        double mMinorDivisions = 3.0;
        double mFirstMajorValue = 0.0;
        double mMajorSize = 10.0;
        double mUnitRangeMantissa = 1.0;
        double mUnitRangeExponent = 0.0;
        double mLastCommandedMinimum = 0.0;
        double mLastCommandedMaximum = 1.0;

        // Field by field, beside the fields so that a new one is compared too.
        bool operator==(const Snapshot& other) const
        {
            return mLockEndPoints == other.mLockEndPoints
                && mManualScaleSettings == other.mManualScaleSettings
                && mTickSettingsIndex == other.mTickSettingsIndex
                && mManualMinorDivisionCount == other.mManualMinorDivisionCount
                && mMinorDivisionIndex == other.mMinorDivisionIndex && mMinimum == other.mMinimum
                && mMaximum == other.mMaximum && mUnitRange == other.mUnitRange
                && mDesiredMajorDivisions == other.mDesiredMajorDivisions
                && mMajorDivisions == other.mMajorDivisions && mMinorDivisions == other.mMinorDivisions
                && mFirstMajorValue == other.mFirstMajorValue && mMajorSize == other.mMajorSize
                && mUnitRangeMantissa == other.mUnitRangeMantissa
                && mUnitRangeExponent == other.mUnitRangeExponent
                && mLastCommandedMinimum == other.mLastCommandedMinimum
                && mLastCommandedMaximum == other.mLastCommandedMaximum;
        }
    };

    // A fit never leaves more major divisions than this; a loaded state is held to it and to the
    // minor bound, so that drawing the divisions stays bounded.
    static constexpr double MaximumMajorDivisions = 50.0;
    static constexpr double MaximumMinorDivisions = 10.0;
    // A clock-time fit that runs past the end of its table adds divisions up to this count, and never
    // leaves more.
    static constexpr double MaximumClockMajorDivisions = 100.0;
    // A range whose ends lie further out cannot be laid out: rounded out to whole divisions of a
    // fitting size they would pass the largest double. Such a range is refused by SetRange; loaded,
    // it becomes the orientation's default.
    static constexpr double LargestLoadedEnd = 1e306;
    // Whether a range can be laid out: its ends ordered, within LargestLoadedEnd, and a finite span.
    // SetRange, the loader and the axis editors ask the same.
    static bool IsUsableRange(double minimum, double maximum);

    explicit ZLinearScaleValues(IScaleValueControllerOwner* owner = nullptr);
    virtual ~ZLinearScaleValues();
    ZLinearScaleValues(const ZLinearScaleValues&) = default;
    ZLinearScaleValues& operator=(const ZLinearScaleValues&) = default;

    // A child element "ZLinearAxisScaleValueController" of the parent's document, appended to it.
    virtual void Save(QDomNode& parent) const;
    // Reads the first such child of the parent; nothing happens without one. Unusable numbers fall
    // back to defaults, and divisions that could not be drawn in bounded time are fitted afresh.
    virtual void Load(const QDomNode& parent);

    void SetControllerOwner(IScaleValueControllerOwner* owner);
    IScaleValueControllerOwner* GetControllerOwner() const;
    // Clock-time values are seconds since the epoch; the axis sets the flag from its input.
    void SetClockTime(bool clockTime);
    bool IsClockTime() const;

    Snapshot GetSnapshot() const;
    // Copies the fields; a clock-time scale takes the table of the copied span.
    void SetSnapshot(const Snapshot& snapshot);

    // Sets the range and re-applies the current tick setting; false (nothing changed) for equal or
    // non-finite ends, for a range that is not usable (IsUsableRange, with a log line), and on a
    // clock-time scale for a range before the epoch or under 2 seconds.
    bool SetRange(double a, double b);
    // Stores the ordered range and its span, leaving the divisions; false for the ranges SetRange
    // refuses on a numeric scale.
    bool SetRangeKeepingDivisions(double a, double b);
    // Chooses the tick setting for about desiredCount major divisions; false when nothing changed.
    bool FitDivisions(double desiredCount);
    // Makes the table entry the current setting; true when the index changed.
    bool ApplyTickSetting(int index);
    bool NextTickSetting();
    bool PreviousTickSetting();
    // The next larger or smaller entry with the size and count recomputed, without the minor count;
    // a step that leaves too many divisions for the owner is repeated while that helps.
    void StepUp();
    void StepDown();
    // Only while the scale settings are controlled manually.
    void SetManualDivisions(double majorCount, double minorCount, double size, double first);
    // Lays another axis's pattern (majorCount divisions starting firstInUnits divisions from 0) onto
    // this scale, choosing the size against the last commanded range; rangeClass says which side of
    // 0 matters. False when the pattern was not applied.
    bool SetDivisions(double majorCount, double minorCount, double firstInUnits, int rangeClass);

    void RebuildTickTable();
    // The span as mantissa (in [1, 10]) times a power of ten, the exponent held within -305 .. 306.
    void NormalizeUnitRange(double span, double& mantissa, double& exponent) const;
    // The major intervals from the first major value at that size that cover the range.
    double CountMajorDivisions(double size) const;
    void SetMajorDivisionSize(double size);
    // The class of the span on a clock-time scale: 0 under 150 s, up to 6 for spans beyond two years.
    int GetTimeClass() const;

    double GetMinimum() const;
    double GetMaximum() const;
    double GetUnitRange() const;
    double GetFirstMajorDivisionValue() const;
    double GetLastMajorDivisionValue() const;
    double GetMajorDivisionSize() const;
    double GetNumberOfMajorDivisions() const;
    double GetNumberOfMinorDivisions() const;
    void SetNumberOfMinorDivisions(double count);
    int GetTickSettingsIndex() const;
    int GetMinorDivisionIndex() const;
    void SetMinorDivisionIndex(int index);
    bool AreEndPointsLocked() const;
    void SetLockEndPoints(bool locked);
    bool IsManualScaleSettings() const;
    void SetManualScaleSettings(bool manual);
    bool IsManualMinorDivisionCount() const;
    void SetManualMinorDivisionCount(bool manual);
    const QVector<TickSetting>& GetTickSettings() const;
    const QVector<double>& GetMinorCountList() const;

    // Table steps taken since construction, for the budget checks of tests and fuzzing.
    qint64 GetStepCount() const;

private:
    class DivisionSearch;

    // Whether a range given to SetRange or SetRangeKeepingDivisions may be taken.
    static bool IsRangeTaken(double a, double b);

    // The table of the scale's kind and span, leaving the index.
    void SelectTickTable();
    double TickSize(int index) const;
    int MaximumCountForFit() const;
    void StepOnce(int direction);
    void Step(int direction);
    void UpdateFirstMajorAndCount();
    void UpdateFirstMajorAndCountForTime();
    void FitTimeDivisions();
    bool HasDrawableDivisions() const;
    void RefitLoadedDivisions();

    Snapshot mState;
    IScaleValueControllerOwner* mOwner = nullptr;
    QVector<TickSetting> mTickSettings;
    QVector<double> mMinorCounts;
    double mNormalizationUpperBound = 10.0;
    double mNormalizationLowerBound = 1.0;
    double mExponentStep = 1.0;
    bool mClockTime = false;
    qint64 mStepCount = 0;
};
