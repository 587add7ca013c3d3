/*
 * Exercises trigger managers, and the soft triggers they build, on data appended by hand. A
 * manager bound to a bundle column selects its implementation; the tests that expect a soft
 * trigger first create two display triggers. The soft trigger tests values against behaviour and
 * threshold, and its frame control cuts a window of rows around a firing, fed by adapters in the
 * input chain of the column. Removal has to take those adapters out again before the bundle is
 * deleted. Other tests check which setters refuse a call, what removal and restoring do, and how
 * rate events travel from the settings to a trigger.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDetail.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SoftTriggerAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSoftTrigger.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include "framework/core/events/ZOneArgDelegate.h"

#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// A unit code for ZDuration: a duration of 100 in this unit is read back from the frame control as
// 0.1 seconds.
constexpr int32_t Milliseconds = 257;

class TriggerTest : public ControllerFixture
{
protected:
    // A failure is only recorded here, not fatal, because the ASSERT macros of GoogleTest cannot
    // be used in a function that returns a value.
    ZTriggerManager* Create(int32_t kind = ZTriggerManager::DisplayTrigger)
    {
        ZTriggerManager* trigger = nullptr;
        EXPECT_EQ(mControl->CreateTrigger(trigger, kind), ExperimentControls::Ok);
        return trigger;
    }

    // A two-column bundle whose value column reads the run of a calculated measurement.
    ZData::IDataBundle* Bundle(ZDataSet** run)
    {
        // AddSource has to come first: it fills in the run whose ID the token needs below.
        WatchedMeasurement* source = AddSource("voltage", run);
        ZData::IDataBundle* bundle = mRepository->CreateBundle2D(nullptr);
        ZDataToken token = source->GetDataToken();
        // Ties the token to this one data set, so that rows appended to the run reach the bundle's
        // column.
        token.SetDataSetID((*run)->GetID());
        // Column 1 is the value column, the index the tests later pass to SetDataBundle and
        // GetInputAt.
        bundle->SetInput(1, token);
        bundle->Open();
        return bundle;
    }

    // Counts as one new sample for the trigger. An edge tester compares it with the value of the
    // call before, so the order of calls decides the result.
    static bool Passes(ZSoftTrigger& trigger, double value)
    {
        return trigger.Test(ZDataValue::MakeSet(value));
    }
};
} // namespace

TEST_F(TriggerTest, TheSoftTriggerTestsByItsBehaviour)
{
    ZTriggerManager* manager = Create();
    // Entry i of mPasses is the answer expected for entry i of mValues, so both lists need the
    // same length. The behaviours are set in list order.
    struct Case
    {
        const char* mName;
        bool mActive;
        QVector<int32_t> mBehaviors;
        double mThreshold;
        QVector<double> mValues;
        QVector<bool> mPasses;
    };
    // Edges need a predecessor: with threshold 0 the values -1, 1, 2, -1, 0.5 pass only at 1 and
    // 0.5, because -1 comes first, 2 was already above and the second -1 falls. In the rows with
    // two behaviours the second one must leave the tester of the first in place. With None even 1
    // passes against a threshold of 5.
    const Case cases[] = {
        { "inactive passes all", false, { Conditions::IsAbove }, 2.0, { 1.0, 3.0 }, { true, true } },
        { "is above", true, { Conditions::IsAbove }, 2.0, { 1.0, 3.0 }, { false, true } },
        { "is below", true, { Conditions::IsBelow }, 2.0, { 1.0, 3.0 }, { true, false } },
        { "immediate keeps is above", true, { Conditions::IsAbove, Conditions::Immediate }, 2.0, { 1.0, 3.0 },
            { false, true } },
        { "equals keeps is below", true, { Conditions::IsBelow, Conditions::Equals }, 2.0, { 1.0, 3.0 },
            { true, false } },
        { "unknown code keeps is above", true, { Conditions::IsAbove, 99 }, 2.0, { 1.0, 3.0 },
            { false, true } },
        { "positive edge", true, { Conditions::PositiveEdge }, 0.0, { -1.0, 1.0, 2.0, -1.0, 0.5 },
            { false, true, false, false, true } },
        { "negative edge", true, { Conditions::NegativeEdge }, 0.0, { 1.0, -1.0, -2.0 },
            { false, true, false } },
        { "none", true, { Conditions::None }, 5.0, { 1.0 }, { true } },
    };
    for (const Case& c : cases) {
        // A new trigger for each case, so that no previous value or tester carries over from the
        // case before.
        ZSoftTrigger trigger(manager, nullptr);
        trigger.SetActive(c.mActive);
        trigger.SetThreshold(ZPhysicalQuantity(c.mThreshold, 0));
        for (int32_t behavior : c.mBehaviors)
            trigger.SetBehavior(behavior);
        for (int i = 0; i < c.mValues.size(); ++i)
            EXPECT_EQ(Passes(trigger, c.mValues[i]), c.mPasses[i]) << c.mName << " value " << i;
    }
}

TEST_F(TriggerTest, TheSoftTriggerFollowsItsThresholdAndPassesOnceInOneShot)
{
    ZTriggerManager* manager = Create();
    ZSoftTrigger trigger(manager, nullptr);
    trigger.SetActive(true);
    trigger.SetBehavior(Conditions::IsAbove);
    // Set after the behaviour on purpose: a tester that already exists has to take over the new
    // threshold.
    trigger.SetThreshold(ZPhysicalQuantity(5.0, 0));
    EXPECT_FALSE(Passes(trigger, 4.0));
    EXPECT_TRUE(Passes(trigger, 6.0));
    // The edge now lies at -1, so going from -2 to 0 crosses it although 0 would not exceed the
    // earlier threshold of 5.
    trigger.SetThreshold(ZPhysicalQuantity(-1.0, 0));
    trigger.SetBehavior(Conditions::PositiveEdge);
    EXPECT_FALSE(Passes(trigger, -2.0));
    EXPECT_TRUE(Passes(trigger, 0.0));

    // The edge tester forgets its previous value when the trigger fires.
    trigger.RaiseTriggered(1.0);
    // 0 lies above the threshold of -1, yet it has no predecessor after the firing and so is no
    // edge.
    EXPECT_FALSE(Passes(trigger, 0.0));
    trigger.SetOneShot(true);
    // One shot alone blocks nothing: -2 becomes the previous value and 0 still passes. Only the
    // firing that follows ends the testing.
    EXPECT_FALSE(Passes(trigger, -2.0));
    EXPECT_TRUE(Passes(trigger, 0.0));
    trigger.RaiseTriggered(2.0);
    // A spent one-shot trigger has no tester and refuses even 100, unlike an inactive trigger,
    // which lets values pass.
    EXPECT_EQ(trigger.GetTester(), nullptr);
    for (double value : { -2.0, 0.0, 100.0 })
        EXPECT_FALSE(Passes(trigger, value));
    EXPECT_EQ(trigger.SetDataBundle(nullptr, 1), ExperimentControls::Ignored);

    const QString name = trigger.GetOwnerName();
    EXPECT_TRUE(name.startsWith("Soft trigger( ")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(" )")) << name.toStdString();
    // The temporary trigger shares the manager, so the name has to differ for each soft trigger
    // and not just for each manager.
    EXPECT_NE(name, ZSoftTrigger(manager, nullptr).GetOwnerName());
}

TEST_F(TriggerTest, TwoDisplayTriggersGetSoftTriggersWithWindowsInSeconds)
{
    ZDataSet* run = nullptr;
    ZData::IDataBundle* bundle = Bundle(&run);
    ZTriggerManager* first = Create();
    ZTriggerManager* second = Create();
    // Without a bundle to watch nothing is selected.
    EXPECT_EQ(first->SelectImplementation(), ZTriggerManager::NothingSelected);
    // Both managers watch the same column, and each still ends up with an implementation of its
    // own.
    first->SetDataBundle(bundle, 1);
    second->SetDataBundle(bundle, 1);
    // A refused offset must not be stored either: value and unit stay at 0.
    EXPECT_EQ(first->SetOffset(ZPhysicalQuantity(1.0, 0)), ExperimentControls::NotSupported);
    EXPECT_EQ(first->GetOffset().GetValue(), 0.0);
    EXPECT_EQ(first->GetOffset().GetUnit(), 0);

    // The pair is the time before and after the trigger. 100 ms and 500 ms must arrive at the
    // frame control as 0.1 and 0.5.
    EXPECT_EQ(first->SetDataLengths({ ZDuration(100, Milliseconds), ZDuration(500, Milliseconds) }),
        ExperimentControls::Ok);
    ASSERT_NE(first->GetSoftTrigger(), nullptr);
    ZFrameControl* frames = first->GetSoftTrigger()->GetFrameControl();
    ASSERT_NE(frames, nullptr);
    EXPECT_DOUBLE_EQ(frames->GetPreTrigger(), 0.1);
    EXPECT_DOUBLE_EQ(frames->GetPostTrigger(), 0.5);
    EXPECT_EQ(second->GetImplementation(), second->GetSoftTrigger());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad half refuses the whole pair. Were the valid second half taken over, the time after
    // the trigger would no longer be 0.5.
    EXPECT_EQ(first->SetDataLengths({ ZDuration(nan, Milliseconds), ZDuration(1, 256) }),
        ExperimentControls::Ignored);
    EXPECT_DOUBLE_EQ(frames->GetPostTrigger(), 0.5);
    // The triggers go before the bundle, since their soft triggers hang in its input chain.
    mControl->RemoveTrigger(first, false);
    mControl->RemoveTrigger(second, false);
    mRepository->DeleteBundle(bundle);
}

TEST_F(TriggerTest, RemovingTheRunOfASoftTriggerLeavesNothingDangling)
{
    ZDataSet* run = nullptr;
    ZData::IDataBundle* bundle = Bundle(&run);

    ZTriggerManager* first = Create();
    // The second display trigger is needed for the first one to get a soft trigger.
    Create();
    first->SetActive(true);
    EXPECT_EQ(first->SetDataBundle(bundle, 1), ExperimentControls::Ok);
    ZSoftTrigger* soft = first->GetSoftTrigger();
    ASSERT_NE(soft, nullptr);
    // This pointer is used only up to the removal of the run below; after that the manager no
    // longer hands out the frame control.
    ZFrameControl* frames = first->GetFrameControl(first->GetCurrentRunId());
    ASSERT_EQ(soft->GetFrameControl(), frames);
    EXPECT_NE(frames->GetSoftTriggerAdapter(), nullptr);

    // The event is raised by hand and the data set itself stays alive, so the test can go on
    // appending to it and see whether an adapter was left behind.
    ExperimentControls::ZRunEventArgs removed(first->GetCurrentRunId(), 0);
    mControl->RunRemoved.Raise(*mControl, removed);
    EXPECT_EQ(first->GetFrameControl(0), nullptr);
    EXPECT_EQ(first->GetSoftTrigger(), nullptr);
    // The chain of the column is searched directly, because a manager that merely forgot its
    // pointers would still pass the two checks above.
    auto* input = dynamic_cast<IBundleDetail*>(bundle)->GetInputAt(1);
    EXPECT_EQ(input->FindInChain(ZDataAdapter::TypeSoftTrigger, true), nullptr);
    EXPECT_EQ(input->FindInChain(ZDataAdapter::TypeFrame, true), nullptr);
    // New rows run through the input chain, so an adapter left there after its owner was gone
    // would be reached here.
    Append(*run, 0.0, 1.0);

    // Selecting again builds a soft trigger on a new frame control of the run.
    first->SetThreshold(ZPhysicalQuantity(0.5, 0));
    ASSERT_NE(first->GetSoftTrigger(), nullptr);
    EXPECT_NE(input->FindInChain(ZDataAdapter::TypeSoftTrigger, true), nullptr);
    EXPECT_EQ(mControl->RemoveTrigger(first, false), ExperimentControls::Ok);
    EXPECT_EQ(input->FindInChain(ZDataAdapter::TypeSoftTrigger, true), nullptr);
    // The same probe as before, now after the trigger itself was removed.
    Append(*run, 0.1, 2.0);
    mRepository->DeleteBundle(bundle);
}

TEST_F(TriggerTest, ARemovedTriggerIgnoresChangesUntilRestored)
{
    ZTriggerManager* trigger = Create();
    Create();
    // Restoring works only on a trigger that was removed before.
    EXPECT_EQ(mControl->RestoreTrigger(trigger), ExperimentControls::TriggerDoesNotExist);
    // With true the manager object stays usable and can be restored, which is why the checks below
    // may still call it.
    EXPECT_EQ(mControl->RemoveTrigger(trigger, true), ExperimentControls::Ok);
    EXPECT_TRUE(trigger->IsRemoved());
    EXPECT_FALSE(ZTriggerManager::GetLiveTriggers().contains(trigger));
    EXPECT_EQ(trigger->SetThreshold(ZPhysicalQuantity(1.0, 0)), ExperimentControls::Ignored);
    EXPECT_EQ(trigger->SelectImplementation(), ZTriggerManager::SelectionRefused);
    // A second removal is an invalid parameter, not a repeated success.
    EXPECT_EQ(mControl->RemoveTrigger(trigger, true), ExperimentControls::InvalidParameterValue);

    EXPECT_EQ(mControl->RestoreTrigger(trigger), ExperimentControls::Ok);
    EXPECT_FALSE(trigger->IsRemoved());
    EXPECT_EQ(trigger->SetThreshold(ZPhysicalQuantity(1.0, 0)), ExperimentControls::Ok);
    const int settingsId = trigger->GetSettingsId();
    // The restored trigger counts again beside the other one. Removing it with false then leaves
    // only the other, and the pointer is not used afterwards.
    EXPECT_EQ(mControl->GetTriggersOfSettings(settingsId).size(), 2);
    EXPECT_EQ(mControl->RemoveTrigger(trigger, false), ExperimentControls::Ok);
    EXPECT_EQ(mControl->GetTriggersOfSettings(settingsId).size(), 1);
}

namespace {
// The span of rows each frame of a frame adapter holds when its frame control completes it.
class FrameSpans : public ZEventHandlerHost
{
public:
    // Keeps a reference to the adapter, which must outlive this object, and subscribes at once, so
    // it has to be built before the rows are appended.
    FrameSpans(ZFrameControl& control, ZDataAdapter& frame)
        : mFrame(frame)
    {
        control.FramesComplete.AddHandler(ZOneArgDelegate(this, &FrameSpans::OnComplete));
    }
    QStringList mSpans;

private:
    void OnComplete(ZFrameControl&)
    {
        ZDataValue first;
        ZDataValue last;
        // The frame must hold at least one row, as the last one is read at count - 1. Both ends
        // count: 0.90 to 1.40 in steps of 0.01 makes 51 rows.
        const uint32_t count = mFrame.GetCount();
        mFrame.GetIndependentValue(0, first);
        mFrame.GetIndependentValue(count - 1, last);
        mSpans << QStringLiteral("%1-%2 (%3)")
                      .arg(first.GetValue(), 0, 'f', 2)
                      .arg(last.GetValue(), 0, 'f', 2)
                      .arg(count);
    }
    ZDataAdapter& mFrame;
};
} // namespace

TEST_F(TriggerTest, APositiveEdgeOnASineGivesFramesAroundEachRisingZero)
{
    // Each round builds its own run, bundle and triggers and removes them at the end, so the
    // one-shot round starts without earlier rows.
    for (bool oneShot : { false, true }) {
        SCOPED_TRACE(oneShot);
        ZDataSet* run = nullptr;
        ZData::IDataBundle* bundle = Bundle(&run);
        ZTriggerManager* trigger = Create();
        ZTriggerManager* other = Create();
        trigger->SetDataBundle(bundle, 1);
        trigger->SetBehavior(Conditions::PositiveEdge);
        trigger->SetThreshold(ZPhysicalQuantity(0.0, 0));
        trigger->SetDataLengths({ ZDuration(0.1, 256), ZDuration(0.4, 256) });
        trigger->SetOneShot(oneShot);
        trigger->SetActive(true);
        ZSoftTrigger* soft = trigger->GetSoftTrigger();
        ASSERT_NE(soft, nullptr);
        auto* input = dynamic_cast<IBundleDetail*>(bundle)->GetInputAt(1);
        // The adapter is looked up only after the soft trigger exists, because it enters the chain
        // together with it.
        ZDataAdapter* frame = input->FindInChain(ZDataAdapter::TypeFrame, true);
        ASSERT_NE(frame, nullptr);
        FrameSpans spans(*soft->GetFrameControl(), *frame);

        // 1 Hz sampled at 100 Hz from half a period on, each period starting exactly at 0.
        for (int block = 10; block < 52; ++block) {
            // Rows 50 to 259 cover 0.50 to 2.59 s, enough to complete the frame around 2.00.
            // Taking the row modulo 100 makes the sine exactly 0 in rows 100 and 200; the computed
            // sine of a full turn is slightly negative and would move the edge one row later.
            for (int row = block * 5; row < block * 5 + 5; ++row)
                Append(*run, row / 100.0, std::sin(2.0 * M_PI * (row % 100) / 100.0));
            mClock->AdvanceMs(1);
        }
        // The edge at 1.00 opens a frame 0.1 s earlier and closes it 0.4 s later. Reaching the
        // threshold counts as crossing it, otherwise the frame would start at 0.91. In one shot
        // the edge at 2.00 gives nothing.
        const QStringList expected
            = oneShot ? QStringList { "0.90-1.40 (51)" } : QStringList { "0.90-1.40 (51)", "1.90-2.40 (51)" };
        EXPECT_EQ(spans.mSpans, expected);
        mControl->RemoveTrigger(trigger, false);
        mControl->RemoveTrigger(other, false);
        mRepository->DeleteBundle(bundle);
    }
}

TEST_F(TriggerTest, TheGatesAnswerIgnoredAndChangeNothing)
{
    ZTriggerManager* display = Create();
    ZTriggerManager* frame = Create(ZTriggerManager::FrameTrigger);
    using namespace ExperimentControls;
    // The call is stored as a function so that it runs in the loop, in the order of the table, and
    // not while the table is built.
    struct Case
    {
        const char* mName;
        std::function<int()> mCall;
        int mAnswer;
    };
    // The order matters: the display trigger becomes active in the second row, and only therefore
    // is the frame mode refused in the third.
    const Case cases[] = {
        { "a frame trigger is never activated", [&] { return frame->SetActive(true); }, Ignored },
        { "a display trigger is", [&] { return display->SetActive(true); }, Ok },
        { "the frame mode waits while a display trigger is active", [&] { return frame->SetFrameMode(2); },
            Ignored },
        { "a frame trigger keeps its behaviour among others", [&] { return frame->SetBehavior(4); },
            Ignored },
        { "a display trigger does not", [&] { return display->SetBehavior(4); }, Ok },
        { "no offset", [&] { return display->SetOffset(ZPhysicalQuantity(1.0, 0)); }, NotSupported },
        { "no data source", [&] { return display->SetDataSourceId(QUuid::createUuid()); }, NotSupported },
        { "a window of no number",
            [&] {
                return display->SetDataLengths(
                    { ZDuration(std::numeric_limits<double>::quiet_NaN(), 256), ZDuration(1.0, 256) });
            },
            Ignored },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mCall(), c.mAnswer) << c.mName;
    // An answer of Ignored must also mean that nothing was stored, so the values of the frame
    // trigger are still those it was created with.
    EXPECT_FALSE(frame->GetActive());
    EXPECT_EQ(frame->GetFrameMode(), 0);
    EXPECT_EQ(frame->GetBehavior(), 0);
    EXPECT_EQ(display->GetBehavior(), 4);
    EXPECT_TRUE(std::isfinite(display->GetDataLengths().first.GetRealValue()));

    // Once no display trigger is active the same call as in the table is accepted.
    display->SetActive(false);
    EXPECT_EQ(frame->SetFrameMode(2), Ok);
    EXPECT_EQ(frame->GetFrameMode(), 2);
}

// Values no display would give: a threshold of no number, a rate of 0 and an unknown behaviour are
// stored as they come; a window of no number is refused.
TEST_F(TriggerTest, HostileValuesAreStoredOrRefusedWithoutHarm)
{
    ZDataSet* run = nullptr;
    ZData::IDataBundle* bundle = Bundle(&run);
    ZTriggerManager* trigger = Create();
    Create();
    trigger->SetDataBundle(bundle, 1);
    // Gives the soft trigger a real tester first, so that the unknown code later has something it
    // could wrongly discard.
    trigger->SetBehavior(Conditions::IsAbove);
    ASSERT_NE(trigger->GetSoftTrigger(), nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using namespace ExperimentControls;
    struct Case
    {
        const char* mName;
        std::function<int()> mCall;
        int mAnswer;
    };
    const Case cases[] = {
        { "threshold NaN", [&] { return trigger->SetThreshold(ZPhysicalQuantity(nan, 0)); }, Ok },
        { "rate 0", [&] { return trigger->SetSamplingRate(SamplingRate(0.0, int32_t(SamplingRate::Hertz))); },
            Ok },
        { "behaviour 99", [&] { return trigger->SetBehavior(99); }, Ok },
        { "window NaN after",
            [&] {
                return trigger->SetDataLengths({ ZDuration(0.1, 256), ZDuration(nan, 256) });
            },
            Ignored },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mCall(), c.mAnswer) << c.mName;
    // Manager and soft trigger part here: the manager reports the 99 it was given, while the soft
    // trigger goes on with the tester made for IsAbove.
    EXPECT_EQ(trigger->GetBehavior(), 99);
    // NaN is unequal to itself, so a comparison with the value set could not succeed.
    EXPECT_TRUE(std::isnan(trigger->GetThreshold().GetRealValue()));
    EXPECT_NE(trigger->GetSoftTrigger()->GetTester(), nullptr) << "an unknown code keeps the tester";
    mControl->RemoveTrigger(trigger, false);
    mRepository->DeleteBundle(bundle);
}

TEST_F(TriggerTest, AFrameTriggerGetsNoSoftTriggerInContinuousRecording)
{
    ZDataSet* run = nullptr;
    ZData::IDataBundle* bundle = Bundle(&run);
    ASSERT_EQ(mControl->GetActiveSettings()->GetRecordingMode(), 1);
    // With two display triggers present, the refusal below comes down to the third one being a
    // frame trigger.
    Create();
    Create();
    ZTriggerManager* frame = Create(ZTriggerManager::FrameTrigger);
    // Starts from a value other than 0, so that the check at the end can show that the burst mode
    // did not survive.
    bundle->SetBurstMode(2);
    frame->SetDataBundle(bundle, 1);
    EXPECT_EQ(frame->SelectImplementation(), ZTriggerManager::SelectionRefused);
    EXPECT_EQ(frame->GetSoftTrigger(), nullptr);
    EXPECT_EQ(dynamic_cast<IBundleDetail*>(bundle)->GetBurstMode(), 0);
    mControl->RemoveTrigger(frame, false);
    mRepository->DeleteBundle(bundle);
}

TEST_F(TriggerTest, ATriggerRelaysTheRateChangesOfItsSettings)
{
    mControl->CreateSettings(3, false);
    // The settings must be active before the trigger is created, because it joins those active at
    // that moment.
    mControl->SetActiveSettings(3);
    ZTriggerManager* trigger = Create();
    EXPECT_EQ(trigger->GetSettingsId(), 3);
    struct RateLog : ZEventHandlerHost
    {
        QStringList mLines;
        void OnChanging(
            ExperimentControls::IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
        {
            mLines << QStringLiteral("changing %1").arg(args.Rate.GetRealValue());
        }
        void OnChanged(
            ExperimentControls::IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
        {
            mLines << QStringLiteral("changed %1").arg(args.Rate.GetRealValue());
        }
    } log;
    // The handlers sit on the trigger while the events are raised on its settings, so a line in
    // the log proves that the trigger passed the event on. Both write to one list, which also
    // fixes the order.
    trigger->SensorSamplingRateChanging.AddHandler(ZTwoArgDelegate(&log, &RateLog::OnChanging));
    trigger->SensorSamplingRateChanged.AddHandler(ZTwoArgDelegate(&log, &RateLog::OnChanged));
    ExperimentControls::IExperimentSettings* settings = mControl->GetActiveSettings();
    const SamplingRate rate(50.0, int32_t(SamplingRate::Hertz));
    Conditions::ZSensorSamplingRateEventArgs args(QUuid::createUuid(), rate, rate, settings);
    settings->SensorSamplingRateChanging.Raise(*mControl, args);
    // The first event only announces the change; the trigger takes over the 50 Hz with the second
    // one.
    EXPECT_NE(trigger->GetSamplingRate().GetRealValue(), 50.0);
    settings->SensorSamplingRateChanged.Raise(*mControl, args);
    EXPECT_EQ(log.mLines, (QStringList { "changing 50", "changed 50" }));
    EXPECT_EQ(trigger->GetSamplingRate().GetRealValue(), 50.0);
}
