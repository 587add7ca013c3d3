#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

// The renderer of the scope pane: every data change starts the drawing over, and while the data come
// in bursts a whole burst is painted at once.
class VNScopeDataRenderer : public VNMeasurementDataRenderer
{
public:
    using VNMeasurementDataRenderer::VNMeasurementDataRenderer;

    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args) override;
};
