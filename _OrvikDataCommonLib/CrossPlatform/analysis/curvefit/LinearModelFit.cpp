#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LinearModelFit.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataUserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Passes of the refinement; each gains the digits the centred solve misses the powers of x by, and
// they end once a pass leaves the reported values as they were.
constexpr int MostRefinements = 8;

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
// fixed holds the coefficients, by power, of the part the fit does not vary.
Design PolynomialDesign(const std::vector<int>& powers, const std::vector<double>& factors,
    const std::vector<double>& fixed, const double* x, const double* y, unsigned count)
{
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
    double half = 0.0;
    for (unsigned i = 0; i < count; ++i)
        half = std::max(half, std::fabs(x[i] - centre));
    half = half > 0.0 && std::isfinite(half) ? std::exp2(std::ceil(std::log2(half))) : 1.0;
    std::vector<double> t(count);
    for (unsigned i = 0; i < count; ++i)
        t[i] = (x[i] - centre) / half;

    Design design;
    design.mColumns.resize(n * count);
    for (unsigned i = 0; i < count; ++i) {
        // The powers 0 and 1 are what pow gives for them, without its cost.
        for (size_t j = 0; j < n; ++j)
            design.mColumns[j * count + i] = powers[j] == 0 ? 1.0
                : powers[j] == 1                            ? t[i]
                                                            : std::pow(t[i], powers[j]);
    }
    // Coefficient of x^q from that of t^k: C(k, q)·(−c)^(k−q)/h^k, in double-double.
    std::vector<Wide> wideTransform(n * n);
    design.mTransform.assign(n * n, 0.0L);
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
            wideTransform[j * n + l] = entry;
            design.mTransform[j * n + l] = entry.Get() / factors[j];
        }
    }
    // The fixed terms, in powers of x, are taken off y before the free ones are fitted in t.
    std::vector<double> rest(count);
    for (unsigned i = 0; i < count; ++i) {
        const Wide free
            = WideResidual(y[i], x[i], int(fixed.size()), [&](int k) { return fixed[size_t(k)]; });
        rest[i] = free.hi + free.lo;
    }
    const int highest = n == 0 ? 0 : sorted.back() + 1;
    design.mResiduals = [rest = std::move(rest), t = std::move(t), powers, highest](
                            const std::vector<Wide>& solution, std::vector<Wide>& residuals) {
        std::vector<Wide> coefficients(static_cast<size_t>(highest));
        for (size_t j = 0; j < powers.size(); ++j)
            coefficients[size_t(powers[j])] = solution[j];
        residuals.resize(rest.size());
        for (size_t i = 0; i < rest.size(); ++i)
            residuals[i]
                = WideResidual(rest[i], t[i], highest, [&](int k) { return coefficients[size_t(k)]; });
    };
    design.mParameters = [wideTransform, factors, n](const std::vector<Wide>& solution) {
        std::vector<double> values(n);
        for (size_t j = 0; j < n; ++j) {
            Wide value;
            for (size_t l = 0; l < n; ++l)
                value = value + wideTransform[j * n + l] * solution[l];
            values[j] = factors[j] == 1.0 ? value.hi + value.lo : (value.hi + value.lo) / factors[j];
        }
        return values;
    };
    design.mReportedResiduals = [powers, factors, fixed, highest, x, y, count](
                                    const std::vector<double>& values, std::vector<long double>& residuals) {
        std::vector<double> coefficients = fixed;
        coefficients.resize(std::max(coefficients.size(), size_t(highest)), 0.0);
        for (size_t j = 0; j < powers.size(); ++j)
            coefficients[size_t(powers[j])] += factors[j] * values[j];
        residuals.resize(count);
        for (unsigned i = 0; i < count; ++i)
            residuals[i] = WideResidual(y[i], x[i], int(coefficients.size()), [&](int k) {
                return coefficients[size_t(k)];
            }).Get();
    };
    return design;
}

Design SumDesign(const Function& function, const QVector<ZCurveFitParameter>& parameters,
    const std::vector<int>& free, const double* x, const double* y, unsigned count)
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
        for (unsigned i = 0; i < count; ++i)
            design.mColumns[j * count + i] = function.Evaluate(x[i], unit) - function.Evaluate(x[i], base);
    }
    design.mTransform.assign(n * n, 0.0L);
    for (size_t j = 0; j < n; ++j)
        design.mTransform[j * n + j] = 1.0L;
    design.mParameters = [n](const std::vector<Wide>& solution) {
        std::vector<double> values(n);
        for (size_t j = 0; j < n; ++j)
            values[j] = solution[j].hi + solution[j].lo;
        return values;
    };
    design.mReportedResiduals = [&function, parameters, free, x, y, count](
                                    const std::vector<double>& values, std::vector<long double>& residuals) {
        QVector<ZCurveFitParameter> trial = parameters;
        for (size_t j = 0; j < free.size(); ++j)
            trial[free[j]].mValue = values[j];
        residuals.resize(count);
        for (unsigned i = 0; i < count; ++i)
            residuals[i] = static_cast<long double>(y[i]) - function.Evaluate(x[i], trial);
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

} // namespace

bool LinearModelFit::IsLinear(
    const ZData::IDataCurveFitFunction& function, const QVector<ZCurveFitParameter>& parameters)
{
    return FormOf(function, parameters).mLinear;
}

LinearModelFit::Result LinearModelFit::Fit(const ZData::IDataCurveFitFunction& function,
    const QVector<ZCurveFitParameter>& parameters, const double* x, const double* y, const double* weights,
    unsigned count)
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
    Design design = form.mPolynomial ? PolynomialDesign(form.mPowers, form.mFactors, form.mFixed, x, y, count)
                                     : SumDesign(function, parameters, free, x, y, count);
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
    long double squares = 0.0L;
    for (unsigned i = 0; i < count; ++i)
        squares += reported[i] * reported[i];
    if (!std::isfinite(double(squares)))
        return result;

    const std::vector<double> gram = solver.InverseGram();
    const long double variance = weights ? 1.0L : (count > n ? squares / (count - n) : 0.0L);
    const std::vector<long double>& t = design.mTransform;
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
    return result;
}
