// ZDataBundleFFT: the window over the time series, the transform and the transform size.
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// Recording mode in which a completed frame makes OnTimeSeriesDataChanged count the rows from 0
// again.
constexpr int FastMonitorCollection = 3;

double FFTNumberOf(const ZDataValue& value)
{
    return value.GetRealValue();
}

// Replaces the value of an entry but keeps its unit, which is read from the old entry before the
// assignment. The entry must already exist, because indexing does not grow a QList. The valid flag
// is set last, since the assignment replaces the whole quantity.
void SetFFTStatistic(QList<ZPhysicalQuantity>& list, int entry, double value)
{
    list[entry] = ZPhysicalQuantity(value, list.at(entry).GetUnit());
    list[entry].SetValidFlag(true);
}
} // namespace

// Decides at each change of the time series whether a transform is due. B counts the rows gathered
// so far, C is the count that triggers the next early transform, N is the full window and
// mFFTLastBuffPos the row position reached. A due change runs GatherWindow, then
// TransformAndStore. With N = 512 and update mode 0, C starts at 16 and doubles after each
// transform, so a first spectrum appears soon after 16 rows and is refined up to the full window.
void ZDataBundleFFT::OnTimeSeriesDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    if (mBufferAllocationFailed)
        return;
    // The columns are emptied before the event is raised, so listeners that read back find no
    // rows.
    if (args.mChangeType == ZData::ChangeDeleted) {
        mFFTLastBuffPos = 0;
        ClearSpectrum();
        RaiseBundleDataChanged(args);
        mFFTBuffPosSize = 0;
        return;
    }
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    // With the position at 0, all R rows of this change count as new in the sum below.
    if (args.mChangeType == ZData::ChangeFrameComplete && repository
        && repository->GetRecordingMode() == FastMonitorCollection)
        mFFTLastBuffPos = 0;
    const unsigned R = unsigned(std::max(args.mLastRow, 0));
    unsigned& B = mFFTBuffPosSize;
    unsigned& C = mFFTCurrentSampleRequired;
    const unsigned N = mFFTIdealSampleRequired;
    // Adds the rows since the last position: B = 20, position 300 and R = 340 give B = 60. A
    // modified change is taken even when R lies behind the position.
    if (mFFTLastBuffPos <= R || args.mChangeType == ZData::ChangeModified) {
        B = B + R - mFFTLastBuffPos;
        const bool due
            = B > N || B > C || (mParametersChanged && R > mFFTMinimumSampleSize) || mUpdateMode == 3;
        if (due) {
            // Makes the window slide over the newest rows instead of waiting for new ones: R =
            // 2000 and N = 512 give B = 512, which is rows 1488 to 1999.
            if ((mParametersChanged && mUpdateMode != 0) || mUpdateMode == 3)
                B = std::min(R, N);
            // After N has been reduced, C must come down with it, or the full-window branch below
            // would wait for more rows than N.
            if (N < C)
                C = N;
            // Must be set before GatherWindow, which takes this position as the end of its window.
            mFFTLastBuffPos = R;
            if (GatherWindow())
                TransformAndStore();
            // Below the full size the rows are kept and only the trigger doubles. At the full size
            // the count starts again from 0 while C stays at N, so outside the sliding case the
            // next transform needs more than N new rows.
            if (B >= C) {
                if (N > C) {
                    C *= 2;
                } else {
                    B = 0;
                    mWaitingForFullWindow = false;
                }
            }
            mParametersChanged = false;
        }
    } else {
        // The row position went backwards without a modification, so the rows counted so far no
        // longer belong to this series and counting restarts from R.
        B = 0;
    }
    mFFTLastBuffPos = R;
}

// Copies the newest min(B, N) rows before mFFTLastBuffPos into the working array. Everything is
// read and checked before the array is written, so a false result leaves the previous contents,
// sampling frequency and bin width in place.
bool ZDataBundleFFT::GatherWindow()
{
    if (!mTimeSeriesBundle || mBufferAllocationFailed)
        return false;
    const unsigned N = mFFTIdealSampleRequired;
    const unsigned L = mFFTLastBuffPos;
    const unsigned taken = std::min(mFFTBuffPosSize, N);
    // Two rows are the least that give a sampling interval, and the first test keeps L - taken
    // from wrapping below zero.
    if (L < taken || taken < 2)
        return false;
    int count = int(taken);
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    if (mTimeSeriesBundle->GetRawDataRange2D(int(L - taken), count, xs, ys) != ZData::NoError)
        return false;
    // The range call may deliver fewer rows than asked for, so only rows present in both columns
    // are used.
    const int read = std::min(count, int(std::min(xs.size(), ys.size())));
    if (read < 2)
        return false;
    // The last two times stand for the whole window; the samples are taken as evenly spaced.
    const double dt = FFTNumberOf(xs.at(read - 1)) - FFTNumberOf(xs.at(read - 2));
    if (!std::isfinite(dt) || dt <= 0.0) {
        qDebug() << "ZDataBundleFFT : the sampling interval" << dt
                 << "of the window is unusable; no spectrum";
        return false;
    }
    double* samples = mWorkBuffer.get();
    // Samples start at position 1. Clearing 0 to N pads a short window with zeros: 300 rows with N
    // = 512 leave positions 301 to 512 at 0.
    std::fill(samples, samples + N + 1, 0.0);
    for (int i = 0; i < read; ++i)
        samples[i + 1] = FFTNumberOf(ys.at(i));
    return TakeSamplingInterval(dt);
}

// Derives the frequency scale from the interval and the current N, so it has to run again after N
// changes. For dt = 0.001 and N = 512 the sampling frequency is 1000, the highest frequency 500
// and the bin width 500 / 256 = 1.953125. A refused interval keeps the earlier scale.
bool ZDataBundleFFT::TakeSamplingInterval(double dt)
{
    if (!std::isfinite(dt) || dt <= 0.0)
        return false;
    mSamplingFrequency = 1.0 / dt;
    mBinWidth = (0.5 / dt) / (mFFTIdealSampleRequired / 2.0);
    SetFFTStatistic(mFrequencyStatistics, ZDataStatistics::Maximum, mSamplingFrequency / 2.0);
    return true;
}

// Fills the working array from the selected rows, oldest first and at most N of them. Selected
// values are packed one after another, so gaps between selected ranges vanish and the transform
// treats the samples as continuous.
void ZDataBundleFFT::GatherSelectedSamples()
{
    if (!mTimeSeriesBundle)
        return;
    const unsigned N = mFFTIdealSampleRequired;
    double* samples = mWorkBuffer.get();
    std::fill(samples, samples + N + 1, 0.0);
    const int rows = mTimeSeriesBundle->GetNumberOfRows();
    unsigned taken = 0;
    for (int row = 0; row < rows && taken < N; ++row) {
        ZDataValue x;
        ZDataValue y;
        mTimeSeriesBundle->GetRawDataAtIndex2D(row, x, y);
        // A row with neither value marks the end of the data, even if the row count is larger.
        if (x.IsUnset() && y.IsUnset())
            break;
        // A selection flag on either column is enough, but both values must be set.
        if (x.IsSet() && y.IsSet()
            && (x.HasFlags(ZData::AttributeSelection) || y.HasFlags(ZData::AttributeSelection)))
            samples[++taken] = FFTNumberOf(y);
    }
    // The interval comes from the two newest rows, not from the selected ones. If they cannot be
    // read, the earlier sampling frequency and bin width stay in use.
    const unsigned L = mFFTLastBuffPos;
    ZDataValue lastX;
    ZDataValue lastY;
    ZDataValue beforeX;
    ZDataValue beforeY;
    if (L >= 2 && mTimeSeriesBundle->GetRawDataAtIndex2D(int(L - 1), lastX, lastY) == ZData::NoError
        && mTimeSeriesBundle->GetRawDataAtIndex2D(int(L - 2), beforeX, beforeY) == ZData::NoError)
        TakeSamplingInterval(FFTNumberOf(lastX) - FFTNumberOf(beforeX));
}

void ZDataBundleFFT::TransformAndStore()
{
    // Constructing the object performs the transform in place. The samples are gone afterwards, so
    // each transform needs a fresh gather.
    RealFFT transform(mWorkBuffer.get(), mFFTIdealSampleRequired);
    StoreSpectrum();
}

// Empties both columns together with the shared row count, so they stay aligned. No event is
// raised; that is left to the caller.
void ZDataBundleFFT::ClearSpectrum()
{
    mFrequencyInput->ResetAlignedRows();
    mAmplitudeInput->ResetAlignedRows();
    mAlignedRowCount = 0;
}

// Turns the transformed array into the two columns and announces them. Position 0 holds the
// position of the peak, and position k + 1 the amplitude of bin k.
void ZDataBundleFFT::StoreSpectrum()
{
    const double* spectrum = mWorkBuffer.get();
    const unsigned N = mFFTIdealSampleRequired;
    const double peakPosition = spectrum[0];
    // The range test guards the conversion to an index; a position outside it, or one that is not
    // a number, gives a peak of 0.
    mPeakAmplitude
        = peakPosition >= 1.0 && peakPosition <= N / 2 + 1 ? spectrum[unsigned(peakPosition)] : 0.0;
    // Read before the columns are cleared, because the kind of change reported below depends on
    // whether the spectrum grew, for example from 254 to 510 rows when N goes from 512 to 1024.
    const uint32_t before = mFrequencyInput->GetCount();
    ClearSpectrum();
    // A window of values that are no numbers has no spectrum.
    const bool usable = std::isfinite(mPeakAmplitude);
    if (!usable) {
        qDebug() << "ZDataBundleFFT : the window holds values that are no numbers; the spectrum is empty";
        mPeakAmplitude = 0.0;
    }
    SetFFTStatistic(mAmplitudeStatistics, ZDataStatistics::Maximum, mPeakAmplitude);
    // A window without any signal has a peak of 0: its amplitudes are 0, not 0 / 0.
    const bool divide = mNormalization && mPeakAmplitude > 0.0;
    // N = 512 gives 254 rows. The lower limit keeps the unsigned N / 2 - 2 from wrapping for a
    // tiny N.
    const unsigned rows = usable && N >= 6 ? N / 2 - 2 : 0;
    // Bin k lands in row k - 1, and bin 0 is left out. With a bin width of 1.953125 the first row
    // has the frequency 0.9765625.
    for (unsigned k = 1; k <= rows; ++k) {
        const double amplitude = spectrum[k + 1];
        mAmplitudeInput->AppendCachedValue(
            ZDataValue::MakeSet(divide ? amplitude / mPeakAmplitude : amplitude));
        mFrequencyInput->AppendCachedValue(ZDataValue::MakeSet((k - 0.5) * mBinWidth));
    }
    // Both caches are flushed before the row count is set and the events go out, so a listener
    // that reads at once finds complete columns.
    mAmplitudeInput->FlushWriteCache();
    mFrequencyInput->FlushWriteCache();
    mAlignedRowCount = rows;
    // The last row that exists: readers read the rows through the row count.
    const int32_t last = int32_t(rows) - 1;
    // An empty spectrum is announced too, with -1 as its last row.
    ZData::ZBundleDataChangedEventArgs changed(0, last, last,
        mFrequencyInput->GetCount() > before ? ZData::ChangeAppended : ZData::ChangeModified,
        ZData::ReasonMeasurementDataChanged, ZData::ChangeModified, false);
    RaiseBundleDataChanged(changed);
    ZStatisticsRecord record;
    record.mComplete = true;
    SetFFTStatistic(record.mStatistics, ZDataStatistics::Count, double(rows));
    ZData::ZDataStatsEventArgs stats(record);
    RaiseStatisticsChanged(stats);
}

// Rebuilds the spectrum from rows already in the time series, for changes of settings rather than
// of data. It does nothing until the time column has an identified data set and row 0 holds both
// values.
void ZDataBundleFFT::Recompute()
{
    if (mBufferAllocationFailed || !mTimeSeriesBundle)
        return;
    ZData::IDataRead* time = mTimeSeriesBundle->GetInputDataRead(0);
    ZData::IDataInfo* info = time ? time->GetDataInfo() : nullptr;
    if (!info || info->GetID().isNull())
        return;
    ZDataValue x;
    ZDataValue y;
    mTimeSeriesBundle->GetRawDataAtIndex2D(0, x, y);
    if (x.IsUnset() || y.IsUnset())
        return;
    // A count of 0 is what a completed window leaves behind; C then stands in for it.
    if (mFFTBuffPosSize == 0)
        mFFTBuffPosSize = mFFTCurrentSampleRequired;
    // Too few counted rows for the present N: take all rows up to the last position and let
    // GatherWindow cut them to N. With N raised to 1024, B = 512 and position 3000, B becomes 3000
    // and rows 1976 to 2999 are used.
    if (mFFTBuffPosSize < mFFTIdealSampleRequired)
        mFFTBuffPosSize = mFFTLastBuffPos;
    if (GatherWindow())
        TransformAndStore();
}

// Counterpart of Recompute for selected rows; the row counters B and C are neither used nor
// changed. If no row is selected, N zeros are transformed and the amplitudes are 0.
void ZDataBundleFFT::RecomputeFromSelection()
{
    if (mBufferAllocationFailed)
        return;
    GatherSelectedSamples();
    TransformAndStore();
}

void ZDataBundleFFT::SetNormalization(bool normalize)
{
    mNormalization = normalize;
    // The amplitude column stores values already divided by the peak, so switching needs a new
    // transform rather than a different way of reading.
    Recompute();
}

void ZDataBundleFFT::SetNewSampleSize(unsigned size)
{
    if (size == mFFTIdealSampleRequired)
        return;
    mFFTIdealSampleRequired = size;
    // During collection only N changes here; the next data change reads it and transforms when
    // due.
    if (mTimeSeriesBundle && !mTimeSeriesBundle->IsAnyInputCollecting())
        Recompute();
}

void ZDataBundleFFT::IncreaseSampleSize()
{
    // Doubling keeps N a power of two, and the test stops it at the current maximum.
    if (mFFTIdealSampleRequired < mFFTMaximumSampleSize)
        SetNewSampleSize(mFFTIdealSampleRequired * 2);
}

void ZDataBundleFFT::DecreaseSampleSize()
{
    if (mFFTIdealSampleRequired > mFFTMinimumSampleSize)
        SetNewSampleSize(mFFTIdealSampleRequired / 2);
}

void ZDataBundleFFT::CycleUpdateMode()
{
    // Runs 0, 1, 2, 3 and back to 0; a value outside this range also goes to 0.
    mUpdateMode = mUpdateMode >= 0 && mUpdateMode < 3 ? mUpdateMode + 1 : 0;
}

void ZDataBundleFFT::RestartAccumulation()
{
    // Runs first because it still needs the old B and C. The display keeps this spectrum while
    // counting starts again from the smallest size.
    Recompute();
    mFFTCurrentSampleRequired = mFFTMinimumSampleSize;
    mFFTBuffPosSize = 0;
}

// The size that puts mTargetBinCount bins into the span: a sampling frequency of 1000 and a span
// of 110 need bins of 0.5, hence 2000 samples. A span of 0 gives a result that is not finite,
// which the callers test for.
double ZDataBundleFFT::TargetSampleSize(double samplingFrequency, double span) const
{
    return std::trunc(samplingFrequency / (span / mTargetBinCount));
}

// Fits N to the visible range: a narrower range needs finer bins and so more samples. The size
// moves by powers of two toward the target and is then corrected by one step if the neighbour
// suits better.
void ZDataBundleFFT::SetXAxisRange(double minimum, double maximum, ZDataValue samplingFrequency, bool force)
{
    const double fs = FFTNumberOf(samplingFrequency);
    SetFFTStatistic(mFrequencyStatistics, ZDataStatistics::Maximum, fs / 2.0);
    const double width = maximum - minimum;
    // std::min could hide a width that is not a number behind fs / 2. Passing the width on makes
    // the target not finite, and N stays.
    const double span = std::isnan(fs) || std::isnan(width) ? width : std::min(fs / 2.0, width);
    const double g = TargetSampleSize(fs, span);
    unsigned& N = mFFTIdealSampleRequired;
    const unsigned before = N;
    // A target that is no finite number (no sampling frequency, an empty range) leaves N.
    if (std::isfinite(g) && (force || g != double(N))) {
        // True when the target is more than a quarter of the size away, for example more than 512
        // from 2048.
        const auto farFrom = [&](unsigned size) { return std::fabs(g - size) > (size - size / 2) / 2.0; };
        if (force || g > N) {
            // From N = 512 a target of 2000 climbs to 2048 and stays, being 48 away. A target of
            // 1100 also climbs to 2048 but is 948 away, so it steps back to 1024.
            while (N < mFFTMaximumSampleSize && N < g)
                N *= 2;
            if (N < mFFTMaximumSampleSize && farFrom(N) && N / 2 > mFFTMinimumSampleSize)
                N /= 2;
        } else {
            // The same in the other direction: from 4096 a target of 2000 falls to 1024, is 976
            // away with a limit of 256, and goes back up to 2048.
            while (N > mFFTMinimumSampleSize && N > g)
                N /= 2;
            if (N > mFFTMinimumSampleSize && farFrom(N) && N / 2 > mFFTMinimumSampleSize)
                N *= 2;
        }
        mWaitingForFullWindow = true;
        // Makes the next data change transform even if too few new rows have arrived, provided it
        // has more rows than the minimum size.
        mParametersChanged = true;
        if (mUpdateMode == 0 && N > before)
            mFFTBuffPosSize = 0;
        if (mTimeSeriesBundle && !mTimeSeriesBundle->IsAnyInputCollecting()) {
            // An active selection stays the source of the spectrum when the range changes.
            if (mSelectionActive)
                RecomputeFromSelection();
            else
                Recompute();
        }
    }
    // Kept even when N did not change, since SetMaximumSampleSize computes its target from this
    // range.
    mMinimumXAxis = minimum;
    mMaximumXAxis = maximum;
}

void ZDataBundleFFT::SetMaximumSampleSize(unsigned maximum)
{
    if (maximum == mFFTMaximumSampleSize)
        return;
    // A power of two shares no bit with its predecessor: 512 & 511 is 0, while 768 & 767 is 512.
    if (maximum < MinimumSampleSize || maximum > LargestSampleSize || (maximum & (maximum - 1)) != 0) {
        qWarning() << "ZDataBundleFFT::SetMaximumSampleSize :" << maximum
                   << "is no power of two in [16, 8192]; refused";
        return;
    }
    unsigned& N = mFFTIdealSampleRequired;
    const unsigned before = N;
    const double g = TargetSampleSize(mSamplingFrequency, mMaximumXAxis - mMinimumXAxis);
    // A higher limit lets N grow toward the target of the visible range; a lower one only cuts N.
    // With the initial values the target is 10 / (100 / 220) = 22, so N = 512 stays.
    if (maximum > mFFTMaximumSampleSize) {
        if (N < maximum && std::isfinite(g)) {
            while (N < g && N < maximum)
                N *= 2;
        }
    } else if (N > maximum) {
        N = maximum;
    }
    mWaitingForFullWindow = true;
    mParametersChanged = true;
    if (mUpdateMode == 0 && N > before)
        mFFTBuffPosSize = 0;
    if (mTimeSeriesBundle && !mTimeSeriesBundle->IsAnyInputCollecting())
        Recompute();
    // Stored last because the comparison above needs the old limit.
    mFFTMaximumSampleSize = maximum;
}

// Rounds down to a power of two: 1000 gives 512, and a size below the minimum gives 16. A size
// above the maximum returns false and leaves N alone. Nothing is recomputed here; the next
// transform uses the new size.
bool ZDataBundleFFT::SetIdealSampleRequired(unsigned size)
{
    if (mFFTMaximumSampleSize < mFFTMinimumSampleSize)
        return false;
    unsigned last = mFFTMinimumSampleSize;
    for (unsigned b = mFFTMinimumSampleSize; b <= size; b *= 2) {
        if (size == mFFTMaximumSampleSize) {
            mFFTIdealSampleRequired = mFFTMaximumSampleSize;
            return true;
        }
        if (2 * b > mFFTMaximumSampleSize)
            return false;
        last = b;
    }
    mFFTIdealSampleRequired = last;
    return true;
}

int ZDataBundleFFT::GetDataAtFrequency(double frequency, ZDataValue& x, ZDataValue& y)
{
    x = ZDataValue();
    y = ZDataValue();
    // Frequency divided by bin width: 512 * 100 / 1000 = 51.2 gives row 51.
    const double position = std::trunc(mFFTIdealSampleRequired * frequency / mSamplingFrequency);
    const int rows = GetNumberOfRows();
    // Compared as a double before the conversion, because converting a value that is not finite or
    // does not fit an int is undefined.
    const int index = std::isfinite(position) && position >= 0.0 && position < rows ? int(position) : -1;
    const auto log = [&](char sign) {
        qDebug().noquote() << QString::asprintf("%cGetDataAtFrequency indexFrequency =%f, IndexAtFreq = %d, "
                                                "mSamplingFrequency =%10f, mFFTIdealSampleRequired =%d",
            sign, frequency, index, mSamplingFrequency, int(mFFTIdealSampleRequired));
    };
    log('-');
    int result = ZData::InvalidIndex;
    if (index >= 0) {
        // The amplitude is read only after the frequency succeeded; for an index of -1 both values
        // stay unset and InvalidIndex is returned.
        result = int(mFrequencyInput->GetValue(uint32_t(index), x));
        if (result == ZData::NoError)
            result = int(mAmplitudeInput->GetValue(uint32_t(index), y));
    }
    log('+');
    return result;
}

// The time series' selections.

void ZDataBundleFFT::OnTimeSeriesSelection(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs&)
{
    if (IsFromTimeSeries(sender) && mTimeSeriesBundle->HasSelection()) {
        RecomputeFromSelection();
        // Remembered so that SetXAxisRange recomputes from the selected rows instead of the newest
        // window.
        mSelectionActive = true;
    }
}

void ZDataBundleFFT::OnTimeSeriesSelectionUpdated(
    ZData::IDataBundle& sender, ZData::ZSelectionUpdatedEventArgs&)
{
    // A changed selection means other samples, so the whole gather and transform is repeated.
    if (IsFromTimeSeries(sender) && mTimeSeriesBundle->HasSelection()) {
        RecomputeFromSelection();
        mSelectionActive = true;
    }
}

void ZDataBundleFFT::OnTimeSeriesSelectionDeactivated(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs&)
{
    // Deactivated but still present: the spectrum goes back to the newest window while the time
    // series keeps its selection.
    if (IsFromTimeSeries(sender) && mTimeSeriesBundle->HasSelection()) {
        mSelectionActive = false;
        Recompute();
    }
}

void ZDataBundleFFT::OnTimeSeriesSelectionRemoved(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs&)
{
    // Does not ask HasSelection, because after a removal there may be none left and the newest
    // window must still be restored.
    if (IsFromTimeSeries(sender)) {
        mSelectionActive = false;
        Recompute();
    }
}
