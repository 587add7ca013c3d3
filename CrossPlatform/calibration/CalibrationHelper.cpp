/*
 * Keeps the state of one calibration pass and answers the wizard pages' questions about it.
 * RefreshSensorLists sorts the hub's sensors into lists, the measurement queries filter what those
 * sensors offer, and AddProbe takes the chosen calibrations into mProbes with their pending points
 * in mPoints. These two vectors run in parallel: an index means the same probe in both, so they
 * must change together. Edits to points stay in mPoints, where ComputeLine and the point checks
 * read them. Sensors chosen by id are looked up in the hub on each call, whereas the lists hold
 * plain pointers that hub events must keep current.
 */
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationHelperCuvetteReading.h"

#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/PolynomialCalibrationChangedEventArgs.h"
#include "hardware/manager/events/SensorConstantEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr int NoUnitsText = 11895;
// The type whose name comes from the measurement itself, through mCustomMeasurementName, and not
// from the resource catalogue.
constexpr int CustomGenericId = 1000;
constexpr int UnitlessGenericId = 20;
constexpr int CuvetteSensors[] = { 2041, 2042, 2097 };
constexpr int ConstituentSensors[] = { 130, 250, 1131, 2023, 2047 };

// The array length is deduced, so an id list can grow without a count to maintain.
template <size_t N> bool IsOneOf(int id, const int (&ids)[N])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// With exact false one shared bit is enough; with exact true the kinds must equal the mask. Kinds
// of 257 (256 + 1) therefore pass the test against CalibratableKinds but not the exact one against
// ConstantKind. A null measurement, or one without a calibration, never passes.
bool IsCalibratable(Korvel::IMeasurement* measurement, int32_t mask, bool exact)
{
    Korvel::ICalibration* calibration = measurement ? measurement->GetCalibration() : nullptr;
    if (!calibration)
        return false;
    const int32_t kinds = calibration->GetCalibrationKinds();
    return exact ? kinds == mask : (kinds & mask) != 0;
}

} // namespace

CalibrationHelper::CalibrationHelper(CalibrationWizard* wizard)
    : mWizard(wizard)
{
    // Values on the pages carry three significant figures, so 12.345 is shown with the precision
    // of 12.3.
    mFormatter.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    mFormatter.SetSignificantFigures(3);
    mFormatter.SetSNLowerExponent(-4);
    mFormatter.SetSNUpperExponent(7);
    Subscribe(true);
}

CalibrationHelper::~CalibrationHelper()
{
    // Unsubscribe before the lists go, so that no hub event reaches a handler of a helper that is
    // being torn down.
    Subscribe(false);
    mCalibratableSensors.clear();
    mInstruments.clear();
    mProbes.clear();
    mPoints.clear();
}

// Adds or removes the same set of handlers, depending on the flag. Both directions share one
// table, so a handler added here is also removed on destruction. Without a hub there is nothing to
// attach to and the call does nothing.
void CalibrationHelper::Subscribe(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    using H = CalibrationHelper;
    // The delegates are temporaries built anew for each call, so removal has to match on the
    // object and method they name, not on a stored delegate.
    const auto toggle = [subscribe](auto& event, const auto& delegate) {
        if (subscribe)
            event.AddHandler(delegate);
        else
            event.RemoveHandler(delegate);
    };
    toggle(hub->OnSensorAdded, ZTwoArgDelegate(this, &H::OnSensorAdded));
    toggle(hub->OnSensorRemoved, ZTwoArgDelegate(this, &H::OnSensorRemoved));
    toggle(hub->OnSensorConnected, ZTwoArgDelegate(this, &H::OnSensorAvailable));
    // Disconnecting is handled like removal, while turning off has its own handler; connecting and
    // turning on share one.
    toggle(hub->OnSensorDisconnected, ZTwoArgDelegate(this, &H::OnSensorRemoved));
    toggle(hub->OnSensorTurnedOn, ZTwoArgDelegate(this, &H::OnSensorAvailable));
    toggle(hub->OnSensorTurnedOff, ZTwoArgDelegate(this, &H::OnSensorDeactivated));
    toggle(hub->OnMeasurementAdded, ZTwoArgDelegate(this, &H::OnMeasurementAdded));
    toggle(hub->OnMeasurementRemoved, ZTwoArgDelegate(this, &H::OnMeasurementRemoved));
    toggle(hub->OnPolynomialCalibrationChanged, ZTwoArgDelegate(this, &H::OnPolynomialCalibrationChanged));
    toggle(hub->OnSensorRangeChanged, ZTwoArgDelegate(this, &H::OnSensorConstantChanged));
}

// A null id is answered without asking the hub. Callers get null for that, for an absent hub and
// for an unknown sensor alike, and need only one check.
Korvel::ISensor* CalibrationHelper::FindSensor(const QUuid& sensor) const
{
    OrvikHardware* hub = sensor.isNull() ? nullptr : OrvikHardware::AvailableInstance();
    return hub ? hub->FindSensorByEuid(sensor) : nullptr;
}

// Rebuilds the three lists from the hub and returns the number of calibratable sensors alone, so 0
// can still mean that instruments were found.
int CalibrationHelper::RefreshSensorLists()
{
    mCalibratableSensors.clear();
    mInstruments.clear();
    mConstituentCandidates.clear();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return 0;
    for (Korvel::ISensor* sensor : hub->GetSensors()) {
        const int id = sensor->GetSensorID();
        // The order of the tests decides the list: a sensor goes to the instruments or to the
        // calibratable sensors, never to both. Sensors with the bit 4 calibration count as
        // instruments even while disconnected; the cuvette ids must be connected, and ordinary
        // sensors must be connected and on.
        if (sensor->HasCalibrationBit4())
            mInstruments.append(sensor);
        else if (IsOneOf(id, CuvetteSensors) && sensor->IsConnected())
            mInstruments.append(sensor);
        else if (sensor->HasCalibration() && sensor->IsConnected() && sensor->IsOn())
            mCalibratableSensors.append(sensor);
        // Tested apart from the chain above, so a constituent candidate may also stand in one of
        // the other lists.
        if (IsOneOf(id, ConstituentSensors) && sensor->IsConnected() && sensor->IsOn())
            mConstituentCandidates.append(sensor);
    }
    return mCalibratableSensors.size();
}

QVector<Korvel::IMeasurement*> CalibrationHelper::GetCalibratableMeasurements(Korvel::ISensor* sensor) const
{
    QVector<Korvel::IMeasurement*> found;
    if (!sensor)
        return found;
    for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
        // The measurement noted in mRemovedMeasurement is left out even if its sensor still lists
        // it.
        if (measurement != mRemovedMeasurement && IsCalibratable(measurement, CalibratableKinds, false))
            found.append(measurement);
    }
    return found;
}

QVector<Korvel::IMeasurement*> CalibrationHelper::GetCalibratableMeasurementsAt(int index) const
{
    if (index < 0 || index >= mCalibratableSensors.size())
        return {};
    return GetCalibratableMeasurements(mCalibratableSensors.at(index));
}

// Uses the sensor's separate list of constants and the exact kind test. A null sensor gives an
// empty list, which lets callers pass the result of FindSensor straight in.
QVector<Korvel::IMeasurement*> CalibrationHelper::GetConstantMeasurements(Korvel::ISensor* sensor) const
{
    QVector<Korvel::IMeasurement*> found;
    if (!sensor)
        return found;
    for (Korvel::IMeasurement* measurement : sensor->GetConstantMeasurements()) {
        if (measurement != mRemovedMeasurement && IsCalibratable(measurement, ConstantKind, true))
            found.append(measurement);
    }
    return found;
}

// Returns the first match, or with last set the final one: for types 5, 7, 5 and generic id 5 that
// is the first or the third measurement.
Korvel::IMeasurement* CalibrationHelper::FindSensorMeasurement(
    const QUuid& sensor, int genericId, bool last) const
{
    Korvel::ISensor* found = FindSensor(sensor);
    if (!found)
        return nullptr;
    Korvel::IMeasurement* match = nullptr;
    for (Korvel::IMeasurement* measurement : found->GetMeasurementList(false)) {
        if (measurement->GetMeasType() != genericId)
            continue;
        match = measurement;
        if (!last)
            break;
    }
    return match;
}

bool CalibrationHelper::GetSensorIdOf(const QUuid& sensor, int& sensorId) const
{
    Korvel::ISensor* found = FindSensor(sensor);
    if (!found)
        return false;
    sensorId = found->GetSensorID();
    return true;
}

int CalibrationHelper::GetInstrumentSensorId() const
{
    int id = 0;
    return GetSensorIdOf(mInstrumentUuid, id) ? id : 0;
}

bool CalibrationHelper::GetGenericMeasurementName(int genericId, QString& name) const
{
    // For the custom type the name is the one GetAllCalibratableGenericIds stored during its scan,
    // so that scan has to come first.
    name = genericId == CustomGenericId ? mCustomMeasurementName
                                        : ZHWResourceInfo::Instance().GetGenericMeasurementName(genericId);
    return true;
}

bool CalibrationHelper::GetAllCalibratableGenericIds(QVector<int>& ids)
{
    ids.clear();
    for (Korvel::ISensor* sensor : qAsConst(mCalibratableSensors)) {
        for (Korvel::IMeasurement* measurement : GetCalibratableMeasurements(sensor)) {
            const int id = measurement->GetMeasType();
            // Each type is listed once, in the order met. The skip also means that the first
            // custom measurement found supplies the custom name.
            if (ids.contains(id))
                continue;
            ids.append(id);
            if (id == CustomGenericId)
                mCustomMeasurementName = measurement->GetMeasTypeName();
        }
    }
    return !ids.isEmpty();
}

// Collects the measurements of one type, grouped by sensor. A chosen instrument that has the type
// wins and gives a single group with one measurement; otherwise every calibratable sensor with a
// match gives a group. The name is the first non-empty type name, or failing that the first
// measurement's own name.
bool CalibrationHelper::FindProbesByGenericId(int genericId, QString& name, QList<ProbeGroup>& groups) const
{
    groups.clear();
    name.clear();
    if (!mInstrumentUuid.isNull()) {
        if (Korvel::IMeasurement* measurement = FindSensorMeasurement(mInstrumentUuid, genericId, false)) {
            name = measurement->GetMeasTypeName();
            groups.append(ProbeGroup { measurement->GetSensor(), { measurement } });
            return true;
        }
    }
    for (Korvel::ISensor* sensor : mCalibratableSensors) {
        ProbeGroup group { sensor, {} };
        for (Korvel::IMeasurement* measurement : GetCalibratableMeasurements(sensor)) {
            if (measurement->GetMeasType() != genericId)
                continue;
            if (name.isEmpty())
                name = measurement->GetMeasTypeName();
            group.mMeasurements.append(measurement);
        }
        if (!group.mMeasurements.isEmpty())
            groups.append(group);
    }
    if (groups.isEmpty())
        return false;
    if (name.isEmpty())
        name = groups.first().mMeasurements.first()->GetName();
    return true;
}

// Finds the measurement by id on the given sensor and remembers it. On failure the earlier
// selection stays as it was, so callers must look at the result.
bool CalibrationHelper::SelectMeasurement(const QUuid& sensor, const QUuid& measurement)
{
    Korvel::ISensor* found = measurement.isNull() ? nullptr : FindSensor(sensor);
    if (!found)
        return false;
    // The shown measurements first, then the whole list with the internal ones.
    for (bool all : { false, true }) {
        for (Korvel::IMeasurement* candidate : found->GetMeasurementList(all)) {
            if (candidate->GetEUID() == measurement) {
                mSelectedMeasurement = candidate;
                return true;
            }
        }
    }
    return false;
}

bool CalibrationHelper::IsInstrument(const QUuid& sensor) const
{
    return !sensor.isNull()
        && std::any_of(mInstruments.cbegin(), mInstruments.cend(),
            [&sensor](Korvel::ISensor* s) { return s->GetEUID() == sensor; });
}

// The calibration whose points and line really count for a probe: the one of its selected input if
// it has one, otherwise the probe's own. Null only for an index out of range or a null entry.
Korvel::ICalibration* CalibrationHelper::Effective(int index) const
{
    if (index < 0 || index >= mProbes.size())
        return nullptr;
    Korvel::ICalibration* probe = mProbes.at(index);
    if (probe && probe->HasSelectedInput()) {
        if (Korvel::ICalibration* selected = probe->GetSelectedCalibration())
            return selected;
    }
    return probe;
}

CalibrationPoints CalibrationHelper::CurrentPoints(Korvel::ICalibration* calibration)
{
    CalibrationPoints points;
    if (calibration) {
        calibration->GetCalibrationPoint1(points.mMeasured1, points.mStandard1);
        calibration->GetCalibrationPoint2(points.mMeasured2, points.mStandard2);
    }
    return points;
}

bool CalibrationHelper::AddProbe(Korvel::ICalibration* calibration)
{
    if (!calibration)
        return false;
    mProbes.append(calibration);
    // The probe must already be in mProbes, because Effective looks it up by index. As calibration
    // is not null here, source is not null either.
    Korvel::ICalibration* source = Effective(mProbes.size() - 1);
    mPoints.append(CurrentPoints(source));
    // One type serves the whole pass, so the probe added last decides it.
    mCalibrationType = source->GetTwoPointMode();
    return true;
}

bool CalibrationHelper::RemoveProbe(Korvel::ICalibration* calibration)
{
    const int index = calibration ? mProbes.indexOf(calibration) : -1;
    if (index < 0)
        return false;
    // Both vectors lose the same index; removing from one alone would give every later probe its
    // neighbour's points.
    mProbes.removeAt(index);
    mPoints.removeAt(index);
    return true;
}

void CalibrationHelper::ClearProbes()
{
    mProbes.clear();
    mPoints.clear();
}

bool CalibrationHelper::GetProbe(int index, Korvel::ICalibration** calibration) const
{
    if (!calibration || index < 0 || index >= mProbes.size())
        return false;
    *calibration = mProbes.at(index);
    return true;
}

bool CalibrationHelper::IsProbe(Korvel::ICalibration* calibration) const
{
    if (mProbes.contains(calibration))
        return true;
    // The calibration of the selected measurement counts as a probe too, even before it has been
    // added.
    return calibration && mSelectedMeasurement && mSelectedMeasurement->GetCalibration() == calibration;
}

bool CalibrationHelper::IsProbeMeasurement(const QUuid& measurement) const
{
    return std::any_of(mProbes.cbegin(), mProbes.cend(), [&measurement](Korvel::ICalibration* probe) {
        Korvel::IMeasurement* own = probe->GetMeasurement();
        return own && own->GetEUID() == measurement;
    });
}

int CalibrationHelper::GetProbeSensorId(int index) const
{
    if (index < 0 || index >= mProbes.size())
        return 0;
    Korvel::IMeasurement* measurement = mProbes.at(index)->GetMeasurement();
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    return sensor ? sensor->GetSensorID() : 0;
}

// False without probes, although no probe contradicts the id then. A probe without a sensor
// reports id 0 and so fails for any other id.
bool CalibrationHelper::AllProbesFromSensorId(int sensorId) const
{
    for (int i = 0; i < mProbes.size(); ++i) {
        if (GetProbeSensorId(i) != sensorId)
            return false;
    }
    return !mProbes.isEmpty();
}

bool CalibrationHelper::AnyProbeFromSensorId(int sensorId) const
{
    for (int i = 0; i < mProbes.size(); ++i) {
        if (GetProbeSensorId(i) == sensorId)
            return true;
    }
    return false;
}

bool CalibrationHelper::IsProbeOf(int index, Korvel::ISensor* sensor) const
{
    Korvel::IMeasurement* measurement = mProbes.at(index)->GetMeasurement();
    return measurement && measurement->GetSensor() == sensor;
}

// Groups runs of neighbouring probes, not all probes of a sensor: sensors A, A, B, A give three
// groups. The order of the probes is thereby kept, and walking the groups in turn visits them by
// index. A probe without a measurement adds a null entry under a null sensor, which callers must
// expect.
bool CalibrationHelper::GroupProbesBySensor(QList<ProbeGroup>& groups) const
{
    groups.clear();
    for (Korvel::ICalibration* probe : mProbes) {
        Korvel::IMeasurement* measurement = probe->GetMeasurement();
        Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
        if (groups.isEmpty() || groups.last().mSensor != sensor)
            groups.append(ProbeGroup { sensor, {} });
        groups.last().mMeasurements.append(measurement);
    }
    return !groups.isEmpty();
}

int32_t CalibrationHelper::GetCommonCalibrationKinds() const
{
    if (mProbes.isEmpty())
        return 0;
    // Starts with all bits set and keeps those every probe has: kinds 5 and 6 leave 4. The early
    // return matters, since without probes all bits would remain and every kind would seem
    // supported.
    int32_t kinds = ~0;
    for (Korvel::ICalibration* probe : mProbes)
        kinds &= probe->GetCalibrationKinds();
    return kinds;
}

QString CalibrationHelper::GetProbeName(int index, bool withChannel) const
{
    if (index < 0 || index >= mProbes.size())
        return QString();
    Korvel::IMeasurement* measurement = mProbes.at(index)->GetMeasurement();
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    if (!sensor)
        return QString();
    return withChannel ? sensor->GetNameWithPort() : sensor->GetName();
}

// The first probe speaks for all of them. GetUnitName takes the opposite flag, true for the
// uncalibrated unit. If the unit is empty, the fallback gives the type's name, but only for a
// measurement of unit type 0 and the unitless generic id.
QString CalibrationHelper::GetUnitsText(bool calibrated, bool genericFallback) const
{
    if (mProbes.isEmpty())
        return ZResourceManager::GetString(NoUnitsText);
    Korvel::ICalibration* first = mProbes.first();
    QString text = first->GetUnitName(!calibrated);
    Korvel::IMeasurement* measurement = first->GetMeasurement();
    if (text.isEmpty() && genericFallback && measurement && measurement->GetUnitType() == 0
        && measurement->GetMeasType() == UnitlessGenericId)
        text = ZHWResourceInfo::Instance().GetGenericMeasurementName(UnitlessGenericId);
    return text;
}

// Changes the pending point only; nothing reaches the calibration or the sensor here. An index out
// of range is ignored, and the matching getters answer 0.0 for it.
void CalibrationHelper::SetStandardValue(int index, bool first, double value)
{
    if (index < 0 || index >= mPoints.size())
        return;
    (first ? mPoints[index].mStandard1 : mPoints[index].mStandard2) = value;
}

void CalibrationHelper::SetMeasuredValue(int index, bool first, double value)
{
    if (index < 0 || index >= mPoints.size())
        return;
    (first ? mPoints[index].mMeasured1 : mPoints[index].mMeasured2) = value;
}

double CalibrationHelper::GetStandardValue(int index, bool first) const
{
    if (index < 0 || index >= mPoints.size())
        return 0.0;
    return first ? mPoints.at(index).mStandard1 : mPoints.at(index).mStandard2;
}

double CalibrationHelper::GetMeasuredValue(int index, bool first) const
{
    if (index < 0 || index >= mPoints.size())
        return 0.0;
    return first ? mPoints.at(index).mMeasured1 : mPoints.at(index).mMeasured2;
}

bool CalibrationHelper::GetFactoryPoints(
    int index, double& measured1, double& standard1, double& measured2, double& standard2) const
{
    if (index < 0 || index >= mProbes.size())
        return false;
    std::array<double, 4> points {};
    // The array runs measured 1, standard 1, measured 2, standard 2. These are the probe's own
    // factory points, whereas ResetPointsToFactory and ComputeLine go through Effective.
    if (mProbes.at(index)->GetFactoryCalibration(points)) {
        measured1 = points[0];
        standard1 = points[1];
        measured2 = points[2];
        standard2 = points[3];
    }
    return true;
}

void CalibrationHelper::ResetPointsToFactory()
{
    for (int i = 0; i < mProbes.size(); ++i) {
        std::array<double, 4> points {};
        // A calibration without factory points keeps its pending ones. The middle two values
        // change places because CalibrationPoints takes both measured values first, then both
        // standards.
        if (Effective(i)->GetFactoryCalibration(points))
            mPoints[i] = CalibrationPoints { points[0], points[2], points[1], points[3] };
    }
}

// Returns the slope and sets offset for the line standard = slope * measured + offset. An index
// without a probe gives 0 for both. Source 1 reads mPoints by the same index, which holds only
// while the two vectors run in parallel.
double CalibrationHelper::ComputeLine(int source, int index, double& offset) const
{
    offset = 0.0;
    Korvel::ICalibration* calibration = Effective(index);
    if (!calibration)
        return 0.0;
    CalibrationPoints points;
    if (source == 0) {
        points = CurrentPoints(calibration);
    } else if (source == 1) {
        points = mPoints.at(index);
    } else {
        std::array<double, 4> factory {};
        // Without factory points the line is the identity, slope 1 and offset 0.
        if (!calibration->GetFactoryCalibration(factory))
            return 1.0;
        points = CalibrationPoints { factory[0], factory[2], factory[1], factory[3] };
    }
    // For the pairs 0 to 1 and 10 to 21 the slope is 20 / 10 = 2 and the offset ((1 + 21) - 2 * (0
    // + 10)) / 2 = 1. The offset is taken at the middle of the two points, so neither is favoured
    // in rounding. The measured values must differ, which ArePointsDistinct checks.
    const double slope = (points.mStandard2 - points.mStandard1) / (points.mMeasured2 - points.mMeasured1);
    offset
        = ((points.mStandard1 + points.mStandard2) - slope * (points.mMeasured1 + points.mMeasured2)) / 2.0;
    return slope;
}

// Both differences matter: ComputeLine divides by the measured one, and equal standards would give
// a flat line. Measured values 1.0 and 1.0000005 differ by 5e-7 and count as equal. With no probes
// the answer is true, so callers must check the count themselves.
bool CalibrationHelper::ArePointsDistinct() const
{
    return std::all_of(mPoints.cbegin(), mPoints.cend(), [](const CalibrationPoints& points) {
        return std::fabs(points.mMeasured1 - points.mMeasured2) >= PointTolerance
            && std::fabs(points.mStandard1 - points.mStandard2) >= PointTolerance;
    });
}

bool CalibrationHelper::ArePointsUsable() const
{
    // NaN fails the distance test as well as the finiteness test.
    return ArePointsDistinct()
        && std::all_of(mPoints.cbegin(), mPoints.cend(), [](const CalibrationPoints& p) {
               // Still needed for infinities: infinity and 1 are infinitely far apart, so they
               // pass the distance test.
               return std::isfinite(p.mMeasured1) && std::isfinite(p.mMeasured2)
                   && std::isfinite(p.mStandard1) && std::isfinite(p.mStandard2);
           });
}

double CalibrationHelper::GetCurrentRawValue(int index) const
{
    Korvel::ICalibration* calibration = Effective(index);
    Korvel::IMeasurement* measurement = calibration ? calibration->GetMeasurement() : nullptr;
    if (!measurement)
        return 0.0;
    // The input measurement holds the value before this calibration is applied. A measurement
    // without an input supplies its own value.
    if (Korvel::IMeasurement* input = measurement->GetFirstInputMeasurement())
        return input->GetCurrentValue();
    return measurement->GetCurrentValue();
}

// Reads the probe itself, not its selected input as GetCurrentRawValue does.
double CalibrationHelper::GetCurrentValue(int index) const
{
    if (index < 0 || index >= mProbes.size())
        return 0.0;
    return mProbes.at(index)->GetCurrentValue();
}

QString CalibrationHelper::FormatValue(double value) const
{
    // Formats through a copy, so mFormatter keeps its settings for the next call.
    ZNumberFormatter formatter(mFormatter);
    return formatter.FormatValue(value);
}

QString CalibrationHelper::FormatValueWith(double value, ZNumberFormatter& formatter) const
{
    // Overwrites the format of the caller's formatter, which keeps it after the call.
    formatter.CopyFormat(mFormatter);
    return formatter.FormatValue(value);
}

void CalibrationHelper::ClearZeroOffsets()
{
    for (Korvel::ICalibration* probe : qAsConst(mProbes)) {
        if (Korvel::IMeasurement* measurement = probe->GetMeasurement())
            measurement->SetZeroOffset(0.0);
    }
}

void CalibrationHelper::RestartCalibratableSensors()
{
    for (Korvel::ISensor* sensor : qAsConst(mCalibratableSensors)) {
        // A sensor that fails to restart is only logged, and the others still get their turn.
        if (!sensor->Restart())
            qWarning().noquote() << "CalibrationHelper : could not restart" << sensor->GetName();
    }
}

int CalibrationHelper::GetConstantMeasurementCount() const
{
    return GetConstantMeasurements(FindSensor(mConstantsSensorUuid)).size();
}

bool CalibrationHelper::GetConstantsSourceName(QString& name) const
{
    Korvel::ISensor* sensor = FindSensor(mConstantsSensorUuid);
    if (!sensor)
        return false;
    name = sensor->GetNameWithPort();
    return true;
}

// Fills three parallel lists, so position i in each describes the same constant. A constant
// without a unit still gets an empty entry to keep them aligned. Returns false, with the lists
// empty, when the source sensor is not found or has no constants.
bool CalibrationHelper::GetConstants(QVector<QUuid>& ids, QList<QString>& names, QList<QString>& units) const
{
    ids.clear();
    names.clear();
    units.clear();
    for (Korvel::IMeasurement* constant : GetConstantMeasurements(FindSensor(mConstantsSensorUuid))) {
        ids.append(constant->GetEUID());
        names.append(constant->GetName());
        Korvel::ICalibration* calibration = constant->GetCalibration();
        units.append(calibration ? calibration->GetUnitName(false) : QString());
    }
    return !ids.isEmpty();
}

// Searches the calibratable sensors of the last RefreshSensorLists, so instruments are not offered
// as sources. Sensors without constants are skipped in all three lists.
bool CalibrationHelper::GetConstantSources(
    QVector<QUuid>& ids, QList<QString>& names, QVector<int>& counts) const
{
    ids.clear();
    names.clear();
    counts.clear();
    for (Korvel::ISensor* sensor : mCalibratableSensors) {
        const int count = GetConstantMeasurements(sensor).size();
        if (count == 0)
            continue;
        ids.append(sensor->GetEUID());
        names.append(sensor->GetNameWithPort());
        counts.append(count);
    }
    return !ids.isEmpty();
}

// Leaves value untouched when the id is not among the source's constants, so callers should set a
// default first, as the constants page does with 0.0.
bool CalibrationHelper::GetConstantValue(const QUuid& measurement, double& value) const
{
    for (Korvel::IMeasurement* constant : GetConstantMeasurements(FindSensor(mConstantsSensorUuid))) {
        if (constant->GetEUID() == measurement) {
            value = constant->GetConstantValue();
            return true;
        }
    }
    return false;
}

// The finish button is the wizard's next button under another text, so this replaces the caption
// of that one.
void CalibrationHelper::SetFinishButtonText(const QString& text)
{
    if (mWizard)
        mWizard->SetNextButtonText(text);
}
