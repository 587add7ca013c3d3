#include "hardware/firmware/OrvikFirmwareDevice.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/firmware/CJam.h"
#include "hardware/firmware/FirmwareFolder.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/JamPlayer.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/UsbDriver.h"

namespace {

OrvikFirmwareDevice::InterfaceTypeLookup gInterfaceTypeLookup = nullptr;
std::atomic<quint64> gNextDeviceIdentity { 1 };

} // namespace

OrvikFirmwareDevice::OrvikFirmwareDevice(FirmwareUpgradeManager* manager)
    : mIdentity(gNextDeviceIdentity++)
    , mManager(manager)
{
}

OrvikFirmwareDevice::~OrvikFirmwareDevice() = default;

void OrvikFirmwareDevice::SetInterfaceTypeLookup(InterfaceTypeLookup lookup)
{
    gInterfaceTypeLookup = lookup;
}

void OrvikFirmwareDevice::SetUsbDriver(UsbDriver* driver)
{
    mUsbDriver = driver;
    if (!driver)
        return;
    const int productId = driver->GetProductId();
    mDeviceId = uint32_t(productId);
    mInterfaceType = gInterfaceTypeLookup ? uint32_t(gInterfaceTypeLookup(productId)) : 0;
}

int OrvikFirmwareDevice::GetConnectionKind() const
{
    return mUsbDriver ? mUsbDriver->GetConnectionKind() : 0;
}

bool OrvikFirmwareDevice::LoadProgrammableLogicOverBle(const QString& fileName)
{
    CJam jam;
    jam.mFirmwareDevice = this;
    jam.mBleDriver = mBleDriver;
    jam.mIoCallCount = 0;
    jam.mExpectedCallCount = 8000;
    jam.mIoGood = true;
    SetProgressRange(0, 40);
    ReportProgress(0);
    const QByteArray path = FirmwareFolder::FindFirmwareFile(FirmwareFolder::GetPath() + fileName).toUtf8();
    qDebug("Loading FPGA/CPLD from file '%s'", path.constData());
    const char* const arguments[] = { "exe", "-aPROGRAM", path.constData() };
    if (JamPlayerMain(jam, 3, arguments) != 0 || !jam.mIoGood) {
        qWarning("Failed to program FPGA/CPLD.");
        return false;
    }
    qDebug("Total IO count = %d", jam.mIoCallCount);
    return true;
}

void OrvikFirmwareDevice::SetBleDriver(OrvikBLEDriver* driver)
{
    mBleDriver = driver;
    if (!driver)
        return;
    mDeviceName = driver->GetDeviceIdentifier();
    mDeviceId = uint32_t(driver->GetDeviceId());
    mInterfaceType = mDeviceId;
}

void OrvikFirmwareDevice::Unbind(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
{
    if (usbDriver && mUsbDriver == usbDriver)
        mUsbDriver = nullptr;
    if (bleDriver && mBleDriver == bleDriver)
        mBleDriver = nullptr;
}

void OrvikFirmwareDevice::SetProgressRange(int32_t start, int32_t end)
{
    mProgressStart = start;
    mProgressEnd = end;
}

void OrvikFirmwareDevice::SetStage(uint32_t firmwareType)
{
    mStageType = firmwareType;
    mStatusMessage = FirmwareTable::GetDisplayName(int32_t(firmwareType));
}

void OrvikFirmwareDevice::RaiseStatus(
    int32_t progress, bool finished, bool failed, const QString& message, uint32_t type)
{
    OrvikFirmwareUpgradeStatusEventArgs status;
    status.mDeviceName = mDeviceName;
    status.mDeviceId = mDeviceId;
    status.mProgress = progress;
    status.mFinished = finished;
    status.mFailed = failed;
    status.mMessage = message;
    status.mFirmwareType = type;
    // The manager raises it on the main thread (queued from the worker) and passes a cancel on.
    if (mManager)
        mManager->RaiseDeviceStatus(*this, status);
}

void OrvikFirmwareDevice::ReportProgress(int percent)
{
    mProgress = percent * (mProgressEnd - mProgressStart) / 100 + mProgressStart;
    RaiseStatus(mProgress, false, false, mStatusMessage, mStageType);
}

void OrvikFirmwareDevice::ReportResult(bool failed)
{
    const int32_t state = mState.load();
    if (state == ToBeRequested || state == WaitingForReturn || state == Upgrading)
        mState.store(failed ? Failed : Finished);
    RaiseStatus(100, true, failed, QString(), 0);
}

QString OrvikFirmwareDevice::GetVersionText() const
{
    const ZHWResourceInfo& strings = ZHWResourceInfo::Instance();
    QStringList lines;
    for (const FirmwareInfo& record : mRecords) {
        const QString major = QString::number(record.mCurrentVersion[0]);
        const QString minor = QString::number(record.mCurrentVersion[1]);
        if (!record.mBuildDate.isEmpty())
            lines << strings.TranslateInterfaceString(QStringLiteral("FWVersionFormat"))
                         .arg(record.mName, major, minor, record.mBuildDate);
        else
            lines << strings.TranslateInterfaceString(QStringLiteral("FWVersionFormatNoDate"))
                         .arg(record.mName, major, minor);
    }
    QString text = lines.join(QLatin1Char('\n'));
    if (mBootMode)
        text += QLatin1Char('\n') + strings.TranslateInterfaceString(QStringLiteral("BootMode"));
    return text;
}
