#pragma once

// The single-sided amplitude spectrum of N equally spaced real samples, computed in place when the
// object is constructed. The caller's array holds the samples oldest first at positions 1 to N
// (position 0 is not read). Afterwards position 0 holds the position of the largest component,
// position 1 the DC amplitude |F0|/N, position k + 1 the amplitude 2·|Fk|/N of bin k for k = 1 to
// N/2 − 1 and position N/2 + 1 that of half the sampling frequency, 2·|F(N/2)|/N; positions N/2 + 2 to
// N hold left-overs. The peak is the lowest bin of the largest amplitude above 0, the DC component not
// competing; position 1 when no other amplitude is above 0. Nothing beyond position N is touched.
// N must be a power of two of at least 4: otherwise the array is left as it was, with a log line for
// a size that is no power of two. No memory, no state after construction; any thread, one array each.
class RealFFT
{
public:
    RealFFT(double* values, unsigned N);
    ~RealFFT() = default;
    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

private:
    // The complex transform of the N/2 pairs at positions 2m + 1, 2m + 2.
    static void TransformPairs(double* values, unsigned pairs);
    // Turns the transform of the pairs into that of the N real samples: F0 and F(N/2) in positions 1
    // and 2, then the real and imaginary parts of Fk in positions 2k + 1 and 2k + 2.
    static void SeparateRealTransform(double* values, unsigned N);
    static void StoreAmplitudes(double* values, unsigned N);
};
