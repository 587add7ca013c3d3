#pragma once
#include <QString>

#include <cstdint>

namespace Korvel {
class IInterfaceChannel;
}

// A timing input of the timer set-up: a device on an interface channel, or a step of a custom timing
// sequence (the gate on the channel becomes blocked, or unblocked). Main thread.
struct TimerInput
{
    static constexpr int32_t PhotogateId = 22128;

    TimerInput() = default;
    TimerInput(const QString& inputName, Korvel::IInterfaceChannel* inputChannel, int32_t inputDeviceId,
        bool isBlocked)
        : name(inputName)
        , channel(inputChannel)
        , deviceId(inputDeviceId)
        , blocked(isBlocked)
    {
    }

    // The channel's probe text.
    QString name;
    Korvel::IInterfaceChannel* channel = nullptr;
    // The catalog id of the device on the channel; 0 for none.
    int32_t deviceId = PhotogateId;
    // Sequence steps only.
    bool blocked = false;
};
