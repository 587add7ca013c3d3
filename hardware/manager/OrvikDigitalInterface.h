#pragma once
#include "hardware/manager/IDigitalInterface.h"

#include <QMap>

class OrvikMeasurement;
class OrvikSensor;
class QDomElement;
struct OrvikTimerEvent;

// The digital inputs of all interfaces as one service, and the owner of the custom-timer sensor
// (catalog sensor 21000), whose measurements are the user's custom timers. The stream decoders hand
// every edge to DispatchDigitalEvent (or a block of them to DispatchDigitalEvents), which gives it to
// the sensor on the edge's channel and then to the custom timers; the availability of a timer follows
// the plugs and interfaces of its channels. The hardware manager owns the one instance. Main thread
// (DispatchDigitalEvent under the data poll's lock); no lock of its own.
class OrvikDigitalInterface : public Korvel::IDigitalInterface
{
public:
    static constexpr int InterfaceType = 15;
    static constexpr int CustomTimerSensorId = 21000;

    OrvikDigitalInterface() = default;
    ~OrvikDigitalInterface() override;
    OrvikDigitalInterface(const OrvikDigitalInterface&) = delete;
    OrvikDigitalInterface& operator=(const OrvikDigitalInterface&) = delete;

    // Korvel::IDigitalInterface
    QVector<Korvel::ISensor*> GetTimerSensors() override;
    QVector<Korvel::ICustomTimer*> GetCustomTimers() override;
    Korvel::ICustomTimer* CreateCustomTimer(const QString& name) override;
    bool RemoveCustomTimer(Korvel::ICustomTimer* timer, bool hideOnly) override;
    bool RestoreCustomTimer(Korvel::ICustomTimer* timer) override;
    bool ReleaseCustomTimer(Korvel::ICustomTimer* timer) override;
    QVector<Korvel::IInterfaceChannel*> GetDigitalChannels() override;
    bool IsOnlyDigitalSource(Korvel::IInterface* iface, Korvel::ISensor* adapter) override;
    bool HasSpecialTimingInput() override;
    int CountTimingProbes() override;
    int CountTimingProbesOn(Korvel::IInterface* iface, bool includeAdapterPorts) override;

    // The channel's sensor, then the custom timers. True.
    bool DispatchDigitalEvent(const OrvikTimerEvent& event);
    // The same for count events in their order: each sensor on their channels takes its own events at
    // once, then the custom timers take them all. The caller may name the channels (at most four)
    // that every event comes from, which then need no search. True.
    bool DispatchDigitalEvents(const OrvikTimerEvent* events, int count,
        Korvel::IInterfaceChannel* const* sources = nullptr, int sourceCount = 0);
    // Every custom timer is available unless one of its channels is an unplugged hot-plug port or
    // belongs to an interface that is not connected; each is announced either way.
    void RefreshMeasurements();
    bool IsChannelUsedByCustomTimer(Korvel::IInterfaceChannel* channel);
    // Channel number to digital channel; a later channel of the same number wins. Whether any.
    bool BuildChannelMap(QMap<int, Korvel::IInterfaceChannel*>& map);
    // The "Interface" element of type 15: the custom-timer sensor, its timers and their tests. False.
    bool Save(QDomElement& element);
    // False when a test names a channel that is not there, or the custom-timer sensor cannot be made.
    bool Load(const QDomElement& element);

    // Null until the first timer is made or loaded.
    OrvikSensor* GetCustomTimerSensor() const { return mCustomTimerSensor; }

private:
    // The timer's measurement on the custom-timer sensor; null when it is not one of its timers.
    OrvikMeasurement* FindTimerMeasurement(Korvel::ICustomTimer* timer) const;
    // Makes the custom-timer sensor; false, with a log line, when the catalog cannot.
    bool MakeCustomTimerSensor();
    bool LoadTests(Korvel::ICustomTimer* timer, const QDomElement& measurement,
        const QMap<int, Korvel::IInterfaceChannel*>& channels);

    OrvikSensor* mCustomTimerSensor = nullptr;
};
