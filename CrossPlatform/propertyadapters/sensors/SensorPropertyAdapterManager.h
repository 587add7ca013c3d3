#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QUuid>

class OrvikHardware;
class PropertyExpansionPortDigitalOutputAdapter;
class QObject;
struct VideoPropertyAdapters;
namespace Korvel {
class IInterfaceChannel;
class IKorvel;
class ISensor;
class IVideoSensor;
class SensorEventArgs;
} // namespace Korvel

// The process-wide cache of the property adapters of hardware objects, so every view of one sensor,
// camera source or digital output shares one adapter. Sensor adapters are kept by the sensor's EUID
// and checked against the hub on every request: a sensor the hub no longer holds under that EUID, or
// one that the hub removed, never hands its adapter to a newcomer. The cache owns every adapter. Main
// thread.
class SensorPropertyAdapterManager : public ZEventHandlerHost
{
public:
    static SensorPropertyAdapterManager* Instance();
    // Clears the instance, if there is one, and lets go of the hub; never creates the instance.
    static void ClearAllAdapters();

    ~SensorPropertyAdapterManager() override;
    SensorPropertyAdapterManager(const SensorPropertyAdapterManager&) = delete;
    SensorPropertyAdapterManager& operator=(const SensorPropertyAdapterManager&) = delete;

    // A PropertySensorAdapter, PropertyExpansionPortSensorAdapter or PropertyDigitalInputSensorAdapter,
    // decided at the first request. The caller does not own it.
    QObject* GetSensorAdapter(Korvel::ISensor* sensor);
    VideoPropertyAdapters* GetVideoAdapters(Korvel::IVideoSensor* videoSensor);
    PropertyExpansionPortDigitalOutputAdapter* GetDigitalOutputAdapter(Korvel::IInterfaceChannel* channel);
    // Deletes every adapter and record.
    void ClearAdapters();

    void OnSensorDisconnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);

private:
    struct SensorEntry
    {
        Korvel::ISensor* mSensor = nullptr;
        QObject* mAdapter = nullptr;
    };

    SensorPropertyAdapterManager() = default;
    void Subscribe();
    void Unsubscribe();
    void DropSensorAdapter(Korvel::ISensor* sensor);
    static QObject* MakeSensorAdapter(Korvel::ISensor* sensor);

    OrvikHardware* mHub = nullptr;
    QMap<QUuid, SensorEntry> mSensorAdapters;
    QMap<Korvel::IVideoSensor*, VideoPropertyAdapters*> mVideoAdapters;
    QMap<Korvel::IInterfaceChannel*, PropertyExpansionPortDigitalOutputAdapter*> mDigitalOutputAdapters;
};
