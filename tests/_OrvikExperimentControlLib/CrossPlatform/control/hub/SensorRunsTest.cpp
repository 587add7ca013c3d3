#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QStringList>

using namespace ExperimentControls;

namespace {
class SensorRunEvents : public ZEventHandlerHost
{
public:
    explicit SensorRunEvents(ZExperimentControl& control)
    {
        control.RunDeleted.AddHandler(ZTwoArgDelegate(this, &SensorRunEvents::OnDeleted));
        control.RunRestored.AddHandler(ZTwoArgDelegate(this, &SensorRunEvents::OnRestored));
    }
    QStringList mLines;

private:
    void OnDeleted(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunDeleted %1").arg(args.RunNumber);
    }
    void OnRestored(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunRestored %1").arg(args.RunNumber);
    }
};

// A real sensor on a scripted interface beside the repository, with the controller listening.
class SensorRunsTest : public HubRepositoryFixture
{
protected:
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        ASSERT_TRUE(SamplingCatalog::Load());
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        RecordingInterface* iface = AddInterface(QStringLiteral("A"), 4);
        iface->SetConnected(true);
        ASSERT_TRUE(iface->BuildChannels(SamplingCatalog::InterfaceId));
        mProbe = iface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
        ASSERT_NE(mProbe, nullptr);
        mProbe->Announce();
    }
    void TearDown() override
    {
        mControl->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HubRepositoryFixture::TearDown();
    }
    void RaiseSensor(OrvikHardware::HubEvent<Korvel::SensorEventArgs>& event)
    {
        Korvel::SensorEventArgs args(mProbe);
        event.Raise(*mHub, args);
    }

    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
    OrvikSensor* mProbe = nullptr;
};
} // namespace

TEST_F(SensorRunsTest, ARunThatLosesItsOnlySensorGoesAndComesBackWithIt)
{
    const ZNumberedObjectID run = ZNumberedObjectID::Create(RunNamespaceName);
    ZDataRepository& repository = *ZDataRepository::Instance();
    repository.BeginTimedCollection(1, run.GetNumber(), QStringLiteral("Run 1"), 1, 0.0, false, 1e9);
    repository.FinishTimedCollection();
    const QUuid runUid = mControl->GetRunUid(run);
    ASSERT_FALSE(runUid.isNull());
    SensorRunEvents events(*mControl);

    // Unplugged from its channel, the sensor still holds the run: nothing goes.
    RaiseSensor(mHub->OnSensorDisconnected);
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run.GetNumber() });

    mProbe->DropMeasurements(true);
    RaiseSensor(mHub->OnSensorRemoved);
    RaiseSensor(mHub->OnSensorRemoved);
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    EXPECT_TRUE(run.IsReleased());
    ASSERT_EQ(mControl->GetRemovedRunsBySource().size(), 1);
    EXPECT_EQ(mControl->GetRemovedRunsBySource().first(), (QMap<int, QUuid> { { run.GetNumber(), runUid } }));

    // Plugged in again, its measurements come back with their data.
    for (OrvikMeasurement* measurement : mProbe->GetMeasurements(true)) {
        Korvel::MeasurementEventArgs restored(measurement);
        mHub->OnMeasurementRestored.Raise(*mHub, restored);
    }
    RaiseSensor(mHub->OnSensorRestored);
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run.GetNumber() });
    EXPECT_EQ(mControl->GetRunUid(run), runUid);
    EXPECT_TRUE(mControl->GetRemovedRunsBySource().isEmpty());
    EXPECT_EQ(
        events.mLines, (QStringList { QStringLiteral("RunDeleted 1"), QStringLiteral("RunRestored 1") }));
}

TEST_F(SensorRunsTest, UnpluggingTheInterfaceWhileRecordingStopsItQuietly)
{
    int announced = 0;
    struct Counter : ZEventHandlerHost
    {
        int* mCount = nullptr;
        void On(IExperimentControl&, ZExperimentControlEventArgs&) { ++*mCount; }
    } counter;
    counter.mCount = &announced;
    mControl->InterfaceConnectionChanged.AddHandler(ZTwoArgDelegate(&counter, &Counter::On));
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    ASSERT_EQ(mControl->GetState(), int(Recording));
    Korvel::InterfaceEventArgs unplugged(mProbe->GetInterface());
    mHub->OnInterfaceDisconnected.Raise(*mHub, unplugged);
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_EQ(announced, 0);
    mHub->OnInterfaceDisconnected.Raise(*mHub, unplugged);
    EXPECT_EQ(announced, 1);
}
