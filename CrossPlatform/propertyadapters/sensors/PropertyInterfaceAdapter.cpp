#include "CrossPlatform/propertyadapters/sensors/PropertyInterfaceAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/sensors/MeasurementColorWalk.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"
#include "hardware/firmware/FirmwareInfo.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"

#include <QVector>
#include <QtDebug>

namespace {

constexpr int UsbBridgeKind = 29;
constexpr int ColorMacroText = 13248;
// Version parts beyond this are no version a device carries.
constexpr int32_t LargestVersionPart = 0xFFFF;

bool IsPlausible(const FirmwareInfo::Version& version)
{
    for (int32_t part : version) {
        if (part < 0 || part > LargestVersionPart)
            return false;
    }
    return true;
}

int64_t MajorMinor(const FirmwareInfo::Version& version)
{
    return int64_t(version[0]) * 65536 + version[1];
}

} // namespace

PropertyInterfaceAdapter::PropertyInterfaceAdapter(Korvel::IInterface* iface)
    : mInterface(iface)
{
    if (mInterface) {
        QVector<FirmwareInfo> components;
        if (mInterface->GetFirmwareComponents(components))
            mUpdateAvailable = IsUpgradeOffered(components);
    }
    connect(this, &PropertyInterfaceAdapter::SignalUpdateFirmwareCommand, this,
        &PropertyInterfaceAdapter::SlotUpdateFirmwareCommand);
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceRemoved.AddHandler(
            ZTwoArgDelegate(this, &PropertyInterfaceAdapter::OnInterfaceRemoved));
}

PropertyInterfaceAdapter::~PropertyInterfaceAdapter()
{
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyInterfaceAdapter::OnInterfaceRemoved));
}

bool PropertyInterfaceAdapter::IsUpgradeOffered(const QVector<FirmwareInfo>& components)
{
    for (const FirmwareInfo& component : components) {
        if (!IsPlausible(component.mCurrentVersion) || !IsPlausible(component.mShippedVersion)) {
            qDebug() << "The firmware versions of component kind" << component.mFirmwareType
                     << "are out of range";
            continue;
        }
        const int64_t installed = MajorMinor(component.mCurrentVersion);
        const int64_t available = MajorMinor(component.mShippedVersion);
        if (available > installed)
            return true;
        if (available == installed)
            continue;
        const FirmwareInfo::Version& reference = component.mRequiredVersion;
        const bool referenceSet = reference[0] != 0 || reference[1] != 0;
        // The reference is not above the installed version: the first differing part decides.
        if (referenceSet && IsPlausible(reference) && !(reference > component.mCurrentVersion))
            return true;
    }
    return false;
}

Korvel::IInterface* PropertyInterfaceAdapter::Live() const
{
    return mInterfaceRemoved ? nullptr : mInterface;
}

bool PropertyInterfaceAdapter::IsBleDevice() const
{
    Korvel::IInterface* iface = Live();
    if (!iface)
        return false;
    const int type = iface->GetType();
    return type == 24 || type == 29 || (type >= 1024 && type <= 1279);
}

QString PropertyInterfaceAdapter::GetInterfaceName()
{
    if (Korvel::IInterface* iface = Live())
        mLastRead.mName = iface->GetName();
    return mLastRead.mName;
}

QString PropertyInterfaceAdapter::GetInterfaceID()
{
    if (Korvel::IInterface* iface = Live())
        mLastRead.mId = IsBleDevice() && !iface->GetUsbDriver() ? iface->GetIdentifier() : iface->GetName();
    return mLastRead.mId;
}

QString PropertyInterfaceAdapter::ComponentVersion(bool usbBridge)
{
    QVector<FirmwareInfo> components;
    if (!Live()->GetFirmwareComponents(components))
        return QString();
    for (const FirmwareInfo& component : qAsConst(components)) {
        if ((component.mFirmwareType == UsbBridgeKind) != usbBridge)
            continue;
        if (!IsPlausible(component.mCurrentVersion))
            return QString();
        return QStringLiteral("%1.%2").arg(component.mCurrentVersion[0]).arg(component.mCurrentVersion[1]);
    }
    return QString();
}

QString PropertyInterfaceAdapter::GetFirmwareVersion()
{
    if (Live())
        mLastRead.mFirmware = ComponentVersion(false);
    return mLastRead.mFirmware;
}

QString PropertyInterfaceAdapter::GetFirmwareVersionUsbBridge()
{
    if (Live())
        mLastRead.mUsbBridge = ComponentVersion(true);
    return mLastRead.mUsbBridge;
}

QString PropertyInterfaceAdapter::GetBleConnectionInfo()
{
    if (Korvel::IInterface* iface = Live())
        mLastRead.mConnection = iface->GetConnectionInfo();
    return mLastRead.mConnection;
}

QColor PropertyInterfaceAdapter::GetPreferredColor() const
{
    Korvel::IInterface* iface = Live();
    if (!iface)
        return QColor::fromRgba(QRgb(-1));
    return MeasurementColorWalk::CommonColor(iface->GetSensors());
}

void PropertyInterfaceAdapter::SetPreferredColor(const QColor& color)
{
    if (Korvel::IInterface* iface = Live())
        MeasurementColorWalk::ApplyColor(iface->GetSensors(), ColorMacroText, color);
}

void PropertyInterfaceAdapter::SlotUpdateFirmwareCommand()
{
    Korvel::IInterface* iface = Live();
    if (!iface)
        return;
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    OrvikFirmwareDevice* device = nullptr;
    if (iface->GetUsbDriver())
        device = firmware->FindDeviceByInterface(iface->GetUsbDriver());
    else if (iface->GetBleDriver())
        device = firmware->FindDeviceByDriver(iface->GetBleDriver());
    if (!device)
        return;
    device->SetForced(true);
    device->SetState(OrvikFirmwareDevice::ToBeRequested);
}

void PropertyInterfaceAdapter::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    if (mInterfaceRemoved || !mInterface || args.mInterface != mInterface)
        return;
    mInterfaceRemoved = true;
    emit InterfaceGone();
}

QString PropertyInterfaceAdapter::GetMetaData(const QString& propertyName)
{
    struct Row
    {
        const char* mName;
        int mText;
    };
    static const Row rows[] = {
        { "InterfaceName", 12990 },
        { "InterfaceID", 12987 },
        { "FirmwareVersion", 11736 },
        { "FirmwareVersionUsbBridge", 13073 },
        { "UpdateFirmwareCommand", 12988 },
    };
    ZPropertyMetaData data(propertyName);
    data.SetFacing(1);
    data.SetLevel(7);
    for (const Row& row : rows) {
        if (propertyName == QLatin1String(row.mName)) {
            const QString text = ZResourceManager::GetString(row.mText);
            data.SetDisplayName(text);
            data.SetWhatsThis(text);
            data.SetToolTip(text);
        }
    }
    Korvel::IInterface* iface = Live();
    const bool bleDevice = IsBleDevice();
    if (propertyName == QLatin1String("InterfaceID")) {
        if (!bleDevice || iface->GetUsbDriver())
            data.SetVisible(false);
    } else if (propertyName == QLatin1String("FirmwareVersionUsbBridge")) {
        if (!bleDevice || !iface->GetUsbDriver())
            data.SetVisible(false);
    } else if (propertyName == QLatin1String("BleConnectionInfo")) {
        const QString text = QStringLiteral("Connection Info");
        data.SetDisplayName(text);
        data.SetWhatsThis(text);
        data.SetToolTip(text);
        IModifierSource* keys = IModifierSource::Current();
        data.SetVisible(keys && keys->IsShiftDown());
    } else if (propertyName == QLatin1String("UpdateFirmwareCommand")) {
        data.SetEnabled(mUpdateAvailable && !mInterfaceRemoved);
        data.SetShowDisplayName(true);
        data.SetCheckable(false);
        data.SetUserControlledUndoCommand(true);
    } else if (propertyName == QLatin1String("PreferredColor2")) {
        data.SetDisplayName(ZResourceManager::GetString(13246));
        data.SetWhatsThis(ZResourceManager::GetString(13247));
        data.SetUserControlledUndoCommand(true);
    }
    return data.ToXml();
}
