#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRenderHistogram.h"

// The histogram renderer that the histogram display makes for each measurement. Main thread only.
class VNMeasurementDataRendererHistogram : public VNTwoDimensionDataRenderHistogram
{
public:
    using VNTwoDimensionDataRenderHistogram::VNTwoDimensionDataRenderHistogram;
    ~VNMeasurementDataRendererHistogram() override;
};
