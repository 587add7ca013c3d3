#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LinearModelFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"
#include "framework/core/numeric/CompensatedSum.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

// The fitting stage of a curve fit: the worker thread's body.

namespace {
constexpr double FitTolerance = 30.0 * std::numeric_limits<double>::epsilon();
// A fitted curve that takes less than this share of the squares about the data's mean explains
// nothing: the minimiser stopped where the model is flat, not at the data's minimum.
constexpr double LeastExplainedShare = 1e-2;
// Values beyond this ran off to where no data put them.
constexpr double RanOffMagnitude = 1e150;
// The central differences of the polish, relative to each value: about the cube root of the double
// epsilon, where their truncation and rounding errors are alike.
constexpr double PolishStep = 6e-6;
constexpr int PolishPasses = 30;
// A step below this share of every value ends the polish.
constexpr double PolishConverged = 1e-14;
// At a minimum the residual is orthogonal to the model's derivatives: a polish that ends while its steps
// still lower the squares, with a step that would remove more than this share of them, says the
// minimiser stopped on its way.
constexpr double MinimumShare = 1e-6;
} // namespace

void ZCurveFit::run()
{
    if (Gather(mPlan))
        Fit();
}

void ZCurveFit::PrintProgress(const double*, int, const double*, int, int)
{
}

void ZCurveFit::Fit()
{
    std::unique_lock<std::mutex> lock(mDataLock);
    const uint64_t generation = mFitGeneration;
    if (!IsCurrent(generation))
        return;
    int outcome = StatusInvalidInput;
    int evaluations = 0;
    double correlation = 0.0;
    const QVector<ZCurveFitParameter> before = mParameters;
    if (!mFitFunction || mParameters.size() != mFitFunction->GetParameterCount()) {
        qDebug() << "ZCurveFit::run :" << mParameters.size() << "parameters do not suit the function";
    } else {
        int freeCount = 0;
        for (const ZCurveFitParameter& parameter : mParameters)
            freeCount += parameter.mLocked ? 0 : 1;
        mResidualsNotFinite = false;
        mRankLost = false;
        mAtMinimum = false;
        mDirectSquares = -1.0;
        const bool direct = freeCount > 0 && LinearModelFit::IsLinear(*mFitFunction, mParameters);
        if (freeCount == 0) {
            outcome = StatusNoFreeParameter;
        } else if (direct) {
            outcome = FitLinear(lock, generation);
            correlation = mCorrelation;
        } else {
            outcome = FitWithMinimizer(lock, generation, evaluations);
        }
        if (mGeneration.load() != generation)
            return;
        if (mResidualsNotFinite) {
            // A model that cannot be evaluated at the points: the fit says nothing.
            qWarning() << "ZCurveFit::run : the fit failed: the model has no finite value at some of the"
                       << mCount << "points for the parameters tried";
            const bool startable = std::all_of(before.begin(), before.end(),
                [](const ZCurveFitParameter& parameter) { return std::isfinite(parameter.mValue); });
            mParameters = before;
            outcome = startable ? StatusNoValue : StatusInvalidInput;
        } else {
            CompensatedSum ssr;
            unsigned n = 0;
            // A direct solve summed its residuals exactly already.
            const bool summed = direct && mDirectSquares >= 0.0;
            for (unsigned i = 0; i < mCount && !summed; ++i) {
                if (mParameters.size() != mFitFunction->GetParameterCount() || !mRunning.load())
                    break;
                const double residual = mFitFunction->Evaluate(mX[i], mParameters) - mY[i];
                ssr.Add(residual * residual);
                ++n;
            }
            if (summed)
                n = mCount;
            if (!direct && freeCount > 0) {
                const double scale = std::sqrt(ssr.Get() / double(int(n) - freeCount));
                for (ZCurveFitParameter& parameter : mParameters)
                    parameter.mUncertainty *= scale;
                if (ssr.Get() != 0.0 && !CheckUncertainties() && outcome >= 1 && outcome <= 3) {
                    // The covariance could not resolve a parameter: the points do not determine it.
                    mRankLost = true;
                }
                if (n == mCount)
                    outcome = JudgeMinimum(outcome, ssr.Get(), freeCount);
            }
            const double squares
                = direct && mDirectSquares >= 0.0 && n == mCount ? mDirectSquares : ssr.Get();
            mMeanSquaredError = n > 0 ? squares / n : std::numeric_limits<double>::quiet_NaN();
        }
    }
    ReleasePoints();
    mRunning.store(false);
    if (!HoldBackLocked(outcome)) {
        mStatus.store(outcome);
        mCorrelation = correlation;
        PublishLocked();
    }
    lock.unlock();

    ZCurveFitUpdateCallbackArgs update;
    update.mEvaluationCount = evaluations;
    update.mGeneration = generation;
    {
        std::lock_guard<std::mutex> callbackLock(mUpdateCallbackLock);
        if (mUpdateCallback)
            mUpdateCallback->Invoke(update);
    }
    ZCurveFitCompletionArgs completion;
    completion.mGeneration = generation;
    std::lock_guard<std::mutex> callbackLock(mCompletionCallbackLock);
    if (mCompletionCallback)
        mCompletionCallback->Invoke(completion);
}

bool ZCurveFit::HoldBackLocked(int outcome)
{
    // Too few points, from rows or marks not yet in: the fit under way stays so, with what it showed.
    if (!mPlan.mSourceSettling || outcome != StatusInvalidInput)
        return false;
    mHeldBack.store(true);
    return true;
}

int ZCurveFit::FitLinear(std::unique_lock<std::mutex>& lock, uint64_t generation)
{
    const bool line = mFitIsLinear && mFitLinearFree;
    const bool weighted = line && mFitFunction->IsWeighted() && mErrorLow.size() == mCount;
    const unsigned count = mCount;
    // The points, the parameters and the model are the worker's own: the solve runs without the lock,
    // and gives up at its next block of points once the fit is no longer wanted.
    lock.unlock();
    const auto relocked = [&lock](int outcome) {
        lock.lock();
        return outcome;
    };
    const auto given = [this, generation] { return !IsCurrent(generation); };
    std::vector<double> weights;
    if (weighted) {
        weights.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            double sigma = mErrorLow[i];
            if (sigma == 0.0) {
                sigma = mMinError < std::numeric_limits<double>::max()
                    ? mMinError / 1000.0
                    : std::numeric_limits<double>::epsilon();
            }
            weights[i] = 1.0 / sigma;
        }
    }
    if (given())
        return relocked(StatusCancelled);
    const LinearModelFit::Result result = LinearModelFit::Fit(
        *mFitFunction, mParameters, mX.data(), mY.data(), weighted ? weights.data() : nullptr, count, given);
    if (result.mCancelled)
        return relocked(StatusCancelled);
    int outcome = StatusClosedForm;
    QVector<ZCurveFitParameter> fitted = mParameters;
    double squares = -1.0;
    if (result.mSolved) {
        fitted = result.mParameters;
        squares = result.mResidualSquares;
    } else {
        outcome = StatusInvalidInput;
        if (result.mRankLost && DistinctX() >= unsigned(FreeCount())) {
            qWarning() << "ZCurveFit::run : the fit failed: the free parameters of the linear model are not"
                          " independent of one another at the"
                       << count << "points (its columns lost rank)";
            outcome = StatusDependentParameters;
        } else {
            qDebug() << "ZCurveFit::run :" << count << "points do not determine the" << FreeCount()
                     << "free parameters of the linear model";
        }
        if (line) {
            for (int i = 0; i < 2; ++i)
                fitted[i].mValue = fitted[i].mUncertainty = 0.0;
        }
    }
    double correlation = 0.0;
    if (line && count >= 2
        && !Correlate(fitted[1].mValue, weighted ? weights.data() : nullptr, generation, correlation))
        return relocked(StatusCancelled);
    lock.lock();
    mParameters = fitted;
    mDirectSquares = squares;
    mCorrelation = correlation;
    return outcome;
}

bool ZCurveFit::Correlate(double slope, const double* weights, uint64_t generation, double& correlation) const
{
    // The correlation from sums about the means, which keep their digits far from zero; a look at the
    // fit's generation once a block of points.
    // Each block's sums run plainly; their totals carry the rounding along. Unweighted, the means are
    // those the gathering took.
    const unsigned count = mCount;
    CompensatedSum s, sx, sy;
    for (unsigned first = 0; first < count && weights; first += ReadBlockRows) {
        if (!IsCurrent(generation))
            return false;
        double bs = 0.0, bx = 0.0, by = 0.0;
        for (unsigned i = first; i < std::min(count, first + ReadBlockRows); ++i) {
            const double v = weights ? weights[i] * weights[i] : 1.0;
            bs += v;
            bx += v * mX[i];
            by += v * mY[i];
        }
        s.Add(bs);
        sx.Add(bx);
        sy.Add(by);
    }
    const double xMean = weights ? sx.Get() / s.Get() : mXMean;
    const double yMean = weights ? sy.Get() / s.Get() : mYMean;
    CompensatedSum sxx, syy, sxy;
    for (unsigned first = 0; first < count; first += ReadBlockRows) {
        if (!IsCurrent(generation))
            return false;
        double bxx = 0.0, byy = 0.0, bxy = 0.0;
        for (unsigned i = first; i < std::min(count, first + ReadBlockRows); ++i) {
            const double v = weights ? weights[i] * weights[i] : 1.0;
            const double dx = mX[i] - xMean;
            const double dy = mY[i] - yMean;
            bxx += v * dx * dx;
            byy += v * dy * dy;
            bxy += v * dx * dy;
        }
        sxx.Add(bxx);
        syy.Add(byy);
        sxy.Add(bxy);
    }
    const double c = std::sqrt(sxx.Get() * syy.Get());
    if (!(c > 0.0) || !std::isfinite(c))
        correlation = slope >= 0.0 ? 1.0 : -1.0;
    else
        correlation = std::max(-1.0, std::min(1.0, sxy.Get() / c));
    return true;
}

int ZCurveFit::FitWithMinimizer(std::unique_lock<std::mutex>& lock, uint64_t generation, int& evaluations)
{
    std::vector<double> values;
    mFreeIndices.clear();
    for (int i = 0; i < mParameters.size(); ++i) {
        if (!mParameters[i].mLocked) {
            mFreeIndices.push_back(i);
            values.push_back(mParameters[i].mValue);
        }
    }
    // Never a minimisation over fewer points than it varies parameters.
    if (mCount < values.size() || mCount > unsigned(std::numeric_limits<int>::max())) {
        for (int index : mFreeIndices)
            mParameters[index].mUncertainty = 0.0;
        return StatusInvalidInput;
    }
    Control control;
    control.mFunctionTolerance = FitTolerance;
    control.mParameterTolerance = FitTolerance;
    control.mGradientTolerance = FitTolerance;
    control.mEpsilon = FitTolerance;
    control.mCallLimit = mFitMaxIterations;
    const int residuals = int(mCount);
    lock.unlock();
    Result result = Minimize(residuals, values, control);
    // Outcomes 1 and 3 passed the minimiser's test of the reduction of the squares relative to their
    // size, which a minimum meets; 2 passed only its test of the step's size, which a long, flat
    // valley meets short of the minimum: that end is polished and checked.
    if (result.mOutcome == 2)
        Polish(values, result);
    lock.lock();
    if (result.mOutcome != 2)
        mAtMinimum = true;
    evaluations = result.mEvaluations;
    if (mGeneration.load() != generation)
        return result.mOutcome;
    for (size_t k = 0; k < mFreeIndices.size(); ++k) {
        ZCurveFitParameter& parameter = mParameters[mFreeIndices[k]];
        if (result.mOutcome != StatusNoMemory && result.mOutcome != StatusInvalidInput)
            parameter.mValue = values[k];
        parameter.mUncertainty = result.mUncertainties[k];
    }
    mRankLost = result.mRankLost;
    return result.mOutcome;
}

bool ZCurveFit::EvaluateResiduals(
    const double* parameters, int parameterCount, double* residuals, int residualCount)
{
    std::lock_guard<std::mutex> lock(mDataLock);
    const uint64_t generation = mFitGeneration;
    if (!IsCurrent(generation) || !mFitFunction || parameterCount != int(mFreeIndices.size())
        || residualCount != int(mCount))
        return false;
    for (int k = 0; k < parameterCount; ++k)
        mParameters[mFreeIndices[size_t(k)]].mValue = parameters[k];
    for (int j = 0; j < residualCount; ++j) {
        if (!IsCurrent(generation))
            return false;
        const double residual = mY[size_t(j)] - mFitFunction->Evaluate(mX[size_t(j)], mParameters);
        if (!std::isfinite(residual)) {
            mResidualsNotFinite = true;
            return false;
        }
        residuals[j] = residual;
    }
    return true;
}

bool ZCurveFit::CheckUncertainties()
{
    bool computed = true;
    for (ZCurveFitParameter& parameter : mParameters) {
        if (parameter.mLocked)
            continue;
        // The covariance leaves 0 for a parameter it could not resolve; a tiny true value is kept.
        if (!std::isfinite(parameter.mUncertainty) || parameter.mUncertainty == 0.0) {
            parameter.mUncertainty = std::numeric_limits<double>::quiet_NaN();
            computed = false;
        }
    }
    return computed;
}

int ZCurveFit::JudgeMinimum(int outcome, double residualSquares, int freeCount)
{
    if (outcome < 1 || outcome > 3)
        return outcome;
    for (int index : mFreeIndices) {
        const double value = mParameters[index].mValue;
        if (!std::isfinite(value) || std::fabs(value) > RanOffMagnitude) {
            qWarning() << "ZCurveFit::run : the fit did not converge: parameter" << index << "ran off to"
                       << value;
            return StatusNoMinimum;
        }
    }
    if (mRankLost) {
        QStringList undetermined;
        for (int index : mFreeIndices) {
            if (!std::isfinite(mParameters[index].mUncertainty))
                undetermined << QString::number(index);
        }
        qWarning().noquote() << "ZCurveFit::run : the fit did not converge: the model does not change"
                                " independently with every free parameter where the minimiser ended (its"
                                " derivative matrix lost rank); the points do not determine parameter"
                             << (undetermined.isEmpty() ? QStringLiteral("?") : undetermined.join(", "));
        return StatusDependentParameters;
    }
    if (!mAtMinimum) {
        qWarning() << "ZCurveFit::run : the fit did not converge: the minimiser ended where the residual"
                      " still falls along the model's change with a parameter";
        return StatusNoMinimum;
    }
    // A single free parameter may rightly fit no better than the mean (an offset, a constant).
    if (freeCount < 2 || mCount < 2)
        return outcome;
    CompensatedSum sum;
    for (unsigned i = 0; i < mCount; ++i)
        sum.Add(mY[i]);
    const double mean = sum.Get() / mCount;
    CompensatedSum spread;
    for (unsigned i = 0; i < mCount; ++i)
        spread.Add((mY[i] - mean) * (mY[i] - mean));
    if (spread.Get() > 0.0 && residualSquares > (1.0 - LeastExplainedShare) * spread.Get()) {
        qWarning() << "ZCurveFit::run : the fit did not converge: the curve leaves" << residualSquares
                   << "of the data's squares about their mean," << spread.Get() << ", unexplained";
        return StatusNoMinimum;
    }
    return outcome;
}

bool ZCurveFit::ResidualsAt(const std::vector<double>& values, std::vector<double>& residuals)
{
    residuals.resize(mCount);
    return EvaluateResiduals(values.data(), int(values.size()), residuals.data(), int(mCount));
}

void ZCurveFit::Polish(std::vector<double>& values, Result& result)
{
    const size_t n = values.size();
    const unsigned m = mCount;
    std::vector<double> residuals;
    // Where the differences cannot be formed (a value at the edge of the model's domain) the
    // minimiser's own word stands.
    const auto unchecked = [this] {
        mResidualsNotFinite = false;
        std::lock_guard<std::mutex> guard(mDataLock);
        mAtMinimum = true;
    };
    if (n == 0 || m < n || !ResidualsAt(values, residuals))
        return unchecked();
    const auto squaresOf = [](const std::vector<double>& r) {
        CompensatedSum sum;
        for (double value : r)
            sum.Add(value * value);
        return sum.Get();
    };
    double squares = squaresOf(residuals);
    std::vector<double> columns(n * m);
    std::vector<double> above;
    std::vector<double> below;
    std::vector<double> nearAbove;
    std::vector<double> nearBelow;
    LinearLeastSquares solver;
    bool factored = false;
    bool stalled = false;
    for (int pass = 0; pass <= PolishPasses; ++pass) {
        // y − f is the residual: the model's derivative is minus that of the residual.
        factored = false;
        // Central differences over a step and its half, extrapolated (Richardson): their error falls
        // with the fourth power of the step, so a centre far from zero keeps its digits too.
        for (size_t j = 0; j < n; ++j) {
            const double value = values[j];
            const double step = PolishStep * (value != 0.0 ? std::fabs(value) : 1.0);
            std::vector<double> trial = values;
            trial[j] = value + step;
            const bool wide = ResidualsAt(trial, above);
            trial[j] = value - step;
            if (!wide || !ResidualsAt(trial, below))
                return unchecked();
            trial[j] = value + step / 2;
            const bool narrow = ResidualsAt(trial, nearAbove);
            trial[j] = value - step / 2;
            if (!narrow || !ResidualsAt(trial, nearBelow))
                return unchecked();
            const double width = (value + step) - (value - step);
            const double halfWidth = (value + step / 2) - (value - step / 2);
            for (unsigned i = 0; i < m; ++i) {
                const double coarse = (below[i] - above[i]) / width;
                const double fine = (nearBelow[i] - nearAbove[i]) / halfWidth;
                columns[j * m + i] = fine + (fine - coarse) / 3.0;
            }
        }
        if (!solver.Factor(columns, int(m), int(n)) || !solver.IsFullRank())
            break;
        factored = true;
        if (pass == PolishPasses)
            break;
        const std::vector<double> step = solver.Solve(residuals);
        bool small = step.size() == n;
        for (size_t j = 0; j < step.size(); ++j)
            small = small && std::fabs(step[j]) <= PolishConverged * std::fabs(values[j]);
        bool lowered = false;
        double share = 1.0;
        for (int halving = 0; halving < 4 && step.size() == n; ++halving, share *= 0.5) {
            std::vector<double> trial = values;
            for (size_t j = 0; j < n; ++j)
                trial[j] += share * step[j];
            std::vector<double> next;
            if (!ResidualsAt(trial, next)) {
                // A trial beyond the model's domain is no failure of the fit: the polish stops there.
                mResidualsNotFinite = false;
                break;
            }
            const double nextSquares = squaresOf(next);
            if (nextSquares < squares) {
                values = trial;
                residuals = next;
                squares = nextSquares;
                lowered = true;
                break;
            }
        }
        if (!lowered || small) {
            // No step lowers the squares any more, or none is left: the minimum as far as the model's
            // own rounding lets it be found.
            stalled = true;
            break;
        }
    }
    if (!factored) {
        result.mRankLost = true;
        return;
    }
    // The last differences are those at the values kept, or one step too small to matter before them.
    const std::vector<double> gram = solver.InverseGram();
    if (gram.size() != n * n)
        return;
    for (size_t j = 0; j < n; ++j)
        result.mUncertainties[j] = std::sqrt(std::max(gram[j * n + j], 0.0));
    result.mRankLost = false;
    // The residual squares a further Gauss-Newton step would remove, a share of those left: the
    // residual's part along the model's derivatives, which vanishes at a minimum whatever the scale.
    const std::vector<double> step = solver.Solve(residuals);
    CompensatedSum along;
    for (unsigned i = 0; i < m && step.size() == n; ++i) {
        double change = 0.0;
        for (size_t j = 0; j < n; ++j)
            change += columns[j * m + i] * step[j];
        along.Add(change * change);
    }
    const bool orthogonal = stalled || (step.size() == n && along.Get() <= MinimumShare * squares);
    std::lock_guard<std::mutex> guard(mDataLock);
    mAtMinimum = orthogonal;
}

int ZCurveFit::FreeCount() const
{
    int count = 0;
    for (const ZCurveFitParameter& parameter : mParameters)
        count += parameter.mLocked ? 0 : 1;
    return count;
}

unsigned ZCurveFit::DistinctX() const
{
    std::vector<double> x(mX.begin(), mX.begin() + mCount);
    std::sort(x.begin(), x.end());
    return unsigned(std::unique(x.begin(), x.end()) - x.begin());
}
