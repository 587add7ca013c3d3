#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventHandlerHost.h"

class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZDataBundleDeletedEventArgs;
}

// Points the graph tools and selections at the two inputs of one renderer: the renderer, its bundle
// (forgotten when the bundle is deleted) and the tokens of the bundle's inputs 0 and 1, with the
// instance id of the render set that handed it out. Main thread only.
class ZTwoDimensionDataRendererInputDefinition : public ZEventHandlerHost
{
public:
    ZTwoDimensionDataRendererInputDefinition() = default;
    explicit ZTwoDimensionDataRendererInputDefinition(ZTwoDimensionDataRender* renderer);
    // A definition whose bundle is gone copies as an empty one.
    ZTwoDimensionDataRendererInputDefinition(const ZTwoDimensionDataRendererInputDefinition& other);
    ZTwoDimensionDataRendererInputDefinition& operator=(
        const ZTwoDimensionDataRendererInputDefinition& other);
    ~ZTwoDimensionDataRendererInputDefinition() override;

    // Takes the renderer and binds its bundle (none for null).
    void SetOwner(ZTwoDimensionDataRender* renderer);
    void SetDataBundle(ZData::IDataBundle2D* bundle);

    ZTwoDimensionDataRender* GetOwner() const { return mOwner; }
    ZData::IDataBundle2D* GetDataBundle() const { return mBundle; }
    const ZDataToken& GetXToken() const { return mXToken; }
    const ZDataToken& GetYToken() const { return mYToken; }
    int GetKind() const { return mKind; }
    // The render sets put their instance id here.
    void SetKind(int kind) { mKind = kind; }

private:
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);

    ZTwoDimensionDataRender* mOwner = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    ZDataToken mXToken = ZDataToken::Null();
    ZDataToken mYToken = ZDataToken::Null();
    int mKind = 0;
};
