#pragma once

// The mapping between values and pixels in the item coordinates of an axis, which renderers, grids,
// tools and annotations draw against.
// Threading: the main thread.
class INumericMapping
{
public:
    virtual ~INumericMapping() = default;
    // Pans so that value 0 lands on that pixel, without telling anyone.
    virtual void MoveZeroToPixel(int pixel) = 0;
    // Never beyond the single-precision limits.
    virtual double ValueToPixel(double value) const = 0;
    virtual double PixelToValue(double pixel) const = 0;
    // The value span of that many pixels if the axis showed lo .. hi; 0 for unusable ends.
    virtual double PixelsToValueSpanForRange(int pixels, double lo, double hi) const = 0;
    virtual double PixelsToValueSpan(int pixels) const = 0;
    virtual double ValueSpanToPixels(double span) const = 0;
};
