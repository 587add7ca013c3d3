#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"

void ITwoDimensionDataRendererOwner::RendererDestroyed(ZTwoDimensionDataRender*, const ZDataToken&)
{
}

void ITwoDimensionDataRendererOwner::ParkRenderer(ZTwoDimensionDataRender*)
{
}

void ITwoDimensionDataRendererOwner::TakeRendererBack(ZTwoDimensionDataRender*)
{
}

void ITwoDimensionDataRendererOwner::RendererNotice(ZTwoDimensionDataRender*, int32_t)
{
}

void ITwoDimensionDataRendererOwner::RendererVisibilityChanged(
    ZTwoDimensionDataRender*, const ZDataToken&, bool)
{
}

void ITwoDimensionDataRendererOwner::RendererDataSetNameChanged(ZTwoDimensionDataRender*, const ZDataToken&)
{
}

void ITwoDimensionDataRendererOwner::RendererLockChanged(const ZDataToken&, bool)
{
}

void ITwoDimensionDataRendererOwner::RendererActiveChanged(ZTwoDimensionDataRender*, bool)
{
}

void ITwoDimensionDataRendererOwner::RendererSourceTypeChanged(
    int32_t, const ZDataToken&, int32_t, const ZDataToken&)
{
}

void ITwoDimensionDataRendererOwner::RendererDecorationsChanged(ZTwoDimensionDataRender*, bool, bool)
{
}

ZDataRenderBasicProperties* ITwoDimensionDataRendererOwner::GetInputProperties(const QUuid&) const
{
    return nullptr;
}

ZDataRenderBasicProperties* ITwoDimensionDataRendererOwner::GetPlotAreaProperties() const
{
    return nullptr;
}
