#pragma once

#include <cstdint>
#include <memory>

// A quartic Savitzky-Golay smoothing filter of one width over a series of values, with the window
// sliding inward at the ends of the series (lopsided weights there). Empty until the first SetWidth.
// The spectrometer interface owns one and smooths each spectrum with it. Threading: its owner's thread.
class SavitzkyGolayFilter
{
public:
    // The widest window a filter takes; a wider one is refused, as no spectrum has that many points.
    static constexpr uint32_t MaxWidth = 1000000;

    SavitzkyGolayFilter();
    ~SavitzkyGolayFilter();
    SavitzkyGolayFilter(const SavitzkyGolayFilter&) = delete;
    SavitzkyGolayFilter& operator=(const SavitzkyGolayFilter&) = delete;

    // Prepares the centred weights of the width (rounded up to an odd point count); false, with nothing
    // changed, below 5 or above MaxWidth. The same width again computes nothing.
    bool SetWidth(uint32_t width);
    // The points left and right of the index that its window takes in a series of size values: the full
    // half width on each side, shifted inward near the ends. False when the series is shorter than the
    // window. Without weights both are 0.
    bool GetEdgeCounts(uint32_t index, uint32_t size, uint32_t& left, uint32_t& right) const;
    // The smoothed value at the index from left points before and right points after it; 0 when the
    // series holds fewer than left + right + 1 values or the window leaves the series. Without weights
    // the value itself.
    double SmoothAt(uint32_t index, uint32_t left, uint32_t right, const double* series, uint32_t size);

    uint32_t GetRequestedWidth() const { return mRequestedWidth; }
    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetPointCount() const { return mPointCount; }
    uint32_t GetHalfWidth() const { return mHalfWidth; }
    // The centred weights, counted from 1 as ComputeSavitzkyGolayWeights lays them out; null when empty.
    const double* GetCentredWeights() const;

private:
    uint32_t mRequestedWidth = 0;
    uint32_t mWidth = 0;
    uint32_t mPointCount = 0;
    uint32_t mHalfWidth = 0;
    uint32_t mCapacity = 0;
    std::unique_ptr<double[]> mBuffer;
};
