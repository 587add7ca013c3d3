/*
 * Checks how a value travels through the signal generator panel: from an edit handler into the
 * settings record, on to the output as a call, and onto the undo stack as a command. The tests
 * call the panel's handlers directly or raise the output's events, then compare the settings, the
 * calls recorded in mCalls, the warning label and the number of undo steps. One fixture builds the
 * output, the undo stack and the panel for every test, with the stack set up before the panel and
 * destroyed after it. Tests clear mCalls or the stack midway so that a later check sees just what
 * happened since.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OvercurrentChangedEventArgs.h"
#include "hardware/measurements/RMSChangedEventArgs.h"
#include "hardware/measurements/VoltageLimitChangedEventArgs.h"
#include "tests/support/PrintQString.h"

#include <QComboBox>
#include <QLabel>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using P = OrvikOutput::Parameter;
using Input = ZNumberPlaceEditor::InputType;

// The fourteen waves and every parameter, with voltages of ±20 V and a frequency of 1000 Hz.
void DeclareGenerator(DeclaredOutput& output)
{
    // Gives every kind in the enum range a default entry, then the lines below declare some kinds
    // again with their own ranges, and the later declaration has to win. Frequency, for instance,
    // ends at 1000 and not at 1, which a later test asserts. The numbers after the kind are
    // minimum, maximum and current value.
    for (int kind = P::WaveformParameter; kind <= P::DutyCycleParameter; ++kind)
        output.Declare(kind, 0.001, 10000.0, 1.0);
    output.Declare(P::WaveformParameter, 1, 14, 1);
    output.Declare(P::SweepTypeParameter, 0, 3, 0);
    output.Declare(P::CurrentLimitParameter, 0, 2, 0);
    output.Declare(P::FrequencyParameter, 0.001, 10000.0, 1000.0);
    // The ranges of the voltages reach 20 while the limit starts at 10, so a correction seen in
    // the tests comes from the limit and not from a parameter's own range.
    output.Declare(P::AmplitudeParameter, 0.0, 20.0, 1.0);
    output.Declare(P::DCVoltageParameter, -20.0, 20.0, 1.0);
    output.Declare(P::OffsetParameter, -20.0, 20.0, 0.0);
    output.Declare(P::VoltageLimitParameter, 0.0, 20.0, 10.0);
    for (int wave = 1; wave <= 14; ++wave)
        output.mWaves << wave;
}

// Holds one panel bound to one recording output. A test may reset mPanel itself, since TearDown
// resetting an empty pointer does nothing.
class SignalGeneratorValuePathTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // ask for it and stop before it builds on an unfinished fixture.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        if (!PageToolManager::Instance())
            PageToolManager::Create();
        ZUndoStack::Initialize(true);
        // The panel takes its starting values from the output when it is constructed, so the
        // declarations have to come before it.
        DeclareGenerator(mOutput);
        mPanel = std::make_unique<SignalGeneratorWidget>(nullptr, &mOutput);
        // Drops any calls recorded while the panel was built, so that a test's first look at
        // mCalls starts from an empty list.
        mOutput.mCalls.clear();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the panel goes while the undo stack,
        // the tool manager and the base fixture still exist.
        mPanel.reset();
        ZUndoStack::DestroyInstance();
        PageToolManager::Destroy();
        StarterCatalogFixture::TearDown();
    }

    static QUndoStack* Stack()
    {
        // Finds the Qt stack by its object name among the children of the wrapper, so the name
        // must match exactly or the result is null. It is looked up on every call because each
        // test gets a new stack.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Puts the four voltages into the panel as a starting state, leaving the rest of the record as
    // it was. This adds no undo step: the first test clears the stack before calling it and then
    // counts the steps of the edit alone.
    void Voltages(double amplitude, double offset, double limit, double dc)
    {
        SignalGeneratorSettings settings = mPanel->GetSettings();
        settings.mAmplitude = amplitude;
        settings.mVOffset = offset;
        settings.mVLimit = limit;
        settings.mDCVoltage = dc;
        mPanel->SetSettings(settings, true, false);
    }
    QString Warning() const
    {
        QLabel* label = mPanel->GetWarningLabel();
        // A hidden label counts as no warning even if it still holds old text. isHidden is used
        // because the panel is never shown here, and isVisible would then be false for a label
        // that is meant to be seen.
        return label->isHidden() ? QString() : label->text();
    }

    // Declared before the panel, so it is also destroyed after it; the panel keeps working with
    // this object through the pointer it was given.
    DeclaredOutput mOutput;
    std::unique_ptr<SignalGeneratorWidget> mPanel;
};

// The four voltages stay within the limit: what an edit becomes, the warning it shows, and that one
// undo step takes every value back.
TEST_F(SignalGeneratorValuePathTest, VoltageEditsStayWithinTheLimit)
{
    // Each row holds the four voltages before the edit, the parameter edited and its new value,
    // the four voltages expected afterwards, the string number of the warning (0 for none) and the
    // number of undo steps. The second row starts at the value the correction leads to, so the
    // warning still appears but nothing changed and no step is made.
    const struct
    {
        const char* mName;
        double mA, mO, mL, mD;
        int mKind;
        double mValue;
        double mA2, mO2, mL2, mD2;
        int mWarning;
        int mSteps;
    } cases[] = {
        { "amplitude over the limit", 1, -2, 5, 1, P::AmplitudeParameter, 4, 3, -2, 5, 1, 16044, 1 },
        { "amplitude at its target already", 3, -2, 5, 1, P::AmplitudeParameter, 4, 3, -2, 5, 1, 16044, 0 },
        { "amplitude within", 1, 1, 5, 1, P::AmplitudeParameter, 2, 2, 1, 5, 1, 0, 1 },
        { "offset up", 3, 0, 5, 1, P::OffsetParameter, 3, 3, 2, 5, 1, 16045, 1 },
        { "offset down", 3, 0, 5, 1, P::OffsetParameter, -3, 3, -2, 5, 1, 16045, 1 },
        { "dc over", 1, 0, 5, 1, P::DCVoltageParameter, 7, 1, 0, 5, 5, 16047, 1 },
        { "dc under", 1, 0, 5, 1, P::DCVoltageParameter, -7, 1, 0, 5, -5, 16047, 1 },
        { "limit under amplitude and offset", 3, 1, 5, 1, P::VoltageLimitParameter, 2, 2, 0, 2, 1, 16046, 1 },
        { "limit under the offset only", 1, 3, 5, 1, P::VoltageLimitParameter, 3, 1, 2, 3, 1, 16046, 1 },
        { "limit under a positive dc", 1, 0, 5, 3, P::VoltageLimitParameter, 2, 1, 0, 2, 2, 16046, 1 },
        { "limit under a negative dc", 1, 0, 5, -3, P::VoltageLimitParameter, 2, 1, 0, 2, -2, 16046, 1 },
        { "limit raised", 1, 0, 5, 1, P::VoltageLimitParameter, 8, 1, 0, 8, 1, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // One panel runs through all the rows, so the stack is emptied to count just this row's
        // steps.
        Stack()->clear();
        Voltages(c.mA, c.mO, c.mL, c.mD);
        switch (c.mKind) {
        case P::AmplitudeParameter:
            // The absolute offset and the amplitude together may not exceed the limit. With an
            // offset of -2 and a limit of 5 there is room for 3, so a typed 4 becomes 3.
            mPanel->OnAmplitudeChanged(c.mValue, Input::TextInput);
            break;
        case P::OffsetParameter:
            // Here the offset gives way and the amplitude stays. An amplitude of 3 under a limit
            // of 5 leaves 2, and the sign is kept, so 3 becomes 2 and -3 becomes -2.
            mPanel->OnVoltageOffsetChanged(c.mValue, Input::TextInput);
            break;
        case P::DCVoltageParameter:
            // The DC voltage is held against the limit by itself, without the amplitude or offset:
            // -7 under a limit of 5 becomes -5.
            mPanel->OnDCVoltageChanged(c.mValue, Input::TextInput);
            break;
        default:
            // A lower limit corrects the other values: the amplitude is cut to the limit first and
            // the offset gets what is left. From amplitude 3 and offset 1, a limit of 2 gives
            // amplitude 2 and offset 0; from 1 and 3, a limit of 3 keeps the amplitude and gives
            // offset 2.
            mPanel->OnVoltageLimitChanged(c.mValue, Input::TextInput);
            break;
        }
        // This has to refer to the panel's live record and not to a copy, because the checks after
        // the undo read the restored values through it.
        const SignalGeneratorSettings& s = mPanel->GetSettings();
        EXPECT_EQ(s.mAmplitude, c.mA2);
        EXPECT_EQ(s.mVOffset, c.mO2);
        EXPECT_EQ(s.mVLimit, c.mL2);
        EXPECT_EQ(s.mDCVoltage, c.mD2);
        EXPECT_EQ(Warning(), c.mWarning ? ZResourceManager::GetString(c.mWarning) : QString());
        ASSERT_EQ(Stack()->count(), c.mSteps);
        // Without a command there is nothing to undo, and the stack is empty.
        if (c.mSteps == 0)
            continue;
        // One undo has to bring back the corrected values along with the edited one, such as the
        // amplitude and offset that a lower limit reduced.
        Stack()->undo();
        EXPECT_EQ(s.mAmplitude, c.mA);
        EXPECT_EQ(s.mVOffset, c.mO);
        EXPECT_EQ(s.mVLimit, c.mL);
        EXPECT_EQ(s.mDCVoltage, c.mD);
        EXPECT_EQ(mPanel->GetOffsetRow()->GetEditor()->Value(), c.mO) << "undo sets the editors";
    }
}

// Steps by arrow key on one editor are one undo step; typed values are one step each; an edit while
// an undo runs makes no command.
TEST_F(SignalGeneratorValuePathTest, ArrowStepsMergeTypedValuesDoNot)
{
    ASSERT_EQ(mPanel->GetSettings().mFrequency, 1000.0);
    for (double hertz : { 1001.0, 1002.0, 1003.0, 1004.0, 1005.0 })
        mPanel->OnFrequencyChanged(hertz, Input::ArrowKeyInput);
    // Merging concerns the stack alone: every arrow step still reaches the output at once.
    EXPECT_EQ(mOutput.mCalls,
        (QStringList { "SetFrequency(1001)", "SetFrequency(1002)", "SetFrequency(1003)", "SetFrequency(1004)",
            "SetFrequency(1005)" }));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_TRUE(Stack()->text(0).contains(ZResourceManager::GetString(16006)))
        << Stack()->text(0).toStdString();
    // The merged command's text names the last value of the run, not the first.
    EXPECT_TRUE(Stack()->text(0).contains(QStringLiteral("1005"))) << Stack()->text(0).toStdString();
    EXPECT_EQ(mPanel->GetChangeCount(), 1);

    mOutput.mCalls.clear();
    // The undo goes from 1005 straight back to 1000 with a single call, without passing through
    // the steps between.
    Stack()->undo();
    EXPECT_EQ(mOutput.mCalls, QStringList { "SetFrequency(1000)" });
    EXPECT_EQ(mPanel->GetChangeCount(), 0);
    Stack()->redo();
    // Pushing a command onto a QUndoStack already runs its redo once, so this is the second redo
    // of the same command.
    EXPECT_EQ(mPanel->GetFrequencyRow()->GetValueEditor()->Value(), 1005.0) << "a later redo sets the editor";

    Stack()->clear();
    mPanel->OnFrequencyChanged(2000.0, Input::TextInput);
    mPanel->OnFrequencyChanged(3000.0, Input::TextInput);
    EXPECT_EQ(Stack()->count(), 2);

    // A wheel step after arrow steps, or on another parameter, is a step of its own.
    Stack()->clear();
    mPanel->OnFrequencyChanged(3001.0, Input::ArrowKeyInput);
    // The wheel step differs from the arrow step before it in input type, and the phase step
    // differs from the wheel step in parameter. Either difference is enough to prevent a merge,
    // which gives three steps.
    mPanel->OnFrequencyChanged(3002.0, Input::WheelInput);
    mPanel->OnPhaseChanged(5.0, Input::WheelInput);
    EXPECT_EQ(Stack()->count(), 3);

    const int before = Stack()->count();
    // The flag is set by hand to imitate a running undo and has to be cleared again before the
    // checks. The edit to 4000 still changes the record and is still sent; just the command is
    // left out.
    ZUndoStack::Instance()->mUndoRedoInProgress = true;
    mOutput.mCalls.clear();
    mPanel->OnFrequencyChanged(4000.0, Input::TextInput);
    ZUndoStack::Instance()->mUndoRedoInProgress = false;
    EXPECT_EQ(Stack()->count(), before);
    EXPECT_EQ(mPanel->GetSettings().mFrequency, 4000.0);
    EXPECT_EQ(mOutput.mCalls, QStringList { "SetFrequency(4000)" });
}

// Compares the full list of calls, so a missing, extra or reordered call fails. The amplitude and
// DC voltage are given different values to show which of them is sent: wave 9 puts the DC voltage
// of 3 into SetAmplitude, while wave 1 sends the amplitude of 2.
TEST_F(SignalGeneratorValuePathTest, TheWholeRecordGoesOutInItsOrder)
{
    SignalGeneratorSettings settings = mPanel->GetSettings();
    settings.mAmplitude = 2;
    settings.mDCVoltage = 3;
    mPanel->SetSettings(settings, true, false);
    for (int wave : { 1, 9 }) {
        SCOPED_TRACE(wave);
        mPanel->ApplyWaveType(wave, true, false);
        const SignalGeneratorSettings& s = mPanel->GetSettings();
        // Choosing a wave can send calls of its own, so the list is emptied before the whole
        // record is sent.
        mOutput.mCalls.clear();
        mPanel->ApplySettingsToOutput();
        const auto number = [](double v) { return QString::number(v); };
        EXPECT_EQ(mOutput.mCalls,
            (QStringList { QStringLiteral("SetWaveType(%1)").arg(wave),
                QStringLiteral("SetAmplitude(%1)").arg(wave == 9 ? 3 : 2),
                "SetFrequency(" + number(s.mFrequency) + ")", "SetPhase(" + number(s.mPhase) + ")",
                "SetPercent(" + number(s.mPercent) + ")", "SetDutyCycle(" + number(s.mDutyCycle) + ")",
                "SetVoltageOffset(" + number(s.mVOffset) + ")", "SetVoltageLimit(" + number(s.mVLimit) + ")",
                QStringLiteral("SetCurrentLimitType(%1)").arg(s.mALimit),
                QStringLiteral("SetSweepType(%1)").arg(s.mSweepType),
                "SetInitialFrequency(" + number(s.mInitFreq) + ")",
                "SetFinalFrequency(" + number(s.mFinalFreq) + ")",
                "SetStepFrequency(" + number(s.mStepFreq) + ")",
                "SetSweepDuration(" + number(s.mDuration) + ")" }));
    }
}

// The wave combo's command: the first redo leaves the combo as the user left it and sends; undo
// selects the old wave again.
TEST_F(SignalGeneratorValuePathTest, ComboCommandsSendAndUndoSelects)
{
    QComboBox* waves = mPanel->GetWaveCombo();
    ASSERT_NE(waves, nullptr);
    const int square = waves->findData(2);
    waves->setCurrentIndex(square);
    // The handler takes the combo's index, not the wave number, hence the findData. The combo is
    // moved beforehand because that is the state a user's choice leaves behind.
    mPanel->OnSelectWaveformType(square);
    EXPECT_EQ(mPanel->GetSettings().mWaveType, 2);
    EXPECT_EQ(mOutput.mCalls, (QStringList { "SetWaveType(2)", "SetAmplitude(1)" }));
    EXPECT_FALSE(mPanel->GetDutyCycleRow()->isHidden()) << "the square wave's rows";
    ASSERT_EQ(Stack()->count(), 1);
    mOutput.mCalls.clear();
    mPanel->OnSelectWaveformType(square);
    EXPECT_EQ(Stack()->count(), 1) << "the same wave again makes no command";

    Stack()->undo();
    EXPECT_EQ(waves->currentData().toInt(), 1);
    EXPECT_EQ(mPanel->GetSettings().mWaveType, 1);
    EXPECT_TRUE(mPanel->GetDutyCycleRow()->isHidden());
    // The list was last cleared before the repeated choice of the square wave, so this also shows
    // that the repeat sent nothing.
    EXPECT_EQ(mOutput.mCalls, (QStringList { "SetWaveType(1)", "SetAmplitude(1)" }));

    QComboBox* limits = mPanel->GetCurrentLimitCombo();
    ASSERT_NE(limits, nullptr);
    mOutput.mCalls.clear();
    mPanel->OnSelectCurrentLimitType(limits->findData(2));
    EXPECT_EQ(mOutput.mCalls, QStringList { "SetCurrentLimitType(2)" });
    Stack()->undo();
    EXPECT_EQ(limits->currentData().toInt(), 0);
    EXPECT_EQ(mPanel->GetSettings().mALimit, 0);
}

// A command whose panel went does nothing on undo and redo.
TEST_F(SignalGeneratorValuePathTest, CommandsOfAGonePanelDoNothing)
{
    mPanel->OnFrequencyChanged(2000.0, Input::TextInput);
    mPanel->OnSelectWaveformType(mPanel->GetWaveCombo()->findData(3));
    ASSERT_EQ(Stack()->count(), 2);
    // The commands stay on the stack while their panel is destroyed. The output is still alive, so
    // any call they made would be recorded, and clearing the list afterwards leaves out whatever
    // the destruction itself sent.
    mPanel.reset();
    mOutput.mCalls.clear();
    Stack()->undo();
    Stack()->undo();
    Stack()->redo();
    Stack()->redo();
    EXPECT_TRUE(mOutput.mCalls.isEmpty()) << mOutput.mCalls.join(QStringLiteral(", ")).toStdString();
}

// The hardware's events: a new maximum of the limit corrects the voltages without an undo step, a bad
// maximum is ignored; the RMS reading with three digits; the over-current label; one handler per event
// however often the output is bound.
TEST_F(SignalGeneratorValuePathTest, OutputEventsReachThePanel)
{
    Voltages(2, 2, 5, 1);
    Stack()->clear();
    mOutput.mCalls.clear();
    Korvel::VoltageLimitChangedEventArgs lowered(3.0);
    // The limit falls from 5 to 3. The amplitude of 2 still fits and leaves 1 for the offset, so
    // the limit and the offset are sent and the unchanged amplitude and DC voltage are not.
    mOutput.VoltageLimitChanged.Raise(mOutput, lowered);
    EXPECT_EQ(mPanel->GetSettings().mVLimit, 3.0);
    EXPECT_EQ(mPanel->GetSettings().mVOffset, 1.0);
    EXPECT_EQ(mPanel->GetLimitRow()->GetEditor()->Value(), 3.0);
    EXPECT_EQ(mOutput.mCalls, (QStringList { "SetVoltageLimit(3)", "SetVoltageOffset(1)" }));
    EXPECT_EQ(Warning(), ZResourceManager::GetString(16046));

    Korvel::VoltageLimitChangedEventArgs raised(15.0);
    mOutput.VoltageLimitChanged.Raise(mOutput, raised);
    EXPECT_EQ(mPanel->GetSettings().mVLimit, 15.0);
    EXPECT_EQ(Warning(), QString());
    // Zero, a negative number and NaN are not usable as a limit, so the 15 from before has to
    // remain.
    for (double bad : { 0.0, -1.0, std::nan("") }) {
        Korvel::VoltageLimitChangedEventArgs ignored(bad);
        mOutput.VoltageLimitChanged.Raise(mOutput, ignored);
        EXPECT_EQ(mPanel->GetSettings().mVLimit, 15.0) << bad;
    }
    EXPECT_EQ(Stack()->count(), 0) << "the hardware's limit is no user change";

    DeclaredOutput other;
    DeclareGenerator(other);
    // Binding to another output has to take the handlers off the previous one, and binding the
    // same output twice must not add a second set. The panel ends on mOutput because the local
    // output is destroyed before TearDown destroys the panel.
    mPanel->BindOutput(&other, false);
    mPanel->BindOutput(&mOutput, false);
    mPanel->BindOutput(&mOutput, false);
    EXPECT_EQ(mOutput.RMSChanged.HandlerCount(), 1);
    EXPECT_EQ(other.RMSChanged.HandlerCount(), 0);

    auto* rms = mPanel->findChild<QLabel*>(QStringLiteral("RMSValueLabel"));
    ASSERT_NE(rms, nullptr);
    Korvel::RMSChangedEventArgs reading(0.012345);
    mOutput.RMSChanged.Raise(mOutput, reading);
    // The space after the number is part of the check: it shows that the digits stop at 0.0123.
    EXPECT_TRUE(rms->text().startsWith(QStringLiteral("RMS 0.0123 "))) << rms->text().toStdString();
    Korvel::RMSChangedEventArgs invalid(std::nan(""));
    mOutput.RMSChanged.Raise(mOutput, invalid);
    EXPECT_FALSE(rms->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive))
        << rms->text().toStdString();

    auto* overcurrent = mPanel->findChild<QLabel*>(QStringLiteral("OvercurrentLabel"));
    ASSERT_NE(overcurrent, nullptr);
    for (bool flag : { true, false }) {
        Korvel::OvercurrentChangedEventArgs state(flag);
        mOutput.OvercurrentChanged.Raise(mOutput, state);
        EXPECT_EQ(overcurrent->isHidden(), !flag);
    }
}

} // namespace
