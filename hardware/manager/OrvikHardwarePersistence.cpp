#include "hardware/manager/OrvikHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/interfaces/stressstrain/StressStrainInterface.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/transports/ble/ZBLEScanner.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <exception>

// The "Hardware" element of an experiment file: the set-up the manager saves and rebuilds, with
// interfaces that come back without a device until one arrives and is bound to them.

namespace {

const QString VersionKey = QStringLiteral("Version");
const QString VirtualIndexKey = QStringLiteral("VirtualWirelessSensorIndex");
const QString SettingsTag = QStringLiteral("KorvelSettings");
const QString UnconnectedTag = QStringLiteral("UnconnectedSensor");
const QString InterfaceTag = QStringLiteral("Interface");
const QString SensorTag = QStringLiteral("Sensor");

constexpr int PersistedAdapterType = 1;
constexpr int DigitalInterfaceType = 15;
constexpr int StressStrainType = 30;
constexpr int KobriCartType = 1029;
constexpr int EmptyWithoutSensorsType = 1057;
constexpr int RedCartSubtype = 1;

bool IsBleType(int type)
{
    return type >= 1024 && type <= 1279;
}

// Types that never become the current interface type.
bool IsSideType(int type)
{
    return type == 1 || type == 2 || type == 11 || type == 14;
}

} // namespace

int OrvikHardware::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, VersionKey, 1);
    XmlWriteUIntAttribute(element, VirtualIndexKey, static_cast<unsigned>(mVirtualWirelessSensorIndex));
    QDomDocument document = element.ownerDocument();

    QDomElement settings = document.createElement(SettingsTag);
    mDerivativeSettings->Save(settings);
    element.appendChild(settings);

    QDomElement unconnected = document.createElement(UnconnectedTag);
    for (OrvikSensor* sensor : qAsConst(mUnconnectedSensors)) {
        if (!sensor)
            continue;
        QDomElement child = document.createElement(SensorTag);
        sensor->Save(child);
        unconnected.appendChild(child);
    }
    element.appendChild(unconnected);

    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (!iface || !iface->IsSaved())
            continue;
        QDomElement child = document.createElement(InterfaceTag);
        iface->Save(child);
        element.appendChild(child);
    }
    SaveDigitalInterface(element);
    return 0;
}

int OrvikHardware::Load(const QDomElement& element)
{
    mLoading = true;
    mAnnounceList.clear();
    const char* step = "start";
    try {
        mFileVersion = XmlIntAttributeOr(element, VersionKey, 0);
        if (element.hasAttribute(VirtualIndexKey)) {
            // Read unsigned, so that a negative count is out of range too.
            const unsigned index = XmlUIntAttributeOr(element, VirtualIndexKey, 0);
            mVirtualWirelessSensorIndex = index == 0 || index > 999 ? 1 : static_cast<int32_t>(index);
        }
        step = "strip";
        LoadStripHardware();

        step = "unconnected sensors";
        const QDomElement unconnected = element.firstChildElement(UnconnectedTag);
        for (QDomElement child = unconnected.firstChildElement(SensorTag); !child.isNull();
             child = child.nextSiblingElement(SensorTag))
            CreateSensorFromXml(child);

        step = "settings";
        QDomElement settings = element.firstChildElement(SettingsTag);
        if (!settings.isNull())
            mDerivativeSettings->Load(settings);

        step = "interfaces";
        StressStrainInterface* stressStrain = nullptr;
        for (QDomElement child = element.firstChildElement(InterfaceTag); !child.isNull();
             child = child.nextSiblingElement(InterfaceTag)) {
            if (StressStrainInterface* found = LoadInterfaceElement(child))
                stressStrain = found;
        }
        OnInterfacesLoaded.Raise(*this);

        step = "announcements";
        const QVector<OrvikSensor*> waiting = mAnnounceList;
        mAnnounceList.clear();
        for (OrvikSensor* sensor : waiting) {
            if (!sensor->IsEmptyAdapter())
                continue;
            if (!mDropPendingSensors) {
                Korvel::SensorEventArgs arguments(sensor);
                OnSensorPlacementPending.Raise(*this, arguments);
            } else {
                RemoveSensor(sensor, false, nullptr);
            }
        }

        step = "stress-strain set-up";
        if (stressStrain)
            stressStrain->ResolveConstituents();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("OrvikHardware::Load: stopped at %1: %2")
                                    .arg(QLatin1String(step), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("OrvikHardware::Load: stopped at %1").arg(QLatin1String(step));
    }
    mAnnounceList.clear();
    mLoading = false;
    return 0;
}

void OrvikHardware::LoadStripHardware()
{
    // Each distinct sensor is announced removed once and deleted, as the reset does; a sensor on two
    // channels must not be announced twice nor left without an owner.
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces))
        iface->DeleteChannelSensors();
    ReleaseDevices();
    TellScanners([](ZBLEScanner& scanner) { scanner.DetachDevices(); });
    for (OrvikInterface* iface : QVector<OrvikInterface*>(mInterfaces)) {
        if (iface == mTolvaneDigitalInterface)
            continue;
        RemoveInterface(iface, true, false);
        // Nobody else holds it once it left the list.
        if (!mRemovedInterfaces.contains(iface))
            delete iface;
    }
    if (mTolvaneDigitalInterface)
        mTolvaneDigitalInterface->DeleteChannelSensors();
}

StressStrainInterface* OrvikHardware::LoadInterfaceElement(const QDomElement& element)
{
    const int type = XmlIntAttributeOr(element, QStringLiteral("Type"), 0);
    const int subtype = XmlIntAttributeOr(element, QStringLiteral("SubType"), 0);
    if (type == DigitalInterfaceType) {
        GetDigitalInterface()->Load(element);
        return nullptr;
    }
    OrvikInterface* iface = CreateInterfaceObject(type, subtype, true);
    if (!iface) {
        qDebug().noquote()
            << QStringLiteral("OrvikHardware::Load: no interface of type %1, element skipped").arg(type);
        return nullptr;
    }
    if (type != PersistedAdapterType) {
        // The factory hands out the adapter interface already listed; any other is new.
        if (!mInterfaces.contains(iface))
            mInterfaces.append(iface);
        TakeBackRemovedInterface(iface);
        UpdateInterfaceIdentifiers(0, false);
        UpdateCartColors(iface);
    }
    if (!IsSideType(type))
        mCurrentInterfaceType = type;
    iface->LoadIdentity(element);
    {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceAdded.Raise(*this, arguments);
    }
    iface->Load(element);

    if (IsBleType(type)) {
        if (type == EmptyWithoutSensorsType && iface->GetSensors().isEmpty()) {
            RemoveInterface(iface, true, false);
            if (!mRemovedInterfaces.contains(iface))
                delete iface;
            return nullptr;
        }
        if (!iface->IsVirtual()) {
            iface->SetDeviceName(NextVirtualDeviceName());
            if (type == KobriCartType) {
                QVector<OrvikInterface*> red;
                QVector<OrvikInterface*> blue;
                for (OrvikInterface* cart : qAsConst(mInterfaces)) {
                    if (cart->GetType() == KobriCartType)
                        (cart->GetSubType() == RedCartSubtype ? red : blue).append(cart);
                }
                const bool numbered = red.size() > 1 || blue.size() > 1;
                if (!red.isEmpty() || !blue.isEmpty()) {
                    UpdateCartIdentifiers(red, numbered);
                    UpdateCartIdentifiers(blue, numbered);
                }
            } else {
                ApplyInterfaceIdentifier(iface, iface->GetDeviceName());
            }
        }
    }
    AnnounceInterfaceOutputs(iface);
    return !IsBleType(type) && type == StressStrainType ? dynamic_cast<StressStrainInterface*>(iface)
                                                        : nullptr;
}
