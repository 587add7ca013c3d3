// ZDataExport: which measurements and data sets are written, and the bundles that align their rows.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"

#include <QDebug>
#include <QMap>

#include <functional>

namespace {
constexpr int32_t ExportSourcesKind = 11;
constexpr int32_t ExportRunGroup = 1;
constexpr int32_t ExportTimeSourceType = 1002;
constexpr uint32_t ExportPreviewRun = 4294967294u;
// The bundles' row limit that keeps the rows no column but the time has.
constexpr int32_t ExportEveryRow = 0;

bool IsNeverExported(int32_t type)
{
    return type == 1004 || type == 1006 || type == 1008;
}

// Sensor, calculation, video analysis and sense-and-control data make a run worth its time columns.
bool MakesRunReal(int32_t type)
{
    return type == 1000 || type == 1007 || type == 1009 || type == 1013;
}
} // namespace

int ZDataExport::IdentifyAllDataMeasurements(QList<QUuid>& ids)
{
    ids.clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return 0;
    const QUuid excluded
        = IncludeDateTimeMeasurement ? QUuid() : repository->GetMasterDateTimeToken().GetEUID();
    ZDataSummaryDefinition definition;
    definition.Create(ExportSourcesKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, RestrictToSelection ? 3 : 0, 1, -1, -1, {});
    std::function<void(const ZDataSummaryDefinition&)> visit = [&](const ZDataSummaryDefinition& node) {
        for (int i = 0; i < node.GetCount(); ++i) {
            const auto* entry = dynamic_cast<const ZDataSummary*>(node.EntryAt(i));
            if (!entry)
                continue;
            if (entry->GetKind() == ExportSourcesKind) {
                auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(entry->GetDataSource());
                if (!measurement)
                    continue;
                const QUuid euid = measurement->GetDataToken().GetEUID();
                if ((!excluded.isNull() && euid == excluded) || IsNeverExported(measurement->GetSourceType()))
                    continue;
                ids.append(euid);
                qDebug().noquote() << "ZDataExport::IdentifyAllDataMeasurements"
                                   << "Added " << measurement->GetLongName();
            } else {
                visit(*entry);
            }
        }
    };
    visit(summary);
    return int(ids.size());
}

void ZDataExport::SplitMeasurements(const QList<QUuid>& ids, QList<ZData::IDataMeasurement*>& runMeasurements,
    QList<ZData::IDataMeasurement*>& others)
{
    runMeasurements.clear();
    others.clear();
    mRunParameters.clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    for (const QUuid& id : ids) {
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(repository->GetDataSetSource(id));
        if (!measurement)
            continue;
        if (IsRunParameter(*measurement))
            mRunParameters.append(measurement);
        else if (!measurement->TakesPartInCollection())
            others.append(measurement);
        else if (measurement->GetSourceType() == ExportTimeSourceType)
            runMeasurements.prepend(measurement);
        else
            runMeasurements.append(measurement);
    }
}

QMap<QUuid, QList<ZData::IDataMeasurement*>> ZDataExport::GroupOtherDataSets(
    const QList<ZData::IDataMeasurement*>& runs)
{
    QMap<QUuid, QList<ZData::IDataMeasurement*>> groups;
    if (runs.size() < 2)
        return groups;
    for (ZData::IDataMeasurement* measurement : runs) {
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, 1);
        if (dataSets.isEmpty() || dataSets.last()->GetDataGroup() <= ExportRunGroup)
            continue;
        for (ZDataSet* dataSet : qAsConst(dataSets)) {
            if (dataSet->GetDataGroup() != ExportRunGroup)
                groups[dataSet->GetID()].append(measurement);
        }
    }
    for (auto it = groups.begin(); it != groups.end();) {
        const bool lone
            = it->isEmpty() || (it->size() == 1 && it->first()->GetSourceType() == ExportTimeSourceType);
        it = lone ? groups.erase(it) : std::next(it);
    }
    return groups;
}

namespace {
// A bundle's own time sources refill every followed run on each column added: made by the first time
// column, they wait while the further columns go in and refill once when resumed.
void HoldIndependentSources(ZData::IDataBundlenD* bundle, bool hold)
{
    auto* owner = dynamic_cast<IInputOwner*>(bundle);
    if (!owner)
        return;
    QList<ZData::IIndependentMeasurement*> sources;
    owner->GetIndependentSources(sources);
    for (ZData::IIndependentMeasurement* source : qAsConst(sources)) {
        if (!source)
            continue;
        if (hold)
            source->SuspendUpdates();
        else
            source->ResumeUpdates();
    }
}
} // namespace

namespace {
// A bundle let go outlives the export on the repository's cleanup: its time sources stop asking it.
void LetGoOf(ZData::IDataBundlenD* bundle)
{
    if (auto* rows = dynamic_cast<ZDataBundle*>(bundle))
        rows->WatchOwnSourceFills({});
    auto* owner = dynamic_cast<IInputOwner*>(bundle);
    QList<ZData::IIndependentMeasurement*> sources;
    if (owner)
        owner->GetIndependentSources(sources);
    for (ZData::IIndependentMeasurement* source : qAsConst(sources)) {
        if (source)
            source->WatchFills({});
    }
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DeleteBundle(bundle);
}
} // namespace

ZData::IDataBundlenD* ZDataExport::CreateExportBundle(int alignment)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* bundle
        = dynamic_cast<ZData::IDataBundlenD*>(repository ? repository->CreateBundlenD(this) : nullptr);
    if (!bundle)
        return nullptr;
    bundle->DisconnectDataEvents();
    bundle->SetAlignmentMode(alignment);
    bundle->SetAlignmentVariant(2);
    // A file holds every row of the run: a column that ends sooner (a velocity, an acceleration) leaves
    // its last cells empty instead of cutting the rows of the others. An export of the first rows only
    // (a preview) has the bundle's time sources fill from no more rows of each column than it writes
    // and one beyond, which interpolation reads: those rows hold every time up to its last row.
    if (auto* rows = dynamic_cast<ZDataBundle*>(bundle)) {
        rows->SetRowLimitMode(ExportEveryRow);
        if (mRowLimit != NoRowLimit)
            rows->LimitOwnSourceRows(mRowLimit + 1);
        // The times of a lesson's run take a moment to merge: the window answers meanwhile.
        if (KeepAnswering)
            rows->WatchOwnSourceFills([this] {
                mStoppedWhileBuilding = mStoppedWhileBuilding || !Answer();
                return !mStoppedWhileBuilding;
            });
    }
    bundle->SetGenericTokenMode(0);
    bundle->SetAllInputTracking(true);
    bundle->BeginUpdate();
    return bundle;
}

QList<ZData::IDataBundlenD*> ZDataExport::BuildExportBundles(int alignment)
{
    QList<ZData::IDataBundlenD*> bundles;
    // Resuming refills every data set of the bundle's time sources: a run bundle has resumed them
    // already, to point its time columns.
    // A bundle without columns would write an empty column; one with a run's values only keeps them.
    const auto keepIfFilled = [&](ZData::IDataBundlenD* bundle, bool resume) {
        if (resume)
            HoldIndependentSources(bundle, false);
        bundle->EndUpdate();
        if (bundle->GetNumberOfInputs() > 0 || mRunValues.contains(bundle))
            bundles.append(bundle);
        else
            LetGoOf(bundle);
    };
    if (!mOtherMeasurements.isEmpty()) {
        if (ZData::IDataBundlenD* bundle = CreateExportBundle(1)) {
            for (ZData::IDataMeasurement* measurement : qAsConst(mOtherMeasurements)) {
                QList<QUuid> ids;
                measurement->GetDataSetIds(ids, 1);
                for (const QUuid& id : qAsConst(ids)) {
                    ZDataSet* dataSet = measurement->GetDataSet(id);
                    if (dataSet && IsWanted(dataSet->GetToken())) {
                        bundle->AddColumn(dataSet->GetToken());
                        HoldIndependentSources(bundle, true);
                    }
                }
            }
            keepIfFilled(bundle, true);
        }
    }
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    const QVector<uint32_t> runNumbers = parameters ? parameters->GetRunNumbers() : QVector<uint32_t>();
    for (uint32_t run : runNumbers) {
        if (run == ExportPreviewRun)
            continue;
        ZData::IDataBundlenD* bundle = CreateExportBundle(alignment);
        if (!bundle)
            break;
        QList<int> timeColumns;
        bool real = false;
        for (ZData::IDataMeasurement* measurement : qAsConst(mRunMeasurements)) {
            ZDataSet* dataSet = measurement->FindDataSet(ExportRunGroup, int32_t(run));
            if (!dataSet || !IsWanted(dataSet->GetToken()))
                continue;
            const ZDataToken token = dataSet->GetToken();
            const int column = bundle->AddColumn(token);
            HoldIndependentSources(bundle, true);
            if (column < 0)
                continue;
            if (token.GetDataSourceType() == ExportTimeSourceType)
                timeColumns.append(column);
            real = real || MakesRunReal(measurement->GetSourceType());
        }
        HoldIndependentSources(bundle, false);
        if (!real) {
            for (int i = timeColumns.size() - 1; i >= 0; --i)
                bundle->RemoveColumn(timeColumns.at(i));
        } else {
            // A time column reads the bundle's private time source, whose run data sets take the ids
            // of the columns it follows, not the master's: it is pointed at the one of its run.
            for (int column : qAsConst(timeColumns)) {
                auto* own = dynamic_cast<ZData::IDataMeasurement*>(bundle->GetColumnSource(column));
                ZDataSet* runSet = own ? own->FindDataSet(ExportRunGroup, int32_t(run)) : nullptr;
                if (runSet && !bundle->GetColumnDataSet(column))
                    bundle->SetInputDataSet(column, runSet->GetID());
            }
        }
        const QVector<RunValueColumn> values = RunValueColumnsOf(run);
        if (!values.isEmpty())
            mRunValues.insert(bundle, values);
        keepIfFilled(bundle, false);
    }
    const auto groups = GroupOtherDataSets(mRunMeasurements);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        ZData::IDataBundlenD* bundle = CreateExportBundle(alignment);
        if (!bundle)
            break;
        for (ZData::IDataMeasurement* measurement : it.value()) {
            ZDataSet* dataSet = measurement->GetDataSet(it.key());
            if (dataSet && IsWanted(dataSet->GetToken())) {
                bundle->AddColumn(dataSet->GetToken());
                HoldIndependentSources(bundle, true);
            }
        }
        keepIfFilled(bundle, true);
    }
    return bundles;
}

void ZDataExport::ReleaseBundles(QList<ZData::IDataBundlenD*>& bundles)
{
    for (ZData::IDataBundlenD* bundle : qAsConst(bundles)) {
        bundle->StopRecomputing();
        LetGoOf(bundle);
    }
    bundles.clear();
    mRunValues.clear();
}
