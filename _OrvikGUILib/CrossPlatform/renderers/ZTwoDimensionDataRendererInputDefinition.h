#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <cstdint>

class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZDataBundleDeletedEventArgs;
}

// Points the graph tools and selections at a renderer's data: the renderer, its bundle and the tokens
// of both inputs. Neither renderer nor bundle is owned; a deleted bundle leaves none. Main thread only.
class ZTwoDimensionDataRendererInputDefinition : public ZEventHandlerHost
{
public:
    ZTwoDimensionDataRendererInputDefinition() = default;
    // Takes the other's renderer and value only when the other still has a bundle.
    ZTwoDimensionDataRendererInputDefinition(const ZTwoDimensionDataRendererInputDefinition& other);
    ZTwoDimensionDataRendererInputDefinition& operator=(const ZTwoDimensionDataRendererInputDefinition&)
        = delete;
    ~ZTwoDimensionDataRendererInputDefinition() override;

    // Also takes the renderer's bundle (none for no renderer).
    void SetOwner(ZTwoDimensionDataRender* renderer);
    void SetDataBundle(ZData::IDataBundle2D* bundle);

    ZTwoDimensionDataRender* GetOwner() const { return mRenderer; }
    ZData::IDataBundle2D* GetDataBundle() const { return mBundle; }
    const ZDataToken& GetIndependentToken() const { return mIndependentToken; }
    const ZDataToken& GetDependentToken() const { return mDependentToken; }
    int32_t GetValue() const { return mValue; }
    void SetValue(int32_t value) { mValue = value; }

private:
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);

    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    ZDataToken mIndependentToken;
    ZDataToken mDependentToken;
    int32_t mValue = 0;
};
