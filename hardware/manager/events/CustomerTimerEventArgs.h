#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QVector>

namespace Korvel {
class ICustomTimer;
class IInterfaceChannel;

// A user-defined timer and a copy, taken when the record is built, of the channels it uses (used before
// a removal, or is put back on).
class CustomerTimerEventArgs : public ZEventArgs
{
public:
    CustomerTimerEventArgs() = default;
    CustomerTimerEventArgs(ICustomTimer* timer, const QVector<IInterfaceChannel*>& channels)
        : mTimer(timer)
        , mChannels(channels)
    {
    }

    ICustomTimer* mTimer = nullptr;
    QVector<IInterfaceChannel*> mChannels;
};
} // namespace Korvel
