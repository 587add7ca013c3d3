#pragma once
#include "framework/core/events/ZDelegateList.h"
#include "framework/core/events/ZTwoArgDelegateBase.h"

// An event of two arguments, by convention the sender and an argument record. Handlers run in the
// order of subscription; one added during a raise is first called by the next raise, one removed
// during a raise is not called afterwards in it. A handler must not destroy the event being
// raised. Single-threaded: the owner's thread only.
template <typename A, typename B> class ZTwoArgEventBase : public ZEventBase
{
public:
    using Delegate = ZTwoArgDelegateBase<A, B>;

    ZTwoArgEventBase() = default;
    ZTwoArgEventBase(const ZTwoArgEventBase&) = delete;
    ZTwoArgEventBase& operator=(const ZTwoArgEventBase&) = delete;
    ~ZTwoArgEventBase() { mDelegates.Clear(this); }

    void AddHandler(const Delegate& delegate) { mDelegates.Add(this, delegate); }
    // For a listener that must judge the event before the others act on it.
    void AddHandlerFirst(const Delegate& delegate) { mDelegates.AddFirst(this, delegate); }
    void RemoveHandler(const Delegate& delegate) { mDelegates.Remove(this, delegate); }
    void DisconnectHost(ZEventHandlerHost* host) override { mDelegates.DisconnectHost(host); }
    // Drops every delegate; their listeners forget this event.
    void RemoveAllHandlers() noexcept { mDelegates.Clear(this); }

    void Raise(A sender, B arguments)
    {
        mDelegates.Raise([&](Delegate& delegate) {
            delegate.Invoke(static_cast<A&>(sender), static_cast<B&>(arguments));
        });
    }

    int HandlerCount() const noexcept { return mDelegates.Count(); }

private:
    ZDelegateList<Delegate> mDelegates;
};
