/*
 * Drives a signal generator panel through its modes and compares the exact calls that reach the
 * output. DeclaredOutput supplies the parameter ranges and logs the calls; ScriptedGeneratorPanel
 * lets a test decide whether a recording runs and which expression slots follow a measurement.
 * Start and Stop play the experiment's state change, Feed delivers an expression value, and Claim
 * reads the code recorded in PageToolManager. Clearing mCalls after the preparation limits a
 * comparison to the step under test.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/PrintQString.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using P = OrvikOutput::Parameter;
using Slot = SignalGeneratorExpressionNumPlaceWidget::ExpressionSlot;

// Automatic mode that rests off: Start leads to SetOn(1) once the values are ready, Stop to
// SetOn(0) and an idle claim.
constexpr int AutoOff = 5;

void DeclareModesGenerator(DeclaredOutput& output)
{
    // A broad 0 to 100 range for the whole run of kinds comes first; the calls below then declare
    // some of them again with the limits the tests rely on, such as amplitude 0 to 10, so they
    // must come after the loop.
    for (int kind = P::WaveformParameter; kind <= P::DutyCycleParameter; ++kind)
        output.Declare(kind, 0.0, 100.0, 1.0);
    output.Declare(P::WaveformParameter, 1, 14, 1);
    output.Declare(P::SweepTypeParameter, 0, 3, 0);
    output.Declare(P::FrequencyParameter, 0.001, 10000.0, 1000.0);
    output.Declare(P::AmplitudeParameter, 0.0, 10.0, 1.0);
    output.Declare(P::VoltageLimitParameter, 0.0, 20.0, 20.0);
    for (int wave = 1; wave <= 14; ++wave)
        output.mWaves << wave;
}

// A panel whose collection state and measurement-following slots the test sets.
class ScriptedGeneratorPanel : public SignalGeneratorWidget
{
public:
    explicit ScriptedGeneratorPanel(Korvel::IOutput* output)
        : SignalGeneratorWidget(nullptr, output)
    {
    }

    bool mCollecting = false;
    // One bit per slot: 1 << slot marks that slot's expression as following a measurement, and 0
    // means none does.
    int mFollowing = 0;

protected:
    bool IsCollectingNow() const override { return mCollecting; }
    bool FollowsMeasurement(int slot) const override { return (mFollowing & (1 << slot)) != 0; }
};

class SignalGeneratorModesTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        if (!PageToolManager::Instance())
            PageToolManager::Create();
        ZUndoStack::Initialize(true);
        DeclareModesGenerator(mOutput);
        mPanel = std::make_unique<ScriptedGeneratorPanel>(&mOutput);
        mPanel->OnActivateToolWidget();
    }
    void TearDown() override
    {
        // The panel goes first, while the undo stack and the manager it was built with still
        // exist.
        mPanel.reset();
        ZUndoStack::DestroyInstance();
        PageToolManager::Destroy();
        StarterCatalogFixture::TearDown();
    }

    // Calls the panel's handler directly with a throwaway monitor; the event carries an empty old
    // value and the given number as the new one.
    void Feed(int slot, double value)
    {
        ZDataSourceValueMonitor monitor;
        ZData::ZSingleValueChangedEventArgs args(ZDataValue(), ZDataValue::MakeSet(value));
        mPanel->OnParameterExpressionValue(slot, monitor, args);
    }
    int Claim()
    {
        int state = 0;
        // The result is ignored, so the code is returned without telling whose claim it is; with
        // no claim it is 0.
        PageToolManager::Instance()->GetOutputState(&mOutput, mPanel.get(), state);
        return state;
    }
    void Start()
    {
        // The flag changes before the event, because the panel may ask IsCollectingNow while it
        // handles the change from state 0 to 1.
        mPanel->mCollecting = true;
        mPanel->OnExperimentControlChanged(0, 1);
    }
    void Stop()
    {
        mPanel->mCollecting = false;
        mPanel->OnExperimentControlChanged(1, 0);
    }

    DeclaredOutput mOutput;
    std::unique_ptr<ScriptedGeneratorPanel> mPanel;
};

// Automatic mode with an amplitude that follows a measurement: silent after the start until the first
// valid value, which goes out clamped with the other caches and switches the output on; the stop
// switches it off and gives the claim back.
TEST_F(SignalGeneratorModesTest, AutoWaitsForTheFirstFollowedValue)
{
    mPanel->SetUseFixedValue(Slot::AmplitudeSlot, false);
    mPanel->mFollowing = 1 << Slot::AmplitudeSlot;
    mPanel->SetOutputMode(AutoOff, 0, true);
    EXPECT_EQ(mOutput.mMode, 2);
    mOutput.mCalls.clear();

    Start();
    // The mask has a bit for a slot still waiting for its first valid value. The claim is already
    // 3 here, although the output has not been switched on.
    EXPECT_EQ(mPanel->GetPendingMask(), 1 << Slot::AmplitudeSlot);
    EXPECT_FALSE(mPanel->AreValuesReady());
    EXPECT_EQ(Claim(), 3);
    EXPECT_TRUE(mOutput.mCalls.isEmpty()) << mOutput.mCalls.join(QStringLiteral(", ")).toStdString();

    for (double invalid : { std::nan(""), -std::nan("") }) {
        Feed(Slot::AmplitudeSlot, invalid);
        EXPECT_TRUE(mOutput.mCalls.isEmpty()) << "an invalid value is never sent";
        EXPECT_NE(mPanel->GetPendingMask(), 0) << "and the gate stays shut";
    }

    Feed(Slot::AmplitudeSlot, 20.0);
    EXPECT_TRUE(mPanel->AreValuesReady());
    // Frequency goes out with its cached 1000, 20 is cut to the maximum of 10, and SetOn comes
    // last so that the output starts with its values in place.
    EXPECT_EQ(mOutput.mCalls, (QStringList { "SetFrequency(1000)", "SetAmplitude(10)", "SetOn(1)" }))
        << "the 10 V output gets 10 V";
    mOutput.mCalls.clear();
    Feed(Slot::AmplitudeSlot, 4.0);
    Feed(Slot::AmplitudeSlot, std::nan(""));
    Feed(Slot::AmplitudeSlot, -std::numeric_limits<double>::infinity());
    // Three values, two calls: 4 passes, NaN is dropped, and minus infinity can be ordered and is
    // cut to the minimum 0.
    EXPECT_EQ(mOutput.mCalls, (QStringList { "SetAmplitude(4)", "SetAmplitude(0)" }));

    mOutput.mCalls.clear();
    Stop();
    EXPECT_EQ(mOutput.mCalls, QStringList { "SetOn(0)" });
    EXPECT_EQ(Claim(), 1);
    EXPECT_FALSE(mPanel->AreValuesReady());
}

// An output driven by a measurement-following expression is flagged, so that its interface starts it
// at 0 V; a fixed value, or an expression that follows no measurement, clears the flag.
TEST_F(SignalGeneratorModesTest, FollowingAMeasurementFlagsTheOutputToStartAtZero)
{
    mPanel->mFollowing = 1 << Slot::AmplitudeSlot;
    mPanel->SetUseFixedValue(Slot::AmplitudeSlot, false);
    EXPECT_TRUE(mOutput.GetToolFlag());
    mPanel->SetUseFixedValue(Slot::AmplitudeSlot, true);
    EXPECT_FALSE(mOutput.GetToolFlag());
    mPanel->SetUseFixedValue(Slot::FrequencySlot, false);
    EXPECT_FALSE(mOutput.GetToolFlag()) << "its expression follows no measurement";
    EXPECT_FALSE(mPanel->UpdateZeroOnStart(false));
}

// Without measurement-following expressions nothing waits; the controller's own event reaches the
// panel that automatic mode subscribed.
TEST_F(SignalGeneratorModesTest, AutoWithoutFollowedMeasurementsIsReadyAtOnce)
{
    // Choosing the mode comes first, as it subscribes the panel; the event is then raised on the
    // controller itself instead of calling the handler as Start does.
    mPanel->SetOutputMode(AutoOff, 0, true);
    mPanel->mCollecting = true;
    ExperimentControls::ZExperimentControlEventArgs started(ZNumberedObjectID(), 0, 1, 0, 0, false);
    ZExperimentControl::Instance()->StateChanged.Raise(*ZExperimentControl::Instance(), started);
    EXPECT_EQ(mPanel->GetPendingMask(), 0);
    EXPECT_TRUE(mPanel->AreValuesReady());
    EXPECT_EQ(Claim(), 3);
    Stop();
    EXPECT_EQ(Claim(), 1);
}

// The page's code control suspends the automatic output and gives it back, by mode and collection.
TEST_F(SignalGeneratorModesTest, CodeControlSuspendsTheAutomaticOutput)
{
    // New state 1 hands the output to the program, 0 gives it back and 2 sends nothing. Mode 5
    // goes to on mode 0 and returns to 2. Mode 6 goes to 1 and stays there when idle, but during a
    // recording it returns to 2 and is switched on at once.
    const struct
    {
        int mMode;
        bool mCollecting;
        int mNewState;
        const char* mSent;
    } cases[] = {
        { AutoOff, false, 1, "SetOnMode(0)" },
        { AutoOff, false, 0, "SetOnMode(2)" },
        { 6, false, 1, "SetOnMode(1)" },
        { 6, true, 0, "SetOnMode(2), SetOn(1)" },
        { 6, false, 0, "SetOnMode(1)" },
        { AutoOff, false, 2, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 state %2").arg(c.mMode).arg(c.mNewState).toStdString());
        // The mode is applied as if no recording ran; the case's own collecting state is set
        // afterwards, and the clear drops what ApplyMode sent.
        mPanel->mCollecting = false;
        mPanel->GetSwitch()->ApplyMode(c.mMode, 0);
        mPanel->mCollecting = c.mCollecting;
        mOutput.mCalls.clear();
        mPanel->OnControlStateChanged(0, c.mNewState);
        EXPECT_EQ(mOutput.mCalls.join(QStringLiteral(", ")), QString::fromLatin1(c.mSent));
    }
}

// Picking "on" while another page's panel generates on the same output changes nothing.
TEST_F(SignalGeneratorModesTest, OnIsRefusedWhileAnotherPanelGenerates)
{
    ScriptedGeneratorPanel other(&mOutput);
    other.OnActivateToolWidget();
    other.SetOutputMode(1, 0, true);
    ASSERT_TRUE(mPanel->IsBlockedByOtherOwner());
    mOutput.mCalls.clear();
    mPanel->SetOutputMode(1, 0, true);
    // Panel and switch both end at mode 0, so the display does not show an on state that this
    // panel never got.
    EXPECT_EQ(mPanel->GetOutputMode(), 0);
    EXPECT_EQ(mPanel->GetSwitch()->GetMode(), 0);
    EXPECT_TRUE(mOutput.mCalls.isEmpty()) << "the other panel's output stays as it is";
    mPanel->RefreshOutputClaim();
    EXPECT_FALSE(mPanel->GetSwitch()->GetModeButtons()->button(1)->isEnabled());
    const QString blocked = ZResourceManager::GetString(13152);
    bool noted = false;
    for (QLabel* label : mPanel->findChildren<QLabel*>())
        noted = noted || label->text() == blocked;
    EXPECT_TRUE(noted) << "the note says another page drives the output";
}

// Single values of expressions: invalid ones are not sent, the rest within the output's range, each
// only for the waves that use the slot; a NaN activation counts as off.
TEST_F(SignalGeneratorModesTest, ExpressionValuesAreClampedAndInvalidOnesDropped)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity is cut to the nearest limit, here 10000, while NaN has no nearest limit and is
    // dropped. Wave 9 does not use the amplitude slot and wave 1 not the DC voltage, so those
    // valid values send nothing.
    const struct
    {
        int mWave;
        int mSlot;
        double mValue;
        const char* mSent;
    } cases[] = {
        { 1, Slot::FrequencySlot, 500.0, "SetFrequency(500)" },
        { 1, Slot::FrequencySlot, inf, "SetFrequency(10000)" },
        { 1, Slot::FrequencySlot, std::nan(""), "" },
        { 1, Slot::AmplitudeSlot, 20.0, "SetAmplitude(10)" },
        { 1, Slot::AmplitudeSlot, 1e300, "SetAmplitude(10)" },
        { 9, Slot::AmplitudeSlot, 2.0, "" },
        { 1, Slot::DCVoltageSlot, 2.0, "" },
        { 1, Slot::PhaseSlot, -5.0, "SetPhase(0)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("wave %1 slot %2 value %3").arg(c.mWave).arg(c.mSlot).arg(c.mValue).toStdString());
        mPanel->ApplyWaveType(c.mWave, true, false);
        mOutput.mCalls.clear();
        mPanel->ApplyExpressionValue(c.mSlot, ZDataValue::MakeSet(c.mValue));
        EXPECT_EQ(mOutput.mCalls.join(QStringLiteral(", ")), QString::fromLatin1(c.mSent));
    }

    // The fixed value again: sent where the wave uses it, only stored where it does not.
    mPanel->ApplyWaveType(1, true, false);
    mOutput.mCalls.clear();
    mPanel->SetUseFixedValue(Slot::DCVoltageSlot, false);
    mPanel->SetUseFixedValue(Slot::DCVoltageSlot, true);
    EXPECT_FALSE(mPanel->GetSettings().mUseDCVExp);
    mPanel->SetUseFixedValue(Slot::AmplitudeSlot, true);
    // Two slots return to their fixed values but one call goes out: the DC voltage is just stored
    // under wave 1, and the amplitude is sent with its declared default 1.
    EXPECT_EQ(mOutput.mCalls, QStringList { "SetAmplitude(1)" });

    for (double activation : { 1.0, std::nan(""), 0.0 }) {
        mOutput.mCalls.clear();
        ZDataSourceValueMonitor monitor;
        ZData::ZSingleValueChangedEventArgs args(ZDataValue(), ZDataValue::MakeSet(activation));
        mPanel->OnSwitchExpressionValue(monitor, args);
        // NaN compares unequal to 1.0, so the expectation for it is on mode 0, the same as for
        // 0.0.
        EXPECT_EQ(
            mOutput.mCalls, QStringList { QStringLiteral("SetOnMode(%1)").arg(activation == 1.0 ? 1 : 0) })
            << activation;
    }
}

} // namespace
