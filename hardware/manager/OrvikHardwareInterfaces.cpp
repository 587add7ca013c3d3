/*
 * Creates, lists, finds and removes interfaces, and decides which hardware family is the current
 * one. CreateInterfaceObject builds an object and refuses a type that clashes with
 * mCurrentInterfaceType; AddNewInterface lists the result, raises its event and offers its type as
 * the current one. RemoveInterface unlists and reports, but leaves the deletion to the caller or
 * to the list of kept interfaces. ChooseInterfaces polls with the clash rules off, then settles
 * the current type from what was found and the last used kind. Later creations without force are
 * measured against that type.
 */
#include "hardware/manager/OrvikHardware.h"

#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/interfaces/balance/OhausInterface.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/generator/ZIZInterface.h"
#include "hardware/interfaces/halvex/HL300Interface.h"
#include "hardware/interfaces/halvex/HL450Interface.h"
#include "hardware/interfaces/handheld/HVXInterface.h"
#include "hardware/interfaces/heartrate/StandardBLEInterface.h"
#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/interfaces/spectrometer/OOInterface.h"
#include "hardware/interfaces/stressstrain/StressStrainInterface.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/HardwarePollLock.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/ZBLEScanner.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr int DigitalAdapterType = 1;
constexpr int AnalogAdapterType = 2;
constexpr int FunctionGeneratorType = 11;
constexpr int ComputerType = 14;
constexpr int HL450Type = 9;
constexpr int HL300Type = 10;
constexpr int SensorBusDefaultType = 4;
constexpr int StartupPasses = 5;
constexpr int OutputChannelKind = 4;

enum ConflictFamily {
    SharedFamily = 0,
    HL300Family = 1,
    HL450Family = 2,
    UniversalFamily = 3,
    ComputerFamily = 4
};

int ConflictFamilyOf(int type)
{
    // Types 13 and 22 have a family of their own, but CreateInterfaceObject treats it like the
    // shared one. A type not named here counts as shared.
    switch (type) {
    case HL300Type:
        return HL300Family;
    case HL450Type:
        return HL450Family;
    case 13:
    case 22:
        return UniversalFamily;
    case ComputerType:
        return ComputerFamily;
    default:
        return SharedFamily;
    }
}

bool IsWirelessModelType(int type)
{
    return type >= 1024 && type <= 1279;
}

// The interface object the factory's own classes give for the type; none for a type whose class is
// not in this program.
OrvikInterface* MakeBuiltInInterface(int type, int subtype)
{
    // Sensor bus types are tested as a group before the switch, and wireless model types in its
    // default branch. A type that matches nothing gives null.
    if (TolvaneInterface::IsSensorBusType(type))
        return new TolvaneInterface(type);
    switch (type) {
    case TolvaneInterface::HandheldType:
        return new HVXInterface;
    case RQ940Interface::RQ940Type:
    case RQ940Interface::RQ620Type:
        return new RQ940Interface(type);
    case OnBoardSensorInterface::OnBoardType:
        return new OnBoardSensorInterface(OnBoardDriverSet::ForComputer());
    case FunctionGeneratorType:
        return new ZIZInterface;
    case OhausInterface::OhausType:
    case OhausInterface::AdamType:
        return new OhausInterface(type);
    case StressStrainInterface::StressStrainType:
        return new StressStrainInterface;
    case StandardBLEInterface::HeartRateType:
        return new StandardBLEInterface;
    case HL450Type:
        return new HL450Interface;
    case HL300Type:
        return new HL300Interface;
    case OOInterface::OutsideMakerType:
    case OOInterface::MakerType:
    case OOInterface::UVVisType:
        return new OOInterface(type);
    default:
        if (IsWirelessModelType(type))
            return new BLEInterface(type, subtype);
        return nullptr;
    }
}

bool NeverCurrentType(int type)
{
    // Interfaces of these types can be added beside the main hardware without changing the mode:
    // with current type 10, adding type 11 leaves 10.
    return type == DigitalAdapterType || type == AnalogAdapterType || type == FunctionGeneratorType
        || type == ComputerType;
}

} // namespace

bool OrvikHardware::IsHalvexInterfaceType(int type)
{
    return type == HL450Type || type == HL300Type;
}

int OrvikHardware::InterfaceTypeFromName(const QString& name)
{
    // Order matters, because the first fragment found in the name wins: a name with both
    // "Spectrometer" and "RQ620" gives 20, not 22. The match is case-sensitive, and 0 means that
    // nothing matched.
    static const std::pair<const char*, int> parts[] = { { "Skerrit", 17 }, { "BrenxLink", 16 },
        { "Spectrometer", 20 }, { "Polarimeter", 21 }, { "RQ620", 22 }, { "ZqjTemp", 1025 } };
    for (const auto& part : parts) {
        if (name.contains(QLatin1String(part.first)))
            return part.second;
    }
    return 0;
}

bool OrvikHardware::IsTolvaneHardwareMode()
{
    return IsTolvaneInterfaceType(mCurrentInterfaceType);
}

bool OrvikHardware::ConflictsWithTolvaneMode(int type) const
{
    return IsTolvaneInterfaceType(mCurrentInterfaceType) && IsHalvexInterfaceType(type);
}

bool OrvikHardware::ConflictsWithHalvexMode(int type) const
{
    return IsHalvexInterfaceType(mCurrentInterfaceType) && IsTolvaneInterfaceType(type);
}

void OrvikHardware::SetCurrentInterfaceType(int type)
{
    if (!NeverCurrentType(type))
        mCurrentInterfaceType = type;
}

int OrvikHardware::GetAddSensorMode() const
{
    return IsHalvexInterfaceType(mCurrentInterfaceType) ? 2 : 3;
}

bool OrvikHardware::IsStressStrainForceSensorId(int sensorId)
{
    return sensorId == 130 || sensorId == 250 || sensorId == 2023;
}

bool OrvikHardware::IsStressStrainRotarySensorId(int sensorId)
{
    return sensorId == 2047 || sensorId == 1131;
}

bool OrvikHardware::IsStressStrainSensorId(int sensorId)
{
    return IsStressStrainForceSensorId(sensorId) || IsStressStrainRotarySensorId(sensorId);
}

// Builds the object and hands it to the caller, who owns it, except for type 1, where the
// manager's own adapter interface comes back. Null comes back for an unknown type, for the
// computer's interface without video services and for a refusal.
OrvikInterface* OrvikHardware::CreateInterfaceObject(int type, int subtype, bool force)
{
    bool registered = false;
    // The registered flag tells a maker that returned null from the lack of a maker; the built-in
    // classes are tried just in the second case.
    OrvikInterface* iface = InterfaceMakers::Make(type, subtype, &registered);
    // The adapter interface is the manager's one; no conflict rule applies to it.
    if (!registered && type == DigitalAdapterType)
        return GetTolvaneDigitalInterface(true);
    if (!registered) {
        // The computer's own interface exists only with the video services.
        if (type == ComputerType)
            iface = mVideoServices ? new ComputerInterface : nullptr;
        else
            iface = MakeBuiltInInterface(type, subtype);
    }
    if (iface) {
        if (type == 6)
            iface->SetFactoryFlag(OrvikInterface::FactoryFlag::FileStorage);
        else if (type == 3 || type == 4)
            iface->SetFactoryFlag(OrvikInterface::FactoryFlag::PortRestart);
        else if (type == HL450Type || type == 13 || type == 22 || type == 1051 || type == 1073)
            iface->SetFactoryFlag(OrvikInterface::FactoryFlag::SpecialModel);
    }
    const int family = ConflictFamilyOf(type);
    // The clash rules are off for a forced creation and while ChooseInterfaces polls, when
    // interfaces of several families may have to stand side by side.
    if (force || mChoosingInterfaces)
        return iface;
    const int current = mCurrentInterfaceType;
    const bool halvexCurrent = IsHalvexInterfaceType(current);
    const bool tolvaneCurrent = IsTolvaneInterfaceType(current);
    bool refused = false;
    // With current type 9, type 10 is refused, as are shared and universal types, while the
    // computer's own interface passes. The two HL families are also refused while a sensor bus
    // type is current.
    switch (family) {
    case SharedFamily:
    case UniversalFamily:
        refused = halvexCurrent;
        break;
    case HL300Family:
        refused = current == HL450Type || tolvaneCurrent;
        break;
    case HL450Family:
        refused = current == HL300Type || tolvaneCurrent;
        break;
    default:
        break;
    }
    if (!refused)
        return iface;
    qDebug().noquote() << QStringLiteral(
        "Reject interface - current hardware type: %1 interface being deleted: %2")
                              .arg(current)
                              .arg(family);
    // Deleted here, so that a refusal leaves the caller with null and nothing to free.
    delete iface;
    return nullptr;
}

bool OrvikHardware::IsBleInterfaceType(int type)
{
    return type == 24 || type == 29 || IsWirelessModelType(type);
}

bool OrvikHardware::IsBleTypeOtherThan1024Or1057(int type)
{
    return IsBleInterfaceType(type) && type != 1024 && type != 1057;
}

QString OrvikHardware::NextVirtualDeviceName()
{
    // The number overwrites the end of the name, which keeps the zeros in front: index 42 has two
    // digits, so two characters from position 5 are replaced, giving "xxx-042". After 999 the
    // index starts again at 1, so names repeat.
    QString name = QStringLiteral("xxx-000");
    const QString digits = QString::number(mVirtualWirelessSensorIndex);
    name.replace(name.size() - digits.size(), digits.size(), digits);
    mVirtualWirelessSensorIndex = mVirtualWirelessSensorIndex >= 999 ? 1 : mVirtualWirelessSensorIndex + 1;
    return name;
}

// With force the clash rules are skipped; nameIt gives a wireless model a made-up device name. The
// interface is listed, taken off the removed list, named and coloured before its event, so
// handlers see it complete.
OrvikInterface* OrvikHardware::AddNewInterface(int type, int subtype, bool force, bool nameIt)
{
    OrvikInterface* iface = CreateInterfaceObject(type, subtype, force);
    if (!iface)
        return nullptr;
    if (nameIt && IsWirelessModelType(type))
        iface->SetDeviceName(NextVirtualDeviceName());
    if (type != DigitalAdapterType) {
        AppendInterface(iface);
        TakeBackRemovedInterface(iface);
        UpdateInterfaceIdentifiers(0, false);
        UpdateCartColors(iface);
        if (OnInterfaceAdded.HandlerCount() > 0 && !mLoading) {
            Korvel::InterfaceEventArgs arguments(iface);
            OnInterfaceAdded.Raise(*this, arguments);
            AnnounceInterfaceOutputs(iface);
        }
    }
    SetCurrentInterfaceType(iface->GetType());
    return iface;
}

Korvel::IInterface* OrvikHardware::AddInterface(int type, int subtype)
{
    // Forced, so the clash rules cannot refuse it; null then means that no object could be made
    // for the type.
    OrvikInterface* iface = AddNewInterface(type, subtype, true, false);
    if (iface)
        OfferUnusedUsbDevice(iface);
    return iface;
}

// Unlists and reports an interface without deleting it. Unless keepForReset puts it among the kept
// ones, the caller must delete it, as DropChosenOutInterface does. An interface that is not listed
// is left alone.
void OrvikHardware::RemoveInterface(Korvel::IInterface* removed, bool disconnect, bool keepForReset)
{
    const auto found = std::find_if(mInterfaces.begin(), mInterfaces.end(), [removed](OrvikInterface* iface) {
        return removed && static_cast<Korvel::IInterface*>(iface) == removed;
    });
    if (found == mInterfaces.end())
        return;
    OrvikInterface* iface = *found;
    // While mRemovingInterfaces is set the entry stays in mInterfaces, and the identifiers are
    // left as they are.
    if (!mRemovingInterfaces) {
        mInterfaces.erase(found);
        UpdateInterfaceIdentifiers(1, false);
    }
    if (disconnect) {
        iface->Connect(QString());
        iface->SetUsbDriver(nullptr);
    }
    // A kept interface is deleted by the reset; one neither kept nor deleted by the caller would leak.
    if (keepForReset)
        KeepRemovedInterface(iface);
    // Without handlers the outputs and accessories stay with the interface too, since their
    // removal comes after this return.
    if (OnInterfaceRemoved.HandlerCount() == 0)
        return;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        Korvel::IOutput* output
            = channel && channel->GetKind() == OutputChannelKind ? channel->GetOutput() : nullptr;
        if (!output || RemoveAccessory(output, keepForReset))
            continue;
        OrvikOutput* own = channel->GetOrvikOutput();
        // Nobody else holds an output dropped with keep: the interface keeps it until it returns or goes.
        if (iface->RemoveOutput(channel, keepForReset) && keepForReset)
            iface->KeepRemovedOutput(own, channel);
    }
    if (iface->GetAccessoryType() != 0)
        RemoveCartAccessory(iface->GetAccessoryType(), iface);
    Korvel::InterfaceRemovedEventArgs arguments(iface, true);
    OnInterfaceRemoved.Raise(*this, arguments);
}

void OrvikHardware::PurgeDisconnectedInterfaces()
{
    // The index moves on just for an interface that stays, because removeAt brings the next one to
    // the same place. The event comes before the delete, so handlers still get a live interface
    // but must not hold on to it.
    for (int i = 0; i < mInterfaces.size();) {
        OrvikInterface* iface = mInterfaces[i];
        if (iface->IsConnected() || iface->IsInUse()) {
            ++i;
            continue;
        }
        mInterfaces.removeAt(i);
        UpdateInterfaceIdentifiers(1, false);
        Korvel::InterfaceRemovedEventArgs arguments(iface, true);
        OnInterfaceRemoved.Raise(*this, arguments);
        delete iface;
    }
}

bool OrvikHardware::TakeBackRemovedInterface(OrvikInterface* iface)
{
    // True means that it was on the list; RestoreInterface uses this to decide whether to bring
    // accessories back.
    return iface && mRemovedInterfaces.removeOne(iface);
}

OrvikInterface* OrvikHardware::FindRemovedInterface(const QUuid& euid) const
{
    // A null id would match an interface that has none set, so it finds nothing.
    if (euid.isNull())
        return nullptr;
    for (OrvikInterface* iface : mRemovedInterfaces) {
        if (iface->GetEUID() == euid)
            return iface;
    }
    return nullptr;
}

void OrvikHardware::DropChosenOutInterface(OrvikInterface* iface, const char* keptHardware)
{
    qDebug().noquote() << QStringLiteral("current interface is %1. Remove the following: %2")
                              .arg(QLatin1String(keptHardware))
                              .arg(iface->GetType());
    RemoveInterface(iface, true, false);
    delete iface;
}

void OrvikHardware::ChooseInterfaces(int lastUsedKind)
{
    // With the flag set, polling lists the devices of clashing families too; the choice between
    // them comes afterwards.
    mChoosingInterfaces = true;
    for (int pass = 0; pass < StartupPasses; ++pass) {
        // A pass that is held up by sampling, mHoldPolling or a taken poll lock still counts as
        // one of the five.
        if (IsSampling() || mHoldPolling.load())
            continue;
        // Taken before mMutex and released after it, at the end of the pass.
        HardwarePollLock pollLock;
        if (!pollLock.IsTaken())
            continue;
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
        // While a firmware step is running USB is not polled for new connections, but the upgrade
        // itself still gets its turn.
        if (!firmware->IsStepRunning())
            UsbDriverMgrList::PollForConnections(*this);
        firmware->Poll(*this);
    }
    mChoosingInterfaces = false;

    QVector<OrvikInterface*> candidates;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        const int type = iface->GetType();
        if (type != DigitalAdapterType && type != ComputerType && type != OnBoardSensorInterfaceType)
            candidates.append(iface);
    }
    if (candidates.isEmpty()) {
        qDebug().noquote()
            << QStringLiteral("no hardware connected: last used interface: %1").arg(lastUsedKind);
        // No candidate was found, so the last used kind decides: 1 just sets the type, 2 and 3
        // also list an interface of that type, others reset the type to 0.
        switch (lastUsedKind) {
        case 1:
            mCurrentInterfaceType = SensorBusDefaultType;
            break;
        case 2:
            mCurrentInterfaceType = HL300Type;
            AddInterface(HL300Type, 0);
            break;
        case 3:
            mCurrentInterfaceType = HL450Type;
            AddInterface(HL450Type, 0);
            break;
        default:
            mCurrentInterfaceType = 0;
            break;
        }
        return;
    }
    if (candidates.size() == 1) {
        qDebug().noquote() << QStringLiteral("1 interface connected: last used interface: %1")
                                  .arg(candidates.first()->GetType());
        SetCurrentInterfaceType(candidates.first()->GetType());
        return;
    }
    const bool anySensorBus = std::any_of(
        candidates.begin(), candidates.end(), [](OrvikInterface* iface) { return iface->IsTolvaneType(); });
    const auto anyOfType = [&candidates](int type) {
        return std::any_of(candidates.begin(), candidates.end(),
            [type](OrvikInterface* iface) { return iface->GetType() == type; });
    };
    const bool anyHL300 = anyOfType(HL300Type);
    const bool anyHL450 = anyOfType(HL450Type);
    if (anySensorBus && !anyHL300 && !anyHL450) {
        qDebug().noquote() << QStringLiteral("hasTolvane mode: make sure mCurrentHardwarType is set.");
        mCurrentInterfaceType = SensorBusDefaultType;
        return;
    }
    QVector<OrvikInterface*> kept;
    // No sensor bus interface and at most one of the two HL types: nothing clashes, and the first
    // candidate sets the type.
    if (!anySensorBus && !(anyHL300 && anyHL450)) {
        mCurrentInterfaceType = candidates.first()->GetType();
        kept = candidates;
    } else {
        qDebug().noquote() << QStringLiteral("plugged in interfaces are ambiguous: %1").arg(lastUsedKind);
        // Walks the copy, because DropChosenOutInterface changes mInterfaces. With lastUsedKind 2,
        // a type 10 interface is kept and a sensor bus one dropped; with a kind other than 1, 2
        // and 3 all are kept.
        for (OrvikInterface* candidate : qAsConst(candidates)) {
            if (lastUsedKind == 2 && candidate->GetType() != HL300Type)
                DropChosenOutInterface(candidate, "HL300");
            else if (lastUsedKind == 3 && candidate->GetType() != HL450Type)
                DropChosenOutInterface(candidate, "HL450");
            else if (lastUsedKind == 1 && !candidate->IsTolvaneType())
                DropChosenOutInterface(candidate, "tolvane");
            else
                kept.append(candidate);
        }
        // For kind 1 the type is left as it was; if that is 0, the sensor bus default, 4, follows
        // below.
        if (lastUsedKind == 2)
            mCurrentInterfaceType = HL300Type;
        else if (lastUsedKind == 3)
            mCurrentInterfaceType = HL450Type;
    }
    if (mCurrentInterfaceType == 0)
        mCurrentInterfaceType = SensorBusDefaultType;
    // The next polls offer the devices again; each goes back to its listed interface.
    for (OrvikInterface* iface : qAsConst(kept)) {
        iface->SetUsbDriver(nullptr);
        iface->SetSerialDriver(nullptr);
    }
    ReleaseDevices();
    TellScanners([](ZBLEScanner& scanner) { scanner.DetachDevices(); });
}

OrvikInterface* OrvikHardware::FindInterfaceByType(int type) const
{
    for (OrvikInterface* iface : mInterfaces) {
        if (iface->GetType() == type)
            return iface;
    }
    return nullptr;
}

OrvikInterface* OrvikHardware::FindInterface(const QString& identifier) const
{
    for (OrvikInterface* iface : mInterfaces) {
        // Disconnected interfaces are passed over even if their identifier matches.
        if (iface->IsConnected() && iface->GetIdentifier() == identifier)
            return iface;
    }
    return nullptr;
}

int OrvikHardware::CountInterfacesOfType(int type) const
{
    return int(std::count_if(mInterfaces.begin(), mInterfaces.end(),
        [type](OrvikInterface* iface) { return iface->GetType() == type; }));
}

QVector<OrvikInterface*> OrvikHardware::GetInterfacesOfType(int type, bool onlyNotConnected) const
{
    QVector<OrvikInterface*> found;
    for (OrvikInterface* iface : mInterfaces) {
        if (iface->GetType() == type && !(onlyNotConnected && iface->IsConnected()))
            found.append(iface);
    }
    return found;
}

QVector<OrvikInterface*> OrvikHardware::GetSavedInterfaces(int type, bool onlyNotConnected) const
{
    QVector<OrvikInterface*> found;
    for (OrvikInterface* iface : mInterfaces) {
        // Type 0 stands for all types here, unlike in GetInterfacesOfType, where it is compared
        // like any other.
        if (iface->IsSaved() && (type == 0 || iface->GetType() == type)
            && !(onlyNotConnected && iface->IsConnected()))
            found.append(iface);
    }
    return found;
}

QVector<OrvikSensor*> OrvikHardware::GetSavedSensors() const
{
    // Starts from a copy of the unconnected sensors, so they come first, followed by the sensors
    // of the saved interfaces in list order.
    QVector<OrvikSensor*> sensors = mUnconnectedSensors;
    for (OrvikInterface* iface : mInterfaces) {
        if (!iface->IsSaved())
            continue;
        QVector<OrvikSensor*> own;
        iface->GetSensorsInOrder(own);
        sensors += own;
    }
    return sensors;
}

bool OrvikHardware::HasExpansionPortMode()
{
    return std::any_of(mInterfaces.begin(), mInterfaces.end(),
        [](OrvikInterface* iface) { return iface->GetExpansionPortMode() != 0; });
}

bool OrvikHardware::HasStandardBLEInterface()
{
    return FindInterfaceByType(24) != nullptr;
}

bool OrvikHardware::HasMixedWirelessLinks()
{
    // The wireless device types; 1279 is not one that may mix.
    int withUsb = 0;
    int wirelessOnly = 0;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        const int type = iface->GetType();
        // An interface without a BLE driver is not counted, even when it has a USB driver.
        if (type < 1024 || type > 1278 || !iface->GetBleDriver())
            continue;
        if (iface->GetUsbDriver())
            ++withUsb;
        else
            ++wirelessOnly;
    }
    // True needs two BLE links of which at least one lacks USB: one wireless with one on USB
    // qualifies, two on USB do not, nor does a single link.
    return wirelessOnly >= 2 || (wirelessOnly == 1 && withUsb >= 1);
}
