#include "hardware/firmware/BtModuleUpgrader.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int DfuSuffixBytes = 16;
constexpr qint64 LinkTimeoutMs = 10000;
constexpr int ParityNone = 0;
constexpr int ParityEven = 2;
constexpr int StorePhaseSeconds = 60;
constexpr int SettlePhaseSeconds = 40;
const char BootCommand[] = "BOOT 0001\r\n";

enum State { Start = 0, Linking = 1, Downloading = 2, Finishing = 3, Done = 4 };
} // namespace

const quint8 BtModuleUpgrader::Sync[4] = { 0xDA, 0xDC, 0xED, 0xED };
const quint8 BtModuleUpgrader::SyncResponse[4] = { 0xAC, 0xAF, 0xEF, 0xEE };
const quint8 BtModuleUpgrader::Conf[4] = { 0xAD, 0xEF, 0xAC, 0xED };
const quint8 BtModuleUpgrader::ConfResponse[4] = { 0xDE, 0xAD, 0xD0, 0xD0 };

void BtModuleUpgrader::Bind(TolvaneDevice* device)
{
    mDevice = device;
    mReceiveFill = 0;
    mReceivePosition = 0;
    mPacketBytes = 0;
    mEscape = false;
    mInPacket = false;
    mTransmitSequence = 0;
    mTransmitAcknowledgement = 0;
    mLastReceivedSequence = 0;
    mState = Start;
    mBlock = 0;
    mImage.close();
    mLastPercent = 0;
    FlushReceive();
}

bool BtModuleUpgrader::OpenImage(const QString& path)
{
    mImage.close();
    mImage.setFileName(path);
    if (!mImage.open(QIODevice::ReadOnly))
        return false;
    if (mImage.size() < DfuSuffixBytes) {
        qWarning().noquote() << "BtModuleUpgrader::OpenImage :" << path << "is shorter than a DFU suffix";
        mImage.close();
        return false;
    }
    mImageLength = mImage.size() - DfuSuffixBytes;
    mSent = 0;
    return true;
}

bool BtModuleUpgrader::WriteBytes(const quint8* bytes, int count)
{
    return mDevice && mDevice->WriteBtModuleData(bytes, count);
}

void BtModuleUpgrader::RaiseProgress(int percent)
{
    Raise(percent);
}

bool BtModuleUpgrader::Upgrade()
{
    RaiseProgress(0);
    FlushReceive();
    const qint64 start = ZTimeSource::NowNs() / 1000000;
    for (;;) {
        if (mState == Done) {
            RaiseProgress(100);
            return true;
        }
        if (mState == Linking && ZTimeSource::NowNs() / 1000000 - start > LinkTimeoutMs) {
            qWarning("Error!!!: Init failed\r\n");
            return false;
        }
        if (!ProcessPackets()) {
            qWarning("Error!!!: ProcessPackets failed\r\n");
            return false;
        }
    }
}

bool BtModuleUpgrader::ProcessPackets()
{
    if (!mDevice)
        return false;
    switch (mState) {
    case Start:
        if (!mDevice->SetBtModuleParity(ParityNone)) {
            qWarning("Error!!!: Set Parity off failed\r\n");
            return false;
        }
        FlushReceive();
        WriteBytes(reinterpret_cast<const quint8*>(BootCommand), int(sizeof BootCommand - 1));
        if (!mDevice->SetBtModuleParity(ParityEven)) {
            qWarning("Error!!!: Set Parity even failed\r\n");
            return false;
        }
        if (!mDevice->SetIapState(0)) {
            qWarning("Error!!!: Set iAP state failed\r\n");
            return false;
        }
        mState = Linking;
        return true;
    case Linking: {
        BcspPacket packet;
        if (!ReadPacket(packet))
            return true;
        if (!packet.Starts(Sync) && !packet.Starts(SyncResponse) && !packet.Starts(Conf)
            && !packet.Starts(ConfResponse))
            return true;
        WritePacket(packet);
        if (packet.Starts(ConfResponse)) {
            mLastReceivedSequence = 7;
            mTransmitSequence = 0;
            mTransmitAcknowledgement = 0;
            if (DfuInit()) {
                mState = Downloading;
                qInfo("Link established, beginning download\r\n");
            }
        }
        return true;
    }
    case Downloading:
        return Download();
    case Finishing:
        return Finish();
    default:
        return true;
    }
}

bool BtModuleUpgrader::Download()
{
    // Nothing to send would keep the upgrade turning here for ever.
    if (!mImage.isOpen()) {
        qWarning("Error!!!: No image to download\r\n");
        return false;
    }
    if (mSent >= mImageLength) {
        mState = Finishing;
        qInfo("Download complete, storing...\r\n");
        return true;
    }
    const int count = int(std::min<qint64>(mImageLength - mSent, BlockBytes));
    quint8 block[BlockBytes];
    if (mImage.read(reinterpret_cast<char*>(block), count) != count) {
        qWarning("Error!!!: The image file ended early while downloading\r\n");
        return false;
    }
    quint8 status[6] = {};
    if (!DfuGetStatus(status)) {
        qWarning("Error!!!: Status failed while downloading\r\n");
        return false;
    }
    if (status[4] != DfuIdle && status[4] != DfuDownloadIdle) {
        qWarning("Error!!!: Invalid state %d while downloading\r\n", status[4]);
        return false;
    }
    if (!DfuDownload(mBlock, block, count)) {
        qWarning("Error!!!: Download failed\r\n");
        return false;
    }
    const int percent = int(mSent * 50 / mImageLength);
    if (percent != mLastPercent) {
        mLastPercent = percent;
        RaiseProgress(percent);
    }
    mSent += count;
    ++mBlock;
    return true;
}

bool BtModuleUpgrader::Finish()
{
    quint8 status[6] = {};
    if (!DfuGetStatus(status)) {
        qWarning("Error!!!: Status1 failed while finishing\r\n");
        return false;
    }
    for (int i = 0; i < StorePhaseSeconds; ++i) {
        RaiseProgress(50 + i / 2);
        FirmwareStepWait::SleepMs(1000);
    }
    if (!DfuDownload(mBlock, nullptr, 0)) {
        qWarning("Error!!!: Download failed while finishing\r\n");
        return false;
    }
    for (int i = 0; i < SettlePhaseSeconds; ++i) {
        RaiseProgress(80 + i / 2);
        FirmwareStepWait::SleepMs(1000);
    }
    mDevice->SetBtModuleParity(ParityNone);
    mDevice->SetIapState(1);
    mState = Done;
    qInfo("BT Upgrade Complete!\r\n");
    return true;
}
