#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/firmware/FirmwareInfo.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <cstdint>

class FirmwareUpgradeManager;
class OrvikBLEDriver;
class UsbDriver;

// One device under the firmware upgrade manager's care: its drivers, its image records, the state of
// its upgrade and the progress range of the stage being written. The manager owns its devices; the
// drivers belong to their transports and are never freed here. Main thread, except that a family
// procedure runs its step on the manager's worker while the main thread only reads the state and sets
// the cancel request (both atomic).
class OrvikFirmwareDevice : public ZEventHandlerHost
{
public:
    enum State {
        Idle = 0,
        ToBeRequested = 1,
        // A step reset the device, which will re-enumerate.
        WaitingForReturn = 2,
        Upgrading = 3,
        Finished = 4,
        Failed = 5,
        // The user did not accept, or the link allows no upgrade.
        Declined = 6
    };
    // The hardware manager's interface type of a USB product id; it registers it at its construction.
    using InterfaceTypeLookup = int (*)(int productId);

    explicit OrvikFirmwareDevice(FirmwareUpgradeManager* manager);
    ~OrvikFirmwareDevice() override;

    static void SetInterfaceTypeLookup(InterfaceTypeLookup lookup);

    // Binds the driver; a driver sets the device id and interface type (and, over Bluetooth LE, the
    // device name).
    void SetUsbDriver(UsbDriver* driver);
    void SetBleDriver(OrvikBLEDriver* driver);
    UsbDriver* GetUsbDriver() const { return mUsbDriver; }
    OrvikBLEDriver* GetBleDriver() const { return mBleDriver; }
    // The connection kind of the USB driver; 0 without one.
    int GetConnectionKind() const;
    // Forgets the drivers that are not null and bound here.
    void Unbind(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);
    FirmwareUpgradeManager* GetManager() const { return mManager; }
    // The device's identity for as long as the process runs: the manager looks a device up by it
    // after each raise, since a handler may have removed it meanwhile.
    quint64 GetIdentity() const { return mIdentity; }

    const QString& GetIdentityText() const { return mIdentityText; }
    void SetIdentityText(const QString& text) { mIdentityText = text; }
    uint32_t GetInterfaceType() const { return mInterfaceType; }
    void SetInterfaceType(uint32_t type) { mInterfaceType = type; }
    int32_t GetState() const { return mState.load(); }
    void SetState(int32_t state) { mState.store(state); }
    bool IsCancelRequested() const { return mCancelRequested.load(); }
    void SetCancelRequested(bool requested) { mCancelRequested.store(requested); }
    bool IsBootMode() const { return mBootMode; }
    void SetBootMode(bool bootMode) { mBootMode = bootMode; }
    bool IsExtendedBootLoader() const { return mExtendedBootLoader; }
    void SetExtendedBootLoader(bool extended) { mExtendedBootLoader = extended; }
    bool IsForced() const { return mForced; }
    void SetForced(bool forced) { mForced = forced; }
    bool IsSecondStagePending() const { return mSecondStagePending; }
    void SetSecondStagePending(bool pending) { mSecondStagePending = pending; }
    bool IsBridgeImageWritten() const { return mBridgeImageWritten; }
    void SetBridgeImageWritten(bool written) { mBridgeImageWritten = written; }
    int32_t GetUniqueId() const { return mUniqueId; }
    void SetUniqueId(int32_t id) { mUniqueId = id; }
    const QString& GetTypeName() const { return mTypeName; }
    void SetTypeName(const QString& name) { mTypeName = name; }
    const QString& GetDeviceName() const { return mDeviceName; }
    void SetDeviceName(const QString& name) { mDeviceName = name; }
    uint32_t GetDeviceId() const { return mDeviceId; }
    void SetDeviceId(uint32_t id) { mDeviceId = id; }
    const QVector<FirmwareInfo>& GetRecords() const { return mRecords; }
    QVector<FirmwareInfo>& GetRecords() { return mRecords; }
    void SetRecords(const QVector<FirmwareInfo>& records) { mRecords = records; }
    bool IsWirelessConnection() const { return mWirelessConnection; }
    void SetWirelessConnection(bool wireless) { mWirelessConnection = wireless; }
    const QString& GetStatusMessage() const { return mStatusMessage; }
    uint32_t GetStageType() const { return mStageType; }
    int32_t GetProgressStart() const { return mProgressStart; }
    int32_t GetProgressEnd() const { return mProgressEnd; }
    void SetProgressRange(int32_t start, int32_t end);
    int32_t GetProgress() const { return mProgress; }

    // The image about to be written: its type and the display name of its table row (empty without).
    void SetStage(uint32_t firmwareType);
    // A programmer's percent of the running operation, mapped into the stage's range and raised as the
    // manager's status; a handler's cancel sets the cancel-requested flag.
    void ReportProgress(int percent);
    // Ends the upgrade: a running state becomes failed or succeeded, and the status says finished.
    void ReportResult(bool failed);
    // One line per record for the property panel, then "BootMode" after a line feed in boot mode.
    QString GetVersionText() const;
    // Rebuilds the record list and the boot-mode, extended-boot-loader and wireless-connection flags
    // from what the device says of itself over USB, Bluetooth LE or both; false when the device
    // cannot be served (its information or firmware version unreadable, its chip not recognised).
    bool TakeInventory();
    // Refreshes the boot-mode flags of an inventoried device from its USB side; false without a USB
    // driver or when its information cannot be read.
    bool CheckBootMode();
    // Stamps a new identifier (from the tick count and a process-wide counter) into the interface on
    // the USB driver where its product keeps one, and keeps it as the unique id; a unit stamped before
    // keeps its identifier. True once the identifier reads back where it was written (a configuration
    // record is only checked as taken); false without a driver, for a product that keeps none, or when
    // a transfer fails.
    bool WriteUniqueId();
    // Runs the STAPL program of the firmware folder's file through the Bluetooth LE driver's JTAG
    // port, its progress in 0 to 40 of this device's range; false when the player fails or a transfer
    // failed. Reports no result.
    bool LoadProgrammableLogicOverBle(const QString& fileName);
    // Replaces the handheld's datasheet folder with the sensor datasheets (".sds") of the local
    // datasheet folder and the language files of the language and of English. Every problem is
    // logged and the next file taken; false when a file could not be opened or written on the
    // handheld (or the handheld is gone), so that the upgrade reports the stage as failed.
    bool UploadDatasheetsToHandheld(const QString& languageCode);

private:
    void RaiseStatus(int32_t progress, bool finished, bool failed, const QString& message, uint32_t type);

    const quint64 mIdentity;
    QString mIdentityText;
    uint32_t mInterfaceType = 0;
    FirmwareUpgradeManager* mManager;
    UsbDriver* mUsbDriver = nullptr;
    OrvikBLEDriver* mBleDriver = nullptr;
    std::atomic<int32_t> mState { Idle };
    std::atomic<bool> mCancelRequested { false };
    bool mBootMode = false;
    bool mExtendedBootLoader = false;
    bool mForced = false;
    bool mSecondStagePending = false;
    bool mBridgeImageWritten = false;
    int32_t mUniqueId = 0;
    QString mTypeName;
    QString mDeviceName;
    uint32_t mDeviceId = 0;
    QVector<FirmwareInfo> mRecords;
    bool mWirelessConnection = false;
    QString mStatusMessage;
    uint32_t mStageType = 0;
    int32_t mProgressStart = 0;
    int32_t mProgressEnd = 100;
    int32_t mProgress = 0;
};
