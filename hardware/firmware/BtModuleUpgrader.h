#pragma once
#include "framework/core/events/ZOneArgEventBase.h"
#include "hardware/firmware/BcspPacket.h"

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>

class TolvaneDevice;

// Replaces the firmware of an interface's classic Bluetooth module with a ".dfu" image: the module is
// switched into its boot mode, where its UART speaks the packet link below, brought to the idle state
// of its download machine, sent the image in blocks, and given time to store it. Raising the event
// hands on the progress in percent. The interface device belongs to the caller. Runs on, and blocks,
// the upgrade routine's thread; every wait goes through the time source.
class BtModuleUpgrader : public ZOneArgEventBase<int>
{
public:
    // Link establishment messages, recognised by the first four payload bytes.
    static const quint8 Sync[4];
    static const quint8 SyncResponse[4];
    static const quint8 Conf[4];
    static const quint8 ConfResponse[4];
    // The download machine's states the upgrade acts on.
    enum DfuState { AppIdle = 0, AppDetach = 1, DfuIdle = 2, DfuDownloadIdle = 5, DfuError = 10 };
    static constexpr int BlockBytes = 1023;
    static constexpr int ReceiveBufferBytes = 2048;

    BtModuleUpgrader() = default;
    BtModuleUpgrader(const BtModuleUpgrader&) = delete;
    BtModuleUpgrader& operator=(const BtModuleUpgrader&) = delete;

    void Bind(TolvaneDevice* device);
    // The file less its 16-byte suffix is the image; false when it cannot be opened or is shorter than
    // the suffix.
    bool OpenImage(const QString& path);
    bool Upgrade();
    // One step of the upgrade's state machine; false, logged, on an error.
    bool ProcessPackets();
    int GetState() const { return mState; }
    // Raw bytes to the module.
    bool WriteBytes(const quint8* bytes, int count);

    // The packet link.
    bool WritePacket(const BcspPacket& packet);
    // The next whole, checked packet; false when what the module sent so far is used up first. A packet
    // may arrive over several calls.
    bool ReadPacket(BcspPacket& packet);
    void FlushReceive();
    // The next received byte, -1 when none is there.
    int ReceiveByte();
    static quint16 UpdateCrc(quint16 crc, quint8 byte);

    // Requests to the module's download machine over the link.
    enum class Direction { In, Out };
    enum class Kind { Class, Vendor };
    bool DfuRequest(Direction direction, Kind kind, int request, int value, int index, quint8* data,
        int length, int* received = nullptr);
    bool DfuDetach();
    bool DfuDownload(int block, const quint8* data, int count);
    // The six status bytes; byte 4 is the state.
    bool DfuGetStatus(quint8 (&status)[6]);
    bool DfuClearStatus();
    bool DfuAbort();
    bool DfuReset();
    // Brings the machine to its idle state; true when it is there.
    bool DfuInit();

private:
    void RaiseProgress(int percent);
    bool Finish();
    bool Download();

    TolvaneDevice* mDevice = nullptr;
    int mState = 0;
    int mBlock = 0;
    qint64 mImageLength = 0;
    qint64 mSent = 0;
    int mLastPercent = 0;
    QFile mImage;

    std::array<quint8, ReceiveBufferBytes> mReceive {};
    int mReceiveFill = 0;
    int mReceivePosition = 0;
    int mPacketBytes = 0;
    bool mEscape = false;
    bool mInPacket = false;
    quint16 mCrc = 0xFFFF;
    quint16 mReceivedCrc = 0;
    int mHeaderSum = 0;
    int mTransmitSequence = 0;
    int mTransmitAcknowledgement = 0;
    int mLastReceivedSequence = 0;
};
