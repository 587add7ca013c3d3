/*
 * Passes the panel's reads and writes on to the sensor and describes its properties as XML.
 * Nothing is cached, so a read shows the sensor's present state. The sensor pointer must stay
 * valid while the adapter is in use, as only null is tested.
 */
#include "CrossPlatform/propertyadapters/sensors/PropertyDigitalInputSensorAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/sensors/ChannelAssignment.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"

PropertyDigitalInputSensorAdapter::PropertyDigitalInputSensorAdapter(Korvel::ISensor* sensor)
    : mSensor(sensor)
{
}

QString PropertyDigitalInputSensorAdapter::GetSensorName()
{
    return mSensor ? mSensor->GetName() : QString();
}

QString PropertyDigitalInputSensorAdapter::GetSensorID()
{
    return mSensor ? QString::number(mSensor->GetSensorID()) : QString();
}

void PropertyDigitalInputSensorAdapter::SetSensorName(const QString& name)
{
    if (mSensor)
        mSensor->SetName(name);
}

QString PropertyDigitalInputSensorAdapter::GetChannelAssignment() const
{
    // A sensor on no channel yields a null channel here, for which the text is empty.
    return mSensor ? ChannelAssignment::Text(mSensor->GetChannels().value(0, nullptr)) : QString();
}

QString PropertyDigitalInputSensorAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    // Without a sensor the XML is still returned, holding only what the constructor set up for the
    // property name.
    if (!mSensor)
        return data.ToXml();
    data.SetFacing(1);
    data.SetLevel(7);
    if (propertyName == QLatin1String("SensorName")) {
        data.SetDisplayName(ZResourceManager::GetString(10617));
        data.SetWhatsThis(ZResourceManager::GetString(10618));
    } else if (propertyName == QLatin1String("ChannelAssignment")) {
        data.SetDisplayName(ZResourceManager::GetString(16524));
        data.SetWhatsThis(ZResourceManager::GetString(16525));
        // Matches the property, which has no WRITE function.
        data.SetEnabled(false);
    }
    return data.ToXml();
}
