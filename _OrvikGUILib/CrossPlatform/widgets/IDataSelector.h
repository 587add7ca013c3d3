#pragma once

class QObject;

// What displays and property adapters ask of any data selector, whichever widget kind it is. The
// selector's signals are reached through GetObject. Main thread only.
class IDataSelector
{
public:
    virtual ~IDataSelector() = default;

    virtual void SetUserModified(bool modified) = 0;
    virtual bool IsUserModified() const = 0;
    virtual void SetShowRunName(bool show) = 0;
    virtual bool GetShowRunName() const = 0;
    virtual void SetShowRunSymbol(bool show) = 0;
    virtual bool GetShowRunSymbol() const = 0;
    virtual void SetShowMeasurementSymbol(bool show) = 0;
    virtual bool GetShowMeasurementSymbol() const = 0;
    virtual void SetShowUnits(bool show) = 0;
    virtual bool GetShowUnits() const = 0;
    // Shown units, and not suppressed by the owner.
    virtual bool AreUnitsVisible() const = 0;
    virtual void SetShowChannelIDName(bool show) = 0;
    virtual bool GetShowChannelIDName() const = 0;
    virtual void SetShowName(int mode) = 0;
    virtual int GetShowName() const = 0;
    // A bound input whose source is recorded in runs.
    virtual bool InputHasRunData() const = 0;
    virtual QObject* GetObject() = 0;
};
