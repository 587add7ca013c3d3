#pragma once
#include "framework/core/events/ZDelegateBase.h"

// A delegate of a one-argument event. Used on the thread of the event that holds it.
template <typename A> class ZOneArgDelegateBase : public ZDelegateBase
{
public:
    ~ZOneArgDelegateBase() override = default;
    virtual ZOneArgDelegateBase* Clone() const = 0;
    virtual void Invoke(A argument) = 0;

protected:
    using ZDelegateBase::ZDelegateBase;
    ZOneArgDelegateBase(const ZOneArgDelegateBase&) = default;
};
