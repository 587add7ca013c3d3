#pragma once
#include "hardware/interfaces/heartrate/BleIfaceSampleThread.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/ble/IBLEDeviceEvents.h"

#include <QVector>

#include <atomic>
#include <mutex>

class IBLEDevice;

// A Bluetooth LE device of a standard profile rather than the maker's protocol: the heart-rate belt
// (type 24). It keeps the latest heart rate the belt notifies, samples it at the sensor's period on
// a thread of its own, and the data poll hands the samples to the sensor. It reconnects every two
// seconds while the belt is away, unless it was disconnected on purpose.
// Threading: the operations and polls on the main thread; the device's callbacks on the transport's
// thread; the samples on the sampling thread. What crosses threads is atomic or under mQueueMutex.
class StandardBLEInterface : public OrvikInterface, public IBLEDeviceEvents
{
public:
    static constexpr int HeartRateType = 24;
    // The Heart Rate Measurement characteristic (0x2A37) in the transport's id scheme.
    static constexpr quint32 HeartRateCharacteristic = 0x372A;
    static constexpr int ConnectWaitMs = 5000;
    static constexpr int ReconnectIntervalMs = 2000;

    StandardBLEInterface();
    ~StandardBLEInterface() override;

    // An address finds the belt through the scanners and connects; an empty one disconnects for good.
    bool Connect(const QString& address) override;
    bool IsConnected() override;
    void PollForConnections() override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    // Whole microseconds, at least one second.
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst) override;
    bool IsInUse() override;
    QString GetDeviceName() override;
    int GetBatteryLevel(bool* charging, bool* full) override;
    int GetErrorCode() override;
    void ResetInterface() override;

    // IBLEDeviceEvents
    void OnNotification(quint32 characteristicId, const quint8* bytes, int count) override;
    void OnDisconnected(int code) override;

    double GetHeartRate() const { return mHeartRate.load(); }
    // Samples the thread took that the data poll has not handed on.
    int GetQueuedSampleCount();
    // The heart rate a notification carries; false when it carries none.
    static bool DecodeHeartRate(const quint8* bytes, int count, double& rate);

private:
    OrvikSensor* ChannelSensor() const;
    // The hub's interface event and each sensor's.
    void AnnounceConnection(bool connected);
    void DropPreviousDevice();
    void DeliverSample(OrvikSensor* sensor, double sample, bool single);
    void TakeSample();

    QString mAddress;
    std::atomic<IBLEDevice*> mDevice { nullptr }; // owned by its scanner
    std::atomic<IBLEDevice*> mPreviousDevice { nullptr };
    std::mutex mQueueMutex;
    QVector<double> mQueue; // under mQueueMutex
    QVector<int> mPendingSensorIds;
    bool mSampling = false;
    bool mAutoReconnect = false;
    qint64 mNextReconnectMs = 0;
    std::atomic<bool> mConnectedNotice { false };
    std::atomic<bool> mDisconnectedNotice { false };
    std::atomic<bool> mErrorPending { false };
    quint32 mPeriodMs = 0;
    std::atomic<double> mHeartRate { 0.0 };
    BleIfaceSampleThread mSampleThread { [this] { TakeSample(); } };
};
