#pragma once

// What the trigger handle asks of the scope that holds it. Main thread only.
class IVNScopeTriggerControlOwner
{
public:
    virtual ~IVNScopeTriggerControlOwner() = default;
    // While false the handle neither recomputes its time window nor pushes buffers and sampling rate.
    virtual bool IsActive() const = 0;
    virtual bool IsAutomaticMode() const = 0;
};
