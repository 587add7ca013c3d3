#pragma once
#include "framework/core/events/ICallbackWithOutput.h"

#include <utility>

// Calls a member of a target it does not own with the argument given to Invoke. Runs on the
// thread that invokes it.
template <typename T, typename M, typename A, typename R = void>
class ZCallbackWithOutput1 final : public ICallbackWithOutput<A>
{
public:
    using Member = R (M::*)(A);

    ZCallbackWithOutput1(T* target, Member member)
        : mTarget(target)
        , mMember(member)
    {
    }

    void Invoke(A result) override { (mTarget->*mMember)(std::forward<A>(result)); }
    ICallbackWithOutput<A>* Clone() const override { return new ZCallbackWithOutput1(mTarget, mMember); }

private:
    T* mTarget;
    Member mMember;
};

template <typename T, typename M, typename A, typename R>
ZCallbackWithOutput1(T*, R (M::*)(A)) -> ZCallbackWithOutput1<T, M, A, R>;
