/*
 * Checks the experiment control's behavior outside its file format: result names, state changes,
 * reset, lookup of settings by id and the standard sampling rates. An event log subscribes to the
 * control and turns each event into a text line, so a test can compare the order and content of
 * events with a plain list. The control stays in Idle throughout, as no transition tried here
 * leaves it there for good. The default settings entry is shared by the whole process, so the
 * expected defaults hold only while no test modifies it.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/events/ZTwoArgDelegate.h"

using namespace ExperimentControls;

namespace {
// Writes one line per controller event it hears.
class ControlLog : public ZEventHandlerHost
{
public:
    // State and reset events are subscribed separately so that a test can tell which of the two
    // groups survives a reset.
    void ListenToStates(IExperimentControl& control)
    {
        control.StateChanging.AddHandler(ZTwoArgDelegate(this, &ControlLog::OnChanging));
        control.StateChanged.AddHandler(ZTwoArgDelegate(this, &ControlLog::OnChanged));
    }
    void ListenToResets(IExperimentControl& control)
    {
        control.ExperimentResetting.AddHandler(ZTwoArgDelegate(this, &ControlLog::OnResetting));
        control.Loading.AddHandler(ZTwoArgDelegate(this, &ControlLog::OnLoading));
    }

    QStringList mLines;

private:
    void OnChanging(IExperimentControl&, ZExperimentControlEventArgs& args)
    {
        mLines << QStringLiteral("changing %1->%2").arg(args.OldState).arg(args.NewState);
    }
    void OnChanged(IExperimentControl&, ZExperimentControlEventArgs& args)
    {
        mLines << QStringLiteral("changed %1->%2").arg(args.OldState).arg(args.NewState);
    }
    void OnResetting(IExperimentControl& control, ZEventArgs&)
    {
        // Asks for entry 4 while the event is running, so the line shows whether the settings
        // still exist at that moment.
        mLines << QStringLiteral("resetting, %1 settings").arg(control.HasSettings(4) ? 1 : 0);
    }
    void OnLoading(IExperimentControl&, ZEventArgs&) { mLines << "loading"; }
};

using ExperimentControlTest = ControllerFixture;
} // namespace

TEST(ExperimentControlResultTest, NamesAreTheTablesLetterForLetter)
{
    // 20 is the highest result with a name and 21 the first without; for hardware errors the
    // border lies between 5 and 6. Outside these ranges a placeholder text is returned.
    EXPECT_EQ(ResultName(0), "Ok");
    EXPECT_EQ(ResultName(14), "NoRunsExits");
    EXPECT_EQ(ResultName(17), "SettingsIdDoenNotExist");
    EXPECT_EQ(ResultName(20), "TriggerDoesNotExist");
    EXPECT_EQ(HardwareErrorName(5), "FailedToStartSampling");
    for (int bad : { 21, -1 })
        EXPECT_EQ(ResultName(bad), "***Bad value***");
    EXPECT_EQ(HardwareErrorName(6), "***Bad value***");
}

TEST(ExperimentControlResultTest, AReportIsOneDebugLineWithTheQuotedName)
{
    LogCapture log;
    ReportError(Ok, "ZExperimentControl.Playback", 274);
    ASSERT_EQ(log.Lines().size(), 1);
    // The doubled spaces belong to the expected text: QDebug puts a space between the streamed
    // parts, in addition to those in the literals, and quotes a QString.
    EXPECT_TRUE(log.Lines().first().contains(
        "Experiment control error:  \"Ok\"  in  ZExperimentControl.Playback , line  274"))
        << log.Lines().first().toStdString();
}

TEST_F(ExperimentControlTest, FromIdleEveryOtherStateMayBeAskedFor)
{
    // The possible states leave out the current one, 0, while the list of all states contains it.
    EXPECT_EQ(mControl->GetPossibleStates(), (QVector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(mControl->GetAllStates(), (QVector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_FALSE(mControl->CanChangeState(Idle));
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mControl->IsAcquiring());
    EXPECT_TRUE(mControl->GetSpareNumbers().isEmpty());
}

TEST_F(ExperimentControlTest, TransitionsFromIdleAnswerAsTheTableAndTheirActionsSay)
{
    // A null mLogged means that no control error may be logged at all.
    struct Case
    {
        int mState;
        bool mResult;
        QStringList mEvents;
        const char* mLogged;
    };
    // Idle to Idle is refused after the changing event, so no changed event follows. The other
    // three do raise it, but with 0->0, because the control is in Idle by then. Waiting for start
    // does so as well, although it reports success.
    const std::vector<Case> cases = {
        { Idle, false, { "changing 0->0" }, "\"StateTransitionIsInvalid\"" },
        { WaitingForStart, true, { "changing 0->1", "changed 0->0" }, nullptr },
        { Playback, false, { "changing 0->3", "changed 0->0" }, "\"NoCurrentRun\"" },
        // Without a hardware manager the hardware start fails.
        { Recording, false, { "changing 0->2", "changed 0->0" }, "\"HardwareError\"" },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mState);
        // Made anew for each case, so the lines hold only the events of this transition.
        ControlLog events;
        events.ListenToStates(*mControl);
        LogCapture log;
        EXPECT_EQ(mControl->ChangeState(testCase.mState), testCase.mResult);
        EXPECT_EQ(events.mLines, testCase.mEvents);
        if (testCase.mLogged)
            EXPECT_TRUE(log.Contains(testCase.mLogged)) << log.Lines().join('\n').toStdString();
        else
            EXPECT_FALSE(log.Contains("Experiment control error"));
        // This is also the precondition of the next case, since all of them share one control and
        // start from Idle.
        EXPECT_TRUE(mControl->IsIdle());
    }
}

TEST_F(ExperimentControlTest, ResetDropsStateListenersButKeepsResetListeners)
{
    ControlLog stateLog;
    stateLog.ListenToStates(*mControl);
    ControlLog resetLog;
    resetLog.ListenToResets(*mControl);
    mControl->CreateSettings(4, false);
    mControl->Reset();
    // The entry still exists when the resetting event is raised and is gone only once Reset
    // returns. No loading event is raised.
    EXPECT_EQ(resetLog.mLines, QStringList { "resetting, 1 settings" });
    EXPECT_FALSE(mControl->HasSettings(4));
    EXPECT_EQ(mControl->GetActiveSettings(), ZExperimentControl::GetDefaultSettings());
    EXPECT_EQ(mControl->GetActiveSettings()->GetSettingsId(), 0);

    // Even this refused transition would raise a changing event, as the table of transitions
    // shows, so an empty log proves that the listener is gone.
    mControl->ChangeState(Idle);
    EXPECT_TRUE(stateLog.mLines.isEmpty());
    // The second reset is heard as well, so the first one did not remove the reset listeners.
    mControl->Reset();
    EXPECT_EQ(resetLog.mLines.size(), 2);
}

TEST_F(ExperimentControlTest, SettingsEntriesAreFoundByIdAndTheDefaultStandsInElsewhere)
{
    IExperimentSettings* three = mControl->CreateSettings(3, false);
    EXPECT_EQ(three->GetSettingsId(), 3);
    EXPECT_EQ(three->GetRecordingMode(), 1);
    EXPECT_EQ(three->GetCommonSamplingRate().GetValue(), 20.0);
    EXPECT_EQ(three->GetCommonSamplingRate().GetUnit(), int(SamplingRate::Hertz));
    EXPECT_EQ(three->GetToolMode(), 0);
    EXPECT_EQ(mControl->FindSettings(3), three);
    // FindSettings answers null for an unknown id, whereas GetSettings answers the default entry.
    EXPECT_EQ(mControl->FindSettings(9), nullptr);
    EXPECT_EQ(mControl->GetSettings(9), ZExperimentControl::GetDefaultSettings());
    EXPECT_EQ(mControl->GetSettings(0), ZExperimentControl::GetDefaultSettings());
    EXPECT_EQ(mControl->FindActiveSettings(), ZExperimentControl::GetDefaultSettings());

    LogCapture log;
    // A taken id gives back the default entry, neither null nor entry 3. A caller that writes
    // through this result would change the defaults for the whole process.
    EXPECT_EQ(mControl->CreateSettings(3, false), ZExperimentControl::GetDefaultSettings());
    EXPECT_TRUE(log.Contains("\"SettingsIdAlreadyExists\""));
}

TEST_F(ExperimentControlTest, TheStandardRatesRunFromADayToAGigahertz)
{
    const QVector<SamplingRate>& rates = StandardSamplingRates::Get();
    ASSERT_EQ(rates.size(), 60);
    EXPECT_EQ(rates.first().GetValue(), 24.0);
    EXPECT_EQ(rates.first().GetUnit(), int(SamplingRate::Hours));
    // Indexes 16 and 17 are the border in the table where rates given as intervals end and rates
    // given as frequencies begin.
    EXPECT_EQ(rates.at(16).GetValue(), 2.0);
    EXPECT_EQ(rates.at(16).GetUnit(), int(SamplingRate::Seconds));
    EXPECT_EQ(rates.at(17).GetUnit(), int(SamplingRate::Hertz));
    EXPECT_EQ(rates.last().GetUnit(), int(SamplingRate::Gigahertz));
    EXPECT_EQ(ZExperimentControl::GetDefaultSettings()->GetCommonSamplingRate().GetValue(), 20.0);
    // Without a sensor, and without one whose default rate reads.
    EXPECT_EQ(GetSlowestDefaultSensorRate().GetValue(), 20.0);
    // A default of 0 is not a usable interval, so the result is the same 20 as with no sensor.
    EXPECT_EQ(StandardSamplingRates::SlowestDefaultRate({ 0.0 }).GetValue(), 20.0);

    // The inputs are intervals in seconds and the longest one is the slowest: of 0.1 and 2.0 the
    // answer is one sample every 2 seconds. An interval of 1.0 is given as 1 hertz instead, since
    // the table changes to hertz after 2 seconds.
    const SamplingRate slow = StandardSamplingRates::SlowestDefaultRate({ 0.1, 2.0 });
    EXPECT_EQ(slow.GetValue(), 2.0);
    EXPECT_EQ(slow.GetUnit(), int(SamplingRate::Seconds));
    const SamplingRate second = StandardSamplingRates::SlowestDefaultRate({ 1.0 });
    EXPECT_EQ(second.GetValue(), 1.0);
    EXPECT_EQ(second.GetUnit(), int(SamplingRate::Hertz));
}
