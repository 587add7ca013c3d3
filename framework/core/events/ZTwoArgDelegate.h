#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegateBase.h"

#include <utility>

// Binds one member of one listener to a two-argument event. T is the listener (a
// ZEventHandlerHost), M the class that declares the member (T or one of its bases). Built by the
// subscriber on its stack; events keep clones. Used on the event's thread.
template <typename T, typename M, typename A, typename B, typename R = void>
class ZTwoArgDelegate final : public ZTwoArgDelegateBase<A, B>
{
public:
    using Member = R (M::*)(A, B);

    ZTwoArgDelegate(T* listener, Member member, const QString& name = ZDelegateBase::DefaultName())
        : ZTwoArgDelegateBase<A, B>(listener, ZMemberIdentity::Of(member), name)
        , mMember(member)
    {
    }

    ZTwoArgDelegateBase<A, B>* Clone() const override { return new ZTwoArgDelegate(*this); }

    // The event may delete this delegate while the member runs (a handler that unsubscribes
    // itself), so nothing of it is read after the call.
    void Invoke(A sender, B arguments) override
    {
        T* listener = static_cast<T*>(this->GetHost());
        if (listener)
            (listener->*mMember)(std::forward<A>(sender), std::forward<B>(arguments));
    }

private:
    ZTwoArgDelegate(const ZTwoArgDelegate&) = default;

    Member mMember;
};

template <typename T, typename M, typename A, typename B, typename R>
ZTwoArgDelegate(T*, R (M::*)(A, B)) -> ZTwoArgDelegate<T, M, A, B, R>;
template <typename T, typename M, typename A, typename B, typename R>
ZTwoArgDelegate(T*, R (M::*)(A, B), const QString&) -> ZTwoArgDelegate<T, M, A, B, R>;
