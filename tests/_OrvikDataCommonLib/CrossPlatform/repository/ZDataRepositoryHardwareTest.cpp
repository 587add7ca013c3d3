/*
 * Drives a data repository by hand with the notices a hardware hub would send, and checks how the
 * measurements that mirror fake hardware respond. The repository, the fake hardware and the
 * listener come from the shared fixture; a mirror is looked up by its hardware measurement's id,
 * and pointer comparison shows whether it is still the same object. Steps in a test build on the
 * state left by earlier ones, so their order matters. The tests cover a mirror's life through
 * adding, removal and reattachment, its colour after an interface subtype switch, and samples
 * taken by hand during a timed collection.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using ZDataRepositoryHardwareTest = SensorRepositoryTest;

// The literals exceed the int32_t maximum, so they are cast from unsigned: the same 32 bits read
// as -65536 for red and -16776961 for blue.
constexpr int32_t Red = int32_t(0xFFFF0000u);
constexpr int32_t Blue = int32_t(0xFF0000FFu);

TEST_F(ZDataRepositoryHardwareTest, MirrorsComeAndGoWithTheirHardwareMeasurements)
{
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
    const QUuid id = hardware.mFacts.mId;
    mListener.Listen(*mRepository);

    mRepository->OnMeasurementAdded(hardware.Handle(), false);
    auto* mirror = dynamic_cast<ZSensorMeasurement*>(mRepository->GetDataSource(id));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetHardwareMeasurement(), hardware.Handle());
    // The hub asks whether the measurement may go: not while it has a user or data.
    EXPECT_TRUE(mRepository->OnMeasurementQuery(hardware.Handle()));
    // True goes in as the hub's own answer, so a false result further down must come from the
    // mirror's state and not from the argument.
    EXPECT_TRUE(mRepository->OnSensorQuery(sensor.Handle(), true));
    mirror->IncrementUseCount();
    EXPECT_FALSE(mRepository->OnMeasurementQuery(hardware.Handle()));
    EXPECT_FALSE(mRepository->OnSensorQuery(sensor.Handle(), true));
    mirror->DecrementUseCount();
    // The run receives no values and the use count has already been dropped again, so the run
    // itself is what turns both answers to false.
    mirror->StartCollectionShort(QUuid::createUuid(), 1, 1, 1);
    mirror->EndCollection();
    EXPECT_FALSE(mRepository->OnMeasurementQuery(hardware.Handle()));
    EXPECT_FALSE(mRepository->OnSensorQuery(sensor.Handle(), true));

    // Unplugged for undo it stays, unbound; back again it is the same object.
    mRepository->OnMeasurementRemoved(hardware.Handle(), true);
    EXPECT_EQ(mRepository->GetDataSource(id), nullptr);
    EXPECT_EQ(mRepository->GetDeletedDataSource(id), mirror);
    EXPECT_EQ(mirror->GetHardwareMeasurement(), nullptr);
    // An unknown measurement may go; the sensor query keeps the hub's answer.
    EXPECT_TRUE(mRepository->OnMeasurementQuery(hardware.Handle()));
    EXPECT_FALSE(mRepository->OnSensorQuery(sensor.Handle(), false));
    mRepository->OnMeasurementReattached(hardware.Handle());
    EXPECT_EQ(mRepository->GetDataSource(id), mirror);
    EXPECT_EQ(mirror->GetHardwareMeasurement(), hardware.Handle());

    // Added again without the re-added flag while live: no second mirror.
    const int sources = mRepository->GetSources().size();
    mRepository->OnMeasurementAdded(hardware.Handle(), false);
    EXPECT_EQ(mRepository->GetSources().size(), sources);

    mRepository->OnMeasurementRemoved(hardware.Handle(), false);
    EXPECT_EQ(mRepository->GetDataSource(id), nullptr);
    EXPECT_EQ(mRepository->GetDeletedDataSource(id), nullptr);
    // Five notices leave four lines, because the repeated add is silent.
    EXPECT_EQ(mListener.mLines,
        (QStringList { "added Temperature", "deleted Temperature kept", "undeleted Temperature",
            "deleted Temperature gone" }));
}

TEST_F(ZDataRepositoryHardwareTest, ASubtypeSwitchRecoloursOnlyUntouchedMirrorsOfOneColour)
{
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    // The cast address only names the interface: the same pointer goes into the sensor's facts and
    // into the calls below.
    auto* interface = reinterpret_cast<Korvel::IInterface*>(&sensor);
    sensor.mFacts.mInterface = interface;
    sensor.mFacts.mHasInterface = true;
    sensor.mFacts.mInterfaceKind = 1029;
    ZSensorMeasurement* first = RegisterSensorOf(mHardware.AddMeasurement(&sensor, 1));
    ZSensorMeasurement* second = RegisterSensorOf(mHardware.AddMeasurement(&sensor, 2));
    for (ZSensorMeasurement* mirror : { first, second }) {
        mirror->SetPreferredColor(Red);
        mirror->SetUsePreferredColor(true);
    }

    // Subtype 1 goes with red and subtype 2 with blue, so a switch from 1 to 2 turns red mirrors
    // blue.
    mRepository->OnInterfaceSubtypeChanged(interface, 1, 2);
    EXPECT_EQ(first->GetPreferredColor(), Blue);
    EXPECT_EQ(second->GetPreferredColor(), Blue);
    // Back to red; a switch that does not match the colour changes nothing.
    mRepository->OnInterfaceSubtypeChanged(interface, 2, 1);
    EXPECT_EQ(first->GetPreferredColor(), Red);
    mRepository->OnInterfaceSubtypeChanged(interface, 2, 1);
    EXPECT_EQ(first->GetPreferredColor(), Red);
    // One mirror in another colour keeps all as they are.
    second->SetPreferredColor(int32_t(0xFF00FF00u));
    // The first mirror is red and would match on its own; the second one's differing colour holds
    // both back.
    mRepository->OnInterfaceSubtypeChanged(interface, 1, 2);
    EXPECT_EQ(first->GetPreferredColor(), Red);
    // Another kind of interface is left alone.
    second->SetPreferredColor(Red);
    // Both mirrors are red again, so the kind is the only difference from the first switch, which
    // did recolour them.
    sensor.mFacts.mInterfaceKind = 1030;
    mRepository->OnInterfaceSubtypeChanged(interface, 1, 2);
    EXPECT_EQ(first->GetPreferredColor(), Red);
}

TEST_F(ZDataRepositoryHardwareTest, ManualSamplesGoToTheirTargetsAndFinishesEmptyThem)
{
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
    ZSensorMeasurement* mirror = RegisterSensorOf(hardware);
    int targetEvents = 0;
    struct Counter : ZEventHandlerHost
    {
        int* mCount;
        void On(ZData::IRepository&, const ZData::ManualSamplingTargetsChangedEventArgs&) { ++*mCount; }
    } counter;
    // The member has no initial value and On dereferences it, so it is set before the handler is
    // added.
    counter.mCount = &targetEvents;
    mRepository->ManualSamplingTargetsChanged.AddHandler(ZTwoArgDelegate(&counter, &Counter::On));

    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), ZDataMeasurement::ManualMode, 0.0, false,
        std::numeric_limits<double>::max());
    ZDataToken target = mirror->GetDataToken();
    // The token names the measurement but has no row set yet, and the sample is refused with 2.
    EXPECT_EQ(mRepository->TakeManualSample(target, ZDataValue::MakeSet(1.0)), 2);
    target.SetRowIndex(0);
    mRepository->SetManualSamplingTarget(target);
    // Setting the target that is already set raises no second event.
    mRepository->SetManualSamplingTarget(target);
    EXPECT_EQ(targetEvents, 1);
    FakeSensorHardware::Deliver(hardware, { 0.0, 21.5 });
    EXPECT_EQ(mRepository->TakeManualSample(target, ZDataValue::MakeSet(1.0)), ZData::NoError);
    ZDataSet* run = mirror->LookupDataSet(mRepository->GetCollectionState().mCurrentRunId);
    ASSERT_NE(run, nullptr);
    ZDataValue kept;
    // The row holds 21.5, the reading the sensor delivered, not the 1.0 passed in with the sample.
    ASSERT_EQ(run->GetValue(0, kept), ZData::NoError);
    EXPECT_EQ(kept.GetValue(), 21.5);
    ZDataToken nobody;
    // With a row set, the missing measurement is what remains to refuse, and the code is 12
    // instead of 2.
    nobody.SetRowIndex(0);
    EXPECT_EQ(mRepository->TakeManualSample(nobody, ZDataValue::MakeSet(1.0)), 12);

    mRepository->FinishTimedCollection();
    EXPECT_EQ(run->GetCount(), 1u);
    EXPECT_TRUE(mRepository->GetManualSamplingTargets().isEmpty());
    // Finishing keeps the stored row and empties the target list without raising the event, so a
    // handler cannot rely on it to learn that the targets are gone.
    EXPECT_EQ(targetEvents, 1);
    EXPECT_TRUE(mRepository->GetCollectionState().mCurrentRunId.isNull());
    // Outside manual mode a sensor measurement keeps nothing.
    EXPECT_EQ(mirror->StoreManualSample(0, ZDataValue::MakeSet(1.0)), 10);
}
} // namespace
