#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LinearModelFit.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataUserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/StreamedLeastSquares.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Passes of the refinement; each gains the digits the centred solve misses the powers of x by, and
// they end once a pass leaves the reported values as they were.
constexpr int MostRefinements = 8;
// Points a fit takes at a time where it does not hold its whole design, and between its looks at
// whether it was given up.
constexpr unsigned StreamBlock = 4096;
// A design of more points than this is not held: its columns, residuals and factors would take many
// times the room of the points themselves (a lesson's run of 3.6 × 10⁷ rows some 4 GB). It is solved
// from its normal equations a block of points at a time instead, refined with residuals taken again
// in double-double, which for the well-spread points of such a run reaches the same solution.
constexpr unsigned HeldPoints = 1u << 20;
// A correction that moves the curve by no more than this share of the size of the residuals and of the
// curve's change over the run is within their last few bits.
constexpr double SettledStep = 8.0 * std::numeric_limits<double>::epsilon();

using Function = ZData::IDataCurveFitFunction;

std::vector<int> FreeIndices(const QVector<ZCurveFitParameter>& parameters)
{
    std::vector<int> free;
    for (int i = 0; i < parameters.size(); ++i) {
        if (!parameters[i].mLocked)
            free.push_back(i);
    }
    return free;
}

long double Binomial(int n, int k)
{
    long double value = 1.0L;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// s + e = a + b exactly.
void TwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// A double-double number, hi + lo with |lo| below half an ulp of hi: some 32 digits.
struct Wide
{
    Wide() = default;
    Wide(double high, double low = 0.0)
        : hi(high)
        , lo(low)
    {
    }

    double hi = 0.0;
    double lo = 0.0;

    static Wide Sum(double a, double b)
    {
        Wide w;
        TwoSum(a, b, w.hi, w.lo);
        return w;
    }
    Wide operator+(const Wide& other) const
    {
        Wide w = Sum(hi, other.hi);
        return Sum(w.hi, w.lo + lo + other.lo);
    }
    Wide operator*(const Wide& other) const
    {
        const double product = hi * other.hi;
        const double error = std::fma(hi, other.hi, -product) + hi * other.lo + lo * other.hi;
        return Sum(product, error);
    }
    Wide operator*(double other) const { return *this * Wide { other, 0.0 }; }
    long double Get() const { return static_cast<long double>(hi) + lo; }
};

// The design of the fit in its own coordinates (the solution), with the residuals of a solution, the
// parameters it stands for, and the map from solution to parameters for the covariance. The residuals
// are taken for every point at once, so that a pass costs no allocation and no call per point.
struct Design
{
    std::vector<double> mColumns;
    // free × free, row after row: parameter j = Σ_l mTransform[j][l] · solution l.
    std::vector<long double> mTransform;
    // residuals[i] for every point of the solution.
    std::function<void(const std::vector<Wide>&, std::vector<Wide>&)> mResiduals;
    std::function<std::vector<double>(const std::vector<Wide>&)> mParameters;
    // y − f(x) at every point for the free parameters given, as reported.
    std::function<void(const std::vector<double>&, std::vector<long double>&)> mReportedResiduals;
};

// Horner's rule in double-double arithmetic: y − Σ c_k·v^k, exact to far below the terms' rounding.
template <typename CoefficientOf>
Wide WideResidual(double y, double v, int terms, const CoefficientOf& coefficient)
{
    Wide value;
    for (int k = terms; k-- > 0;)
        value = value * v + Wide(coefficient(k));
    return Wide { y, 0.0 } + Wide { -value.hi, -value.lo };
}

// The model as a polynomial in x: free record j is factors[j] times the coefficient of x^powers[j], and
// fixed holds the coefficients, by power, of the part the fit does not vary. It is solved in t = (x −
// centre)/half, and the map from solution to parameters is kept in double-double.
struct PolynomialFrame
{
    std::vector<int> mPowers;
    std::vector<double> mFactors;
    std::vector<double> mFixed;
    double mCentre = 0.0;
    double mHalf = 1.0;
    // One past the highest free power.
    int mHighest = 0;
    std::vector<Wide> mWideTransform;
    // free × free, row after row: parameter j = Σ_l mTransform[j][l] · solution l.
    std::vector<long double> mTransform;

    // Whether a fixed term holds anything: none does where every parameter is free.
    bool mHasFixed = false;

    double TOf(double x) const { return (x - mCentre) / mHalf; }
    // y less the fixed terms, exact to far below their rounding.
    double Rest(double x, double y) const
    {
        if (!mHasFixed)
            return y;
        const Wide rest = WideResidual(y, x, int(mFixed.size()), [this](int k) { return mFixed[size_t(k)]; });
        return rest.hi + rest.lo;
    }
    // rest − Σ c_k·t^k for the solution's coefficients by power, in double-double.
    Wide Residual(double rest, double t, const std::vector<Wide>& coefficients) const
    {
        return WideResidual(rest, t, mHighest, [&](int k) { return coefficients[size_t(k)]; });
    }
    std::vector<Wide> CoefficientsByPower(const std::vector<Wide>& solution) const
    {
        std::vector<Wide> coefficients(static_cast<size_t>(mHighest));
        for (size_t j = 0; j < mPowers.size(); ++j)
            coefficients[size_t(mPowers[j])] = solution[j];
        return coefficients;
    }
    std::vector<double> Parameters(const std::vector<Wide>& solution) const
    {
        const size_t n = mPowers.size();
        std::vector<double> values(n);
        for (size_t j = 0; j < n; ++j) {
            Wide value;
            for (size_t l = 0; l < n; ++l)
                value = value + mWideTransform[j * n + l] * solution[l];
            values[j] = mFactors[j] == 1.0 ? value.hi + value.lo : (value.hi + value.lo) / mFactors[j];
        }
        return values;
    }
    // The coefficients of x, by power, for the free values given, as reported.
    std::vector<double> ReportedCoefficients(const std::vector<double>& values) const
    {
        std::vector<double> coefficients = mFixed;
        coefficients.resize(std::max(coefficients.size(), size_t(mHighest)), 0.0);
        for (size_t j = 0; j < mPowers.size(); ++j)
            coefficients[size_t(mPowers[j])] += mFactors[j] * values[j];
        return coefficients;
    }
};

PolynomialFrame FramePolynomial(const std::vector<int>& powers, const std::vector<double>& factors,
    const std::vector<double>& fixed, const double* x, unsigned count)
{
    PolynomialFrame frame;
    frame.mPowers = powers;
    frame.mFactors = factors;
    frame.mFixed = fixed;
    frame.mHasFixed = std::any_of(fixed.begin(), fixed.end(), [](double value) { return value != 0.0; });
    const size_t n = powers.size();
    std::vector<int> sorted = powers;
    std::sort(sorted.begin(), sorted.end());
    bool complete = true;
    for (size_t j = 0; j < n; ++j)
        complete = complete && sorted[j] == int(j);
    const auto range = std::minmax_element(x, x + count);
    // Centred only when every lower power is free: otherwise the centred powers span other curves.
    // A centre near the points and a power of two for the scale keep t = (x − c)/h exact.
    const double centre = complete ? *range.first + (*range.second - *range.first) / 2 : 0.0;
    // The farthest point from the centre is one of the ends.
    double half
        = count == 0 ? 0.0 : std::max(std::fabs(*range.first - centre), std::fabs(*range.second - centre));
    half = half > 0.0 && std::isfinite(half) ? std::exp2(std::ceil(std::log2(half))) : 1.0;
    frame.mCentre = centre;
    frame.mHalf = half;
    frame.mHighest = n == 0 ? 0 : sorted.back() + 1;
    // Coefficient of x^q from that of t^k: C(k, q)·(−c)^(k−q)/h^k, in double-double.
    frame.mWideTransform.assign(n * n, Wide());
    frame.mTransform.assign(n * n, 0.0L);
    for (size_t l = 0; l < n; ++l) {
        const int k = powers[l];
        for (size_t j = 0; j < n; ++j) {
            const int q = powers[j];
            if (q > k)
                continue;
            Wide entry { double(Binomial(k, q)), 0.0 };
            for (int m = 0; m < k - q; ++m)
                entry = entry * -centre;
            entry = entry * std::pow(half, -k);
            frame.mWideTransform[j * n + l] = entry;
            frame.mTransform[j * n + l] = entry.Get() / factors[j];
        }
    }
    return frame;
}

Design PolynomialDesign(const PolynomialFrame& frame, const double* x, const double* y, unsigned count)
{
    const size_t n = frame.mPowers.size();
    std::vector<double> t(count);
    for (unsigned i = 0; i < count; ++i)
        t[i] = frame.TOf(x[i]);
    Design design;
    design.mColumns.resize(n * count);
    for (unsigned i = 0; i < count; ++i) {
        // The powers 0 and 1 are what pow gives for them, without its cost.
        for (size_t j = 0; j < n; ++j) {
            const int power = frame.mPowers[j];
            design.mColumns[j * count + i] = power == 0 ? 1.0 : power == 1 ? t[i] : std::pow(t[i], power);
        }
    }
    design.mTransform = frame.mTransform;
    // The fixed terms, in powers of x, are taken off y before the free ones are fitted in t.
    std::vector<double> rest(count);
    for (unsigned i = 0; i < count; ++i)
        rest[i] = frame.Rest(x[i], y[i]);
    design.mResiduals = [rest = std::move(rest), t = std::move(t), frame](
                            const std::vector<Wide>& solution, std::vector<Wide>& residuals) {
        const std::vector<Wide> coefficients = frame.CoefficientsByPower(solution);
        residuals.resize(rest.size());
        for (size_t i = 0; i < rest.size(); ++i)
            residuals[i] = frame.Residual(rest[i], t[i], coefficients);
    };
    design.mParameters = [frame](const std::vector<Wide>& solution) { return frame.Parameters(solution); };
    design.mReportedResiduals
        = [frame, x, y, count](const std::vector<double>& values, std::vector<long double>& residuals) {
              const std::vector<double> coefficients = frame.ReportedCoefficients(values);
              residuals.resize(count);
              for (unsigned i = 0; i < count; ++i)
                  residuals[i] = WideResidual(y[i], x[i], int(coefficients.size()), [&](int k) {
                      return coefficients[size_t(k)];
                  }).Get();
          };
    return design;
}

// Whether the fit was given up, looked at once a block of points.
bool GivenUp(const LinearModelFit::Cancelled& cancelled)
{
    return cancelled && cancelled();
}

// A design whose solution is the n free parameters themselves: the identity transform, and each
// parameter read back from its double-double solution.
template <typename AnyDesign> void SolveForTheParametersThemselves(AnyDesign& design, size_t n)
{
    design.mTransform.assign(n * n, 0.0L);
    for (size_t j = 0; j < n; ++j)
        design.mTransform[j * n + j] = 1.0L;
    design.mParameters = [n](const std::vector<Wide>& solution) {
        std::vector<double> values(n);
        for (size_t j = 0; j < n; ++j)
            values[j] = solution[j].hi + solution[j].lo;
        return values;
    };
}

Design SumDesign(const Function& function, const QVector<ZCurveFitParameter>& parameters,
    const std::vector<int>& free, const double* x, const double* y, unsigned count,
    const LinearModelFit::Cancelled& cancelled)
{
    const size_t n = free.size();
    QVector<ZCurveFitParameter> base = parameters;
    for (int index : free)
        base[index].mValue = 0.0;
    Design design;
    design.mColumns.resize(n * count);
    for (size_t j = 0; j < n; ++j) {
        QVector<ZCurveFitParameter> unit = base;
        unit[free[j]].mValue = 1.0;
        for (unsigned i = 0; i < count; ++i) {
            if (i % StreamBlock == 0 && GivenUp(cancelled))
                return design;
            design.mColumns[j * count + i] = function.Evaluate(x[i], unit) - function.Evaluate(x[i], base);
        }
    }
    SolveForTheParametersThemselves(design, n);
    design.mReportedResiduals = [&function, &cancelled, parameters, free, x, y, count](
                                    const std::vector<double>& values, std::vector<long double>& residuals) {
        QVector<ZCurveFitParameter> trial = parameters;
        for (size_t j = 0; j < free.size(); ++j)
            trial[free[j]].mValue = values[j];
        residuals.assign(count, 0.0L);
        for (unsigned i = 0; i < count; ++i) {
            if (i % StreamBlock == 0 && GivenUp(cancelled))
                return;
            residuals[i] = static_cast<long double>(y[i]) - function.Evaluate(x[i], trial);
        }
    };
    const auto parametersOf = design.mParameters;
    const auto reported = design.mReportedResiduals;
    design.mResiduals
        = [parametersOf, reported](const std::vector<Wide>& solution, std::vector<Wide>& residuals) {
              std::vector<long double> wide;
              reported(parametersOf(solution), wide);
              residuals.resize(wide.size());
              for (size_t i = 0; i < wide.size(); ++i) {
                  const double high = double(wide[i]);
                  residuals[i] = Wide { high, double(wide[i] - high) };
              }
          };
    return design;
}

// The design of a fit of too many points to hold, taken a block of points at a time: its columns in the
// solution's coordinates and the residuals of a solution there (both times the weights), with the
// largest size of a point's residual and of the solution's change over the run at it; the map from
// solution to parameters, and the squares of the residuals of the reported values.
struct StreamedDesign
{
    std::function<void(unsigned first, unsigned rows, const std::vector<Wide>& solution, double* columns,
        double* residuals, double& size)>
        mBlock;
    std::function<std::vector<double>(const std::vector<Wide>&)> mParameters;
    std::function<long double(const std::vector<double>& values, unsigned first, unsigned rows)> mSquares;
    std::vector<long double> mTransform;
};

StreamedDesign StreamedPolynomial(
    const PolynomialFrame& frame, const double* x, const double* y, const double* weights)
{
    StreamedDesign design;
    design.mTransform = frame.mTransform;
    design.mBlock = [frame, x, y, weights](unsigned first, unsigned rows, const std::vector<Wide>& solution,
                        double* columns, double* residuals, double& size) {
        // The constant term first, in both its parts: what is left of the point then is the size of
        // the fit's change over the run, and the rest of the residual rounds to that size alone.
        const std::vector<Wide> coefficients = frame.CoefficientsByPower(solution);
        const Wide constant = coefficients.empty() ? Wide() : coefficients[0];
        const size_t n = frame.mPowers.size();
        const bool zero = std::all_of(solution.begin(), solution.end(),
            [](const Wide& value) { return value.hi == 0.0 && value.lo == 0.0; });
        // The scale is a power of two: its inverse multiplies exactly.
        const double inverse = 1.0 / frame.mHalf;
        std::vector<double> powers(size_t(std::max(frame.mHighest, 1)), 1.0);
        for (unsigned r = 0; r < rows; ++r) {
            const unsigned i = first + r;
            const double t = (x[i] - frame.mCentre) * inverse;
            for (size_t k = 1; k < powers.size(); ++k)
                powers[k] = powers[k - 1] * t;
            const double w = weights ? weights[i] : 1.0;
            for (size_t j = 0; j < n; ++j)
                columns[j * rows + r] = powers[size_t(frame.mPowers[j])] * w;
            const double rest = frame.Rest(x[i], y[i]);
            if (zero) {
                residuals[r] = rest * w;
                size = std::max(size, std::fabs(residuals[r]));
                continue;
            }
            double varying = 0.0;
            for (size_t k = coefficients.size(); k-- > 1;)
                varying = (varying + (coefficients[k].hi + coefficients[k].lo)) * t;
            residuals[r] = (((rest - constant.hi) - constant.lo) - varying) * w;
            size = std::max(size, std::fabs(residuals[r]) + std::fabs(varying * w));
        }
    };
    design.mParameters = [frame](const std::vector<Wide>& solution) { return frame.Parameters(solution); };
    design.mSquares = [frame, x, y](const std::vector<double>& values, unsigned first, unsigned rows) {
        const std::vector<double> reported = frame.ReportedCoefficients(values);
        const std::vector<long double> coefficients(reported.begin(), reported.end());
        long double squares = 0.0L;
        for (unsigned i = first; i < first + rows; ++i) {
            long double fitted = 0.0L;
            for (size_t k = coefficients.size(); k-- > 0;)
                fitted = fitted * x[i] + coefficients[k];
            const long double residual = static_cast<long double>(y[i]) - fitted;
            squares += residual * residual;
        }
        return squares;
    };
    return design;
}

StreamedDesign StreamedSum(const Function& function, const QVector<ZCurveFitParameter>& parameters,
    const std::vector<int>& free, const double* x, const double* y, const double* weights)
{
    const size_t n = free.size();
    QVector<ZCurveFitParameter> base = parameters;
    for (int index : free)
        base[index].mValue = 0.0;
    std::vector<QVector<ZCurveFitParameter>> units(n, base);
    for (size_t j = 0; j < n; ++j)
        units[j][free[j]].mValue = 1.0;
    StreamedDesign design;
    SolveForTheParametersThemselves(design, n);
    const auto trialOf = [parameters, free](const std::vector<double>& values) {
        QVector<ZCurveFitParameter> trial = parameters;
        for (size_t j = 0; j < free.size(); ++j)
            trial[free[j]].mValue = values[j];
        return trial;
    };
    const auto parametersOf = design.mParameters;
    design.mBlock
        = [&function, base, units, trialOf, parametersOf, x, y, weights](unsigned first, unsigned rows,
              const std::vector<Wide>& solution, double* columns, double* residuals, double& size) {
              const std::vector<double> values = parametersOf(solution);
              const QVector<ZCurveFitParameter> trial = trialOf(values);
              for (unsigned r = 0; r < rows; ++r) {
                  const unsigned i = first + r;
                  const double w = weights ? weights[i] : 1.0;
                  const double offset = function.Evaluate(x[i], base);
                  double varying = 0.0;
                  for (size_t j = 0; j < units.size(); ++j) {
                      columns[j * rows + r] = (function.Evaluate(x[i], units[j]) - offset) * w;
                      varying += values[j] * columns[j * rows + r];
                  }
                  residuals[r] = double(static_cast<long double>(y[i]) - function.Evaluate(x[i], trial)) * w;
                  size = std::max(size, std::fabs(residuals[r]) + std::fabs(varying));
              }
          };
    design.mSquares = [&function, trialOf, x, y](
                          const std::vector<double>& values, unsigned first, unsigned rows) {
        const QVector<ZCurveFitParameter> trial = trialOf(values);
        long double squares = 0.0L;
        for (unsigned i = first; i < first + rows; ++i) {
            const long double residual = static_cast<long double>(y[i]) - function.Evaluate(x[i], trial);
            squares += residual * residual;
        }
        return squares;
    };
    return design;
}

// How the model depends on its free records, from its kind or its formula's tree.
struct ModelForm
{
    bool mLinear = false;
    // Every free record is a multiple of one power of x of its own and the rest a polynomial too:
    // then it is solved as the built-in polynomial is.
    bool mPolynomial = false;
    // A free record that no term holds: no point can determine it.
    bool mUndetermined = false;
    std::vector<int> mPowers;
    std::vector<double> mFactors;
    std::vector<double> mFixed;
};

// Whether record index of a built-in kind enters its value as a factor of a function of x and of the
// other records alone; the kinds' formulas are in their Evaluate.
bool EntersLinearly(int kind, int index)
{
    switch (kind) {
    case Function::Polynomial:
        return true;
    case Function::Power:
    case Function::Inverse:
    case Function::InverseSquare:
    case Function::InverseNth:
    case Function::Exponential:
    case Function::ExponentialBase10:
    case Function::ExponentialNatural:
    case Function::InverseExponential:
    case Function::CosineSquared:
    case Function::Log:
        return index == 0 || index == 1;
    case Function::LogBase10:
    case Function::LogNatural:
    case Function::Gaussian:
        return index == 0 || index == 3;
    case Function::GaussianNormalized:
        return index == 1;
    case Function::SineDamped:
        return index == 0 || index == 4;
    case Function::Sine:
    case Function::CosineHyperbolic:
        return index == 0 || index % 3 == 1;
    default:
        return false;
    }
}

ModelForm FormOfFormula(
    const Function& function, const QVector<ZCurveFitParameter>& parameters, const std::vector<int>& free)
{
    ModelForm form;
    const auto* user = dynamic_cast<const ZData::IDataUserCurveFitFunction*>(&function);
    ZCalculationSupport::IUserCurveFitExpression* expression = user ? user->GetExpression() : nullptr;
    if (!expression)
        return form;
    std::vector<double> values;
    std::vector<bool> varied;
    for (const ZCurveFitParameter& parameter : parameters) {
        values.push_back(parameter.mValue);
        varied.push_back(!parameter.mLocked);
    }
    std::vector<ZCalculationSupport::IUserCurveFitExpression::LinearTerm> terms;
    if (!expression->GetLinearTerms(values, varied, terms))
        return form;
    form.mLinear = true;
    bool polynomial = true;
    form.mPowers.assign(free.size(), 0);
    form.mFactors.assign(free.size(), 1.0);
    std::vector<int> held(free.size(), 0);
    for (const auto& term : terms) {
        if (term.mPower < 0)
            polynomial = false;
        if (term.mParameter < 0) {
            if (term.mPower >= 0) {
                form.mFixed.resize(std::max(form.mFixed.size(), size_t(term.mPower) + 1), 0.0);
                form.mFixed[size_t(term.mPower)] += term.mFactor;
            }
            continue;
        }
        const auto at = std::find(free.begin(), free.end(), term.mParameter);
        if (at == free.end()) {
            form.mLinear = false;
            return form;
        }
        const size_t j = size_t(at - free.begin());
        ++held[j];
        form.mPowers[j] = term.mPower;
        form.mFactors[j] = term.mFactor;
    }
    for (int count : held) {
        form.mUndetermined = form.mUndetermined || count == 0;
        polynomial = polynomial && count == 1;
    }
    form.mPolynomial = polynomial && !form.mUndetermined;
    return form;
}

ModelForm FormOf(const Function& function, const QVector<ZCurveFitParameter>& parameters)
{
    ModelForm form;
    const std::vector<int> free = FreeIndices(parameters);
    if (free.empty() || parameters.size() != function.GetParameterCount())
        return form;
    const int kind = function.GetType();
    if (kind == Function::User)
        return FormOfFormula(function, parameters, free);
    form.mLinear
        = std::all_of(free.begin(), free.end(), [kind](int index) { return EntersLinearly(kind, index); });
    if (kind == Function::Polynomial) {
        form.mPolynomial = true;
        form.mPowers = free;
        form.mFactors.assign(free.size(), 1.0);
        for (const ZCurveFitParameter& parameter : parameters)
            form.mFixed.push_back(parameter.mLocked ? parameter.mValue : 0.0);
    }
    return form;
}

// The values and uncertainties of the free records from the solution's covariance (in the solution's
// coordinates) and the residual squares.
void Report(LinearModelFit::Result& result, const std::vector<int>& free, const std::vector<double>& values,
    const std::vector<double>& gram, const std::vector<long double>& transform, long double squares,
    bool weighted, unsigned count)
{
    const size_t n = free.size();
    const long double variance = weighted ? 1.0L : (count > n ? squares / (count - n) : 0.0L);
    const std::vector<long double>& t = transform;
    for (size_t j = 0; j < n; ++j) {
        // (T·G·Tᵀ)_jj
        long double diagonal = 0.0L;
        for (size_t k = 0; k < n; ++k) {
            for (size_t l = 0; l < n; ++l)
                diagonal += t[j * n + k] * gram[k * n + l] * t[j * n + l];
        }
        ZCurveFitParameter& parameter = result.mParameters[free[j]];
        parameter.mValue = values[j];
        parameter.mUncertainty = double(std::sqrt(std::max(diagonal, 0.0L) * variance));
    }
    result.mResidualSquares = double(squares);
    result.mSolved = true;
}

LinearModelFit::Result FitHeld(const Function& function, const QVector<ZCurveFitParameter>& parameters,
    const ModelForm& form, const std::vector<int>& free, const double* x, const double* y,
    const double* weights, unsigned count, const LinearModelFit::Cancelled& cancelled)
{
    LinearModelFit::Result result;
    result.mParameters = parameters;
    const size_t n = free.size();
    Design design = form.mPolynomial
        ? PolynomialDesign(FramePolynomial(form.mPowers, form.mFactors, form.mFixed, x, count), x, y, count)
        : SumDesign(function, parameters, free, x, y, count, cancelled);
    if (GivenUp(cancelled)) {
        result.mCancelled = true;
        return result;
    }
    const auto weight
        = [weights](unsigned i) { return weights ? static_cast<long double>(weights[i]) : 1.0L; };
    if (weights) {
        for (size_t j = 0; j < n; ++j) {
            for (unsigned i = 0; i < count; ++i)
                design.mColumns[j * count + i] *= weights[i];
        }
    }
    LinearLeastSquares solver;
    if (!solver.Factor(design.mColumns, int(count), int(n)))
        return result;
    if (!solver.IsFullRank()) {
        result.mRankLost = true;
        return result;
    }

    // Each pass refines the solution and its weighted residual together against the misfit of both,
    // formed exactly: the augmented system, which also converges where the residual is large.
    std::vector<Wide> solution(n);
    std::vector<Wide> residuals(count);
    std::vector<double> values = design.mParameters(solution);
    std::vector<double> f(count);
    std::vector<double> g(n);
    std::vector<double> residualStep;
    std::vector<double> solutionStep;
    std::vector<Wide> designResiduals;
    for (int pass = 0; pass < MostRefinements; ++pass) {
        design.mResiduals(solution, designResiduals);
        if (GivenUp(cancelled)) {
            result.mCancelled = true;
            return result;
        }
        for (unsigned i = 0; i < count; ++i) {
            const Wide misfit
                = designResiduals[i] * double(weight(i)) + Wide { -residuals[i].hi, -residuals[i].lo };
            f[i] = misfit.hi + misfit.lo;
        }
        for (size_t j = 0; j < n; ++j) {
            Wide sum;
            for (unsigned i = 0; i < count; ++i)
                sum = sum + residuals[i] * design.mColumns[j * count + i];
            g[j] = -(sum.hi + sum.lo);
        }
        if (!solver.SolveAugmented(f, g, residualStep, solutionStep))
            return result;
        for (unsigned i = 0; i < count; ++i)
            residuals[i] = residuals[i] + Wide { residualStep[i], 0.0 };
        for (size_t j = 0; j < n; ++j)
            solution[j] = solution[j] + Wide { solutionStep[j], 0.0 };
        const std::vector<double> next = design.mParameters(solution);
        const bool changed = next != values;
        values = next;
        if (!changed && pass > 0)
            break;
    }
    std::vector<long double> reported;
    design.mReportedResiduals(values, reported);
    if (GivenUp(cancelled)) {
        result.mCancelled = true;
        return result;
    }
    long double squares = 0.0L;
    for (unsigned i = 0; i < count; ++i)
        squares += reported[i] * reported[i];
    if (!std::isfinite(double(squares)))
        return result;
    Report(result, free, values, solver.InverseGram(), design.mTransform, squares, weights != nullptr, count);
    return result;
}

LinearModelFit::Result FitStreamed(const Function& function, const QVector<ZCurveFitParameter>& parameters,
    const ModelForm& form, const std::vector<int>& free, const double* x, const double* y,
    const double* weights, unsigned count, const LinearModelFit::Cancelled& cancelled)
{
    LinearModelFit::Result result;
    result.mParameters = parameters;
    const size_t n = free.size();
    const StreamedDesign design = form.mPolynomial
        ? StreamedPolynomial(
            FramePolynomial(form.mPowers, form.mFactors, form.mFixed, x, count), x, y, weights)
        : StreamedSum(function, parameters, free, x, y, weights);
    StreamedLeastSquares solver;
    solver.Reset(int(n));
    std::vector<double> columns(n * StreamBlock);
    std::vector<double> residuals(StreamBlock);
    std::vector<Wide> solution(n);
    // One pass over the points: their normal equations with the residuals of the solution so far.
    // The largest size of each column, and that of the residuals and the change of the curve over the
    // run of the last pass: a correction that moves the curve by less than their rounding is the last.
    std::vector<double> columnSizes(n, 0.0);
    double size = 0.0;
    // One pass over the points: their normal equations with the residuals of the solution so far.
    const auto pass = [&](bool withDesign) {
        size = 0.0;
        for (unsigned first = 0; first < count; first += StreamBlock) {
            if (GivenUp(cancelled))
                return false;
            const unsigned rows = std::min(StreamBlock, count - first);
            design.mBlock(first, rows, solution, columns.data(), residuals.data(), size);
            solver.AddRows(columns.data(), residuals.data(), int(rows), withDesign);
            for (size_t j = 0; j < n && withDesign; ++j) {
                for (unsigned r = 0; r < rows; ++r)
                    columnSizes[j] = std::max(columnSizes[j], std::fabs(columns[j * rows + r]));
            }
        }
        return true;
    };
    if (!pass(true)) {
        result.mCancelled = true;
        return result;
    }
    const StreamedLeastSquares::Outcome factored = solver.Factor();
    if (factored != StreamedLeastSquares::Factored) {
        result.mRankLost = factored == StreamedLeastSquares::Dependent;
        return result;
    }
    std::vector<double> values = design.mParameters(solution);
    for (int refinement = 0; refinement < MostRefinements; ++refinement) {
        if (refinement > 0) {
            solver.ResetRightHandSide();
            if (!pass(false)) {
                result.mCancelled = true;
                return result;
            }
        }
        const std::vector<double> step = solver.Solve();
        if (step.size() != n
            || !std::all_of(step.begin(), step.end(), [](double v) { return std::isfinite(v); }))
            return result;
        double change = 0.0;
        for (size_t j = 0; j < n; ++j) {
            change += std::fabs(step[j]) * columnSizes[j];
            solution[j] = solution[j] + Wide { step[j], 0.0 };
        }
        const std::vector<double> next = design.mParameters(solution);
        const bool changed = next != values;
        values = next;
        // A correction that moves the curve by less than the rounding of the values: another pass would
        // find the same solution.
        const bool settled = refinement > 0 && change <= SettledStep * size;
        if ((!changed && refinement > 0) || settled)
            break;
    }
    long double squares = 0.0L;
    for (unsigned first = 0; first < count; first += StreamBlock) {
        if (GivenUp(cancelled)) {
            result.mCancelled = true;
            return result;
        }
        squares += design.mSquares(values, first, std::min(StreamBlock, count - first));
    }
    if (!std::isfinite(double(squares)))
        return result;
    Report(result, free, values, solver.InverseGram(), design.mTransform, squares, weights != nullptr, count);
    return result;
}

} // namespace

bool LinearModelFit::IsLinear(
    const ZData::IDataCurveFitFunction& function, const QVector<ZCurveFitParameter>& parameters)
{
    return FormOf(function, parameters).mLinear;
}

LinearModelFit::Result LinearModelFit::Fit(const ZData::IDataCurveFitFunction& function,
    const QVector<ZCurveFitParameter>& parameters, const double* x, const double* y, const double* weights,
    unsigned count, const Cancelled& cancelled)
{
    Result result;
    result.mParameters = parameters;
    const std::vector<int> free = FreeIndices(parameters);
    const size_t n = free.size();
    const ModelForm form = FormOf(function, parameters);
    if (!form.mLinear || n == 0 || count < n || !x || !y)
        return result;
    if (form.mUndetermined) {
        result.mRankLost = true;
        return result;
    }
    return count > HeldPoints ? FitStreamed(function, parameters, form, free, x, y, weights, count, cancelled)
                              : FitHeld(function, parameters, form, free, x, y, weights, count, cancelled);
}
