#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LinearModelFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"
#include "framework/core/numeric/CompensatedSum.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QDebug>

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
// The step of the derivative check, relative to each value (absolute below 1).
constexpr double DerivativeCheckStep = 1e-6;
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
    if (!mFunction || mParameters.size() != mFunction->GetParameterCount()) {
        qDebug() << "ZCurveFit::run :" << mParameters.size() << "parameters do not suit the function";
    } else {
        int freeCount = 0;
        for (const ZCurveFitParameter& parameter : mParameters)
            freeCount += parameter.mLocked ? 0 : 1;
        mResidualsNotFinite = false;
        mRankLost = false;
        mDirectSquares = -1.0;
        const bool direct
            = freeCount > 0 && LinearModelFit::IsLinear(*mFunction, mParameters, mX.data(), mCount);
        if (freeCount == 0) {
            outcome = StatusNoFreeParameter;
        } else if (direct) {
            outcome = FitLinear(generation);
            correlation = mCorrelation;
        } else {
            outcome = FitWithMinimizer(lock, generation, evaluations);
        }
        if (mGeneration.load() != generation)
            return;
        if (mResidualsNotFinite) {
            // A model that cannot be evaluated at the points: the fit says nothing.
            qDebug() << "ZCurveFit::run : the model gave a residual that is not a finite number";
            mParameters = before;
            outcome = StatusInvalidInput;
        } else {
            CompensatedSum ssr;
            unsigned n = 0;
            for (unsigned i = 0; i < mCount; ++i) {
                if (mParameters.size() != mFunction->GetParameterCount() || !mRunning.load())
                    break;
                const double residual = mFunction->Evaluate(mX[i], mParameters) - mY[i];
                ssr.Add(residual * residual);
                ++n;
            }
            if (!direct && freeCount > 0) {
                const double scale = std::sqrt(ssr.Get() / double(int(n) - freeCount));
                for (ZCurveFitParameter& parameter : mParameters)
                    parameter.mUncertainty *= scale;
                if (ssr.Get() != 0.0)
                    CheckUncertainties();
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
    mStatus.store(outcome);
    mCorrelation = correlation;
    PublishLocked();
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

int ZCurveFit::FitLinear(uint64_t generation)
{
    const bool line = mIsLinear && mLinearFree;
    const bool weighted = line && mFunction->IsWeighted() && mErrorLow.size() == mCount;
    const unsigned count = mCount;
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
    if (!IsCurrent(generation))
        return StatusCancelled;
    const LinearModelFit::Result result = LinearModelFit::Fit(
        *mFunction, mParameters, mX.data(), mY.data(), weighted ? weights.data() : nullptr, count);
    mCorrelation = 0.0;
    int outcome = StatusClosedForm;
    if (result.mSolved) {
        mParameters = result.mParameters;
        mDirectSquares = result.mResidualSquares;
    } else {
        qDebug() << "ZCurveFit::run :" << count << "points do not determine the" << mParameters.size()
                 << "parameters of the linear model";
        outcome = StatusInvalidInput;
        if (line) {
            for (int i = 0; i < 2; ++i)
                mParameters[i].mValue = mParameters[i].mUncertainty = 0.0;
        }
    }
    if (!line || count < 2)
        return outcome;
    // The correlation from sums about the means, which keep their digits far from zero.
    CompensatedSum s, sx, sy;
    for (unsigned i = 0; i < count; ++i) {
        const double v = weighted ? weights[i] * weights[i] : 1.0;
        s.Add(v);
        sx.Add(v * mX[i]);
        sy.Add(v * mY[i]);
    }
    const double xMean = sx.Get() / s.Get();
    const double yMean = sy.Get() / s.Get();
    CompensatedSum sxx, syy, sxy;
    for (unsigned i = 0; i < count; ++i) {
        const double v = weighted ? weights[i] * weights[i] : 1.0;
        const double dx = mX[i] - xMean;
        const double dy = mY[i] - yMean;
        sxx.Add(v * dx * dx);
        syy.Add(v * dy * dy);
        sxy.Add(v * dx * dy);
    }
    const double c = std::sqrt(sxx.Get() * syy.Get());
    const double slope = mParameters[1].mValue;
    if (!(c > 0.0) || !std::isfinite(c))
        mCorrelation = slope >= 0.0 ? 1.0 : -1.0;
    else
        mCorrelation = std::max(-1.0, std::min(1.0, sxy.Get() / c));
    return outcome;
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
    control.mCallLimit = mMaxIterations;
    const int residuals = int(mCount);
    lock.unlock();
    Result result = Minimize(residuals, values, control);
    lock.lock();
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
    if (!IsCurrent(generation) || !mFunction || parameterCount != int(mFreeIndices.size())
        || residualCount != int(mCount))
        return false;
    for (int k = 0; k < parameterCount; ++k)
        mParameters[mFreeIndices[size_t(k)]].mValue = parameters[k];
    for (int j = 0; j < residualCount; ++j) {
        if (!IsCurrent(generation))
            return false;
        const double residual = mY[size_t(j)] - mFunction->Evaluate(mX[size_t(j)], mParameters);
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
    if (mRankLost && DependsOnEveryParameter()) {
        // The minimiser's own differences were too small to see the model change.
        mRankLost = false;
    }
    if (mRankLost) {
        qWarning() << "ZCurveFit::run : the fit did not converge: the model does not change with every free"
                      " parameter where the minimiser ended (its derivative matrix lost rank)";
        return StatusDependentParameters;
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

bool ZCurveFit::DependsOnEveryParameter() const
{
    const size_t n = mFreeIndices.size();
    if (n == 0 || mCount < n)
        return false;
    // Central differences over a step the model's rounding cannot hide; then the rank of their columns.
    std::vector<double> columns(n * mCount);
    for (size_t j = 0; j < n; ++j) {
        const int index = mFreeIndices[j];
        const double value = mParameters[index].mValue;
        const double step = DerivativeCheckStep * std::max(1.0, std::fabs(value));
        QVector<ZCurveFitParameter> above = mParameters;
        QVector<ZCurveFitParameter> below = mParameters;
        above[index].mValue = value + step;
        below[index].mValue = value - step;
        for (unsigned i = 0; i < mCount; ++i) {
            columns[j * mCount + i]
                = (mFunction->Evaluate(mX[i], above) - mFunction->Evaluate(mX[i], below)) / (2.0 * step);
        }
    }
    LinearLeastSquares rank;
    return rank.Factor(columns, int(mCount), int(n)) && rank.IsFullRank();
}
