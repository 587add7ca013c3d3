#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/propertyadapters/sensors/PropertyDigitalInputSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyVideoSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/VideoPropertyAdapters.h"
#include "hardware/manager/RaiseHubEvent.h"

#include <QPointer>

using AdapterCache = SensorAdapters;

TEST_F(AdapterCache, HandsOutOneAdapterPerSensorOfTheKindDecidedAtTheFirstRequest)
{
    OrvikSensor* probe = AddToUniversal(4, PlainSensor);
    OrvikSensor* input = AddToUniversal(FirstDigitalInput + 1, PlainSensor);
    // The accessory's id decides before its digital-input channel does.
    OrvikSensor* accessory = AddToUniversal(FirstDigitalInput + 2, ExpansionSensor);
    ASSERT_TRUE(probe && input && accessory);

    QObject* first = Cache().GetSensorAdapter(probe);
    EXPECT_EQ(Cache().GetSensorAdapter(probe), first);
    EXPECT_TRUE(qobject_cast<PropertySensorAdapter*>(first));
    EXPECT_TRUE(qobject_cast<PropertyDigitalInputSensorAdapter*>(Cache().GetSensorAdapter(input)));
    EXPECT_TRUE(qobject_cast<PropertyExpansionPortSensorAdapter*>(Cache().GetSensorAdapter(accessory)));

    // After clearing every request builds anew.
    QPointer<QObject> watched = first;
    Cache().ClearAdapters();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(qobject_cast<PropertySensorAdapter*>(Cache().GetSensorAdapter(probe)));
}

TEST_F(AdapterCache, ADisconnectedSensorThatStaysLosesItsAdapterOthersKeepTheirs)
{
    OrvikSensor* kept = AddToUniversal(4, PlainSensor);
    OrvikSensor* going = AddToUniversal(5, PlainSensor);
    ASSERT_TRUE(kept && going);
    QPointer<QObject> keptAdapter = Cache().GetSensorAdapter(kept);
    QPointer<QObject> goingAdapter = Cache().GetSensorAdapter(going);

    // A sensor the listeners hold (it has data) stays as a disconnected sensor.
    mTraffic->RefuseRemoval(true);
    RaiseHubEvent(&Korvel::IKorvel::OnSensorDisconnected, static_cast<Korvel::ISensor*>(kept));
    EXPECT_TRUE(keptAdapter.isNull());
    EXPECT_NE(Cache().GetSensorAdapter(kept), nullptr);

    // One that may go away is not kept, so its adapter stays until removal.
    mTraffic->RefuseRemoval(false);
    RaiseHubEvent(&Korvel::IKorvel::OnSensorDisconnected, static_cast<Korvel::ISensor*>(going));
    EXPECT_FALSE(goingAdapter.isNull());
    EXPECT_EQ(Cache().GetSensorAdapter(going), goingAdapter.data());
}

TEST_F(AdapterCache, ARemovedAndDeletedSensorNeverLendsItsAdapterToANewSensor)
{
    OrvikSensor* old = AddToUniversal(4, PresetSensor);
    ASSERT_TRUE(old);
    auto* adapter = qobject_cast<PropertySensorAdapter*>(Cache().GetSensorAdapter(old));
    ASSERT_TRUE(adapter);
    // The user picks the first preset of the old sensor.
    adapter->setProperty(
        "SensorParam1L", QVariant::fromValue(ZListType(0, adapter->GetParam1L().GetNames())));
    QPointer<QObject> watched = adapter;

    ASSERT_TRUE(mHub->RemoveSensor(old, false, nullptr));
    EXPECT_TRUE(watched.isNull()) << "the hub's removal drops the adapter";

    OrvikSensor* fresh = AddToUniversal(4, PresetSensor);
    ASSERT_TRUE(fresh);
    auto* next = qobject_cast<PropertySensorAdapter*>(Cache().GetSensorAdapter(fresh));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetSensor(), fresh);
    // The new sensor's constant 7 selects the custom entry, not the old sensor's choice.
    EXPECT_EQ(next->GetParam1L().GetIndex(), 3);
    EXPECT_DOUBLE_EQ(next->GetParam1(), 7);
}

TEST_F(AdapterCache, ClearAllAdaptersLetsGoOfTheHubSoItsEventsNoLongerReachTheCache)
{
    OrvikSensor* sensor = AddToUniversal(4, PlainSensor);
    ASSERT_TRUE(sensor);
    QPointer<QObject> adapter = Cache().GetSensorAdapter(sensor);
    SensorPropertyAdapterManager::ClearAllAdapters();
    EXPECT_TRUE(adapter.isNull());
    // The cache is unsubscribed: a disconnect of a kept sensor finds nothing to do and crashes nothing.
    mTraffic->RefuseRemoval(true);
    RaiseHubEvent(&Korvel::IKorvel::OnSensorDisconnected, static_cast<Korvel::ISensor*>(sensor));
    // A later request subscribes again.
    QPointer<QObject> again = Cache().GetSensorAdapter(sensor);
    RaiseHubEvent(&Korvel::IKorvel::OnSensorDisconnected, static_cast<Korvel::ISensor*>(sensor));
    EXPECT_TRUE(again.isNull());
}

TEST_F(AdapterCache, ANullCameraSourceIsCachedWithTwoNullAdapters)
{
    VideoPropertyAdapters* none = Cache().GetVideoAdapters(nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(Cache().GetVideoAdapters(nullptr), none);
    EXPECT_EQ(none->mSensorAdapter, nullptr);
    EXPECT_EQ(none->mRecorderAdapter, nullptr);
}
