/*
 * Holds a camera measurement's identity, name and unit, filled first from the datasheet and the
 * catalogs, then overlaid with saved values by Load.
 */
#include "hardware/measurements/VideoMeasurement.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/VideoSensor.h"

#include <QDomElement>

namespace {
const QString IdAttribute = QStringLiteral("ID");
const QString NameAttribute = QStringLiteral("Name");
const QString MeasTypeAttribute = QStringLiteral("MeasType");
const QString EuidAttribute = QStringLiteral("EUID");
const QString ValidAttribute = QStringLiteral("MeasurementIsValid");
const QString UnitTypeAttribute = QStringLiteral("UnitType");
} // namespace

VideoMeasurement::VideoMeasurement()
    : mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
}

void VideoMeasurement::SetName(const QString& name)
{
    // Assigns without raising an event.
    if (name != mName)
        mName = name;
}

Korvel::IVideoSensor* VideoMeasurement::GetVideoSensor()
{
    return mVideoSensor;
}

void VideoMeasurement::SetVideoSensor(VideoSensor* sensor)
{
    // Stores a plain pointer; it neither takes ownership nor adds this measurement to the sensor's
    // list.
    if (sensor != mVideoSensor)
        mVideoSensor = sensor;
}

bool VideoMeasurement::InitFromDatasheet(const QDomElement& element)
{
    // The id must be set before the name lookup, which uses the pair of sensor id and measurement
    // id. A measurement with ID 2 under a sensor element with ID 33001 is looked up as (33001, 2).
    mID = XmlIntAttributeOr(element, IdAttribute, 0);
    const int sensorId = XmlIntAttributeOr(element.parentNode().toElement(), IdAttribute, 0);
    mName = ZHWResourceInfo::Instance().GetMeasurementName(sensorId, mID);
    mDimensionUnitType = ZDatasheetCatalog::Instance().FindUnit(element.attribute(UnitTypeAttribute));
    // The label is a copy, so a later SetName or Load changes the name but not the label.
    mDimensionLabel = mName;
    return true;
}

void VideoMeasurement::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, IdAttribute, mID);
    element.setAttribute(NameAttribute, mName);
    XmlWriteIntAttribute(element, MeasTypeAttribute, mMeasType);
    element.setAttribute(EuidAttribute, mEUID.toString());
    XmlWriteBoolAttribute(element, ValidAttribute, mMeasurementIsValid);
}

void VideoMeasurement::Load(QDomElement& element)
{
    XmlReadIntAttribute(element, IdAttribute, mID);
    if (element.hasAttribute(NameAttribute))
        mName = element.attribute(NameAttribute);
    XmlReadIntAttribute(element, MeasTypeAttribute, mMeasType);
    // Missing or malformed text gives a null id; the one made in the constructor then stays.
    const QUuid euid(element.attribute(EuidAttribute));
    if (!euid.isNull())
        mEUID = euid;
    XmlReadBoolAttribute(element, ValidAttribute, mMeasurementIsValid);
}
