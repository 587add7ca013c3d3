#include "hardware/interfaces/stressstrain/StressStrainInterface.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/StressStrainUsageChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

constexpr int ForceSensorId = 130;
constexpr int RotarySensorId = 1131;

class UsageLog : public ZEventHandlerHost
{
public:
    explicit UsageLog(OrvikHardware& hub)
    {
        hub.OnStressStrainUsageChanged.AddHandler(ZTwoArgDelegate(this, &UsageLog::OnChanged));
    }
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    static QString Id(Korvel::ISensor* sensor)
    {
        auto* orvik = dynamic_cast<OrvikSensor*>(sensor);
        return orvik ? QString::number(orvik->GetSensorID()) : QStringLiteral("none");
    }
    void OnChanged(Korvel::IKorvel&, Korvel::StressStrainUsageChangedEventArgs& arguments)
    {
        mLines << QStringLiteral("%1 %2 was %3")
                      .arg(arguments.mInUse ? "force" : "rotary", Id(arguments.mSensor),
                          Id(arguments.mPreviousSensor));
    }
    QStringList mLines;
};

// A force sensor and a rotary-motion sensor on a scripted sensor-bus interface, and the apparatus.
class StressStrain : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        mEvents.emplace(*mHub);
        mUsage.emplace(*mHub);
        mBus = new ScriptedInterface(3);
        mHub->AppendInterface(mBus);
        mBus->Report(0, ForceSensorId);
        mBus->Report(1, RotarySensorId);
        for (OrvikInterfaceChannel* channel : mBus->GetOrvikChannels())
            channel->SetPlugged(true);
        mForce = mBus->GetOrvikChannels()[0]->GetOrvikSensor();
        mRotary = mBus->GetOrvikChannels()[1]->GetOrvikSensor();
        ASSERT_TRUE(mForce && mRotary);
        mApparatus = dynamic_cast<StressStrainInterface*>(
            mHub->AddInterface(StressStrainInterface::StressStrainType, 0));
        ASSERT_TRUE(mApparatus);
        mEvents->Take();
    }
    void TearDown() override
    {
        mUsage.reset();
        mEvents.reset();
        StarterCatalogFixture::TearDown();
    }

    OrvikMeasurement* Measurement(OrvikSensor* sensor, int measType)
    {
        for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
            if (measurement->GetMeasType() == measType)
                return measurement;
        }
        return nullptr;
    }
    // A block of values from a constituent's measurement, at 0.1 s steps.
    static void Deliver(OrvikMeasurement* measurement, const QVector<double>& values)
    {
        QVector<double> pairs;
        for (int i = 0; i < values.size(); ++i)
            pairs << 0.1 * i << values[i];
        Korvel::ZNewDataEventArgs arguments(pairs.constData(), values.size(), measurement);
        measurement->NewDataEvent.Raise(*measurement->GetDataStreamProvider(), arguments);
    }
    OrvikSensor* Apparatus() const { return mApparatus->GetOrvikChannels()[0]->GetOrvikSensor(); }
    void ChooseBoth()
    {
        ASSERT_TRUE(mApparatus->SetForceSensor(mForce->GetEUID()));
        ASSERT_TRUE(mApparatus->SetRotarySensor(mRotary->GetEUID()));
    }

    OrvikHardware* mHub = nullptr;
    std::optional<InterfaceEventLog> mEvents;
    std::optional<UsageLog> mUsage;
    ScriptedInterface* mBus = nullptr;
    OrvikSensor* mForce = nullptr;
    OrvikSensor* mRotary = nullptr;
    StressStrainInterface* mApparatus = nullptr;
};

// Force values in a block of 10 and rotation values in a block of 7 make 7 pairs (force × 5,
// rotation × 0.001 / 6.28318); the 3 force values left wait for their partners.
TEST_F(StressStrain, ConstituentBlocksArePairedIntoTheApparatusSamples)
{
    ASSERT_TRUE(Apparatus());
    EXPECT_EQ(Apparatus()->GetSensorID(), StressStrainInterface::ApparatusSensorId);
    ChooseBoth();
    Apparatus()->SetUserTurnedOn(true);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> forces;
    QVector<double> angles;
    run.Follow(Apparatus()->FindMeasurementById(0), &times, &forces);
    run.Follow(Apparatus()->FindMeasurementById(1), &times, &angles);
    ASSERT_TRUE(mApparatus->PrepareSampling());
    OrvikMeasurement* force = Measurement(mForce, StressStrainInterface::ForceMeasType);
    OrvikMeasurement* rotation = Measurement(mRotary, StressStrainInterface::RotationMeasType);
    Deliver(force, { 2.0, 1.0, 0.0, -1.0, 0.5, 4.0, 8.0, 3.0, 3.5, 7.0 });
    Deliver(rotation, { 6.28318, 0.0, 3.14159, 12.56636, 1.0, 2.0, 6.28318 });
    mApparatus->PollForData();
    QVector<double> expectedForces;
    for (double value : { 2.0, 1.0, 0.0, -1.0, 0.5, 4.0, 8.0 })
        expectedForces << value * 5.0;
    EXPECT_EQ(forces, expectedForces);
    ASSERT_EQ(angles.size(), 7);
    EXPECT_EQ(angles[0], 6.28318 * (0.001 / 6.28318));
    EXPECT_DOUBLE_EQ(angles[0], 0.001);
    EXPECT_EQ(angles[3], 12.56636 * (0.001 / 6.28318));

    mApparatus->PollForData();
    EXPECT_EQ(forces.size(), 7) << "the three force values wait";
    Deliver(rotation, { 0.0, 0.0, 0.0, 0.0 });
    mApparatus->PollForData();
    EXPECT_EQ(forces.mid(7), QVector<double>({ 15.0, 17.5, 35.0 }));
}

// The apparatus sensor is announced connected with its second constituent and disconnected when a
// constituent is dropped; an unknown sensor names no new constituent.
TEST_F(StressStrain, ChoosingConstituentsAnnouncesTheApparatusSensor)
{
    QUuid force;
    QUuid rotary;
    EXPECT_FALSE(mApparatus->GetConstituentEuids(&force, &rotary));
    EXPECT_FALSE(mApparatus->SetForceSensor(mRotary->GetEUID())) << "the rotary sensor measures no force";
    EXPECT_TRUE(mUsage->Take().isEmpty());
    ASSERT_TRUE(mApparatus->SetForceSensor(mForce->GetEUID()));
    EXPECT_FALSE(mApparatus->IsConnected());
    EXPECT_TRUE(mEvents->Take().isEmpty());
    ASSERT_TRUE(mApparatus->SetRotarySensor(mRotary->GetEUID()));
    EXPECT_TRUE(mApparatus->IsConnected());
    EXPECT_EQ(mEvents->Take(), QStringList({ "SensorConnected 4000" }));
    EXPECT_EQ(mUsage->Take(), QStringList({ "force 130 was none", "rotary 1131 was none" }));
    EXPECT_TRUE(mApparatus->GetConstituentEuids(&force, &rotary));
    EXPECT_EQ(force, mForce->GetEUID());
    EXPECT_EQ(rotary, mRotary->GetEUID());
    int id = 0;
    EXPECT_TRUE(mApparatus->GetRotarySensor(&rotary, &id));
    EXPECT_EQ(id, RotarySensorId);
    EXPECT_EQ(mApparatus->GetRelatedSensors(nullptr).size(), mForce->IsOn() && mRotary->IsOn() ? 2 : 0);

    EXPECT_FALSE(mApparatus->SetForceSensor(QUuid::createUuid()));
    EXPECT_EQ(mEvents->Take(), QStringList({ "SensorDisconnected 4000" }));
    EXPECT_EQ(mUsage->Take(), QStringList({ "force none was 130" }));
    EXPECT_FALSE(mApparatus->GetForceSensor(&force, &id));
    EXPECT_TRUE(force.isNull());
    EXPECT_EQ(id, 0);
}

// Without a force measurement the rotation values are not kept: after the force sensor is chosen
// again only new values are paired.
TEST_F(StressStrain, ValuesAreKeptOnlyWhileBothMeasurementsExist)
{
    ChooseBoth();
    Apparatus()->SetUserTurnedOn(true);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> angles;
    run.Follow(Apparatus()->FindMeasurementById(1), &times, &angles);
    ASSERT_TRUE(mApparatus->PrepareSampling());
    OrvikMeasurement* force = Measurement(mForce, StressStrainInterface::ForceMeasType);
    OrvikMeasurement* rotation = Measurement(mRotary, StressStrainInterface::RotationMeasType);
    Deliver(rotation, { 1.0, 2.0 });
    Korvel::MeasurementRemovedEventArgs removed(force, false);
    mHub->OnMeasurementRemoved.Raise(*mHub, removed);
    Deliver(rotation, { 3.0, 4.0, 5.0 });
    ASSERT_TRUE(mApparatus->SetForceSensor(mForce->GetEUID()));
    Deliver(force, { 1.0 });
    Deliver(rotation, { 6.28318 });
    mApparatus->PollForData();
    ASSERT_EQ(angles.size(), 1);
    EXPECT_DOUBLE_EQ(angles[0], 0.001);
}

TEST_F(StressStrain, TheChoiceIsSavedByTheSensorsIdsAndResolvedAfterTheLoad)
{
    QDomDocument document;
    QDomElement one = document.createElement(QStringLiteral("Interface"));
    ASSERT_TRUE(mApparatus->SetForceSensor(mForce->GetEUID()));
    mApparatus->Save(one);
    EXPECT_FALSE(one.hasAttribute(QStringLiteral("ForceSensorEUID")));
    EXPECT_FALSE(one.hasAttribute(QStringLiteral("RMSEUID")));

    ASSERT_TRUE(mApparatus->SetRotarySensor(mRotary->GetEUID()));
    QDomElement both = document.createElement(QStringLiteral("Interface"));
    mApparatus->Save(both);
    EXPECT_EQ(both.attribute(QStringLiteral("ForceSensorEUID")), mForce->GetEUID().toString());
    EXPECT_EQ(both.attribute(QStringLiteral("RMSEUID")), mRotary->GetEUID().toString());

    StressStrainInterface loaded;
    loaded.Load(both);
    QUuid force;
    EXPECT_FALSE(loaded.GetConstituentEuids(&force, nullptr));
    EXPECT_TRUE(loaded.ResolveConstituents());
    EXPECT_TRUE(loaded.GetConstituentEuids(&force, nullptr));
    EXPECT_EQ(force, mForce->GetEUID());
    loaded.Load(one);
    EXPECT_FALSE(loaded.ResolveConstituents());
}

} // namespace
