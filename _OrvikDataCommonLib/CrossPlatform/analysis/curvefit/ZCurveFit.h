#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZLeastSquaresMinimizer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZThreadCompletionArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUuid>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

class ZDataValue;
template <typename T> class ZThreadCompletionCallback;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class IDataCurveFitFunction;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
} // namespace ZData

// What the fit thread reports besides its end: the number of function evaluations (0 for a model
// solved directly).
class ZCurveFitUpdateCallbackArgs : public ZThreadCompletionArgs
{
public:
    int mEvaluationCount = 0;
    // Fits superseded by a later one hand back nothing.
    uint64_t mGeneration = 0;
};

// The end of one fit.
class ZCurveFitCompletionArgs : public ZThreadCompletionArgs
{
public:
    uint64_t mGeneration = 0;
};

// The fit engine of a curve-fit bundle: fits one model function to the x-y rows of a source bundle.
// Restart takes what the source's selections mark on the calling thread; the worker thread gathers
// the usable rows, estimates starting values and runs the fit: a model linear in its free parameters (every
// polynomial) by a direct least-squares solve, otherwise the least-squares minimiser, whose end is checked
// for a lost rank, values that ran off and a curve that explains nothing of the data. The fit then posts two
// notifications to the owner's thread, which the owner (the curve-fit bundle) turns into its progress event
// and its data change. The engine follows the source's data and selection events by itself.
//
// Every fit has a generation: a new fit, a new parameter list and the source's deletion supersede the
// fit under way, whose results and notifications are then dropped. The main thread never waits for
// the worker: a restart asked for while a superseded fit is still ending starts once it has ended, and
// restarts asked for by the source's events go out at most once per turn of the event loop.
// Threads: every operation on the thread that made the engine; run and the residual evaluation on the
// worker. The setters keep the owner's settings on its thread, and a fit takes its own copy of them when
// it starts, while no worker runs: a setter never waits for a solve under way. The worker fits with a
// copy of the model function of its own (a typed formula parsed anew), so that the owner may edit,
// replace or delete its function meanwhile; a function that cannot be copied is shared, and replacing it
// waits for the worker's evaluation in progress. Every stage of a fit, the direct solve included, looks
// at its generation at least once a block of a few thousand points: a cancelled or superseded fit ends
// within one block, so that joining its worker is short. mDataLock guards the worker's fit state; the
// running flag and the status are also read and cleared without it, so that a cancellation never waits
// for an evaluation in progress. The getters read what the last fit handed over under mShownLock, which is
// held only for a copy: a paint or a selection step never waits for a fit under way. The worker reads the
// source under mSourceReadLock, a block of rows at a time, so that a source that goes waits for one block at
// most. The callback locks are taken after mDataLock has been released.
//
// A fit that started while its source was still taking rows or selection marks in (an alignment pass or
// a selection task waiting on its timer), and found too few usable points, says nothing yet: it stays
// under way and starts again once the source has taken them in.
//
// A fit computes again when its rows or settings change: asked to start again while the source marks
// the rows it was gathered from as before and no setting or data changed (a click that activates its
// box again), the fit under way or shown stands. A change of the source's rows while a fit is under way
// is taken in by the fit after it, and each fit that follows a changing run (one being recorded) waits
// nine times its own length after the one before, so that following the run takes a tenth of a
// processor at most however long the run grows.
class ZCurveFit : public QThread, public ZLeastSquaresMinimizer, public ZEventHandlerHost
{
public:
    // Outcome codes beyond the minimiser's.
    enum Status {
        StatusClosedForm = 0,
        StatusNoFreeParameter = 3,
        // The minimum found does not depend on every free parameter.
        StatusDependentParameters = 4,
        // The minimiser ended where the model explains nothing of the data, or its values ran off.
        StatusNoMinimum = 8,
        StatusNoMemory = 9,
        StatusInvalidInput = 10,
        StatusCancelled = 11,
        StatusRunning = 12,
        // The model has no finite value at some points for the parameters tried.
        StatusNoValue = 13
    };
    // Rows read at a time: two blocks of values stay in the processor's nearest caches while they are
    // sifted.
    static constexpr int ReadBlockRows = 2048;
    static constexpr int DefaultMaxIterations = 10000;

    explicit ZCurveFit(ZData::IDataBundle* owner);
    ZCurveFit(const ZCurveFit&) = delete;
    ZCurveFit& operator=(const ZCurveFit&) = delete;
    // Cancels the fit and joins the worker, which stops at its next residual evaluation.
    ~ZCurveFit() override;

    void SetBundle(ZData::IDataBundle2D* bundle);
    // Not owned.
    void SetFunction(ZData::IDataCurveFitFunction* function);
    // Supersede a fit under way, then set the lists.
    void SetParameters(const QVector<ZCurveFitParameter>& parameters);
    void RestoreParameters(const QVector<ZCurveFitParameter>& parameters, int status);
    void SetMaxIterations(int iterations);
    void SetSkipPlaceholders(bool skip);

    // Gathers and starts a fit; synchronous runs the fitting stage on this thread.
    void Restart(bool asynchronous = true);
    // The fit ends at its next check with outcome 11, posting its notifications.
    void Stop();
    // Stop, then wait up to 5000 ms; true when the worker is not running afterwards.
    bool StopAndWait();
    bool IsFitting() const;
    // The fitted curve at x; the largest double without a function.
    double ValueAt(const ZDataValue& x) const;

    int GetStatus() const { return mStatus.load(); }
    double GetMeanSquaredError() const;
    double GetCorrelation() const;
    int GetMaxIterations() const;
    bool GetSkipPlaceholders() const;
    QVector<ZCurveFitParameter> GetParameters() const;
    int GetFunctionKind() const;
    int GetFunctionParameterCount() const;
    QUuid GetBundleId() const;
    ZData::IDataBundle2D* GetBundle() const;

protected:
    void run() override;
    void PrintProgress(const double* parameters, int parameterCount, const double* residuals,
        int residualCount, int iteration) override;
    bool EvaluateResiduals(
        const double* parameters, int parameterCount, double* residuals, int residualCount) override;

private:
    using UpdateCallback = ZThreadCompletionCallback<ZCurveFitUpdateCallbackArgs>;
    using CompletionCallback = ZThreadCompletionCallback<ZCurveFitCompletionArgs>;

    void OnFitUpdated(ZCurveFitUpdateCallbackArgs args);
    void OnFitCompleted(ZCurveFitCompletionArgs args);
    // The worker ended: a restart asked for meanwhile starts now.
    void OnThreadEnded();
    // Asked for by the source's events: one restart at the next turn of the event loop.
    void RequestRestart();
    // Asked for by a change of the source's rows: as RequestRestart, but after a long fit not before
    // the pause that keeps following a growing run to a bounded share of a processor. A recording that
    // ends during the pause ends it.
    void RequestPacedRestart();
    // What is left of the pause after the last fit, in milliseconds; 0 or less once it is over.
    qint64 PauseLeftMs() const;
    // Looks again, during a pause, whether it is over or the recording followed has ended.
    void SchedulePauseCheck();
    // A fit held back for its settling source starts again once the source has settled.
    void WaitForSource();

    // What the gathering reads, taken on the owner's thread when a fit starts: the worker asks the
    // source for its rows alone.
    struct GatherPlan
    {
        ZData::IDataBundle2D* mBundle = nullptr;
        int mRows = 0;
        bool mSelections = false;
        int mFrom = 0;
        int mTo = 0;
        double mOffsetX = 0.0;
        double mOffsetY = 0.0;
        bool mSkipPlaceholders = false;
        bool mWithErrors = false;
        int mKind = 0;
        // The source's rows or selection marks were still on their way when the plan was made.
        bool mSourceSettling = false;
    };
    // The plan of the fit that starts, on the owner's thread; false without a source or function.
    bool Plan(GatherPlan& plan);
    // Reads the usable rows of the plan and estimates the starting values, on whichever thread runs
    // the fit; false when the fit was abandoned or its rows could not be read.
    bool Gather(const GatherPlan& plan);
    // The worker's fit is over, successful or not: its parameters and figures are what the getters
    // give. The caller holds mDataLock.
    void PublishLocked();
    // A source that goes or is replaced: no gathering reads it after this returns.
    void LeaveSource();
    bool IsCurrent(uint64_t generation) const { return mRunning.load() && mGeneration.load() == generation; }
    // True when the source marks the same rows as selected as at the last gathering, nothing else
    // having changed since.
    bool MarksAsGathered();
    void ForgetGatheredMarks() { mGatheredMarksKnown = false; }
    // The fit under way hands back nothing; Cancel also drops a restart waiting for it to end.
    void Supersede();
    // A fit that found too few points while its source was settling: true when its end is held back
    // until the source has settled. The caller holds mDataLock.
    bool HoldBackLocked(int outcome);
    // The owner's settings handed to the fit that starts; no worker runs.
    void TakeSettingsLocked();
    void Cancel();
    // The fitting stage, on whichever thread runs it.
    void Fit();
    // The direct solve, without the lock, which it holds again when it returns; the straight line with
    // both parameters free also takes its correlation and, when weighted, the errors of the points.
    int FitLinear(std::unique_lock<std::mutex>& lock, uint64_t generation);
    // The straight line's correlation coefficient for its slope; false when the fit was superseded
    // meanwhile.
    bool Correlate(double slope, const double* weights, uint64_t generation, double& correlation) const;
    int FitWithMinimizer(std::unique_lock<std::mutex>& lock, uint64_t generation, int& evaluations);
    // The minimiser's converged end, judged against the data; the outcome stands or becomes a failure.
    int JudgeMinimum(int outcome, double residualSquares, int freeCount);
    // Gauss-Newton steps with central differences from where the minimiser ended on the size of its
    // step alone, taken while they lower the residual squares (its forward differences stop short of
    // the last digits in a long, flat valley); then the uncertainties from the differences at the end,
    // and whether the residual is orthogonal to them there. Without the lock: each pass of residuals
    // takes it.
    void Polish(std::vector<double>& values, Result& result);
    // The residuals y − f at the free values; false where the fit was superseded or a value is not
    // finite.
    bool ResidualsAt(const std::vector<double>& values, std::vector<double>& residuals);
    int FreeCount() const;
    unsigned DistinctX() const;
    // An uncertainty that could not be computed (not finite, or 0 while the residuals are not) becomes
    // NaN, that one alone; false when any did.
    bool CheckUncertainties();
    // Empties the points and keeps their room; FreePoints also gives the room back.
    void ReleasePoints();
    void FreePoints();
    void UpdateLinearFlags();
    void Subscribe(ZData::IDataBundle2D* bundle, bool add);

    // Handlers on the source bundle's events.
    void OnBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs& args);
    void OnBundleDataChanged(ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs& args);
    void OnErrorOptionsChanged(ZData::IDataBundle& sender, ZData::ZErrorOptionsChangedEventArgs& args);
    void OnSelectionUpdated(ZData::IDataBundle& sender, ZData::ZSelectionUpdatedEventArgs& args);
    void OnSelectionAdded(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionActivated(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionDeactivated(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnSelectionRemoved(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);

    std::mutex mUpdateCallbackLock;
    std::unique_ptr<UpdateCallback> mUpdateCallback;
    std::mutex mCompletionCallbackLock;
    std::unique_ptr<CompletionCallback> mCompletionCallback;
    ZData::IDataBundle* mOwner;
    // The owner's thread only; a fit reads the plan's copy.
    ZData::IDataBundle2D* mBundle = nullptr;
    GatherPlan mPlan;
    std::mutex mSourceReadLock;
    // The owner's settings, on its thread only: a fit takes them when it starts.
    ZData::IDataCurveFitFunction* mFunction = nullptr;
    QVector<ZCurveFitParameter> mInitialParameters;
    int mMaxIterations = DefaultMaxIterations;
    bool mSkipPlaceholders = false;
    bool mIsLinear = false;
    bool mLinearFree = false;
    // What the getters give: the last fit's end, or what the owner's thread set.
    mutable std::mutex mShownLock;
    QVector<ZCurveFitParameter> mShownParameters;
    ZData::IDataCurveFitFunction* mShownFunction = nullptr;
    double mShownMeanSquaredError = 0.0;
    double mShownCorrelation = 0.0;
    int mShownMaxIterations = DefaultMaxIterations;
    bool mShownSkipPlaceholders = false;
    mutable std::mutex mDataLock;
    // The fit's own settings, under mDataLock: its copy of the model function, or the owner's one where
    // it cannot be copied.
    std::unique_ptr<ZData::IDataCurveFitFunction> mFitFunctionCopy;
    ZData::IDataCurveFitFunction* mFitFunction = nullptr;
    QVector<ZCurveFitParameter> mParameters;
    QVector<ZCurveFitParameter> mFitInitialParameters;
    int mFitMaxIterations = DefaultMaxIterations;
    bool mFitIsLinear = false;
    bool mFitLinearFree = false;
    std::vector<double> mX;
    std::vector<double> mY;
    std::vector<double> mErrorLow;
    std::vector<double> mErrorHigh;
    double mMinError = std::numeric_limits<double>::max();
    unsigned mCount = 0;
    std::atomic<bool> mRunning { false };
    // A worker's fit is under way for its owner until its result reached the owner's thread, even
    // when the worker itself has already finished.
    std::atomic<bool> mAwaitingResult { false };
    // The worker's end was held back while the source settled (set by the worker, read with its
    // completion); owner's thread: the fit waits for the source's next change to start again.
    std::atomic<bool> mHeldBack { false };
    bool mWaitingForSource = false;
    std::atomic<int> mStatus { 0 };
    double mMeanSquaredError = 0.0;
    double mCorrelation = 0.0;
    double mYMax = std::numeric_limits<double>::lowest();
    double mYMin = std::numeric_limits<double>::max();
    double mXMax = std::numeric_limits<double>::lowest();
    double mXMin = std::numeric_limits<double>::max();
    double mYMean = 0.0;
    double mXMean = 0.0;
    double mYMid = 0.0;
    double mXMid = 0.0;
    double mXStdDev = 0.0;

    // The generation of the newest fit; the worker runs mFitGeneration.
    std::atomic<uint64_t> mGeneration { 0 };
    uint64_t mFitGeneration = 0;
    // Non-finite residuals end the fit as invalid input.
    bool mResidualsNotFinite = false;
    // The minimiser's final Jacobian lost its rank.
    bool mRankLost = false;
    // The residual at the minimiser's end is orthogonal to the model's change with every free
    // parameter, as at a minimum; false where it was not or could not be checked.
    bool mAtMinimum = false;
    // The residual squares of a direct solve, summed exactly; −1 without one.
    double mDirectSquares = -1.0;
    // Main thread only.
    // The fit begun at the last gathering is under way or stands shown, and nothing it was gathered
    // from has changed since (MarksAsGathered says whether the marks have): asked to start again, it
    // stands.
    bool mGatheredFitStands = false;
    QElapsedTimer mFitStarted;
    QElapsedTimer mSinceFitEnded;
    qint64 mLastFitMs = 0;
    bool mPacedRestartScheduled = false;
    // The source was being recorded at the last paced restart: once it is no longer, its last rows
    // are fitted without a pause.
    bool mFollowingRecording = false;
    // The source's rows changed while a fit was under way: a paced restart follows its end.
    bool mFollowAfterFit = false;
    bool mRestartPending = false;
    bool mRestartPosted = false;
    bool mRestartAsynchronous = true;
    // Gatherings begun; a posted restart that one began after, or that a pending restart will
    // follow, would only gather the same rows again.
    uint64_t mGatherings = 0;
    // What the last gathering read as selected, known until anything else about the source changes:
    // a selection update that leaves it so would only fit the same points again.
    QVector<std::pair<int, int>> mGatheredMarks;
    bool mGatheredSelections = false;
    bool mGatheredMarksKnown = false;
    // The records the minimiser varies, in list order.
    std::vector<int> mFreeIndices;
};
