/*
 * Keeps a renderer, its bundle and two input tokens together while the bundle may be deleted
 * elsewhere. Binding, copying and destruction go through SetDataBundle, which keeps the deletion
 * subscription in step with mBundle, while OnBundleDeleted drops the pointer itself. Each copy
 * subscribes on its own behalf, and the destructor unsubscribes by binding null.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(inputDefinitionLog, "velmarin.renderers.inputdefinition")
}

ZTwoDimensionDataRendererInputDefinition::ZTwoDimensionDataRendererInputDefinition(
    ZTwoDimensionDataRender* renderer)
{
    SetOwner(renderer);
}

ZTwoDimensionDataRendererInputDefinition::ZTwoDimensionDataRendererInputDefinition(
    const ZTwoDimensionDataRendererInputDefinition& other)
    : ZEventHandlerHost()
{
    if (!other.mBundle) {
        qCDebug(inputDefinitionLog) << "ZTwoDimensionDataRendererInputDefinition Bundle is Empty";
        // Owner, tokens and kind keep their defaults here, so the copy is wholly empty and not
        // half filled.
        return;
    }
    mOwner = other.mOwner;
    SetDataBundle(other.mBundle);
    // Copied after SetDataBundle, which has just set both tokens from the bundle's inputs 0 and 1;
    // in the other order the source's tokens would be overwritten.
    mXToken = other.mXToken;
    mYToken = other.mYToken;
    mKind = other.mKind;
}

ZTwoDimensionDataRendererInputDefinition& ZTwoDimensionDataRendererInputDefinition::operator=(
    const ZTwoDimensionDataRendererInputDefinition& other)
{
    if (this == &other)
        return *this;
    mOwner = other.mOwner;
    SetDataBundle(mOwner ? other.mBundle : nullptr);
    mXToken = other.mXToken;
    mYToken = other.mYToken;
    mKind = other.mKind;
    return *this;
}

ZTwoDimensionDataRendererInputDefinition::~ZTwoDimensionDataRendererInputDefinition()
{
    SetDataBundle(nullptr);
}

void ZTwoDimensionDataRendererInputDefinition::SetOwner(ZTwoDimensionDataRender* renderer)
{
    mOwner = renderer;
    SetDataBundle(renderer ? renderer->GetBundle() : nullptr);
}

void ZTwoDimensionDataRendererInputDefinition::SetDataBundle(ZData::IDataBundle2D* bundle)
{
    const auto handler = ZTwoArgDelegate(this, &ZTwoDimensionDataRendererInputDefinition::OnBundleDeleted);
    // Leaving the old bundle first means that binding the same bundle again does not add a second
    // handler.
    if (mBundle)
        mBundle->BundleDeleted.RemoveHandler(handler);
    mBundle = bundle;
    if (!mBundle) {
        mXToken = ZDataToken::Null();
        mYToken = ZDataToken::Null();
        return;
    }
    mXToken = mBundle->GetInputToken(0);
    mYToken = mBundle->GetInputToken(1);
    mBundle->BundleDeleted.AddHandler(handler);
}

void ZTwoDimensionDataRendererInputDefinition::OnBundleDeleted(
    ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs&)
{
    if (&bundle != static_cast<ZData::IDataBundle*>(mBundle))
        return;
    mBundle->BundleDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRendererInputDefinition::OnBundleDeleted));
    mBundle = nullptr;
}
