#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>

class DelayedFrameQueue;
class SimulatedAccessoryBootLoader;
class SimulatedBLEDevice;
class SimulatedCo2Module;
class SimulatedPeripheral;
class SimulatedUsbDevice;
class ZTimer;
class ZTimerElapsedEventArgs;

// A wireless sensor that speaks the driver's command protocol (OrvikBLEProtocol.h) to whoever holds
// it: a device of the simulated scanner, a peripheral of the bridge's simulated air, or a device on
// the simulated USB bus (MakeUsbDevice). It answers the command table, streams each channel's signal
// at the programmed period on the time source (a test clock in tests), honours a channel's trigger
// (data only from the trigger on: the pre-trigger samples, then the post-trigger ones), takes cap
// coefficients (WRITE_CAP_COEFFICIENTS, recorded like every command), and reports
// sensor ids, battery, log status, errors, disconnects and removal as scripted. Its memories sit
// behind burst RAM: the non-volatile records, the log memory and a flash area that records its
// erases and written chunks, and the flash of a spectral chip (region 5, erased by ERASE_FLASH with
// flag 1); an accessory port answers the plugged accessory's id. An accessory boot loader and a CO2
// module may be built in. Every command is recorded with its time.
// Threading: commands arrive on the writer's thread, the stream's timer runs on the thread that made
// the sensor (it must outlive the devices' deliveries: detach or destroy the device first); one mutex
// guards the state, under which frames go out, in order, through the holder's own thread.
class SimulatedWirelessSensor : public ZEventHandlerHost
{
public:
    // How often the stream sends what fell due.
    static constexpr int StreamTickMs = 10;

    struct Command
    {
        int mTarget = 0;
        int mCode = 0;
        int mSequence = 0;
        bool mWantsAnswer = false;
        QByteArray mPayload;
        qint64 mTimeMs = 0;
        // "SET_SAMPLE_PERIOD ch0 10000us size=2", "START_SAMPLING 0xfffe", else the name, "chN" for a
        // channel target and the payload in hex.
        QString Text() const;
    };
    // The sample value of a channel at a sample index (from 0 at the start); the sample's bytes are
    // its low bytes, little-endian.
    using Signal = std::function<qint64(qint64 sampleIndex)>;
    // A sensor-bus transfer: (channel, bytes written) to the bytes read (at least readCount).
    using SpiResponder = std::function<QByteArray(int channel, const QByteArray& written, int readCount)>;

    // The name is what READ_DEVICE_NAME answers (its model, a blank and its serial).
    SimulatedWirelessSensor(const QString& name, int channelCount);
    ~SimulatedWirelessSensor() override;
    SimulatedWirelessSensor(const SimulatedWirelessSensor&) = delete;
    SimulatedWirelessSensor& operator=(const SimulatedWirelessSensor&) = delete;

    // Holders. One at a time; each switches the holder's characteristics for the protocol.
    void AttachTo(SimulatedBLEDevice& device);
    void AttachTo(SimulatedPeripheral& peripheral);
    // A device for the simulated USB bus (vendor, product as given) that carries the frames.
    std::shared_ptr<SimulatedUsbDevice> MakeUsbDevice(int vendorId, int productId);
    void Detach();

    // Script. A sensor id set while held is reported at once.
    void SetSensorId(int channel, int sensorId);
    void SetSignal(int channel, Signal signal);
    void SetBattery(int voltage, int level, int status);
    void SetLogStatus(bool logging, int length, int memoryKiB, bool newData);
    void SetNvr(int record, const QByteArray& bytes);
    // The record's bytes as the sensor keeps them (written by WRITE_NVR or set above).
    QByteArray Nvr(int record) const;
    void SetFirmware(int major, int minor, const QString& text);
    void SetGrantedPacketSize(int bytes);
    void SetSyncBase(int base);
    void SetConnectedOverRadio(bool connected);
    // The answer's data of a command (CUSTOM_CMD, XFER_ACCESSORY_CMD, SET_ACCESSORY_PORT...).
    void SetAnswer(int command, const QByteArray& data);
    // The command is answered with this status (0 again for success).
    void FailCommand(int command, int status);
    // The command gets no answer at all.
    void SetSilent(int command, bool silent);
    // The command's answers go out so long after it arrived, in real time (0: at once).
    void SetAnswerDelay(int command, int delayMs);
    void SetSpiResponder(SpiResponder responder);

    // Memories behind burst RAM.
    // The log memory and LOG_STATUS's length (the log's size unless given) and size in KiB.
    void SetLogMemory(const QByteArray& log, int memoryKiB, int reportedLength = -1);
    QByteArray LogMemory() const;
    QByteArray BurstRam() const;
    // The flash area's erases (address, length) and written chunks (address, bytes), in order.
    QVector<QPair<quint32, quint32>> FlashErases() const;
    QVector<QPair<quint32, QByteArray>> FlashWrites() const;
    // The flash area from 0 as the written chunks left it (erased bytes 0xFF).
    QByteArray Flash(int count) const;
    // On DO_FIRMWARE_UPGRADE the sensor checks the image staged from flash offset 0 (its magic, length
    // and checksum) and installs it: the installed image and its magic; empty after a failed check.
    QByteArray InstalledImage() const;
    quint32 InstalledMagic() const;
    // The next so many burst packets of a BURST_READ, or chunks of a burst write, are lost on the way.
    void LoseBurstPackets(int count);
    // Power goes off and on: burst RAM and the streams are cleared; records, log and flash stay.
    void PowerCycle();
    // The accessory port: the id the accessory answers (0 none), and the port's power state, reported
    // at once while held.
    void SetAccessoryId(int id);
    void SetAccessoryPortOn(bool on);
    // The spectral chip's flash (512 KiB, erased at first), region 5 behind burst RAM.
    QByteArray ChipFlash(quint32 address, int count) const;
    void SetChipFlash(quint32 address, const QByteArray& bytes);
    // An accessory's boot loader answers XFER_ACCESSORY_PORT_CMD and the XFER_ACCESSORY_CMD frames;
    // a CO2 module answers RW_CO2_RAW_CMD. None by default.
    void AttachAccessoryBootLoader(std::shared_ptr<SimulatedAccessoryBootLoader> bootLoader);
    void AttachCo2Module(std::shared_ptr<SimulatedCo2Module> module);
    // The payloads of every command of that code, in order (the CUSTOM_CMD journal and the like).
    QVector<QByteArray> Payloads(int command) const;

    // Happenings, sent at once through the holder.
    void FireTrigger(int channel);
    void ReportError(int code);
    void ReportDataError(int kind, int channel);
    void ReportOverload();
    void ReportEvent(int event, const QByteArray& data);
    // Any frame, as it stands.
    void SendFrame(const QByteArray& frame);
    // Says it ends the link with that code, then the link goes.
    void Disconnect(int code);
    // Says it switches off, then the link goes.
    void PowerOff();

    // Records.
    QVector<Command> Commands() const;
    QStringList CommandTexts() const;
    void ClearCommands();
    qint64 SamplesSent(int channel) const;
    bool IsSampling() const;

    // A frame from the host (a command characteristic write).
    void Receive(const QByteArray& frame);
    // Sends the samples that fell due by now; the timer calls it.
    void Pump();

private:
    struct Channel
    {
        int mSensorId = 0;
        Signal mSignal;
        quint32 mPeriodUs = 0;
        int mSampleSize = 2;
        qint64 mSent = 0; // samples produced since the start
        int mSequence = 0;
        int mTriggerMode = 0;
        int mTriggerLevel = 0;
        int mPre = 0;
        int mPost = 0;
        bool mTriggered = false;
        int mPostLeft = 0;
        QVector<QByteArray> mPreSamples;
        bool mDone = false;
    };
    using Sender = std::function<void(const QByteArray& frame)>;

    void OnTick(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // Under mMutex.
    void HandleCommand(const Command& command);
    // The memory commands; false for any other command.
    bool HandleMemoryCommand(const Command& command, QByteArray& answer, int& status);
    // Checks and installs the staged image; under the lock.
    void Install();
    void SendBurstPackets(int count, const QByteArray& wanted);
    void Answer(const Command& command, int status, const QByteArray& data);
    void SendEvent(int event, const QByteArray& data);
    void SendLocked(const QByteArray& frame);
    void LoseLinkLocked();
    QByteArray SampleBytes(const Channel& channel, qint64 index) const;
    void Stream(int index, Channel& channel, qint64 nowNs);
    void SendSamples(int index, Channel& channel, const QByteArray& samples);

    mutable std::recursive_mutex mMutex;
    const QString mName;
    QVector<Channel> mChannels;
    Sender mSend;
    std::function<void()> mLoseLink;
    std::function<void()> mDetach;
    int mVoltage = 3900;
    int mLevel = 80;
    int mStatus = 0;
    bool mLogging = false;
    int mLogLength = 0;
    int mLogKiB = 128;
    QHash<int, QByteArray> mNvr;
    int mMajor = 1;
    int mMinor = 0;
    QString mFirmwareText;
    int mGrantedPacket = 64;
    int mPacketSize = 20;
    int mSyncBase = 0x123;
    bool mConnectedOverRadio = false;
    QHash<int, QByteArray> mAnswers;
    QHash<int, int> mFailing;
    QSet<int> mSilent;
    QHash<int, int> mAnswerDelays;
    // Made with the first delay; sends through the holder under mMutex.
    std::unique_ptr<DelayedFrameQueue> mDelayed;
    SpiResponder mSpiResponder;
    QByteArray mBurstRam;
    QByteArray mLog;
    QVector<QPair<quint32, quint32>> mFlashErases;
    QVector<QPair<quint32, QByteArray>> mFlashWrites;
    QByteArray mInstalledImage;
    quint32 mInstalledMagic = 0;
    QByteArray mChipFlash;
    std::shared_ptr<SimulatedAccessoryBootLoader> mAccessoryBootLoader;
    std::shared_ptr<SimulatedCo2Module> mCo2Module;
    // Offsets of the burst write chunks that arrived since the last BURST_WRITE_END.
    QSet<int> mBurstWritten;
    int mLoseBurst = 0;
    int mAccessoryId = 0;
    bool mAccessoryPortOn = true;
    bool mSampling = false;
    qint64 mStartNs = 0;
    QVector<Command> mCommands;
    std::unique_ptr<ZTimer> mTimer;
};
