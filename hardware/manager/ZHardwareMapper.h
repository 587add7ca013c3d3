#pragma once
#include <QMap>
#include <QUuid>

namespace Korvel {
class IInterface;
class IMeasurement;
class IOutput;
class ISensor;
} // namespace Korvel

// The outcome of a hardware matching: for each kind of object, the EUID it was recorded under mapped
// to the connected object that now stands for it, and per recorded EUID whether that object is a
// substitute. The matcher writes it; the owners read the maps in EUID order. Holds no ownership.
// Main thread.
class ZHardwareMapper
{
public:
    ZHardwareMapper() = default;
    virtual ~ZHardwareMapper();
    ZHardwareMapper(const ZHardwareMapper&) = delete;
    ZHardwareMapper& operator=(const ZHardwareMapper&) = delete;

    // Empties the five object maps; the flags stay.
    void Clear();
    void SetInterface(const QUuid& euid, Korvel::IInterface* iface) { mInterfaces.insert(euid, iface); }
    void SetAccessory(const QUuid& euid, Korvel::IInterface* iface) { mAccessories.insert(euid, iface); }
    void SetSensor(const QUuid& euid, Korvel::ISensor* sensor) { mSensors.insert(euid, sensor); }
    void SetMeasurement(const QUuid& euid, Korvel::IMeasurement* measurement)
    {
        mMeasurements.insert(euid, measurement);
    }
    void SetOutput(const QUuid& euid, Korvel::IOutput* output) { mOutputs.insert(euid, output); }
    void SetSubstituted(const QUuid& euid, bool substituted) { mSubstituted.insert(euid, substituted); }
    bool HasInterfaces() const { return !mInterfaces.isEmpty(); }
    bool HasAccessories() const { return !mAccessories.isEmpty(); }
    bool HasSensors() const { return !mSensors.isEmpty(); }
    bool HasMeasurements() const { return !mMeasurements.isEmpty(); }
    bool HasOutputs() const { return !mOutputs.isEmpty(); }
    // Any object map holds an entry; the flags do not count.
    bool HasAnyMapping() const;

    const QMap<QUuid, Korvel::IInterface*>& GetInterfaces() const { return mInterfaces; }
    const QMap<QUuid, Korvel::IInterface*>& GetAccessories() const { return mAccessories; }
    const QMap<QUuid, Korvel::ISensor*>& GetSensors() const { return mSensors; }
    const QMap<QUuid, Korvel::IMeasurement*>& GetMeasurements() const { return mMeasurements; }
    const QMap<QUuid, Korvel::IOutput*>& GetOutputs() const { return mOutputs; }
    const QMap<QUuid, bool>& GetSubstituted() const { return mSubstituted; }

private:
    QMap<QUuid, Korvel::IInterface*> mInterfaces;
    QMap<QUuid, Korvel::IInterface*> mAccessories;
    QMap<QUuid, Korvel::ISensor*> mSensors;
    QMap<QUuid, Korvel::IMeasurement*> mMeasurements;
    QMap<QUuid, Korvel::IOutput*> mOutputs;
    QMap<QUuid, bool> mSubstituted;
};
