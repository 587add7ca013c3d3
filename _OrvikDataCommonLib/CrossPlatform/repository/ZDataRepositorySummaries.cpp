// ZDataRepository: data summaries, the tree of sensors, sources and data sets a definition asks for.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include <QDebug>

namespace Types = SourceTypeCodes;

namespace {
// Kinds of a definition this builder knows.
constexpr int32_t SensorsKind = 2;
constexpr int32_t PlainSensorsKind = 3;
constexpr int32_t SourcesKind = 11;
constexpr int32_t DataSetsKind = 12;
constexpr int32_t CustomUnit = 0x8000;
// Sensors that no summary lists.
constexpr int32_t UnlistedSensors[] = { 221, 1129, 266, 2055 };

bool PassesVisibility(const ZDataSource& source, int32_t mode)
{
    if (mode == 0)
        return source.IsVisible();
    if (mode == 1)
        return !source.IsVisible();
    return true;
}

bool PassesHidden(const ZDataSource& source, int32_t mode)
{
    return mode >= 3 || !source.IsHidden();
}

bool PassesMatch(const ZDataSource& source, int32_t genericType, int32_t unit, const QString& nodeText)
{
    if (genericType != -1 && source.GetGenericType() != genericType)
        return false;
    if (unit == -1 || AreUnitsCompatible(source.GetBaseUnit(), unit))
        return true;
    return genericType == 0 && unit == CustomUnit && source.GetBaseUnit() == CustomUnit
        && source.GetUnitName() == nodeText;
}

Korvel::ISensor* SensorOf(ZDataSource& source)
{
    if (source.GetDataSourceType() != Types::SensorMeasurement)
        return nullptr;
    auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(source.GetDataSourceInterface());
    return sensorMeasurement ? sensorMeasurement->GetSensor() : nullptr;
}

// A node whose data sets may be listed below its source nodes.
bool ListsDataSets(int32_t kind)
{
    switch (kind) {
    case 7:
    case 11:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
    case 29:
        return true;
    default:
        return false;
    }
}
} // namespace

void ZDataRepository::ConstructDataSummary(ZDataSummary* node, const ZDataSummaryDefinition* definition,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit,
    const QList<int32_t>& excludedGenericTypes)
{
    if (!node || !definition)
        return;
    node->Clear();
    ConstructDataSummaryGroup(node, definition, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
}

void ZDataRepository::ConstructDataSummaryGroup(ZDataSummary* node, const ZDataSummaryDefinition* definition,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit,
    const QList<int32_t>& excludedGenericTypes)
{
    if (!node || !definition || definition->GetKind() == 0)
        return;
    for (int i = 0; i < definition->GetCount(); ++i) {
        const ZDataSummaryDefinition* child = definition->EntryAt(i);
        if (!child)
            continue;
        switch (child->GetKind()) {
        case SensorsKind:
        case PlainSensorsKind: {
            ZData::IConnectedSensors* sensors = ZData::IConnectedSensors::Current();
            if (!sensors)
                break;
            for (const ZData::IConnectedSensors::Sensor& sensor : sensors->GetSensors()) {
                if (std::find(std::begin(UnlistedSensors), std::end(UnlistedSensors), sensor.mCatalogId)
                        != std::end(UnlistedSensors)
                    || (child->GetKind() == PlainSensorsKind && sensor.mSpecial) || !sensor.mSensor
                    || !sensors->AcceptsFilter(sensor, genericType, unit))
                    continue;
                if (genericType != -1) {
                    const bool measures
                        = std::any_of(mSources.cbegin(), mSources.cend(), [&](ZDataSource* source) {
                              return SensorOf(*source) == sensor.mSensor
                                  && source->GetGenericType() == genericType
                                  && (unit == -1 || AreUnitsCompatible(source->GetDefaultUnit(), unit));
                          });
                    if (!measures)
                        continue;
                }
                auto* sensorNode = static_cast<ZDataSummary*>(node->Create(SensorsKind));
                sensorNode->SetSensor(sensor.mSensor, sensor.mName);
                ConstructDataSummaryGroup(
                    sensorNode, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            }
            break;
        }
        case SourcesKind:
            AddSummarySources(node, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        case DataSetsKind: {
            ZData::IDataSource* payload = node->GetDataSource();
            auto* measurement = payload && ListsDataSets(node->GetKind())
                    && payload->GetSourceType() >= Types::SensorMeasurement
                    && payload->GetSourceType() <= Types::DataParameterLast
                ? dynamic_cast<ZData::IDataMeasurement*>(payload)
                : nullptr;
            if (!measurement) {
                qDebug().noquote() << QStringLiteral(
                    "ZDataRepository::ConstructDataSummaryGroup: Unexpected data "
                    "summary type %1 in data summary for data set.")
                                          .arg(node->GetKind());
                break;
            }
            QList<ZDataSet*> dataSets;
            measurement->GetDataSets(dataSets, dataSetFilter);
            for (ZDataSet* dataSet : qAsConst(dataSets))
                static_cast<ZDataSummary*>(node->Create(DataSetsKind))
                    ->SetDataSet(dataSet, dataSet->GetName());
            break;
        }
        default:
            qDebug().noquote() << QStringLiteral(
                "ZDataRepository::ConstructDataSummaryGroup: summary kind %1 is not built")
                                      .arg(child->GetKind());
            break;
        }
    }
}

void ZDataRepository::AddSummarySources(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
    int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    const int32_t kind = node->GetKind();
    if (kind != ZDataSummaryDefinition::RootKind && kind != SensorsKind && kind != PlainSensorsKind) {
        qDebug().noquote() << QStringLiteral(
            "ZDataRepository::ConstructDataSummaryGroup: Unexpected data summary type %1 in data "
            "summary")
                                  .arg(kind);
        return;
    }
    const QString nodeText = node->GetDisplayText();
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        if (source->IsDeleted() || !PassesVisibility(*source, mode) || !PassesHidden(*source, mode)
            || !PassesMatch(*source, genericType, unit, nodeText)
            || excluded.contains(source->GetGenericType()))
            continue;
        if (kind != ZDataSummaryDefinition::RootKind && SensorOf(*source) != node->GetSensor())
            continue;
        auto* sourceNode = static_cast<ZDataSummary*>(node->Create(SourcesKind));
        sourceNode->SetDataSource(source->GetDataSourceInterface(), source->GetLongName());
        ConstructDataSummaryGroup(sourceNode, child, mode, dataSetFilter, genericType, unit, excluded);
    }
}
