#include "hardware/interfaces/wireless/BLEInterfaceMatcher.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/ZBLEHardwareMatcher.h"
#include "hardware/manager/events/InterfaceMatchCompleteEventArgs.h"
#include "hardware/measurements/AccessoryMap.h"
#include "hardware/measurements/HardwareAccessory.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>
#include <QDomElement>

namespace {

constexpr int MatcherCartType = 1029;
constexpr int MatcherBoardType = 1057;
constexpr int CartColourRecord = 10;

} // namespace

BLEInterfaceMatcher::BLEInterfaceMatcher(int type, int subtype, const QString& address, bool option)
    : mAddress(address)
    , mOption(option)
    , mAccessories(std::make_unique<AccessoryMap>())
{
    SetType(type);
    SetSubType(subtype);
    BuildChannels(type);
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int i = 0; i < channels.size() && i < 32; ++i) {
        if (channels[i]->HasPlugDetect())
            mPlugDetectMask |= 1u << i;
    }
    const QDomElement element = ZDatasheetCatalog::Instance().GetInterfaceElement(type);
    for (QDomElement child = element.firstChildElement(QStringLiteral("Channel")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Channel")))
        mSensorIds.append(child.attribute(QStringLiteral("SensorID")).toInt());
}

BLEInterfaceMatcher::~BLEInterfaceMatcher()
{
    Release();
    mAccessories->DestroyLeavingChannelOutputs(GetOrvikChannels());
}

void BLEInterfaceMatcher::DestroyDriver()
{
    if (!mDriver)
        return;
    mDriver->SetEventSink(nullptr);
    // A firmware step writing through it keeps it until the step has ended.
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    if (firmware && firmware->TakeOverHeldDriver(mDriver))
        return;
    mDriver.reset();
}

void BLEInterfaceMatcher::Release()
{
    if (!mDriver)
        return;
    if (!mDriver->GetUsbContext())
        FirmwareUpgradeManager::Instance()->UnregisterDevice(nullptr, mDriver.get());
    mAccessoryPortUsed.store(false);
    mAccessoryId = 0;
    DestroyDriver();
    for (int i = 0; i < GetOrvikChannels().size(); ++i)
        OnSensorUnplugged(i);
}

void BLEInterfaceMatcher::ResetInterface()
{
    mConnected = false;
    Release();
}

bool BLEInterfaceMatcher::Connect(const QString& portName)
{
    return ConnectToHardware(portName);
}

bool BLEInterfaceMatcher::ConnectToHardware(const QString& address)
{
    if (mDriver) {
        mKeep = false;
        qDebug("BLEInterface disconnecting via ConnectTo Hardware");
        mDriver->DisconnectDevice();
        ResetInterface();
    }
    if (address.isEmpty()) {
        mAccessoryPortUsed.store(false);
        mAccessoryId = 0;
        mKeep = false;
        if (GetType() == MatcherBoardType) {
            std::lock_guard<std::mutex> lock(mStateMutex);
            for (int i = 0; i < qMin(3, mSensorIds.size()); ++i)
                mSensorIds[i] = 0;
        }
        return false;
    }
    mDriver = std::make_unique<OrvikBLEDriver>();
    mDriver->SetEventSink(this);
    if (!mDriver->ConnectToAddress(address)) {
        mAccessoryPortUsed.store(false);
        mAccessoryId = 0;
        mKeep = false;
        DestroyDriver();
        return false;
    }
    mDriver->ReadDeviceName();
    if (!mDriver->GetUsbContext()) {
        bool logging = false;
        bool newData = false;
        int length = 0;
        int memory = 0;
        if (mDriver->GetLogStatus(logging, newData, length, memory) && !logging && (length == 0 || !newData))
            FirmwareUpgradeManager::Instance()->RegisterDevice(nullptr, mDriver.get());
    }
    ReadCartState();
    return true;
}

void BLEInterfaceMatcher::ReadCartState()
{
    if (GetType() == MatcherCartType) {
        quint8 colour = 0;
        int length = 0;
        if (mDriver->ReadNVR(CartColourRecord, &colour, 1, length) && length >= 1 && colour != 0)
            SetSubType(colour == 1 ? 1 : 2);
        const int answer = mDriver->SetAccessoryPort(0);
        // An error answer is negative: the port counts as unused.
        mAccessoryPortUsed.store(answer >= 0 && (answer & 0x80) == 0);
    }
    if (GetType() == MatcherBoardType)
        mDriver->RequestSensorId(0);
}

bool BLEInterfaceMatcher::SetUsbDriver(UsbDriver* context)
{
    if (mDriver) {
        mKeep = false;
        mDriver->AttachUsbContext(nullptr, true);
        DestroyDriver();
    }
    if (!context) {
        mConnected = false;
        mAccessoryPortUsed.store(false);
        mAccessoryId = 0;
        return true;
    }
    mKeep = false;
    mDriver = std::make_unique<OrvikBLEDriver>();
    mDriver->AttachUsbContext(context, true);
    mDriver->SetEventSink(this);
    int major = 0;
    int minor = 0;
    mDriver->GetFirmwareVersion(major, minor, nullptr);
    mDriver->RequestBatteryInfo();
    ReadCartState();
    return true;
}

bool BLEInterfaceMatcher::RequestReconnect()
{
    mReconnectRequested = true;
    return true;
}

OrvikBLEDriver* BLEInterfaceMatcher::GetBleDriver()
{
    return mDriver.get();
}

UsbDriver* BLEInterfaceMatcher::GetUsbDriver()
{
    return mDriver ? mDriver->GetUsbContext() : nullptr;
}

bool BLEInterfaceMatcher::HasDevice() const
{
    return mDriver != nullptr;
}

QString BLEInterfaceMatcher::GetDeviceName()
{
    IBLEDevice* device = mDriver ? mDriver->GetDevice() : nullptr;
    return device ? device->GetName() : QString();
}

QString BLEInterfaceMatcher::GetConnectionInfoText()
{
    OrvikBLEDriver::ConnectionInfo info;
    if (!mDriver || !mDriver->GetConnectionInfo(info))
        return QString();
    return QStringLiteral("tx/rx=%1/%2 interval=%3ms heap=%4")
        .arg(info.mTransmitCount)
        .arg(info.mReceiveCount)
        .arg(info.mConnectionIntervalMs)
        .arg(info.mFreeHeap);
}

bool BLEInterfaceMatcher::GetChannelSensorChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    if (GetType() != MatcherBoardType || channelIndex < 0 || channelIndex >= GetOrvikChannels().size())
        return true;
    const int group = channelIndex <= 1 ? 28 : channelIndex == 2 ? 29 : 0;
    if (group != 0)
        AppendGroupChoices(group, choices);
    return true;
}

void BLEInterfaceMatcher::PollForConnections()
{
    if (mReconnectRequested) {
        ConnectToHardware(QString());
        return;
    }
    // The device went for good: the driver said so on its own thread, the interface goes here.
    if (mRemovedPending.exchange(false) && !mDeclined) {
        if (OrvikHardware* hub = OrvikHardware::Instance())
            hub->RemoveInterface(this, false, true);
        return;
    }
    if (!mConnected && mDriver) {
        IBLEDevice* device = mDriver->GetDevice();
        mConnected = mDriver->GetUsbContext() || (device && device->WaitForConnection(ConnectionWaitMs));
        qDebug("BLEInterfaceMatcher: Connection %s", mConnected ? "succeeded" : "failed");
        if (!mConnected) {
            mAccessoryPortUsed.store(false);
            mAccessoryId = 0;
            DestroyDriver();
            return;
        }
        if (GetType() == MatcherBoardType)
            mDriver->RequestSensorId(0);
    }
    if (!mDriver)
        return;
    CheckAccessory();
    bool allReported = false;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        allReported = mReportedMask == mPlugDetectMask;
        const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
        for (int i = 0; i < channels.size() && i < 32; ++i) {
            if (mReportedMask & (1u << i))
                channels[i]->SetPlugged((mPluggedMask & (1u << i)) != 0);
        }
    }
    if ((mAccessoryChecked.load() && GetType() == MatcherCartType) || allReported)
        RunMatch();
}

void BLEInterfaceMatcher::CheckAccessory()
{
    if (!mAccessoryPortUsed.load()) {
        mAccessoryId = 0;
        return;
    }
    if (mAccessoryId != 0) {
        RegisterAccessory(mAccessoryId);
        return;
    }
    quint8 exchange[4] = { OrvikBLEProtocol::AccessoryIdQuery, 0, 0, 0 };
    const int id = mDriver->SendAccessoryCommand(exchange, int(sizeof exchange)) ? exchange[1] : 0;
    if (id > OrvikBLEProtocol::MaxAccessoryId)
        return;
    mAccessoryChecked.store(true);
    mAccessoryId = id;
    if (id != 0)
        RegisterAccessory(id);
}

void BLEInterfaceMatcher::RegisterAccessory(int id)
{
    if (id == OrvikOutput::FanAccessoryId || id == OrvikOutput::MotorAccessoryId) {
        RegisterAccessoryOutput(id);
        return;
    }
    if (id != 2 && id != 3 && id != 5)
        return;
    auto* accessory = dynamic_cast<HardwareAccessory*>(mAccessories->Get(id));
    if (!accessory) {
        accessory = new HardwareAccessory(this, id);
        mAccessories->Insert(id, accessory);
    }
    accessory->SetAttached(true);
}

void BLEInterfaceMatcher::RegisterAccessoryOutput(int id)
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    if (channels.isEmpty())
        return;
    const int type = AccessoryMap::OutputTypeOf(id);
    const QString name = AccessoryMap::OutputNameOf(id);
    OrvikInterfaceChannel* last = channels.last();
    OrvikOutput* output = last->GetOrvikOutput();
    if (!output) {
        if (!OrvikInterface::AddOutputChannel(type, false))
            return;
        output = GetOrvikChannels().last()->GetOrvikOutput();
        output->SetName(name);
        mAccessories->Insert(id, output);
    } else if (output->GetOutputID() != type) {
        OrvikOutput* kept = mAccessories->GetOutput(id);
        if (!kept) {
            kept = new OrvikOutput(type);
            kept->SetInterface(this);
            kept->SetName(name);
            mAccessories->Insert(id, kept);
        }
        // The output it replaces stays with the map when the map holds it, else the channel gives it up.
        const int previous = output->GetAccessoryId();
        if (previous == 0 || mAccessories->GetOutput(previous) != output)
            delete output;
        last->SetOutput(kept);
        output = kept;
    }
    output->SetAvailable(true);
}

bool BLEInterfaceMatcher::RemoveOutput(OrvikInterfaceChannel* channel, bool keep)
{
    OrvikOutput* output = channel ? channel->GetOrvikOutput() : nullptr;
    const int id = output ? output->GetAccessoryId() : 0;
    Korvel::IHardwareAccessory* taken
        = id != 0 && mAccessories->GetOutput(id) == output ? mAccessories->Take(id) : nullptr;
    if (OrvikInterface::RemoveOutput(channel, keep))
        return true;
    if (taken)
        mAccessories->Insert(id, taken);
    return false;
}

QVector<Korvel::IHardwareAccessory*> BLEInterfaceMatcher::GetAccessories(int id)
{
    Korvel::IHardwareAccessory* accessory = id == mAccessoryId ? mAccessories->Get(id) : nullptr;
    return accessory ? QVector<Korvel::IHardwareAccessory*> { accessory }
                     : QVector<Korvel::IHardwareAccessory*>();
}

void BLEInterfaceMatcher::RunMatch()
{
    ZBLEHardwareMatcher matcher(mOption);
    const QUuid euid = GetEUID();
    matcher.AddSavedInterface(euid, GetType(), GetSubType());
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        for (int i = 0; i < channels.size(); ++i) {
            OrvikSensor* sensor = channels[i]->GetOrvikSensor();
            const int expected = i < mSensorIds.size() ? mSensorIds[i] : 0;
            if (sensor)
                matcher.AddSavedSensor(euid, sensor->GetEUID(), sensor->GetSensorID(), i);
            else if ((i < 32 && (mReportedMask & (1u << i))) || expected != 0)
                matcher.AddSavedSensor(euid, QUuid::createUuid(), expected, i);
        }
    }
    for (OrvikInterfaceChannel* channel : channels) {
        auto* output = dynamic_cast<OrvikOutput*>(channel->GetOutput());
        if (output)
            matcher.AddSavedOutput(
                euid, output->GetEUID(), output->GetOutputID(), channel->GetChannelNumber());
    }
    if (GetType() == MatcherCartType)
        matcher.AddSavedAccessory(euid, GetType(), GetSubType(), mAccessoryId);
    Korvel::IInterface* saved = nullptr;
    const int result = matcher.MatchBle(mAddress, &saved);
    OrvikHardware* hub = OrvikHardware::Instance();
    if (result == ZBLEHardwareMatcher::Declined) {
        mDeclined = true;
        if (hub)
            hub->RemoveInterface(this, true, true);
        return;
    }
    if (mDriver)
        ResetInterface();
    mReconnectRequested = true;
    if (hub) {
        Korvel::InterfaceMatchCompleteEventArgs arguments(GetType(), GetSubType(), mAddress, saved);
        hub->OnInterfaceMatchComplete.Raise(*hub, arguments);
    }
    mAccessories->Destroy();
}

void BLEInterfaceMatcher::OnSensorId(int channel, int sensorId)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    if (channel < 0 || channel >= mSensorIds.size())
        return;
    mSensorIds[channel] = sensorId;
    if (channel < 32) {
        mReportedMask |= 1u << channel;
        mPluggedMask = sensorId != 0 ? mPluggedMask | (1u << channel) : mPluggedMask & ~(1u << channel);
    }
    qDebug("Sensor ID: %d", sensorId);
}

void BLEInterfaceMatcher::OnInterfaceDisconnected(int)
{
    if (mDriver)
        FirmwareUpgradeManager::Instance()->UnregisterDevice(nullptr, mDriver.get());
}

void BLEInterfaceMatcher::OnInterfaceRemoved()
{
    mRemovedPending.store(true);
}

void BLEInterfaceMatcher::OnStateChanged(bool used)
{
    mAccessoryPortUsed.store(used);
    mAccessoryChecked.store(true);
}

OrvikSensor* BLEInterfaceMatcher::AddSensor(const QVector<Korvel::IInterfaceChannel*>&, int, int, bool)
{
    return nullptr;
}

bool BLEInterfaceMatcher::RemoveSensor(Korvel::IInterfaceChannel*, bool, bool, Korvel::IInterfaceChannel*)
{
    return true;
}

bool BLEInterfaceMatcher::Load(const QDomElement&)
{
    return true;
}

bool BLEInterfaceMatcher::Save(QDomElement&)
{
    return true;
}

void BLEInterfaceMatcher::PollForData()
{
}

bool BLEInterfaceMatcher::PrepareSampling()
{
    return false;
}

bool BLEInterfaceMatcher::StartSampling(int)
{
    return false;
}

bool BLEInterfaceMatcher::StopSampling()
{
    return false;
}

double BLEInterfaceMatcher::ReadSingleSample(OrvikMeasurement*)
{
    return 0;
}
