/*
 * Checks how a frame control attaches frame adapters to data bundles and a soft trigger to one of
 * them, and cuts a time window out of every bundle when the trigger fires. Tests register bundles,
 * choose a trigger source and then feed rows whose value equals their time, so the expected row
 * numbers follow directly from the window. A fired trigger stops testing until the frames of all
 * bundles are complete and the clock has moved on. Cleanup is covered as well: adapters, burst
 * mode and event handlers must be gone after disabling, removal or destruction.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDetail.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SoftTriggerAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "framework/core/events/ZOneArgDelegate.h"

namespace {
// Passes the values at or above its level.
class LevelCondition : public ZStartCondition
{
public:
    bool Test(const ZDataValue& value) override { return value.GetValue() >= mLevel; }
    // High enough that no fed value reaches it, so the trigger stays quiet until a test lowers the
    // level.
    double mLevel = 1e300;
};

// Counts completed frames; one count stands for all bundles together, not for each bundle.
class FramesLog : public ZEventHandlerHost
{
public:
    explicit FramesLog(ZFrameControl& control)
    {
        control.FramesComplete.AddHandler(ZOneArgDelegate(this, &FramesLog::OnComplete));
    }
    int mFrames = 0;

private:
    void OnComplete(ZFrameControl&) { ++mFrames; }
};

class FrameControlTest : public ControlFixture
{
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        mTrigger.SetActive(true);
    }
    void TearDown() override
    {
        // The control goes first, while its bundles, the repository and the trigger condition
        // still exist. Left to the destructor, it would outlive both the base TearDown and
        // mTrigger, which is declared after it and destroyed before it.
        mControl.reset();
        for (ZData::IDataBundle* bundle : mBundles)
            mRepository->DeleteBundle(bundle);
        ControlFixture::TearDown();
    }

    // A one-column bundle reading the run of a new measurement of the source type.
    ZData::IDataBundle* RunBundle(ZDataSet** run, int32_t sourceType = 1007)
    {
        // The number of bundles so far makes each measurement name distinct: m0, m1 and so on.
        WatchedMeasurement* source = Register(sourceType, QStringLiteral("m%1").arg(mBundles.size()));
        *run = source->Add(1);
        ZData::IDataBundle* bundle = mRepository->CreateBundle1D(nullptr);
        bundle->SetInput(0, source->GetDataToken());
        bundle->Open();
        // Hands the bundle over to TearDown for deletion. A test that deletes one itself has to
        // take it off this list first.
        mBundles << bundle;
        return bundle;
    }

    static ZDataInput* InputOf(ZData::IDataBundle* bundle)
    {
        return dynamic_cast<IBundleDetail*>(bundle)->GetInputAt(0);
    }
    static ZFrameAdapter* FrameAdapterOf(ZData::IDataBundle* bundle)
    {
        // Answers null if the chain has no such adapter, and the static_cast keeps it null; many
        // checks rely on that.
        return static_cast<ZFrameAdapter*>(InputOf(bundle)->FindInChain(ZDataAdapter::TypeFrame, true));
    }
    static SoftTriggerAdapter* SoftTriggerOf(ZData::IDataBundle* bundle)
    {
        return static_cast<SoftTriggerAdapter*>(
            InputOf(bundle)->FindInChain(ZDataAdapter::TypeSoftTrigger, true));
    }

    // Values of the rows at 10 rows a second, the value of each row its time.
    static void Feed(ZDataSet& run, int from, int to)
    {
        // Both ends are included, so Feed(run, 0, 30) appends 31 rows covering 0.0 to 3.0 seconds.
        for (int row = from; row <= to; ++row)
            Append(run, row * 0.1, row * 0.1);
    }

    // Held by pointer so that a test can destroy or replace the control halfway through.
    std::unique_ptr<ZFrameControl> mControl = std::make_unique<ZFrameControl>();
    LevelCondition mTrigger;
    QList<ZData::IDataBundle*> mBundles;
};
} // namespace

TEST_F(FrameControlTest, BundlesAreRegisteredOnceAndGetAdaptersOnlyWhileEnabled)
{
    EXPECT_EQ(mControl->GetPreTrigger(), 0.0);
    EXPECT_EQ(mControl->GetPostTrigger(), 10.0);
    ZDataSet* run = nullptr;
    ZData::IDataBundle* first = RunBundle(&run);
    ZData::IDataBundle* second = RunBundle(&run);

    mControl->SetFrameMode(1);
    mControl->AddDataBundle(first);
    // Adding the same bundle twice leaves a single adapter.
    mControl->AddDataBundle(first);
    EXPECT_EQ(mControl->GetFrameAdapters().size(), 1);
    EXPECT_EQ(dynamic_cast<IBundleDetail*>(first)->GetBurstMode(), 1);
    // Removing a bundle that was not added, or null, changes nothing.
    mControl->RemoveDataBundle(second);
    mControl->RemoveDataBundle(nullptr);
    EXPECT_TRUE(mControl->HasBundle(dynamic_cast<IBundleDetail*>(first)->GetBundleId()));

    // Disabling takes the adapters away but keeps the registration, which is why the first bundle
    // gets one again below without being added anew.
    mControl->SetEnabled(false);
    EXPECT_EQ(FrameAdapterOf(first), nullptr);
    mControl->AddDataBundle(second);
    EXPECT_TRUE(mControl->HasBundle(dynamic_cast<IBundleDetail*>(second)->GetBundleId()));
    EXPECT_EQ(FrameAdapterOf(second), nullptr);
    // Enabling needs a complete trigger source.
    mControl->SetEnabled(true);
    EXPECT_EQ(FrameAdapterOf(first), nullptr);
    EXPECT_EQ(FrameAdapterOf(second), nullptr);

    mControl->SetEnabled(false);
    // Set after disabling, because disabling forgets the trigger source. While disabled the source
    // is only remembered, and the soft trigger appears with SetEnabled(true).
    mControl->SetTriggerSource(first, 0, &mTrigger);
    EXPECT_EQ(SoftTriggerOf(first), nullptr);
    mControl->SetEnabled(true);
    EXPECT_NE(FrameAdapterOf(first), nullptr);
    EXPECT_NE(FrameAdapterOf(second), nullptr);
    ASSERT_NE(SoftTriggerOf(first), nullptr);
    EXPECT_TRUE(SoftTriggerOf(first)->IsTesting());

    mControl->RemoveDataBundle(second);
    EXPECT_EQ(FrameAdapterOf(second), nullptr);
    // A removed bundle also gets its burst mode set back to 0.
    EXPECT_EQ(dynamic_cast<IBundleDetail*>(second)->GetBurstMode(), 0);
    EXPECT_EQ(mControl->GetFrameAdapters().size(), 1);
}

TEST_F(FrameControlTest, DisablingOrLosingTheTriggerBundleTakesEverythingAway)
{
    // Both ways must forget the trigger completely. They differ in the other bundle, which keeps
    // its frame adapter when only the trigger bundle is removed.
    for (bool removeBundle : { false, true }) {
        SCOPED_TRACE(removeBundle);
        // The first pass leaves its control without a trigger or disabled, so each pass starts
        // with a new one.
        mControl = std::make_unique<ZFrameControl>();
        ZDataSet* run = nullptr;
        ZData::IDataBundle* trigger = RunBundle(&run);
        ZData::IDataBundle* other = RunBundle(&run);
        mControl->AddDataBundle(trigger);
        mControl->AddDataBundle(other);
        mControl->SetTriggerSource(trigger, 0, &mTrigger);
        ASSERT_NE(mControl->GetSoftTriggerAdapter(), nullptr);

        if (removeBundle) {
            mControl->RemoveDataBundle(trigger);
            EXPECT_NE(FrameAdapterOf(other), nullptr);
        } else {
            mControl->SetEnabled(false);
            EXPECT_EQ(FrameAdapterOf(other), nullptr);
            EXPECT_TRUE(mControl->GetFrameAdapters().isEmpty());
        }
        EXPECT_EQ(FrameAdapterOf(trigger), nullptr);
        EXPECT_EQ(SoftTriggerOf(trigger), nullptr);
        EXPECT_EQ(mControl->GetSoftTriggerAdapter(), nullptr);
        EXPECT_TRUE(mControl->GetTriggerBundleId().isNull());
        EXPECT_EQ(mControl->GetTriggerInput(), -1);
        EXPECT_EQ(mControl->GetTriggerCondition(), nullptr);
        // The forgotten trigger no longer starts frames.
        EXPECT_EQ(mTrigger.ConditionTriggered.HandlerCount(), 0);
    }
}

TEST_F(FrameControlTest, EachFrameStartsAtTheTriggerAndRearmsOnceEveryFrameIsComplete)
{
    ZDataSet* triggerRun = nullptr;
    ZDataSet* otherRun = nullptr;
    ZData::IDataBundle* trigger = RunBundle(&triggerRun);
    ZData::IDataBundle* other = RunBundle(&otherRun);
    mControl->AddDataBundle(trigger);
    mControl->AddDataBundle(other);
    // Half a second before the trigger and two seconds after it: a trigger at 2.0 gives a frame
    // from 1.5 to 4.0 seconds, which is rows 15 to 40.
    mControl->SetWindow(0.5, 2.0);
    mControl->SetTriggerSource(trigger, 0, &mTrigger);
    FramesLog frames(*mControl);
    mTrigger.mLevel = 2.0;

    // The other run is fed first, so its rows from before the trigger time are already there when
    // the condition passes at row 20 of the trigger run.
    Feed(*otherRun, 0, 30);
    Feed(*triggerRun, 0, 30);
    SoftTriggerAdapter* soft = SoftTriggerOf(trigger);
    ASSERT_NE(soft, nullptr);
    EXPECT_TRUE(soft->IsPassing());
    for (ZData::IDataBundle* bundle : { trigger, other }) {
        ZFrameAdapter* adapter = FrameAdapterOf(bundle);
        ASSERT_NE(adapter, nullptr);
        // Both adapters get the trigger's time, including the bundle that has no trigger of its
        // own.
        EXPECT_NEAR(adapter->GetFrameTime(), 2.0, 1e-9);
        int32_t first = 0;
        int32_t last = 0;
        adapter->GetRowRange(first, last);
        EXPECT_EQ(first, 15);
    }
    // The trigger run's frame is not complete yet, so nothing re-arms.
    Feed(*otherRun, 31, 45);
    // The other run now reaches 4.5 seconds, past the end of its frame at 4.0, while the trigger
    // run still stops at 3.0.
    mClock->AdvanceMs(1);
    EXPECT_TRUE(FrameAdapterOf(other)->IsPending() == false);
    EXPECT_TRUE(FrameAdapterOf(trigger)->IsPending());
    EXPECT_FALSE(soft->IsTesting());
    EXPECT_EQ(frames.mFrames, 0);

    Feed(*triggerRun, 31, 45);
    // Completing the last frame does not re-arm during the append itself; that happens only when
    // the clock moves on.
    EXPECT_FALSE(soft->IsTesting());
    mClock->AdvanceMs(1);
    EXPECT_TRUE(soft->IsTesting());
    EXPECT_EQ(frames.mFrames, 1);
    int32_t first = 0;
    int32_t last = 0;
    FrameAdapterOf(other)->GetRowRange(first, last);
    // Row 40 is the trigger time of 2.0 plus the 2.0 seconds after it; the rows up to 45 stay
    // outside the frame.
    EXPECT_EQ(last, 40);
}

TEST_F(FrameControlTest, ATimeInputShowsTimesRelativeToTheTrigger)
{
    ZDataSet* triggerRun = nullptr;
    ZDataSet* timeRun = nullptr;
    ZData::IDataBundle* trigger = RunBundle(&triggerRun);
    ZData::IDataBundle* time = RunBundle(&timeRun, 1002);
    mControl->AddDataBundle(trigger);
    mControl->AddDataBundle(time);
    // With the trigger at 1.0 the frame starts at 0.8 seconds, in row 8 of each run.
    mControl->SetWindow(0.2, 0.2);
    mControl->SetTriggerSource(trigger, 0, &mTrigger);
    mTrigger.mLevel = 1.0;
    Feed(*timeRun, 0, 20);
    Feed(*triggerRun, 0, 20);

    ZDataValue value;
    ASSERT_EQ(FrameAdapterOf(time)->GetValue(0, value), 0u);
    // The first row of the time bundle reads 0.8 - 1.0 = -0.2, while the trigger bundle below
    // still shows its plain value of 0.8.
    EXPECT_NEAR(value.GetValue(), -0.2, 1e-9);
    ASSERT_EQ(FrameAdapterOf(trigger)->GetValue(0, value), 0u);
    EXPECT_NEAR(value.GetValue(), 0.8, 1e-9);
}

TEST_F(FrameControlTest, ADeletedBundleOrControlLeavesNothingBehind)
{
    ZDataSet* run = nullptr;
    ZData::IDataBundle* trigger = RunBundle(&run);
    ZData::IDataBundle* other = RunBundle(&run);
    mControl->AddDataBundle(trigger);
    mControl->AddDataBundle(other);
    mControl->SetTriggerSource(trigger, 0, &mTrigger);
    // Taken off the list because the test deletes this bundle itself and TearDown would otherwise
    // delete it a second time.
    mBundles.removeAll(trigger);
    mRepository->DeleteBundle(trigger);
    Settle();
    EXPECT_TRUE(mControl->GetTriggerBundleId().isNull());
    EXPECT_EQ(mControl->GetSoftTriggerAdapter(), nullptr);
    // Only the deleted bundle is dropped; the other one stays registered with its adapter.
    EXPECT_EQ(mControl->GetFrameAdapters().size(), 1);

    // A mode other than 0 is set first, so that the final check shows the destructor putting the
    // burst mode back.
    mControl->SetFrameMode(2);
    mControl.reset();
    EXPECT_EQ(FrameAdapterOf(other), nullptr);
    EXPECT_EQ(dynamic_cast<IBundleDetail*>(other)->GetBurstMode(), 0);
}
