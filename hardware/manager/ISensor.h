#pragma once
#include "hardware/manager/ISensorInfo.h"

class QDomElement;

namespace Korvel {
class IHardwareAsset;
class IInterface;

// A hardware sensor as the rest of the program holds it: what it tells (ISensorInfo), then its
// measurements, its place and what may change it. The sensor model (OrvikSensor) implements it. Main
// thread.
class ISensor : public ISensorInfo
{
public:
    virtual IHardwareAsset* AsHardwareAsset() = 0;
    virtual IInterface* GetInterface() const = 0;
    // The name joined with the names of the ports it occupies.
    virtual QString GetNameWithPort() = 0;
    // Where its first port stands among its interface's channels; -1 while that interface is not
    // connected.
    virtual int GetPortIndex() = 0;
    // All measurements when includeInternal, else those that are not internal.
    virtual QVector<IMeasurement*> GetMeasurementList(bool includeInternal) const = 0;
    virtual QVector<IMeasurement*> GetISEMeasurements() const = 0;
    virtual QVector<IMeasurement*> GetDefaultMeasurements() const = 0;
    virtual QVector<IMeasurement*> GetPreferredMeasurements() const = 0;
    virtual QVector<IMeasurement*> GetConstantMeasurements() const = 0;
    // Null when nothing matches.
    virtual IMeasurement* FindMeasurement(int32_t id) const = 0;
    virtual IMeasurement* FindMeasurementByEuid(const QUuid& euid) const = 0;
    virtual QByteArray GetExtraData() const = 0;
    virtual bool SetExtraData(const QByteArray& data) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetUserTurnedOn(bool on) = 0;
    // Whether the sensor may go away when unplugged; the hub's listeners are asked.
    virtual bool CanRemove() = 0;
    // Starts its measurements afresh (averaging and each kind's own state); false without an
    // interface or without measurements.
    virtual bool Restart() = 0;
    virtual bool IsBusySampling() = 0;
    virtual bool IsOnReservedChannel() const = 0;
    virtual bool IsOnReservedDigitalChannel() const = 0;
    virtual void SetUserModified(bool modified) = 0;
    virtual bool SetCapCoefficients(const QByteArray& input, int* error) = 0;
    virtual bool SetOzoneCalibration(const QString& input, int* error) = 0;
    virtual bool ReadSensitivity(QString* out) = 0;
    virtual bool ReassignChannels(
        const QVector<IInterfaceChannel*>& old, const QVector<IInterfaceChannel*>& replacement)
        = 0;
    virtual void RemoveChannel(IInterfaceChannel* channel) = 0;
    virtual bool ConfigureMeasurement(int32_t id, bool active, bool visible, bool announce, bool removedFlag)
        = 0;
    virtual bool Load(const QDomElement& element) = 0;
    virtual bool Save(QDomElement& element) = 0;
};
} // namespace Korvel
