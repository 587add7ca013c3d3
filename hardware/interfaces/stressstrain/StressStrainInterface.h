#pragma once
#include "hardware/manager/IStressStrainInterface.h"
#include "hardware/manager/OrvikInterface.h"

#include <QVector>

class OrvikMeasurement;

namespace Korvel {
class IDataStreamProvider;
class MeasurementRemovedEventArgs;
class ZNewDataEventArgs;
} // namespace Korvel

// The stress-strain apparatus: no device of its own, it pairs the force of one sensor with the
// rotation of another, sample by sample, into the samples of its one sensor (catalog id 4000). Values
// wait until both constituents exist; the data poll hands the pairs on. Main thread.
class StressStrainInterface : public OrvikInterface, public Korvel::IStressStrainInterface
{
public:
    static constexpr int StressStrainType = 30;
    static constexpr int ApparatusSensorId = 4000;
    static constexpr int ForceMeasType = 7;
    static constexpr int RotationMeasType = 14;

    StressStrainInterface();
    ~StressStrainInterface() override;

    // Korvel::IStressStrainInterface
    bool SetForceSensor(const QUuid& euid) override;
    bool SetRotarySensor(const QUuid& euid) override;
    bool GetConstituentEuids(QUuid* force, QUuid* rotary) override;
    bool GetForceSensor(QUuid* euid, int* sensorId) override;
    bool GetRotarySensor(QUuid* euid, int* sensorId) override;

    // Both constituents exist and both sensors are connected.
    bool IsConnected() override;
    bool IsChannelReady(OrvikInterfaceChannel* channel) override;
    QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor) override;
    bool ZeroSensor(int channel) override;
    bool IsInUse() override;
    Korvel::IStressStrainInterface* AsStressStrainInterface() override;
    void PollForConnections() override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    bool Load(const QDomElement& element) override;
    bool Save(QDomElement& element) override;
    // Chooses the constituents the experiment file named, once the whole hardware section is loaded.
    bool ResolveConstituents();

private:
    struct Constituent
    {
        OrvikMeasurement* mMeasurement = nullptr; // not owned
        QVector<double> mValues;
        QUuid mSavedEuid;
    };

    bool ChooseConstituent(
        Constituent& chosen, Constituent& other, const QUuid& euid, int measType, bool force);
    void Listen(Constituent& constituent, OrvikMeasurement* measurement);
    static OrvikSensor* SensorOf(const Constituent& constituent);
    static bool IsSensorConnected(OrvikSensor* sensor);
    OrvikSensor* ApparatusSensor() const;
    void AnnounceApparatus(bool connected);
    void OnNewData(Korvel::IDataStreamProvider& source, Korvel::ZNewDataEventArgs& arguments);
    void OnSensorConnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorDisconnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnMeasurementRemoved(Korvel::IKorvel& hub, Korvel::MeasurementRemovedEventArgs& arguments);
    // The other constituent's sensor is connected when one side comes or goes; false when the sensor
    // is neither constituent's.
    bool OtherSideConnected(Korvel::ISensor* sensor, bool& connected) const;

    Constituent mForce;
    Constituent mRotation;
    bool mSubscribed = false;
};
