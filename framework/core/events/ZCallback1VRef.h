#pragma once
#include "framework/core/events/ICallback.h"

#include <utility>

// Calls a member taking one argument by reference on a target it does not own, passing the stored
// argument itself: a member that moves out of it empties the stored value. Runs on the thread that
// calls it.
template <typename T, typename M, typename A, typename R = void> class ZCallback1VRef final : public ICallback
{
public:
    using Member = R (M::*)(A&);

    ZCallback1VRef(T* target, Member member, A argument)
        : mTarget(target)
        , mMember(member)
        , mArgument(std::move(argument))
    {
    }

    void Call() override { (mTarget->*mMember)(mArgument); }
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
    A mArgument;
};

template <typename T, typename M, typename A, typename R>
ZCallback1VRef(T*, R (M::*)(A&), A) -> ZCallback1VRef<T, M, A, R>;
