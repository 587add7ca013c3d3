#pragma once
#include <QtGlobal>

class OrvikSensor;

// What the two older analog interfaces share about their channels' sensors and their errors.
struct HalvexChannels
{
    static constexpr int OverflowError = 3;

    static bool IsTimer(int sensorId);
    static bool IsRotary(int sensorId);
    // Catalog sensor group 6 or 17.
    static bool IsAnalogGroup(const OrvikSensor* sensor);
    // The digital interface holds sensors (its custom timers wait for every edge).
    static bool DigitalInterfaceHoldsSensors();
    // The sensor decodes doubles, or a word of 2 or 4 bytes.
    static void DeliverDoubles(OrvikSensor* sensor, const double* values, int count, bool single);
    static void DeliverWord(OrvikSensor* sensor, quint32 value, int bytes, bool single);
    // Logs the text and raises the hub's hardware error 3 for the interface type.
    static void RaiseOverflow(int interfaceType, const char* text);
};
