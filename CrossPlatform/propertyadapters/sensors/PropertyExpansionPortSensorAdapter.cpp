#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortSensorAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IOutput.h"

PropertyExpansionPortSensorAdapter::PropertyExpansionPortSensorAdapter(Korvel::ISensor* sensor)
    : mSensor(sensor)
{
}

QString PropertyExpansionPortSensorAdapter::GetSensorName()
{
    return mSensor ? mSensor->GetName() : QString();
}

QString PropertyExpansionPortSensorAdapter::GetSensorID()
{
    return mSensor ? QString::number(mSensor->GetSensorID()) : QString();
}

QString PropertyExpansionPortSensorAdapter::GetCatalogName() const
{
    return mSensor ? ZHWResourceInfo::Instance().GetSensorName(mSensor->GetSensorID()) : QString();
}

void PropertyExpansionPortSensorAdapter::SetSensorName(const QString& name)
{
    if (mSensor)
        mSensor->SetName(name);
}

double PropertyExpansionPortSensorAdapter::GetOutputVoltage() const
{
    Korvel::IInterface* iface = mSensor ? mSensor->GetInterface() : nullptr;
    if (!iface)
        return 0;
    for (Korvel::IOutput* output : iface->GetOutputs()) {
        if (output && output->IsEnabled())
            return output->GetDCVoltage();
    }
    return 0;
}

QString PropertyExpansionPortSensorAdapter::GetMetaData(const QString& propertyName)
{
    struct Row
    {
        const char* mName;
        int mTexts[3];
    };
    static const Row rows[] = {
        { "SensorName", { 10614, 10615, 10616 } },
        { "EditSensorName", { 10617, 10618, 10619 } },
        { "SensorID", { 10620, 10621, 10622 } },
        { "OutputVoltage", { 11995, 11996, 11997 } },
    };
    ZPropertyMetaData data(propertyName);
    if (!mSensor)
        return data.ToXml();
    data.SetFacing(1);
    data.SetLevel(7);
    for (const Row& row : rows) {
        if (propertyName == QLatin1String(row.mName)) {
            data.SetDisplayName(ZResourceManager::GetString(row.mTexts[0]));
            data.SetWhatsThis(ZResourceManager::GetString(row.mTexts[1]));
            data.SetToolTip(ZResourceManager::GetString(row.mTexts[2]));
        }
    }
    return data.ToXml();
}
