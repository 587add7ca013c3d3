// ZCalculationMeasurement: the formula's inputs, what each gives a run, and how the runs' rows align.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {
using CalculationInputLookup::FindInputMeasurement;
using CalculationInputLookup::TableDataSetForRun;
using CalculationInputLookup::UntrackedTable;

constexpr int32_t IndexAlignment = 1;
constexpr int32_t TimeInterpolatedAlignment = 3;
// The independent variable of rows aligned by index.
constexpr int32_t IndependentByIndex = 2;

// A single value read in its source's unit, given in the unit the formula names, as a bundle column
// shown in a unit is; -1 names none.
ZDataValue InInputUnit(const ZDataValue& value, const ZData::IDataMeasurement& input, int32_t unit)
{
    const int32_t own = input.GetBaseUnit();
    if (unit == -1 || own == -1 || own == unit || value.IsUnset())
        return value;
    ZUnitConversion conversion;
    conversion.SetSourceUnit(own);
    ZDataValue converted = value;
    if (conversion.SetTargetUnit(unit) == ZUnitConversion::Ready) {
        conversion.Convert(converted);
        return converted;
    }
    // Once per pair of units: every order of every run reads the value again.
    static QMutex lock;
    static QSet<QPair<int32_t, int32_t>> reported;
    QMutexLocker locker(&lock);
    if (!reported.contains({ own, unit })) {
        reported.insert({ own, unit });
        qWarning("ZCalculationMeasurement: a single value in unit %d does not convert to unit %d; it is read "
                 "as it is",
            own, unit);
    }
    return converted;
}

// The run every binding of the source is pinned to; null when a binding follows runs, or they differ.
const ZDataSet* PinnedRunOnly(
    const QList<ZCalcSymbolBinding>& bindings, const QUuid& sourceId, ZData::IDataMeasurement& input)
{
    QUuid pinned;
    for (const ZCalcSymbolBinding& binding : bindings) {
        if (binding.sourceId != sourceId)
            continue;
        if (binding.dataSetId.isNull() || (!pinned.isNull() && pinned != binding.dataSetId))
            return nullptr;
        pinned = binding.dataSetId;
    }
    const ZDataSet* dataSet = pinned.isNull() ? nullptr : input.GetDataSet(pinned);
    return dataSet && dataSet->GetDataGroup() == ZDataSet::DataGroupRun && dataSet->GetDataGroupNumber() != 0
        ? dataSet
        : nullptr;
}

QUuid MasterTimeSource()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetMasterTimeToken().GetEUID() : QUuid();
}
} // namespace

void ZCalculationMeasurement::CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens)
{
    if (!mExpression)
        return;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            continue;
        const int32_t type = input->GetSourceType();
        // Recursively a data calculation stands for what it reads, not for itself.
        auto* calculated = dynamic_cast<ZData::ICalculationMeasurement*>(input);
        if (recursive && calculated && type == SourceType) {
            calculated->CollectInputTokens(true, sensorsOnly, tokens);
            continue;
        }
        if (sensorsOnly && type != SensorMeasurementType)
            continue;
        // A pinned input reads its one data set, a missing one nothing.
        ZDataSet* pinned = binding.dataSetId.isNull() ? nullptr : input->GetDataSet(binding.dataSetId);
        if (!binding.dataSetId.isNull() && !pinned)
            continue;
        const ZDataToken token = pinned ? pinned->GetToken() : input->GetDataToken();
        if (!tokens.contains(token))
            tokens.append(token);
    }
}

bool ZCalculationMeasurement::IsUserDataDriven(bool anyInput, bool walk, bool* inputTracksRuns) const
{
    if (inputTracksRuns)
        *inputTracksRuns = false;
    QList<ZCalcSymbolBinding> bindings;
    if (mExpression)
        InputBindings(bindings);
    struct Free
    {
        bool mDriven = false;
        bool mFollowsRuns = false;
        ZData::IDataMeasurement* mInput = nullptr;
    };
    QList<Free> free;
    bool userEnteredFollowsRuns = false;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataMeasurement* input
            = binding.dataSetId.isNull() ? FindInputMeasurement(binding.sourceId) : nullptr;
        if (!input || input == this)
            continue;
        auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(input);
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(input);
        Free entry;
        entry.mInput = input;
        entry.mDriven = table || (calculation && calculation->IsUserDataDriven(false, false));
        entry.mFollowsRuns = table ? table->TracksRuns()
            : calculation          ? calculation->GetDataSetsTrackRuns()
                                   : true;
        userEnteredFollowsRuns = userEnteredFollowsRuns || (entry.mDriven && entry.mFollowsRuns);
        free.append(entry);
    }
    // Runs that follow an input read a table's data set of their number or the newest below.
    bool followsRuns = false;
    bool severalTableSets = false;
    for (const Free& entry : qAsConst(free)) {
        followsRuns = followsRuns || entry.mFollowsRuns;
        if (UntrackedTable(entry.mInput)) {
            QList<ZDataSet*> dataSets;
            entry.mInput->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            severalTableSets = severalTableSets || dataSets.size() >= 2;
        }
    }
    if (userEnteredFollowsRuns || (followsRuns && severalTableSets)) {
        if (inputTracksRuns)
            *inputTracksRuns = true;
        return true;
    }
    // Runs matched to a table's numbered data sets; no input follows runs then.
    if (GetRunMapping())
        return true;
    if (!walk)
        return false;
    bool any = false;
    bool every = true;
    bool tracks = false;
    for (const Free& entry : qAsConst(free)) {
        any = any || entry.mDriven;
        if (entry.mFollowsRuns) {
            tracks = true;
            every = every && entry.mDriven;
        } else if (!entry.mDriven) {
            QList<ZDataSet*> dataSets;
            entry.mInput->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            every = every && dataSets.size() < 2;
        }
    }
    if (inputTracksRuns)
        *inputTracksRuns = tracks;
    // With no free input at all nothing typed in drives the runs.
    return (anyInput && any) || (every && !free.isEmpty());
}

QUuid ZCalculationMeasurement::TrackDataSets(int32_t group, int32_t number)
{
    if (!mExpression)
        return QUuid();
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    QVector<QUuid> tracked;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        const QUuid fixed = FixedDataSetId(binding, i);
        ZDataSet* dataSet = !input || input == this ? nullptr
            : !fixed.isNull()                       ? input->GetDataSet(fixed)
                                                    : input->FindDataSet(group, number);
        if (!dataSet)
            return QUuid();
        tracked.append(dataSet->GetID());
    }
    const ZDataSet* own = FindDataSet(group, number);
    if (!own)
        own = FindDeletedDataSet(group, number);
    const QUuid id = own ? own->GetID() : QUuid::createUuid();
    mTrackedDataSets.insert(id, tracked);
    return id;
}

ZDataSet* ZCalculationMeasurement::InputDataSetForRun(
    const ZCalcSymbolBinding& binding, int index, int32_t number, int32_t group) const
{
    ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
    const QUuid inputDataSet = index < mInputDataSets.size() ? mInputDataSets.at(index) : QUuid();
    if (!input || input == this)
        return nullptr;
    if (!binding.dataSetId.isNull())
        return input->GetDataSet(binding.dataSetId);
    if (!inputDataSet.isNull())
        return input->GetDataSet(inputDataSet);
    if (UntrackedTable(input))
        return TableDataSetForRun(*input, number);
    // Calibration runs are numbered apart from the runs.
    if (group == ZDataSet::DataGroupCalibrationRun)
        return input->FindDataSet(group, number);
    // Runs matched by number read the data set typed in of theirs.
    ZDataSet* typed = mRunMapping
        ? input->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number)
        : nullptr;
    return typed ? typed : input->FindDataSet(GetInputDataGroup(input), number);
}

bool ZCalculationMeasurement::InputsHaveRun(int32_t number, int32_t group) const
{
    if (!mExpression)
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        if (bindings.at(i).column >= 0 && !InputDataSetForRun(bindings.at(i), i, number, group))
            return false;
    }
    return true;
}

void ZCalculationMeasurement::AnalyzeInputs()
{
    LowerInputUseCounts();
    mAssociations.clear();
    mFollowedInputs.clear();
    mKeyInput = QUuid();
    mImportedKeyTracksRuns = false;
    mRunMapping = false;
    StopFollowingInputTypes();
    RemoveTimeInput();
    QList<ZCalcSymbolBinding> bindings;
    if (mExpression && mExpression->IsValid(false))
        InputBindings(bindings);
    PlaceInputColumns(bindings);
    // Sampling by hand keeps the sensors it reads in use.
    if (!bindings.isEmpty() && mExpression->ReferencesSensorData()) {
        for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
            ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
            if (input && input != this && input->GetSourceType() == SensorMeasurementType) {
                input->IncrementUseCount();
                mCountedInputs.append(binding.sourceId);
            }
        }
    }
    // An untracked table with one data set gives it to every run; one with more is matched by number.
    // The first other input that reads a column decides the runs.
    mInputDataSets.fill(QUuid(), bindings.size());
    QUuid tableKey;
    QList<QUuid> followed;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input)
            CountImportedInput(binding);
        if (!input || input == this)
            continue;
        const bool free = binding.column >= 0 && binding.dataSetId.isNull();
        if (free && UntrackedTable(input)) {
            QList<ZDataSet*> tables;
            input->GetDataSets(tables, ZData::IDataMeasurement::SelectAll);
            tables.erase(std::remove_if(tables.begin(), tables.end(),
                             [](const ZDataSet* dataSet) {
                                 return dataSet->GetDataGroup()
                                     != ZUserEnteredDataMeasurement::UserEnteredDataGroup;
                             }),
                tables.end());
            if (tables.size() == 1)
                mInputDataSets[i] = tables.first()->GetID();
            else if (tables.size() > 1 && tableKey.isNull())
                tableKey = binding.sourceId;
        } else if (mKeyInput.isNull() && free) {
            mKeyInput = binding.sourceId;
        }
        if (followed.contains(binding.sourceId))
            continue;
        auto association = std::make_unique<ZDataAssociation>(this);
        // A source read only through one run pinned in the formula follows that run: a data set
        // recorded under the run's number later replaces it.
        const ZDataSet* pinned = PinnedRunOnly(bindings, binding.sourceId, *input);
        if (pinned) {
            association->SetRelayAllDataChanges(false);
            association->SetDataSetID(pinned->GetID());
            association->SetDataGroupNumber(int32_t(pinned->GetDataGroupNumber()));
        }
        if (association->Attach(dynamic_cast<ZData::IDataSource*>(input))) {
            followed.append(binding.sourceId);
            auto* calculated = dynamic_cast<ZData::ICalculationMeasurement*>(input);
            mFollowedInputs.insert(association.get(),
                { binding.sourceId,
                    calculated && input->GetSourceType() == SourceType && calculated->IsHidden(), i });
            mAssociations.push_back(std::move(association));
        }
    }
    // Without an input that follows runs, the first table of several data sets decides: one computed
    // data set per table data set, matched by number in the other tables.
    if (mKeyInput.isNull())
        mKeyInput = tableKey;
    ClassifySingleValueInputs(bindings);
    FollowInputTypes(bindings);
    ChooseAlignment(bindings);
    // Runs sampled by hand keep the period their bundles record.
    mSamplePeriodMode = !bindings.isEmpty() && mExpression->ReferencesSensorData();
}

void ZCalculationMeasurement::SetDataSetsTrackRuns(bool track)
{
    if (track == mDataSetsTrackRuns)
        return;
    mDataSetsTrackRuns = track;
    ZData::ZDataSetsTrackRunsChangedEventArgs args(track);
    RaiseDataSetsTrackRunsChanged(args);
}

void ZCalculationMeasurement::LowerInputUseCounts()
{
    // Exactly what AnalyzeInputs raised, once; a sensor gone meanwhile has nothing to lower.
    const QList<QUuid> counted = std::exchange(mCountedInputs, {});
    for (const QUuid& id : counted) {
        ZData::IDataMeasurement* input = FindInputMeasurement(id);
        if (input && input->GetUseCount() > 0)
            input->DecrementUseCount();
    }
}

void ZCalculationMeasurement::PlaceInputColumns(QList<ZCalcSymbolBinding>& bindings)
{
    // The calculator binds its references without columns; a run-based input takes the next free one,
    // and one giving a single value per run none.
    bool placed = false;
    for (ZCalcSymbolBinding& binding : bindings) {
        if (binding.column != -2 && IsSingleValueInput(binding)) {
            binding.column = -2;
            placed = true;
        }
    }
    int next = 0;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings))
        next = std::max(next, binding.column + 1);
    // A measurement without a run yet is run-based all the same: a formula typed before the first
    // run computes every run that comes.
    for (ZCalcSymbolBinding& binding : bindings) {
        ZData::IDataMeasurement* input
            = binding.column == -1 ? FindInputMeasurement(binding.sourceId) : nullptr;
        if (!input || input == this)
            continue;
        binding.column = next++;
        placed = true;
    }
    // A worker of a run dropped just now may still be inside a row.
    if (placed)
        UnderEvaluationLock([&] { mExpression->SetColumns(bindings); });
}

ZData::IDataMeasurement* ZCalculationMeasurement::KeyInput() const
{
    ZData::IDataMeasurement* input = FindInputMeasurement(mKeyInput);
    return input == this ? nullptr : input;
}

ZDataSet* ZCalculationMeasurement::FixedDataSet() const
{
    if (!mExpression)
        return nullptr;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        const QUuid fixed = FixedDataSetId(binding, i);
        if (binding.column >= 0 && !fixed.isNull() && input && input != this)
            return input->GetDataSet(fixed);
    }
    return nullptr;
}

QVector<ZDataValue> ZCalculationMeasurement::CollectSingleValueInputs(const ZDataSet& own)
{
    QVector<ZDataValue> constants;
    if (!mExpression)
        return constants;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZDataValue value;
        if (binding.column == -2) {
            ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
            ZDataSet* dataSet = nullptr;
            if (input && input != this && binding.dataSetId.isNull() && input->IsOneValuePerRun()) {
                constants.append(InInputUnit(ReadSingleValueInput(*input, own), *input, binding.unitCode));
                continue;
            }
            if (input && input != this) {
                dataSet = !binding.dataSetId.isNull()
                    ? input->GetDataSet(binding.dataSetId)
                    : input->FindDataSet(own.GetDataGroup(), int32_t(own.GetDataGroupNumber()));
                if (!dataSet) {
                    QList<ZDataSet*> all;
                    input->GetDataSets(all, ZData::IDataMeasurement::SelectAll);
                    dataSet = all.isEmpty() ? nullptr : all.first();
                }
            }
            if (!dataSet || dataSet->GetValue(0, value) != ZData::NoError)
                value = ZDataValue();
            else
                value = InInputUnit(value, *input, binding.unitCode);
        }
        constants.append(value);
    }
    return constants;
}

void ZCalculationMeasurement::InputBindings(QList<ZCalcSymbolBinding>& bindings) const
{
    bindings.clear();
    if (!mExpression)
        return;
    mExpression->GetSymbolBindings(bindings);
    while (!bindings.isEmpty() && bindings.last().independent)
        bindings.removeLast();
}

void ZCalculationMeasurement::RemoveTimeInput()
{
    if (mExpression) {
        // The time input is the last one; one left by a measurement bound to the formula before goes
        // too.
        QList<ZCalcSymbolBinding> bindings;
        mExpression->GetSymbolBindings(bindings);
        UnderEvaluationLock([&] {
            for (int i = bindings.size() - 1; i >= 0 && bindings.at(i).independent; --i)
                mExpression->ClearIndependentInput(i, bindings.at(i).sourceId, bindings.at(i).column);
        });
    }
    mTimeColumnInput = -1;
    mKeyColumn = -1;
    mAlignmentMode = IndexAlignment;
}

void ZCalculationMeasurement::ChooseAlignment(const QList<ZCalcSymbolBinding>& bindings)
{
    mMeasurementIndVarType = IndependentByIndex;
    // Rows by index, the calculations of other kinds and a model keep the alignment by index.
    bool timed = false;
    bool allTime = mSourceType == SourceType && mExpression && !mExpression->GetUsesTM();
    int next = 0;
    const QUuid masterTime = MasterTimeSource();
    for (int i = 0; allTime && i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        if (binding.column < 0)
            continue;
        next = std::max(next, binding.column + 1);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this) {
            allTime = false;
            break;
        }
        const ZDataSet* pinned = binding.dataSetId.isNull() ? nullptr : input->GetDataSet(binding.dataSetId);
        const int32_t type = pinned ? int32_t(pinned->GetIndVarType()) : input->GetIndependentVariableType();
        // The times of a run come from the bundle's copy of the master time, which keeps those of the
        // sources it follows.
        allTime = type == ZDataSet::IndVarTime
            && ZIndependentMeasurement::FollowsSourceType(input->GetSourceType(), true);
        timed = true;
    }
    if (timed && allTime && !masterTime.isNull()) {
        mAlignmentMode = TimeInterpolatedAlignment;
        mMeasurementIndVarType = ZDataSet::IndVarTime;
        // A column of its own, also beside an input that reads the master time: the bundle keys its
        // rows on the column it added for the times.
        mKeyColumn = next;
        mTimeColumnInput = int32_t(bindings.size());
        mInputDataSets.append(QUuid());
        UnderEvaluationLock(
            [&] { mExpression->SetIndependentInput(mTimeColumnInput, masterTime, mKeyColumn); });
    }
}

void ZCalculationMeasurement::RaiseIndependentVariableTypeChange(int32_t before)
{
    if (mHoldTypeChanges)
        return;
    const int32_t after = GetIndependentVariableType();
    mKnownIndVarType = after;
    if (after != before && IndependentVariableTypeChanged.HandlerCount() > 0) {
        ZData::ZIndependentVariableTypeChangedEventArgs args(before, after);
        IndependentVariableTypeChanged.Raise(*this, args);
    }
}

void ZCalculationMeasurement::FollowInputTypes(const QList<ZCalcSymbolBinding>& bindings)
{
    for (const ZCalcSymbolBinding& binding : bindings) {
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this || !dynamic_cast<ZData::ICalculationMeasurement*>(input)
            || mTypeFollowedInputs.contains(binding.sourceId))
            continue;
        input->IndependentVariableTypeChanged.AddHandler(
            ZTwoArgDelegate(this, &ZCalculationMeasurement::OnInputIndependentVariableTypeChanged));
        mTypeFollowedInputs.append(binding.sourceId);
    }
}

void ZCalculationMeasurement::StopFollowingInputTypes()
{
    // Found by id: an input deleted meanwhile dropped the handler with its event.
    const QList<QUuid> followed = std::exchange(mTypeFollowedInputs, {});
    for (const QUuid& id : followed) {
        if (ZData::IDataMeasurement* input = FindInputMeasurement(id))
            input->IndependentVariableTypeChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalculationMeasurement::OnInputIndependentVariableTypeChanged));
    }
}

void ZCalculationMeasurement::OnInputIndependentVariableTypeChanged(
    ZData::IDataMeasurement&, ZData::ZIndependentVariableTypeChangedEventArgs&)
{
    if (!mDeleting && mExpression)
        Recalculate(true);
}

void ZCalculationMeasurement::ChangeUnit(const std::function<void()>& change)
{
    const bool heard = BaseUnitChanged.HandlerCount() > 0 || DefaultUnitChanged.HandlerCount() > 0;
    ZCalculationSupport::ICalculationExpression* expression = heard ? mExpression : nullptr;
    if (expression)
        expression->SetDataSourceEditing(GetEUID(), true);
    change();
    if (expression)
        expression->SetDataSourceEditing(GetEUID(), false);
}

void ZCalculationMeasurement::SetCustomUnitString(const QString& text, int32_t value)
{
    ChangeUnit([&] { ZCommonCalculationHolder::SetCustomUnitString(text, value); });
}

void ZCalculationMeasurement::SetGenericTypeAndUnit(
    int32_t type, int32_t unit, bool alsoDefault, int32_t value)
{
    ChangeUnit([&] { ZCommonCalculationHolder::SetGenericTypeAndUnit(type, unit, alsoDefault, value); });
}

void ZCalculationMeasurement::SetGenericType(int32_t type, const QString& unitText, int32_t value)
{
    ChangeUnit([&] { ZCommonCalculationHolder::SetGenericType(type, unitText, value); });
}

QUuid ZCalculationMeasurement::FixedDataSetId(const ZCalcSymbolBinding& binding, int index) const
{
    if (!binding.dataSetId.isNull())
        return binding.dataSetId;
    return index < mInputDataSets.size() ? mInputDataSets.at(index) : QUuid();
}
