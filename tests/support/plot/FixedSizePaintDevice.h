#pragma once
#include <QPaintDevice>

// A paint device of a fixed size in pixels at 96 dots per inch, the base of the test devices that
// keep what is drawn on them instead of pixels.
class FixedSizePaintDevice : public QPaintDevice
{
public:
    FixedSizePaintDevice(int width, int height)
        : mWidth(width)
        , mHeight(height)
    {
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mWidth;
        case PdmHeight:
            return mHeight;
        case PdmWidthMM:
            return mWidth * 254 / 960;
        case PdmHeightMM:
            return mHeight * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int mWidth;
    int mHeight;
};
