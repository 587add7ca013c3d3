// ZDataRepository: a source replaced by another, the cross-run pairs that follow a measurement's runs,
// data offsets and the run numbers of the sensor measurements.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include <QDebug>

namespace Types = SourceTypeCodes;

namespace {
// The data offset setters answer with one of these three codes. OffsetNotKept stands both for a
// data set that supports no offset and for one that refused the value.
constexpr int32_t OffsetDone = 0;
constexpr int32_t OffsetNotKept = 10;
constexpr int32_t OffsetNoSuchData = 12;

// Gives the source as a cross-run measurement only if it follows the given source and holds the
// given data group; otherwise null. Null input is accepted, so callers can test in a single step.
ZCrossRunMeasurement* CrossRunOf(ZDataSource* source, const QUuid& sourceId, int32_t dataGroup)
{
    if (!source || source->GetDataSourceType() != Types::CrossRunMeasurement)
        return nullptr;
    auto* crossRun = dynamic_cast<ZCrossRunMeasurement*>(source);
    return crossRun && crossRun->GetSourceEUID() == sourceId && crossRun->GetDataGroup() == dataGroup
        ? crossRun
        : nullptr;
}
} // namespace

// Lets the new source take the place of the old one: it receives the names and display settings,
// the two are linked by id, the bundles switch over and listeners are told last. Both must be
// live, or nothing is changed. The old source stays in the list.
void ZDataRepository::ReplaceDataSource(const QUuid& oldId, const QUuid& newId, int32_t undo)
{
    ZDataSource* oldSource = FindSource(oldId);
    ZDataSource* newSource = FindSource(newId);
    if (!oldSource || !newSource || oldSource->IsDeleted() || newSource->IsDeleted()) {
        qDebug() << "ZDataRepository::ReplaceDataSource : no live source" << oldId << "or" << newId;
        return;
    }
    newSource->SetLongName(oldSource->GetLongName());
    newSource->SetShortName(oldSource->GetShortName());
    newSource->SetSymbolName(oldSource->GetSymbolName());
    newSource->SetNamingConvention(oldSource->GetNamingConvention());
    newSource->SetDefaultUnit(oldSource->GetDefaultUnit());
    newSource->SetNumberFormatter(oldSource->GetNumberFormatter());
    newSource->SetShowMeasurementSymbol(oldSource->GetShowMeasurementSymbol());
    newSource->SetShowUnits(oldSource->GetShowUnits());
    oldSource->CopyAccuracySettingsTo(*newSource);

    ZData::IDataSource* newFace = newSource->GetDataSourceInterface();
    // Both links are set before bundles and handlers run, so these can already follow the
    // replacement in either direction.
    newFace->SetReplacesId(oldId);
    oldSource->GetDataSourceInterface()->SetReplacedById(newId);

    // A bundle may go while it switches; the map is walked over a copy in key order.
    const QList<QUuid> bundleIds = mBundles.keys();
    for (const QUuid& bundleId : bundleIds) {
        // A bundle that went during an earlier switch is no longer in the map; value then gives
        // null and it is skipped.
        if (ZDataBundle* bundle = mBundles.value(bundleId))
            bundle->ReplaceInputDataSource(oldId, newId, undo);
    }

    if (DataSourceReplaced.HandlerCount() > 0) {
        // Listeners get the display name when the new source shows its channel, and otherwise the
        // plain long name it has just taken over.
        const QString name
            = newFace->GetShowChannelIDName() ? newFace->GetDisplayLongName() : newFace->GetLongName();
        ZData::ZDataSourceReplacedEventArgs args(oldId, newId, undo, name);
        DataSourceReplaced.Raise(*this, args);
    }
}

// Cross-run pairs

bool ZDataRepository::HasCrossRunMeasurementsFor(const QUuid& sourceId) const
{
    if (sourceId.isNull())
        return false;
    // One measurement of the pair, mean or deviation, is enough for a yes.
    return std::any_of(mSources.cbegin(), mSources.cend(), [&sourceId](ZDataSource* source) {
        return CrossRunOf(source, sourceId, ZDataMeasurement::DataGroupCrossRunMean)
            || CrossRunOf(source, sourceId, ZDataMeasurement::DataGroupCrossRunDeviation);
    });
}

// Replaces the whole set of runs, whereas UpdateCrossRunDataSourceRun adds or removes a single
// one.
void ZDataRepository::UpdateCrossRunDataSource(const QUuid& sourceId, const QVector<int32_t>& runs)
{
    UpdateCrossRun(sourceId, &runs, -1, false);
}

void ZDataRepository::UpdateCrossRunDataSourceRun(const QUuid& sourceId, int32_t runNumber, bool include)
{
    UpdateCrossRun(sourceId, nullptr, runNumber, include);
}

// Serves both public forms. A non-null runs pointer sets the full list and the last two arguments
// are ignored; with null, runNumber is added or removed according to include.
void ZDataRepository::UpdateCrossRun(
    const QUuid& sourceId, const QVector<int32_t>* runs, int32_t runNumber, bool include)
{
    if (sourceId.isNull())
        return;
    // The pair is created on the first update for a source, so callers needn't prepare it.
    if (!HasCrossRunMeasurementsFor(sourceId))
        CreateCrossRunMeasurements(sourceId, QStringLiteral("CrossRun"));
    ZCrossRunMeasurement* pair[2] = { nullptr, nullptr };
    // The walk comes after the creation so that it also meets new measurements. The first match of
    // each group is kept.
    for (ZDataSource* source : qAsConst(mSources)) {
        if (!pair[0])
            pair[0] = CrossRunOf(source, sourceId, ZDataMeasurement::DataGroupCrossRunMean);
        if (!pair[1])
            pair[1] = CrossRunOf(source, sourceId, ZDataMeasurement::DataGroupCrossRunDeviation);
    }
    for (ZCrossRunMeasurement* crossRun : pair) {
        // Either half may be absent, and the other is still updated.
        if (!crossRun)
            continue;
        if (runs)
            crossRun->SetRuns(*runs);
        else
            crossRun->AddOrRemoveRun(runNumber, include);
    }
}

// Data offsets

int32_t ZDataRepository::SetIndependentDataOffset(const QUuid& euid, const QUuid& dataSetId, double offset)
{
    return SetDataOffset(euid, dataSetId, offset, false);
}

int32_t ZDataRepository::SetDependentDataOffset(const QUuid& euid, const QUuid& dataSetId, double offset)
{
    return SetDataOffset(euid, dataSetId, offset, true);
}

// The dependent flag picks the axis for both the support test and the setter, so the two must stay
// in step. A missing measurement or data set is reported before the axis is looked at.
int32_t ZDataRepository::SetDataOffset(
    const QUuid& euid, const QUuid& dataSetId, double offset, bool dependent)
{
    ZDataMeasurement* measurement = ToDataMeasurement(GetMeasurement(euid));
    ZDataSet* dataSet = measurement ? measurement->LookupDataSet(dataSetId) : nullptr;
    if (!dataSet) {
        qDebug() << "ZDataRepository::SetDataOffset : no data set" << dataSetId << "of a measurement" << euid;
        return OffsetNoSuchData;
    }
    if (!(dependent ? dataSet->DependentSupportsOffset() : dataSet->IndependentSupportsOffset()))
        return OffsetNotKept;
    // Zero from the data set means success; another code is logged and reaches the caller only as
    // OffsetNotKept.
    const uint32_t result = dependent ? dataSet->SetDependentOffset(offset, false)
                                      : dataSet->SetIndependentOffset(offset, false);
    if (result != 0) {
        qWarning() << "ZDataRepository::SetDataOffset : the data set" << dataSetId
                   << "refused the offset, code" << result;
        return OffsetNotKept;
    }
    return OffsetDone;
}

// The same vector is handed to each sensor measurement in turn and isn't cleared here, so a caller
// wanting a fresh list must pass an empty one. There is no test for deleted sources, so those
// still listed take part.
void ZDataRepository::CollectSensorRunNumbers(QVector<int32_t>& runs)
{
    for (ZDataSource* source : qAsConst(mSources)) {
        if (source->GetDataSourceType() != Types::SensorMeasurement)
            continue;
        if (ZDataMeasurement* measurement = dynamic_cast<ZDataMeasurement*>(source))
            measurement->CollectRunNumbers(runs, 1);
    }
}
