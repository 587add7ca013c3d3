#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

// An interface the matcher had made for a recorded one.
class ZHardwareMatcherCreateEventArgs : public ZEventArgs
{
public:
    ZHardwareMatcherCreateEventArgs(int32_t code, int32_t type, const QUuid& euid)
        : mCode(code)
        , mType(type)
        , mEUID(euid)
    {
    }
    int32_t mCode = 0;
    int32_t mType = 0;
    QUuid mEUID;
};
