#pragma once
#include <QVector>

class OrvikSensor;

namespace Korvel {
class ICustomTimer;
}

// What a digital input carried when its interface was taken down for a switch of the interface
// family: the probe, the input's position, the photogate timer sensor on it and the custom timers that
// used it. The new interface's free digital inputs take them over. Owns nothing.
struct PendingChannelRecord
{
    int probe = 0;
    int position = 0;
    OrvikSensor* sensor = nullptr;
    QVector<Korvel::ICustomTimer*> timers;
};
