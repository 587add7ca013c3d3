#include "hardware/firmware/FirmwareTable.h"

#include "hardware/firmware/FirmwareFolder.h"
#include "hardware/firmware/FirmwareVersionsFile.h"

#include <QFile>
#include <QHash>
#include <QtDebug>
#include <iterator>

namespace {

// The datasheets of the handheld count as shipped at 1.0 without a line of their own.
constexpr uint32_t DatasheetsVersion = 0x10000;
// Far more lines than there are images; a longer file is not one the program shipped.
constexpr int MaxVersionLines = 4096;

FirmwareTable::Row Rows[] = {
    // Interfaces, handheld, accessories and modules.
    { 2, "MfgProg.hex", "Fennet Mfg", 0, 0 },
    { 3, "usb.jam", "Fennet CPLD", 0, 0 },
    { 4, "Strano.hex", "Strano", 0, 0 },
    { 5, "StranoBoot.hex", "Strano Bootloader", 0, 0 },
    { 6, "pemmick.jam", "Strano CPLD", 0, 0 },
    { 7, "Gorlam.S19", "Gorlam", 0, 0 },
    { 8, "Fennet2.hex", "Fennet A", 0, 0 },
    { 9, "Usb2Serial2.hex", "USB To Serial A", 0, 0 },
    { 10, "BrenxLinkAir.cyacd", "BrenxLink Air", 0, 0 },
    { 11, "BrenxLink.hex", "Brenx Link", 0, 0 },
    { 12, "brenx_link_fpga.stp", "Brenx Link", 0, 0 },
    { 26, "Spectrometer.cyacd", "Spectrometer", 0, 0 },
    { 44, "Spectrometer2.hex", "Spectrometer2", 0, 0 },
    { 27, "Polarimeter.cyacd", "Polarimeter", 0, 0 },
    { 13, "hvxbootx.srec", "HVX Ext BootLoader", 0, 0 },
    { 14, "hvx.srec", "HVX Main", 0, 0 },
    { 15, "hvxFPGA.rbf", "HVX FPGA", 0, 0 },
    { 16, "hvxMSP430.srec", "HVX PowerMgr", 0, 0 },
    { 17, "datasheets", "Datasheets", DatasheetsVersion, 0 },
    { 18, "ZIZ.hex", "Function Generator", 0, 0 },
    { 19, "ZIZ_top.stp", "Function Generator FPGA", 0, 0 },
    { 20, "Skerrit2.hex", "Skerrit2", 0, 0 },
    { 22, "RQ940.hex", "RQ940", 0, 0 },
    { 42, "RQ9402.hex", "RQ940", 0, 0 },
    { 28, "RQ620.hex", "RQ620", 0, 0 },
    { 43, "RQ6202.hex", "RQ620", 0, 0 },
    { 46, "RQ6203.hex", "RQ620", 0, 0 },
    { 23, "Skerrit2Bluetooth.dfu", "iWRAP4", 0, 0 },
    { 24, "BrenxLinkAirBluetooth.dfu", "iWRAP5", 0, 0 },
    { 25, "BrenxLink2.cyacd", "Brenx Link", 0, 0 },
    { 29, "UsbBridge.hex", "Usb Bridge", 0, 0 },
    { 40, "UsbBridge2.hex", "Usb Bridge", 0, 0 },
    { 30, "FanCart.hex", "Fan Cart", 0, 0 },
    { 33, "BallisticCart.hex", "Ballistic Cart", 0, 0 },
    { 34, "VisualVector.hex", "Visual Vector", 0, 0 },
    { 36, "KobriCartMotor.hex", "Kobri Cart Motor", 0, 0 },
    { 49, "TriggerDropper.hex", "Trigger Dropper", 0, 0 },
    { 37, "Linefollower.hex", "Line Follower", 0, 0 },
    { 38, "Greenhouse.hex", "Greenhouse", 0, 0 },
    { 39, "RangeFinder.hex", "Range Finder", 0, 0 },
    { 47, "ActuvoVoltageSensor.hex", "Actuvo Voltage Sensor", 0, 0 },
    { 31, "AS7262.bin", "AS7262", 0, 0 },
    { 32, "BrenxVanto.cyacd", "Brenx Vanto", 0, 0 },
    { 35, "BrenxVanto2.cyacd", "Brenx Vanto2", 0, 0 },
    { 41, "BrenxVanto3.hex", "Brenx Vanto3", 0, 0 },
    { 45, "BleBridge.hex", "Ble Bridge", 0, 0 },
    { 48, "FuncGenNco.jam", "Kobri Power FPGA", 0, 0 },
    // Wireless sensors, first generation: the type is the sensor's Bluetooth LE device id.
    { 1024, "Skerrit3.hex", "Skerrit3", 0, 0 },
    { 1037, "LightSource.hex", "Light Source", 0, 0 },
    { 1029, "KobriCart.hex", "Kobri Cart", 0, 0 },
    { 1047, "NimboAccelAltimeter.hex", "Accel Altimeter", 0, 0 },
    { 1051, "NimboACDCModule.hex", "AC/DC Module", 0, 0 },
    { 1067, "NimboAirQuality.hex", "Air Quality", 0, 0 },
    { 1040, "NimboBloodPressure.hex", "Blood Pressure", 0, 0 },
    { 1068, "NimboCharge.hex", "Charge", 0, 0 },
    { 1034, "NimboCO2.hex", "CO2", 0, 0 },
    { 1056, "NimboKiwet.hex", "Kiwet", 0, 0 },
    { 1038, "NimboColorimeter.hex", "Colorimeter", 0, 0 },
    { 1066, "NimboCO.hex", "CO", 0, 0 },
    { 1033, "NimboConductivity.hex", "Conductivity", 0, 0 },
    { 1057, "NimboActuvo.hex", "Actuvo", 0, 0 },
    { 1032, "NimboCurrent.hex", "Current", 0, 0 },
    { 1035, "NimboCurrentModule.hex", "Current Module", 0, 0 },
    { 1050, "NimboDiffraction.hex", "Diffraction", 0, 0 },
    { 1043, "NimboDropCounter.hex", "Drop Counter", 0, 0 },
    { 1063, "NimboEKG.hex", "EKG", 0, 0 },
    { 1028, "NimboForceAccel.hex", "Force", 0, 0 },
    { 1059, "NimboForcePlatform.hex", "Force Platform", 0, 0 },
    { 1060, "NimboForcePlatform.hex", "Force Platform 2D", 0, 0 },
    { 1064, "NimboGM.hex", "GM", 0, 0 },
    { 1030, "NimboLight.hex", "Light", 0, 0 },
    { 1039, "NimboLoadCell.hex", "Load Cell", 0, 0 },
    { 1044, "NimboMagField.hex", "Mag Field", 0, 0 },
    { 1065, "NimboMeltTemp.hex", "Melt Temp", 0, 0 },
    { 1042, "NimboMotion.hex", "Motion", 0, 0 },
    { 1049, "NimboO2.hex", "O2", 0, 0 },
    { 1045, "NimboOpticalDO.hex", "Optical DO", 0, 0 },
    { 1026, "NimboPH.hex", "PH", 0, 0 },
    { 1062, "NimboPolarimeter.hex", "Polarimeter", 0, 0 },
    { 1061, "NimboPowerMeter.hex", "Power Meter", 0, 0 },
    { 1027, "NimboPressure.hex", "Pressure", 0, 0 },
    { 1041, "NimboRotaryMotion.hex", "Rotary Motion", 0, 0 },
    { 1048, "NimboKobriGate.hex", "Kobri Gate", 0, 0 },
    { 1055, "NimboSoilMoisture.hex", "Soil Moisture", 0, 0 },
    { 1052, "NimboSound.hex", "Sound", 0, 0 },
    { 1058, "NimboSpirometer.hex", "Spirometer", 0, 0 },
    { 1025, "NimboTemp.hex", "Temp", 0, 0 },
    { 1046, "NimboTempLink.hex", "Temp Link", 0, 0 },
    { 1031, "NimboVoltage.hex", "Voltage", 0, 0 },
    { 1036, "NimboWeather.hex", "Weather", 0, 0 },
    // Wireless sensors, second generation: the device id + 256.
    { 1280, "Skerrit32.hex", "Skerrit3", 0, 0 },
    { 1285, "KobriCart2.hex", "Kobri Cart", 0, 0 },
    { 1303, "NimboAccelAltimeter2.hex", "Accel Altimeter", 0, 0 },
    { 1307, "NimboACDCModule2.hex", "AC/DC Module", 0, 0 },
    { 1323, "NimboAirQuality2.hex", "Air Quality", 0, 0 },
    { 1331, "NimboBarometer.hex", "Barometer", 0, 0 },
    { 1296, "NimboBloodPressure2.hex", "Blood Pressure2 ", 0, 0 },
    { 1324, "NimboCharge2.hex", "Charge", 0, 0 },
    { 1290, "NimboCO22.hex", "CO2", 0, 0 },
    { 1312, "NimboKiwet2.hex", "Kiwet", 0, 0 },
    { 1289, "NimboConductivity2.hex", "Conductivity", 0, 0 },
    { 1327, "NimboCondDisplay.hex", "Conductivity", 0, 0 },
    { 1294, "NimboColorimeter2.hex", "Colorimeter", 0, 0 },
    { 1332, "NimboColorimeter3.hex", "Colorimeter2", 0, 0 },
    { 1288, "NimboCurrent2.hex", "Current", 0, 0 },
    { 1291, "NimboCurrentModule2.hex", "Current Module", 0, 0 },
    { 1306, "NimboDiffraction2.hex", "Diffraction", 0, 0 },
    { 1299, "NimboDropCounter2.hex", "Drop Counter", 0, 0 },
    { 1319, "NimboEKG2.hex", "EKG", 0, 0 },
    { 1328, "NimboEthanol.hex", "Ethanol", 0, 0 },
    { 1284, "NimboForceAccel2.hex", "Force", 0, 0 },
    { 1315, "NimboForcePlatform2.hex", "Force Platform", 0, 0 },
    { 1316, "NimboForcePlatform2.hex", "Force Platform 2D", 0, 0 },
    { 1320, "NimboGM2.hex", "GM", 0, 0 },
    { 1330, "NimboHandDynamometer.hex", "Hand Dynamometer", 0, 0 },
    { 1286, "NimboLight2.hex", "Light", 0, 0 },
    { 1309, "NimboLightA2.hex", "LightA", 0, 0 },
    { 1295, "NimboLoadCell2.hex", "Load Cell", 0, 0 },
    { 1300, "NimboMagField2.hex", "Mag Field", 0, 0 },
    { 1321, "NimboMeltTemp2.hex", "Melt Temp", 0, 0 },
    { 1298, "NimboMotion2.hex", "Motion", 0, 0 },
    { 1305, "NimboO22.hex", "O2", 0, 0 },
    { 1301, "NimboOpticalDO2.hex", "Optical DO", 0, 0 },
    { 1282, "NimboPH2.hex", "PH", 0, 0 },
    { 1325, "NimboPHDisplay.hex", "PH Display", 0, 0 },
    { 1318, "NimboPolarimeter2.hex", "Polarimeter", 0, 0 },
    { 1283, "NimboPressure2.hex", "Pressure", 0, 0 },
    { 1297, "NimboRotaryMotion2.hex", "Rotary Motion", 0, 0 },
    { 1304, "NimboKobriGate2.hex", "Kobri Gate", 0, 0 },
    { 1329, "NimboKobriPower.hex", "Kobri Power Supply", 0, 0 },
    { 1333, "NimboKobriVI.hex", "Kobri VI Meter", 0, 0 },
    { 1311, "NimboSoilMoisture2.hex", "Soil Moisture", 0, 0 },
    { 1308, "NimboSound2.hex", "Sound", 0, 0 },
    { 1314, "NimboSpirometer2.hex", "Spirometer", 0, 0 },
    { 1281, "NimboTemp2.hex", "Temp", 0, 0 },
    { 1326, "NimboTempDisplay.hex", "Temp", 0, 0 },
    { 1302, "NimboTempLink2.hex", "Temp Link", 0, 0 },
    { 1287, "NimboVoltage2.hex", "Voltage", 0, 0 },
    { 1292, "NimboWeather2.hex", "Weather", 0, 0 },
};

constexpr int RowCount = int(std::size(Rows));

int16_t Major(uint32_t version)
{
    return int16_t(uint16_t(version >> 16));
}

uint16_t Minor(uint32_t version)
{
    return uint16_t(version & 0xFFFF);
}

} // namespace

int FirmwareTable::GetRowCount()
{
    return RowCount;
}

const FirmwareTable::Row& FirmwareTable::GetRow(int index)
{
    return Rows[qBound(0, index, RowCount - 1)];
}

const FirmwareTable::Row* FirmwareTable::FindRow(int32_t firmwareType)
{
    for (const Row& row : Rows) {
        if (row.mFirmwareType == firmwareType)
            return &row;
    }
    return nullptr;
}

QString FirmwareTable::GetDisplayName(int32_t firmwareType)
{
    const Row* row = FindRow(firmwareType);
    return row ? QString::fromLatin1(row->mDisplayName) : QString();
}

uint32_t FirmwareTable::GetShippedVersion(int32_t firmwareType)
{
    const Row* row = FindRow(firmwareType);
    return row ? row->mShippedVersion : 0;
}

void FirmwareTable::LoadFirmwareVersions()
{
    if (Rows[0].mShippedVersion != 0)
        return;
    QFile file(FirmwareFolder::FindFirmwareFile(QStringLiteral("versions.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("FirmwareTable::LoadFirmwareVersions : cannot open %s: %s; no shipped versions are known",
            qPrintable(file.fileName()), qPrintable(file.errorString()));
        return;
    }
    ReadVersions(file);
}

void FirmwareTable::ReadVersions(QIODevice& file)
{
    const QVector<FirmwareVersionsFile::Line> lines = FirmwareVersionsFile::Read(file, MaxVersionLines);
    // The first line for a file wins.
    QHash<QString, const FirmwareVersionsFile::Line*> first;
    for (const FirmwareVersionsFile::Line& line : lines) {
        const QString key = line.mFileName.toLower();
        if (!first.contains(key))
            first.insert(key, &line);
    }
    for (Row& row : Rows) {
        if (!*row.mFileName)
            continue;
        const FirmwareVersionsFile::Line* line = first.value(QString::fromLatin1(row.mFileName).toLower());
        if (!line)
            continue;
        row.mShippedVersion = line->mShippedVersion;
        row.mRequiredVersion = line->mRequiredVersion;
    }
}

bool FirmwareTable::FillFromFirmwareTable(QVector<FirmwareInfo>& records)
{
    for (FirmwareInfo& record : records) {
        const Row* row = FindRow(record.mFirmwareType);
        if (!row) {
            qWarning("Could not find firmware info for firmware type %d", record.mFirmwareType);
            continue;
        }
        record.mFileName = QString::fromLatin1(row->mFileName);
        record.mName = QString::fromLatin1(row->mDisplayName);
        record.mShippedVersion[0] = Major(row->mShippedVersion);
        record.mShippedVersion[1] = Minor(row->mShippedVersion);
        record.mRequiredVersion[0] = Major(row->mRequiredVersion);
        record.mRequiredVersion[1] = Minor(row->mRequiredVersion);
    }
    return true;
}

void FirmwareTable::ResetVersions()
{
    for (Row& row : Rows) {
        row.mShippedVersion
            = QLatin1String(row.mFileName) == QLatin1String("datasheets") ? DatasheetsVersion : 0;
        row.mRequiredVersion = 0;
    }
}
