/*
 * Checks what a fan panel sends to its output, and which claim it reports, while a collection
 * starts, runs and stops. In automatic use the start of a collection either switches the output on
 * at once or arms the start condition; switching on arms the stop condition, which switches it off
 * again. Delays run on a test clock, or on the data's times when there is a live stream.
 * Expression values and the code tool's suspension can also drive the output. The recorded calls
 * are emptied at each look, so a test has to look before the step it wants to judge alone.
 */
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "tests/support/PrintQString.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// OnExperimentStateChanged takes the old state and then the new one, so (Stopped, Collecting) is a
// start and (Collecting, Stopped) is a stop.
constexpr int Collecting = 1;
constexpr int Stopped = 0;

// A fan panel on a recording output, holding its claim, with the test clock under its delay timer.
class KobriCartRunTest : public ExpressionWidgetTest
{
protected:
    void SetUp() override
    {
        ExpressionWidgetTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!PageToolManager::Instance())
            PageToolManager::Create();
        // The clock is set up before the panel, so that it is already in place when the panel
        // makes or starts a timer. Activation then takes the claim that the tests depend on, and
        // so a failure there is fatal.
        mClock = std::make_unique<TestClock>();
        mPanel = std::make_unique<KobriFanWidget>(nullptr, &mOutput);
        mPanel->OnActivateToolWidget();
        ASSERT_TRUE(mPanel->IsControlling());
    }
    // The panel goes first, while the clock and the manager it works with still exist. Some tests
    // have released it already, and resetting an empty pointer does nothing.
    void TearDown() override
    {
        mPanel.reset();
        mClock.reset();
        PageToolManager::Destroy();
        ExpressionWidgetTest::TearDown();
    }
    // Asks on behalf of mPanel, so it is of use just while that panel exists. The state stays 0 if
    // the manager does not fill it in.
    int Claim()
    {
        int state = 0;
        PageToolManager::Instance()->GetOutputState(&mOutput, mPanel.get(), state);
        return state;
    }
    // The output's calls since the last look.
    QStringList Calls()
    {
        // The list is copied before it is cleared. A bare Calls() in a test throws away what was
        // recorded so far, which lets the next comparison name the exact list.
        const QStringList calls = mOutput.mCalls;
        mOutput.mCalls.clear();
        return calls;
    }
    // Makes the condition a delay and sets its length in seconds, while the clock is moved in
    // milliseconds: a delay of 2.0 is due after 2000.
    void SetDelay(StartStopConditionWidget* widget, double seconds)
    {
        widget->SetConditionType(StartStopConditionWidget::TimeCondition);
        widget->SetTimeValue(seconds);
    }
    // Hands a value straight to the panel's handlers as if a monitor had reported it, so no
    // expression has to be evaluated. The activation slot has a handler of its own, and the others
    // share one that is told the slot.
    static void Feed(KobriCartOutputWidget& panel, int slot, double value)
    {
        ZDataSourceValueMonitor monitor;
        ZData::ZSingleValueChangedEventArgs args(ZDataValue(), ZDataValue::MakeSet(value));
        if (slot == KobriCartOutputWidget::ActivationExpressionSlot)
            panel.OnSwitchExpressionValue(monitor, args);
        else
            panel.OnValueExpressionData(slot, monitor, args);
    }

    // The panel keeps a plain pointer to this output. Members are destroyed in reverse order, so
    // declaring it first lets it outlive the panel.
    DeclaredOutput mOutput { 7 };
    std::unique_ptr<TestClock> mClock;
    std::unique_ptr<KobriFanWidget> mPanel;
};

TEST_F(KobriCartRunTest, AutomaticWithoutAStartConditionRunsWithTheCollection)
{
    mPanel->SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
    // Choosing automatic already claims the output, as idle. The claim changes to running with the
    // collection and falls back to idle afterwards; it is not given up in between.
    EXPECT_EQ(Claim(), OutputResourceToolWidget::AutoIdleClaim);
    Calls();
    mPanel->OnExperimentStateChanged(Stopped, Collecting);
    EXPECT_EQ(mPanel->GetOutputMode(), OutputResourceToolWidget::AutoOnMode);
    EXPECT_EQ(Claim(), OutputResourceToolWidget::RunningClaim);
    mPanel->OnExperimentStateChanged(Collecting, Stopped);
    EXPECT_TRUE(Calls().contains(QStringLiteral("SetOn(0)")));
    EXPECT_EQ(mPanel->GetOutputMode(), OutputResourceToolWidget::AutoOffMode);
    EXPECT_EQ(Claim(), OutputResourceToolWidget::AutoIdleClaim);
}

TEST_F(KobriCartRunTest, DelaysRunOnTheClockFromTheStartAndFromTheSwitchOn)
{
    SetDelay(mPanel->GetStartConditionWidget(), 2.0);
    SetDelay(mPanel->GetStopConditionWidget(), 3.0);
    mPanel->SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
    EXPECT_TRUE(Calls().contains(QStringLiteral("SetOnMode(0)"))) << "the start condition switches it on";
    mPanel->OnExperimentStateChanged(Stopped, Collecting);
    // The phases seen in these tests are 1 for a running start delay, 2 for an awaited start
    // measurement, 3 for a running stop delay and 4 for an awaited stop measurement.
    EXPECT_EQ(mPanel->GetConditionPhase(), 1);
    ASSERT_TRUE(mClock->AdvanceMs(1999));
    // This look also empties the list, so the next one holds just what happens in the 2000th
    // millisecond. One millisecond early and one on time pins the delay exactly.
    EXPECT_FALSE(Calls().contains(QStringLiteral("SetOn(1)")));
    ASSERT_TRUE(mClock->AdvanceMs(1));
    EXPECT_EQ(Calls(), QStringList { "SetOn(1)" });
    EXPECT_EQ(Claim(), OutputResourceToolWidget::RunningClaim);
    EXPECT_TRUE(mPanel->StartTriggered());
    EXPECT_EQ(mPanel->GetConditionPhase(), 3);

    // The stop delay counts from the switch-on and not from the start of the collection: 2000 +
    // 3000 = 5000 ms. Counted from the start it would have been due at 3000 ms, within this step.
    ASSERT_TRUE(mClock->AdvanceMs(2999));
    EXPECT_TRUE(Calls().isEmpty());
    ASSERT_TRUE(mClock->AdvanceMs(1));
    EXPECT_EQ(Calls(), QStringList { "SetOn(0)" }) << "off at t = 5 s";
    EXPECT_EQ(Claim(), OutputResourceToolWidget::AutoIdleClaim);
    EXPECT_TRUE(mPanel->StopTriggered());
    // Both triggers are remembered until the collection ends and are then cleared, so the next
    // collection can arm the conditions again.
    mPanel->OnExperimentStateChanged(Collecting, Stopped);
    EXPECT_FALSE(mPanel->StopTriggered());
    EXPECT_FALSE(mPanel->StartTriggered());
}

TEST_F(KobriCartRunTest, AStopConditionAloneArmsAtTheStart)
{
    SetDelay(mPanel->GetStopConditionWidget(), 1.5);
    mPanel->SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
    mPanel->OnExperimentStateChanged(Stopped, Collecting);
    // With no start condition the output runs at once, so the stop delay counts from the start of
    // the collection.
    EXPECT_EQ(Claim(), OutputResourceToolWidget::RunningClaim);
    Calls();
    ASSERT_TRUE(mClock->AdvanceMs(1500));
    EXPECT_EQ(Calls(), QStringList { "SetOn(0)" });
    ASSERT_TRUE(mClock->AdvanceMs(10000));
    EXPECT_TRUE(mPanel->StopTriggered()) << "until the collection stops";
}

// A measurement start condition arms at the start; its trigger switches on and arms the stop, whose
// trigger switches off.
TEST_F(KobriCartRunTest, MeasurementConditionsSwitchOnAndOffWhenTheyFire)
{
    // User-entered data serves as the measurement, so no sensor is needed. No value is entered
    // into it; the conditions are fired by hand below.
    const QUuid typed = mRepository->CreateUserEnteredData(QStringLiteral("Typed"), 0, 0, 0).GetEUID();
    for (StartStopConditionWidget* widget :
        { mPanel->GetStartConditionWidget(), mPanel->GetStopConditionWidget() }) {
        widget->SetConditionType(StartStopConditionWidget::MeasurementCondition);
        widget->SetMeasurement(typed);
    }
    mPanel->SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
    mPanel->OnExperimentStateChanged(Stopped, Collecting);
    EXPECT_EQ(mPanel->GetConditionPhase(), 2);
    Calls();
    // Raising the trigger directly skips the comparison with the threshold and tests what the
    // panel does with it. The stop condition is armed just after this one fires, which the change
    // from phase 2 to 4 shows.
    mPanel->GetStartCondition().RaiseTriggered(1.0);
    EXPECT_EQ(Calls(), QStringList { "SetOn(1)" });
    EXPECT_EQ(mPanel->GetConditionPhase(), 4);
    mPanel->GetStopCondition().RaiseTriggered(2.0);
    EXPECT_EQ(Calls(), QStringList { "SetOn(0)" });
    EXPECT_TRUE(mPanel->StopTriggered());
    mPanel->OnExperimentStateChanged(Collecting, Stopped);
}

// The edit is capped at a day; a file may hold more, which the timer must not overflow on.
TEST_F(KobriCartRunTest, DelaysInMillisecondsStayInTheTimersRange)
{
    struct Case
    {
        double seconds;
        int milliseconds;
    };
    // 0.0015 s is 1.5 ms and becomes 2, so fractions are not cut off. A day, 86,400,000 ms, still
    // fits an int. 3.0e6 s would be 3,000,000,000 ms, above INT_MAX (2,147,483,647), and is held
    // at that limit. NaN and negative delays give 0, and so no delay.
    for (const Case& c : { Case { 2.0, 2000 }, Case { 0.0015, 2 }, Case { 86400.0, 86400000 },
             Case { 3.0e6, INT_MAX }, Case { 1.0e300, INT_MAX }, Case { std::nan(""), 0 }, Case { -1.0, 0 } })
        EXPECT_EQ(KobriCartOutputWidget::DelayMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

TEST_F(KobriCartRunTest, InvalidExpressionValuesNeverDriveTheCart)
{
    // The id belongs to no expression, so the panel goes on waiting and gets just the values the
    // test feeds it.
    mPanel->SetExpressionId(KobriCartOutputWidget::ActivationExpressionSlot, QUuid::createUuid());
    mPanel->SetOutputMode(OutputResourceToolWidget::ExpressionMode, 0, true);
    mPanel->OnExperimentStateChanged(Stopped, Collecting);
    EXPECT_FALSE(mPanel->IsLive()) << "the activation expression is awaited";
    Calls();
    // NaN does not end the wait: nothing is sent and the panel is still not live. The first valid
    // value, 2.0, makes it live, and being other than zero it means on; 0.0 means off.
    Feed(*mPanel, KobriCartOutputWidget::ActivationExpressionSlot, std::nan(""));
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_FALSE(mPanel->IsLive());
    Feed(*mPanel, KobriCartOutputWidget::ActivationExpressionSlot, 2.0);
    EXPECT_TRUE(mPanel->IsLive());
    EXPECT_TRUE(Calls().contains(QStringLiteral("SetOnMode(1)")));
    Feed(*mPanel, KobriCartOutputWidget::ActivationExpressionSlot, 0.0);
    EXPECT_TRUE(Calls().contains(QStringLiteral("SetOnMode(0)")));

    // A value expression's bad values keep the last good one, clamped into the range.
    Feed(*mPanel, KobriCartOutputWidget::ValueExpressionSlot, 150.0);
    Feed(*mPanel, KobriCartOutputWidget::ValueExpressionSlot, std::nan(""));
    Feed(*mPanel, KobriCartOutputWidget::ValueExpressionSlot, -INFINITY);
    // One call for three values: 150 is cut to 100 and sent, while NaN and minus infinity are
    // dropped. Minus infinity is not cut to -100, which would throw the cart into full reverse.
    EXPECT_EQ(Calls(), QStringList { "SetAmplitude(100)" });
    // This goes past the handler that drops NaN for the activation slot, so the last stage has to
    // deal with it too, and there it switches the output off.
    mPanel->ApplyExpressionValue(
        KobriCartOutputWidget::ActivationExpressionSlot, ZDataValue::MakeSet(std::nan("")));
    EXPECT_EQ(Calls(), QStringList { "SetOn(0)" }) << "not a number counts as off";
}

TEST_F(KobriCartRunTest, TheCodeToolTakesAndReturnsTheAutomaticOutput)
{
    mPanel->SetUsesAuto(true);
    mPanel->SetOutputMode(OutputResourceToolWidget::AutoOnMode, 0, true);
    Calls();
    // SetSuspended takes the old and the new state, so (0, 1) is the code tool taking the output
    // and (1, 0) is the tool giving it back.
    mPanel->SetSuspended(0, 1);
    EXPECT_EQ(Calls(), QStringList { "SetOnMode(1)" });
    mPanel->SetSuspended(1, 0);
    EXPECT_EQ(Calls(), QStringList { "SetOnMode(1)" }) << "no collection: on by hand";

    // Leaving the page while it runs switches it off and back to automatic.
    mPanel->OnExperimentStateChanged(Stopped, Collecting);
    ASSERT_EQ(Claim(), OutputResourceToolWidget::RunningClaim);
    Calls();
    mPanel->StopOutput();
    // The order matters: the output is switched off first and put back into automatic afterwards.
    // The panel stays in automatic use with an idle claim, ready for the next collection.
    EXPECT_EQ(Calls(), (QStringList { "SetOn(0)", "SetOnMode(2)" }));
    EXPECT_EQ(mPanel->GetOutputMode(), OutputResourceToolWidget::AutoOffMode);
    EXPECT_EQ(Claim(), OutputResourceToolWidget::AutoIdleClaim);
}

// A fan panel whose collection has a live sensor stream.
class StreamedFanWidget : public KobriFanWidget
{
public:
    // The stream is borrowed and has to outlive the panel, so the test declares it before the
    // panel.
    StreamedFanWidget(Korvel::IOutput* output, Korvel::IDataStreamProvider* stream)
        : KobriFanWidget(nullptr, output)
        , mStream(stream)
    {
    }

protected:
    // Returning a stream here is what makes the panel time its delays by the data instead of the
    // clock.
    Korvel::IDataStreamProvider* FindLiveStream() const override { return mStream; }

private:
    Korvel::IDataStreamProvider* mStream;
};

// A fan panel whose controller collects when the test says so.
class CollectingFanWidget : public KobriFanWidget
{
public:
    explicit CollectingFanWidget(Korvel::IOutput* output)
        : KobriFanWidget(nullptr, output)
    {
    }
    // The panel asks for this through IsCollectingNow when it needs it, so a test can change it
    // between two calls.
    bool mCollecting = false;

protected:
    bool IsCollectingNow() const override { return mCollecting; }
};

TEST_F(KobriCartRunTest, TheCodeToolsReleaseDuringACollectionSwitchesTheOutputOn)
{
    // The fixture's panel has held the claim on mOutput since SetUp. It is released so that the
    // new panel can take the claim for itself.
    mPanel.reset();
    CollectingFanWidget panel(&mOutput);
    panel.OnActivateToolWidget();
    panel.SetUsesAuto(true);
    panel.SetOutputMode(OutputResourceToolWidget::AutoOnMode, 0, true);
    Calls();
    panel.SetSuspended(0, 1);
    EXPECT_EQ(Calls(), QStringList { "SetOnMode(1)" });
    panel.mCollecting = true;
    panel.SetSuspended(1, 0);
    // During a collection the output goes back to automatic and is then switched on, in two calls.
    // Without one, the test above expects a single SetOnMode(1).
    EXPECT_EQ(Calls(), (QStringList { "SetOnMode(2)", "SetOn(1)" }));
}

// Builds one block of (time, value) pairs. The values are all 1.0 because the delays look at the
// times alone.
void Send(Korvel::IDataStreamProvider& stream, std::initializer_list<double> times)
{
    std::vector<double> pairs;
    for (double time : times) {
        pairs.push_back(time);
        pairs.push_back(1.0);
    }
    // The count is in pairs and not in doubles: {4.95, 5.0} fills four doubles and is sent as 2.
    // An empty block is a null pointer with a count of 0. The arguments point into the local
    // vector, so handlers have to read them during Raise.
    Korvel::ZNewDataEventArgs args(pairs.empty() ? nullptr : pairs.data(), int32_t(times.size()));
    stream.NewDataEvent.Raise(stream, args);
}

// The same delays in the data's own time; blocks without pairs or whose times go back fire nothing.
TEST_F(KobriCartRunTest, WithALiveStreamDelaysRunInTheDatasTime)
{
    mPanel.reset();
    Korvel::IDataStreamProvider stream;
    StreamedFanWidget panel(&mOutput, &stream);
    panel.OnActivateToolWidget();
    SetDelay(panel.GetStartConditionWidget(), 2.0);
    SetDelay(panel.GetStopConditionWidget(), 3.0);
    panel.SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
    panel.OnExperimentStateChanged(Stopped, Collecting);
    ASSERT_TRUE(panel.IsWatchingStream());
    Calls();
    // Ten seconds on the clock is well past the 2 second delay, so a clock timer left running
    // beside the stream would show up here.
    ASSERT_TRUE(mClock->AdvanceMs(10000));
    // The first block is empty and the second ends at 1.9, before the delay is due. The third
    // reaches 2.5 but then goes back to 1.5, so it is ignored as a whole.
    for (std::initializer_list<double> block :
        { std::initializer_list<double> {}, { 0.5, 1.0, 1.9 }, { 1.0, 2.5, 1.5 } })
        Send(stream, block);
    EXPECT_TRUE(Calls().isEmpty()) << "neither the clock nor an early block starts it";
    // A time of exactly 2.0 is enough. The block begins before the 2.5 seen in the ignored one, so
    // that block has left nothing behind that later times are compared with.
    Send(stream, { 1.95, 2.0 });
    EXPECT_EQ(Calls(), QStringList { "SetOn(1)" });
    EXPECT_TRUE(panel.StartTriggered());
    ASSERT_TRUE(panel.IsWatchingStream());
    Send(stream, { 4.9 });
    EXPECT_TRUE(Calls().isEmpty());
    // The stop is due 3.0 after the switch-on at 2.0, so 4.9 is too early and 5.0 fires it. No
    // condition is left to wait for then, and the panel lets go of the stream.
    Send(stream, { 4.95, 5.0 });
    EXPECT_EQ(Calls(), QStringList { "SetOn(0)" });
    EXPECT_FALSE(panel.IsWatchingStream());
    panel.OnExperimentStateChanged(Collecting, Stopped);
}

} // namespace

TEST_F(KobriCartRunTest,
    UnderAutomaticUseTheButtonsFollowTheReportedStateAndAReportOfReasonMinusThreeClaimsNothing)
{
    // The same idle state is reported twice, with reason -3 and with reason 0. Both may move the
    // buttons, but just the second changes the claim.
    mPanel->SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
    ToolPaletteExpressionModeWidget* mode = mPanel->GetModeWidget();
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(mode->GetAutoCheckBox(), nullptr);
    // The box puts the panel under automatic use, where the on and off buttons show what is
    // reported instead of what the user chose.
    mode->GetAutoCheckBox()->setChecked(true);
    QButtonGroup* buttons = mode->GetModeButtons();
    ASSERT_NE(buttons, nullptr);
    mPanel->ReportOutputState(OutputResourceToolWidget::RunningClaim, 0);
    EXPECT_TRUE(buttons->button(1)->isChecked());
    EXPECT_EQ(Claim(), OutputResourceToolWidget::RunningClaim);
    // Button 0 becomes checked while the claim still says running, so the display and the claim
    // are allowed to differ after this report. The next one, with reason 0, brings the claim back
    // in line.
    mPanel->ReportOutputState(OutputResourceToolWidget::AutoIdleClaim, -3);
    EXPECT_TRUE(buttons->button(0)->isChecked());
    EXPECT_EQ(Claim(), OutputResourceToolWidget::RunningClaim);
    mPanel->ReportOutputState(OutputResourceToolWidget::AutoIdleClaim, 0);
    EXPECT_EQ(Claim(), OutputResourceToolWidget::AutoIdleClaim);
}
