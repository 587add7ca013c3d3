#pragma once
#include "framework/core/events/ICallback.h"

#include <type_traits>
#include <utility>

// Calls a member taking one argument by value on a target it does not own, with a copy of the
// argument stored at construction, so the stored value survives any number of calls. Runs on the
// thread that calls it.
template <typename T, typename M, typename A, typename R = void> class ZCallback1V final : public ICallback
{
public:
    using Member = R (M::*)(A);
    using Stored = std::decay_t<A>;

    ZCallback1V(T* target, Member member, Stored argument)
        : mTarget(target)
        , mMember(member)
        , mArgument(std::move(argument))
    {
    }

    void Call() override { (mTarget->*mMember)(Stored(mArgument)); }
    bool Equals(const void* target, const ZMemberIdentity& function) const override
    {
        return target == mTarget && function == ZMemberIdentity::Of(mMember);
    }
    bool IsSameAs(const ICallback& other) const override
    {
        return other.Equals(mTarget, ZMemberIdentity::Of(mMember));
    }

private:
    T* mTarget;
    Member mMember;
    Stored mArgument;
};

template <typename T, typename M, typename A, typename R>
ZCallback1V(T*, R (M::*)(A), std::decay_t<A>) -> ZCallback1V<T, M, A, R>;
