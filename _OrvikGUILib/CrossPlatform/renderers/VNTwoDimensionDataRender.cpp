#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"

#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "framework/core/language/ZResourceManager.h"

#include <QObject>

VNTwoDimensionDataRender::VNTwoDimensionDataRender(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
    ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
    bool scrollOnStart, bool show)
    : ZTwoDimensionDataRender(
        parent, bundle, owner, curveFitOwner, xAxis, yAxis, plotArea, aggregator, scrollOnStart, show)
{
    TakeOverOwnerBasicProperties();
    if (IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed())
        mPropertyAdapter = factory->MakeRendererAdapter(
            &GetBasicProperties(), RendererAdapterKind, ZResourceManager::GetString(RendererAdapterNameText));
}

VNTwoDimensionDataRender::~VNTwoDimensionDataRender()
{
    mPropertyAdapter.reset();
}

bool VNTwoDimensionDataRender::TakeOverOwnerBasicProperties()
{
    ITwoDimensionDataRendererOwner* owner = GetOwner();
    ZDataRenderBasicProperties* kept = owner ? owner->GetSharedAppearance(GetDataToken().GetEUID()) : nullptr;
    if (!kept)
        return false;
    TakeOverBasicProperties(*kept);
    return true;
}
