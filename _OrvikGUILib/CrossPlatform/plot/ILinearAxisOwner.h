#pragma once

class QUuid;
template <typename T> class QSet;
class ZAdapterToken;
class ZDataToken;
class ZLinearAxis;
namespace ZData {
class IDataBundle;
}

// What an axis asks of the render set or plot area that owns it.
// Threading: the main thread.
class ILinearAxisOwner
{
public:
    virtual ~ILinearAxisOwner() = default;
    // Whether the owner lets its axes scroll with arriving data.
    virtual bool GetPlotAreaFlag31() const = 0;
    // 0 while no tool or placement gesture holds the pointer; axes ignore the mouse otherwise.
    virtual int GetInteractionState() const = 0;
    virtual bool AllowsMeasurementSelector() const = 0;
    // Whether a gesture in progress may take this axis as its target.
    virtual bool AskRenderSet(ZLinearAxis* axis) = 0;
    // A bundle the owner's independent axis shares instead of making its own; the axis never
    // releases it. Null for none.
    virtual ZData::IDataBundle* GetAxisBundleSource() { return nullptr; }
    // The naming mode the axis's measurement selector shows while no custom name is shown.
    virtual int GetDataSelectorMode() const { return 2; }
    // The user asks for another measurement on the axis: the owner records the change as one undo
    // step. oldToken is what the axis showed.
    virtual void RequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
        = 0;
    // One more measurement on the axis, or one less; nothing by default.
    virtual void RequestAddMeasurement(ZLinearAxis*, const ZDataToken&) { }
    virtual void RequestRemoveMeasurement(ZLinearAxis*, const ZDataToken&) { }
    // A linked axis's new measurement or unit, to be shown here too; nothing by default.
    virtual void ApplyMeasurementChange(ZLinearAxis*, const ZDataToken&) { }
    virtual void ApplyUnitChange(ZLinearAxis*, int /*unit*/) { }
    // As a measurement change, but only the axis's own measurement goes; the others shown with it stay.
    virtual void ReplaceMeasurement(ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
        = 0;
    // One of several measurements shown on the axis gives way to another; nothing by default.
    virtual void ReplaceAddedMeasurement(
        ZLinearAxis*, const ZDataToken& /*newToken*/, const ZDataToken& /*oldToken*/, bool /*flag*/)
    {
    }
    // A new empty dependent axis; the axis taken away with its data. Both undoable.
    virtual void AddAxis() = 0;
    virtual void RemoveAxis(ZLinearAxis* axis) = 0;
    // A plot area more in the display, or the axis's plot area less; nothing by default.
    virtual void AddPlotArea(ZLinearAxis*) { }
    virtual void RemovePlotArea(ZLinearAxis*) { }
    // The start of a clock-time axis in whole seconds, and whether the displays share one time base.
    virtual double GetTimeAxisOffset() const { return 0.0; }
    virtual bool UsesSharedTimeBase() const { return false; }
    // The user asks for another unit or another adapter on the axis; nothing by default.
    virtual void RequestUnitChange(ZLinearAxis*, int /*unit*/) { }
    virtual void RequestAdapterChange(ZLinearAxis*, const ZAdapterToken&) { }
    // The floating buttons' moves of the axis one place outwards or inwards; nothing by default.
    virtual void MoveAxisLeft(ZLinearAxis*) { }
    virtual void MoveAxisRight(ZLinearAxis*) { }
    // What the axis's menu and floating buttons may offer; nothing by default.
    virtual bool CanAddAxis() const { return false; }
    virtual bool CanRemoveAxis(ZLinearAxis*) const { return false; }
    virtual bool CanMoveAxisLeft(ZLinearAxis*) const { return false; }
    virtual bool CanMoveAxisRight(ZLinearAxis*) const { return false; }
    virtual bool ShowsIndependentAxisButtons() const { return false; }
    virtual bool ShowsDependentAxisButtons() const { return false; }
    virtual bool CanAddPlotArea() const { return false; }
    // The owner's number among its kind, for the axis's log lines and names.
    virtual int GetInstanceIdentifier() const { return 0; }
    // Adds the EUIDs of the data sources the owner shows on the axis.
    virtual void CollectDataSourceIds(QSet<QUuid>&) const { }
};
