// The calibration model's instruments and their stored polynomial calibrations.
#include "CrossPlatform/calibration/CalibrateInstrumentCommand.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CancelInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/ChooseInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/DeleteInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/IgnoreInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/ImportInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/RemoveCalibrationRunsCommand.h"
#include "CrossPlatform/calibration/RenameInstrumentCalibrationCommand.h"
#include "CrossPlatform/calibration/StoreInstrumentCalibrationCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDateTime>
#include <QDebug>

namespace {

// Looks up the chosen instrument's calibration and changes its stored records, mostly by pushing
// undo commands. Records come in two groups: sensor slots and local user records, told apart by
// which id list holds the index. Most methods start from InstrumentCalibration, which finds the
// calibration afresh from mInstrumentUuid, and give up when there is none. The editing methods
// then check the index, build the undo text from the current names and push a command.
// SetUseRawValues, ClearUseRawValues and DeleteCalibrationRuns act directly and leave no undo
// step.
constexpr int ListEntryText = 12760;
constexpr int CancelText = 12779;
constexpr int NewCalibrationText = 12780;
constexpr int ChooseText = 12781;
constexpr int DeleteText = 12782;
constexpr int RenameText = 12783;
constexpr int StoreText = 12784;
constexpr int RawValuesText = 12785;
constexpr int ImportText = 12786;
constexpr int AddSensorText = 10475;

// A null calibration gives an empty list, so callers can test contains without a null check of
// their own.
QVector<int32_t> SlotsOf(Korvel::ICalibration* calibration)
{
    QVector<int32_t> found;
    if (calibration)
        calibration->GetSensorSlotIds(found);
    return found;
}

QVector<int32_t> LocalsOf(Korvel::ICalibration* calibration)
{
    QVector<int32_t> locals;
    if (calibration)
        calibration->GetUserRecordIds(locals);
    return locals;
}

// Compares exactly, with no tolerance, and lengths must match: 1, 2 and 1, 2, 0 differ although
// the extra term is zero.
bool SameCoefficients(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // A NaN equals nothing, itself included.
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// Groups the commands into one undo step, pushed in the order given. Qt undoes the parts of a
// macro in reverse order, so the last one listed is undone first.
void PushInMacro(const QString& text, std::initializer_list<QUndoCommand*> commands)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(text);
    for (QUndoCommand* command : commands)
        ZUndoStack::PushOn(stack, command);
    if (stack)
        stack->EndMacro();
}

} // namespace

// Leaves name untouched when no instrument has this id.
bool CalibrationHelper::GetInstrumentName(const QUuid& sensor, QString& name) const
{
    for (Korvel::ISensor* instrument : mInstruments) {
        if (instrument->GetEUID() == sensor) {
            name = instrument->GetName();
            return true;
        }
    }
    return false;
}

// Appends without clearing, and the result looks at the whole list, so pass an empty one.
bool CalibrationHelper::GetInstrumentUuids(QVector<QUuid>& uuids) const
{
    for (Korvel::ISensor* instrument : mInstruments)
        uuids.append(instrument->GetEUID());
    return !uuids.isEmpty();
}

// Collects the measurement types of a connected instrument, each once: types 4, 4 and 7 add 4 and
// 7. The list is not cleared first.
bool CalibrationHelper::GetCalibratableGenericIds(const QUuid& sensor, QVector<int>& ids) const
{
    for (Korvel::ISensor* instrument : mInstruments) {
        if (instrument->GetEUID() != sensor || !instrument->IsConnected())
            continue;
        for (Korvel::IMeasurement* measurement : GetCalibratableMeasurements(instrument)) {
            if (!ids.contains(measurement->GetMeasType()))
                ids.append(measurement->GetMeasType());
        }
        break;
    }
    return !ids.isEmpty();
}

Korvel::IMeasurement* CalibrationHelper::FindInstrumentMeasurement(const QUuid& sensor) const
{
    Korvel::ISensor* found = FindSensor(sensor);
    if (!found)
        return nullptr;
    for (Korvel::IMeasurement* measurement : found->GetMeasurementList(false)) {
        Korvel::ICalibration* calibration = measurement->GetCalibration();
        // The kinds must equal InstrumentKinds exactly; a calibration that offers further kinds as
        // well does not match.
        if (calibration && calibration->GetCalibrationKinds() == InstrumentKinds)
            return measurement;
    }
    return nullptr;
}

bool CalibrationHelper::GetInstrumentDataToken(ZDataToken& token, int genericId) const
{
    // Reset first, so that the caller does not keep an old token when the lookup fails.
    token = ZDataToken();
    Korvel::IMeasurement* measurement = FindSensorMeasurement(mInstrumentUuid, genericId, false);
    // Each step depends on the one before it, so a missing measurement, repository or source ends
    // in a null source and a false result.
    ZDataRepository* repository = measurement ? ZDataRepository::Instance() : nullptr;
    ZData::IDataSource* source = repository ? repository->GetDataSource(measurement->GetEUID()) : nullptr;
    if (source)
        token = source->GetDataToken();
    return source != nullptr;
}

// Looked up on each call and not cached, so a change of instrument or a sensor that has gone shows
// at once. Callers must expect null.
Korvel::ICalibration* CalibrationHelper::InstrumentCalibration() const
{
    Korvel::IMeasurement* measurement = FindInstrumentMeasurement(mInstrumentUuid);
    return measurement ? measurement->GetCalibration() : nullptr;
}

// Gives an empty string both for a missing calibration and for a record whose name cannot be read.
QString CalibrationHelper::CalibrationName(Korvel::ICalibration* calibration, int32_t index) const
{
    QString name;
    if (calibration && !calibration->GetRecordName(index, name))
        name.clear();
    return name;
}

// Whether the coefficients can be read tells a filled record from an empty slot; a slot may have a
// name without holding a calibration.
bool CalibrationHelper::HoldsCalibration(Korvel::ICalibration* calibration, int32_t index) const
{
    QVector<double> coefficients;
    return calibration && calibration->GetRecordCoefficients(index, coefficients);
}

int32_t CalibrationHelper::GetActiveInstrumentCalibration() const
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    // Without a calibration the answer is -1.
    return calibration ? calibration->GetActiveRecordId() : -1;
}

bool CalibrationHelper::UsesRawValues() const
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    return calibration && calibration->UsesRawValues();
}

bool CalibrationHelper::IsSlotCalibration(int32_t index) const
{
    return SlotsOf(InstrumentCalibration()).contains(index);
}

bool CalibrationHelper::IsLocalCalibration(int32_t index) const
{
    return LocalsOf(InstrumentCalibration()).contains(index);
}

// Tells whether no local record matches the given one in name, time, both units and coefficients.
// The same curve under another name still counts as new.
bool CalibrationHelper::IsNewLocalCalibration(Korvel::ICalibration* calibration, int32_t index) const
{
    if (!calibration)
        return true;
    const StoredCalibrationRecord given = StoredCalibrationRecord::Read(calibration, index);
    for (int32_t local : LocalsOf(calibration)) {
        // A local record would match itself, so its own index is left out of the comparison.
        if (local == index)
            continue;
        const StoredCalibrationRecord other = StoredCalibrationRecord::Read(calibration, local);
        if (other.mName == given.mName && other.mDateTime == given.mDateTime
            && other.mIndependentUnits == given.mIndependentUnits
            && other.mDependentUnits == given.mDependentUnits
            && SameCoefficients(other.mCoefficients, given.mCoefficients))
            return false;
    }
    return true;
}

// Lists the slots first and the local records after them, the same order as GetCalibrationList.
void CalibrationHelper::GetCalibrationNames(bool slotsOnly, QList<QString>& names) const
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration)
        return;
    names.clear();
    for (int32_t index : SlotsOf(calibration))
        names.append(CalibrationName(calibration, index));
    if (slotsOnly)
        return;
    for (int32_t index : LocalsOf(calibration))
        names.append(CalibrationName(calibration, index));
}

// Fills two lists in step, so that the row picked in names gives the record id at the same row of
// indices.
int CalibrationHelper::GetCalibrationList(
    bool slotsOnly, bool withDates, int& slotCount, QList<QString>& names, QList<int32_t>& indices) const
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration) {
        slotCount = 0;
        return names.size();
    }
    names.clear();
    indices.clear();
    const auto append = [&](int32_t index) {
        const QString name = CalibrationName(calibration, index);
        QDateTime time;
        // The date is added only if it was asked for, could be read and is valid; otherwise the
        // entry is the bare name. Both texts go into one arg call, so a percent sign and digit
        // inside a name are not taken for a placeholder.
        if (withDates && calibration->GetRecordTime(index, time) && time.isValid())
            names.append(ZResourceManager::GetString(ListEntryText).arg(name, time.toString(Qt::TextDate)));
        else
            names.append(name);
        indices.append(index);
    };
    for (int32_t index : SlotsOf(calibration))
        append(index);
    // Taken before the local records are added, so it marks where they begin. With 3 slots and 2
    // local records slotCount is 3, the local ones sit at rows 3 and 4, and the method returns 5.
    slotCount = names.size();
    if (!slotsOnly) {
        for (int32_t index : LocalsOf(calibration))
            append(index);
    }
    return names.size();
}

bool CalibrationHelper::GetWorkingCalibrationName(QString& name) const
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration)
        return false;
    // The name may be empty while the result is true: true means that the instrument has a
    // calibration, not that the working record has a name.
    name = CalibrationName(calibration, mWorkingCalibrationId);
    return true;
}

// Switches the calibration off directly, without an undo step; IgnoreInstrumentCalibration is the
// way that can be undone.
void CalibrationHelper::SetUseRawValues()
{
    if (Korvel::ICalibration* calibration = InstrumentCalibration())
        calibration->DisableCalibration();
}

void CalibrationHelper::ClearUseRawValues()
{
    if (Korvel::ICalibration* calibration = InstrumentCalibration())
        calibration->EnableCalibration();
}

// The calibration must not be null; CalibrateInstrument checks it before calling. The units come
// from mNewCalibrationUnits, which must be set by then.
bool CalibrationHelper::PushInstrumentCalibration(
    Korvel::ICalibration* calibration, const QString& name, const QList<double>& coefficients)
{
    const QString text = ZResourceManager::GetString(NewCalibrationText).arg(name);
    auto* command = new CalibrateInstrumentCommand(calibration, name, QVector<double>::fromList(coefficients),
        mNewCalibrationUnits[0], mNewCalibrationUnits[1], text);
    Korvel::IMeasurement* measurement = calibration->GetMeasurement();
    auto* runs = new RemoveCalibrationRunsCommand(measurement ? measurement->GetEUID() : QUuid());
    // The run command is built first to find out whether there are runs. With none it is deleted
    // here, as no stack has taken it over, and the calibration is pushed alone without a macro.
    if (runs->GetRuns().isEmpty()) {
        delete runs;
        ZUndoStack::PushOn(ZUndoStack::Instance(), command);
        return true;
    }
    // The runs recorded for the calibration go with it in one step, so that undo brings them back.
    PushInMacro(text, { runs, command });
    return true;
}

bool CalibrationHelper::CalibrateInstrument(const QString& name, const QList<double>& coefficients)
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration)
        return false;
    return PushInstrumentCalibration(calibration, name, coefficients);
}

// Accepts a slot or a local record, provided that it holds coefficients, so an empty slot cannot
// be made active.
bool CalibrationHelper::ChooseInstrumentCalibration(int32_t index)
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration || !HoldsCalibration(calibration, index))
        return false;
    // The text names the record active now and then the new one, so it must be built before the
    // push changes which is active.
    const QString text = ZResourceManager::GetString(ChooseText)
                             .arg(CalibrationName(calibration, calibration->GetActiveRecordId()),
                                 CalibrationName(calibration, index));
    ZUndoStack::PushOn(
        ZUndoStack::Instance(), new ChooseInstrumentCalibrationCommand(calibration, index, text));
    return true;
}

// Only local records can be deleted; a slot's index is refused because it is not in the local
// list.
bool CalibrationHelper::DeleteInstrumentCalibration(int32_t index)
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration || !LocalsOf(calibration).contains(index))
        return false;
    // The name is read while the record still exists.
    const QString text = ZResourceManager::GetString(DeleteText).arg(CalibrationName(calibration, index));
    ZUndoStack::PushOn(
        ZUndoStack::Instance(), new DeleteInstrumentCalibrationCommand(calibration, index, text));
    return true;
}

// Works on slots and local records alike, but not on an empty slot.
bool CalibrationHelper::RenameInstrumentCalibration(int32_t index, const QString& name)
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration || !HoldsCalibration(calibration, index))
        return false;
    // The old name comes first and the new one second, so this has to run before the rename.
    const QString text
        = ZResourceManager::GetString(RenameText).arg(CalibrationName(calibration, index), name);
    ZUndoStack::PushOn(
        ZUndoStack::Instance(), new RenameInstrumentCalibrationCommand(calibration, index, name, text));
    return true;
}

// Copies from a local record to a sensor slot, and checks each index against its own group. The
// slot may be empty or filled.
bool CalibrationHelper::StoreInstrumentCalibration(int32_t source, int32_t slot)
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration || !LocalsOf(calibration).contains(source) || !SlotsOf(calibration).contains(slot))
        return false;
    const QString text = ZResourceManager::GetString(StoreText).arg(
        CalibrationName(calibration, source), CalibrationName(calibration, slot));
    ZUndoStack::PushOn(
        ZUndoStack::Instance(), new StoreInstrumentCalibrationCommand(calibration, source, slot, text));
    return true;
}

// The opposite direction to StoreInstrumentCalibration: from a slot to the local records. A slot
// whose content is already held locally is refused, so importing it twice adds no duplicate.
bool CalibrationHelper::ImportInstrumentCalibration(int32_t slot)
{
    Korvel::ICalibration* calibration = InstrumentCalibration();
    // An empty slot has nothing to import but its default name.
    if (!calibration || !SlotsOf(calibration).contains(slot) || !HoldsCalibration(calibration, slot)
        || !IsNewLocalCalibration(calibration, slot))
        return false;
    const QString text = ZResourceManager::GetString(ImportText).arg(CalibrationName(calibration, slot));
    ZUndoStack::PushOn(
        ZUndoStack::Instance(), new ImportInstrumentCalibrationCommand(calibration, slot, text));
    return true;
}

// Goes on without a calibration. A chosen instrument is switched to raw values through a command;
// with no instrument, the stress-strain apparatus is added if it was chosen.
bool CalibrationHelper::IgnoreInstrumentCalibration()
{
    if (mInstrumentUuid.isNull()) {
        if (!mStressStrainChosen)
            return false;
        const QString name
            = ZHWResourceInfo::Instance().TranslateSensorString(QStringLiteral("StressStrainSensor"));
        // The macro gathers whatever adding the apparatus pushes into one undo step. It is closed
        // before the result is looked at, so a failed addition does not leave it open.
        ZUndoStack* stack = ZUndoStack::Instance();
        if (stack)
            stack->BeginMacro(ZResourceManager::GetString(AddSensorText).arg(name));
        QUuid apparatus;
        Korvel::IStressStrainInterface* added = AddStressStrainApparatus(apparatus);
        if (stack)
            stack->EndMacro();
        return added != nullptr;
    }
    Korvel::ICalibration* calibration = InstrumentCalibration();
    if (!calibration)
        return false;
    ZUndoStack::PushOn(ZUndoStack::Instance(),
        new IgnoreInstrumentCalibrationCommand(calibration, ZResourceManager::GetString(RawValuesText)));
    return true;
}

// Needs the instrument's id but not its calibration: if the calibration cannot be found, the run
// command gets a null id and the cancel command is still pushed.
bool CalibrationHelper::CancelInstrumentCalibration(int pageId)
{
    if (mInstrumentUuid.isNull())
        return false;
    Korvel::ICalibration* calibration = InstrumentCalibration();
    Korvel::IMeasurement* measurement = calibration ? calibration->GetMeasurement() : nullptr;
    const QString text = ZResourceManager::GetString(CancelText);
    // Removing the runs and cancelling form one step, so a single undo covers both. The page id
    // goes along with the cancel command.
    PushInMacro(text,
        { new RemoveCalibrationRunsCommand(measurement ? measurement->GetEUID() : QUuid()),
            new CancelInstrumentCalibrationCommand(mInstrumentUuid, pageId, text) });
    return true;
}

// Deletes the runs at once through the run control, with no way to undo it from here. It takes the
// search and the removal reason from RemoveCalibrationRunsCommand, so the two agree on which runs
// belong to a calibration.
void CalibrationHelper::DeleteCalibrationRuns(Korvel::ICalibration* calibration)
{
    Korvel::IMeasurement* measurement = calibration ? calibration->GetMeasurement() : nullptr;
    ZData::IRepositoryRunControl* control = measurement ? ZDataRepository::RunControl() : nullptr;
    if (!control)
        return;
    for (const QUuid& run : RemoveCalibrationRunsCommand::FindCalibrationRuns(measurement->GetEUID()))
        control->DeleteRun(run, false, RemoveCalibrationRunsCommand::RemovalReason);
}
