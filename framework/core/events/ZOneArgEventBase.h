#pragma once
#include "framework/core/events/ZDelegateList.h"
#include "framework/core/events/ZOneArgDelegateBase.h"

// An event of one argument. Handlers run in the order of subscription; one added during a raise
// is first called by the next raise, one removed during a raise is not called afterwards in it. A
// handler must not destroy the event being raised. Single-threaded: the owner's thread only.
template <typename A> class ZOneArgEventBase : public ZEventBase
{
public:
    using Delegate = ZOneArgDelegateBase<A>;

    ZOneArgEventBase() = default;
    ZOneArgEventBase(const ZOneArgEventBase&) = delete;
    ZOneArgEventBase& operator=(const ZOneArgEventBase&) = delete;
    virtual ~ZOneArgEventBase() { mDelegates.Clear(this); }

    void AddHandler(const Delegate& delegate) { mDelegates.Add(this, delegate); }
    void RemoveHandler(const Delegate& delegate) { mDelegates.Remove(this, delegate); }
    void DisconnectHost(ZEventHandlerHost* host) override { mDelegates.DisconnectHost(host); }
    // Drops every delegate; their listeners forget this event.
    void RemoveAllHandlers() noexcept { mDelegates.Clear(this); }

    // A value argument reaches each handler as its own copy.
    void Raise(A argument)
    {
        mDelegates.Raise([&argument](Delegate& delegate) { delegate.Invoke(static_cast<A&>(argument)); });
    }

    int HandlerCount() const noexcept { return mDelegates.Count(); }

private:
    ZDelegateList<Delegate> mDelegates;
};
