#pragma once
#include "framework/core/events/ZDelegateBase.h"

// A delegate of a two-argument event (sender, argument record). Used on the thread of the event
// that holds it.
template <typename A, typename B> class ZTwoArgDelegateBase : public ZDelegateBase
{
public:
    ~ZTwoArgDelegateBase() override = default;
    virtual ZTwoArgDelegateBase* Clone() const = 0;
    virtual void Invoke(A sender, B arguments) = 0;

protected:
    using ZDelegateBase::ZDelegateBase;
    ZTwoArgDelegateBase(const ZTwoArgDelegateBase&) = default;
};
