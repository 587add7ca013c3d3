#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <QtGlobal>

#include <memory>

class RQ940Device;

// The interface object of the universal interfaces on USB: the RQ940 (type 13, with a rear expansion
// port) and the smaller RQ620 (type 22). It owns its RQ940Device; connecting calibrates the
// converters, and the connection poll follows the port-status word to place and remove the sensors
// on its ports and to switch the expansion port. Main thread only.
class RQ940Interface : public OrvikInterface
{
public:
    static constexpr int RQ940Type = 13;
    static constexpr int RQ620Type = 22;
    // The rear accessory identifier that opens the expansion port.
    static constexpr int ExpansionAccessoryId = 100;

    // The channel ranges of one model; -1 pairs where the model has none.
    struct ChannelMap
    {
        int firstPort, lastPort;
        int firstAnalog, lastAnalog;
        int firstGainInput, lastGainInput;
        int firstDigital, lastDigital;
        int firstDigitalPort, lastDigitalPort;
        int firstOutput, lastOutput;
        int firstOutputMonitor, lastOutputMonitor;
        int firstMeter, lastMeter;
    };

    // Type 13 is the RQ940; any other type is taken as the RQ620.
    explicit RQ940Interface(int type);
    ~RQ940Interface() override;

    RQ940Device& Device() { return *mDevice; }
    const ChannelMap& Map() const { return mMap; }
    bool IsRQ940() const { return mIsRQ940; }
    int GetUsbProductId() const { return mProductId; }
    // Calibration results.
    double GetZeroOffset(int converter) const;
    bool IsWideSpan() const { return mWideSpan; }
    double GetInputGain(int input) const;
    double GetOutputCurrentOffset() const { return mOutputCurrentOffset; }
    quint32 GetPortStatus() const { return mPortStatus; }

    // The expansion port.
    // Reads the rear-panel identifier now: the accessory is present when it is 100 and bit 12 is set.
    bool IsExpansionAccessoryPresent();
    // Stores the state and raises the hub's expansion-port event with it.
    void SetExpansionPortActive(bool active);
    int GetExpansionChannelOffset() const { return 27; }
    bool HasEnabledOutput();
    bool IsExpansionChannel(int channel) override;

    // Korvel::IInterface
    QVector<Korvel::IOutput*> GetOutputs() override;
    void PollForConnections() override;
    UsbDriver* GetUsbDriver() override;
    bool IsInUse() override;
    bool IsExpansionPortPresent() override;
    bool IsExpansionPortActive() override;

    // OrvikInterface
    // Attaches the driver and readies the device: product id, stopped streams, reset, calibration.
    // A failed calibration still connects. Null detaches.
    bool SetUsbDriver(UsbDriver* driver) override;
    int ReadSensorRangeCode(OrvikSensor* sensor) override;
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    bool IsChannelFree(int channel) override;
    QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor) override;
    bool Load(const QDomElement& element) override;
    bool Save(QDomElement& element) override;
    bool ReadFactoryCalibration(int channel, int count, QVector<double>& values) override;
    bool ReadSensorDatasheet(int channel, QDomElement& element) override;
    bool IsAnalogInput(int channel) override;
    int ReadSensorId(int channel) override;
    bool WriteAnalogInputWord(int channel, uint16_t word) override;
    bool ZeroSensor(int channel) override;
    bool ReadUserCalibration(int channel, int size, uint8_t* bytes) override;
    bool WriteUserCalibration(int channel, int size, const uint8_t* bytes) override;
    bool ReadSensorData(int channel, int size, uint8_t* bytes) override;
    bool WriteSensorData(int channel, int size, const uint8_t* bytes) override;
    bool ReadSensorMemory(int channel, int size, uint8_t* bytes) override;
    bool SendSensorCommand(OrvikSensor* sensor, int value, int width) override;
    bool IsChannelEnabled(OrvikInterfaceChannel* channel) override;

private:
    bool Calibrate();
    bool CalibrateRQ940();
    bool CalibrateRQ620();
    // The changed bits of one status word, in bit order.
    void HandlePortStatus(quint32 status);
    void HandleChannelBit(int channelIndex, bool set, bool& takeWholeWord);
    void HandleAccessoryBit(bool set);
    void ActivateExpansionPort();
    void DeactivateExpansionPort();
    void RaiseExpansionPortEvent(bool present);
    // The sensor and channel events of every expansion channel that holds a sensor.
    void AnnounceExpansionSensors(bool connected);
    void RaiseChannelEvents(OrvikInterfaceChannel* channel, bool connected);
    // A command byte, then its data as a second write when there is any.
    bool WriteSensorCommand(int channel, quint8 command, const quint8* data = nullptr, int length = 0);
    bool ReadSensorBytes(int channel, quint8* buffer, int length);
    bool TryReadDatasheet(int channel, QDomElement& element);
    OrvikInterfaceChannel* ChannelAt(int index) const;
    static bool InRange(int value, int first, int last) { return value >= first && value <= last; }
    bool IsExpansionChannelNumber(int number) const;

    std::unique_ptr<RQ940Device> mDevice;
    bool mIsRQ940;
    ChannelMap mMap;
    int mProductId = 0;
    quint32 mPortStatus = 0;
    double mZeroOffset[2] = { 0.0, 0.0 };
    bool mWideSpan = false;
    double mGain[4] = { 1.0, 1.0, 1.0, 1.0 };
    double mOutputCurrentOffset = 0.0;
    bool mExpansionPortActive = false;
};
