#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"

#include <QDebug>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A complex value as two lanes, so that a butterfly's real and imaginary halves go through the
// processor together.
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

constexpr double TwoPi = 6.28318530717959;

// Steps the twiddle factor w by the angle whose recurrence terms are given, so that the sine is taken
// twice per pass and never per butterfly.
void AdvanceTwiddle(double& wr, double& wi, double wpr, double wpi)
{
    const double previous = wr;
    wr = previous * wpr - wi * wpi + wr;
    wi = wi * wpr + previous * wpi + wi;
}

// The recurrence terms of the angle theta.
void RecurrenceTerms(double theta, double& wpr, double& wpi)
{
    const double half = std::sin(0.5 * theta);
    wpr = -2.0 * half * half;
    wpi = std::sin(theta);
}

Pair Load(const double* at)
{
    Pair value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void Store(double* at, Pair value)
{
    std::memcpy(at, &value, sizeof value);
}

// What a transform of N samples needs besides the samples: the swaps of the bit-reversal permutation
// and the twiddle factors of every pass, each factor the very value its recurrence gives at that step.
// Made once per size and thread, as a planned transform is, so the transform itself only reads them.
struct Plan
{
    unsigned mN = 0;
    // Positions i < j of the pairs to swap.
    std::vector<std::pair<unsigned, unsigned>> mSwaps;
    // The second factor of the pass of span 4 (its first is 1).
    double mSpan4Wr = 1.0;
    double mSpan4Wi = 0.0;
    // The passes from FirstTabledSpan on, span/2 factors each, one pass after the other.
    unsigned mFirstTabledSpan = 2;
    std::vector<Pair> mPassFactors;
    // The factors of the separation into the real transform, for i = 2 to N/4.
    std::vector<Pair> mSeparationFactors;
};

void MakePlan(Plan& plan, unsigned N)
{
    const unsigned pairs = N / 2;
    const unsigned n = pairs * 2;
    plan.mN = N;
    plan.mSwaps.clear();
    unsigned j = 1;
    for (unsigned i = 1; i < n; i += 2) {
        if (j > i)
            plan.mSwaps.emplace_back(i, j);
        unsigned m = pairs;
        while (m >= 2 && j > m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
    double wpr = 0.0;
    double wpi = 0.0;
    RecurrenceTerms(TwoPi / 4, wpr, wpi);
    plan.mSpan4Wr = 1.0;
    plan.mSpan4Wi = 0.0;
    AdvanceTwiddle(plan.mSpan4Wr, plan.mSpan4Wi, wpr, wpi);
    plan.mFirstTabledSpan = n >= 8 ? 8 : 2;
    plan.mPassFactors.clear();
    for (unsigned span = plan.mFirstTabledSpan; n > span; span *= 2) {
        RecurrenceTerms(TwoPi / span, wpr, wpi);
        double wr = 1.0;
        double wi = 0.0;
        for (unsigned m = 1; m < span; m += 2) {
            plan.mPassFactors.push_back(Pair { wr, wi });
            AdvanceTwiddle(wr, wi, wpr, wpi);
        }
    }
    plan.mSeparationFactors.clear();
    RecurrenceTerms(3.141592653589793 / (N / 2), wpr, wpi);
    double wr = 1.0 + wpr;
    double wi = wpi;
    for (unsigned i = 2; i <= N / 4; ++i) {
        plan.mSeparationFactors.push_back(Pair { wr, wi });
        AdvanceTwiddle(wr, wi, wpr, wpi);
    }
}

const Plan& PlanFor(unsigned N)
{
    thread_local Plan plan;
    if (plan.mN != N)
        MakePlan(plan, N);
    return plan;
}

// The first two passes together, four pairs at a time in registers: the same operations on the same
// values as two passes over the array (the factor 1 is multiplied out, as the passes do).
void TransformFirstTwoPasses(double* data, unsigned n, const Plan& plan)
{
    const double w3r = plan.mSpan4Wr;
    const double w3i = plan.mSpan4Wi;
    for (unsigned i = 1; i <= n; i += 8) {
        double* x = data + i;
        double a[8];
        for (unsigned q = 0; q < 8; q += 4) {
            const double tr = 1.0 * x[q + 2] - 0.0 * x[q + 3];
            const double ti = 1.0 * x[q + 3] + 0.0 * x[q + 2];
            a[q + 2] = x[q] - tr;
            a[q + 3] = x[q + 1] - ti;
            a[q] = x[q] + tr;
            a[q + 1] = x[q + 1] + ti;
        }
        const double t1r = 1.0 * a[4] - 0.0 * a[5];
        const double t1i = 1.0 * a[5] + 0.0 * a[4];
        const double t3r = w3r * a[6] - w3i * a[7];
        const double t3i = w3r * a[7] + w3i * a[6];
        x[4] = a[0] - t1r;
        x[5] = a[1] - t1i;
        x[0] = a[0] + t1r;
        x[1] = a[1] + t1i;
        x[6] = a[2] - t3r;
        x[7] = a[3] - t3i;
        x[2] = a[2] + t3r;
        x[3] = a[3] + t3i;
    }
}

// The complex transform of the N/2 pairs at positions 2m + 1, 2m + 2.
void TransformPairs(double* data, unsigned pairs, const Plan& plan)
{
    const unsigned n = pairs * 2;
    for (const std::pair<unsigned, unsigned>& swap : plan.mSwaps) {
        const Pair first = Load(data + swap.first);
        Store(data + swap.first, Load(data + swap.second));
        Store(data + swap.second, first);
    }
    if (plan.mFirstTabledSpan == 8)
        TransformFirstTwoPasses(data, n, plan);
    // The remaining passes group by group, walking the array forwards; the butterflies of one pass
    // touch disjoint pairs, so their order does not change what they compute.
    const Pair* factors = plan.mPassFactors.data();
    for (unsigned span = plan.mFirstTabledSpan; n > span; span *= 2) {
        const unsigned step = span * 2;
        const unsigned count = span / 2;
        for (unsigned group = 1; group <= n; group += step) {
            double* low = data + group;
            double* high = low + span;
            for (unsigned c = 0; c < count; ++c) {
                const Pair w = factors[c];
                const Pair x = Load(high + 2 * c);
                const Pair swapped = { x[1], x[0] };
                // (wr·xr − wi·xi, wr·xi + wi·xr), each product and sum rounded as written out.
                const Pair t = Pair { w[0], w[0] } * x + Pair { -w[1], w[1] } * swapped;
                const Pair a = Load(low + 2 * c);
                Store(high + 2 * c, a - t);
                Store(low + 2 * c, a + t);
            }
        }
        factors += count;
    }
}

// Turns the transform of the pairs into that of the N real samples: F0 and F(N/2) in positions 1 and
// 2, then the real and imaginary parts of Fk in positions 2k + 1 and 2k + 2.
void SeparateRealTransform(double* data, unsigned N, const Plan& plan)
{
    const double c1 = 0.5;
    const double c2 = -0.5;
    const Pair* factors = plan.mSeparationFactors.data();
    for (unsigned i = 2; i <= N / 4; ++i) {
        const double wr = factors[i - 2][0];
        const double wi = factors[i - 2][1];
        const unsigned i1 = 2 * i - 1;
        const unsigned i2 = i1 + 1;
        const unsigned i3 = N + 3 - i2;
        const unsigned i4 = i3 + 1;
        const double h1r = c1 * (data[i1] + data[i3]);
        const double h1i = c1 * (data[i2] - data[i4]);
        const double h2r = -c2 * (data[i2] + data[i4]);
        const double h2i = c2 * (data[i1] - data[i3]);
        data[i1] = h1r + wr * h2r - wi * h2i;
        data[i2] = h1i + wr * h2i + wi * h2r;
        data[i3] = h1r - wr * h2r + wi * h2i;
        data[i4] = -h1i + wr * h2i + wi * h2r;
    }
    const double h = data[1];
    data[1] = h + data[2];
    data[2] = h - data[2];
}

void StoreAmplitudes(double* data, unsigned N)
{
    // N is a power of two, so multiplying by 2/N rounds exactly as dividing by N would.
    const double scale = 2.0 / N;
    const unsigned half = N / 2;
    const double nyquist = std::fabs(data[2]) * scale;
    data[1] = std::fabs(data[1]) * (0.5 * scale);
    // Bin k moves down from positions 2k + 1 and 2k + 2 to k + 1, never over a pair not yet read.
    double peak = 0.0;
    unsigned position = 1;
    for (unsigned k = 1; k < half; ++k) {
        const double re = data[2 * k + 1];
        const double im = data[2 * k + 2];
        const double amplitude = std::sqrt(re * re + im * im) * scale;
        data[k + 1] = amplitude;
        if (amplitude > peak) {
            peak = amplitude;
            position = k + 1;
        }
    }
    data[half + 1] = nyquist;
    if (nyquist > peak)
        position = half + 1;
    data[0] = position;
}

} // namespace

RealFFT::RealFFT(double* values, unsigned N)
{
    if (!values || N < 4)
        return;
    if ((N & (N - 1)) != 0) {
        // A radix-2 pass over any other size would write past the samples.
        qWarning("RealFFT: %u samples are no power of two; nothing is transformed", N);
        return;
    }
    const Plan& plan = PlanFor(N);
    TransformPairs(values, N / 2, plan);
    SeparateRealTransform(values, N, plan);
    StoreAmplitudes(values, N);
}
