/*
 * Writes a sensor and its measurements to an XML element and reads them back. Load fills in the
 * settings of a sensor that already exists, with its measurements in place, while LoadIdentity
 * takes over the saved ID, EUID and name. Numeric reading is tolerant: a value that is missing or
 * does not read leaves the present one, and the unreadable case is logged. Load then applies rules
 * that override some of what was read, so its order of steps matters.
 */
#include "hardware/manager/OrvikSensor.h"

#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {

// Save and the load methods share these names. Changing one means that values in files already
// saved are no longer found.
const QString SamplePeriodKey = QStringLiteral("SamplePeriod");
const QString NameKey = QStringLiteral("Name");
const QString EuidKey = QStringLiteral("EUID");
const QString GainKey = QStringLiteral("SensorGain");
const QString ResolutionKey = QStringLiteral("SensorResolution");
const QString RotationKey = QStringLiteral("DistanceForFullRotation");
const QString UKTypeKey = QStringLiteral("UKTimingConfigurationType");
const QString UKMaskKey = QStringLiteral("UKTimingConfigurationMeasMask");
const QString ZeroOnStartKey = QStringLiteral("SensorZeroOnStart");
const QString TurnedOnKey = QStringLiteral("UserTurnedSensorOn");
const QString MeasurementTag = QStringLiteral("Measurement");

bool KeepsZeroOnStartFromOldFiles(int sensorId)
{
    return sensorId == 131 || sensorId == 206 || sensorId == 208 || sensorId == 1131;
}

void LogUnreadable(int sensorId, const QString& key, const QDomElement& element)
{
    // The sensor ID is filled in first, then the key and the saved text in one arg call, so a
    // percent sign in the file's text is not replaced as a marker.
    qDebug().noquote() << QStringLiteral("OrvikSensor::Load : sensor %1 keeps its %2; \"%3\" does not read")
                              .arg(sensorId)
                              .arg(key, element.attribute(key));
}

// Reads an integer key when present; a text that is no number keeps the value, with a log line.
void ReadIntKey(const QDomElement& element, const QString& key, int sensorId, int32_t& value)
{
    if (!element.hasAttribute(key))
        return;
    bool ok = false;
    const int read = XmlIntAttributeOr(element, key, value, &ok);
    if (ok)
        value = read;
    else
        LogUnreadable(sensorId, key, element);
}

// Works like ReadIntKey, but also refuses a NaN or an infinity, which would otherwise spread
// through later calculations.
void ReadDoubleKey(const QDomElement& element, const QString& key, int sensorId, double& value)
{
    if (!element.hasAttribute(key))
        return;
    bool ok = false;
    const double read = XmlDoubleAttributeOr(element, key, value, &ok);
    if (ok && std::isfinite(read))
        value = read;
    else
        LogUnreadable(sensorId, key, element);
}

} // namespace

bool OrvikSensor::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, QStringLiteral("ID"), mSensorId);
    // The period in effect is saved, not the requested one.
    XmlWriteDoubleAttribute(element, SamplePeriodKey, mActualPeriod);
    element.setAttribute(NameKey, mName);
    element.setAttribute(EuidKey, mEuid.toString());
    XmlWriteIntAttribute(element, GainKey, mGain);
    XmlWriteIntAttribute(element, ResolutionKey, mResolution);
    XmlWriteDoubleAttribute(element, RotationKey, mRotationDistance);
    // The keys are left out when no timing is configured. Load takes a missing type key to mean
    // that the configuration is to be left alone.
    if (mUKTimingType != NoUKTiming) {
        XmlWriteIntAttribute(element, UKTypeKey, mUKTimingType);
        XmlWriteIntAttribute(element, UKMaskKey, mUKTimingMask);
    }
    XmlWriteBoolAttribute(element, ZeroOnStartKey, mZeroOnStart);
    XmlWriteBoolAttribute(element, TurnedOnKey, mUserTurnedOn);
    QDomDocument document = element.ownerDocument();
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements)) {
        QDomElement child = document.createElement(MeasurementTag);
        measurement->Save(child);
        // The ID goes on the sensor's element, not on the measurement's child. It is written only
        // for an ISE measurement that is neither suppressed nor internal.
        if (measurement->IsISE() && measurement->IsNotSuppressed() && !measurement->IsInternal())
            XmlWriteIntAttribute(element, QStringLiteral("ConfiguredISEID"), measurement->GetID());
        element.appendChild(child);
    }
    return true;
}

bool OrvikSensor::Load(const QDomElement& element)
{
    // The period is stored without SetSamplePeriod, so it is neither fitted to the interface nor
    // announced. Zero, negative and non-finite values are refused and logged as unreadable.
    if (element.hasAttribute(SamplePeriodKey)) {
        bool ok = false;
        const double period = XmlDoubleAttributeOr(element, SamplePeriodKey, mActualPeriod, &ok);
        if (ok && std::isfinite(period) && period > 0.0)
            mActualPeriod = period;
        else
            LogUnreadable(mSensorId, SamplePeriodKey, element);
    }
    // QUuid turns missing or malformed text into a null ID, so the null test covers both and the
    // sensor keeps its own EUID.
    const QUuid euid(element.attribute(EuidKey));
    if (!euid.isNull())
        mEuid = euid;
    // The saved name counts only while the document load flag is set; in any other load the sensor
    // keeps the name it has. LoadIdentity has no such condition.
    if (ZLocaleSettings::GetDocumentLoadFlag() && element.hasAttribute(NameKey))
        mName = element.attribute(NameKey);
    ReadIntKey(element, GainKey, mSensorId, mGain);
    ReadIntKey(element, ResolutionKey, mSensorId, mResolution);
    ReadDoubleKey(element, RotationKey, mSensorId, mRotationDistance);
    XmlReadBoolAttribute(element, ZeroOnStartKey, mZeroOnStart);
    if (element.hasAttribute(TurnedOnKey))
        XmlReadBoolAttribute(element, TurnedOnKey, mUserTurnedOn);
    // Must follow the reading of the period: for these two adapters the default replaces whatever
    // the file held.
    if (mSensorId == 1128 || mSensorId == 1129)
        mActualPeriod = mDefaultPeriod;
    // Files before version 1 did not keep the choice; only these sensors zeroed on start then.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // Must follow the reading of the flag, which it overrides. In a version 0 file sensor 131
    // keeps what was read, while a sensor with ID 500 gets false. Without a hub the version is
    // unknown and the flag stays.
    if (hub && hub->GetFileVersion() < 1 && !KeepsZeroOnStartFromOldFiles(mSensorId))
        mZeroOnStart = false;
    // The values just read were put straight into the members; passing them through the setters
    // applies them as a normal change would.
    SetResolution(mResolution);
    SetRotationDistance(mRotationDistance);
    for (QDomElement child = element.firstChildElement(MeasurementTag); !child.isNull();
         child = child.nextSiblingElement(MeasurementTag)) {
        bool ok = false;
        const int id = XmlIntAttributeOr(child, QStringLiteral("ID"), 0, &ok);
        // Children are matched by ID, not by position, so their order in the file is free. One
        // without a readable ID, or with an ID this sensor does not have, is skipped.
        if (OrvikMeasurement* measurement = ok ? FindMeasurementById(id) : nullptr)
            measurement->Load(child);
    }
    if (element.hasAttribute(UKTypeKey)) {
        // The locals start from the present values, so if one key does not read, the setter still
        // receives a complete pair.
        int32_t type = mUKTimingType;
        int32_t mask = mUKTimingMask;
        ReadIntKey(element, UKTypeKey, mSensorId, type);
        ReadIntKey(element, UKMaskKey, mSensorId, mask);
        SetUKTimingConfiguration(type, mask);
    }
    return true;
}

bool OrvikSensor::LoadIdentity(const QDomElement& element)
{
    // A saved identity that does not read keeps the sensor's own, with a log line.
    ReadIntKey(element, QStringLiteral("ID"), mSensorId, mSensorId);
    const QUuid euid(element.attribute(EuidKey));
    if (!euid.isNull())
        mEuid = euid;
    else if (element.hasAttribute(EuidKey))
        LogUnreadable(mSensorId, EuidKey, element);
    if (element.hasAttribute(NameKey))
        mName = element.attribute(NameKey);
    return true;
}
