#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QString>

class QGraphicsItem;
class ZDataRenderBasicProperties;
class ZLinearAxis;
class ZRenderSet;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataSource;
class ZDataSetAddedEventArgs;
}

// The plot area as its render sets see it: the notices they give it and the few of its values they
// read. The render set calls it always with itself in front and never while detached.
class IRenderSetOwner
{
public:
    virtual ~IRenderSetOwner() = default;

    virtual bool ShouldFollowNewDataSet(ZRenderSet* renderSet, const ZData::ZDataSetAddedEventArgs& args) = 0;
    virtual void InputAdded(ZRenderSet* renderSet, const ZDataToken& token) = 0;
    virtual void FirstInputAdded(ZRenderSet* renderSet, const ZDataToken& token) = 0;
    virtual void RendererChanged(ZRenderSet* renderSet, ZTwoDimensionDataRender* renderer) = 0;
    virtual void SetRendererBatch(ZRenderSet* renderSet, bool on) = 0;
    virtual void HandleNewDataSet(ZRenderSet* renderSet, const ZData::ZDataSetAddedEventArgs& args) = 0;
    virtual void RelayRenderSetQuery(const ZDataToken& token) = 0;
    virtual void RendererCreated(const ZDataToken& runToken, bool notify) = 0;
    // Notices that the base plot area leaves to the product's plot area.
    virtual void InputRemoved(ZRenderSet*, const ZDataToken&) { }
    virtual void InputSourceDeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) { }
    virtual void InputSourceUndeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) { }
    virtual void RendererRemoved(ZRenderSet*, ZTwoDimensionDataRender*, bool) { }
    virtual void DataSetRemoved(ZRenderSet*, const ZDataToken&, bool) { }

    // 0 adds no new runs, 1 shows the latest run only, 2 shows all runs.
    virtual int GetBehaviorWhenNewDataSetAdded() const = 0;
    // Not 0: the render set recomputes its data ranges after inputs and runs are added.
    virtual int GetAutoScalingBehaviorWhenNewDataSetAdded() const { return 0; }
    virtual ZDataToken GetIndependentToken() const = 0;
    virtual QString GetIndependentSourceName() const { return QString(); }
    virtual ZLinearAxis* GetIndependentAxis() const = 0;
    virtual QGraphicsItem* GetDataArea() const = 0;
    // The template of new renderers; null when the plot area keeps none.
    virtual ZDataRenderBasicProperties* GetBasicProperties() const = 0;
};
