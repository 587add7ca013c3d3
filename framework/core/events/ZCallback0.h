#pragma once
#include "framework/core/events/ICallback.h"

// Calls a member without arguments on a target it does not own. Runs on the thread that calls it.
template <typename T, typename M, typename R = void> class ZCallback0 final : public ICallback
{
public:
    using Member = R (M::*)();

    ZCallback0(T* target, Member member)
        : mTarget(target)
        , mMember(member)
    {
    }

    void Call() override { (mTarget->*mMember)(); }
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
};

template <typename T, typename M, typename R> ZCallback0(T*, R (M::*)()) -> ZCallback0<T, M, R>;
