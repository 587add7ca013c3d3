#pragma once
#include "framework/core/events/ZMemberIdentity.h"

// A deliverable call of one member on one target. Handed between timers, queues and threads inside
// a ZCallback holder, whose mutex is held while it runs.
class ICallback
{
public:
    ICallback() = default;
    ICallback(const ICallback&) = delete;
    ICallback& operator=(const ICallback&) = delete;
    virtual ~ICallback() = default;

    virtual void Call() = 0;
    virtual bool Equals(const void* target, const ZMemberIdentity& function) const = 0;
    virtual bool IsSameAs(const ICallback& other) const = 0;
};
