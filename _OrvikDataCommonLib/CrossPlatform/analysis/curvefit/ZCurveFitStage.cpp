#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFit.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QDebug>

#include <cmath>
#include <limits>

// The fitting stage of a curve fit: the worker thread's body.

namespace {
constexpr double FitTolerance = 30.0 * std::numeric_limits<double>::epsilon();
constexpr double FlatSumLimit = 1.1102230246251565e-15;
constexpr double UncertaintyCompareTolerance = std::numeric_limits<double>::epsilon();

// Ten times the value cut to its leading digit: an uncertainty at or above it says nothing.
double PlausibilityBound(double value)
{
    double v = std::fabs(value);
    int e = 0;
    if (!(v > 0.0) || !std::isfinite(v))
        return 0.0;
    while (v < 1.0) {
        v *= 10.0;
        ++e;
    }
    while (v >= 10.0) {
        v /= 10.0;
        --e;
    }
    return std::pow(10.0, -e) * std::trunc(v) * 10.0;
}
} // namespace

void ZCurveFit::run()
{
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
        const bool closedForm = mIsLinear && mLinearFree;
        mResidualsNotFinite = false;
        if (closedForm) {
            freeCount = 2;
            outcome = FitLine(lock, generation);
            correlation = mCorrelation;
        } else if (freeCount == 0) {
            outcome = StatusNoFreeParameter;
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
            double ssr = 0.0;
            unsigned n = 0;
            for (unsigned i = 0; i < mCount; ++i) {
                if (mParameters.size() != mFunction->GetParameterCount() || !mRunning.load())
                    break;
                const double residual = mFunction->Evaluate(mX[i], mParameters) - mY[i];
                ssr += residual * residual;
                ++n;
            }
            if (!closedForm) {
                const double scale = std::sqrt(ssr / double(int(n) - freeCount));
                for (ZCurveFitParameter& parameter : mParameters)
                    parameter.mUncertainty *= scale;
                if (ssr != 0.0)
                    CheckUncertainties();
            }
            mMeanSquaredError = n > 0 ? ssr / n : std::numeric_limits<double>::quiet_NaN();
        }
    }
    ReleasePoints();
    mRunning.store(false);
    mStatus.store(outcome);
    mCorrelation = correlation;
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

int ZCurveFit::FitLine(std::unique_lock<std::mutex>&, uint64_t generation)
{
    const bool weighted = mFunction->IsWeighted();
    const unsigned count = mCount;
    double s = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    bool cancelled = false;
    for (unsigned i = 0; i < count; ++i) {
        if (!IsCurrent(generation)) {
            cancelled = true;
            break;
        }
        double v = 1.0;
        if (weighted) {
            double sigma = mErrorLow[i];
            if (sigma == 0.0) {
                sigma = mMinError < std::numeric_limits<double>::max()
                    ? mMinError / 1000.0
                    : std::numeric_limits<double>::epsilon();
            }
            v = 1.0 / (sigma * sigma);
        }
        const double x = mX[i];
        const double y = mY[i];
        s += v;
        sx += v * x;
        sy += v * y;
        sxx += v * x * x;
        syy += v * y * y;
        sxy += v * x * y;
    }
    const double d = weighted ? s : double(count);
    double delta = 0.0;
    double sc = 0.0;
    if (!cancelled) {
        delta = d * sxx - sx * sx;
        for (unsigned i = 0; i < count && IsCurrent(generation); ++i)
            sc += (mX[i] - sx / count) * (mX[i] - sx / count);
    }
    int outcome = StatusInvalidInput;
    double intercept = 0.0;
    double slope = 0.0;
    if (count >= 2 && delta != 0.0) {
        outcome = StatusClosedForm;
        intercept = (sy * sxx - sx * sxy) / delta;
        slope = (d * sxy - sx * sy) / delta;
    }
    double r = 0.0;
    if (count >= 2) {
        const double e = d * sxx - sx * sx;
        const double f = d * syy - sy * sy;
        const double c = std::sqrt(e * f);
        if (c == 0.0 || sc == 0.0 || std::fabs(e) <= FlatSumLimit || std::fabs(f) <= FlatSumLimit)
            r = slope >= 0.0 ? 1.0 : -1.0;
        else
            r = (d * sxy - sx * sy) / c;
    }
    double sigmaSlope = 0.0;
    double sigmaIntercept = 0.0;
    if (count > 2 && outcome == StatusClosedForm) {
        if (weighted) {
            sigmaSlope = std::sqrt(s / delta);
            sigmaIntercept = std::sqrt(sxx / delta);
        } else if (IsCurrent(generation)) {
            double squares = 0.0;
            for (unsigned i = 0; i < count; ++i) {
                const double residual = mY[i] - intercept - slope * mX[i];
                squares += residual * residual;
            }
            const double spread = std::sqrt(squares / (count - 2));
            sigmaSlope = std::sqrt(count / delta) * spread;
            sigmaIntercept = std::sqrt(sxx / delta) * spread;
        }
    }
    mParameters[0].mValue = intercept;
    mParameters[0].mUncertainty = sigmaIntercept;
    mParameters[1].mValue = slope;
    mParameters[1].mUncertainty = sigmaSlope;
    mCorrelation = r;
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
    bool plausible = true;
    for (const ZCurveFitParameter& parameter : mParameters) {
        if (std::isnan(parameter.mUncertainty)) {
            plausible = false;
            break;
        }
        if (parameter.mLocked)
            continue;
        const double bound = PlausibilityBound(parameter.mValue);
        const double uncertainty = std::fabs(parameter.mUncertainty);
        const bool below = CompareWithTolerance(uncertainty, bound, UncertaintyCompareTolerance) < 0;
        const bool zero = CompareWithTolerance(uncertainty, 0.0, UncertaintyCompareTolerance) == 0;
        if (!below || zero) {
            plausible = false;
            break;
        }
    }
    if (!plausible) {
        for (ZCurveFitParameter& parameter : mParameters)
            parameter.mUncertainty = std::numeric_limits<double>::quiet_NaN();
    }
    return plausible;
}
