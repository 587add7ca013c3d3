#pragma once
#include "tests/support/usb/SimulatedSensor.h"
#include "tests/support/usb/SimulatedUsbDevice.h"

#include <QHash>

#include <functional>

// A simulated universal interface: the RQ940 (product 12, the default) or the RQ620 (product 14). It
// answers the universal interface's requests (information, calibration blocks, port status and
// channel states, registers and their batches, scan list, rear-panel identifier, sensor ids and data
// sheets per channel, channel data, sensor reads and writes) and, while its stream runs, sends on the stream
// pipe every 10 ms of test time the analog frames that fell due: one word per scan-list code (one when the
// list is empty), 16-bit in type-4 blocks on the RQ940, 32-bit sums in type-9 blocks on the RQ620 (divisor
// the averaging count of register 11 of channel 4). The frames follow the period registers of the first
// scan-list code; without one, ten frames a block. The words come from the code source, by default
// counting up. A start code other than 0xFFFE starts the frames when the test clock's millisecond count
// modulo 2048 reaches it. Blocks slipped in by the test go out first. Every stream byte sent since the
// last stream start is kept.
class SimulatedUniversalInterface : public SimulatedUsbDevice
{
public:
    explicit SimulatedUniversalInterface(int vendorId, int productId = 12);

    // The sensor that answers the id and data-sheet reads of a channel.
    void SetSensor(int channel, const SimulatedSensor& sensor);
    // The bytes a channel-data read of the channel answers (zeros when none are set).
    void SetChannelData(int channel, const QByteArray& bytes);
    // The reference code that channel 15 answers during the RQ940's calibration.
    void SetReferenceCode(quint16 code);
    void SetPortStatus(quint32 status);
    // What the over-current read answers.
    void SetOvercurrent(bool overcurrent);
    // -1: the identifier cannot be read.
    void SetRearPanelId(int id);
    void SetAdcCalibration(const QByteArray& block);
    void SetStoredCalibration(const QByteArray& block);
    // The RQ940's 104-byte block with the converters' zero codes (in thousandths) first.
    static QByteArray AdcCalibrationBlock(qint32 zeroCode0, qint32 zeroCode1);
    // The RQ620's 48-byte stored block: marker, size, then the four offsets at 16 to 40.
    static QByteArray StoredCalibrationBlock(double mux0, double mux1, double vout, double iout);
    void InjectStreamBytes(const QByteArray& bytes);
    // The converter code of a scan-list code in a frame (frames count from the stream start).
    using CodeSource = std::function<quint16(int code, qint64 frame)>;
    void SetCodeSource(CodeSource source);
    // Faults: the block after that many analog blocks goes out with a bad signature (-1: never); every
    // stream read hands out at most that many bytes, cutting blocks across reads (0: no limit); the next
    // start request is acknowledged but starts nothing.
    void SetBadHeaderAfter(int blocks);
    void SetReadLimit(int bytes);
    void IgnoreNextStart();

    // Registers written one by one or in batches: key channel + register × 65536.
    QHash<quint32, quint32> Registers() const;
    QByteArray ScanList() const;
    QByteArray SentStreamBytes() const;
    bool IsStreaming() const;
    // When the frames of the last start begin, on the test clock.
    qint64 StreamStartNs() const;
    // Everything due by the test clock's time has been handed out by stream reads.
    bool IsStreamCaughtUp() const;

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;
    int ProduceBulk(int endpoint, quint8* buffer, int length) override;
    void DropBulk(int endpoint) override;

private:
    QByteArray NextBlock();
    QByteArray FrameBlock(qint64 firstFrame, int frames);
    void ProduceDueBlocks();
    // Sends the block, spoilt when the bad-header fault is due.
    void EmitBlock(QByteArray block);
    qint64 FramePeriodNs() const;

    QHash<int, SimulatedSensor> mSensors;
    QHash<int, QByteArray> mChannelData;
    quint32 mPortStatus = 0;
    bool mOvercurrent = false;
    int mRearPanelId = 0;
    QByteArray mAdcCalibration;
    QByteArray mStoredCalibration;
    QHash<quint32, quint32> mRegisters;
    QByteArray mScanList;
    bool mStreaming = false;
    qint64 mStartNs = 0;
    qint64 mBlocksSent = 0;
    quint16 mNextWord = 0;
    qint64 mFramesSent = 0;
    qint64 mNextBlockNs = 0;
    CodeSource mCodeSource;
    int mBadHeaderAfter = -1;
    int mReadLimit = 0;
    bool mIgnoreStart = false;
    QByteArray mInjected;
    // Produced but not yet taken by a read.
    QByteArray mPending;
    int mPendingTaken = 0;
    QByteArray mSent;
};
