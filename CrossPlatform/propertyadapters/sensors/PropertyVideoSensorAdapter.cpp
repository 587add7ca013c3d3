/*
 * Passes the panel's reads and writes straight to a camera source and describes the rows for them.
 * No value is kept here, so each read shows the source's present state. Without a source, reads
 * give empty or off and writes do nothing.
 */
#include "CrossPlatform/propertyadapters/sensors/PropertyVideoSensorAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/sensors/ExperimentRecording.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IVideoSensor.h"

PropertyVideoSensorAdapter::PropertyVideoSensorAdapter(Korvel::IVideoSensor* sensor)
    : mSensor(sensor)
{
}

QString PropertyVideoSensorAdapter::GetSensorName() const
{
    return mSensor ? mSensor->GetName() : QString();
}

void PropertyVideoSensorAdapter::SetSensorName(const QString& name)
{
    if (mSensor)
        mSensor->SetName(name);
}

QString PropertyVideoSensorAdapter::GetSensorID() const
{
    return mSensor ? QString::number(mSensor->GetSensorID()) : QString();
}

bool PropertyVideoSensorAdapter::GetSensorTurnedOn() const
{
    // A missing source reads as turned off.
    return mSensor && mSensor->IsEnabled();
}

void PropertyVideoSensorAdapter::SetSensorTurnedOn(bool on)
{
    if (mSensor)
        mSensor->SetEnabled(on);
}

// Does not touch the source, so it also works without one. Facing, level and category are set for
// every name; names other than the three below get no texts.
QString PropertyVideoSensorAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(1);
    data.SetLevel(7);
    data.SetCategory(ZResourceManager::GetString(10687));
    int texts[3] = { 0, 0, 0 };
    if (propertyName == QLatin1String("SensorName")) {
        texts[0] = 10681, texts[1] = 10682, texts[2] = 10683;
    } else if (propertyName == QLatin1String("SensorID")) {
        texts[0] = 10684, texts[1] = 10685, texts[2] = 10686;
    } else if (propertyName == QLatin1String("SensorTurnedOn")) {
        texts[0] = 13097, texts[1] = 13098, texts[2] = 13097;
        // The source cannot be turned on or off from the panel while an experiment is being
        // recorded.
        data.SetEnabled(!ExperimentRecording::IsRecording());
    }
    // Text id 0 marks a name that matched no row.
    if (texts[0]) {
        data.SetDisplayName(ZResourceManager::GetString(texts[0]));
        data.SetWhatsThis(ZResourceManager::GetString(texts[1]));
        data.SetToolTip(ZResourceManager::GetString(texts[2]));
    }
    return data.ToXml();
}
