// The calibration model's stress-strain apparatus: its constituents, adding it, calibrating it, and
// giving a newly plugged force or rotary motion sensor to it.
#include "CrossPlatform/calibration/CalibrateInstrumentCommand.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/ChangeStressStrainConstituentSensorCommand.h"
#include "CrossPlatform/calibration/RemoveCalibrationRunsCommand.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/IStressStrainInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

namespace {

constexpr int ApparatusSensor = 4000;
constexpr int ApparatusInterfaceType = 30;
constexpr int ForceSensorIds[] = { 130, 250, 2023 };
constexpr int RotarySensorIds[] = { 1131, 2047 };
constexpr int FirstShownGenericId = 7;
constexpr int SecondShownGenericId = 14;
constexpr int32_t FirstTokenUnit = 1536;
constexpr int32_t SecondTokenUnit = 2560;
constexpr int ApparatusCalibrationText = 12780;

// Without a workspace this answers false, so sensors are then treated as newly plugged ones.
bool IsOpeningExperimentFile()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

} // namespace

bool CalibrationHelper::IsForceSensorId(int sensorId)
{
    return std::find(std::begin(ForceSensorIds), std::end(ForceSensorIds), sensorId)
        != std::end(ForceSensorIds);
}

bool CalibrationHelper::IsRotarySensorId(int sensorId)
{
    return std::find(std::begin(RotarySensorIds), std::end(RotarySensorIds), sensorId)
        != std::end(RotarySensorIds);
}

// Sorts the candidates by sensor id and appends their ids to the caller's lists without clearing
// them first; a sensor of neither kind is skipped. The result is true only when both kinds are
// present: ids 130 and 1131 give true, while 130 and 250 fill the first list twice, leave the
// second empty and give false.
bool CalibrationHelper::GetConstituentCandidates(QVector<QUuid>& first, QVector<QUuid>& second) const
{
    for (Korvel::ISensor* candidate : mConstituentCandidates) {
        const int id = candidate->GetSensorID();
        if (IsForceSensorId(id))
            first.append(candidate->GetEUID());
        else if (IsRotarySensorId(id))
            second.append(candidate->GetEUID());
    }
    return !first.isEmpty() && !second.isEmpty();
}

// Null for an unknown id, for a sensor that is not the apparatus and for one without an interface,
// so callers need only test the result.
Korvel::IStressStrainInterface* CalibrationHelper::FindApparatus(const QUuid& apparatus) const
{
    Korvel::ISensor* sensor = FindSensor(apparatus);
    if (!sensor || sensor->GetSensorID() != ApparatusSensor)
        return nullptr;
    Korvel::IInterface* iface = sensor->GetInterface();
    return iface ? iface->AsStressStrainInterface() : nullptr;
}

// The pair stored in the model wins, but only when it is whole. With one id still null, the pair
// is asked from the apparatus being calibrated instead, and without such an apparatus the result
// is false and both outputs keep their values.
bool CalibrationHelper::GetConstituents(QUuid& first, QUuid& second) const
{
    if (!mFirstConstituentUuid.isNull() && !mSecondConstituentUuid.isNull()) {
        first = mFirstConstituentUuid;
        second = mSecondConstituentUuid;
        return true;
    }
    Korvel::IStressStrainInterface* apparatus = FindApparatus(mInstrumentUuid);
    return apparatus && apparatus->GetConstituentEuids(&first, &second);
}

// Only the model changes here. The apparatus gets the pair later, through the command pushed when
// it is added or calibrated.
bool CalibrationHelper::SetConstituents(const QUuid& first, const QUuid& second)
{
    mFirstConstituentUuid = first;
    mSecondConstituentUuid = second;
    return true;
}

void CalibrationHelper::ClearConstituents()
{
    mFirstConstituentUuid = QUuid();
    mSecondConstituentUuid = QUuid();
}

// Adds the apparatus through the undo stack, finds the interface that appeared, then gives its
// sensor the chosen constituents. On a null hub or a failed add it returns null and leaves both
// the output id and mNewApparatusUuid as they were.
Korvel::IStressStrainInterface* CalibrationHelper::AddStressStrainApparatus(QUuid& apparatus)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return nullptr;
    // The command may be gone once pushed (recording off): the new interface is told by the hub.
    const QVector<Korvel::IInterface*> before = hub->GetInterfaces();
    ZUndoStack::PushOn(ZUndoStack::Instance(), new HardwareUndoAddCommands(ApparatusInterfaceType));
    Korvel::IInterface* added = nullptr;
    // An apparatus that was there before the push has the same type, so the list taken earlier is
    // what tells the new one apart.
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (iface && iface->GetType() == ApparatusInterfaceType && !before.contains(iface))
            added = iface;
    }
    const QVector<Korvel::ISensor*> sensors = added ? added->GetSensors() : QVector<Korvel::ISensor*>();
    if (sensors.isEmpty() || !sensors.first()) {
        qWarning() << "CalibrationHelper : the stress-strain apparatus could not be added";
        return nullptr;
    }
    apparatus = sensors.first()->GetEUID();
    // This has to come second: the command names the apparatus by its sensor's id, which is known
    // only after the interface has been added.
    ZUndoStack::PushOn(ZUndoStack::Instance(),
        new ChangeStressStrainConstituentSensorCommand(
            apparatus, mFirstConstituentUuid, mSecondConstituentUuid));
    mNewApparatusUuid = apparatus;
    return added->AsStressStrainInterface();
}

// Groups everything into one macro, so that the constituents, the removed runs and the new
// calibration form a single undo step. An instrument already chosen is reused; otherwise an
// apparatus is added first. The result is true only when the calibration command was pushed.
bool CalibrationHelper::CalibrateStressStrainApparatus(const QString& name, const QList<double>& coefficients)
{
    const QString text = ZResourceManager::GetString(ApparatusCalibrationText).arg(name);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(text);
    QUuid apparatus;
    Korvel::IStressStrainInterface* iface = nullptr;
    if (!mInstrumentUuid.isNull()) {
        apparatus = mInstrumentUuid;
        auto* change = new ChangeStressStrainConstituentSensorCommand(
            mInstrumentUuid, mFirstConstituentUuid, mSecondConstituentUuid);
        // The interface is looked up before the push, because the command may no longer exist
        // afterwards. A command that is not pushed still belongs to this method and is deleted
        // here.
        iface = change->FindApparatus();
        if (iface && change->ChangesSomething())
            ZUndoStack::PushOn(stack, change);
        else
            delete change;
    } else {
        iface = AddStressStrainApparatus(apparatus);
    }
    bool pushed = false;
    // Without an interface, measurement or calibration nothing more is pushed, but the macro
    // opened above is still closed below.
    Korvel::IMeasurement* measurement = iface ? FindInstrumentMeasurement(apparatus) : nullptr;
    if (Korvel::ICalibration* calibration = measurement ? measurement->GetCalibration() : nullptr) {
        auto* command = new CalibrateInstrumentCommand(calibration, name,
            QVector<double>::fromList(coefficients), mNewCalibrationUnits[0], mNewCalibrationUnits[1], text);
        // Restorably, so that undoing the step brings the recorded runs back.
        auto* runs = new RemoveCalibrationRunsCommand(measurement->GetEUID());
        // With no runs recorded there is nothing to restore, so no removal step enters the macro.
        if (runs->GetRuns().isEmpty())
            delete runs;
        else
            ZUndoStack::PushOn(stack, runs);
        ZUndoStack::PushOn(stack, command);
        pushed = true;
    }
    if (stack)
        stack->EndMacro();
    return pushed;
}

// The token is emptied first, so an early failure never leaves the caller with an old one. Both
// constituents must be chosen even though only one is read: false selects generic id 7 with unit
// 1536, true selects 14 with unit 2560.
bool CalibrationHelper::GetConstituentDataToken(ZDataToken& token, bool second) const
{
    token = ZDataToken();
    if (mFirstConstituentUuid.isNull() || mSecondConstituentUuid.isNull())
        return false;
    // The force sensor shows its last force measurement, the rotary sensor its first angle.
    Korvel::IMeasurement* measurement = second
        ? FindSensorMeasurement(mSecondConstituentUuid, SecondShownGenericId, false)
        : FindSensorMeasurement(mFirstConstituentUuid, FirstShownGenericId, true);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!measurement || measurement->GetEUID().isNull() || !repository)
        return false;
    token = repository->GetDataSetTokenWithUnit(
        measurement->GetEUID(), QUuid(), second ? SecondTokenUnit : FirstTokenUnit);
    return true;
}

// Offers a newly plugged sensor to the apparatus the hub finds, setting it directly on the
// interface without an undo command. Nothing is assigned while an experiment is loading, which
// leaves the constituents as the file sets them.
void CalibrationHelper::AssignConstituent(Korvel::ISensor* added)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || !added || IsOpeningExperimentFile())
        return;
    Korvel::ISensor* apparatus = hub->FindSensorById(ApparatusSensor);
    Korvel::IInterface* iface = apparatus ? apparatus->GetInterface() : nullptr;
    Korvel::IStressStrainInterface* stressStrain = iface ? iface->AsStressStrainInterface() : nullptr;
    if (!stressStrain)
        return;
    const int id = added->GetSensorID();
    QUuid current;
    // Zero is in neither id list, so if no id is reported the new sensor counts as a different
    // kind and is taken. With an unplugged 1131 in place, another 1131 changes nothing, while a
    // 2047 replaces it.
    int currentId = 0;
    // A constituent that is plugged in stays, and so does an unplugged one of the same kind.
    if (IsRotarySensorId(id)) {
        if (!stressStrain->GetRotarySensor(&current, &currentId) && currentId != id)
            stressStrain->SetRotarySensor(added->GetEUID());
    } else if (IsForceSensorId(id)) {
        if (!stressStrain->GetForceSensor(&current, &currentId) && currentId != id)
            stressStrain->SetForceSensor(added->GetEUID());
    }
}
