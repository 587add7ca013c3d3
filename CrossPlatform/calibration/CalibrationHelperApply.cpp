// The calibration model's commits, cuvette readings and reactions to the hardware hub.
#include "CrossPlatform/calibration/CalibrateConstantsCommand.h"
#include "CrossPlatform/calibration/CalibrateDeviceMeasurementCommand.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationHelperCuvetteReading.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorConstantEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

namespace {

// Turns pairs of measured and standard values into sensor calibrations, either straight on the
// probes or through undo commands, and keeps the chosen probes in step with the hardware hub.
// mProbes and mPoints are parallel lists: entry i of one belongs to entry i of the other, so they
// are changed together. A cuvette reading is parked in mReading, waits for a single-shot timer and
// then writes its value into mPoints, which a later ApplyCalibration commits. The hub handlers
// drop the probes when a sensor or measurement behind them goes away, and tell the wizard if there
// is one.
constexpr int CalibrateText = 11906;
constexpr int TransmittanceGenericId = 21;
// The two ends of the cuvette scale: a blank reading is paired with 0, a full one with 100.
constexpr double BlankStandard = 0.0;
constexpr double FullStandard = 100.0;
// OnSensorGone treats the stress-strain pass as under way on pages 17 to 23: the choice page is
// left out, the commit page counts.
constexpr int StressStrainChoicePage = 16;
constexpr int StressStrainCommitPage = 23;

double LatestOf(Korvel::IMeasurement* measurement)
{
    Korvel::IMeasurement* input = measurement->GetFirstInputMeasurement();
    // A measurement fed by no macro input reads its own value.
    return input ? input->GetCurrentValue() : measurement->GetCurrentValue();
}

} // namespace

// Goes on to the remaining probes after a refusal, so a false result can leave some sensors with
// the new point and others without it.
bool CalibrationHelper::WritePointToSensors(bool first, double measured, double standard)
{
    if (mProbes.isEmpty())
        return false;
    bool written = true;
    for (Korvel::ICalibration* probe : qAsConst(mProbes)) {
        const bool ok = first ? probe->SetCalibrationPoint1(measured, standard)
                              : probe->SetCalibrationPoint2(measured, standard);
        if (!ok) {
            qWarning() << "CalibrationHelper : the sensor refused point" << (first ? 1 : 2) << "standard"
                       << standard;
            written = false;
        }
    }
    // Set even after a refusal, because another probe may have taken the point;
    // RestoreSensorCalibrations clears it.
    mPointsWrittenToSensors = true;
    return written;
}

// Asks the probes for their factory calibration. WritePointToSensors saves no earlier points, so
// there are none to go back to here.
bool CalibrationHelper::RestoreSensorCalibrations()
{
    if (mProbes.isEmpty())
        return false;
    for (Korvel::ICalibration* probe : qAsConst(mProbes))
        probe->RestoreFactoryCalibration();
    mPointsWrittenToSensors = false;
    return true;
}

// Pushes one undo command per probe, holding the points read from the calibration now and the
// points to set. Nothing is pushed when there is no probe or the points are unusable.
bool CalibrationHelper::ApplyCalibration()
{
    if (mProbes.isEmpty())
        return false;
    if (!ArePointsUsable()) {
        qWarning() << "CalibrationHelper : refused a calibration whose points give no line";
        return false;
    }
    QString name;
    Korvel::ISensor* toActivate = nullptr;
    Korvel::ISensor* previous = nullptr;
    // A generic measurement id takes precedence over a chosen instrument, both for the name in the
    // undo text and because the sensor activation below is then skipped.
    if (mGenericMeasurementId != 0 || mInstrumentUuid.isNull()) {
        GetGenericMeasurementName(mGenericMeasurementId, name);
    } else {
        for (Korvel::ISensor* instrument : qAsConst(mInstruments)) {
            if (instrument->GetEUID() == mInstrumentUuid)
                name = instrument->GetName();
        }
        Korvel::ISensor* sensor = FindSensor(mInstrumentUuid);
        // A chosen instrument that is switched off has to be turned on as part of the commit. The
        // first other active sensor on its interface is noted as well, so that the command knows
        // which one was in use before.
        if (sensor && !sensor->IsOn()) {
            toActivate = sensor;
            if (Korvel::IInterface* iface = sensor->GetInterface()) {
                for (Korvel::ISensor* other : iface->GetSensors()) {
                    if (other != sensor && other->IsOn()) {
                        previous = other;
                        break;
                    }
                }
            }
        }
    }
    const QString text = ZResourceManager::GetString(CalibrateText).arg(name);
    ZUndoStack* stack = ZUndoStack::Instance();
    // Several probes share one macro, so that the user undoes the calibration in a single step; a
    // single probe needs no macro.
    const bool macro = mProbes.size() > 1;
    if (macro && stack)
        stack->BeginMacro(text);
    bool failed = false;
    // The commands take copies: a hub event during a push may empty the probes.
    const QVector<Korvel::ICalibration*> probes = mProbes;
    const QVector<CalibrationPoints> points = mPoints;
    for (int i = 0; i < probes.size(); ++i) {
        Korvel::ICalibration* calibration = probes.at(i);
        // When an input is selected, the points belong to the calibration of that input, so the
        // old points are read from it and the new ones written to it.
        if (calibration->HasSelectedInput() && calibration->GetSelectedCalibration())
            calibration = calibration->GetSelectedCalibration();
        // Must be read before the push, since the command needs the values that were in force
        // before it.
        const CalibrationPoints old = CurrentPoints(calibration);
        // Only the first command carries the activation. With three probes on a switched-off
        // instrument, command 0 gets toActivate and commands 1 and 2 are plain ones.
        CalibrateMeasurementCommand* command = i == 0 && toActivate
            ? new CalibrateDeviceMeasurementCommand(
                calibration, old, points.at(i), toActivate, previous, text)
            : new CalibrateMeasurementCommand(calibration, old, points.at(i), text);
        command->SetFailureReport(&failed);
        ZUndoStack::PushOn(stack, command);
    }
    if (macro && stack)
        stack->EndMacro();
    // One failing command makes the whole result false, but the commands already pushed are not
    // taken back here.
    return !failed;
}

// The two lists are matched by position, so their sizes must agree. True means that the command
// was pushed.
bool CalibrationHelper::ApplyConstants(const QVector<QUuid>& constants, const QVector<double>& values)
{
    if (mConstantsSensorUuid.isNull() || constants.isEmpty() || constants.size() != values.size())
        return false;
    ZUndoStack::PushOn(
        ZUndoStack::Instance(), new CalibrateConstantsCommand(mConstantsSensorUuid, constants, values));
    return true;
}

// Starts a reading and returns at once; the outcome arrives later through done. When this returns
// false, done is not called.
bool CalibrationHelper::CalibrateCuvette(const QUuid& instrument, bool blank, std::function<void(bool)> done)
{
    Korvel::ISensor* sensor = FindSensor(instrument);
    if (!sensor || sensor->GetMeasurementList(false).isEmpty())
        return false;
    auto reading = std::make_unique<CuvetteReading>();
    reading->mInstrument = instrument;
    reading->mBlank = blank;
    reading->mDone = std::move(done);
    return StartReading(std::move(reading));
}

// Shares the timer and the single reading slot with CalibrateCuvette; mTransmittance decides which
// finish method runs.
bool CalibrationHelper::CalibrateBlankTransmittance(const QUuid& instrument, std::function<void(bool)> done)
{
    if (!FindSensor(instrument))
        return false;
    auto reading = std::make_unique<CuvetteReading>();
    reading->mInstrument = instrument;
    reading->mTransmittance = true;
    reading->mDone = std::move(done);
    return StartReading(std::move(reading));
}

bool CalibrationHelper::StartReading(std::unique_ptr<CuvetteReading> reading)
{
    // There is one slot for a reading, so a second request is turned down and the first keeps its
    // callback.
    if (mReading) {
        qWarning() << "CalibrationHelper : a cuvette reading is already under way";
        return false;
    }
    mReading = std::move(reading);
    if (!mCuvetteTimer) {
        // Kept for the helper's life: a timer may not be destroyed from its own handler.
        mCuvetteTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
        mCuvetteTimer->SetInterval(CuvetteSettleMs);
        mCuvetteTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &CalibrationHelper::OnReadingSettled));
    }
    mCuvetteTimer->Start();
    return true;
}

void CalibrationHelper::OnReadingSettled(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (!mReading)
        return;
    if (mReading->mTransmittance)
        FinishBlankTransmittance(*mReading);
    else
        FinishCuvette(*mReading);
}

// The argument refers to the object that mReading owns on entry.
void CalibrationHelper::FinishCuvette(CuvetteReading& reading)
{
    // Taking ownership empties mReading before the callback runs, so the callback can start the
    // next reading, while the local pointer keeps the referenced object alive until the method
    // returns.
    std::unique_ptr<CuvetteReading> ended = std::move(mReading);
    Korvel::ISensor* sensor = FindSensor(reading.mInstrument);
    const QVector<Korvel::IMeasurement*> measurements
        = sensor ? sensor->GetMeasurementList(false) : QVector<Korvel::IMeasurement*>();
    Korvel::ICalibration* calibration
        = measurements.isEmpty() ? nullptr : measurements.first()->GetCalibration();
    if (!calibration) {
        qWarning() << "CalibrationHelper : the cuvette instrument went away during its reading";
        if (ended->mDone)
            ended->mDone(false);
        return;
    }
    // The reading belongs to the instrument's first measurement; probes of any other sensor go.
    for (int i = mProbes.size() - 1; i >= 0; --i) {
        if (!IsProbeOf(i, sensor)) {
            mProbes.removeAt(i);
            mPoints.removeAt(i);
        }
    }
    int index = mProbes.indexOf(calibration);
    // A newly added probe starts with its current points, so the end of the scale that is not
    // being read keeps a defined value.
    if (index < 0) {
        mProbes.append(calibration);
        mPoints.append(CurrentPoints(calibration));
        index = mProbes.size() - 1;
    }
    const double value = LatestOf(measurements.first());
    // A blank that reads 0.04 makes point 1 the pair 0.04 and 0; a full reading of 1.9 makes point
    // 2 the pair 1.9 and 100. The other point is left alone.
    if (ended->mBlank) {
        mPoints[index].mMeasured1 = value;
        mPoints[index].mStandard1 = BlankStandard;
    } else {
        mPoints[index].mMeasured2 = value;
        mPoints[index].mStandard2 = FullStandard;
    }
    if (ended->mDone)
        ended->mDone(true);
}

// Sets the second point of the sensor's transmittance measurements to 100 and leaves their first
// point as it was. Unlike FinishCuvette, it keeps the probes of other sensors.
void CalibrationHelper::FinishBlankTransmittance(CuvetteReading& reading)
{
    std::unique_ptr<CuvetteReading> ended = std::move(mReading);
    Korvel::ISensor* sensor = FindSensor(reading.mInstrument);
    if (!sensor) {
        qWarning() << "CalibrationHelper : the cuvette instrument went away during its reading";
        if (ended->mDone)
            ended->mDone(false);
        return;
    }
    for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
        Korvel::ICalibration* calibration = measurement->GetCalibration();
        if (measurement->GetMeasType() != TransmittanceGenericId || !calibration)
            continue;
        int index = mProbes.indexOf(calibration);
        if (index < 0) {
            mProbes.append(calibration);
            mPoints.append(CurrentPoints(calibration));
            index = mProbes.size() - 1;
        }
        Korvel::IMeasurement* input = measurement->GetFirstInputMeasurement();
        // LatestOf does not fit here: without an input the measured value falls back to 100, which
        // gives the pair 100 and 100, not to the measurement's own value.
        mPoints[index].mMeasured2 = input ? input->GetCurrentValue() : FullStandard;
        mPoints[index].mStandard2 = FullStandard;
    }
    if (ended->mDone)
        ended->mDone(true);
}

void CalibrationHelper::DropProbesAndReport(int lost)
{
    // Counted before the lists are cleared, because the wizard is told how many were lost out of
    // how many. If two of three probes are lost, all three are dropped and the report says 2 of 3.
    const int chosen = mProbes.size();
    mProbes.clear();
    mPoints.clear();
    if (mWizard)
        mWizard->ReportProbesLost(lost, chosen);
}

void CalibrationHelper::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    Korvel::ISensor* sensor = arguments.mSensor;
    if (sensor && sensor->HasCalibration() && mWizard) {
        mCalibratableSensors.append(sensor);
        mWizard->RefreshMeasurementPage();
    }
    AssignConstituent(sensor);
}

void CalibrationHelper::OnSensorAvailable(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    Korvel::ISensor* sensor = arguments.mSensor;
    // The contains test keeps a sensor that is already listed from being entered twice.
    if (sensor && !mCalibratableSensors.contains(sensor) && sensor->HasCalibration())
        mCalibratableSensors.append(sensor);
    if (mWizard)
        mWizard->RefreshMeasurementPage();
}

void CalibrationHelper::OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    // A removed sensor also leaves the instrument list; a deactivated one, handled below, stays
    // there and can be chosen again.
    OnSensorGone(arguments.mSensor, false);
}

void CalibrationHelper::OnSensorDeactivated(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    OnSensorGone(arguments.mSensor, true);
}

// Shared by removal and deactivation. The constituents are checked first, then the instruments,
// and last the probes that depend on the sensor.
void CalibrationHelper::OnSensorGone(Korvel::ISensor* sensor, bool instrumentsKept)
{
    if (!sensor)
        return;
    int lost = 0;
    bool instrumentRemoved = false;
    const QUuid id = sensor->GetEUID();
    // The null test matters: an unset constituent id would otherwise match a sensor that has no
    // id.
    if (!instrumentsKept && !id.isNull() && (id == mFirstConstituentUuid || id == mSecondConstituentUuid)) {
        // The apparatus cannot be calibrated over a sensor that is gone: the pass starts again.
        qWarning().noquote()
            << "CalibrationHelper : a chosen constituent of the stress-strain apparatus went away";
        ClearConstituents();
        const int page = mWizard ? mWizard->GetCurrentId() : -1;
        if (page > StressStrainChoicePage && page <= StressStrainCommitPage)
            mWizard->ReportProbesLost(1, 1);
    }
    if (!instrumentsKept && mInstruments.contains(sensor)) {
        if (sensor->GetEUID() == mInstrumentUuid) {
            mInstrumentUuid = QUuid();
            lost = 1;
        }
        mInstruments.removeAll(sensor);
        instrumentRemoved = true;
    }
    if (sensor->HasCalibration()) {
        for (int i = 0; i < mProbes.size(); ++i) {
            if (IsProbeOf(i, sensor))
                ++lost;
        }
        // Losing one probe ends the whole selection, since DropProbesAndReport clears the lists.
        if (lost > 0)
            DropProbesAndReport(lost);
        if (mCalibratableSensors.removeAll(sensor) > 0) {
            if (mWizard)
                mWizard->RefreshMeasurementPage();
            // The page has just been refreshed for this sensor, so leaving here avoids a second
            // refresh below.
            return;
        }
    }
    if (instrumentRemoved && mWizard)
        mWizard->RefreshMeasurementPage();
}

void CalibrationHelper::OnMeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs&)
{
    // A new measurement resets the wizard only on page 0 with nothing chosen yet, so later
    // progress is not thrown away.
    if (mProbes.isEmpty() && mWizard && mWizard->GetCurrentId() == 0 && mInstrumentUuid.isNull())
        mWizard->OnWizardReset();
}

void CalibrationHelper::OnMeasurementRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& arguments)
{
    Korvel::IMeasurement* measurement = arguments.mMeasurement;
    if (!measurement)
        return;
    // Cleared ahead of the early returns below, so that the pointer does not outlast the
    // measurement.
    if (mSelectedMeasurement == measurement)
        mSelectedMeasurement = nullptr;
    if (!mProbes.isEmpty()) {
        // Whatever its kind: the hub deletes the measurement next, and a probe must not outlive it.
        Korvel::ICalibration* calibration = measurement->GetCalibration();
        if (!calibration)
            return;
        const int count = mProbes.count(calibration);
        if (count == 0)
            return;
        // Set just for the length of the report, so that code reached from it can tell which
        // measurement is on its way out.
        mRemovedMeasurement = measurement;
        DropProbesAndReport(count);
        mRemovedMeasurement = nullptr;
        return;
    }
    // With no probes chosen, page 1 is affected only if the removed measurement has the type being
    // calibrated.
    if (mWizard && mWizard->GetCurrentId() == 1 && measurement->GetMeasType() == mGenericMeasurementId)
        mWizard->OnWizardReset();
}

void CalibrationHelper::OnPolynomialCalibrationChanged(
    Korvel::IKorvel&, Korvel::PolynomialCalibrationChangedEventArgs& arguments)
{
    if (mWizard)
        mWizard->ForwardPolynomialCalibrationChanged(arguments);
}

void CalibrationHelper::OnSensorConstantChanged(Korvel::IKorvel&, Korvel::SensorConstantEventArgs& arguments)
{
    if (!mWizard)
        return;
    // The size is read again on each pass, so the loop also ends properly if going back to the
    // type page empties the probes.
    for (int i = 0; i < mProbes.size(); ++i) {
        if (mProbes.at(i)->HasSelectedInput() && IsProbeOf(i, arguments.mSensor))
            mWizard->BackToTypePage();
    }
}
