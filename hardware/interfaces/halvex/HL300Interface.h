#pragma once
#include "hardware/interfaces/halvex/HalvexInterface.h"

#include <memory>

class HL300SerialDriver;

// The smaller of the maker's older analog interfaces (type 10) on a serial port: analog channels 0
// to 2 and digital channels 3 and 4, without plug detection. A run sends the set-up commands; the
// device then streams the records that HalvexStreamDecoder cuts. Main thread.
class HL300Interface : public HalvexInterface
{
public:
    static constexpr int HL300Type = 10;
    // What the set-up commands carry.
    struct Setup
    {
        quint8 mRangeBits = 0;
        quint8 mDigitalSetup = 0;
        quint32 mBase = 0;
        quint32 mCount = 0;
        quint16 mTimerValue = 0;
        quint8 mRotary = 0;
        // Scan position, -1 without a trigger.
        int mTriggerPosition = -1;
    };

    HL300Interface();
    ~HL300Interface() override;

    // An empty name repeats the connection procedure on the port.
    bool Connect(const QString& portName) override;
    ISerialPort* GetSerialDriver() override;
    // A new holder on the port; null detaches.
    bool SetSerialDriver(ISerialPort* port) override;

    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    void PollForData() override;
    // Sets up, asks the device for one frame and decodes it as a single reading.
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    // 0 for a sensor not on this interface; else between 50 us (100 us with two or more sensors on
    // the analog channels) and 3600 s, rounded down to whole microseconds.
    double RoundSamplePeriod(OrvikSensor* sensor, double period) override;
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor) override;

    const Setup& LastSetup() const { return mSetup; }

protected:
    void HandleFrame(const HalvexStreamDecoder::Record& record) override;
    void HandleCounterValue(const HalvexStreamDecoder::Record& record) override;
    bool ReportsEdges(int input) const override;
    const char* OverflowText() const override;

private:
    // The set-up commands for the sensors on the channels; false when one is not sent.
    bool SendSetup();
    void BuildAnalog(double& period, bool& analogLike);
    void BuildDigital(double& period, bool& analogLike, bool& timer);
    bool IsTriggerSource(OrvikSensor* sensor) const;
    bool SendTrigger();

    std::unique_ptr<HL300SerialDriver> mDriver;
    Setup mSetup;
};
