#include "CrossPlatform/import/records/SensorRecord.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QDebug>

#include <limits>

namespace ImportHelper {

namespace {
const QString NumInputsKey = QStringLiteral("NumInputs");
} // namespace

SensorRecord::SensorRecord(uint32_t sensorId)
    : mSensorId(sensorId)
{
    if (sensorId == StampedRotarySensorId)
        mResolution = 360;
    if (sensorId == StampedRotarySensorId || sensorId == RotarySensorId)
        mDistanceForFullRotation = 0.15;
    if (sensorId != 0) {
        // Ids beyond the catalog's integers are no catalog sensor.
        const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
        const bool inRange = sensorId <= uint32_t(std::numeric_limits<int>::max());
        mDatasheet = mDatasheetDocument.createElement(QStringLiteral("DataSheet"));
        mDatasheetDocument.appendChild(mDatasheet);
        if (!inRange || !catalog.GetSensorElement(int(sensorId), mDatasheet)) {
            qDebug().noquote()
                << QStringLiteral("ImportHelper::SensorRecord: the catalog has no sensor %1").arg(sensorId);
            mDatasheetDocument.removeChild(mDatasheet);
            mDatasheet = QDomElement();
        }
        mZeroOnStart
            = !mDatasheet.isNull() && XmlIntAttributeOr(mDatasheet, QStringLiteral("ZeroOnRead"), 0) != 0;
        mInProbeGroup = inRange && catalog.SensorGroupContains(int(sensorId), ProbeGroup);
    }
    mEuid = ZExperimentUIDManager::Instance().CreateUID();
}

bool SensorRecord::HasNumInputs() const
{
    return !mDatasheet.isNull() && mDatasheet.hasAttribute(NumInputsKey);
}

int SensorRecord::GetNumInputs() const
{
    if (mDatasheet.isNull())
        return 0;
    return qMax(0, XmlIntAttributeOr(mDatasheet, NumInputsKey, 0));
}

int32_t GainCodeFromFactor(int32_t factor)
{
    switch (factor) {
    case 10:
        return 1;
    case 100:
        return 2;
    case 1000:
        return 3;
    default:
        return 0;
    }
}

} // namespace ImportHelper
