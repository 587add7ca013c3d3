/*
 * Answers whether given kinds of sensor are present, looking each kind up once. The three public
 * methods pass their own state variable and type names to Probe, which returns the stored answer
 * or searches and stores it. The states are plain variables without a lock.
 */
#include "framework/avdevices/OnBoardSensorProbe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSensor>

namespace {
enum class ProbeState { NotProbed, Present, Absent };

bool Probe(ProbeState& state, const char* name, std::initializer_list<const char*> sensorTypes)
{
    if (state != ProbeState::NotProbed)
        return state == ProbeState::Present;
    // Returns before state is touched, so a later call can still search.
    if (!QCoreApplication::instance()) {
        qWarning() << "OnBoardSensorProbe::Probe : asked for the" << name << "before the application exists";
        return false;
    }
    // Stands unless a type below is found; one match is enough.
    state = ProbeState::Absent;
    for (const char* type : sensorTypes) {
        if (!QSensor::sensorsForType(type).isEmpty()) {
            state = ProbeState::Present;
            break;
        }
    }
    qInfo() << "OnBoardSensorProbe::Probe :" << name << (state == ProbeState::Present ? "present" : "absent");
    return state == ProbeState::Present;
}

ProbeState AccelerometerState = ProbeState::NotProbed;
ProbeState LightState = ProbeState::NotProbed;
ProbeState TemperatureState = ProbeState::NotProbed;
}

bool OnBoardSensorProbe::HasAccelerometer()
{
    return Probe(AccelerometerState, "accelerometer", { "QAccelerometer" });
}

bool OnBoardSensorProbe::HasLightSensor()
{
    // Either type counts as a light sensor.
    return Probe(LightState, "light sensor", { "QLightSensor", "QAmbientLightSensor" });
}

bool OnBoardSensorProbe::HasTemperatureSensor()
{
    return Probe(TemperatureState, "temperature sensor", { "QAmbientTemperatureSensor" });
}
