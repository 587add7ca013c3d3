#pragma once

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A sum of doubles with the rounding error of every addition carried along (Neumaier's form of
// Kahan's summation): the total is as exact as one rounding of the true sum for any order of the
// terms, where a plain running sum loses a digit per factor of ten in the count. The statistics, the
// calculator's running sums and the areas all add through it, so that the same values give the same
// sum everywhere. A plain value; no lock.
class CompensatedSum
{
public:
    // Inline: it runs once per row of a series.
    void Add(double value)
    {
        const double total = mSum + value;
        // Whichever term is the smaller lost its low digits in the addition: they are kept apart.
        if (std::fabs(mSum) >= std::fabs(value))
            mCompensation += (mSum - total) + value;
        else
            mCompensation += (value - total) + mSum;
        mSum = total;
    }
    void Clear() { *this = CompensatedSum(); }
    // An infinity or NaN among the terms makes the compensation NaN: the plain sum tells then.
    double Get() const
    {
        const double total = mSum + mCompensation;
        return std::isfinite(total) ? total : mSum;
    }

private:
    double mSum = 0.0;
    double mCompensation = 0.0;
};

// The compensated sum of the terms term(0) to term(count - 1), added in four independent sums that are
// taken together at the end: as exact as one CompensatedSum over the same terms (every addition's
// error is kept, by Knuth's two-sum, which needs no branch), but a long series no longer waits for each
// addition before the next, and with SSE2 two sums go in one register. Infinities and NaNs tell as they
// do in CompensatedSum.
template <typename Term> double CompensatedTotal(size_t count, Term term)
{
    CompensatedSum result;
    double error = 0.0;
    size_t i = 0;
#if defined(__SSE2__)
    __m128d sums[2] = { _mm_setzero_pd(), _mm_setzero_pd() };
    __m128d errors[2] = { _mm_setzero_pd(), _mm_setzero_pd() };
    for (; i + 4 <= count; i += 4) {
        for (size_t k = 0; k < 2; ++k) {
            const __m128d value = _mm_set_pd(term(i + 2 * k + 1), term(i + 2 * k));
            const __m128d total = _mm_add_pd(sums[k], value);
            const __m128d taken = _mm_sub_pd(total, sums[k]);
            errors[k] = _mm_add_pd(errors[k],
                _mm_add_pd(_mm_sub_pd(sums[k], _mm_sub_pd(total, taken)), _mm_sub_pd(value, taken)));
            sums[k] = total;
        }
    }
    for (size_t k = 0; k < 2; ++k) {
        double lanes[2];
        _mm_storeu_pd(lanes, sums[k]);
        result.Add(lanes[0]);
        result.Add(lanes[1]);
        _mm_storeu_pd(lanes, errors[k]);
        error += lanes[0] + lanes[1];
    }
#else
    double sums[4] = {};
    double errors[4] = {};
    for (; i + 4 <= count; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            const double value = term(i + k);
            const double total = sums[k] + value;
            const double taken = total - sums[k];
            errors[k] += (sums[k] - (total - taken)) + (value - taken);
            sums[k] = total;
        }
    }
    for (size_t k = 0; k < 4; ++k) {
        result.Add(sums[k]);
        error += errors[k];
    }
#endif
    for (; i < count; ++i)
        result.Add(term(i));
    if (std::isfinite(error))
        result.Add(error);
    return result.Get();
}
