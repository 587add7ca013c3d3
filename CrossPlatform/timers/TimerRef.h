#pragma once
#include <QString>

namespace Korvel {
class ICustomTimer;
class IInterfaceChannel;
class ISensor;
} // namespace Korvel

// One timer of the hardware set-up as the timer set-up holds it: a timer sensor of a catalog timer, or a
// custom timer of the digital interface; exactly one half is set for a real timer, neither for none.
// The hardware manager owns both; the set-up re-reads its lists whenever the hardware changes. Main thread.
struct TimerRef
{
    Korvel::ISensor* sensor = nullptr;
    Korvel::ICustomTimer* customTimer = nullptr;

    static TimerRef Of(Korvel::ISensor* timerSensor) { return { timerSensor, nullptr }; }
    static TimerRef Of(Korvel::ICustomTimer* timer) { return { nullptr, timer }; }

    bool IsEmpty() const { return !sensor && !customTimer; }
    // The sensor's name, else the name of the custom timer's data source, else text 17030.
    QString GetName() const;
    // The sensor sits on the channel, or a step of the custom timer reads it.
    bool UsesChannel(Korvel::IInterfaceChannel* channel) const;

    bool operator==(const TimerRef& other) const
    {
        return sensor == other.sensor && customTimer == other.customTimer;
    }
    bool operator!=(const TimerRef& other) const { return !(*this == other); }
};
