#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFit.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitStartingValues.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/CompensatedSum.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <typeinfo>

namespace {
constexpr uint32_t PlaceholderFlag = 0x400;
constexpr uint32_t SelectedFlag = 0x10000;
constexpr uint32_t ExcludedFlag = 0x20000;
constexpr unsigned long StopWaitMs = 5000;
// How often a fit waiting for its source looks whether the source has settled, besides its events.
constexpr int SettleCheckMs = 50;
// A fit that follows a changing run waits this many times its own length before it fits again: it
// takes a tenth of a processor at most.
constexpr qint64 FollowingPause = 9;
// How often a pause looks whether the recording it follows has ended.
constexpr qint64 PauseCheckMs = 50;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A value with its column's offset taken off; a not-a-number value is NaN.
double Shifted(const ZDataValue& value, double offset)
{
    return value.IsImaginary() ? NaN : value.GetValue() - offset;
}

double ColumnOffset(ZData::IDataBundle2D& bundle, int column)
{
    if (!bundle.IsInputClockTime(column))
        return 0.0;
    const ZDataValue shift = bundle.GetInputTimeShift(column);
    if (shift.IsImaginary())
        return NaN;
    return shift.IsSet() ? shift.GetValue() : 0.0;
}

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// A copy of a model function for the worker: a function of the factory's own class rebuilt from its
// kind, its weighting and its terms, or a typed formula parsed anew by the calculator; null for any
// other, or where the copy does not come out alike.
std::unique_ptr<ZData::IDataCurveFitFunction> CopyForTheWorker(const ZData::IDataCurveFitFunction& function)
{
    if (const auto* user = dynamic_cast<const UserCurveFitFunction*>(&function)) {
        std::unique_ptr<ZData::IDataCurveFitFunction> copy = user->Copy();
        if (!copy || copy->GetParameterCount() != function.GetParameterCount()) {
            if (user->GetExpression())
                qWarning() << "ZCurveFit: the typed formula could not be copied for the fit's thread; the"
                              " fit evaluates the formula it was given";
            return nullptr;
        }
        return copy;
    }
    std::unique_ptr<ZData::IDataCurveFitFunction> copy = CreateCurveFitFunction(function.GetType());
    if (!copy)
        return nullptr;
    const ZData::IDataCurveFitFunction& made = *copy;
    if (typeid(made) != typeid(function))
        return nullptr;
    copy->SetWeighted(function.IsWeighted());
    if (function.GetTermCount() > 0)
        copy->SetTermCount(function.GetTermCount());
    if (copy->GetParameterCount() != function.GetParameterCount()
        || copy->IsWeighted() != function.IsWeighted())
        return nullptr;
    return copy;
}
} // namespace

ZCurveFit::ZCurveFit(ZData::IDataBundle* owner)
    : mUpdateCallback(std::make_unique<UpdateCallback>(this, &ZCurveFit::OnFitUpdated))
    , mCompletionCallback(std::make_unique<CompletionCallback>(this, &ZCurveFit::OnFitCompleted))
    , mOwner(owner)
{
    connect(
        this, &QThread::finished, this, [this] { OnThreadEnded(); }, Qt::QueuedConnection);
}

ZCurveFit::~ZCurveFit()
{
    Cancel();
    {
        std::lock_guard<std::mutex> lock(mUpdateCallbackLock);
        mUpdateCallback->Release();
    }
    {
        std::lock_guard<std::mutex> lock(mCompletionCallbackLock);
        mCompletionCallback->Release();
    }
    // The worker looks at its generation before every point, so the join is short; a QThread must
    // not go while it runs.
    if (isRunning()) {
        QElapsedTimer waited;
        waited.start();
        wait();
        if (waited.elapsed() > qint64(StopWaitMs))
            qWarning() << "ZCurveFit::~ZCurveFit : the fit took" << waited.elapsed() << "ms to stop";
    }
    Subscribe(mBundle, false);
    {
        std::lock_guard<std::mutex> lock(mUpdateCallbackLock);
        mUpdateCallback.reset();
    }
    std::lock_guard<std::mutex> lock(mCompletionCallbackLock);
    mCompletionCallback.reset();
}

void ZCurveFit::Subscribe(ZData::IDataBundle2D* bundle, bool add)
{
    if (!bundle)
        return;
    auto apply = [add](auto& event, const auto& delegate) {
        if (add)
            event.AddHandler(delegate);
        else
            event.RemoveHandler(delegate);
    };
    apply(bundle->BundleDeleted, ZTwoArgDelegate(this, &ZCurveFit::OnBundleDeleted));
    apply(bundle->BundleDataChanged, ZTwoArgDelegate(this, &ZCurveFit::OnBundleDataChanged));
    apply(bundle->ErrorOptionsChanged, ZTwoArgDelegate(this, &ZCurveFit::OnErrorOptionsChanged));
    apply(bundle->SelectionUpdated, ZTwoArgDelegate(this, &ZCurveFit::OnSelectionUpdated));
    apply(bundle->SelectionApplied1, ZTwoArgDelegate(this, &ZCurveFit::OnSelectionAdded));
    apply(bundle->SelectionApplied3, ZTwoArgDelegate(this, &ZCurveFit::OnSelectionActivated));
    apply(bundle->SelectionApplied4, ZTwoArgDelegate(this, &ZCurveFit::OnSelectionDeactivated));
    apply(bundle->SelectionApplied5, ZTwoArgDelegate(this, &ZCurveFit::OnSelectionRemoved));
}

void ZCurveFit::SetBundle(ZData::IDataBundle2D* bundle)
{
    ZData::IDataBundle2D* previous = mBundle;
    if (previous != bundle) {
        Subscribe(previous, false);
        Subscribe(bundle, true);
        LeaveSource();
    }
    ForgetGatheredMarks();
    mBundle = bundle;
}

void ZCurveFit::LeaveSource()
{
    // A pending restart stays: it starts with the source of its time.
    Supersede();
    std::lock_guard<std::mutex> reading(mSourceReadLock);
}

void ZCurveFit::SetFunction(ZData::IDataCurveFitFunction* function)
{
    ForgetGatheredMarks();
    // A fit of the model before hands back nothing.
    if (function != mFunction)
        Supersede();
    mFunction = function;
    UpdateLinearFlags();
    if (mFitFunction && !mFitFunctionCopy) {
        // The worker evaluates the owner's own function: it lets go of it before this returns.
        std::lock_guard<std::mutex> lock(mDataLock);
        mFitFunction = function;
    }
    std::lock_guard<std::mutex> shown(mShownLock);
    mShownFunction = function;
}

void ZCurveFit::UpdateLinearFlags()
{
    mIsLinear = mFunction && mFunction->GetType() == ZData::IDataCurveFitFunction::Polynomial
        && mInitialParameters.size() == 2;
    mLinearFree = mIsLinear && !mInitialParameters[0].mLocked && !mInitialParameters[1].mLocked;
}

void ZCurveFit::Supersede()
{
    mRunning.store(false);
    ++mGeneration;
    mGatheredFitStands = false;
}

void ZCurveFit::Cancel()
{
    ForgetGatheredMarks();
    Supersede();
    mRestartPending = false;
    mWaitingForSource = false;
    mAwaitingResult.store(false);
}

void ZCurveFit::SetParameters(const QVector<ZCurveFitParameter>& parameters)
{
    Cancel();
    mInitialParameters = parameters;
    UpdateLinearFlags();
    std::lock_guard<std::mutex> shown(mShownLock);
    mShownParameters = parameters;
}

void ZCurveFit::RestoreParameters(const QVector<ZCurveFitParameter>& parameters, int status)
{
    Cancel();
    mStatus.store(status);
    std::lock_guard<std::mutex> shown(mShownLock);
    mShownParameters = parameters;
}

void ZCurveFit::SetMaxIterations(int iterations)
{
    if (iterations != mMaxIterations)
        ForgetGatheredMarks();
    mMaxIterations = iterations;
    std::lock_guard<std::mutex> shown(mShownLock);
    mShownMaxIterations = iterations;
}

void ZCurveFit::SetSkipPlaceholders(bool skip)
{
    ForgetGatheredMarks();
    mSkipPlaceholders = skip;
    std::lock_guard<std::mutex> shown(mShownLock);
    mShownSkipPlaceholders = skip;
}

void ZCurveFit::TakeSettingsLocked()
{
    mFitFunctionCopy = CopyForTheWorker(*mFunction);
    mFitFunction = mFitFunctionCopy ? mFitFunctionCopy.get() : mFunction;
    // The last fit's end or what the owner set since: the values a fit starts from.
    mParameters = GetParameters();
    mFitInitialParameters = mInitialParameters;
    mFitMaxIterations = mMaxIterations;
    mFitIsLinear = mIsLinear;
    mFitLinearFree = mLinearFree;
}

void ZCurveFit::Restart(bool asynchronous)
{
    // Asked again with nothing changed since the fit under way or shown was gathered (a click that
    // only activates the box again, a selection event of the same marks): that fit stands.
    if (mGatheredFitStands && !mRestartPending && !mWaitingForSource && MarksAsGathered())
        return;
    mWaitingForSource = false;
    // The worker of a superseded fit ends at its next check; this fit starts when it has ended.
    if (isRunning()) {
        Supersede();
        mStatus.store(StatusRunning);
        mRestartPending = true;
        mRestartAsynchronous = asynchronous;
        return;
    }
    mRestartPending = false;
    GatherPlan plan;
    if (!Plan(plan))
        return;
    // Only a worker's fit waits for its source; one on this thread ends as it finds the source.
    plan.mSourceSettling = asynchronous && plan.mBundle->HasChangesUnderWay();
    {
        // No worker runs: this never waits.
        std::lock_guard<std::mutex> lock(mDataLock);
        mFitGeneration = ++mGeneration;
        mPlan = plan;
        TakeSettingsLocked();
    }
    mHeldBack.store(false);
    ++mGatherings;
    mGatheredFitStands = true;
    // This fit gathers the rows of now.
    mFollowAfterFit = false;
    mFitStarted.start();
    mRunning.store(true);
    mStatus.store(StatusRunning);
    // A count the bundle cannot tell gives no points: the next data change tries again.
    if (plan.mRows < 0) {
        qDebug() << "ZCurveFit::Restart : the source bundle cannot tell its row count";
        mStatus.store(StatusInvalidInput);
        mRunning.store(false);
        return;
    }
    if (asynchronous) {
        // The rows are read on the worker: a box over a long run is gathered beside the window.
        mAwaitingResult.store(true);
        start(QThread::InheritPriority);
        return;
    }
    if (!Gather(plan))
        return;
    Fit();
    if (auto* face = dynamic_cast<ZData::IDataBundleCurveFit*>(mOwner))
        face->NotifyFitComplete();
}

bool ZCurveFit::Plan(GatherPlan& plan)
{
    if (!mBundle || !mFunction)
        return false;
    plan.mSkipPlaceholders = mSkipPlaceholders;
    plan.mWithErrors = mIsLinear && mFunction->IsWeighted();
    plan.mKind = mFunction->GetType();
    ZData::IDataBundle2D& bundle = *mBundle;
    plan.mBundle = mBundle;
    plan.mRows = bundle.GetNumberOfRows();
    plan.mSelections = bundle.HasSelection();
    mGatheredSelections = plan.mSelections;
    mGatheredMarksKnown = bundle.GetSelectionMarkStretches(mGatheredMarks);
    plan.mOffsetX = ColumnOffset(bundle, 0);
    plan.mOffsetY = ColumnOffset(bundle, 1);
    // Under selections only the rows they can mark are read: a box dragged over a long run refits at
    // every step, and the rows outside it would only be read to be left out.
    plan.mFrom = 0;
    plan.mTo = std::max(plan.mRows, 0);
    if (plan.mSelections && plan.mRows > 0) {
        uint32_t spanFirst = 0;
        uint32_t spanLast = 0;
        bundle.GetSelectableRowSpan(spanFirst, spanLast);
        if (spanFirst > spanLast) {
            plan.mTo = 0;
        } else {
            plan.mFrom = int(std::min<uint32_t>(spanFirst, uint32_t(plan.mRows)));
            plan.mTo = int(std::min<uint64_t>(uint64_t(spanLast) + 1, uint64_t(plan.mRows)));
        }
    }
    return true;
}

void ZCurveFit::PublishLocked()
{
    std::lock_guard<std::mutex> shown(mShownLock);
    mShownParameters = mParameters;
    mShownMeanSquaredError = mMeanSquaredError;
    mShownCorrelation = mCorrelation;
}

bool ZCurveFit::Gather(const GatherPlan& plan)
{
    const uint64_t generation = mFitGeneration;
    {
        std::lock_guard<std::mutex> lock(mDataLock);
        for (int i = 0; i < mParameters.size() && i < mFitInitialParameters.size(); ++i) {
            if (mParameters[i].mAutoInitialize)
                mParameters[i] = mFitInitialParameters[i];
        }
        mCorrelation = 0.0;
    }
    mYMax = mXMax = std::numeric_limits<double>::lowest();
    mYMin = mXMin = std::numeric_limits<double>::max();
    mYMean = mXMean = mYMid = mXMid = mXStdDev = 0.0;
    mMinError = std::numeric_limits<double>::max();
    ReleasePoints();

    ZData::IDataBundle2D& bundle = *plan.mBundle;
    const bool selections = plan.mSelections;
    const bool withErrors = plan.mWithErrors;
    // Failures of the gathering end the fit as invalid input, with what the fit had before shown.
    const auto unreadable = [this] {
        ReleasePoints();
        std::lock_guard<std::mutex> lock(mDataLock);
        mStatus.store(StatusInvalidInput);
        mRunning.store(false);
        PublishLocked();
        return false;
    };
    try {
        const size_t room = size_t(std::max(0, plan.mTo - plan.mFrom));
        mX.reserve(room);
        mY.reserve(room);
        if (withErrors) {
            mErrorLow.reserve(room);
            mErrorHigh.reserve(room);
        }
    } catch (const std::bad_alloc&) {
        qWarning() << "ZCurveFit::Restart : no memory for" << plan.mTo - plan.mFrom << "points";
        FreePoints();
        mStatus.store(StatusNoMemory);
        mRunning.store(false);
        return false;
    }
    const double offsetX = plan.mOffsetX;
    const double offsetY = plan.mOffsetY;
    const bool skipPlaceholders = plan.mSkipPlaceholders;

    CompensatedSum sumX;
    CompensatedSum sumY;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (int first = plan.mFrom; first < plan.mTo;) {
        int count = std::min(ReadBlockRows, plan.mTo - first);
        // Held for the block: a source that goes waits for it, and the next block sees the fit
        // superseded before it touches the source.
        std::lock_guard<std::mutex> reading(mSourceReadLock);
        // Asked once a block: the worker of the fit before may be writing beside these flags, and a
        // read of them at every row would wait for its processor's cache each time.
        if (!IsCurrent(generation))
            return false;
        const int code = bundle.GetRawDataRange2D(first, count, xs, ys);
        if (code != 0 || count < 1 || xs.size() != count || ys.size() != count) {
            qDebug() << "ZCurveFit::Restart : reading rows from" << first << "failed with code" << code;
            return unreadable();
        }
        for (int i = 0; i < count; ++i) {
            const ZDataValue& x = xs[i];
            const ZDataValue& y = ys[i];
            if (skipPlaceholders && (x.HasFlags(PlaceholderFlag) || y.HasFlags(PlaceholderFlag)))
                continue;
            const double xv = Shifted(x, offsetX);
            const double yv = Shifted(y, offsetY);
            if (x.IsUnset() || y.IsUnset() || !std::isfinite(xv) || !std::isfinite(yv))
                continue;
            if (x.HasFlags(ExcludedFlag) || y.HasFlags(ExcludedFlag))
                continue;
            if (selections && !x.HasFlags(SelectedFlag) && !y.HasFlags(SelectedFlag))
                continue;
            mX.push_back(xv);
            mY.push_back(yv);
            if (withErrors) {
                const double low = FiniteOrZero(bundle.GetInputErrorAtIndex(1, first + i, 0));
                mErrorLow.push_back(low);
                mErrorHigh.push_back(FiniteOrZero(bundle.GetInputErrorAtIndex(1, first + i, 1)));
                if (low != 0.0 && low < mMinError)
                    mMinError = low;
            }
            sumX.Add(xv);
            sumY.Add(yv);
            mXMin = std::min(mXMin, xv);
            mXMax = std::max(mXMax, xv);
            mYMin = std::min(mYMin, yv);
            mYMax = std::max(mYMax, yv);
        }
        first += count;
    }
    mCount = unsigned(mX.size());
    if (mCount > 0) {
        mXMean = sumX.Get() / mCount;
        mYMean = sumY.Get() / mCount;
        mXMid = (mXMax - mXMin) * 0.5 + mXMin;
        mYMid = (mYMax - mYMin) * 0.5 + mYMin;
    }
    const int kind = plan.mKind;
    if ((kind == ZData::IDataCurveFitFunction::Gaussian
            || kind == ZData::IDataCurveFitFunction::GaussianNormalized)
        && mCount >= 2) {
        CompensatedSum squares;
        for (unsigned i = 0; i < mCount; ++i) {
            if (!IsCurrent(generation))
                return false;
            squares.Add((mX[i] - mXMean) * (mX[i] - mXMean));
        }
        mXStdDev = std::sqrt(squares.Get() / (mCount - 1));
    }
    CurveFitStartingValues::Points points;
    points.mX = mX.data();
    points.mY = mY.data();
    points.mCount = mCount;
    points.mXMin = mXMin;
    points.mXMax = mXMax;
    points.mYMin = mYMin;
    points.mYMax = mYMax;
    points.mXMean = mXMean;
    points.mYMean = mYMean;
    points.mYMid = mYMid;
    points.mXStdDev = mXStdDev;
    std::lock_guard<std::mutex> lock(mDataLock);
    if (!IsCurrent(generation))
        return false;
    CurveFitStartingValues::InitializeParameters(kind, points, mParameters);
    return true;
}

void ZCurveFit::ReleasePoints()
{
    // The room stays for the next fit: a selection dragged over a long run refits at every step, and
    // room for its rows taken from the system and handed back each time costs more than the reading.
    mX.clear();
    mY.clear();
    mErrorLow.clear();
    mErrorHigh.clear();
    mCount = 0;
}

void ZCurveFit::FreePoints()
{
    ReleasePoints();
    std::vector<double>().swap(mX);
    std::vector<double>().swap(mY);
    std::vector<double>().swap(mErrorLow);
    std::vector<double>().swap(mErrorHigh);
}

void ZCurveFit::Stop()
{
    mGatheredFitStands = false;
    mRunning.store(false);
    mRestartPending = false;
    mAwaitingResult.store(false);
    if (mWaitingForSource) {
        mWaitingForSource = false;
        mStatus.store(StatusCancelled);
    }
}

bool ZCurveFit::StopAndWait()
{
    Stop();
    if (isRunning())
        wait(StopWaitMs);
    return !isRunning();
}

bool ZCurveFit::IsFitting() const
{
    return mRunning.load() || mRestartPending || mAwaitingResult.load() || mWaitingForSource;
}

double ZCurveFit::ValueAt(const ZDataValue& x) const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    if (!mShownFunction)
        return std::numeric_limits<double>::max();
    return mShownFunction->Evaluate(x.IsImaginary() ? NaN : x.GetValue(), mShownParameters);
}

double ZCurveFit::GetMeanSquaredError() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownMeanSquaredError;
}

double ZCurveFit::GetCorrelation() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownCorrelation;
}

int ZCurveFit::GetMaxIterations() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownMaxIterations;
}

bool ZCurveFit::GetSkipPlaceholders() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownSkipPlaceholders;
}

QVector<ZCurveFitParameter> ZCurveFit::GetParameters() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownParameters;
}

int ZCurveFit::GetFunctionKind() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownFunction ? mShownFunction->GetType() : 0;
}

int ZCurveFit::GetFunctionParameterCount() const
{
    std::lock_guard<std::mutex> lock(mShownLock);
    return mShownFunction ? mShownFunction->GetParameterCount() : 0;
}

QUuid ZCurveFit::GetBundleId() const
{
    return mBundle ? mBundle->GetEUID() : QUuid();
}

ZData::IDataBundle2D* ZCurveFit::GetBundle() const
{
    return mBundle;
}

void ZCurveFit::OnFitUpdated(ZCurveFitUpdateCallbackArgs args)
{
    if (args.mGeneration != mGeneration.load())
        return;
    if (auto* face = dynamic_cast<ZData::IDataBundleCurveFit*>(mOwner))
        face->NotifyFitProgress(args.mEvaluationCount);
}

void ZCurveFit::OnFitCompleted(ZCurveFitCompletionArgs args)
{
    if (args.mGeneration != mGeneration.load())
        return;
    mAwaitingResult.store(false);
    if (mHeldBack.exchange(false)) {
        mGatheredFitStands = false;
        WaitForSource();
        return;
    }
    if (auto* face = dynamic_cast<ZData::IDataBundleCurveFit*>(mOwner))
        face->NotifyFitComplete();
    if (mFollowAfterFit) {
        mFollowAfterFit = false;
        RequestPacedRestart();
    }
}

void ZCurveFit::WaitForSource()
{
    mWaitingForSource = true;
    if (!mBundle || !mBundle->HasChangesUnderWay()) {
        RequestRestart();
        return;
    }
    // The source's events start the fit again as they come; this look covers a change that ends in
    // none.
    const uint64_t generation = mGeneration.load();
    QTimer::singleShot(SettleCheckMs, this, [this, generation] {
        if (mWaitingForSource && mGeneration.load() == generation)
            WaitForSource();
    });
}

void ZCurveFit::OnThreadEnded()
{
    // finished goes out just before the thread ends: this join is a matter of microseconds.
    wait();
    // Superseded or not, the worker's time counts for the pause of a fit that follows a changing run.
    mLastFitMs = mFitStarted.isValid() ? mFitStarted.elapsed() : 0;
    mSinceFitEnded.start();
    mAwaitingResult.store(false);
    // A fit that could not read its rows or found no room is tried again at the next request.
    const int status = mStatus.load();
    if (status == StatusInvalidInput || status == StatusNoMemory)
        mGatheredFitStands = false;
    if (mRestartPending) {
        Restart(mRestartAsynchronous);
    } else if (mFollowAfterFit) {
        mFollowAfterFit = false;
        RequestPacedRestart();
    }
}

void ZCurveFit::RequestRestart()
{
    if (mRestartPosted)
        return;
    mRestartPosted = true;
    // What asked for it is in every gathering begun from now on: one begun before the posted restart
    // runs (an owner that starts an idle fit on the same change), or a pending one, covers it.
    const uint64_t gatherings = mGatherings;
    QMetaObject::invokeMethod(
        this,
        [this, gatherings] {
            mRestartPosted = false;
            if (mGatherings != gatherings || mRestartPending)
                return;
            Restart(true);
        },
        Qt::QueuedConnection);
}

void ZCurveFit::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    Cancel();
    LeaveSource();
    Subscribe(mBundle, false);
    mBundle = nullptr;
}

void ZCurveFit::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    ForgetGatheredMarks();
    RequestPacedRestart();
}

void ZCurveFit::RequestPacedRestart()
{
    // A run being recorded changes with every delivery: the fit follows it, but waits after each fit
    // for FollowingPause times the fit's own length, so that following a long run takes a bounded
    // share of a processor however long the run grows. The last change is still fitted.
    if (mPacedRestartScheduled)
        return;
    // A fit under way is not superseded by the change: the fit after it, which the pause keeps to its
    // share, takes the change in.
    if (isRunning() || mAwaitingResult.load()) {
        mFollowAfterFit = true;
        return;
    }
    // The pause is for a run that keeps growing: once its recording has ended, the fit of all its rows
    // starts at once, so that the box shows it and a save keeps it rather than the fit of its first
    // rows for nine times a fit's length.
    const bool recording = mBundle && mBundle->IsAnyInputCollecting();
    const bool recordingEnded = mFollowingRecording && !recording;
    mFollowingRecording = recording;
    if (recordingEnded || PauseLeftMs() <= 0) {
        RequestRestart();
        return;
    }
    mPacedRestartScheduled = true;
    SchedulePauseCheck();
}

qint64 ZCurveFit::PauseLeftMs() const
{
    return mSinceFitEnded.isValid() ? FollowingPause * mLastFitMs - mSinceFitEnded.elapsed() : 0;
}

void ZCurveFit::SchedulePauseCheck()
{
    // Only a recording is looked at: other changes wait for the whole pause, as they did.
    const qint64 wait = mFollowingRecording ? std::min(PauseLeftMs(), PauseCheckMs) : PauseLeftMs();
    QTimer::singleShot(int(std::clamp<qint64>(wait, 0, std::numeric_limits<int>::max())), this, [this] {
        const bool recording = mBundle && mBundle->IsAnyInputCollecting();
        if (PauseLeftMs() > 0 && !(mFollowingRecording && !recording)) {
            SchedulePauseCheck();
            return;
        }
        mFollowingRecording = recording;
        mPacedRestartScheduled = false;
        RequestRestart();
    });
}

void ZCurveFit::OnErrorOptionsChanged(ZData::IDataBundle&, ZData::ZErrorOptionsChangedEventArgs&)
{
    ForgetGatheredMarks();
    if (mIsLinear && mFunction && mFunction->IsWeighted())
        RequestRestart();
}

void ZCurveFit::OnSelectionUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs&)
{
    // The updates of a pair of selections come one after the other; the second, marking the rows the
    // first did, would only stop the fit of those rows to start it again.
    if (!mWaitingForSource && MarksAsGathered())
        return;
    RequestRestart();
}

bool ZCurveFit::MarksAsGathered()
{
    ZData::IDataBundle2D* source = GetBundle();
    if (!mGatheredMarksKnown || !source || source->HasSelection() != mGatheredSelections)
        return false;
    QVector<std::pair<int, int>> marks;
    return source->GetSelectionMarkStretches(marks) && marks == mGatheredMarks;
}

// The selection events restart the fit; the restart finds out whether the rows they mark are those the
// fit was gathered from (a box activated again by a click marks the same rows), and then lets it stand.
void ZCurveFit::OnSelectionAdded(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    if (mWaitingForSource)
        RequestRestart();
}

void ZCurveFit::OnSelectionActivated(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs&)
{
    ZData::IDataBundle2D* source = GetBundle();
    if (source && sender.GetEUID() == source->GetEUID() && (source->HasSelection() || mWaitingForSource))
        RequestRestart();
}

void ZCurveFit::OnSelectionDeactivated(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs&)
{
    ZData::IDataBundle2D* source = GetBundle();
    if (source && sender.GetEUID() == source->GetEUID())
        RequestRestart();
}

void ZCurveFit::OnSelectionRemoved(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args)
{
    OnSelectionDeactivated(sender, args);
}
