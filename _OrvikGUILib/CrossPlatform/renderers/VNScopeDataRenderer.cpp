#include "_OrvikGUILib/CrossPlatform/renderers/VNScopeDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

void VNScopeDataRenderer::OnBundleDataChanged(
    ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args)
{
    ZTwoDimensionDataRender::OnBundleDataChanged(bundle, args);
    ResetDrawing();
    // Points per paint stay raised after the bursts end; the floor of the base still holds.
    if (bundle.GetBurstMode() == 1 && GetBundle())
        SetPointsPerPaint(GetBundle()->GetNumberOfRows());
}
