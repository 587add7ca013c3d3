// OrvikHardware: the interfaces of wireless devices, found, bound or made; scanning; the port list.
#include "hardware/manager/OrvikHardware.h"

#include "framework/core/platform/IModifierSource.h"
#include "hardware/interfaces/wireless/BLEInterfaceMatcher.h"
#include "hardware/manager/ConnectionPort.h"
#include "hardware/manager/ISensorChannelIDAcquirer.h"
#include "hardware/manager/OrvikBLEDriverSensorIDAcquirer.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/WirelessDeviceInfo.h"
#include "hardware/manager/ZBLEHardwareMatcher.h"
#include "hardware/manager/events/ConnectAndHarvestDataQueryEventArgs.h"
#include "hardware/transports/ble/BLEDScanner.h"
#include "hardware/transports/ble/BLEDeviceRecord.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/ZBLEScanner.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "hardware/transports/bt/WinBTScanner.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QSerialPortInfo>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CartType = 1029;
constexpr int ActuvoType = 1057;
constexpr int SerialBalanceType = 18;
constexpr int FirstWirelessType = 1024;
constexpr int LastWirelessType = 1279;
constexpr int DeviceConnectMs = 5000;
constexpr int HarvestOnConnectRecord = 287;
constexpr int CartColourRecord = 10;
constexpr int MaxAccessoryKind = 5;
constexpr int ActuvoOutputId = 14;
constexpr int ActuvoOutputChannel = 4;

// A line per scanned device at every listing, which the set-up view asks for at each refresh: off
// unless "velmarin.hardware.ble.scan.debug=true" is in the logging rules.
Q_LOGGING_CATEGORY(BleScanLog, "velmarin.hardware.ble.scan", QtInfoMsg)

// The accessory kind a cart's driver reports; 0 when the command fails.
int ReadAccessoryKind(OrvikBLEDriver& driver)
{
    quint8 exchange[4] = { OrvikBLEProtocol::AccessoryIdQuery, 0, 0, 0 };
    return driver.SendAccessoryCommand(exchange, int(sizeof exchange)) ? exchange[1] : 0;
}

bool IsBareCart(OrvikInterface* iface)
{
    return iface->GetAccessoryType() == 0;
}

// Metres by the log-distance path loss: -59 dBm at one metre, free space.
double DistanceFromSignal(int signal)
{
    return std::pow(10.0, (-59.0 - signal) / 20.0);
}

// The devices both BLE scanners have seen, bridge first; a missing scanner adds none.
QVector<BLEDeviceRecord> ScannedBLERecords(ZBLEScanner* bridge, ZBLEScanner* dongle)
{
    QVector<BLEDeviceRecord> all;
    for (ZBLEScanner* scanner : { bridge, dongle }) {
        if (!scanner)
            continue;
        QVector<BLEDeviceRecord> records;
        scanner->GetDevices(records);
        all.reserve(all.size() + records.size());
        for (const BLEDeviceRecord& record : qAsConst(records)) {
            qCDebug(
                BleScanLog, "BLE Dev: port=%s, conn=%d", qPrintable(record.mName), int(record.mConnected));
            all.append(record);
        }
    }
    return all;
}

} // namespace

Korvel::IInterface* OrvikHardware::CreateBLEInterface(
    int type, int subtype, const QString& portName, bool useMatcher, bool matcherFlag)
{
    if (useMatcher && (type == CartType || type == ActuvoType)) {
        const QVector<OrvikInterface*> waiting = GetInterfacesOfType(type, true);
        const bool directCart = type == CartType && waiting.size() == 1 && IsBareCart(waiting.first());
        if (!waiting.isEmpty() && !directCart) {
            auto* matcher = new BLEInterfaceMatcher(type, subtype, portName, matcherFlag);
            matcher->Connect(portName);
            AppendInterface(matcher);
            return nullptr;
        }
    }
    if (type == CartType) {
        int kind = 0;
        IBLEDevice* device = nullptr;
        for (ZBLEScanner* scanner : { GetBridgeScanner(), GetDongleScanner() }) {
            if (!device && scanner)
                device = scanner->FindDevice(portName);
        }
        if (device && device->Connect(DeviceConnectMs)) {
            OrvikBLEDriver driver;
            if (driver.AttachDevice(device))
                kind = ReadAccessoryKind(driver);
        }
        if (kind != 0) {
            if (OrvikInterface* cart = FindCartInterface(subtype, portName, kind))
                return cart;
        }
    }
    OrvikInterface* remembered = nullptr;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (iface->GetType() != type || portName.isEmpty())
            continue;
        if (iface->GetPortName() != portName && iface->IsConnected())
            continue;
        if (iface->GetSubType() == subtype)
            return iface;
        remembered = iface;
    }
    if (remembered)
        return remembered;
    const bool nameIt = portName.isEmpty() && type >= FirstWirelessType && type <= LastWirelessType;
    OrvikInterface* made = AddNewInterface(type, subtype, true, nameIt);
    if (made)
        OfferUnusedUsbDevice(made);
    return made;
}

OrvikInterface* OrvikHardware::FindCartInterface(int subtype, const QString& portName, int accessoryKind)
{
    OrvikInterface* winner = nullptr;
    int best = 0;
    for (OrvikInterface* cart : GetInterfacesOfType(CartType, false)) {
        if (!portName.isEmpty() && cart->GetPortName() == portName)
            return cart;
        if (cart->IsConnected())
            continue;
        int score = 0;
        if (cart->GetAccessoryType() == accessoryKind)
            score = 10;
        else if (!cart->GetAccessories(accessoryKind).isEmpty())
            score = 7;
        if (cart->GetSubType() == subtype)
            score += 5;
        if (score > best) {
            best = score;
            winner = cart;
        }
    }
    return winner;
}

OrvikInterface* OrvikHardware::CreateBLEInterfaceThroughMatcher(int type, int subtype,
    const QString& portName, int accessoryKind, ISensorChannelIDAcquirer* acquirer, bool& failed)
{
    failed = false;
    if (type == CartType) {
        const QVector<OrvikInterface*> waiting = GetInterfacesOfType(CartType, true);
        if (waiting.size() == 1 && IsBareCart(waiting.first()))
            return waiting.first();
    }
    ZBLEHardwareMatcher matcher(false);
    const QUuid device;
    matcher.AddSavedInterface(device, type, subtype);
    if (type == CartType)
        matcher.AddSavedAccessory(device, CartType, subtype, accessoryKind);
    if (type == ActuvoType) {
        if (acquirer && acquirer->IsComplete() && acquirer->GetCount() > 0) {
            for (int slot = 0; slot < acquirer->GetCount(); ++slot) {
                const int sensorId = acquirer->GetSensorId(slot);
                if (sensorId > 0)
                    matcher.AddSavedSensor(device, QUuid::createUuid(), sensorId, slot);
            }
        }
        matcher.AddSavedOutput(device, device, ActuvoOutputId, ActuvoOutputChannel);
    }
    Korvel::IInterface* found = nullptr;
    const int result = matcher.MatchBle(portName, &found);
    if (result == ZBLEHardwareMatcher::Matched || result == ZBLEHardwareMatcher::Chosen)
        return dynamic_cast<OrvikInterface*>(found);
    failed = true;
    return nullptr;
}

bool OrvikHardware::AskConnectAndHarvest(OrvikInterface* iface, bool pollFirst, bool& asked)
{
    bool logging = false;
    bool harvestOnConnect = false;
    int logged = 0;
    if (OrvikBLEDriver* driver = iface ? iface->GetBleDriver() : nullptr) {
        bool newData = false;
        int capacity = 0;
        if (!driver->GetLogStatus(logging, newData, logged, capacity)) {
            logging = false;
            logged = 0;
        }
        quint8 setting = 0;
        int length = 0;
        harvestOnConnect
            = driver->ReadNVR(HarvestOnConnectRecord, &setting, 1, length) && length == 1 && setting != 0;
    }
    const IModifierSource* keys = IModifierSource::Current();
    if (keys && keys->IsShiftDown())
        harvestOnConnect = true;
    if (!logging && !(logged > 0 && harvestOnConnect)) {
        asked = false;
        return true;
    }
    if (pollFirst)
        iface->PollForConnections();
    Korvel::ConnectAndHarvestDataQueryEventArgs query(iface);
    OnConnectAndHarvestDataQuery.Raise(*this, query);
    asked = true;
    return query.mConnect;
}

void OrvikHardware::GetAvailableDevices(Korvel::IInterface* restrictTo, QVector<WirelessDeviceInfo>& devices)
{
    if (restrictTo && restrictTo->GetType() == SerialBalanceType) {
        QList<ConnectionPort> ports;
        GetAvailableConnections(restrictTo, ports);
        for (const ConnectionPort& port : qAsConst(ports)) {
            WirelessDeviceInfo info;
            info.mName = port.mPortName;
            info.mType = port.mInterfaceType;
            devices.append(info);
        }
        return;
    }
    if (mBuses.mClassicScanner) {
        if (WinBTScanner* classic = mBuses.mClassicScanner()) {
            for (const BTFoundDevice& found : classic->GetFoundDevices()) {
                const int type = InterfaceTypeFromName(found.mName);
                if (type == 0)
                    continue;
                WirelessDeviceInfo info;
                info.mName = found.mName;
                info.mType = type;
                info.mScanFlag = found.mAnswered;
                for (OrvikInterface* iface : qAsConst(mInterfaces)) {
                    if (iface->GetPortName() == found.mName && iface->IsConnected())
                        info.mConnected = true;
                }
                devices.append(info);
            }
        }
    }
    const QVector<BLEDeviceRecord> scanned = ScannedBLERecords(GetBridgeScanner(), GetDongleScanner());
    devices.reserve(devices.size() + scanned.size());
    for (const BLEDeviceRecord& record : scanned) {
        WirelessDeviceInfo info;
        info.mName = record.mName;
        info.mType = record.mDeviceType;
        info.mSubtype = record.mSubType;
        info.mSignal = record.mSignalStrength;
        info.mDistance = DistanceFromSignal(record.mSignalStrength);
        info.mScanFlag = true;
        info.mConnected = record.mConnected;
        // The status the device advertises beside its name says that its memory holds a log.
        info.mHasLoggedData = record.mStatusByte != 0;
        devices.append(info);
    }
}

Korvel::IInterface* OrvikHardware::CreateWirelessInterface(
    int type, int subtype, const QString& name, bool useMatcher, bool matcherFlag)
{
    return CreateBLEInterface(type, subtype, name, useMatcher, matcherFlag);
}

bool OrvikHardware::StartScanning()
{
    if (mBuses.mClassicScanner) {
        if (WinBTScanner* classic = mBuses.mClassicScanner())
            classic->Start();
    }
    if (ZBLEScanner* dongle = GetDongleScanner(); dongle && dongle->StartScan())
        return true;
    ZBLEScanner* bridge = GetBridgeScanner();
    return bridge && bridge->StartScan();
}

bool OrvikHardware::StopScanning()
{
    if (mBuses.mClassicScanner) {
        if (WinBTScanner* classic = mBuses.mClassicScanner())
            classic->Stop();
    }
    if (ZBLEScanner* bridge = GetBridgeScanner())
        bridge->StopScan();
    ZBLEScanner* dongle = GetDongleScanner();
    return dongle && dongle->StopScan();
}

bool OrvikHardware::IsBLEDongleAvailable()
{
    auto* dongle = dynamic_cast<BLEDScanner*>(GetDongleScanner());
    return dongle && dongle->IsDongleOpen();
}

void OrvikHardware::GetAvailableConnections(Korvel::IInterface* iface, QList<ConnectionPort>& ports)
{
    if (iface && iface->GetType() == SerialBalanceType) {
        // Every serial port of the system: a name filter of another platform means nothing here.
        QStringList names;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            names << info.portName();
        names.sort();
        for (const QString& name : qAsConst(names)) {
            ConnectionPort port;
            port.mPortName = name;
            port.mInterfaceType = SerialBalanceType;
            ports.append(port);
        }
        return;
    }
    if (iface) {
        for (UsbDriver* device : GetUnusedUsbDevices()) {
            if (OrvikInterface::TypeForUsbProductCode(device->GetProductId()) != iface->GetType())
                continue;
            ConnectionPort port;
            port.mPortName = GetUsbPortName();
            port.mInterfaceType = iface->GetType();
            ports.append(port);
            break;
        }
    }
    if (mBuses.mClassicScanner) {
        if (WinBTScanner* classic = mBuses.mClassicScanner()) {
            for (const BTFoundDevice& found : classic->GetFoundDevices()) {
                const int type = InterfaceTypeFromName(found.mName);
                if (type == 0)
                    continue;
                ConnectionPort port;
                port.mPortName = found.mName;
                port.mInterfaceType = type;
                port.mWireless = found.mAnswered;
                ports.append(port);
            }
        }
    }
    for (const BLEDeviceRecord& record : ScannedBLERecords(GetBridgeScanner(), GetDongleScanner())) {
        ConnectionPort port;
        port.mPortName = record.mName;
        port.mInterfaceType = record.mDeviceType;
        port.mDeviceNumber = record.mSubType;
        port.mSecondDeviceNumber = record.mSignalStrength;
        port.mDeviceValue = record.mStatusByte;
        port.mWireless = true;
        port.mConnected = record.mConnected;
        port.mDeviceFlag = record.mVariantFlag;
        ports.append(port);
    }
}

bool OrvikHardware::ProbeWirelessUsbDevice(UsbDriver* device, int type, int& accessoryKind, int& colour,
    bool& probed, OrvikBLEDriverSensorIDAcquirer& acquirer)
{
    OrvikBLEDriver driver;
    // The sensor's command protocol runs over the cable.
    driver.AttachUsbContext(device, true);
    OrvikBLEDriver::ConnectionInfo info;
    driver.GetConnectionInfo(info);
    info = OrvikBLEDriver::ConnectionInfo();
    driver.GetConnectionInfo(info);
    if (info.mConnectedOverBle) {
        qDebug("USB connection rejected due to possibly already being connected via BLE");
        driver.AttachUsbContext(nullptr, false);
        return false;
    }
    if (type == CartType) {
        const int kind = ReadAccessoryKind(driver);
        if (kind >= 1 && kind <= MaxAccessoryKind)
            accessoryKind = kind;
        quint8 record = 0;
        int length = 0;
        if (driver.ReadNVR(CartColourRecord, &record, 1, length) && length >= 1 && record != 0)
            colour = record == 1 ? 1 : 2;
        probed = accessoryKind != 0 || colour != 0;
    }
    if (type == ActuvoType) {
        acquirer.Acquire(&driver);
        acquirer.Detach();
    }
    driver.AttachUsbContext(nullptr, false);
    return true;
}
