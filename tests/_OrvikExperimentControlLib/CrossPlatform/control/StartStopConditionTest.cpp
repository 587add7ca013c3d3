/*
 * Feeds values into runs and checks when start and stop conditions fire, what they announce and
 * what they stop doing afterwards. ConditionLog records the events of a condition, and
 * CountingCondition records the values it is asked about, so a test sees both the outcome and the
 * work done. Some tests let a condition watch a source and append values; others hand change
 * ranges straight to ConditionTesterAdapter or SoftTriggerAdapter. A condition has to be active
 * before it starts watching, and firing lowers that flag again.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTesterAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SoftTriggerAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <cmath>

namespace {
// Writes one line per event of a condition.
class ConditionLog : public ZEventHandlerHost
{
public:
    // Build it after the condition is set up, otherwise the changes made by the setup appear as
    // extra "changed" lines.
    explicit ConditionLog(Conditions::ICondition& condition)
    {
        condition.ConditionChanged.AddHandler(ZTwoArgDelegate(this, &ConditionLog::OnChanged));
        condition.ConditionTriggered.AddHandler(ZTwoArgDelegate(this, &ConditionLog::OnTriggered));
    }

    QStringList mLines;

private:
    void OnChanged(Conditions::ICondition&, Conditions::ZConditionEventArgs&) { mLines << "changed"; }
    // Notes the time of the value that fired, not the value itself.
    void OnTriggered(Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs& args)
    {
        mLines << QStringLiteral("triggered %1").arg(args.Time.GetValue());
    }
};

// A condition that answers a fixed list of tests and counts the values it was asked about.
class CountingCondition : public ZStartCondition
{
public:
    // Records the value before deciding, so values that fail are listed too. It passes from
    // mPassAt upwards, the limit included.
    bool Test(const ZDataValue& value) override
    {
        mTested << value.GetValue();
        return value.GetValue() >= mPassAt;
    }

    QList<double> mTested;
    // Far above the values used here, so nothing passes until a test lowers it.
    double mPassAt = 1e300;
};

// Owns the conditions its tests create and offers a ready-made counting condition.
class StartStopConditionTest : public ControlFixture
{
protected:
    // Behavior, threshold, offset and the active flag are set before BeginWatching, which does
    // nothing for an inactive condition. The fixture keeps ownership, so the returned pointer must
    // not be deleted.
    ZStartCondition* Watching(const QUuid& source, int32_t behavior, double threshold, double offset)
    {
        auto* condition = new ZStartCondition();
        mConditions.emplace_back(condition);
        EXPECT_EQ(condition->SetDataSourceId(source), ExperimentControls::Ok);
        condition->SetBehavior(behavior);
        condition->SetThreshold(ZPhysicalQuantity(threshold, 0));
        condition->SetOffset(ZPhysicalQuantity(offset, 0));
        condition->SetActive(true);
        condition->BeginWatching();
        return condition;
    }

    // A run and an active counting condition with its log.
    ZDataSet* Counted()
    {
        // Activation comes before the log is attached, so it leaves no line there. The run belongs
        // to the source and is only filled by the test.
        ZDataSet* run = nullptr;
        AddSource("temperature", &run);
        mCounting.SetActive(true);
        mCountingLog = std::make_unique<ConditionLog>(mCounting);
        return run;
    }

    std::vector<std::unique_ptr<ZStartCondition>> mConditions;
    CountingCondition mCounting;
    // Declared after mCounting and so destroyed before it: the log goes while the condition it
    // listens to still exists.
    std::unique_ptr<ConditionLog> mCountingLog;
};
} // namespace

// With threshold 30 and offset 5, 24 does not fire but 26 does, so the offset shifts the level
// below the threshold itself.
TEST_F(StartStopConditionTest, ARisingStartConditionFiresOnceAtTheFirstValueOverItsLevel)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = AddSource("temperature", &run);
    ZStartCondition* condition = Watching(source->GetEUID(), Conditions::PositiveEdge, 30, 5);
    ConditionLog log(*condition);
    ASSERT_TRUE(condition->IsWatching());

    const double values[] = { 20, 24, 26, 31, 35 };
    for (int second = 0; second < 5; ++second)
        Append(*run, second, values[second]);

    // "changed" comes first, because the active flag is already lowered when the trigger is
    // announced. The 2 is the second at which 26 was appended.
    EXPECT_EQ(log.mLines, (QStringList { "changed", "triggered 2" }));
    EXPECT_FALSE(condition->GetActive());
    EXPECT_EQ(condition->GetTester(), nullptr);
    EXPECT_FALSE(condition->IsWatching());
    Settle();
    // Falling to 10 and rising to 40 would be a new edge, but the condition has fired and no
    // longer listens.
    Append(*run, 5, 10);
    Append(*run, 6, 40);
    EXPECT_EQ(log.mLines.size(), 2);
}

// The source has no run requested by the test when watching begins, so the condition must pick up
// run 2 when it is added.
TEST_F(StartStopConditionTest, AConditionFollowsTheRunThatBeginsAfterItStartedWatching)
{
    WatchedMeasurement* source = AddSource("position");
    ZStartCondition* condition = Watching(source->GetEUID(), Conditions::IsBelow, 1, 0);
    ConditionLog log(*condition);
    ZDataSet* run = source->Add(2);
    // 3 is not below 1, so the condition waits for the 0.5 at time 1.5.
    Append(*run, 0.5, 3);
    Append(*run, 1.5, 0.5);
    EXPECT_EQ(log.mLines, (QStringList { "changed", "triggered 1.5" }));
}

TEST_F(StartStopConditionTest, InactiveConditionsNeitherWatchNorTest)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = AddSource("temperature", &run);
    ZStopCondition condition;
    EXPECT_TRUE(condition.GetOneShot());
    // A stop condition stays one-shot: the attempt to change that is refused with its own code.
    EXPECT_EQ(condition.SetOneShot(false), ExperimentControls::NotSupported);
    EXPECT_TRUE(condition.GetOneShot());
    EXPECT_EQ(condition.SetDataSourceId(source->GetEUID()), ExperimentControls::Ok);
    // The source was accepted, so the missing active flag is what keeps the watch from starting
    // and a tester from being built.
    condition.BeginWatching();
    EXPECT_FALSE(condition.IsWatching());
    EXPECT_EQ(condition.GetTester(), nullptr);
}

TEST_F(StartStopConditionTest, EndingTheWatchOnlyLowersTheActiveFlag)
{
    WatchedMeasurement* source = AddSource("temperature");
    ZStartCondition* condition = Watching(source->GetEUID(), Conditions::IsAbove, 1, 0);
    ConditionLog log(*condition);
    // Ending the watch by hand gives "changed" without "triggered". A second call finds nothing to
    // lower and is silent.
    condition->EndWatching();
    EXPECT_EQ(log.mLines, QStringList { "changed" });
    EXPECT_FALSE(condition->IsWatching());
    condition->EndWatching();
    EXPECT_EQ(log.mLines.size(), 1);
}

// Behaviour 1 builds no tester: the first usable value passes; a code from a file outside the
// testers never passes, and neither is asked of a tester that is not there.
TEST_F(StartStopConditionTest, WithoutATesterImmediatePassesAndUnknownCodesFail)
{
    ZDataSet* run = nullptr;
    WatchedMeasurement* source = AddSource("temperature", &run);
    ZStartCondition* immediate = Watching(source->GetEUID(), Conditions::Immediate, 0, 0);
    // 7 is a behavior code that no tester covers.
    ZStartCondition* unknown = Watching(source->GetEUID(), 7, 0, 0);
    ConditionLog immediateLog(*immediate);
    ConditionLog unknownLog(*unknown);
    EXPECT_EQ(immediate->GetTester(), nullptr);
    EXPECT_EQ(unknown->GetTester(), nullptr);
    // Even -3 passes for the immediate condition, since its value is not compared with anything.
    Append(*run, 0.25, -3);
    EXPECT_EQ(immediateLog.mLines, (QStringList { "changed", "triggered 0.25" }));
    EXPECT_TRUE(unknownLog.mLines.isEmpty());
    // The unknown code does not fire and so keeps its active flag.
    EXPECT_TRUE(unknown->GetActive());
    EXPECT_FALSE(unknown->Test(ZDataValue::MakeSet(1)));
}

TEST_F(StartStopConditionTest, TheTesterAdapterStopsAtTheFirstPassingValueAndSkipsUnusableOnes)
{
    ZDataSet* run = Counted();
    CountingCondition& condition = mCounting;
    ConditionLog& log = *mCountingLog;
    ConditionTesterAdapter adapter(&condition);
    // Indexes 1 to 3 are an empty, an imaginary and an excluded value, none of which may reach the
    // condition.
    const ZDataValue values[]
        = { ZDataValue::MakeSet(1), ZDataValue(), ZDataValue(ZDataValue::StateImaginary, 2),
              ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion, 3), ZDataValue::MakeSet(4),
              ZDataValue::MakeSet(5), ZDataValue::MakeSet(6) };
    for (int i = 0; i < 7; ++i)
        run->AppendValue(ZDataValue::MakeSet(10 + i), values[i]);
    // The value 5 stands at index 5 with time 15, hence "triggered 15". The 6 behind it is never
    // asked about.
    condition.mPassAt = 5;

    ZData::ZDataChangedEventArgs change(0, 6, ZData::ChangeAppended);
    adapter.OnDataChanged(*run, change);
    EXPECT_EQ(condition.mTested, (QList<double> { 1, 4, 5 }));
    EXPECT_EQ(log.mLines, (QStringList { "changed", "triggered 15" }));

    condition.mTested.clear();
    // Firing lowered the flag. It is raised again so that the empty list below is due to the kind
    // of change and not to an inactive condition.
    condition.SetActive(true);
    ZData::ZDataChangedEventArgs deleted(0, 6, ZData::ChangeDeleted);
    adapter.OnDataChanged(*run, deleted);
    EXPECT_TRUE(condition.mTested.isEmpty());
}

// A change whose last index lies before its first (no range given: -1) used to be read as a negative
// count; it is skipped, and a long change is read block by block.
TEST_F(StartStopConditionTest, TheTesterAdapterSkipsChangesWithoutARangeAndReadsLongOnesInBlocks)
{
    ZDataSet* run = Counted();
    CountingCondition& condition = mCounting;
    ConditionLog& log = *mCountingLog;
    ConditionTesterAdapter adapter(&condition);
    // Two full blocks and a rest of 10, so reading has to cross block borders and finish with a
    // partial block.
    const int count = int(ConditionTesterAdapter::BlockSize) * 2 + 10;
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i) {
        times << ZDataValue::MakeSet(i * 0.001);
        values << ZDataValue::MakeSet(i);
    }
    run->AppendValues(times, values);

    // The third range ends at a valid index but starts before 0, and it is skipped whole; its
    // indexes 0 to 4 are not read either.
    for (const auto& range : { std::make_pair(0, -1), std::make_pair(5, 2), std::make_pair(-3, 4) }) {
        ZData::ZDataChangedEventArgs change(range.first, range.second, ZData::ChangeAppended);
        adapter.OnDataChanged(*run, change);
    }
    EXPECT_TRUE(condition.mTested.isEmpty());

    // Values equal their indexes, so the passing one lies five before the end, in the partial
    // block. From 0 to count - 5 that makes count - 4 values tested.
    condition.mPassAt = count - 5;
    ZData::ZDataChangedEventArgs change(0, count - 1, ZData::ChangeAppended);
    adapter.OnDataChanged(*run, change);
    EXPECT_EQ(condition.mTested.size(), count - 4);
    EXPECT_EQ(log.mLines.last(), QStringLiteral("triggered %1").arg((count - 5) * 0.001));
}

// Until armed the adapter drops changes. Once armed it tests them, and from the change with the
// passing value on it forwards them untested.
TEST_F(StartStopConditionTest, ASoftTriggerAdapterHoldsDataBackUntilItsTriggerPasses)
{
    ZDataSet* run = nullptr;
    AddSource("temperature", &run);
    CountingCondition trigger;
    trigger.SetActive(true);
    trigger.mPassAt = 3;
    ConditionLog log(trigger);
    // Held by a plain pointer because the test deletes it itself at the end to see the Destroyed
    // event.
    auto* adapter = new SoftTriggerAdapter(&trigger);
    QStringList passed;
    struct Listener : ZEventHandlerHost
    {
        QStringList* mPassed;
        // Notes the forwarded index range, which shows whether a change is passed on whole or cut.
        void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
        {
            *mPassed << QStringLiteral("%1-%2").arg(args.mFirstIndex).arg(args.mLastIndex);
        }
    } listener;
    listener.mPassed = &passed;
    adapter->DataChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnChanged));
    for (int i = 0; i < 6; ++i)
        Append(*run, i, i);

    // Plays the part of the run and reports a range of appended values to the adapter.
    auto change = [&](int first, int last) {
        ZData::ZDataChangedEventArgs args(first, last, ZData::ChangeAppended);
        adapter->OnDataChanged(*run, args);
    };
    change(0, 1);
    EXPECT_TRUE(trigger.mTested.isEmpty());
    // The change before this was neither tested nor forwarded; testing starts with arming.
    adapter->Arm();
    change(0, -1);
    change(0, 1);
    change(2, 4);
    change(5, 5);
    // 3 passes, so 4 in the same change is not tested, nor is 5 later. The empty range 0 to -1
    // adds nothing.
    EXPECT_EQ(trigger.mTested, (QList<double> { 0, 1, 2, 3 }));
    // The change that contains the passing value goes through whole, from 2 and not from 3.
    EXPECT_EQ(passed, (QStringList { "2-4", "5-5" }));
    EXPECT_TRUE(adapter->IsPassing());
    trigger.mPassAt = 100;
    // Arming again ends the passing state, so the same change that went through before is now held
    // back.
    adapter->Arm();
    change(5, 5);
    EXPECT_EQ(passed.size(), 2);
    EXPECT_TRUE(adapter->IsTesting());

    bool destroyed = false;
    struct DestroyedListener : ZEventHandlerHost
    {
        bool* mDestroyed;
        void OnDestroyed(SoftTriggerAdapter&) { *mDestroyed = true; }
    } destroyedListener;
    // The flag lives in the test and not in the adapter, so it can still be read after the delete.
    destroyedListener.mDestroyed = &destroyed;
    adapter->Destroyed.AddHandler(ZOneArgDelegate(&destroyedListener, &DestroyedListener::OnDestroyed));
    delete adapter;
    EXPECT_TRUE(destroyed);
}
