#include "hardware/manager/OrvikHardware.h"

#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/OrvikBLEDriverSensorIDAcquirer.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/USBToSerialDriver.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "hardware/transports/usb/UsbVendorSettings.h"

#include <QDebug>

#include <algorithm>

namespace {

// The maker's USB-to-serial adapter, which carries the older analog interfaces.
constexpr int UsbToSerialProduct = 256;
constexpr int SpectrometerVendor = UsbVendorSettings::CommandSetSpectrometerVendorId;
constexpr int SpectrometerType = 12;
constexpr int UvVisVendor = UsbVendorSettings::PacketSpectrometerVendorId;
constexpr int UvVisType = 27;
constexpr int BalanceType = 18;
constexpr int SecondBalanceType = 29;
constexpr int FirstWirelessType = 1024;
constexpr int LastWirelessType = 1279;
constexpr int WiredCartType = 1029;
constexpr int WiredActuvoType = 1057;
// The sensor's setting that hands its log over as soon as it connects.
constexpr int FirmwareHarvestSettingRecord = 287;

// The balance interface type of a serial port's cable; 0 for any other port.
int BalanceTypeOfPort(const QString& hardwareId)
{
    if (hardwareId == QLatin1String("FTDIBUS\\COMPORT&VID_0403&PID_6001")
        || hardwareId == QLatin1String("FTDIBUS\\COMPORT&VID_0403&PID_6015"))
        return BalanceType;
    return hardwareId.contains(QLatin1String("VID_1A86&PID_7523")) ? SecondBalanceType : 0;
}

// The interface type of a USB device; 0 for a device no interface takes.
int InterfaceTypeOfDevice(const UsbDriver& device)
{
    const int vendor = device.GetVendorId();
    if (vendor == UsbVendorSettings::MakerVendorId())
        return OrvikInterface::TypeForUsbProductCode(device.GetProductId());
    if (vendor == SpectrometerVendor)
        return SpectrometerType;
    if (vendor == UvVisVendor)
        return UvVisType;
    return 0;
}

// The maker's product offered to a new interface of the type; 0 for a type that is never offered.
int OfferedProductOfType(int type)
{
    static constexpr std::pair<int, int> offered[]
        = { { 3, 2 }, { 4, 5 }, { 5, 3 }, { 6, 6 }, { 7, 9 }, { 8, 8 }, { 9, 257 }, { 11, 10 }, { 13, 12 },
              { 16, 13 }, { 17, 11 }, { 25, 15 }, { 26, 16 }, { 28, 17 }, { 1024, 1024 } };
    for (const auto& entry : offered) {
        if (entry.first == type)
            return entry.second;
    }
    return 0;
}

} // namespace

bool OrvikHardware::OnUsbDeviceArrived(UsbDriver* device)
{
    if (mConnectionPollCount.load() > 0)
        mConnectionPollCount.store(0);
    if (device) {
        qDebug().noquote() << QStringLiteral("OrvikHardware::OnUsbDeviceArrived : vendor %1 product %2 on %3")
                                  .arg(device->GetVendorId())
                                  .arg(device->GetProductId())
                                  .arg(device->GetPortName());
    }
    HandleUsbDeviceArrival(device);
    return true;
}

void OrvikHardware::HandleUsbDeviceArrival(UsbDriver* device)
{
    if (!device)
        return;
    if (device->GetVendorId() == UsbVendorSettings::MakerVendorId()
        && device->GetProductId() == UsbToSerialProduct) {
        auto adapter = std::make_unique<USBToSerialDriver>(true);
        adapter->AttachUsbDevice(device);
        AddOpenSerialPort(std::move(adapter));
        DetectSerialDevices();
        return;
    }
    const int type = InterfaceTypeOfDevice(*device);
    // Neither a product of the maker's table nor a device of a known vendor: it stays with its manager.
    if (type == 0) {
        qDebug().noquote() << QStringLiteral(
            "OrvikHardware::HandleUsbDeviceArrival : vendor %1 product %2 is not known")
                                  .arg(device->GetVendorId())
                                  .arg(device->GetProductId());
        return;
    }
    const bool claimed = FirmwareUpgradeManager::Instance()->IsDeviceInUpgrade(device);
    int accessoryKind = 0;
    int colour = 0;
    bool probed = false;
    OrvikBLEDriverSensorIDAcquirer acquirer;
    if (type >= FirstWirelessType && type <= LastWirelessType && !claimed
        && !ProbeWirelessUsbDevice(device, type, accessoryKind, colour, probed, acquirer))
        return;
    if (mConnectingInterface && mConnectingInterface->GetType() == type) {
        BindUsbDevice(mConnectingInterface, device);
        return;
    }
    bool matcherFailed = false;
    if (!claimed && ((type == WiredCartType && probed) || type == WiredActuvoType)) {
        const bool board = type == WiredActuvoType;
        OrvikInterface* bound = CreateBLEInterfaceThroughMatcher(type, board ? 0 : colour,
            device->GetPortName(), board ? 0 : accessoryKind, board ? &acquirer : nullptr, matcherFailed);
        if (bound) {
            BindUsbDevice(bound, device);
            return;
        }
    }
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (matcherFailed)
            break;
        if (iface->GetType() == type && !iface->GetUsbDriver() && (type < 1024 || !iface->GetBleDriver())) {
            BindUsbDevice(iface, device);
            return;
        }
    }
    // An interface that keeps its wireless link does not take the cable.
    const bool linked = std::any_of(mInterfaces.begin(), mInterfaces.end(), [type](OrvikInterface* iface) {
        return iface->GetType() == type && iface->GetUsbDriver()
            && iface->GetUsbDriver()->GetConnectionKind() == OrvikInterface::LinkedUsbConnection;
    });
    if (linked && device->GetConnectionKind() == OrvikInterface::DirectUsbConnection)
        return;
    if (!IsInterfaceSupported(type))
        return;
    OrvikInterface* iface = CreateInterfaceObject(type, 0, false);
    if (!iface)
        return;
    if (!mChoosingInterfaces)
        SetCurrentInterfaceType(type);
    iface->SetUsbDriver(device);
    RegisterFirmwareDevice(iface, device);
    iface->StopSampling();
    AppendInterface(iface);
    UpdateInterfaceIdentifiers(0, false);
    if (OnInterfaceAdded.HandlerCount() > 0) {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceAdded.Raise(*this, arguments);
    }
    if (OnInterfaceConnected.HandlerCount() == 0)
        return;
    bool asked = false;
    const bool connect = AskConnectAndHarvest(iface, true, asked);
    if (!asked || connect) {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceConnected.Raise(*this, arguments);
        if (asked)
            AnnounceChannels(iface, true);
        return;
    }
    RemoveInterface(iface, true, false);
    delete iface;
}

void OrvikHardware::BindUsbDevice(OrvikInterface* iface, UsbDriver* device)
{
    iface->SetUsbDriver(device);
    RegisterFirmwareDevice(iface, device);
    iface->StopSampling();
    GetDigitalInterface()->RefreshMeasurements();
    if (OnInterfaceConnected.HandlerCount() == 0)
        return;
    bool asked = false;
    if (!AskConnectAndHarvest(iface, true, asked) && asked)
        return;
    Korvel::InterfaceEventArgs arguments(iface);
    OnInterfaceConnected.Raise(*this, arguments);
    // A wireless interface announces its sensors itself once its connection is confirmed.
    if (!dynamic_cast<BLEInterface*>(iface))
        AnnounceChannels(iface, true);
}

void OrvikHardware::RegisterFirmwareDevice(OrvikInterface* iface, UsbDriver* device)
{
    OrvikBLEDriver* driver = iface->GetBleDriver();
    if (driver) {
        // A sensor that logs, or holds a log it hands over on connection, is not to be reset.
        bool logging = false;
        bool newData = false;
        int logged = 0;
        int capacity = 0;
        if (!driver->GetLogStatus(logging, newData, logged, capacity)) {
            logging = false;
            logged = 0;
        }
        quint8 setting = 0;
        int length = 0;
        const bool harvestOnConnect = driver->ReadNVR(FirmwareHarvestSettingRecord, &setting, 1, length)
            && length == 1 && setting != 0;
        if (logging || (logged > 0 && harvestOnConnect)) {
            qDebug().noquote() << QStringLiteral(
                "OrvikHardware::RegisterFirmwareDevice : the sensor on %1 is logging; no firmware upgrade")
                                      .arg(device->GetPortName());
            return;
        }
    }
    FirmwareUpgradeManager::Instance()->RegisterDevice(device, driver);
}

bool OrvikHardware::OnUsbDeviceRemoved(UsbDriver* device)
{
    if (!device)
        return true;
    qDebug().noquote() << QStringLiteral("OrvikHardware::OnUsbDeviceRemoved : the device on %1 is gone")
                              .arg(device->GetPortName());
    FirmwareUpgradeManager::Instance()->UnregisterDevice(device, nullptr);
    std::unique_ptr<ISerialPort> adapter;
    if (device->GetProductId() == UsbToSerialProduct) {
        const auto built = std::find_if(mOpenSerialPorts.begin(), mOpenSerialPorts.end(),
            [device](const std::unique_ptr<ISerialPort>& port) {
                auto* carried = dynamic_cast<USBToSerialDriver*>(port.get());
                return carried && carried->GetUsbDevice() == device;
            });
        if (built != mOpenSerialPorts.end()) {
            adapter = std::move(*built);
            mOpenSerialPorts.erase(built);
        }
    }
    const auto holder = std::find_if(
        mInterfaces.begin(), mInterfaces.end(), [&adapter, device](OrvikInterface* iface) {
            return (adapter && iface->GetSerialDriver() == adapter.get()) || iface->GetUsbDriver() == device;
        });
    if (holder == mInterfaces.end())
        return true;
    OrvikInterface* iface = *holder;
    const bool stillWireless = iface->GetBleDriver() != nullptr;
    iface->SetSerialDriver(nullptr);
    iface->SetUsbDriver(nullptr);
    if (!stillWireless) {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceDisconnected.Raise(*this, arguments);
    }
    if (!stillWireless && iface->IsInUse())
        DisplaceSensorsOfLostDevice(iface);
    GetDigitalInterface()->RefreshMeasurements();
    AnnounceChannels(iface, false);
    if (iface->IsInUse())
        return true;
    iface->DeleteChannelSensors();
    mInterfaces.removeOne(iface);
    UpdateInterfaceIdentifiers(1, false);
    if (!stillWireless) {
        Korvel::InterfaceRemovedEventArgs arguments(iface, true);
        OnInterfaceRemoved.Raise(*this, arguments);
    }
    delete iface;
    return true;
}

void OrvikHardware::DisplaceSensorsOfLostDevice(OrvikInterface* iface)
{
    QVector<OrvikSensor*> displaced;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        OrvikSensor* sensor = channel ? channel->GetOrvikSensor() : nullptr;
        // An adapter stays with its ports, which the digital interface keeps for it.
        if (!sensor || sensor->IsDigitalAdapter() || displaced.contains(sensor))
            continue;
        displaced.append(sensor);
    }
    for (OrvikSensor* sensor : qAsConst(displaced)) {
        QVector<OrvikInterfaceChannel*> left;
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel && channel->GetOrvikSensor() == sensor) {
                channel->SetSensor(nullptr);
                left.append(channel);
            }
        }
        sensor->AttachToInterface(nullptr);
        AddToUnconnectedList(sensor);
        SensorAssignmentChanged(nullptr, sensor);
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorDisconnected.Raise(*this, arguments);
        // A channel with items attached is announced with the others afterwards.
        for (OrvikInterfaceChannel* channel : qAsConst(left)) {
            if (channel->HasBindings())
                continue;
            Korvel::ChannelEventArgs channelArguments(channel);
            OnChannelDisconnected.Raise(*this, channelArguments);
        }
    }
}

void OrvikHardware::AnnounceChannels(OrvikInterface* iface, bool connected)
{
    if (!iface)
        return;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        if (!channel)
            continue;
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (!sensor && !channel->HasBindings())
            continue;
        if (sensor) {
            Korvel::SensorEventArgs arguments(sensor);
            (connected ? OnSensorConnected : OnSensorDisconnected).Raise(*this, arguments);
        }
        Korvel::ChannelEventArgs arguments(channel);
        (connected ? OnChannelConnected : OnChannelDisconnected).Raise(*this, arguments);
    }
}

bool OrvikHardware::OfferUnusedUsbDevice(OrvikInterface* iface)
{
    const int product = iface ? OfferedProductOfType(iface->GetType()) : 0;
    if (product == 0)
        return false;
    QList<UsbDriver*> present;
    UsbDriverMgrList::GetDevices(present, product);
    for (UsbDriver* device : qAsConst(present)) {
        const bool held = std::any_of(mInterfaces.begin(), mInterfaces.end(),
            [device](OrvikInterface* listed) { return listed->GetUsbDriver() == device; });
        if (!held) {
            UsbDriverMgrList::ReleaseDevices(this, device);
            return true;
        }
    }
    return false;
}

bool OrvikHardware::OnSerialPortRemoved(ISerialPort* port)
{
    qDebug().noquote() << QStringLiteral("OrvikHardware::OnSerialPortRemoved : the port %1 is gone")
                              .arg(port ? port->GetPortName() : QString());
    const auto holder = std::find_if(mInterfaces.begin(), mInterfaces.end(),
        [port](OrvikInterface* iface) { return port && iface->GetSerialDriver() == port; });
    if (holder == mInterfaces.end())
        return false;
    // A serial interface stays listed without its port; the next arrival of one binds it again.
    OrvikInterface* iface = *holder;
    iface->SetSerialDriver(nullptr);
    if (OnInterfaceDisconnected.HandlerCount() > 0) {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceDisconnected.Raise(*this, arguments);
        AnnounceChannels(iface, false);
    }
    return false;
}

bool OrvikHardware::OnSerialPortArrived(ISerialPort* port)
{
    if (mConnectionPollCount.load() > 0)
        mConnectionPollCount.store(0);
    if (!port)
        return false;
    const int type = BalanceTypeOfPort(port->GetHardwareId());
    if (type == 0) {
        qDebug().noquote() << QStringLiteral(
            "OrvikHardware::OnSerialPortArrived : the port %1 is no balance cable")
                                  .arg(port->GetPortName());
        return true;
    }
    const auto waiting = std::find_if(mInterfaces.begin(), mInterfaces.end(), [](OrvikInterface* iface) {
        return (iface->GetType() == BalanceType || iface->GetType() == SecondBalanceType)
            && !iface->IsConnected();
    });
    OrvikInterface* iface = waiting != mInterfaces.end() ? *waiting : nullptr;
    if (!iface) {
        iface = CreateInterfaceObject(type, 0, false);
        if (!iface) {
            qDebug().noquote() << QStringLiteral(
                "OrvikHardware::OnSerialPortArrived : no balance interface is made for the port %1")
                                      .arg(port->GetPortName());
            return false;
        }
        AppendInterface(iface);
        UpdateInterfaceIdentifiers(0, false);
        if (OnInterfaceAdded.HandlerCount() > 0) {
            Korvel::InterfaceEventArgs arguments(iface);
            OnInterfaceAdded.Raise(*this, arguments);
        }
    }
    iface->SetSerialDriver(port);
    if (OnInterfaceConnected.HandlerCount() > 0) {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceConnected.Raise(*this, arguments);
        AnnounceChannels(iface, true);
    }
    return true;
}
