// ZCalculationMeasurement: its saved form, the kinds of its data sets that decide it, and the edits and
// stored data sets that outlast a formula change or wait for their rows.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QSet>

#include <algorithm>

namespace {
// An attribute or element looked up under a changed name counts as absent, so renaming one of
// these keys makes files saved earlier load with the default or without that part.
const QString CalculationDataGroupKey = QStringLiteral("DataGroup");
const QString CalculationIndVarTypeKey = QStringLiteral("MeasurementIndVarType");
const QString CalculationAttributesElement = QStringLiteral("DataSetAttributes");
const QString CalculationTransactionsElement = QStringLiteral("DataSetTransactions");
const QString CalculationDataSetElement = QStringLiteral("DataSet");
const QString CalculationDataTypeKey = QStringLiteral("CalcDataType");
const QString CalculationDataSetIdKey = QStringLiteral("DataSetID");
// The all-runs and all-trials data sets of the data-parameter calculations.
const QUuid AllRunsDataSetId(QStringLiteral("{f88ead6d-7984-4edf-9f34-67fcfb3dfd1f}"));
// LoadSourceSettings sends elements with this id to LoadFixedDataSetAttributes as well, which
// returns at once for them, so the id serves to keep them out of the ordinary loading path.
const QUuid AllTrialsDataSetId(QStringLiteral("{00d9c033-7e90-47c6-b2e6-cd79881d2dc2}"));

// Only an absent attribute gives the caller's default; text that is not an integer gives 0. With a
// default of 1, no attribute reads as 1 but "x" reads as 0.
int32_t ReadCalculationInt(const QDomElement& element, const QString& name, int32_t missing)
{
    if (!element.hasAttribute(name))
        return missing;
    bool ok = false;
    const int32_t value = element.attribute(name).toInt(&ok);
    return ok ? value : 0;
}

// CreateDataSet marks data sets of these groups CalcStored, which has them saved with their values
// and carried over a formula change by SnapshotStoredDataSets.
bool IsSnapshotGroup(int32_t group)
{
    return group == 8 || group == 9 || group == 11;
}
} // namespace

// A data set is written in one of two forms: stored ones whole, computed ones as settings plus any
// edits made to them. LoadSourceSettings reads each form in its own pass, so the element name
// decides how a data set comes back.
void ZCalculationMeasurement::SaveSourceSettings(QDomElement& element)
{
    // The values of computed data sets are not saved: ZDataMeasurement's settings are skipped.
    ZDataSource::SaveSourceSettings(element);
    if (element.isNull())
        return;
    XmlWriteIntAttribute(element, CalculationDataGroupKey, GetDataGroup());
    XmlWriteIntAttribute(element, CalculationIndVarTypeKey, mMeasurementIndVarType);
    QDomDocument document = element.ownerDocument();
    // Edits taken out of a data set until it is computed again (loaded, or put aside for a formula
    // change) are still its edits.
    const auto waitingFor = [this](const QUuid& id) -> const ZDataTransactionHolder* {
        // The loaded edits are looked at first, then the snapshots from the oldest on; the first
        // holder found is the one written.
        const auto loaded = mLoadedTransactions.find(id);
        if (loaded != mLoadedTransactions.end())
            return loaded->second.get();
        for (const SnapshotRecord& record : mSnapshotStack) {
            const auto kept = record.mTransactions.find(id);
            if (kept != record.mTransactions.end())
                return kept->second.get();
        }
        return nullptr;
    };
    // Every data set, also one that shares its data group and number with another.
    for (ZDataSet* dataSet : OrderedDataSets(ZData::IDataMeasurement::SelectAll)) {
        const int32_t type = GetCalcDataType(dataSet->GetID());
        if (type == CalcNotSaved || !dataSet->IsSavable())
            continue;
        // The type attribute goes on the child next to what Save wrote; the loader needs it to put
        // the data set back into mCalcDataTypes.
        if (type == CalcStored) {
            QDomElement child = document.createElement(CalculationDataSetElement);
            dataSet->Save(child);
            XmlWriteIntAttribute(child, CalculationDataTypeKey, CalcStored);
            element.appendChild(child);
            continue;
        }
        QDomElement child = document.createElement(CalculationAttributesElement);
        dataSet->SaveSettings(child);
        const ZDataTransactionHolder* waiting
            = type == CalcComputedWithEdits ? waitingFor(dataSet->GetID()) : nullptr;
        // Edits can sit in the data set, in a waiting holder or in both. When neither has one, no
        // transactions element is written and the data set loads as an unedited one.
        if (type == CalcComputedWithEdits
            && (dataSet->HasTransactions() || (waiting && !waiting->IsEmpty()))) {
            QDomElement transactions = document.createElement(CalculationTransactionsElement);
            // The waiting ones are the older: they are applied before any made since.
            if (waiting) {
                for (const auto& record : waiting->GetRecords())
                    record->Save(transactions);
            }
            dataSet->SaveTransactions(transactions);
            child.appendChild(transactions);
        }
        element.appendChild(child);
    }
    SaveSnapshotMaps(element);
}

// Replaces the present data sets with the saved ones. Computed data sets come back without values,
// their edits parked in mLoadedTransactions until the rows are computed; stored ones come back
// through Load. A null element leaves the data sets as they are.
void ZCalculationMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    if (element.isNull())
        return;
    SetDataGroup(ReadCalculationInt(element, CalculationDataGroupKey, 0));
    mMeasurementIndVarType = ReadCalculationInt(element, CalculationIndVarTypeKey, 0);
    mKnownIndVarType = GetIndependentVariableType();
    // The run records go before the data sets, the same order as in LoseAllRuns, because a run's
    // bundle works on its data set.
    DropAllRunRecords();
    DeleteAllDataSets();
    mCalcDataTypes.clear();
    mLoadedTransactions.clear();
    QSet<QUuid> loaded;
    for (QDomElement child = element.firstChildElement(CalculationAttributesElement); !child.isNull();
         child = child.nextSiblingElement(CalculationAttributesElement)) {
        const QUuid id(child.attribute(CalculationDataSetIdKey));
        // Tested before the check for repeats, since these two ids have fixed handling and are not
        // entered in the set of loaded ids.
        if (id == AllRunsDataSetId || id == AllTrialsDataSetId) {
            LoadFixedDataSetAttributes(child, id == AllRunsDataSetId);
            continue;
        }
        // The first element with an id wins. An id text that cannot be parsed gives a null QUuid
        // and is skipped too, and GetDataSet catches an id already taken by a data set made
        // outside this loop's own list.
        if (id.isNull() || loaded.contains(id) || GetDataSet(id)) {
            qWarning().noquote() << QStringLiteral(
                "ZCalculationMeasurement::LoadSourceSettings : data set "
                "attributes of %1 with a missing or repeated id %2 skipped")
                                        .arg(GetLongName(), child.attribute(CalculationDataSetIdKey));
            continue;
        }
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        CreateStorages(id, independent, dependent);
        if (!independent || !dependent) {
            // No data set has been made to take the storages over, so whichever one was created is
            // freed here; deleting the null one does nothing.
            delete independent;
            delete dependent;
            continue;
        }
        auto* dataSet = new ZDataSet(QUuid(), 0u, GetDataGroup(), false, 2, independent, dependent, this);
        dataSet->LoadSettings(child);
        const QDomElement transactions = child.firstChildElement(CalculationTransactionsElement);
        std::unique_ptr<ZDataTransactionHolder> waiting;
        if (!transactions.isNull()) {
            // The data set parses its own edits, but has no computed rows to apply them to yet.
            // They are taken straight out again into a holder, and a failed or empty take leaves
            // nothing waiting.
            dataSet->LoadTransactions(transactions);
            waiting = std::make_unique<ZDataTransactionHolder>();
            if (!dataSet->TakeTransactions(*waiting) || waiting->IsEmpty())
                waiting.reset();
        }
        loaded.insert(id);
        AttachDataSet(dataSet);
        if (waiting) {
            // Both entries are needed: the type makes a save write the edits, and the holder makes
            // OnOwnDataSetChanged keep that type while the data set itself has no transactions.
            mCalcDataTypes.insert(id, CalcComputedWithEdits);
            mLoadedTransactions[id] = std::move(waiting);
        }
    }
    for (QDomElement child = element.firstChildElement(CalculationDataSetElement); !child.isNull();
         child = child.nextSiblingElement(CalculationDataSetElement)) {
        auto* dataSet = new ZDataSet(this);
        dataSet->Load(child);
        // The id is known only after Load. GetDataSet also sees the data sets attached by the
        // first pass, so an attributes element wins over a stored data set with the same id.
        if (dataSet->GetID().isNull() || GetDataSet(dataSet->GetID())) {
            qWarning().noquote() << QStringLiteral(
                "ZCalculationMeasurement::LoadSourceSettings : a stored data set of %1 with a missing or "
                "repeated id skipped")
                                        .arg(GetLongName());
            // It was never attached, so it is still this loop's to free.
            delete dataSet;
            continue;
        }
        // Set before the data set is attached, so that a change heard from then on already finds
        // the loaded type. A missing attribute counts as 1.
        mCalcDataTypes.insert(dataSet->GetID(), ReadCalculationInt(child, CalculationDataTypeKey, 1));
        AttachDataSet(dataSet);
    }
    LoadSnapshotMaps(element);
}

// The base class creates the data set and hands its id back in dataSetId. A null id, or one
// GetDataSet cannot find, means there is nothing to mark or listen to.
void ZCalculationMeasurement::CreateDataSet(QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber,
    const QUuid& givenId, const QString& name, int32_t indVarType, bool readOnly,
    IDataStorage* independentStorage, IDataStorage* dependentStorage, double zeroOffset)
{
    ZCommonCalculationHolder::CreateDataSet(dataSetId, dataGroup, dataGroupNumber, givenId, name, indVarType,
        readOnly, independentStorage, dependentStorage, zeroOffset);
    ZDataSet* dataSet = dataSetId.isNull() ? nullptr : GetDataSet(dataSetId);
    if (!dataSet)
        return;
    if (IsSnapshotGroup(dataGroup))
        mCalcDataTypes.insert(dataSetId, CalcStored);
    // OnOwnDataSetChanged keeps the saved type in step with the edits; without this handler, a
    // later edit would not turn the data set into an edited one and would be left out of the save.
    dataSet->DataChanged.AddHandler(ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
}

void ZCalculationMeasurement::CreateNumberedDataSet(
    QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType)
{
    ZCommonCalculationHolder::CreateNumberedDataSet(dataSetId, pattern, number, indVarType);
    // SaveSourceSettings passes over this type, and OnOwnDataSetChanged leaves it alone, so edits
    // do not make such a data set a saved one.
    if (!dataSetId.isNull())
        mCalcDataTypes.insert(dataSetId, CalcNotSaved);
}

// Loaded data sets are built directly and do not go through CreateDataSet, so the change handler
// has to be added here.
void ZCalculationMeasurement::AttachDataSet(ZDataSet* dataSet)
{
    InsertDataSet(dataSet);
    dataSet->DataChanged.AddHandler(ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
}

void ZCalculationMeasurement::OnOwnDataSetChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs&)
{
    auto* dataSet = dynamic_cast<ZDataSet*>(&reader);
    if (!dataSet)
        return;
    const int32_t type = GetCalcDataType(dataSet->GetID());
    // These two types are settled when the data set is made or loaded; an edit must not turn them
    // into a computed type.
    if (type == CalcStored || type == CalcNotSaved)
        return;
    // Loaded edits waiting for their values, or put aside for a formula change, keep the data set an
    // edited one.
    const QUuid id = dataSet->GetID();
    // A run whose edits were put aside by SnapshotStoredDataSets has no transactions of its own,
    // yet must stay CalcComputedWithEdits, or a save made meanwhile would not look for them.
    const bool edited = dataSet->HasTransactions() || mLoadedTransactions.count(id) > 0
        || std::any_of(mSnapshotStack.begin(), mSnapshotStack.end(),
            [&id](const SnapshotRecord& record) { return record.mTransactions.count(id) > 0; });
    // This works both ways: once the last edit is gone from all three places, the data set falls
    // back to CalcComputed.
    mCalcDataTypes.insert(dataSet->GetID(), edited ? CalcComputedWithEdits : CalcComputed);
}

bool ZCalculationMeasurement::OnWorkOrderCompleted(
    ZData::IDataBundlenD* bundle, ZDataSet* dataSet, uint32_t, uint32_t)
{
    if (!dataSet)
        return false;
    // Done ahead of the early return below, so waiting edits do not hold a frame back. With a
    // count of 50 noted for the run and its bundle in frame burst mode, an order that leaves 40
    // rows completes nothing; one that brings them to 50 can.
    if (!mFramesToComplete.isEmpty())
        CompleteComputedFrame(*dataSet);
    // The test is on the whole map, not on this data set: while edits wait for one data set, an
    // order for another ends here as well.
    if (!mLoadedTransactions.empty()) {
        ApplyWaitingTransactions(*dataSet);
        return false;
    }
    OnRunComputationStarted(bundle, dataSet->GetID());
    RefreshRunValues();
    // The data-parameter calculations hear of every order they complete.
    if (mSourceType == 1016 || mSourceType == 1017)
        qDebug().noquote() << QStringLiteral(
            "For calculation %1, we got a OnWorkOrderCompleted() message for data set %2")
                                  .arg(GetLongName(), dataSet->GetName());
    return false;
}

// Recreates the all-runs data set from its saved settings. It does nothing for the all-trials one,
// or when the data set already exists.
void ZCalculationMeasurement::LoadFixedDataSetAttributes(const QDomElement& element, bool allRuns)
{
    // A run summary drawn against a parameter of the runs keeps its row per run for the graph that
    // reads it, in a file opened before its formula is bound.
    if (!allRuns || GetDataSet(DataParameterDataSetId()))
        return;
    QUuid id = DataParameterDataSetId();
    // The data set must exist before its settings can be loaded into it; it is looked up again by
    // id because creation may not have produced one.
    CreateDataParameterDataSet(DataGroupRunControlParameter, 1, id);
    if (ZDataSet* values = GetDataSet(id)) {
        values->LoadSettings(element);
        // Files saved before it had a name.
        if (values->GetName().isEmpty())
            values->SetNameDirect(AllRunsDataSetName());
    }
}

void ZCalculationMeasurement::ApplyWaitingTransactions(ZDataSet& dataSet)
{
    const auto found = mLoadedTransactions.find(dataSet.GetID());
    // The edits wait until the data set holds every value they touch.
    if (found != mLoadedTransactions.end() && dataSet.GetCount() >= found->second->GetRestoreSize()) {
        // Moved out and erased before being applied, so that nothing the apply sets off can find
        // the same edits and apply them twice. With a restore size of 120, a data set of 100 rows
        // keeps its entry; at 120 rows the edits go in.
        std::unique_ptr<ZDataTransactionHolder> holder = std::move(found->second);
        mLoadedTransactions.erase(found);
        dataSet.ApplyTransactions(*holder);
    }
}

// Puts stored data sets and edits aside before a formula change, for RestoreStoredDataSets to
// bring back. A record is pushed on each call, even an empty one, so that calls pair up. The
// result tells only whether stored data sets were removed, not whether edits were kept.
bool ZCalculationMeasurement::SnapshotStoredDataSets(bool keep)
{
    SnapshotRecord record;
    QList<QUuid> stored;
    for (auto type = mCalcDataTypes.cbegin(); type != mCalcDataTypes.cend(); ++type) {
        ZDataSet* dataSet = GetDataSet(type.key());
        if (!dataSet)
            continue;
        // Only a run computed again loses its edited values; the others keep theirs in place.
        if (type.value() == CalcComputedWithEdits && keep && mRunRecords.count(type.key()) > 0) {
            auto holder = std::make_unique<ZDataTransactionHolder>();
            if (dataSet->TakeTransactions(*holder) && !holder->IsEmpty())
                record.mTransactions[type.key()] = std::move(holder);
        } else if (type.value() == CalcStored) {
            stored.append(type.key());
        }
    }
    // Deleted after the loop over mCalcDataTypes, so a deletion that alters that map cannot upset
    // the iteration.
    for (const QUuid& id : qAsConst(stored))
        ZCommonCalculationHolder::DeleteDataSet(id, keep);
    // Without keep, the ids are left out of the record, so the restore does not try to undelete
    // them.
    if (keep)
        record.mStored = stored;
    // Loaded edits still waiting for their rows wait on through the change.
    for (auto& waiting : mLoadedTransactions)
        record.mTransactions.emplace(waiting.first, std::move(waiting.second));
    // The moved entries would otherwise stay under their keys with null holders, which
    // ApplyWaitingTransactions would dereference.
    mLoadedTransactions.clear();
    mSnapshotStack.push_back(std::move(record));
    return !stored.isEmpty();
}

// Takes back the latest snapshot, last in first out, and returns whether it held any data sets or
// edits; with no snapshot it returns false and changes nothing.
bool ZCalculationMeasurement::RestoreStoredDataSets()
{
    if (mSnapshotStack.empty())
        return false;
    SnapshotRecord record = std::move(mSnapshotStack.back());
    mSnapshotStack.pop_back();
    for (const QUuid& id : qAsConst(record.mStored))
        UndeleteOwnDataSet(id);
    // Worked out before the transactions are moved on the next line, after which the record no
    // longer tells whether it had any.
    const bool held = !record.mStored.isEmpty() || !record.mTransactions.empty();
    mLoadedTransactions = std::move(record.mTransactions);
    // Runs computed on this thread already hold their rows.
    QList<QUuid> waiting;
    // The ids are copied first because ApplyWaitingTransactions erases from the map being walked.
    for (const auto& entry : mLoadedTransactions)
        waiting.append(entry.first);
    for (const QUuid& id : qAsConst(waiting)) {
        // Edits whose data set is absent or still short of rows stay in mLoadedTransactions, and
        // OnWorkOrderCompleted tries them again as the rows arrive.
        if (ZDataSet* dataSet = GetDataSet(id))
            ApplyWaitingTransactions(*dataSet);
    }
    return held;
}
