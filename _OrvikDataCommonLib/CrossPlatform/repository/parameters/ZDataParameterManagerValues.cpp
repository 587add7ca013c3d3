// ZDataParameterManager: rows, values, their text forms and the notifications of every change.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <algorithm>

namespace Codes = DataParameterCodes;

namespace {
// Shared by every manager and never saved; the start-up may install texts of the language.
QString gRatesEntryFormat = QStringLiteral("%1: %2");
// Starts empty; until a text is installed for a mode, FormatRunParameterText leaves the mode's
// number in place.
QMap<int32_t, QString> gSamplingModeTexts;

// A caller of GetRunParameterValue puts this text into value beforehand to get the stored value
// back unchanged.
const QString NoFormatOption = QStringLiteral("NoFormat");
constexpr uint32_t LastModeWithText = 4;
constexpr int PeriodTextDigits = 3;
} // namespace

// The group code alone decides: TrialGroup is keyed by the trial number, any other code by the run
// number.
const QUuid& ZDataParameterManager::KeyOf(const ZParameterGroup& group)
{
    return group.GetGroupCode() == Codes::TrialGroup ? BuiltInParameterIds[TrialNumberParameter]
                                                     : BuiltInParameterIds[RunNumberParameter];
}

// A null id stands for no such row. Callers pass it on unchecked, and the group answers NoSuchRow
// because no row is found under it.
QUuid ZDataParameterManager::RowOfNumber(const ZParameterGroup* group, uint32_t number)
{
    return group ? group->FindRowByKey(KeyOf(*group), number) : QUuid();
}

// Takes effect for the managers of the whole process. The format needs %1 for the sensor's name
// and %2 for the period.
void ZDataParameterManager::SetRatesEntryFormat(const QString& format)
{
    gRatesEntryFormat = format;
}

void ZDataParameterManager::SetSamplingModeText(int32_t mode, const QString& text)
{
    gSamplingModeTexts.insert(mode, text);
}

// Rows

void ZDataParameterManager::AddRunRow(const QUuid& rowId)
{
    if (mRunGroup)
        mRunGroup->AddRow(rowId);
}

void ZDataParameterManager::AddTrialRow(const QUuid& rowId)
{
    if (mTrialGroup)
        mTrialGroup->AddRow(rowId);
}

bool ZDataParameterManager::HasRunRow(const QUuid& rowId)
{
    return mRunGroup && mRunGroup->HasRow(rowId);
}

QUuid ZDataParameterManager::GetRunRowId(uint32_t runNumber)
{
    return RowOfNumber(mRunGroup.get(), runNumber);
}

QUuid ZDataParameterManager::GetTrialRowId(uint32_t trialNumber)
{
    return RowOfNumber(mTrialGroup.get(), trialNumber);
}

// Answers 0 for a missing group, an unknown row and a number not set yet alike, so 0 cannot serve
// as the number of a real run or trial.
uint32_t ZDataParameterManager::NumberOfRow(const ZParameterGroup* group, const QUuid& rowId)
{
    QVariant number;
    if (!group || group->GetValue(number, rowId, KeyOf(*group)) != Codes::Done)
        return 0;
    return number.toUInt();
}

uint32_t ZDataParameterManager::GetRunNumber(const QUuid& rowId)
{
    return NumberOfRow(mRunGroup.get(), rowId);
}

uint32_t ZDataParameterManager::GetTrialNumber(const QUuid& rowId)
{
    return NumberOfRow(mTrialGroup.get(), rowId);
}

uint32_t ZDataParameterManager::GetRunCount()
{
    return mRunGroup ? static_cast<uint32_t>(mRunGroup->GetRowCount()) : 0;
}

bool ZDataParameterManager::HasRun(uint32_t runNumber)
{
    return !GetRunRowId(runNumber).isNull();
}

QVector<uint32_t> ZDataParameterManager::GetRunNumbers()
{
    if (!mRunGroup)
        return {};
    return mRunGroup->GetKeyValues(BuiltInParameterIds[RunNumberParameter]).toVector();
}

QVector<uint32_t> ZDataParameterManager::GetTrialNumbers()
{
    if (!mTrialGroup)
        return {};
    return mTrialGroup->GetKeyValues(BuiltInParameterIds[TrialNumberParameter]).toVector();
}

uint32_t ZDataParameterManager::GetHighestTrialNumber()
{
    // The numbers are the keys of a sorted map, so the last is the highest. Without trials the
    // answer is 0 and the next number 1. Gaps are not filled: with trials 1 and 3 the next number
    // is 4.
    const QVector<uint32_t> numbers = GetTrialNumbers();
    return numbers.isEmpty() ? 0 : numbers.last();
}

uint32_t ZDataParameterManager::GetNextTrialNumber()
{
    return GetHighestTrialNumber() + 1;
}

// A run has to meet all criteria at once. A criterion on a parameter that the run group does not
// define yields no runs, while an empty criteria list matches every numbered run.
QList<uint32_t> ZDataParameterManager::FindRuns(const Criteria& criteria)
{
    QList<uint32_t> runs;
    if (!mRunGroup)
        return runs;
    for (const auto& criterion : criteria) {
        if (!mRunGroup->HasParameter(criterion.first))
            return runs;
    }
    for (uint32_t runNumber : GetRunNumbers()) {
        const QUuid rowId = GetRunRowId(runNumber);
        const bool matches = std::all_of(criteria.cbegin(), criteria.cend(), [&](const auto& criterion) {
            // Declared anew for each criterion, so that a failed GetValue leaves it invalid and
            // not with the value of the criterion before.
            QVariant value;
            mRunGroup->GetValue(value, rowId, criterion.first);
            return value == criterion.second;
        });
        if (matches)
            runs.append(GetRunNumber(rowId));
    }
    return runs;
}

// Trial run lists

uint32_t ZDataParameterManager::GetTrialOfRun(uint32_t runNumber)
{
    // Searches the lists and not the run's own trial parameter, so the answer is as current as the
    // last filing or rebuild. A run in no list gives 0.
    for (auto trial = mTrialRuns.cbegin(); trial != mTrialRuns.cend(); ++trial) {
        if (trial.value().contains(runNumber))
            return trial.key();
    }
    return 0;
}

QVector<uint32_t> ZDataParameterManager::GetRunsOfTrial(uint32_t trialNumber)
{
    // value() gives an empty list for an unknown trial without adding an entry, which operator[]
    // would do.
    return mTrialRuns.value(trialNumber);
}

uint32_t ZDataParameterManager::GetRunCountOfTrial(uint32_t trialNumber)
{
    return static_cast<uint32_t>(mTrialRuns.value(trialNumber).size());
}

// Reading values

int32_t ZDataParameterManager::GetParameterValue(QVariant& value, const QUuid& runRowId, const QUuid& id)
{
    return mRunGroup ? mRunGroup->GetValue(value, runRowId, id) : Codes::NoGroup;
}

int32_t ZDataParameterManager::GetTrialRowValue(QVariant& value, const QUuid& trialRowId, const QUuid& id)
{
    return mTrialGroup ? mTrialGroup->GetValue(value, trialRowId, id) : Codes::NoGroup;
}

// The group that defines id decides whether number is taken as a trial's or a run's, and the trial
// group is asked first. SetValueByNumber follows the same order, so a value is read back where it
// was written.
int32_t ZDataParameterManager::GetValue(const QUuid& id, uint32_t number, QVariant& value)
{
    if (mTrialGroup && mTrialGroup->HasParameter(id))
        return GetTrialParameterValue(value, number, id);
    return GetRunParameterValue(value, number, id);
}

int32_t ZDataParameterManager::GetTrialParameterValue(QVariant& value, uint32_t trialNumber, const QUuid& id)
{
    if (!mTrialGroup)
        return Codes::NoGroup;
    return mTrialGroup->GetValue(value, GetTrialRowId(trialNumber), id);
}

int32_t ZDataParameterManager::GetRunParameterValue(QVariant& value, uint32_t runNumber, const QUuid& id)
{
    if (!mRunGroup)
        return Codes::NoGroup;
    // value carries the option in and the result out, so the option has to be taken before
    // GetParameterValue overwrites it. An empty value asks for display text, which differs from
    // the stored value only for the sampling rates and the recording mode.
    const QString option = value.toString();
    const int32_t result = GetParameterValue(value, GetRunRowId(runNumber), id);
    if (result == Codes::Done && option != NoFormatOption)
        FormatRunParameterText(id, value);
    return result;
}

void ZDataParameterManager::FormatRunParameterText(const QUuid& id, QVariant& value) const
{
    if (id == BuiltInParameterIds[SamplingRatesParameter]) {
        const QVariantMap rates = value.toMap();
        ZData::IConnectedSensors* sensors = ZData::IConnectedSensors::Current();
        QString text;
        for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate) {
            // The map's keys are sensor ids and its values periods in seconds. A sensor that
            // cannot be found now adds no name or period to the text.
            ZData::IConnectedSensors::Sensor sensor;
            if (!sensors || !sensors->FindSensor(QUuid(rate.key()), sensor))
                continue;
            const SamplingRate period(rate.value().toDouble(), SamplingRate::Seconds);
            // This form of arg fills both places in one pass, so a sensor name that itself
            // contains %2 stays as it is.
            text += gRatesEntryFormat.arg(sensor.mName,
                period.ToDisplayText(ZNumberFormatter::SignificantFiguresMode, PeriodTextDigits));
            if (std::next(rate) != rates.cend())
                text += QLatin1Char(';');
        }
        value = text;
    } else if (id == BuiltInParameterIds[RecordingModeParameter]) {
        const int32_t mode = value.toInt();
        // The cast turns a negative mode into a huge number, -1 into 4294967295, so one comparison
        // covers both ends of the range 0 to 4. Modes outside it or without an installed text stay
        // numbers.
        if (static_cast<uint32_t>(mode) <= LastModeWithText && gSamplingModeTexts.contains(mode))
            value = gSamplingModeTexts.value(mode);
    }
}

// Setting values

int32_t ZDataParameterManager::SetValueByNumber(
    uint32_t number, const QUuid& id, const QVariant& value, bool deferred)
{
    if (mTrialGroup && mTrialGroup->HasParameter(id))
        return SetTrialRowValue(GetTrialRowId(number), id, value, false, deferred);
    if (mRunGroup && mRunGroup->HasParameter(id))
        return SetRunRowValue(GetRunRowId(number), id, value, false, deferred);
    return Codes::NoSuchParameter;
}

int32_t ZDataParameterManager::SetValue(uint32_t number, const QUuid& id, const QVariant& value)
{
    return SetValueByNumber(number, id, value, false);
}

int32_t ZDataParameterManager::SetValueDeferred(uint32_t number, const QUuid& id, const QVariant& value)
{
    // The value itself is stored at once; only the notification of the listeners waits for the
    // timer.
    return SetValueByNumber(number, id, value, true);
}

int32_t ZDataParameterManager::SetRunParameterValue(
    uint32_t runNumber, const QUuid& id, const QVariant& value)
{
    return SetRunRowValue(GetRunRowId(runNumber), id, value, false, false);
}

int32_t ZDataParameterManager::SetTrialParameterValue(
    uint32_t trialNumber, const QUuid& id, const QVariant& value)
{
    return SetTrialRowValue(GetTrialRowId(trialNumber), id, value, false, false);
}

// Takes the row's id and not its number, and gets past the ReadOnly attribute. The group's own
// refusals, such as NumberInUse and NullNumber, still apply.
int32_t ZDataParameterManager::ForceRowValue(const QUuid& rowId, const QUuid& id, const QVariant& value)
{
    if (mTrialGroup && mTrialGroup->HasParameter(id))
        return SetTrialRowValue(rowId, id, value, true, false);
    if (mRunGroup && mRunGroup->HasParameter(id))
        return SetRunRowValue(rowId, id, value, true, false);
    return Codes::NoSuchParameter;
}

int32_t ZDataParameterManager::RefusedWrite(const ZParameterGroup* group, const QUuid& id, bool force)
{
    if (!group)
        return Codes::NoGroup;
    // Only a forced write sets read-only or undefined parameters.
    if (!force && (!group->HasParameter(id) || group->IsReadOnly(id)))
        return Codes::ReadOnlyOrUndefined;
    return Codes::Done;
}

int32_t ZDataParameterManager::SetRunRowValue(
    const QUuid& rowId, const QUuid& id, const QVariant& value, bool force, bool deferred)
{
    // The write goes on only for a zero result, so this test relies on Codes::Done being 0. It
    // also ensures that the group exists before it is used below.
    if (const int32_t refused = RefusedWrite(mRunGroup.get(), id, force))
        return refused;
    const bool isNumber = id == BuiltInParameterIds[RunNumberParameter];
    // Has to be read before SetValue replaces it, as the trial lists still hold the run under this
    // number.
    const uint32_t previousNumber = isNumber ? GetRunNumber(rowId) : 0;
    const int32_t result = mRunGroup->SetValue(rowId, id, value, deferred);
    // A refused number leaves the trial lists as they were.
    if (result == Codes::Done && isNumber)
        FileRunUnderItsTrial(rowId, previousNumber, value.toUInt());
    return result;
}

// Patches the lists for one run without a full rebuild. When a run of trial 2 goes from 3 to 5, 3
// leaves every list, 5 leaves every list but trial 2's and is then appended there. A run without a
// trial id keeps trialNumber 0 and ends in no list.
void ZDataParameterManager::FileRunUnderItsTrial(
    const QUuid& rowId, uint32_t previousNumber, uint32_t runNumber)
{
    QVariant trialId;
    mRunGroup->GetValue(trialId, rowId, BuiltInParameterIds[RunTrialParameter]);
    const QUuid trialRowId(trialId.toString());
    uint32_t trialNumber = 0;
    if (!trialRowId.isNull()) {
        trialNumber = GetTrialNumber(trialRowId);
        // A run of a trial the manager does not know counts as the first trial's.
        if (trialNumber == 0)
            trialNumber = 1;
    }
    for (auto trial = mTrialRuns.begin(); trial != mTrialRuns.end(); ++trial) {
        if (trial.key() != trialNumber)
            trial.value().removeAll(runNumber);
        // The number the row carried before belongs to no run now.
        if (previousNumber != runNumber)
            trial.value().removeAll(previousNumber);
    }
    // The test prevents a second entry when a row is given the number it already has. Appending
    // keeps the order of filing, which RebuildTrialRuns later turns into ascending order.
    if (trialNumber != 0 && !mTrialRuns.value(trialNumber).contains(runNumber))
        mTrialRuns[trialNumber].append(runNumber);
}

int32_t ZDataParameterManager::SetTrialRowValue(
    const QUuid& rowId, const QUuid& id, const QVariant& value, bool force, bool deferred)
{
    if (const int32_t refused = RefusedWrite(mTrialGroup.get(), id, force))
        return refused;
    const int32_t result = mTrialGroup->SetValue(rowId, id, value, deferred);
    if (result == Codes::Done && id == BuiltInParameterIds[TrialNumberParameter])
        mTrialRuns.insert(value.toUInt(), {});
    return result;
}

// Notifications

void ZDataParameterManager::OnParameterValueChanged(
    ZData::ZDataParameterValueChangedEventArgs args, bool deferred)
{
    // A number moves every column's references from the old number to the new; any other value is its
    // parameter's for the row's run or trial. A preset is no row's value.
    const bool number = args.ParameterId == BuiltInParameterIds[RunNumberParameter]
        || args.ParameterId == BuiltInParameterIds[TrialNumberParameter];
    if (number) {
        // A number set for the first time has no old value, which reads as 0 and is ignored. A
        // change from 3 to 5 resolves the references to both.
        ResolveReferencesAgain(QUuid(), args.Group, args.OldValue.toUInt());
        ResolveReferencesAgain(QUuid(), args.Group, args.NewValue.toUInt());
    } else if (!args.RowId.isNull()) {
        // ZParameterGroup sends 0 as the number, so it is looked up through the row, in the group
        // the change came from.
        const uint32_t row = args.Number != 0 ? args.Number
            : args.Group == Codes::TrialGroup ? GetTrialNumber(args.RowId)
                                              : GetRunNumber(args.RowId);
        ResolveReferencesAgain(args.ParameterId, args.Group, row);
    }
    // Only the listeners wait; the references above have been resolved already. The timer is
    // started for each entry, and OnDeliveryTimer keeps it going until the list is empty.
    if (deferred) {
        mPendingNotifications.append(args);
        mDeliveryTimer.SetInterval(0);
        mDeliveryTimer.Start();
        return;
    }
    // A value written from inside a locked write (a table cell's edit sets the parameter under its data
    // set's write lock) is told of once the thread's write locks are let go, before the edit returns:
    // listeners take locks of their own (a column its input's write lock, which a statistics pass
    // holds for reading while it waits for that data set's read lock).
    if (ZRecursiveReadWriteLock::IsAnyWriteLockedByCurrentThread()) {
        // args is captured by copy, because the parameter is gone when the call runs. The lambda
        // holds a bare this, so the weak pointer to mLifetime is asked first whether the manager
        // still exists. It is mutable because RaiseValueChanged may fill in args.Number.
        ZRecursiveReadWriteLock::RunWhenWritesEnd(
            [this, args, alive = std::weak_ptr<char>(mLifetime)]() mutable {
                if (!alive.expired())
                    RaiseValueChanged(args);
            });
        return;
    }
    RaiseValueChanged(args);
}

// A null parameterId goes with a changed number or a removed or restored row, which concern more
// than one parameter. Number 0 comes from a row without a number, to which no reference can lead.
void ZDataParameterManager::ResolveReferencesAgain(const QUuid& parameterId, int32_t group, uint32_t number)
{
    if (number == 0)
        return;
    if (group == Codes::TrialGroup)
        ZBaseReferenceCache::ResolveAgain(parameterId, { { number, true }, { number, false } });
    else
        ZBaseReferenceCache::ResolveAgain(parameterId, { { number, false } });
}

void ZDataParameterManager::RaiseValueChanged(ZData::ZDataParameterValueChangedEventArgs& args)
{
    if (args.Group == Codes::TrialGroup) {
        if (args.Number == 0 && !args.RowId.isNull() && TrialParameterValueChanged.HandlerCount() > 0)
            args.Number = GetTrialNumber(args.RowId);
        if (TrialParameterValueChanged.HandlerCount() > 0)
            TrialParameterValueChanged.Raise(*this, args);
        if (args.ParameterId == BuiltInParameterIds[TrialNameParameter]
            && TrialNameChanged.HandlerCount() > 0)
            TrialNameChanged.Raise(*this, args);
        return;
    }
    const bool isName = args.ParameterId == BuiltInParameterIds[RunNameParameter];
    // The number is looked up only when one of the two events has a listener, and it is kept in
    // args so that both events carry it. A preset has a null row id and keeps 0.
    if (args.Number == 0 && !args.RowId.isNull()
        && (RunParameterValueChanged.HandlerCount() > 0 || (isName && RunNameChanged.HandlerCount() > 0)))
        args.Number = GetRunNumber(args.RowId);
    if (RunParameterValueChanged.HandlerCount() > 0)
        RunParameterValueChanged.Raise(*this, args);
    if (isName && RunNameChanged.HandlerCount() > 0)
        RunNameChanged.Raise(*this, args);
}

void ZDataParameterManager::OnDeliveryTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (mPendingNotifications.isEmpty())
        return;
    // The entry is taken off and the timer restarted before the event is raised, so a change that
    // a listener defers meanwhile joins behind the rest and the order of arrival holds. Three
    // pending entries take three expiries.
    ZData::ZDataParameterValueChangedEventArgs args = mPendingNotifications.takeFirst();
    // One notification per expiry, so that each listener returns to the event loop in between.
    if (!mPendingNotifications.isEmpty()) {
        mDeliveryTimer.SetInterval(0);
        mDeliveryTimer.Start();
    }
    RaiseValueChanged(args);
}
