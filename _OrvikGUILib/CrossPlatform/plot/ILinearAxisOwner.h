#pragma once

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
};
