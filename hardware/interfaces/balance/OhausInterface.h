#pragma once
#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"

#include <atomic>
#include <memory>

class OhausBalanceDriver;

// A laboratory balance as an interface with one channel and one sensor (type 18, or 29 for the
// second maker's balance), on a serial port or a Bluetooth LE device: its driver asks the balance for a
// reading at the sample period, and the data poll hands the readings to the sensor as doubles. The driver's
// events come on its thread and are only stored; the polls raise them as the hub's errors. Main thread.
class OhausInterface : public OrvikInterface, public IOrvikBLEDriverEvents
{
public:
    static constexpr int OhausType = 18;
    static constexpr int AdamType = 29;
    static constexpr int OhausSensorId = 3002;
    static constexpr int AdamSensorId = 3004;

    explicit OhausInterface(int type);
    ~OhausInterface() override;

    // A name the hub's scanners know reaches the balance over Bluetooth LE, any other name opens the
    // serial port of that name; an empty one disconnects (false).
    bool Connect(const QString& portName) override;
    // Reached over Bluetooth LE.
    bool IsBluetoothConnection() override;
    void PollForConnections() override;
    bool IsInUse() override;
    QString GetDeviceName() override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    // Whole seconds, rounded down, at least one.
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst) override;
    ISerialPort* GetSerialDriver() override;
    // A port the hardware manager keeps; null detaches.
    bool SetSerialDriver(ISerialPort* port) override;

    // IOrvikBLEDriverEvents
    void OnInterfaceDisconnected(int code) override;
    void OnInterfaceError(int code) override;
    void OnError(int kind, int channelIndex) override;

    int SensorId() const;
    OhausBalanceDriver* GetDriver() const { return mDriver.get(); }

private:
    OrvikSensor* ChannelSensor() const;
    void RaiseStoredErrors();
    void DeliverReading(OrvikSensor* sensor, const double* values, int count);

    std::unique_ptr<OhausBalanceDriver> mDriver;
    bool mConnectPending = false;
    bool mWireless = false;
    std::atomic<int> mDisconnectErrors { 0 };
    std::atomic<int> mReadErrors { 0 };
};
