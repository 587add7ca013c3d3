#pragma once
#include <QMetaType>
#include <QString>
#include <QVector>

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

    // The text form "name:channel;device$B" (or "$U"); the name is written as it is, and may hold ":",
    // ";" and "$" itself. It never leaves the running program.
    QString ToNameState() const;
    // Reads a text of ToNameState back; false, with input untouched, when it is malformed. The channel
    // field is an identity, never turned into a pointer: it selects one of the channels given, and
    // one that matches none of them leaves the channel null.
    static bool FromNameState(
        const QString& nameState, const QVector<Korvel::IInterfaceChannel*>& channels, TimerInput& input);
    // The channel's identity in the text form; 0 for none.
    static quint64 ChannelIdentity(const Korvel::IInterfaceChannel* channel);

    // The channel's probe text.
    QString name;
    Korvel::IInterfaceChannel* channel = nullptr;
    // The catalog id of the device on the channel; 0 for none.
    int32_t deviceId = PhotogateId;
    // Sequence steps only.
    bool blocked = false;
};

Q_DECLARE_METATYPE(TimerInput)
