#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QString>
#include <QUuid>
#include <QVector>

class QGraphicsItem;
class ZAdapterToken;
class ZAvailableDataSetListItem;
class ZCurveFitDisplayItem;
class ZDataRenderBasicProperties;
class ZLinearAxis;
class ZRenderSet;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataSource;
class TrialEventArgs;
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
    // A question of the render set about a token, for the display to answer.
    virtual double RelayRenderSetQuery(const ZDataToken& token) = 0;
    virtual void RendererCreated(const ZDataToken& runToken, bool notify) = 0;
    // Notices that the base plot area leaves to the product's plot area.
    virtual void InputRemoved(ZRenderSet*, const ZDataToken&) { }
    virtual void InputSourceDeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) { }
    virtual void InputSourceUndeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) { }
    virtual void RendererRemoved(ZRenderSet*, ZTwoDimensionDataRender*, bool) { }
    virtual void DataSetRemoved(ZRenderSet*, const ZDataToken&, bool) { }
    virtual void DataSetUndeleted(ZRenderSet*, const ZDataToken&) { }
    // The render set's dependent unit changed, or an adapter was applied to one renderer's input
    // (dependent or independent).
    virtual void UnitTypeChanged(ZRenderSet*, int /*unitType*/) { }
    virtual void AdapterApplied(ZRenderSet*, const ZDataToken&, bool /*dependent*/, const ZAdapterToken&) { }
    // The runs that a measurement newly shown by an undo step gets renderers for: the first list for an
    // ordinary measurement, the second for a data-parameter one. True when the list is to be used; the
    // base plot area keeps no such lists.
    virtual bool GetRunListForNewInput(ZRenderSet*, QVector<ZAvailableDataSetListItem>&) { return false; }
    virtual bool GetDataParameterRunList(ZRenderSet*, QVector<ZAvailableDataSetListItem>&) { return false; }
    // True: a new trial is passed on to the data-parameter calculations behind the renderers.
    virtual bool ShouldFollowTrialEvent(ZRenderSet*, const ZData::TrialEventArgs&) { return false; }
    virtual void TrialAdded(ZRenderSet*, const QUuid&, int) { }
    // A trial is being deleted or was deleted.
    virtual void TrialEvent(ZRenderSet*, const QUuid&, int) { }
    // Requests of the render set that the plot area passes to its display unchanged.
    virtual double RenderSetTokenRequest(ZRenderSet*, const ZDataToken&) { return 0.0; }
    virtual void RenderSetOwnerRequest(ZRenderSet*, int /*request*/) { }
    // The dependent axis of the render set whose renderer became active last; null once it is gone.
    virtual void SetSelectedDependentAxis(ZLinearAxis*) { }

    // What the render set's renderers and their curve-fit items report, passed on with the render set
    // in front and, for a renderer, its token in its place. The base plot area hears none of them.
    virtual void OnRendererDataChanged(ZRenderSet*, const ZDataToken&, int) { }
    virtual void OnRendererSelected(ZRenderSet*, const ZDataToken&, bool, bool, bool) { }
    virtual void OnRendererActiveChanged(ZRenderSet*, const ZDataToken&, bool) { }
    virtual void OnRendererVisibilityChanged(ZRenderSet*, const ZDataToken&, const ZDataToken&, bool) { }
    virtual void OnRendererSourceTypeChanging(
        ZRenderSet*, const ZDataToken&, int, const ZDataToken&, int, const ZDataToken&)
    {
    }
    virtual void OnRendererDataSetRenamed(ZRenderSet*, const ZDataToken&, const ZDataToken&) { }
    virtual void OnRendererLockChanged(ZRenderSet*, const ZDataToken&, const ZDataToken&, bool) { }
    virtual void OnStatisticsSelectionChanged(ZRenderSet*, bool, bool, bool, bool, bool, bool) { }
    virtual void OnRendererStatisticsItemsChanged(ZRenderSet*, const ZDataToken&, bool, bool) { }
    virtual void CurveFitItemActivated(ZRenderSet*, ZCurveFitDisplayItem*, bool) { }
    virtual void CurveFitItemCreated(ZRenderSet*, ZCurveFitDisplayItem*, bool) { }
    virtual void CurveFitItemEnabledChanged(ZRenderSet*, ZCurveFitDisplayItem*, bool) { }
    virtual void CurveFitItemGoingAway(ZRenderSet*, ZCurveFitDisplayItem*) { }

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
