#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

ZTwoDimensionDataRendererInputDefinition::ZTwoDimensionDataRendererInputDefinition(
    const ZTwoDimensionDataRendererInputDefinition& other)
    : ZEventHandlerHost()
{
    if (!other.mBundle) {
        qDebug() << "ZTwoDimensionDataRendererInputDefinition Bundle is Empty";
        return;
    }
    SetOwner(other.mRenderer);
    mValue = other.mValue;
}

ZTwoDimensionDataRendererInputDefinition::~ZTwoDimensionDataRendererInputDefinition()
{
    SetDataBundle(nullptr);
}

void ZTwoDimensionDataRendererInputDefinition::SetOwner(ZTwoDimensionDataRender* renderer)
{
    mRenderer = renderer;
    SetDataBundle(renderer ? renderer->GetBundle() : nullptr);
}

void ZTwoDimensionDataRendererInputDefinition::SetDataBundle(ZData::IDataBundle2D* bundle)
{
    if (mBundle)
        mBundle->BundleDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRendererInputDefinition::OnBundleDeleted));
    mBundle = bundle;
    if (!mBundle) {
        mIndependentToken = ZDataToken();
        mDependentToken = ZDataToken();
        return;
    }
    mIndependentToken = mBundle->GetInputToken(0);
    mDependentToken = mBundle->GetInputToken(1);
    mBundle->BundleDeleted.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRendererInputDefinition::OnBundleDeleted));
}

void ZTwoDimensionDataRendererInputDefinition::OnBundleDeleted(
    ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    mBundle = nullptr;
}
