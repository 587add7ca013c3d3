#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LinearModelFit.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Points the linearity probe looks at, spread over the run.
constexpr unsigned ProbePoints = 64;
constexpr double ProbeTolerance = 1e-9;
// Refinements against the residuals of the fitted coefficients: the second one changes nothing more.
constexpr int Refinements = 2;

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

QVector<ZCurveFitParameter> WithFree(
    QVector<ZCurveFitParameter> parameters, const std::vector<int>& free, const std::vector<long double>& values)
{
    for (size_t j = 0; j < free.size(); ++j)
        parameters[free[j]].mValue = double(values[j]);
    return parameters;
}

long double Binomial(int n, int k)
{
    long double value = 1.0L;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// The design of the fit, the map from its solution to the free parameters, and the model's residuals.
struct Design
{
    std::vector<double> mColumns;
    // free × free, row after row: parameter j = Σ_l mTransform[j][l] · solution l.
    std::vector<long double> mTransform;
    // y − f(x) at point i for the free values given.
    std::function<long double(unsigned, const std::vector<long double>&)> mResidual;
};

Design PolynomialDesign(const QVector<ZCurveFitParameter>& parameters, const std::vector<int>& free, const double* x,
    const double* y, unsigned count)
{
    const size_t n = free.size();
    bool complete = true;
    for (size_t j = 0; j < n; ++j)
        complete = complete && free[j] == int(j);
    const auto range = std::minmax_element(x, x + count);
    // Centred only when every lower power is free: otherwise the centred powers span other curves.
    const long double centre = complete ? (static_cast<long double>(*range.first) + *range.second) / 2 : 0.0L;
    long double half = 0.0L;
    for (unsigned i = 0; i < count; ++i)
        half = std::max(half, std::fabs(x[i] - centre));
    if (!(half > 0.0L))
        half = 1.0L;

    Design design;
    design.mColumns.resize(n * count);
    for (unsigned i = 0; i < count; ++i) {
        const long double t = (x[i] - centre) / half;
        for (size_t j = 0; j < n; ++j)
            design.mColumns[j * count + i] = double(std::pow(t, free[j]));
    }
    design.mTransform.assign(n * n, 0.0L);
    for (size_t l = 0; l < n; ++l) {
        const int k = free[l];
        for (size_t j = 0; j < n; ++j) {
            const int q = free[j];
            if (q <= k)
                design.mTransform[j * n + l] = Binomial(k, q) * std::pow(-centre, k - q) / std::pow(half, k);
        }
    }
    design.mResidual = [parameters, free, x, y](unsigned i, const std::vector<long double>& values) {
        // Horner's rule from the highest power, the free ones at their trial values.
        long double value = 0.0L;
        size_t next = free.size();
        for (int k = parameters.size(); k-- > 0;) {
            const bool isFree = next > 0 && free[next - 1] == k;
            next -= isFree ? 1 : 0;
            value = value * x[i] + (isFree ? values[next] : static_cast<long double>(parameters[k].mValue));
        }
        return y[i] - value;
    };
    return design;
}

Design SumDesign(const Function& function, const QVector<ZCurveFitParameter>& parameters, const std::vector<int>& free,
    const double* x, const double* y, unsigned count)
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
    design.mResidual = [&function, parameters, free, x, y](unsigned i, const std::vector<long double>& values) {
        return static_cast<long double>(y[i]) - function.Evaluate(x[i], WithFree(parameters, free, values));
    };
    return design;
}

std::vector<long double> Transformed(const std::vector<long double>& transform, const std::vector<double>& solution)
{
    const size_t n = solution.size();
    std::vector<long double> values(n, 0.0L);
    for (size_t j = 0; j < n; ++j) {
        for (size_t l = 0; l < n; ++l)
            values[j] += transform[j * n + l] * solution[l];
    }
    return values;
}

} // namespace

bool LinearModelFit::IsLinear(const ZData::IDataCurveFitFunction& function,
    const QVector<ZCurveFitParameter>& parameters, const double* x, unsigned count)
{
    if (function.GetType() == Function::Polynomial)
        return true;
    if (function.GetType() == Function::User || !x || count == 0
        || parameters.size() != function.GetParameterCount())
        return false;
    const std::vector<int> free = FreeIndices(parameters);
    if (free.empty())
        return false;
    QVector<ZCurveFitParameter> base = parameters;
    for (int index : free)
        base[index].mValue = 0.0;
    // Two trial lists of unlike free values: the model must be the base plus their columns at both.
    std::vector<QVector<ZCurveFitParameter>> units;
    for (int index : free) {
        units.push_back(base);
        units.back()[index].mValue = 1.0;
    }
    const unsigned step = std::max(1u, count / ProbePoints);
    for (unsigned i = 0; i < count; i += step) {
        const double origin = function.Evaluate(x[i], base);
        if (!std::isfinite(origin))
            return false;
        std::vector<double> columns;
        for (const QVector<ZCurveFitParameter>& unit : units) {
            columns.push_back(function.Evaluate(x[i], unit) - origin);
            if (!std::isfinite(columns.back()))
                return false;
        }
        for (const double scale : { 0.75, -2.5 }) {
            QVector<ZCurveFitParameter> trial = base;
            double predicted = origin;
            double size = std::fabs(origin);
            for (size_t j = 0; j < free.size(); ++j) {
                const double value = scale * (1.0 + 0.37 * double(j));
                trial[free[j]].mValue = value;
                predicted += value * columns[j];
                size += std::fabs(value * columns[j]);
            }
            const double actual = function.Evaluate(x[i], trial);
            if (!std::isfinite(actual) || std::fabs(actual - predicted) > ProbeTolerance * (size + std::fabs(actual)))
                return false;
        }
    }
    return true;
}

LinearModelFit::Result LinearModelFit::Fit(const ZData::IDataCurveFitFunction& function,
    const QVector<ZCurveFitParameter>& parameters, const double* x, const double* y, const double* weights,
    unsigned count)
{
    Result result;
    result.mParameters = parameters;
    const std::vector<int> free = FreeIndices(parameters);
    const size_t n = free.size();
    if (n == 0 || count < n || !x || !y)
        return result;
    Design design = function.GetType() == Function::Polynomial ? PolynomialDesign(parameters, free, x, y, count)
                                                               : SumDesign(function, parameters, free, x, y, count);
    const auto weight = [weights](unsigned i) { return weights ? static_cast<long double>(weights[i]) : 1.0L; };
    if (weights) {
        for (size_t j = 0; j < n; ++j) {
            for (unsigned i = 0; i < count; ++i)
                design.mColumns[j * count + i] *= weights[i];
        }
    }
    LinearLeastSquares solver;
    if (!solver.Factor(design.mColumns, int(count), int(n)) || !solver.IsFullRank())
        return result;

    std::vector<long double> values(n, 0.0L);
    std::vector<double> rhs(count);
    long double squares = 0.0L;
    // The first pass solves for the whole of y; each later one for what the coefficients still miss.
    for (int pass = 0; pass <= Refinements; ++pass) {
        // The last residuals are those of the values as reported.
        if (pass == Refinements) {
            for (long double& value : values)
                value = static_cast<double>(value);
        }
        squares = 0.0L;
        for (unsigned i = 0; i < count; ++i) {
            const long double residual = design.mResidual(i, values);
            squares += residual * residual;
            rhs[i] = double(weight(i) * residual);
        }
        if (pass == Refinements)
            break;
        const std::vector<long double> step = Transformed(design.mTransform, solver.Solve(rhs));
        for (size_t j = 0; j < n; ++j)
            values[j] += step[j];
    }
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
        parameter.mValue = double(values[j]);
        parameter.mUncertainty = double(std::sqrt(std::max(diagonal, 0.0L) * variance));
    }
    result.mResidualSquares = double(squares);
    result.mSolved = true;
    return result;
}
