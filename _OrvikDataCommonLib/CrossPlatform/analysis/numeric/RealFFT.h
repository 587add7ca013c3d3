#pragma once

// The single-sided amplitude spectrum of N equally spaced real samples, computed in place when the
// object is constructed. The caller's array holds the samples oldest first at positions 1 to N
// (position 0 is not read). Afterwards position 0 holds the position of the largest component,
// position 1 the DC amplitude |F0|/N, position k + 1 the amplitude 2·|Fk|/N of bin k for k = 1 to
// N/2 − 1 and position N/2 + 1 that of half the sampling frequency, 2·|F(N/2)|/N; positions N/2 + 2 to
// N hold left-overs. The peak is the lowest bin of the largest amplitude above 0, the DC component not
// competing; position 1 when no other amplitude is above 0. Nothing beyond position N is touched.
// N must be a power of two of at least 4: otherwise the array is left as it was, with a log line for
// a size that is no power of two. Any thread, one array each; each thread keeps the permutation and
// twiddle factors of the last size it transformed (about 1.5 N values), so that repeated transforms of
// one size allocate nothing.
class RealFFT
{
public:
    RealFFT(double* values, unsigned N);
    ~RealFFT() = default;
    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;
};
