#include "tests/hardware/manager/DigitalTimingFixture.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"

// The manager's lookups by EUID that undo commands find their objects again with, and the lock of a
// timing sensor bound to its gates.

TEST_F(SensorPlacement, TheRemovedSensorStoreAnswersByEuid)
{
    OrvikSensor* kept = Add(mAnalog, 2, 1001);
    OrvikSensor* live = Add(mAnalog, 3, 1005);
    ASSERT_TRUE(kept && live);
    const QUuid keptEuid = kept->GetEUID();
    ASSERT_TRUE(mHub->RemoveSensor(kept, true, nullptr));

    EXPECT_EQ(mHub->FindRemovedSensor(keptEuid), kept);
    EXPECT_EQ(mHub->FindRemovedSensor(live->GetEUID()), nullptr);
    EXPECT_EQ(mHub->FindRemovedSensor(QUuid()), nullptr);
    EXPECT_EQ(mHub->FindRemovedSensor(QUuid::createUuid()), nullptr);
    ASSERT_TRUE(mHub->RestoreSensor(kept));
    EXPECT_EQ(mHub->FindRemovedSensor(keptEuid), nullptr);
}

TEST_F(SensorPlacement, ASensorDeletedSinceIsToldApartWithoutBeingTouched)
{
    OrvikSensor* sensor = Add(mAnalog, 2, 1001);
    ASSERT_TRUE(sensor);
    const QUuid euid = sensor->GetEUID();
    ASSERT_TRUE(mHub->RemoveSensor(sensor, true, nullptr));
    ASSERT_TRUE(mHub->DeleteRemovedSensor(euid));
    // The pointer names freed memory now: only compared, never followed (AddressSanitizer watches).
    Korvel::ISensor* stale = sensor;
    EXPECT_FALSE(mHub->IsSensorRegistered(euid, stale));
    EXPECT_FALSE(mHub->IsSensorRegistered(euid, nullptr));
}

TEST_F(SensorPlacement, AnInterfaceRemovedForUndoIsFoundByEuidUntilItReturns)
{
    const QUuid euid = mAnalog->GetEUID();
    EXPECT_EQ(mHub->FindRemovedInterface(euid), nullptr);
    mHub->RemoveInterfaceWithSensors(mAnalog, {}, true);
    EXPECT_EQ(mHub->FindRemovedInterface(euid), mAnalog);
    EXPECT_EQ(mHub->GetInterfaceByEUID(euid), nullptr);
    EXPECT_EQ(mHub->FindRemovedInterface(QUuid()), nullptr);
    ASSERT_EQ(mHub->RestoreInterface(mAnalog, {}), mAnalog);
    EXPECT_EQ(mHub->FindRemovedInterface(euid), nullptr);
}

TEST_F(DigitalTiming, APhotogateTimerIsLockedUnlessItSitsOnARearPortChannel)
{
    auto* universal = new ScriptedInterface(13);
    mHub->AppendInterface(universal);
    const struct
    {
        int mChannel;
        int mSensorId;
        bool mLocked;
    } cases[] = {
        { 23, 21001, true }, // a front digital input
        { 27, 21001, false }, // a rear-port digital channel
        { 24, 1001, false }, // no timer
        { 25, 22128, true }, // a photogate is a timer of its own
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mChannel);
        OrvikSensor* sensor = universal->AddSensorToChannel(
            universal->GetOrvikChannels()[row.mChannel], row.mSensorId, false);
        ASSERT_TRUE(sensor);
        EXPECT_EQ(sensor->IsLocked(), row.mLocked);
        if (row.mLocked)
            EXPECT_FALSE(sensor->CanRemove());
    }
}
