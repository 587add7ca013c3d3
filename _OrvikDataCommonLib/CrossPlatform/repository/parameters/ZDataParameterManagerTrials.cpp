// ZDataParameterManager: trial run lists, moves, presets and copied values, rows removed and
// restored with their events, the numeric checks of a parameter and the debug dump.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterRowAccessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/format/NumberTexts.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDebug>

#include <algorithm>

namespace Codes = DataParameterCodes;

// Trial run lists

void ZDataParameterManager::RebuildTrialRuns()
{
    // The map is built anew from the rows of both groups, so whatever FileRunUnderItsTrial patched
    // is replaced. Trials go in first with empty lists, which gives a trial without runs an entry
    // too.
    mTrialRuns.clear();
    for (uint32_t trialNumber : GetTrialNumbers())
        mTrialRuns.insert(trialNumber, {});
    for (uint32_t runNumber : GetRunNumbers()) {
        if (runNumber >= Codes::PreviewRunNumber)
            continue;
        QVariant trialId;
        if (GetRunParameterValue(trialId, runNumber, BuiltInParameterIds[RunTrialParameter]) != Codes::Done)
            continue;
        // The numbers come in ascending order, so each list ascends as well: runs 1 and 3 of trial
        // 2 give {1, 3}. A trial id that leads to no numbered trial yields 0, and the run is filed
        // nowhere.
        const uint32_t trialNumber = GetTrialNumber(QUuid(trialId.toString()));
        if (trialNumber != 0)
            mTrialRuns[trialNumber].append(runNumber);
    }
}

// Stores the trial's row id in the run's trial parameter, forced so that a read-only attribute
// does not stop it. previousTrial is written only after the target trial has been found, and is 0
// for a run in no list.
int32_t ZDataParameterManager::MoveRunToTrial(
    uint32_t runNumber, uint32_t trialNumber, uint32_t& previousTrial)
{
    const QUuid trialRow = GetTrialRowId(trialNumber);
    if (trialRow.isNull())
        return Codes::NoSuchParameter;
    previousTrial = GetTrialOfRun(runNumber);
    if (previousTrial == trialNumber)
        return Codes::AlreadyDefined;
    const QUuid runRow = GetRunRowId(runNumber);
    if (runRow.isNull())
        return Codes::NoSuchRow;
    const int32_t result
        = SetRunRowValue(runRow, BuiltInParameterIds[RunTrialParameter], trialRow.toString(), true, false);
    // SetRunRowValue files a run only when its number changes, so a new trial id reaches the lists
    // only through this rebuild.
    if (result == Codes::Done)
        RebuildTrialRuns();
    return result;
}

// True means that previous comes from the trial's own list; with false it is just runNumber - 1,
// or 0 for run 1. With {1, 3} in the trial, run 4, not filed yet, gets 3 and run 3 gets 1. With
// {3} alone, run 3 gets 2 and false.
bool ZDataParameterManager::GetPreviousRunInTrial(
    uint32_t runNumber, const QUuid& trialRowId, uint32_t& previous)
{
    if (runNumber == 1) {
        previous = 0;
        return false;
    }
    const QVector<uint32_t> runs = GetRunsOfTrial(GetTrialNumber(trialRowId));
    if (runs.isEmpty()) {
        previous = runNumber - 1;
        return false;
    }
    if (runs.last() != runNumber) {
        previous = runs.last();
        return true;
    }
    if (runs.size() < 2) {
        previous = runNumber - 1;
        return false;
    }
    previous = runs.at(runs.size() - 2);
    return true;
}

// Expects the run to be filed under the trial already: before that the count of a new trial is 0,
// and nothing is written.
void ZDataParameterManager::ApplyTrialPresets(uint32_t runNumber, const QUuid& trialRowId)
{
    // Only a trial's first run takes the presets.
    if (GetRunCountOfTrial(GetTrialNumber(trialRowId)) != 1)
        return;
    const QUuid row = GetRunRowId(runNumber);
    QList<QUuid> userIds;
    if (row.isNull() || !mRunGroup || !mRunGroup->GetUserParameterIds(userIds))
        return;
    for (const QUuid& id : qAsConst(userIds)) {
        QVariant preset;
        // A user parameter without a preset for this trial answers NoPreset, and the run keeps the
        // value it has.
        if (mRunGroup->GetPreset(id, trialRowId, preset) == Codes::Done)
            mRunGroup->SetValue(row, id, preset, false);
    }
}

void ZDataParameterManager::CopyTrialValues(uint32_t toTrialNumber, uint32_t fromTrialNumber)
{
    CopyUserValues(mTrialGroup.get(), GetTrialRowId(toTrialNumber), GetTrialRowId(fromTrialNumber));
}

// Both ids must be rows of group. An unset value in fromRow is copied too and clears what toRow
// held.
void ZDataParameterManager::CopyUserValues(ZParameterGroup* group, const QUuid& toRow, const QUuid& fromRow)
{
    QList<QUuid> userIds;
    if (!group || toRow.isNull() || fromRow.isNull() || !group->GetUserParameterIds(userIds))
        return;
    for (const QUuid& id : qAsConst(userIds)) {
        QString name;
        int32_t attributes = 0;
        // ZParameterGroup::SetValue does not look at the ReadOnly attribute, and RefusedWrite,
        // which does, is not on this path, so read-only parameters are skipped here.
        if (group->GetParameterInfo(id, name, attributes) != Codes::Done || (attributes & Codes::ReadOnly))
            continue;
        QVariant value;
        if (group->GetValue(value, fromRow, id) == Codes::NoSuchRow)
            continue;
        group->SetValue(toRow, id, value, false);
    }
}

// Rows removed and restored

void ZDataParameterManager::DeleteRunRow(const QUuid& rowId, bool keepForUndo)
{
    if (!mRunGroup)
        return;
    // The number has to be read while the row is live; after RemoveRow it would come back as 0,
    // which ResolveReferencesAgain ignores.
    const uint32_t number = GetRunNumber(rowId);
    std::unique_ptr<ZDataParameterRowAccessor> row = mRunGroup->CreateRowAccessor(rowId);
    // Neither a live row nor one kept for undo has this id, so there are no values to show and no
    // event is raised.
    if (!row) {
        mRunGroup->RemoveRow(rowId, keepForUndo, true);
        RebuildTrialRuns();
        ResolveReferencesAgain(QUuid(), Codes::RunGroup, number);
        return;
    }
    // args borrows the accessor, so row has to live until the event has been raised.
    ZData::ZDataParameterRowChangedEventArgs args(Codes::RunGroup, rowId, number, row.get());
    // The accessor keeps what the group lets go of until the listeners have read it.
    row->TakeOwnership(mRunGroup->RemoveRow(rowId, keepForUndo, false));
    RebuildTrialRuns();
    ResolveReferencesAgain(QUuid(), Codes::RunGroup, number);
    if (RunDeleted.HandlerCount() > 0)
        RunDeleted.Raise(*this, args);
}

void ZDataParameterManager::DeleteTrialRow(const QUuid& rowId, bool keepForUndo)
{
    if (!mTrialGroup)
        return;
    ZData::ZDataParameterRowChangedEventArgs args(Codes::TrialGroup, rowId, 0, nullptr);
    // Read before the removal for the reference cache. The event itself carries 0 and no accessor,
    // so its listeners know the trial by its row id.
    const uint32_t number = GetTrialNumber(rowId);
    mTrialGroup->RemoveRow(rowId, keepForUndo, true);
    ResolveReferencesAgain(QUuid(), Codes::TrialGroup, number);
    if (TrialDeleted.HandlerCount() > 0)
        TrialDeleted.Raise(*this, args);
}

void ZDataParameterManager::UndeleteRunRow(const QUuid& rowId)
{
    if (!mRunGroup)
        return;
    // Over the removed row, which the restoration makes live again.
    std::unique_ptr<ZDataParameterRowAccessor> row;
    if (mRunGroup->HasRemovedRow(rowId))
        row = mRunGroup->CreateRowAccessor(rowId);
    // The values map moves from the removed rows to the live ones without being copied, so the
    // accessor made above still points at it. The number is read afterwards, because GetRunNumber
    // finds live rows only.
    mRunGroup->RestoreRow(rowId);
    ZData::ZDataParameterRowChangedEventArgs args(Codes::RunGroup, rowId, GetRunNumber(rowId), row.get());
    RebuildTrialRuns();
    ResolveReferencesAgain(QUuid(), Codes::RunGroup, args.Number);
    if (RunUndeleted.HandlerCount() > 0)
        RunUndeleted.Raise(*this, args);
}

void ZDataParameterManager::UndeleteTrialRow(const QUuid& rowId)
{
    if (!mTrialGroup)
        return;
    ZData::ZDataParameterRowChangedEventArgs args(Codes::TrialGroup, rowId, 0, nullptr);
    mTrialGroup->RestoreRow(rowId);
    // A rebuild made while the trial was gone could not file the runs that name its row id; this
    // one can.
    RebuildTrialRuns();
    ResolveReferencesAgain(QUuid(), Codes::TrialGroup, GetTrialNumber(rowId));
    if (TrialUndeleted.HandlerCount() > 0)
        TrialUndeleted.Raise(*this, args);
}

// Numeric checks

// Hands check every valid value of the parameter that the checks count, with the number of its row
// (-1 for a run parameter's preset, 0 for a trial parameter's), until check answers false.
template <class CheckValue> void ZDataParameterManager::VisitCountedValues(const QUuid& id, CheckValue check)
{
    ZParameterGroup* group = GroupDefining(id);
    if (!group)
        return;
    const bool trials = group == mTrialGroup.get();
    // The preview row holds the live name of the time measurement, not a value a person entered.
    for (const QUuid& rowId : group->GetRowIds()) {
        QVariant value;
        if (rowId == AutoRunDataSetId || group->GetValue(value, rowId, id) != Codes::Done)
            continue;
        const uint32_t rowNumber = trials ? GetTrialNumber(rowId) : GetRunNumber(rowId);
        // A row without a value holds an empty text.
        if (value.isValid() && !value.toString().isEmpty() && !check(value, static_cast<int32_t>(rowNumber)))
            return;
    }
    // Presets count only while their trial has no run that took them.
    const QMap<QUuid, QVariant> presets = group->GetPresets(id);
    for (auto preset = presets.cbegin(); preset != presets.cend(); ++preset) {
        // A preset of trial 2 is skipped once run 4 is filed there, while one of trial 3 without
        // runs still counts. A key that leads to no numbered trial gives 0, and its preset counts
        // as well.
        const uint32_t trialNumber = GetTrialNumber(preset.key());
        if (trialNumber != 0 && GetRunCountOfTrial(trialNumber) != 0)
            continue;
        if (preset.value().isValid() && !preset.value().toString().isEmpty()
            && !check(preset.value(), trials ? 0 : -1))
            return;
    }
}

// number is written only together with Done. Any other result means that no such value was found,
// also when no group defines id. Rows are visited in the order of their ids, so the row reported
// need not be the lowest run.
int32_t ZDataParameterManager::FindNonNumericValue(const QUuid& id, int32_t& number)
{
    bool found = false;
    VisitCountedValues(id, [&](const QVariant& value, int32_t rowNumber) {
        if (IsNumberText(value.toString()))
            return true;
        number = rowNumber;
        found = true;
        return false;
    });
    return found ? Codes::Done : Codes::NoGroup;
}

// Values that do not parse are passed over, and without any that do the result is 0. Decimals of
// 1, 3 and 2 give 3.
int32_t ZDataParameterManager::GetMaxDecimalPlaces(const QUuid& id)
{
    int largest = 0;
    VisitCountedValues(id, [&](const QVariant& value, int32_t) {
        bool error = false;
        int decimals = 0;
        ZNumberFormatter::ParseNumberText(value.toString(), &error, &decimals);
        if (!error)
            largest = std::max(largest, decimals);
        return true;
    });
    return largest;
}

// Debug dump

void ZDataParameterManager::DumpParameters()
{
    if (!mRunGroup)
        return;
    qDebug().noquote() << "--------- DUMPING RUN PARAMETERS --------";
    for (uint32_t runNumber : GetRunNumbers())
        DumpRow(*mRunGroup, BuiltInParameterIds[RunNumberParameter], runNumber);
    if (mTrialGroup) {
        qDebug().noquote() << "--------- DUMPING TRIAL PARAMETERS --------";
        for (uint32_t trialNumber : GetTrialNumbers())
            DumpRow(*mTrialGroup, BuiltInParameterIds[TrialNumberParameter], trialNumber);
    }
    qDebug().noquote() << "--------- DUMPING PARAMETERS COMPLETE --------";
}

// keyId picks the index in which number is looked up and also decides between the run and the
// trial heading.
void ZDataParameterManager::DumpRow(ZParameterGroup& group, const QUuid& keyId, uint32_t number)
{
    const ZParameterGroup::ValueMap* row = group.FindRowValues(keyId, number);
    if (!row) {
        qDebug().noquote() << QStringLiteral(
            "Altkey type or value not found for RunParameterGroup, altkey type %1, value = %2")
                                  .arg(keyId.toString())
                                  .arg(number);
        return;
    }
    qDebug().noquote() << (keyId == BuiltInParameterIds[RunNumberParameter]
            ? QStringLiteral("RunParameters for Run #%1:").arg(number)
            : QStringLiteral("DataParameters for Trial #%1:").arg(number));
    QList<QUuid> ids;
    group.GetParameterIds(ids);
    for (const QUuid& id : qAsConst(ids)) {
        QString name;
        int32_t attributes = 0;
        group.GetParameterInfo(id, name, attributes);
        // A parameter for which the row has no entry gives an invalid value here and prints as
        // NULL, like one that was never set.
        const QVariant value = row->value(id);
        qDebug().noquote() << QStringLiteral("    %1: %2")
                                  .arg(name, value.isNull() ? QStringLiteral("NULL") : value.toString());
        if (id != BuiltInParameterIds[SamplingRatesParameter])
            continue;
        // toMap on a type that does not convert gives an empty map, so without this test a wrong
        // type would print no rates and no error.
        if (value.type() != QVariant::Map) {
            qDebug().noquote() << "        ERROR: Run Parameter is wrong type.";
            continue;
        }
        const QVariantMap rates = value.toMap();
        for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate)
            qDebug().noquote() << QStringLiteral("        SensorID: %1, SamplePeriod: %2")
                                      .arg(rate.key(), rate.value().toString());
    }
}
