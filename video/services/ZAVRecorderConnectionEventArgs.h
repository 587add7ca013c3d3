#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace OrvikVideo {

// A recorder's devices were connected or lost: the recorder's own id and the new state.
class ZAVRecorderConnectionEventArgs : public ZEventArgs
{
public:
    ZAVRecorderConnectionEventArgs(const QUuid& recorder, bool connected)
        : mRecorderID(recorder)
        , mConnected(connected)
    {
    }

    QUuid mRecorderID;
    bool mConnected = false;
};

} // namespace OrvikVideo
