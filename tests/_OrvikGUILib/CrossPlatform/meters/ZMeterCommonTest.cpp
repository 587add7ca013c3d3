/*
 * Exercises the base class of the meters through a small subclass that notes whatever reaches it.
 * Input arrives in three ways: signals emitted on the selectors, events raised by hand on the
 * meter's bundle, and collection states raised on the experiment control. The outcome is read from
 * the bundle, from the list of heard events and from the count of refreshes. During a timed
 * collection the meter stops following data changes and refreshes by timer instead, so the order
 * in which a test sets a source, changes the state and sends data decides what is heard. Timers
 * run on the test clock, moved by AdvanceMs.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterCommon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QGraphicsAnchorLayout>
#include <QGraphicsScene>
#include <QMenu>

namespace {
// The least a concrete display adds: it counts its refreshes and writes one line per event heard.
class CountingMeter : public ZMeterCommon
{
public:
    using ZMeterCommon::Init;
    using ZMeterCommon::ZMeterCommon;

    // OnBundleDataChanged below does not call RefreshValue, so a data change lands in mHeard and
    // not here. That keeps refreshes by the timer apart from changes that were followed.
    int mRefreshes = 0;
    // Entries stand in order of arrival and pile up. Setting an input adds some too, so tests
    // clear the list just before the step they want to judge.
    QStringList mHeard;

protected:
    void RefreshValue() override { ++mRefreshes; }
    ZDataSelectorGraphicsItem* CreateDataSelector() override
    {
        return new ZDataSelectorGraphicsItem(this, 4);
    }
    void OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&) override
    {
        mHeard << "data set";
    }
    void OnInputDataSourceChanged(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        // A null new source is written as "none", so that clearing an input can be told from
        // choosing one and nothing is dereferenced.
        mHeard << QStringLiteral("source %1").arg(args.mNewSource ? args.mNewSource->GetLongName() : "none");
    }
    void OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&) override
    {
        mHeard << "unit";
    }
    void OnDataStats(ZData::IDataBundle&, ZData::ZDataStatsEventArgs&) override { mHeard << "statistics"; }
    void OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) override
    {
        mHeard << "data";
    }
    void OnInputNumberFormatterChanged(
        ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&) override
    {
        mHeard << "formatter";
    }
};

// Serves as both base and default unit of the fake measurement, so asking for MeterVolts + 1
// (0x0401) is a real change of unit.
constexpr int32_t MeterVolts = 0x0400;
} // namespace

class MeterCommonTest : public SensorRepositoryTest
{
protected:
    void TearDown() override
    {
        // A dying meter hands its bundle back to the repository, so it has to go before the base
        // class tears down.
        mMeter.reset();
        SensorRepositoryTest::TearDown();
    }

    // The fixture keeps ownership; the pointer is good until mMeter is reset or this is called
    // again. Init is a separate step because a virtual call from the base constructor could not
    // reach the overrides in CountingMeter, and until it has run the meter has no bundle.
    CountingMeter* InitialisedMeter()
    {
        mMeter = std::make_unique<CountingMeter>();
        mMeter->Init();
        return mMeter.get();
    }

    ZSensorMeasurement* AddVoltage(const QString& name = QStringLiteral("Voltage"))
    {
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
        // Name and units are filled in before RegisterSensorOf, so that the measurement is
        // registered with them. The name comes back later in entries such as "source Voltage".
        hardware.mFacts.mName = name;
        hardware.mFacts.mBaseUnit = MeterVolts;
        hardware.mFacts.mDefaultUnit = MeterVolts;
        return RegisterSensorOf(hardware);
    }

    // The controller tells of a change of its collection state.
    static void Collection(int state, int recordingMode = 1)
    {
        // Raised on the singleton the meter listens to, so no experiment has to run. In these
        // tests states 2 and 4 count as collecting and 0 as stopped; with recording mode 2, state
        // 2 starts no timer.
        ZExperimentControl* control = ZExperimentControl::Instance();
        ExperimentControls::ZExperimentControlEventArgs args(
            ZNumberedObjectID(), 0, state, recordingMode, recordingMode, false);
        control->StateChanged.Raise(*control, args);
    }

    // Only the notice is raised, no sample is added. The meter must be initialised first, since
    // its bundle is dereferenced.
    void NewData()
    {
        ZData::IDataBundle& bundle = *mMeter->GetDataBundle();
        ZData::ZBundleDataChangedEventArgs args;
        bundle.BundleDataChanged.Raise(bundle, args);
    }

    // Before the repository, so that its timers are armed on the test clock.
    TestClock mClock;
    LabelTemplateScope mTemplates;
    // Declared last, so it would be destroyed before the clock and the templates even without the
    // reset in TearDown.
    std::unique_ptr<CountingMeter> mMeter;
};

TEST_F(MeterCommonTest, InitMakesTheBundleTheSelectorsAndTheHeader)
{
    CountingMeter* meter = InitialisedMeter();
    ASSERT_NE(meter->GetDataBundle(), nullptr);
    EXPECT_TRUE(mRepository->HoldsBundle(meter->GetDataBundle()));
    EXPECT_TRUE(meter->IsInitialised());
    EXPECT_EQ(meter->GetOwnerName(), "Common Meter object");
    EXPECT_FALSE(meter->WantsSnapshotTimeOffset());
    EXPECT_TRUE(meter->AcceptsSourceReplacement(QUuid()));
    ZDataSelectorGraphicsItem* measurement = meter->GetMeasurementSelector();
    ZDataSelectorGraphicsItem* run = meter->GetRunSelector();
    ASSERT_NE(measurement, nullptr);
    ASSERT_NE(run, nullptr);
    // One widget class plays both parts; the edit mode alone makes a selector the one for
    // measurements or the one for runs.
    EXPECT_TRUE(measurement->IsNameEditMode());
    EXPECT_TRUE(run->IsRunEditMode());
    EXPECT_FALSE(run->IsNameEditMode());
    EXPECT_EQ(measurement->GetDataBundle(), meter->GetDataBundle());
    EXPECT_EQ(run->GetDataBundle(), meter->GetDataBundle());
    EXPECT_EQ(measurement->parentItem(), meter->GetHeader());
    EXPECT_EQ(meter->GetHeader()->parentItem(), meter);
    EXPECT_NE(meter->GetContextMenu(), nullptr);
    // Without a QObject parent the menu is not deleted by Qt's parent ownership, so its lifetime
    // has to be managed elsewhere.
    EXPECT_EQ(meter->GetContextMenu()->parent(), nullptr);

    // Laid out: the measurement selector at the left, the run selector at the right.
    meter->GetHeader()->resize(400, 40);
    // Forces the layout now; otherwise the geometry would wait for an event loop that does not run
    // here. In a header 400 wide, edges at 1 and 399 leave one unit free on either side.
    meter->GetHeader()->layout()->activate();
    EXPECT_EQ(measurement->geometry().left(), 1);
    EXPECT_EQ(run->geometry().right(), 399);

    meter->SetRunSelectorVisible(false);
    EXPECT_FALSE(meter->IsRunSelectorVisible());
    EXPECT_TRUE(meter->IsMeasurementSelectorVisible());
}

// Signals emitted by hand take the place of the user's clicks, and the meter has to carry each one
// over to input 0 of its bundle. The source comes first, because the unit and the run are chosen
// for that source.
TEST_F(MeterCommonTest, TheSelectorsRequestsChangeTheBundle)
{
    ZSensorMeasurement* voltage = AddVoltage();
    ZDataSet* first = AddRunDataSet(*voltage, 1);
    // With a second run present, the later request for the first one cannot succeed merely because
    // there is no other.
    AddRunDataSet(*voltage, 2);
    CountingMeter* meter = InitialisedMeter();
    ZData::IDataBundle* bundle = meter->GetDataBundle();
    ZDataToken token = voltage->GetDataToken();
    emit meter->GetMeasurementSelector()->UserRequestMeasurementChange(
        meter->GetMeasurementSelector(), token);
    EXPECT_EQ(bundle->GetInputDataSource(0), voltage);
    // Looks for one entry instead of comparing the whole list, since choosing a source may bring
    // further events with it.
    EXPECT_TRUE(meter->mHeard.contains("source Voltage")) << meter->mHeard.join('|').toStdString();

    emit meter->GetMeasurementSelector()->UserRequestUnitChange(
        meter->GetMeasurementSelector(), ZData::UnitType::Enum(MeterVolts + 1));
    EXPECT_EQ(bundle->GetInputUnit(0), MeterVolts + 1);

    ZDataToken run = mRepository->GetDataSetTokenWithUnit(voltage->GetEUID(), first->GetID(), -1);
    emit meter->GetRunSelector()->UserRequestRunChange(meter->GetRunSelector(), run);
    ASSERT_NE(bundle->GetInputDataInfo(0), nullptr);
    EXPECT_EQ(bundle->GetInputDataInfo(0)->GetID(), first->GetID());
}

TEST_F(MeterCommonTest, TheBundlesEventsReachTheHandlers)
{
    ZSensorMeasurement* voltage = AddVoltage();
    CountingMeter* meter = InitialisedMeter();
    ZData::IDataBundle& bundle = *meter->GetDataBundle();
    ZData::ZInputDataSetChangedEventArgs dataSet;
    bundle.InputDataSetChanged.Raise(bundle, dataSet);
    // The replaced event has no handler of its own in CountingMeter: it must arrive through
    // OnInputDataSourceChanged with the voltage as the new source, hence "source Voltage" in the
    // list.
    ZData::ZInputDataSourceReplacedEventArgs replaced(0, voltage, nullptr, false);
    bundle.InputDataSourceReplaced.Raise(bundle, replaced);
    ZData::ZInputUnitChangedEventArgs unit;
    bundle.InputUnitChanged.Raise(bundle, unit);
    ZData::ZDataStatsEventArgs statistics;
    bundle.DataStatsChanged.Raise(bundle, statistics);
    NewData();
    ZData::ZInputNumberFormatterChangedEventArgs formatter(0, ZNumberFormatter(), ZNumberFormatter(), true);
    bundle.InputNumberFormatterChanged.Raise(bundle, formatter);
    // Comparing the whole list checks that every event arrives once, in the order raised, and at
    // the right handler.
    EXPECT_EQ(meter->mHeard,
        (QStringList { "data set", "source Voltage", "unit", "statistics", "data", "formatter" }));
}

TEST_F(MeterCommonTest, WhileCollectingTheValueRefreshesEveryTenthOfASecond)
{
    CountingMeter* meter = InitialisedMeter();
    // The source is set before the collection starts, because a meter without one does not start
    // its timer.
    meter->GetDataBundle()->SetInput(0, AddVoltage()->GetDataToken());
    Collection(2);
    // A second collecting state must leave the running timer alone. A second timer would make the
    // count 2 at 100 ms.
    Collection(4);
    ASSERT_TRUE(meter->IsRefreshing());
    mClock.AdvanceMs(99);
    EXPECT_EQ(meter->mRefreshes, 0);
    mClock.AdvanceMs(1);
    EXPECT_EQ(meter->mRefreshes, 1) << "one timer for two collecting states";
    meter->mHeard.clear();
    NewData();
    EXPECT_TRUE(meter->mHeard.isEmpty()) << "no refresh per change while the timer runs";

    // The stop adds one refresh to the one from the timer, 1 + 1 = 2, so that data since the last
    // tick is still shown.
    Collection(0);
    EXPECT_FALSE(meter->IsRefreshing());
    EXPECT_EQ(meter->mRefreshes, 2) << "a last refresh at the stop";
    NewData();
    EXPECT_EQ(meter->mHeard, QStringList { "data" });
    // Five periods of 100 ms would bring the count to 7 if the timer were still running.
    mClock.AdvanceMs(500);
    EXPECT_EQ(meter->mRefreshes, 2);

    // A stop without a timer changes nothing: one change, one notice.
    Collection(0);
    meter->mHeard.clear();
    NewData();
    EXPECT_EQ(meter->mHeard, QStringList { "data" });
}

TEST_F(MeterCommonTest, ManualSamplingStaysOnTheChanges)
{
    CountingMeter* meter = InitialisedMeter();
    // With a source present, the recording mode is the only thing left that can keep the timer
    // from starting.
    meter->GetDataBundle()->SetInput(0, AddVoltage()->GetDataToken());
    Collection(2, 2);
    EXPECT_FALSE(meter->IsRefreshing());
    meter->mHeard.clear();
    NewData();
    EXPECT_EQ(meter->mHeard, QStringList { "data" });
}

TEST_F(MeterCommonTest, ASourceChosenDuringACollectionRefreshesAndIsFollowedAfterTheStop)
{
    CountingMeter* meter = InitialisedMeter();
    Collection(2);
    EXPECT_FALSE(meter->IsRefreshing()) << "nothing to refresh yet";
    // Following the data ends with the start of the collection, not with the start of the timer,
    // so this change goes unheard although no timer runs.
    NewData();
    EXPECT_TRUE(meter->mHeard.isEmpty()) << "the changes are left to the timer";

    meter->GetDataBundle()->SetInput(0, AddVoltage()->GetDataToken());
    ASSERT_TRUE(meter->IsRefreshing());
    // Three periods of 100 ms give three refreshes; the stop below makes it four.
    mClock.AdvanceMs(300);
    EXPECT_EQ(meter->mRefreshes, 3);

    Collection(0);
    EXPECT_EQ(meter->mRefreshes, 4);
    meter->mHeard.clear();
    NewData();
    EXPECT_EQ(meter->mHeard, QStringList { "data" });

    // A collection that ends without ever having had a source is followed again too.
    Collection(4);
    // The source goes away in mid-collection, and the next collection begins and ends without one.
    // The stop must take up the data changes again even though that collection had no timer.
    meter->GetDataBundle()->ClearInput(0);
    Collection(0);
    Collection(2);
    EXPECT_FALSE(meter->IsRefreshing());
    Collection(0);
    meter->mHeard.clear();
    NewData();
    EXPECT_EQ(meter->mHeard, QStringList { "data" });
}

TEST_F(MeterCommonTest, TheBundleGoesBackToTheRepositoryWithTheMeter)
{
    {
        // A meter that was never initialised has a null bundle, and its destructor has to cope
        // with that.
        CountingMeter unused;
        EXPECT_EQ(unused.GetDataBundle(), nullptr);
    }
    ZData::IDataBundle* bundle = InitialisedMeter()->GetDataBundle();
    // Taken while the meter lives, as the base for the count after it is gone. Three objects let
    // go but four handlers disappear, so one of them holds more than one.
    const int listeners = bundle->InputDataSourceChanged.HandlerCount();
    mMeter.reset();
    EXPECT_FALSE(mRepository->HoldsBundle(bundle));
    // Still there until the repository's timer: the two selectors and the meter have let go of it.
    EXPECT_EQ(bundle->InputDataSourceChanged.HandlerCount(), listeners - 4);
    // Lets the repository's timer run within the test. The bundle pointer must not be used after
    // this.
    mClock.AdvanceMs(10);
}
