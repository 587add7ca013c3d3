#pragma once
#include "framework/core/events/ZNullTypelist.h"
#include "framework/core/events/ZOneArgEventBase.h"
#include "framework/core/events/ZTwoArgEventBase.h"

// The event member of a model object: ZEvent<Sender, Args> for two arguments, ZEvent<Value> (or
// ZEvent<Value, ZNullTypelist>) for one. Single-threaded: the owner's thread only.
// Nothing derives from it (its bases have no virtual destructor).
template <typename A, typename B = ZNullTypelist> class ZEvent final : public ZTwoArgEventBase<A, B>
{
};

template <typename A> class ZEvent<A, ZNullTypelist> final : public ZOneArgEventBase<A>
{
};
