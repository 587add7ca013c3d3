#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegateBase.h"

#include <utility>

// Binds one member of one listener to a one-argument event. T is the listener (a
// ZEventHandlerHost), M the class that declares the member (T or one of its bases). Built by the
// subscriber on its stack; events keep clones. Used on the event's thread.
template <typename T, typename M, typename A, typename R = void>
class ZOneArgDelegate final : public ZOneArgDelegateBase<A>
{
public:
    using Member = R (M::*)(A);

    ZOneArgDelegate(T* listener, Member member, const QString& name = ZDelegateBase::DefaultName())
        : ZOneArgDelegateBase<A>(listener, ZMemberIdentity::Of(member), name)
        , mMember(member)
    {
    }

    ZOneArgDelegateBase<A>* Clone() const override { return new ZOneArgDelegate(*this); }

    // The event may delete this delegate while the member runs (a handler that unsubscribes
    // itself), so nothing of it is read after the call.
    void Invoke(A argument) override
    {
        T* listener = static_cast<T*>(this->GetHost());
        if (listener)
            (listener->*mMember)(std::forward<A>(argument));
    }

private:
    ZOneArgDelegate(const ZOneArgDelegate&) = default;

    Member mMember;
};

template <typename T, typename M, typename A, typename R>
ZOneArgDelegate(T*, R (M::*)(A)) -> ZOneArgDelegate<T, M, A, R>;
template <typename T, typename M, typename A, typename R>
ZOneArgDelegate(T*, R (M::*)(A), const QString&) -> ZOneArgDelegate<T, M, A, R>;
