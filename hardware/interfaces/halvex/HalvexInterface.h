#pragma once
#include "hardware/interfaces/halvex/HalvexStreamDecoder.h"
#include "hardware/manager/OrvikInterface.h"

#include <QByteArray>
#include <QVector>

#include <vector>

// What the two older analog interfaces (HL300, HL450) share: no plug detection and always kept, an
// analog scan and counters whose values come in the device's stream records, digital edges for the
// digital interface, and the device's overflow. Main thread.
class HalvexInterface : public OrvikInterface
{
public:
    // Values of the 16-bit converter per volt.
    static constexpr double CodesPerVolt = 3276.8;

    // One analog scan entry.
    struct ScanEntry
    {
        OrvikSensor* mSensor = nullptr;
        int mCode = 0;
        int mDivisor = 1;
    };

    ~HalvexInterface() override;

    bool IsInUse() override;
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst) override;
    virtual double RoundSamplePeriod(OrvikSensor* sensor, double period) = 0;

    const QVector<ScanEntry>& GetScan() const { return mScan; }
    // Runs the stream decoder over bytes in memory as a poll would.
    void DecodeStream(const quint8* data, int length);

protected:
    // The digital inputs are the channels from firstDigital on.
    HalvexInterface(int firstDigital, int digitalInputs);

    OrvikSensor* SensorOnChannel(int channel) const;
    // A run starts: every input counts as open, nothing is buffered.
    void ResetStream();
    // Bytes a poll read: a triggered capture starts with the first of them; then the records.
    void DecodeReceived(const QByteArray& bytes);
    // The counters' words of a frame from its value index first; a counter that follows itself is a
    // two-channel counter decoding the difference. zeroStarts: a counter whose sample count is 0
    // takes its first word as its start only.
    void DecodeCounters(const HalvexStreamDecoder::Record& record, int first, bool zeroStarts);

    virtual void HandleFrame(const HalvexStreamDecoder::Record& record) = 0;
    virtual void HandleCounterValue(const HalvexStreamDecoder::Record& record) = 0;
    // Whether edges of the digital input (0 for the first digital channel) are reported.
    virtual bool ReportsEdges(int input) const = 0;
    virtual const char* OverflowText() const = 0;

    HalvexStreamDecoder mDecoder;
    QVector<ScanEntry> mScan;
    QVector<OrvikSensor*> mCounters;
    // The rows of the read being decoded, per scan entry.
    QVector<std::vector<double>> mRows;
    // Set while a one-shot read is decoded.
    bool mSingleRead = false;
    QByteArray mReceived;

private:
    bool HandleRecord(const HalvexStreamDecoder::Record& record);
    void HandleDigitalChange(const HalvexStreamDecoder::Record& record);
    // False: the run ended.
    bool HandleOverflow();
    void FlushRows();

    const int mFirstDigital;
    const int mDigitalInputs;
    int mDigitalState = 15;
};
