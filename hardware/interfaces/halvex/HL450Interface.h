#pragma once
#include "hardware/interfaces/halvex/HalvexInterface.h"

#include <QVector>

#include <memory>
#include <vector>

class HL450Driver;
struct HL450ConfigBlock;

// The larger of the maker's older analog interfaces (type 9): analog channels 0 to 4 (channel 3 scans
// as the entry pair 5, 4), digital channels 5 to 8 and a signal output on channel 9, on a serial port
// or USB. It has no plug detection: the user places the sensors. A run sends one configuration block;
// the device then streams the records that HalvexStreamDecoder cuts. Main thread.
class HL450Interface : public HalvexInterface
{
public:
    static constexpr int HL450Type = 9;
    static constexpr int DualRangeSensorId = 20129;
    static constexpr int PairedSensorId = 20302;
    static constexpr int TimerSensorId = 21130;
    static constexpr int OutputChannel = 9;
    HL450Interface();
    ~HL450Interface() override;

    // Takes the driver (null detaches); the old one is deleted.
    void SetDriver(std::unique_ptr<HL450Driver> driver);
    HL450Driver* GetDriver() const { return mDriver.get(); }

    // An empty name repeats the device handshake on the driver's line.
    bool Connect(const QString& portName) override;
    ISerialPort* GetSerialDriver() override;
    bool SetSerialDriver(ISerialPort* port) override;
    // A device takes a new USB driver over it; null drops a USB driver (a serial one stays).
    bool SetUsbDriver(UsbDriver* device) override;
    // The USB device of a USB driver, else null.
    UsbDriver* GetUsbDriver() override;

    // The output of channel 9: off when disabled; the value, then (not for DC) frequency and waveform.
    QVector<Korvel::IOutput*> GetOutputs() override;
    bool ApplyOutputState(OrvikOutput* output) override;
    bool UpdateOutputWaveType(OrvikOutput* output) override;
    bool UpdateOutputFrequency(OrvikOutput* output) override;
    bool UpdateOutputDcVoltage(OrvikOutput* output) override;
    // The device reports neither: kind 0 (RMS) answers 1, kind 1 (over-current) 0.
    bool ReadOutputValue(OrvikOutput* output, int kind, double* value) override;

    // One reading of the measurement's channel by a one-channel block and the one-shot command.
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor) override;

    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    void PollForData() override;
    // 0 for a sensor not on this interface; else between 4 us (10 us with two or more sensors on the
    // analog channels 0 to 2) and 3600 s, rounded down to whole microseconds.
    double RoundSamplePeriod(OrvikSensor* sensor, double period) override;

    // The block the last PrepareSampling sent (or would have sent).
    QByteArray LastConfiguration() const { return mLastBlock; }
    qint64 GetPeriodUs() const { return mPeriodUs; }

protected:
    void HandleFrame(const HalvexStreamDecoder::Record& record) override;
    void HandleCounterValue(const HalvexStreamDecoder::Record& record) override;
    bool ReportsEdges(int input) const override;
    const char* OverflowText() const override;

private:
    // The output of channel 9 when it is that one and enabled.
    OrvikOutput* ActiveOutput(OrvikOutput* output) const;
    bool DualRangeOnAnalog() const;
    // The dual-range sensor doubles the output's voltage limit while it is placed.
    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void SetOutputVoltageLimit(Korvel::SensorEventArgs& arguments, double maximum);
    bool BuildSingleBlock(int channel, OrvikSensor* sensor, HL450ConfigBlock& block) const;
    void BuildScan(bool& dualRange);
    void BuildDigital(HL450ConfigBlock& block, bool& edgesOrTimers, qint64& timerPeriodUs);
    void ConfigureTrigger(HL450ConfigBlock& block);

    std::unique_ptr<HL450Driver> mDriver;
    int mDigitalKind[4] = { 0, 0, 0, 0 };
    // 64 bits: periods reach 3600 s.
    qint64 mPeriodUs = 0;
    QByteArray mLastBlock;
};
