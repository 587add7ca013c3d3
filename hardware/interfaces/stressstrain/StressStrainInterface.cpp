/*
 * Makes one apparatus signal out of two sensors. Data events of the chosen force and rotation
 * measurements fill a queue each, and the data poll takes equal numbers from both, scales them and
 * delivers them interleaved as raw samples of the first channel's sensor. The apparatus counts as
 * connected while both constituents are, and the hub's connect and disconnect events are raised
 * for it as that changes. Loading brings only saved ids, so ResolveConstituents has to run
 * afterwards before data can flow.
 */
#include "hardware/interfaces/stressstrain/StressStrainInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/StressStrainUsageChangedEventArgs.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

#include <algorithm>

namespace {

constexpr double ForceScale = 5.0;
constexpr double RotationScale = 0.001 / 6.28318;
const QString ForceAttribute = QStringLiteral("ForceSensorEUID");
const QString RotationAttribute = QStringLiteral("RMSEUID");

} // namespace

StressStrainInterface::StressStrainInterface()
{
    SetType(StressStrainType);
    BuildChannels(StressStrainType);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    // An experiment's hardware section brings the apparatus sensor itself.
    if (!channels.isEmpty() && !(hub && hub->IsLoading()))
        AddSensorToChannel(channels.first(), ApparatusSensorId, false);
    if (hub) {
        hub->OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &StressStrainInterface::OnSensorConnected));
        hub->OnSensorDisconnected.AddHandler(
            ZTwoArgDelegate(this, &StressStrainInterface::OnSensorDisconnected));
        hub->OnMeasurementRemoved.AddHandler(
            ZTwoArgDelegate(this, &StressStrainInterface::OnMeasurementRemoved));
        // Tells the destructor that there are handlers to remove; without a hub none were added.
        mSubscribed = true;
    }
}

StressStrainInterface::~StressStrainInterface()
{
    // The measurements and the hub hold handlers bound to this object and would call into freed
    // memory if these stayed attached.
    Listen(mForce, nullptr);
    Listen(mRotation, nullptr);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && mSubscribed) {
        hub->OnSensorConnected.RemoveHandler(
            ZTwoArgDelegate(this, &StressStrainInterface::OnSensorConnected));
        hub->OnSensorDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &StressStrainInterface::OnSensorDisconnected));
        hub->OnMeasurementRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &StressStrainInterface::OnMeasurementRemoved));
    }
}

OrvikSensor* StressStrainInterface::SensorOf(const Constituent& constituent)
{
    return constituent.mMeasurement ? constituent.mMeasurement->GetOrvikSensor() : nullptr;
}

bool StressStrainInterface::IsSensorConnected(OrvikSensor* sensor)
{
    return sensor && sensor->IsConnected();
}

OrvikSensor* StressStrainInterface::ApparatusSensor() const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return channels.isEmpty() ? nullptr : channels.first()->GetOrvikSensor();
}

// Raises the hub's event on behalf of the apparatus sensor. This object's own handlers hear it
// too, but OtherSideConnected answers false for a sensor that is neither constituent, so it does
// not echo.
void StressStrainInterface::AnnounceApparatus(bool connected)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikSensor* apparatus = ApparatusSensor();
    if (!hub || !apparatus)
        return;
    Korvel::SensorEventArgs arguments(apparatus);
    (connected ? hub->OnSensorConnected : hub->OnSensorDisconnected).Raise(*hub, arguments);
}

// The one place where a constituent's measurement pointer changes, which keeps handler and pointer
// in step: removed from the old measurement, added to the new one.
void StressStrainInterface::Listen(Constituent& constituent, OrvikMeasurement* measurement)
{
    // Choosing the same measurement again must not add the handler twice, or each value would be
    // queued twice.
    if (constituent.mMeasurement == measurement)
        return;
    if (constituent.mMeasurement)
        constituent.mMeasurement->NewDataEvent.RemoveHandler(
            ZTwoArgDelegate(this, &StressStrainInterface::OnNewData));
    constituent.mMeasurement = measurement;
    if (measurement)
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &StressStrainInterface::OnNewData));
    // Values wait for their partners only while both sides exist.
    if (!mForce.mMeasurement || !mRotation.mMeasurement) {
        mForce.mValues.clear();
        mRotation.mValues.clear();
    }
}

// Serves both sides. An unknown sensor clears the side and gives false; a known sensor without a
// measurement of the wanted type gives false too, but leaves the earlier choice in place. The
// usage event carries the previous sensor along with the new one.
bool StressStrainInterface::ChooseConstituent(
    Constituent& chosen, Constituent& other, const QUuid& euid, int measType, bool force)
{
    // Taken before Listen changes the pair, so that the code below can tell a change of the
    // connection from a mere swap of sensors.
    const bool wasConnected = IsConnected();
    OrvikSensor* old = SensorOf(chosen);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    auto* sensor = hub ? dynamic_cast<OrvikSensor*>(hub->FindSensorByEuid(euid)) : nullptr;
    if (!sensor) {
        if (hub) {
            Korvel::StressStrainUsageChangedEventArgs arguments(this, force, nullptr, old);
            hub->OnStressStrainUsageChanged.Raise(*hub, arguments);
        }
        if (wasConnected)
            AnnounceApparatus(false);
        Listen(chosen, nullptr);
        return false;
    }
    OrvikMeasurement* found = nullptr;
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
        if (measurement->GetMeasType() != measType)
            continue;
        found = measurement;
        // The force takes the last such measurement, the rotation the first.
        if (!force)
            break;
    }
    if (!found)
        return false;
    Listen(chosen, found);
    // Only a change of the pair is announced: a connected sensor completes it if the other side is
    // connected and the pair was not before, and an unconnected one breaks a pair that was.
    // Swapping one connected sensor for another announces nothing.
    if (sensor->IsConnected()) {
        if (!wasConnected && IsSensorConnected(SensorOf(other)))
            AnnounceApparatus(true);
    } else if (wasConnected) {
        AnnounceApparatus(false);
    }
    if (hub) {
        Korvel::StressStrainUsageChangedEventArgs arguments(this, force, sensor, old);
        hub->OnStressStrainUsageChanged.Raise(*hub, arguments);
    }
    return true;
}

bool StressStrainInterface::SetForceSensor(const QUuid& euid)
{
    return ChooseConstituent(mForce, mRotation, euid, ForceMeasType, true);
}

bool StressStrainInterface::SetRotarySensor(const QUuid& euid)
{
    return ChooseConstituent(mRotation, mForce, euid, RotationMeasType, false);
}

bool StressStrainInterface::GetConstituentEuids(QUuid* force, QUuid* rotary)
{
    OrvikSensor* forceSensor = SensorOf(mForce);
    OrvikSensor* rotarySensor = SensorOf(mRotation);
    // Both or nothing: with one side missing, neither output is written. Either pointer may be
    // null.
    if (!forceSensor || !rotarySensor)
        return false;
    if (force)
        *force = forceSensor->GetEUID();
    if (rotary)
        *rotary = rotarySensor->GetEUID();
    return true;
}

namespace {

// The result tells whether the sensor is connected, not whether one is chosen. With none chosen
// the outputs become the null id and 0.
bool DescribeConstituent(OrvikSensor* sensor, QUuid* euid, int* sensorId)
{
    if (euid)
        *euid = sensor ? sensor->GetEUID() : QUuid();
    if (sensorId)
        *sensorId = sensor ? sensor->GetSensorID() : 0;
    return sensor && sensor->IsConnected();
}

} // namespace

bool StressStrainInterface::GetForceSensor(QUuid* euid, int* sensorId)
{
    return DescribeConstituent(SensorOf(mForce), euid, sensorId);
}

bool StressStrainInterface::GetRotarySensor(QUuid* euid, int* sensorId)
{
    return DescribeConstituent(SensorOf(mRotation), euid, sensorId);
}

bool StressStrainInterface::IsConnected()
{
    return IsSensorConnected(SensorOf(mForce)) && IsSensorConnected(SensorOf(mRotation));
}

bool StressStrainInterface::IsChannelReady(OrvikInterfaceChannel* channel)
{
    OrvikSensor* sensor = channel ? channel->GetOrvikSensor() : nullptr;
    return sensor && sensor->GetSensorID() == ApparatusSensorId && IsConnected();
}

// The argument plays no part: the answer is the whole pair, or nothing unless both sensors are on.
QVector<Korvel::ISensor*> StressStrainInterface::GetRelatedSensors(OrvikSensor*)
{
    OrvikSensor* force = SensorOf(mForce);
    OrvikSensor* rotary = SensorOf(mRotation);
    if (!force || !rotary || !force->IsOn() || !rotary->IsOn())
        return {};
    return { force, rotary };
}

bool StressStrainInterface::ZeroSensor(int)
{
    OrvikSensor* force = SensorOf(mForce);
    OrvikSensor* rotary = SensorOf(mRotation);
    // Zero answers true for a sensor that has nothing to zero.
    const bool forceDone = force && force->Zero();
    // Evaluated on its own, so that the rotation is zeroed even when the force could not be.
    const bool rotaryDone = rotary && rotary->Zero();
    return forceDone && rotaryDone;
}

bool StressStrainInterface::IsInUse()
{
    return true;
}

Korvel::IStressStrainInterface* StressStrainInterface::AsStressStrainInterface()
{
    return this;
}

// Nothing to look for: the connection follows from the constituents' sensors through the hub's
// events.
void StressStrainInterface::PollForConnections()
{
}

void StressStrainInterface::OnNewData(
    Korvel::IDataStreamProvider& source, Korvel::ZNewDataEventArgs& arguments)
{
    // Values of a lone constituent are dropped; if kept, they would be paired with later values of
    // its partner.
    if (!mForce.mMeasurement || !mRotation.mMeasurement)
        return;
    Constituent* target = nullptr;
    // One handler serves both measurements, so the stream that raised the event decides which
    // queue grows.
    if (mForce.mMeasurement->GetDataStreamProvider() == &source)
        target = &mForce;
    else if (mRotation.mMeasurement->GetDataStreamProvider() == &source)
        target = &mRotation;
    if (!target)
        return;
    for (int32_t i = 0; i < arguments.mCount; ++i)
        target->mValues.append(arguments.ValueAt(i));
}

void StressStrainInterface::PollForData()
{
    // With 5 force and 3 rotation values, 3 pairs go out and 2 force values wait for the next
    // poll. Without an apparatus sensor everything stays queued.
    const int pairs = std::min(mForce.mValues.size(), mRotation.mValues.size());
    OrvikSensor* apparatus = ApparatusSensor();
    if (pairs == 0 || !apparatus)
        return;
    QVector<double> buffer(2 * pairs);
    for (int i = 0; i < pairs; ++i) {
        // Force at even places, rotation at odd ones; a force of 2 goes in as 10.
        buffer[2 * i] = mForce.mValues[i] * ForceScale;
        buffer[2 * i + 1] = mRotation.mValues[i] * RotationScale;
    }
    // The length is in bytes: 3 pairs are 6 doubles, 48 bytes.
    apparatus->DeliverRawSamples(
        reinterpret_cast<const uint8_t*>(buffer.constData()), int32_t(buffer.size() * sizeof(double)), false);
    // The same number leaves both queues, so the values left over still meet their own partners.
    mForce.mValues.remove(0, pairs);
    mRotation.mValues.remove(0, pairs);
}

bool StressStrainInterface::PrepareSampling()
{
    // Values queued before the run go, so that both sides start level and the first pair belongs
    // to this run.
    mForce.mValues.clear();
    mRotation.mValues.clear();
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (OrvikSensor* sensor = channel->GetOrvikSensor())
            sensor->ResetForSampling();
    }
    return true;
}

// There is no device to start or stop; the constituents' data events bring the values.
bool StressStrainInterface::StartSampling(int)
{
    return true;
}

bool StressStrainInterface::StopSampling()
{
    return true;
}

double StressStrainInterface::ReadSingleSample(OrvikMeasurement*)
{
    return 0.0;
}

// Keeps only the ids, as the sensors they name may not be loaded yet. A missing or malformed
// attribute gives the null id.
bool StressStrainInterface::Load(const QDomElement& element)
{
    OrvikInterface::Load(element);
    mForce.mSavedEuid = QUuid(element.attribute(ForceAttribute));
    mRotation.mSavedEuid = QUuid(element.attribute(RotationAttribute));
    return true;
}

bool StressStrainInterface::Save(QDomElement& element)
{
    OrvikInterface::Save(element);
    QUuid force;
    QUuid rotary;
    // Writes the present choice, not the ids that were loaded, and only as a complete pair.
    if (GetConstituentEuids(&force, &rotary)) {
        element.setAttribute(ForceAttribute, force.toString());
        element.setAttribute(RotationAttribute, rotary.toString());
    }
    return true;
}

bool StressStrainInterface::ResolveConstituents()
{
    // Both calls run before the results are combined, so a missing force sensor does not keep the
    // rotation from being chosen.
    const bool force = SetForceSensor(mForce.mSavedEuid);
    const bool rotary = SetRotarySensor(mRotation.mSavedEuid);
    return force && rotary;
}

// When the result is false, the flag is left untouched and must not be read.
bool StressStrainInterface::OtherSideConnected(Korvel::ISensor* sensor, bool& connected) const
{
    if (!sensor)
        return false;
    if (sensor == SensorOf(mForce)) {
        OrvikSensor* other = SensorOf(mRotation);
        if (!other)
            return false;
        connected = other->IsConnected();
        return true;
    }
    if (sensor == SensorOf(mRotation)) {
        if (!mForce.mMeasurement)
            return false;
        connected = IsSensorConnected(SensorOf(mForce));
        return true;
    }
    return false;
}

void StressStrainInterface::OnSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    bool connected = false;
    // The first side to connect finds the other one off and stays silent; the second completes the
    // pair.
    if (OtherSideConnected(arguments.mSensor, connected) && connected)
        AnnounceApparatus(true);
}

void StressStrainInterface::OnSensorDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    bool connected = false;
    // The mirror case: the first side to go finds the other still connected and ends the pair,
    // while the second finds it off, so the loss is announced once.
    if (OtherSideConnected(arguments.mSensor, connected) && connected)
        AnnounceApparatus(false);
}

// Compares ids, not pointers. The measurement must still be alive here, because Listen calls into
// it to remove the handler; it also empties both queues.
void StressStrainInterface::OnMeasurementRemoved(
    Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& arguments)
{
    if (!arguments.mMeasurement)
        return;
    const QUuid euid = arguments.mMeasurement->GetEUID();
    if (mForce.mMeasurement && mForce.mMeasurement->GetEUID() == euid)
        Listen(mForce, nullptr);
    else if (mRotation.mMeasurement && mRotation.mMeasurement->GetEUID() == euid)
        Listen(mRotation, nullptr);
}
