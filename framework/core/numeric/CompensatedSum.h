#pragma once

#include <cmath>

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
