#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <memory>

class OrvikSensor;
class QByteArray;
class TolvaneDevice;

// The interface object of the wired sensor-bus interfaces on USB (types 3, 4, 5, 7, 8, 16, 17, 21,
// 25, 26 and 28; type 6, the handheld, is answered here where its branches are this class's own). It
// owns its TolvaneDevice once a driver arrives: the connection poll places and removes the sensors
// of the ports, a run starts every port with a sensor, and the data poll turns each port's queue into
// the samples of its sensor, reading out the sensor's own trigger capture when it fires. The handheld
// file operations answer false or empty. Main thread.
class TolvaneInterface : public OrvikInterface
{
public:
    static constexpr int HandheldType = 6;
    static constexpr int TavlaType = 8;
    static constexpr int HandheldProduct = 6;
    static constexpr int DataloggerProduct = 3;
    static constexpr int PatchedProduct = 2;
    static constexpr int DrainProduct = 8;
    // Only the Vanto models' keep-alive is throttled to this.
    static constexpr qint64 KeepAliveMs = 3000;

    explicit TolvaneInterface(int type);
    ~TolvaneInterface() override;

    // Whether the factory makes this class for the type.
    static bool IsSensorBusType(int type);
    int GetUsbProductId() const { return mProductId; }
    bool UsesPlugMask() const { return mUsesPlugMask; }
    bool NeedsStartForRead() const { return mNeedsStartForRead; }
    bool IsSamplingConfigured() const { return mSamplingConfigured; }

    // Korvel::IInterface
    void PollForConnections() override;
    UsbDriver* GetUsbDriver() override;
    int GetBatteryLevel(bool* charging, bool* full) override;
    // A sensor that refuses its removal keeps the interface after its device went.
    bool IsInUse() override;

    // OrvikInterface
    // Attaches the driver: endpoints, queues, product id and the product's own steps. Always true;
    // null detaches and frees the device.
    bool SetUsbDriver(UsbDriver* driver) override;
    bool PrepareSampling() override;
    bool StartSampling(int startCode) override;
    bool StopSampling() override;
    void PollForData() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    int ReadSensorRangeCode(OrvikSensor* sensor) override;
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool fastMode) override;
    // The period the port would run for the request; 0 for a sensor not on this interface.
    double RoundSamplePeriod(OrvikSensor* sensor, double period, bool fastMode);
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    bool ReadFactoryCalibration(int channel, int count, QVector<double>& values) override;
    bool ReadSensorDatasheet(int channel, QDomElement& element) override;
    bool ZeroSensor(int channel) override;
    bool ReadUserCalibration(int channel, int size, uint8_t* bytes) override;
    bool WriteUserCalibration(int channel, int size, const uint8_t* bytes) override;
    bool ReadSensorData(int channel, int size, uint8_t* bytes) override;
    bool WriteSensorData(int channel, int size, const uint8_t* bytes) override;
    // One sample's bytes of the channel, the port started first on the first interfaces that need it.
    bool ReadSensorMemory(int channel, int size, uint8_t* bytes) override;
    bool SendSensorCommand(OrvikSensor* sensor, int value, int width) override;
    int ReadSensorId(int channel) override;

    // This family's own.
    virtual bool UpdateBatteryStatus();
    virtual TolvaneDevice* GetTolvaneDevice();
    // The handheld's files, which only the handheld's own interface object has: here false or empty.
    virtual bool ListHandheldExperiments(const QString& storage, QStringList& names);
    virtual bool DownloadHandheldExperiment(
        const QString& storage, const QString& name, const QString& localFolder, bool addName);
    virtual bool UploadHandheldExperiment(
        const QString& storage, const QString& name, const QString& localFolder);
    virtual bool DeleteHandheldExperiment(const QString& storage, const QString& name);
    virtual QString GetLocalExperimentPath(const QString& localFolder, const QString& name);
    virtual QString GetHandheldExperimentPath(const QString& storage, const QString& name);
    virtual bool HandheldFileExists(const QString& handheldPath);

    // The datalogger's logged runs, read into the sensors of its data sheets with the run events of the
    // hub; true once a listener asked for them.
    bool RetrieveLoggedStranoData();

    // Sends the sensor's chosen range by its command; sensors without a range command succeed at once.
    bool ApplySensorRange(OrvikSensor* sensor, int rangeCode, int selector);

private:
    class PortLink;

    OrvikInterfaceChannel* ChannelAt(int index) const;
    void DetachDevice();
    void PollHandheldSensorPort();
    // Per connected port with a sensor; false ends the set-up.
    bool PreparePort(int channel, OrvikSensor* sensor);
    bool PrepareTrigger(int channel, OrvikSensor* sensor, double period);
    bool SendTriggerBlock(int channel, const quint8* block);
    // Reads min(size, 64) bytes and drops them.
    bool DropBytes(int channel, int size);
    void SendKeepAliveIfDue();
    void ReportStreamFailure();
    // The trigger flags of the port; false ends the poll.
    bool HandleTriggerFlags(int channel, OrvikSensor* sensor, const quint8* flags, int length);

    // The datalogger's logs (TolvaneInterfaceLoggedData.cpp).
    OrvikSensor* LoggedSensorOfId(int sensorId);
    QVector<OrvikSensor*> CollectLoggedSensors(int sheets);
    // The whole log file of the handle; empty when it could not be read.
    QByteArray ReadLogFileBytes(int handle);

    std::unique_ptr<TolvaneDevice> mDevice;
    int mProductId = 0;
    const bool mUsesPlugMask;
    bool mDataErrorReported = false;
    bool mSamplingConfigured = false;
    qint32 mBatteryLevel = -1;
    bool mBatteryCharging = false;
    bool mBatteryFull = false;
    bool mNeedsStartForRead = false;
};
