#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"

class OrvikHardware;
class OrvikSensor;

// Answers the repository's reads of the connected sensors from the hardware manager's registry: the
// sensors of its listed interfaces, each interface's in its display order; sensors on no interface are
// not connected. No sensor here logs remotely, so none holds logged data. The hardware manager makes and
// registers one for itself; the manager must outlive it. Main thread only.
class OrvikConnectedSensors : public ZData::IConnectedSensors
{
public:
    explicit OrvikConnectedSensors(OrvikHardware& hub);
    OrvikConnectedSensors(const OrvikConnectedSensors&) = delete;
    OrvikConnectedSensors& operator=(const OrvikConnectedSensors&) = delete;

    QVector<Sensor> GetSensors() override;
    bool FindSensor(const QUuid& id, Sensor& sensor) override;
    bool AcceptsFilter(const Sensor& sensor, int32_t genericType, int32_t unit) override;
    bool GetLoggingStartMs(Korvel::ISensor& device, qint64& startMs) override;

private:
    QVector<OrvikSensor*> ConnectedSensors();
    static Sensor Describe(OrvikSensor& sensor);

    OrvikHardware& mHub;
};
