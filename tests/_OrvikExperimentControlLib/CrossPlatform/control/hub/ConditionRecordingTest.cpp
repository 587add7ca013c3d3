/*
 * Records from a simulated probe while start and stop conditions decide when a run begins and
 * ends. A test arms conditions on the active settings, starts a run, lets time pass with Run and
 * then compares the state changes and the stored samples with the known values of the probe.
 * ConditionCauseLog shows whether a condition or a call caused each change. Conditions take effect
 * in continuous recording but not in manual mode, where samples are kept one by one for a list of
 * targets.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/RecordingEventLog.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZActiveManualTargetsEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QUuid>

using namespace ExperimentControls;

namespace {
// Whether each state change was made by a condition, and the manual target changes.
class ConditionCauseLog : public ZEventHandlerHost
{
public:
    explicit ConditionCauseLog(ZExperimentControl& control)
    {
        // Handlers are attached on construction, so the log holds only what happens after it was
        // built; the tests place it accordingly.
        control.StateChanged.AddHandler(ZTwoArgDelegate(this, &ConditionCauseLog::OnChanged));
        control.ActiveManualTargetsChanged.AddHandler(ZTwoArgDelegate(this, &ConditionCauseLog::OnTargets));
    }
    QStringList mChanges;
    int mTargetChanges = 0;

private:
    void OnChanged(IExperimentControl&, ZExperimentControlEventArgs& args)
    {
        mChanges << QStringLiteral("%1->%2 byCondition=%3")
                        .arg(args.OldState)
                        .arg(args.NewState)
                        .arg(int(args.ByCondition));
    }
    void OnTargets(IExperimentControl&, ZActiveManualTargetsEventArgs&) { ++mTargetChanges; }
};

// The probe reads 2 × raw + 1 volts and its raw values count up from 0, one every 100 ms: 11 V, the
// first value above 10 V, is the sample at 0.5 s and 31 V, the first above 30 V, the one at 1.5 s.
class ConditionRecordingTest : public HubRecordingFixture
{
protected:
    QUuid VoltsId() const
    {
        return mProbe->FindMeasurementById(SamplingCatalog::VoltsMeasurement)->GetEUID();
    }
    // The ASSERT returns from this helper only, not from the calling test. The condition is
    // activated last, once its source, behaviour and threshold are complete.
    void Arm(ZStartStopCondition& condition, double volts)
    {
        ASSERT_EQ(condition.SetDataSourceId(VoltsId()), Ok);
        condition.SetBehavior(Conditions::IsAbove);
        condition.SetThreshold(ZPhysicalQuantity(volts, 0));
        condition.SetActive(true);
    }
    static double TimeAt(ZDataSet& data, int index)
    {
        ZDataValue time;
        EXPECT_EQ(data.GetIndependentValue(index, time), ZData::NoError);
        return time.GetValue();
    }
    static double ValueAt(ZDataSet& data, int index)
    {
        ZDataValue value;
        EXPECT_EQ(data.GetValue(index, value), ZData::NoError);
        return value.GetValue();
    }
};
} // namespace

TEST_F(ConditionRecordingTest, AStartConditionMakesContinuousRecordingWaitForTheCrossing)
{
    // Raw values 0 to 4 give at most 9 V; raw 5 gives 2 × 5 + 1 = 11 V and is the first above 10.
    Arm(mControl->GetActiveSettings()->GetStartCondition(), 10);
    ConditionCauseLog causes(*mControl);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_EQ(mControl->GetState(), WaitingForStart);
    // The run already has its number while the control is still waiting.
    EXPECT_EQ(mControl->GetCurrentRun(), run);
    EXPECT_TRUE(mHub->IsSampling());

    // The sample of 0.5 s arrives with the poll at 600 ms.
    Run(550);
    // The sample of 0.5 s is due by now but not yet delivered, so the state must not have changed.
    EXPECT_EQ(mControl->GetState(), WaitingForStart);
    Run(PollMs);
    EXPECT_EQ(mControl->GetState(), Recording);
    EXPECT_EQ(causes.mChanges, (QStringList { "0->1 byCondition=0", "1->2 byCondition=1" }));

    Run(1000);
    mControl->Stop();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run.GetNumber() });
    ZDataSet* data = VoltsOfRun(run.GetNumber());
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->GetCount(), 0u);
    // The run begins with the crossing.
    EXPECT_DOUBLE_EQ(ValueAt(*data, 0), 11);
}

TEST_F(ConditionRecordingTest, AnIsAboveStopConditionStopsAtItsTriggerTime)
{
    Arm(mControl->GetActiveSettings()->GetStopCondition(), 30);
    ConditionCauseLog causes(*mControl);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // Runs well past the crossing at 1.5 s, so a stop that failed to happen would show in the
    // state and in the sample count.
    Run(3000);
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_EQ(causes.mChanges, (QStringList { "0->2 byCondition=0", "2->0 byCondition=1" }));
    ZDataSet* data = VoltsOfRun(run.GetNumber());
    ASSERT_NE(data, nullptr);
    // Raw values 0 to 15 make 16 samples; the last, 2 × 15 + 1 = 31 V at 15 × 0.1 s, is the
    // crossing itself, and nothing after it is kept.
    ASSERT_EQ(data->GetCount(), 16u);
    EXPECT_NEAR(TimeAt(*data, 15), 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(ValueAt(*data, 15), 31);
}

TEST_F(ConditionRecordingTest, ManualModeIgnoresBothConditions)
{
    IExperimentSettings& settings = *mControl->GetActiveSettings();
    settings.SetRecordingMode(Manual);
    Arm(settings.GetStartCondition(), 10);
    Arm(settings.GetStopCondition(), 30);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_EQ(mControl->GetState(), Recording);
    // Within 3 s the probe passes both 10 V and 30 V, so either condition would have had its
    // chance to act.
    Run(3000);
    EXPECT_EQ(mControl->GetState(), Recording);
    EXPECT_TRUE(mHub->IsSampling());
    mControl->Stop();
    EXPECT_TRUE(mControl->IsIdle());
}

// A failed target stops the advance of every later one, though they still keep their samples.
TEST_F(ConditionRecordingTest, ThreeManualTargetsWhoseSecondFailsAdvanceOnlyTheFirst)
{
    mControl->GetActiveSettings()->SetRecordingMode(Manual);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(500);

    ZDataToken first = ZDataRepository::Instance()->GetDataSource(VoltsId())->GetDataToken();
    first.SetRowIndex(0);
    // A default token names no data source, which is what makes this target fail.
    ZDataToken missing;
    missing.SetRowIndex(0);
    ZDataToken third = first;
    third.SetRowIndex(1);
    mControl->SetActiveManualTargets({ first, missing, third });
    // Built after the targets were set, so the one change counted below comes from
    // KeepManualSample.
    ConditionCauseLog causes(*mControl);
    mControl->KeepManualSample();

    const QVector<ZDataToken> targets = mControl->GetActiveManualTargets();
    ASSERT_EQ(targets.size(), 3);
    // The first target moves from row 0 to 1. The third started at 1 and stays there, yet its
    // sample was stored, which is why the run holds two rows.
    EXPECT_EQ(targets[0].GetRowIndex(), 1);
    EXPECT_EQ(targets[1].GetRowIndex(), 0);
    EXPECT_EQ(targets[2].GetRowIndex(), 1);
    EXPECT_EQ(causes.mTargetChanges, 1);
    ZDataSet* data = VoltsOfRun(run.GetNumber());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetCount(), 2u);
    // The last sample delivered, raw 4, is the one kept.
    EXPECT_DOUBLE_EQ(ValueAt(*data, 0), 9);
    EXPECT_DOUBLE_EQ(ValueAt(*data, 1), 9);
    mControl->Stop();
}

// A stop on elapsed time, as the conditions panel writes it: on the experiment's data timer, rising
// past the delay. The run ends at the delay, within one sample period.
TEST_F(ConditionRecordingTest, AStopConditionOnElapsedTimeEndsTheRunAtItsTime)
{
    ZStopCondition& stop = mControl->GetActiveSettings()->GetStopCondition();
    ZDataRepository* repository = ZDataRepository::Instance();
    ASSERT_NE(repository->GetTimer(), nullptr);
    // The timer is a data source like a measurement, so its value is the elapsed time and the
    // threshold of 1.0 is in seconds.
    ASSERT_EQ(stop.SetDataSourceId(repository->GetTimer()->GetEUID()), Ok);
    stop.SetBehavior(Conditions::PositiveEdge);
    stop.SetThreshold(ZPhysicalQuantity(1.0, 0));
    stop.SetActive(true);
    ConditionCauseLog causes(*mControl);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(3000);
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_EQ(causes.mChanges, (QStringList { "0->2 byCondition=0", "2->0 byCondition=1" }));
    ZDataSet* data = VoltsOfRun(run.GetNumber());
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->GetCount(), 0u);
    // The probe delivers a sample every 0.1 s, so the last one may lie that far from the delay;
    // 1e-9 allows for rounding.
    EXPECT_NEAR(TimeAt(*data, int(data->GetCount()) - 1), 1.0, 0.1 + 1e-9);
}
