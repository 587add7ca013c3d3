#pragma once
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/manager/OrvikInterface.h"

#include <QtGlobal>

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class OrvikSensor;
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
    // The data poll reads the over-current state at most this often.
    static constexpr qint64 OvercurrentCheckMs = 1000;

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
    bool IsExpansionPortReady() override { return IsExpansionAccessoryPresent(); }
    bool HasOutputOn() override;
    int GetFirstDigitalOutputChannel() override;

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

    // Outputs: each setting as its register; the start writes them all and answers whether every
    // write was taken. The over-current state is read back as value kind 1 of the signal output.
    bool ReadOutputValue(OrvikOutput* output, int kind, double* value) override;
    bool ApplyOutputState(OrvikOutput* output) override;
    bool UpdateOutputAutoMode(OrvikOutput* output) override;
    bool UpdateOutputWaveType(OrvikOutput* output) override;
    bool UpdateOutputFrequency(OrvikOutput* output) override;
    bool UpdateOutputDutyCycle(OrvikOutput* output) override;
    bool UpdateOutputPhase(OrvikOutput* output) override;
    bool UpdateOutputDcVoltage(OrvikOutput* output) override;
    bool UpdateOutputDcOffset(OrvikOutput* output) override;
    bool UpdateOutputCurrentLimitType(OrvikOutput* output) override;
    bool UpdateOutputSweepType(OrvikOutput* output) override;
    bool UpdateOutputSweepInitFrequency(OrvikOutput* output) override;
    bool UpdateOutputSweepFinalFrequency(OrvikOutput* output) override;
    bool UpdateOutputSweepStepFrequency(OrvikOutput* output) override;
    bool UpdateOutputSweepDuration(OrvikOutput* output) override;
    // Every enabled output's DC voltage goes to 0.
    bool ZeroOutputs() override;

    // Runs: set-up in the device's registers, start and stop, single readings.
    bool PrepareSampling() override;
    bool StartSampling(int startCode) override;
    bool StopSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst) override;
    // The period the device would run for the request; 0 for a sensor not on this interface.
    double RoundSamplePeriod(OrvikSensor* sensor, double period, bool fastMode);
    // The analog converters' period for a request with that many pairs of scan positions (at least one
    // counts); the averaging count and the conversion time in nanoseconds go to the pointers.
    double RoundAnalogPeriod(double period, int pairs, bool roundUp, int* averaging = nullptr,
        qint64* conversionNs = nullptr) const;
    // Rebuilds the scan list from the channels that hold sensors; the arguments are unused.
    void UpdateScanList(int first, int second) override;
    const QByteArray& GetScanList() const { return mScanList; }
    // The value handed to the sensor of the channel for a converter voltage.
    double ScaleChannelValue(double volts, int channel) const;
    bool IsSampling() const { return mSampling; }
    // The trigger level code of a converter voltage, clamped to the 14-bit range.
    int TriggerLevelCode(double volts) const;

    // Drains the received blocks for at most about 100 ms and decodes them into the sensors' samples.
    void PollForData() override;
    // Runs the block decoder over bytes already in memory as a poll of a running stream would (what
    // is left of a cut block stays pending); an error block or a bad header ends the run as in a poll.
    void DecodeStream(const quint8* data, int length);

private:
    class PortLink;
    struct OutputWrites;

    // The channel holding the output, searched from the end; the second only among the output
    // channels.
    OrvikInterfaceChannel* FindOutputChannel(OrvikOutput* output) const;
    OrvikInterfaceChannel* FindOutputChannelInRange(OrvikOutput* output) const;
    bool WriteOutputRegister(OrvikInterfaceChannel* channel, int reg, quint32 value);
    // The setting's low 32 bits into the register of the output's channel (output channels only).
    bool WriteOutputSetting(OrvikOutput* output, int reg, double value);
    quint32 StartModeValue(OrvikOutput* output) const;
    // At connection: every output of an output or digital channel.
    void StartConnectedOutputs();

    // The block loop over a source of queued bytes; false when the poll must end at once.
    void RunBlockLoop(const std::function<qint64()>& queued, const std::function<int(quint8*, int)>& take);
    // Handles one whole block; false ends the poll.
    bool HandleBlock(quint32 header, const quint8* payload, int length);
    // False when the trigger's capture failed: the poll ends.
    bool HandlePortBlock(int port, const quint8* payload, int length);
    void HandleAnalogBlock(const quint8* payload, int length, bool sums);
    void HandleDigitalEvents(const quint8* payload, int length);
    void HandleTriggerIndex(const quint8* payload, int length);
    void HandleTriggerFired();
    void HandleChannelValues(const quint8* payload, int length);
    void HandleChannelDifferences(const quint8* payload, int length);
    // Stops sampling and raises the hardware error once per run.
    void FailRun(int code);
    // The data poll reads it at most every OvercurrentCheckMs, the connection poll always.
    void CheckOvercurrent(bool always);
    double ConverterVolts(double code, int converter) const;
    double HalfSpan() const;
    OrvikSensor* SensorOnChannel(int channel) const;
    void ConfigureDigitalChannels();
    void ConfigureAnalogChannels();
    // False when a trigger block was not written.
    bool ConfigureSensorBusPorts();
    bool ConfigureTrigger();
    bool ConfigurePortTrigger(
        int channel, OrvikSensor& sensor, double slope, double offset, const OrvikMeasurement* raw);
    bool WriteTriggerBlock(int channel, const SensorBusTrigger::Block& block);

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

    // Runs.
    QByteArray mScanList;
    double mAnalogPeriod = 0.0;
    double mConversionTime = 0.0;
    double mLastRequestedPeriod = 0.0;
    bool mSampling = false;
    bool mErrorRaised = false;
    bool mFirstBlock = false;
    int mMinuteCount = 0;
    quint32 mPendingHeader = 0;
    std::vector<quint8> mBlock;
    // The previous raw voltage per scan position, for the time alignment.
    std::vector<double> mPrevious;
    std::vector<double> mValues;
    bool mLastOvercurrent = false;
    OutputWrites* mOutputWrites = nullptr;
    bool mAbsentWriteLogged = false;
    qint64 mLastOvercurrentCheckMs = -1;
};
