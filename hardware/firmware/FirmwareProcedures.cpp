#include "hardware/firmware/FirmwareProcedures.h"

#include "framework/core/events/ZOneArgDelegate.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/firmware/BluetoothModuleFirmware.h"
#include "hardware/firmware/CJam.h"
#include "hardware/firmware/FirmwareFolder.h"
#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/FirmwareImageFiles.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/JamPlayer.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QtEndian>

namespace {
constexpr int32_t SensorBusFlashType = 11;
constexpr int32_t PsocBootloaderType = 25;
constexpr uint32_t ModuleStageType = 24;
constexpr uint32_t GorlamStageType = 7;
constexpr uint32_t FennetCpldStageType = 3;
// The universal interface's restart request (165) into its boot loader.
constexpr int UniversalBootLoaderMode = 1;
// The Strano datalogger's bare USB controller, and the commands that drop to it and end an upgrade.
constexpr int StranoControllerProduct = 8497;
constexpr int StranoDropToController = 101;
constexpr int StranoUpgraded = 84;
constexpr uint32_t StranoCpldStageType = 6;
constexpr uint32_t StranoMainStageType = 4;
// The wireless sensors' second-generation image, its last block (moved behind the used part) and
// the Kobri Cart, whose first generation resets its chip with mode 1.
constexpr int WirelessImageBytes = 0xB0000;
constexpr int WirelessTrailerBlock = 0xAF000;
constexpr int WirelessBlockBytes = 4096;
constexpr int KobriCartProduct = 1029;
// The handheld's stages, and the words of its restart command.
constexpr uint32_t HandheldMainStageType = 14;
constexpr uint32_t HandheldFpgaStageType = 15;
constexpr uint32_t HandheldPowerManagerStageType = 16;
constexpr uint32_t HandheldDatasheetStageType = 17;
constexpr quint32 HandheldRestartForFlashing = 0x00030101;
constexpr quint32 HandheldRestartAfterFlashing = 0x00000001;
constexpr quint32 HandheldRestartAfterDatasheets = 0x00010001;

// The unlock value a Bluetooth LE bridge takes before its flash is written, by the type of its first
// record. Not confirmed against the bridge firmware.
int32_t BleBridgeUnlockValue(int32_t firmwareType)
{
    return 0x5B00 | (firmwareType & 0xFF);
}

// The interface's USB device object for one step, shut down when the step ends.
class StepDevice
{
public:
    explicit StepDevice(UsbDriver* driver)
        : mDevice(driver)
    {
    }
    ~StepDevice() { mDevice.Shutdown(); }
    StepDevice(const StepDevice&) = delete;
    StepDevice& operator=(const StepDevice&) = delete;
    TolvaneDevice& Get() { return mDevice; }

private:
    TolvaneDevice mDevice;
};

// A programmer for one image, its progress going to the device.
void Bind(TolvaneProgrammer& programmer, OrvikFirmwareDevice& device, const FirmwareImage& image)
{
    programmer.Progress.AddHandler(ZOneArgDelegate(&device, &OrvikFirmwareDevice::ReportProgress));
    programmer.SetImage(image);
}

// An empty name (a record type without a table row) counts as not found.
bool Load(FirmwareImage& image, const QString& fileName, uint32_t base, uint32_t size, uint8_t fill)
{
    if (fileName.isEmpty())
        return false;
    return LoadFirmwareImage(image, FirmwareFolder::FindFirmwareFile(fileName), base, size, fill);
}

// Logs the line and reports failure; the procedure is finished.
bool Fail(OrvikFirmwareDevice& device, const QString& line)
{
    qWarning().noquote() << line;
    device.ReportResult(true);
    return true;
}

bool Succeed(OrvikFirmwareDevice& device)
{
    device.ReportResult(false);
    return true;
}

// False (failure reported) when the stamp did not take: a device is never reset without a way to
// know it again.
bool StampUniqueId(OrvikFirmwareDevice& device)
{
    if (device.WriteUniqueId())
        return true;
    Fail(device, QStringLiteral("Failed to write unique ID to ") + device.GetTypeName());
    return false;
}

// Not finished: the interface restarts into its boot loader and comes back.
bool ResetToBootLoader(OrvikFirmwareDevice& device, TolvaneDevice& usb)
{
    if (usb.ResetBleModule(0))
        return false;
    // Without the reset the device would never come back: waiting for it would never end.
    return Fail(device, QStringLiteral("Failed to reset ") + device.GetTypeName() + " to its boot loader");
}

bool HasModuleStage(const OrvikFirmwareDevice& device)
{
    return device.GetManager() && device.GetManager()->IsModuleStageSet();
}

// Without records nothing says which image to write.
bool NoRecords(OrvikFirmwareDevice& device)
{
    if (!device.GetRecords().isEmpty() && device.GetUsbDriver())
        return false;
    Fail(device, QStringLiteral("No firmware to write to ") + device.GetTypeName());
    return true;
}

// The main image of the boot loaders that take the sensor-bus flash write; false when it failed
// (reported).
bool WriteSensorBusFlash(OrvikFirmwareDevice& device, TolvaneDevice& usb, const QString& file)
{
    FirmwareImage image;
    if (!Load(image, file, 0x3000, 0x20000, 0)) {
        Fail(device, QStringLiteral("Failed to find firmware ") + file);
        return false;
    }
    TolvaneProgrammer programmer;
    programmer.SetUsbDevice(&usb);
    Bind(programmer, device, image);
    if (!programmer.WriteFirmwareToFlash()) {
        Fail(device, QStringLiteral("Failed to write firmware ") + file + "to device");
        return false;
    }
    return true;
}

// One run of the STAPL program with the action; false when it failed or a transfer did.
bool RunJam(CJam& jam, const QString& program, const char* action)
{
    jam.mIoCallCount = 0;
    const QByteArray path = FirmwareFolder::FindFirmwareFile(program).toLatin1();
    const char* const arguments[] = { "exe", action, path.constData() };
    return JamPlayerMain(jam, 3, arguments) == 0 && jam.mIoGood;
}
bool RestartHandheld(TolvaneDevice& usb, quint32 word)
{
    quint8 bytes[4] = {};
    qToLittleEndian<quint32>(word, bytes);
    return usb.SendHandheldCommand(0x100, 0, bytes, 4);
}

// A cancel asked for from the window ends the handheld's upgrade at its next check.
bool Cancelled(OrvikFirmwareDevice& device)
{
    if (!device.IsCancelRequested())
        return false;
    Fail(device, QStringLiteral("The upgrade of ") + device.GetTypeName() + " was cancelled.");
    return true;
}

// The power manager through its own boot loader; false when it failed (reported).
bool WriteHandheldPowerManager(OrvikFirmwareDevice& device, TolvaneDevice& usb)
{
    device.SetProgressRange(0, 5);
    device.SetStage(HandheldPowerManagerStageType);
    device.ReportProgress(0);
    FirmwareImage image;
    if (!Load(image, QStringLiteral("hvxMsp430.srec"), 0x8000, 0x6000, 0))
        return !Fail(device, QStringLiteral("Failed to read MSP430 PwrMgr firmware file."));
    if (!usb.SendHandheldCommand(0x108, 0))
        return !Fail(device, QStringLiteral("Failed to get the MSP430 version."));
    FirmwareStepWait::SleepMs(1000);
    if (!usb.SendHandheldCommand(0x101, 1))
        return !Fail(device, QStringLiteral("Failed to get the MSP430 version."));
    quint8 info[3] = {};
    int count = 0;
    if (!usb.ReadPowerManagerInfo(nullptr, info, int(sizeof info), count) || count != int(sizeof info))
        return !Fail(device, QStringLiteral("Failed to get the MSP430 version."));
    if (info[2] != 'B')
        return !Fail(device, QStringLiteral("HVX is not in MSP430 boot mode."));
    TolvaneProgrammer programmer;
    programmer.SetUsbDevice(&usb);
    Bind(programmer, device, image);
    if (!programmer.WriteHVXPowerManagerFirmware())
        return !Fail(device, QStringLiteral("Failed to write the HVX MSP430 firmware."));
    usb.SendHandheldCommand(0x107, 0);
    FirmwareStepWait::SleepMs(1000);
    usb.SendHandheldCommand(0x101, 1);
    return true;
}
} // namespace

bool DispatchFirmwareUpgrade(OrvikFirmwareDevice& device, uint32_t deviceId)
{
    switch (deviceId) {
    case 2:
        return RunFennetProcedure(device);
    case 3:
    case 8497:
        return RunStranoProcedure(device);
    case 5:
        return RunGorlamProcedure(device);
    case 6:
        return RunHandheldProcedure(device);
    case 9:
        return DispatchBrenxLinkUpgrade(device);
    case 10:
    case 11:
    case 256:
        return RunSensorBusFlashProcedure(device);
    case 12:
    case 14:
        return RunUniversalInterfaceProcedure(device);
    case 13:
    case 15:
    case 16:
    case 33:
        return RunPsocBootloaderProcedure(device);
    case 17:
        return RunBleBridgeProcedure(device);
    case 32:
        if (!device.GetRecords().isEmpty() && device.GetRecords().first().mGeneration == 2)
            return RunBleBridgeProcedure(device);
        return RunPsocBootloaderProcedure(device);
    default:
        if (deviceId >= 1024 && deviceId <= 1279 && device.GetBleDriver())
            return RunWirelessSensorProcedure(device);
        return true;
    }
}

bool DispatchBrenxLinkUpgrade(OrvikFirmwareDevice& device)
{
    const int32_t type = device.GetRecords().isEmpty() ? 0 : device.GetRecords().first().mFirmwareType;
    if (type == SensorBusFlashType)
        return RunSensorBusFlashProcedure(device);
    if (type == PsocBootloaderType)
        return RunPsocBootloaderProcedure(device);
    return Fail(device, QStringLiteral("Failed due to invalid BrenxLink type"));
}

bool RunSensorBusFlashProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    const FirmwareInfo first = device.GetRecords().first();
    device.SetStage(uint32_t(first.mFirmwareType));
    StepDevice usb(device.GetUsbDriver());
    if (device.IsBootMode()) {
        if (WriteSensorBusFlash(device, usb.Get(), first.mFileName))
            Succeed(device);
        return true;
    }
    if (!StampUniqueId(device))
        return true;
    return ResetToBootLoader(device, usb.Get());
}

bool RunPsocBootloaderProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    const FirmwareInfo first = device.GetRecords().first();
    const QString& file = first.mFileName;
    device.SetStage(uint32_t(first.mFirmwareType));
    StepDevice usb(device.GetUsbDriver());
    if (!StampUniqueId(device))
        return true;
    if (device.IsBootMode()) {
        FirmwareImage image;
        if (!Load(image, file, 0x6000, 0x20000, 0))
            return Fail(device, QStringLiteral("Failed to find firmware ") + file);
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, image);
        if (!programmer.WriteFirmwareRows())
            return Fail(device, QStringLiteral("Failed to write firmware ") + file + "to device");
        if (HasModuleStage(device)) {
            device.SetSecondStagePending(true);
            return false;
        }
        return Succeed(device);
    }
    if (!device.IsSecondStagePending())
        return ResetToBootLoader(device, usb.Get());
    device.SetSecondStagePending(false);
    device.SetStage(ModuleStageType);
    const bool updated
        = UpdateBluetoothModuleFirmware(device, usb.Get(), QStringLiteral("BrenxLinkAirBluetooth.dfu"));
    device.ReportResult(!updated);
    return true;
}

bool RunBleBridgeProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    const QVector<FirmwareInfo> records = device.GetRecords();
    const FirmwareInfo& first = records.first();
    const QString& file = first.mFileName;
    device.SetStage(uint32_t(first.mFirmwareType));
    StepDevice usb(device.GetUsbDriver());
    if (!StampUniqueId(device))
        return true;
    if (device.GetManager())
        device.GetManager()->SetModuleStage();
    if (device.IsBootMode()) {
        FirmwareImage image;
        if (!Load(image, file, 0x6000, 0x20000, 0))
            return Fail(device, QStringLiteral("Failed to find firmware ") + file);
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        programmer.SetUnlockValue(BleBridgeUnlockValue(first.mFirmwareType));
        Bind(programmer, device, image);
        if (!programmer.WriteFirmwareToBleBridge())
            return Fail(device, QStringLiteral("Failed to write firmware ") + file + "to device");
        device.SetSecondStagePending(true);
        return false;
    }
    if (!device.IsSecondStagePending())
        return ResetToBootLoader(device, usb.Get());
    device.SetSecondStagePending(false);
    if (records.size() < 2)
        return Fail(device, QStringLiteral("Failed to define BleBridge firmware ") + file);
    const FirmwareInfo& bridge = records[1];
    device.SetStage(uint32_t(bridge.mFirmwareType));
    FirmwareImage image;
    if (!Load(image, bridge.mFileName, 0, 0xB0000, 0xFF))
        return Fail(device, QStringLiteral("Failed to find BleBridge firmware ") + bridge.mFileName);
    TolvaneProgrammer programmer;
    programmer.SetUsbDevice(&usb.Get());
    Bind(programmer, device, image);
    if (!programmer.WriteFirmwareToCC26xx(first.mGeneration == 1))
        return Fail(
            device, QStringLiteral("Failed to write BleBridge firmware ") + bridge.mFileName + "to device");
    return Succeed(device);
}

bool RunUniversalInterfaceProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    const FirmwareInfo first = device.GetRecords().first();
    device.SetStage(uint32_t(first.mFirmwareType));
    device.ReportProgress(0);
    RQ940Device universal;
    universal.SetUsbDriver(device.GetUsbDriver());
    const bool generationTwo = first.mGeneration == 2;
    if (device.IsBootMode() || !generationTwo) {
        FirmwareImage image;
        const bool loaded = generationTwo ? Load(image, first.mFileName, 0x1D000000, 0x100000, 0)
                                          : Load(image, first.mFileName, 0, 0x200000, 0);
        if (!loaded) {
            universal.Shutdown();
            return Fail(device, QStringLiteral("Failed to get RQ620/RQ940 firmware."));
        }
        TolvaneProgrammer programmer;
        programmer.SetUniversalDevice(&universal);
        Bind(programmer, device, image);
        const bool written = generationTwo ? programmer.WriteUniversalInterfaceFirmware()
                                           : programmer.CopyFirmwareToConfigEeprom();
        universal.Shutdown();
        if (!written)
            return Fail(device, QStringLiteral("Failed to write RQ620/RQ940 firmware."));
        device.ReportProgress(100);
        FirmwareStepWait::SleepMs(1000);
        return Succeed(device);
    }
    if (!StampUniqueId(device)) {
        universal.Shutdown();
        return true;
    }
    const bool sent = universal.Restart(UniversalBootLoaderMode);
    universal.Shutdown();
    if (!sent)
        return Fail(
            device, QStringLiteral("Failed to reset ") + device.GetTypeName() + " to its boot loader");
    return false;
}

bool RunGorlamProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    FirmwareImage image;
    if (!Load(image, QStringLiteral("Gorlam.s19"), 0, 0x30000, 0))
        return Fail(device, QStringLiteral("Failed to get Gorlam firmware."));
    device.SetProgressRange(0, 50);
    device.SetStage(GorlamStageType);
    device.ReportProgress(0);
    StepDevice usb(device.GetUsbDriver());
    TolvaneProgrammer programmer;
    programmer.SetUsbDevice(&usb.Get());
    Bind(programmer, device, image);
    if (!programmer.WriteFirmwareToConfigEeprom())
        return Fail(device, QStringLiteral("Failed to write Gorlam firmware to config EEPROM."));
    // The interface copies the image out of its configuration EEPROM meanwhile.
    device.SetProgressRange(50, 100);
    for (int percent = 0; percent < 100; percent += 4) {
        device.ReportProgress(percent);
        FirmwareStepWait::SleepMs(500);
    }
    return Succeed(device);
}

bool RunFennetProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    const QVector<FirmwareInfo> records = device.GetRecords();
    const FirmwareInfo& first = records.first();
    if (FirmwareInfo::CompareVersions(first.mCurrentVersion, { 2, 0, 0, 0 }) >= 0 || device.IsBootMode())
        return RunSensorBusFlashProcedure(device);

    StepDevice usb(device.GetUsbDriver());
    const bool cpldDue = (records.size() >= 2 && records[1].IsOlderThanShipped()) || device.IsForced();
    if (cpldDue) {
        device.SetStage(FennetCpldStageType);
        device.ReportProgress(0);
        FirmwareImage boot;
        if (!Load(boot, QStringLiteral("mfgprog.hex"), 0, 0x30000, 0))
            return Fail(device, QStringLiteral("Failed to find mfgprog firmware."));
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, boot);
        if (!programmer.LoadControllerRam())
            return Fail(device, QStringLiteral("Failed to write mfgprog firmware to device."));
        int major = 0;
        int minor = 0;
        char letter[2] = {};
        if (!usb.Get().ReadInterfaceInfo(major, minor, letter, int(sizeof letter)) || letter[0] != 'M')
            return Fail(device, QStringLiteral("Failed to run Fennet boot firmware."));
        CJam jam;
        jam.mFirmwareDevice = &device;
        jam.mUsbDevice = &usb.Get();
        jam.mExpectedCallCount = 820;
        jam.mIoGood = true;
        device.SetProgressRange(0, 50);
        if (!RunJam(jam, QStringLiteral("usb.jam"), "-aPROGRAM"))
            return Fail(device, QStringLiteral("Failed to program CPLD."));
        device.SetProgressRange(50, 100);
        if (!RunJam(jam, QStringLiteral("usb.jam"), "-aVERIFY"))
            return Fail(device, QStringLiteral("Failed to verify CPLD."));
    }
    if (!first.IsOlderThanShipped() && !device.IsForced())
        return Succeed(device);
    FirmwareImage image;
    if (!Load(image, QStringLiteral("Fennet.hex"), 0, 0x30000, 0))
        return Fail(device, QStringLiteral("Failed to find new Fennet firmware."));
    TolvaneProgrammer programmer;
    programmer.SetUsbDevice(&usb.Get());
    Bind(programmer, device, image);
    if (!programmer.LoadControllerRam())
        return Fail(device, QStringLiteral("Failed to write Fennet firmware to device."));
    return Succeed(device);
}

bool RunStranoProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    StepDevice usb(device.GetUsbDriver());
    device.ReportProgress(0);
    if (device.GetUsbDriver()->GetProductId() != StranoControllerProduct) {
        if (usb.Get().SendStranoCommand(StranoDropToController))
            return false;
        return Fail(
            device, QStringLiteral("Failed to reset ") + device.GetTypeName() + " to its USB controller");
    }
    FirmwareImage boot;
    if (!Load(boot, QStringLiteral("StranoBoot.hex"), 0, 0x30000, 0))
        return Fail(device, QStringLiteral("Failed to find Strano boot programming firmware."));
    {
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, boot);
        if (!programmer.LoadControllerRam())
            return Fail(
                device, QStringLiteral("Failed to write Strano boot programming firmware to device."));
    }

    QVector<FirmwareInfo>& records = device.GetRecords();
    bool cpldDue = false;
    if (records.size() >= 2) {
        quint8 byte = 0;
        int count = 0;
        // The CPLD's version as the boot programming firmware reads it: 165 to 170 only.
        if (usb.Get().ReadStranoMemory(&byte, 0x3FFF, 1, count) && count == 1 && byte >= 165 && byte <= 170)
            records[1].mCurrentVersion = { 1, 167 - int(byte), 0, 0 };
        const FirmwareInfo::Version& shipped = records[0].mShippedVersion;
        cpldDue
            = ((shipped[0] > 1 || shipped[1] > 19) && records[1].IsOlderThanShipped()) || device.IsForced();
    }
    if (cpldDue) {
        CJam jam;
        jam.mFirmwareDevice = &device;
        jam.mUsbDevice = &usb.Get();
        jam.mExpectedCallCount = 820;
        jam.mIoGood = true;
        device.SetProgressRange(0, 40);
        device.SetStage(StranoCpldStageType);
        device.ReportProgress(0);
        if (!RunJam(jam, QStringLiteral("pemmick.jam"), "-aPROGRAM"))
            return Fail(device, QStringLiteral("Failed to program Strano CPLD."));
        device.SetProgressRange(40, 80);
        if (!RunJam(jam, QStringLiteral("pemmick.jam"), "-aVERIFY"))
            return Fail(device, QStringLiteral("Failed to verify Strano CPLD."));
    }
    if (records[0].IsOlderThanShipped() || device.IsForced()) {
        device.SetProgressRange(cpldDue ? 80 : 0, 100);
        device.SetStage(StranoMainStageType);
        device.ReportProgress(0);
        FirmwareImage image;
        if (!Load(image, QStringLiteral("Strano.hex"), 0, 0x30000, 0))
            return Fail(device, QStringLiteral("Failed to find Strano firmware."));
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, image);
        if (!programmer.WriteStranoMainFirmware())
            return Fail(device, QStringLiteral("Failed to write Strano firmware to device."));
    }
    Succeed(device);
    usb.Get().SendStranoCommand(StranoUpgraded);
    return true;
}

bool RunHandheldProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    QVector<FirmwareInfo>& records = device.GetRecords();
    const auto due = [&](int index) {
        return (index < records.size() && records[index].IsOlderThanShipped()) || device.IsForced();
    };
    StepDevice usb(device.GetUsbDriver());
    if (!device.IsBootMode() && !device.IsExtendedBootLoader()) {
        if (device.GetUniqueId() == 0) {
            device.SetProgressRange(0, 100);
            device.SetStage(0);
            device.ReportProgress(0);
            if (!StampUniqueId(device))
                return true;
            if (!RestartHandheld(usb.Get(), HandheldRestartForFlashing))
                return Fail(device,
                    QStringLiteral("Failed to reset ") + device.GetTypeName() + " to its boot loader");
            return false;
        }
        // Back in its new firmware: the datasheets.
        device.SetProgressRange(90, 100);
        device.SetStage(HandheldDatasheetStageType);
        device.ReportProgress(0);
        if (due(3) && !device.UploadDatasheetsToHandheld(ZHWResourceInfo::Instance().GetLanguageCode()))
            return Fail(device, QStringLiteral("Failed to write datasheets to the HVX."));
        Succeed(device);
        RestartHandheld(usb.Get(), HandheldRestartAfterDatasheets);
        return true;
    }

    if (device.IsBootMode()) {
        FirmwareImage boot;
        if (!Load(boot, QStringLiteral("hvxbootx.srec"), 0x20000000, 0x20000, 0))
            return Fail(device, QStringLiteral("Failed to find HVX extended bootloader firmware."));
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, boot);
        if (!programmer.RunRamImage())
            return Fail(
                device, QStringLiteral("Failed to write HVX extended bootloader firmware to device."));
    }
    FirmwareStepWait::SleepMs(1000);
    if (Cancelled(device))
        return true;
    int major = 0;
    int minor = 0;
    char letter[2] = {};
    if (!usb.Get().ReadInterfaceInfo(major, minor, letter, int(sizeof letter)) || letter[0] != 'X')
        return Fail(device, QStringLiteral("Failed to get extended boot loader firmware version."));
    if (due(2) && !WriteHandheldPowerManager(device, usb.Get()))
        return true;
    if (Cancelled(device))
        return true;
    if (due(1)) {
        device.SetProgressRange(5, 20);
        device.SetStage(HandheldFpgaStageType);
        device.ReportProgress(0);
        FirmwareImage image;
        if (!LoadBinaryFirmware(image, FirmwareFolder::FindFirmwareFile(QStringLiteral("hvxFpga.rbf"))))
            return Fail(device, QStringLiteral("Failed to read FPGA Configuration file."));
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, image);
        if (!programmer.WriteFirmwareThroughRam())
            return Fail(device, QStringLiteral("Failed to write the HVX FPGA config to flash."));
    }
    if (Cancelled(device))
        return true;
    if (due(0)) {
        device.SetProgressRange(20, 90);
        device.SetStage(HandheldMainStageType);
        device.ReportProgress(0);
        FirmwareImage image;
        if (!Load(
                image, QStringLiteral("hvx.srec"), 0x10000000, TolvaneProgrammer::HandheldMainImageBytes, 0))
            return Fail(device, QStringLiteral("Failed to read the HVX main firmware."));
        // A file ending in a blank line keeps the reader's slack past the window: never device memory.
        image.mData.truncate(int(TolvaneProgrammer::HandheldMainImageBytes));
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, image);
        if (!programmer.WriteHVXMainFirmware())
            return Fail(device, QStringLiteral("Failed to write the HVX main firmware to flash."));
        // New firmware takes the datasheets again.
        if (records.size() >= 4)
            records[3].mCurrentVersion = { 0, 0, 0, 0 };
    }
    if (device.GetUniqueId() == 0 && !StampUniqueId(device))
        return true;
    if (Cancelled(device))
        return true;
    Succeed(device);
    RestartHandheld(usb.Get(), HandheldRestartAfterFlashing);
    return false;
}

bool CutWirelessImage(QByteArray& image)
{
    if (image.size() != WirelessImageBytes) {
        qWarning("Firmware image size is incorrect: %d/%d", int(image.size()), WirelessImageBytes);
        return false;
    }
    int last = 0;
    for (int offset = WirelessTrailerBlock - 1; offset >= 1; --offset) {
        if (quint8(image[offset]) != 0xFF) {
            last = offset;
            break;
        }
    }
    const int cut = last == 0 ? 0 : (last / WirelessBlockBytes + 1) * WirelessBlockBytes;
    image.replace(cut, WirelessBlockBytes, image.mid(WirelessTrailerBlock, WirelessBlockBytes));
    image.truncate(cut + WirelessBlockBytes);
    return true;
}

bool RunWirelessSensorProcedure(OrvikFirmwareDevice& device)
{
    if (device.GetRecords().isEmpty() || !device.GetBleDriver())
        return Fail(device, QStringLiteral("No firmware to write to ") + device.GetTypeName());
    if (device.GetUsbDriver())
        return RunWirelessSensorUsbProcedure(device);
    const FirmwareInfo first = device.GetRecords().first();
    const bool generationTwo = first.mGeneration == 2;
    device.SetStage(uint32_t(first.mFirmwareType));
    FirmwareImage image;
    if (!Load(image, first.mFileName, 0, generationTwo ? WirelessImageBytes : 0x20000, 0xFF))
        return Fail(device, QStringLiteral("Failed to find firmware ") + first.mFileName);
    if (generationTwo && !CutWirelessImage(image.mData)) {
        device.ReportResult(true);
        return true;
    }
    device.SetState(OrvikFirmwareDevice::Upgrading);
    TolvaneProgrammer programmer;
    programmer.SetBleDriver(device.GetBleDriver());
    Bind(programmer, device, image);
    if (!programmer.WriteFirmwareToBleModule(generationTwo))
        return Fail(device, QStringLiteral("Failed to write firmware ") + first.mFileName + " to device");
    return Succeed(device);
}

bool RunWirelessSensorUsbProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    StepDevice usb(device.GetUsbDriver());
    const auto bridgeDue = [&] {
        const QVector<FirmwareInfo>& records = device.GetRecords();
        return records.size() >= 2
            && ((records[1].IsOlderThanShipped() && !records[1].MeetsRequiredVersion()) || device.IsForced());
    };
    if (!device.IsBootMode() && bridgeDue() && !device.IsBridgeImageWritten()) {
        if (!StampUniqueId(device))
            return true;
        return ResetToBootLoader(device, usb.Get());
    }
    if (!device.IsBootMode()) {
        if (!device.TakeInventory() || device.GetRecords().isEmpty())
            return Fail(device, QStringLiteral("Failed to read the firmware of ") + device.GetTypeName());
        const FirmwareInfo first = device.GetRecords().first();
        device.SetBridgeImageWritten(false);
        if (!first.IsOlderThanShipped() && !device.IsForced())
            return Succeed(device);
        device.SetProgressRange(10, 100);
        device.SetStage(uint32_t(first.mFirmwareType));
        FirmwareImage image;
        if (!Load(image, first.mFileName, 0, first.mGeneration == 2 ? WirelessImageBytes : 0x20000, 0xFF))
            return Fail(device, QStringLiteral("Failed to find firmware ") + first.mFileName);
        TolvaneProgrammer programmer;
        programmer.SetUsbDevice(&usb.Get());
        Bind(programmer, device, image);
        const bool cart = device.GetUsbDriver()->GetProductId() == KobriCartProduct && first.mGeneration == 1;
        if (!programmer.WriteFirmwareToCC26xx(cart))
            return Fail(device, QStringLiteral("Failed to write firmware ") + first.mFileName + " to device");
        // The sensor restarts into its new image: its driver goes back to the USB managers.
        if (device.GetManager())
            device.GetManager()->SetDriverToRelease(device.GetUsbDriver());
        return Succeed(device);
    }
    if (!StampUniqueId(device))
        return true;
    const QVector<FirmwareInfo> records = device.GetRecords();
    if (records.size() < 2)
        return Fail(device, QStringLiteral("No USBBridge firmware specified for this device"));
    const FirmwareInfo& bridge = records[1];
    const bool generationTwo = bridge.mGeneration == 2;
    device.SetProgressRange(0, 10);
    device.SetStage(uint32_t(bridge.mFirmwareType));
    FirmwareImage image;
    const bool loaded = generationTwo ? Load(image, bridge.mFileName, 0xC000, 0x2000, 0xFF)
                                      : Load(image, bridge.mFileName, 0x2000, 0x6000, 0xFF);
    if (!loaded)
        return Fail(device, QStringLiteral("Failed to find firmware ") + bridge.mFileName);
    TolvaneProgrammer programmer;
    programmer.SetUsbDevice(&usb.Get());
    Bind(programmer, device, image);
    const bool written
        = generationTwo ? programmer.WriteFirmwareToUsbBridge() : programmer.WriteFirmwareToUsbBridgeGen1();
    if (!written)
        return Fail(device, QStringLiteral("Failed to write firmware ") + bridge.mFileName + "to device");
    device.SetBridgeImageWritten(true);
    return false;
}

bool RunSkerrit2ModuleProcedure(OrvikFirmwareDevice& device)
{
    if (NoRecords(device))
        return true;
    const FirmwareInfo first = device.GetRecords().first();
    device.SetStage(uint32_t(first.mFirmwareType));
    StepDevice usb(device.GetUsbDriver());
    if (!StampUniqueId(device))
        return true;
    if (device.IsBootMode()) {
        if (!WriteSensorBusFlash(device, usb.Get(), first.mFileName))
            return true;
        if (HasModuleStage(device)) {
            device.SetSecondStagePending(true);
            return false;
        }
        return Succeed(device);
    }
    if (device.IsSecondStagePending()) {
        device.SetSecondStagePending(false);
        if (!HasModuleStage(device))
            return Succeed(device);
        device.SetStage(ModuleStageType);
        const bool updated
            = UpdateBluetoothModuleFirmware(device, usb.Get(), QStringLiteral("Skerrit2Bluetooth.dfu"));
        device.ReportResult(!updated);
        return true;
    }
    return ResetToBootLoader(device, usb.Get());
}

void RegisterFirmwareProcedures()
{
    static const uint32_t Ids[] = { 2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 32, 33, 256, 8497 };
    const auto registerId = [](uint32_t id) {
        FirmwareProcedureTable::Register(
            id, [id](OrvikFirmwareDevice& device) { return DispatchFirmwareUpgrade(device, id); });
    };
    for (uint32_t id : Ids)
        registerId(id);
    for (uint32_t id = 1024; id <= 1279; ++id)
        registerId(id);
}
