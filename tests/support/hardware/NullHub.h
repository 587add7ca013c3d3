#pragma once
#include "hardware/manager/IKorvel.h"

// A hub whose every operation answers as one holding nothing, for classes that only call a few.
template <typename T> T NullHubAnswer()
{
    return T();
}
template <> inline void NullHubAnswer<void>()
{
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
class NullHub : public Korvel::IKorvel
{
public:
#define NULL_HUB_OPERATION(result, name, parameters)                                                         \
    result name parameters override                                                                          \
    {                                                                                                        \
        return NullHubAnswer<result>();                                                                      \
    }
    KORVEL_OPERATIONS(NULL_HUB_OPERATION)
#undef NULL_HUB_OPERATION
};
#pragma GCC diagnostic pop
