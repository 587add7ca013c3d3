/*
 * Checks how the signal generator panel builds and arranges itself from what an output declares:
 * which rows and combos exist, which of them are shown for a wave and a sweep, and which values it
 * starts with. Most tests fill a DeclaredOutput, construct a panel on it and then read the panel
 * through its getters. The declarations have to be finished before the construction, because the
 * panel takes its starting values from them there. Two fixture helpers serve the visibility test:
 * one sets the wave and sweep, the other condenses the visible rows into a short string.
 */
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/PrintQString.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using P = OrvikOutput::Parameter;

// Every parameter of the panel declared, the fourteen waves offered.
void DeclareAll(DeclaredOutput& output)
{
    for (int kind = P::WaveformParameter; kind <= P::DutyCycleParameter; ++kind)
        output.Declare(kind, 0.001, 10000.0, 1.0);
    output.mParameters[P::WaveformParameter].mValue = 1;
    // Zero means no sweep. The default of 1 from the loop would start the panel with the sweep
    // rows in place of the frequency row.
    output.mParameters[P::SweepTypeParameter].mValue = 0;
    output.mParameters[P::CurrentLimitParameter].mValue = 1;
    for (int wave = 1; wave <= 14; ++wave)
        output.mWaves << wave;
}

// Adds helpers alone and no state; each test makes its own outputs and panels. An output is
// declared before its panel, so the panel is destroyed first.
class SignalGeneratorWidgetTest : public StarterCatalogFixture
{
protected:
    // The rows shown, by a letter each: Frequency, Phase, dUty cycle, Dc, Amplitude, pErcent, Offset,
    // Sweep rows (all four), and W for the sweep combo.
    static QString Shown(SignalGeneratorWidget& panel)
    {
        QString shown;
        const auto add = [&shown](QWidget* row, QChar letter) {
            // A row that was never created counts as not shown. isHidden tells whether the row
            // itself was hidden, which also works while the panel is not on screen.
            if (row && !row->isHidden())
                shown += letter;
        };
        add(panel.GetFrequencyRow(), QLatin1Char('F'));
        add(panel.GetPhaseRow(), QLatin1Char('P'));
        add(panel.GetDutyCycleRow(), QLatin1Char('U'));
        add(panel.GetDCVoltageRow(), QLatin1Char('D'));
        add(panel.GetAmplitudeRow(), QLatin1Char('A'));
        add(panel.GetPercentRow(), QLatin1Char('E'));
        add(panel.GetOffsetRow(), QLatin1Char('O'));
        // The four sweep rows are expected to appear or vanish together. If just two were shown
        // the text would contain "?2", which matches no expected string and tells how many there
        // were.
        int sweeps = 0;
        for (SignalGeneratorNumPlaceWidget* row : panel.GetSweepRows())
            sweeps += row->isHidden() ? 0 : 1;
        if (sweeps == 4)
            shown += QLatin1Char('S');
        else if (sweeps != 0)
            shown += QStringLiteral("?%1").arg(sweeps);
        add(panel.GetSweepCombo(), QLatin1Char('W'));
        return shown;
    }
    // Changes the wave and the sweep in the panel's present record and hands it back, so the other
    // settings carry over from one case to the next.
    static void Show(SignalGeneratorWidget& panel, int wave, int sweep)
    {
        SignalGeneratorSettings settings = panel.GetSettings();
        settings.mWaveType = wave;
        settings.mSweepType = sweep;
        panel.SetSettings(settings, true, false);
    }
};

TEST_F(SignalGeneratorWidgetTest, TheRowsShownFollowTheWaveAndTheSweep)
{
    DeclaredOutput output;
    DeclareAll(output);
    SignalGeneratorWidget panel(nullptr, &output);
    ASSERT_NE(panel.GetWaveCombo(), nullptr);
    EXPECT_EQ(panel.GetWaveCombo()->count(), 14);
    EXPECT_EQ(Shown(panel), QStringLiteral("FPAOW")) << "a sine at first";
    // A nonzero sweep replaces the frequency row by the four sweep rows, as in wave 1 going from
    // FPAOW to PAOSW. Waves 9 and 10 show the same rows whatever the sweep is, and the sweep combo
    // is hidden for them too. Waves 2 and 6 add the duty cycle, and wave 12 adds the percent row.
    const struct
    {
        int mWave;
        int mSweep;
        const char* mShown;
    } cases[] = {
        { 9, 0, "D" },
        { 10, 0, "EO" },
        { 2, 0, "FPUAOW" },
        { 6, 0, "FPUAOW" },
        { 1, 0, "FPAOW" },
        { 1, 2, "PAOSW" },
        { 3, 1, "PAOSW" },
        { 9, 1, "D" },
        { 10, 3, "EO" },
        { 12, 0, "FPAEOW" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("wave %1 sweep %2").arg(c.mWave).arg(c.mSweep).toStdString());
        // The same panel is used for all cases, so each one must also undo what the one before it
        // showed or hid. Wave 9 with sweep 1, for example, follows a case in which the sweep rows
        // were visible.
        Show(panel, c.mWave, c.mSweep);
        EXPECT_EQ(Shown(panel), QString::fromLatin1(c.mShown));
        EXPECT_EQ(panel.GetWaveCombo()->currentData().toInt(), c.mWave);
    }
    // A row's label goes with it.
    Show(panel, 9, 0);
    // The label has to be hidden in its own right, since isHidden does not report a widget that is
    // merely out of sight through its parent.
    EXPECT_TRUE(panel.GetFrequencyRow()->GetLabel()->isHidden());
    EXPECT_FALSE(panel.GetDCVoltageRow()->GetLabel()->isHidden());
}

// Sends wheel events straight to the combos, so that scrolling over the panel cannot alter the
// output's settings by accident.
TEST_F(SignalGeneratorWidgetTest, TheMouseWheelOverAComboChangesNothing)
{
    DeclaredOutput output;
    DeclareAll(output);
    SignalGeneratorWidget panel(nullptr, &output);
    panel.show();
    for (QComboBox* combo : { panel.GetWaveCombo(), panel.GetSweepCombo(), panel.GetCurrentLimitCombo() }) {
        ASSERT_NE(combo, nullptr);
        // Index 1 leaves an entry above it, so a wheel step upwards would have somewhere to go and
        // would be noticed.
        combo->setCurrentIndex(1);
        // In Qt 120 stands for one usual wheel notch, in eighths of a degree; both directions are
        // tried.
        for (int delta : { -120, 120 }) {
            QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
            EXPECT_EQ(combo->currentIndex(), 1) << combo->currentText().toStdString();
        }
    }
}

// Goes from no output to a full one. A control whose parameter is not declared is not created at
// all, so its getter returns null and callers have to check for that. Each block destroys its
// panel before the next is built.
TEST_F(SignalGeneratorWidgetTest, RowsExistOnlyForDeclaredParameters)
{
    {
        SignalGeneratorWidget empty(nullptr, nullptr);
        EXPECT_TRUE(empty.findChildren<QWidget*>().isEmpty()) << "without an output the panel stays empty";
    }
    {
        DeclaredOutput bare;
        SignalGeneratorWidget panel(nullptr, &bare);
        EXPECT_EQ(panel.GetWaveCombo(), nullptr);
        EXPECT_EQ(panel.GetSweepCombo(), nullptr);
        EXPECT_EQ(panel.GetFrequencyRow(), nullptr);
        EXPECT_EQ(panel.GetAmplitudeRow(), nullptr);
        EXPECT_EQ(panel.GetLimitsButton(), nullptr);
        // The switch and the two labels depend on no parameter, so even an output that declares
        // nothing gets them.
        EXPECT_NE(panel.GetSwitch(), nullptr);
        EXPECT_NE(panel.findChild<QLabel*>(QStringLiteral("RMSValueLabel")), nullptr);
        EXPECT_NE(panel.findChild<QLabel*>(QStringLiteral("OvercurrentLabel")), nullptr);
        EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("OvercurrentLabel"))->isHidden());
    }
    {
        DeclaredOutput limitedOnly;
        limitedOnly.Declare(P::CurrentLimitParameter, 0, 2, 1);
        SignalGeneratorWidget panel(nullptr, &limitedOnly);
        EXPECT_EQ(panel.GetLimitsButton(), nullptr) << "the current-limit type alone makes no section";
        EXPECT_EQ(panel.GetCurrentLimitCombo(), nullptr);
    }
    {
        DeclaredOutput limitOnly;
        // The voltage limit is what brings the section into being. Alone it gives the button a
        // different text from the one used when the current-limit type is declared as well.
        limitOnly.Declare(P::VoltageLimitParameter, 0, 10, 5);
        SignalGeneratorWidget panel(nullptr, &limitOnly);
        ASSERT_NE(panel.GetLimitsButton(), nullptr);
        EXPECT_EQ(panel.GetLimitsButton()->text(), ZResourceManager::GetString(16011));
        EXPECT_EQ(panel.GetSettings().mVLimit, 5.0);
    }
    DeclaredOutput full;
    DeclareAll(full);
    SignalGeneratorWidget panel(nullptr, &full);
    ASSERT_NE(panel.GetLimitsButton(), nullptr);
    EXPECT_EQ(panel.GetLimitsButton()->objectName(), QStringLiteral("SGWidgetButtonController"));
    EXPECT_EQ(panel.GetLimitsButton()->text(), ZResourceManager::GetString(16004));
    EXPECT_TRUE(panel.GetSettings().mLimitsOpen);
    EXPECT_EQ(panel.GetSettings().mALimit, 1) << "the output's current-limit type";
    // Folding the section has to do two things, hide the frame and store the state in the settings
    // record, and both are checked in each direction.
    panel.SetLimitsExpanded(false);
    EXPECT_TRUE(panel.GetLimitsFrame()->isHidden());
    EXPECT_FALSE(panel.GetSettings().mLimitsOpen);
    // A click shows the section again.
    panel.GetLimitsButton()->click();
    EXPECT_FALSE(panel.GetLimitsFrame()->isHidden());
    EXPECT_TRUE(panel.GetSettings().mLimitsOpen);
}

// A reported wave has to lie within 1 to 14. Values just outside either end, 0 and 15, fall back
// to wave 1, while 3 is kept, and the combo has to agree with the record.
TEST_F(SignalGeneratorWidgetTest, AnUnclaimedOutputWithAWaveOutsideTheTableStartsWithSine)
{
    for (double reported : { 0.0, 15.0, 3.0 }) {
        SCOPED_TRACE(reported);
        DeclaredOutput output;
        DeclareAll(output);
        output.mParameters[P::WaveformParameter].mValue = reported;
        SignalGeneratorWidget panel(nullptr, &output);
        const int expected = reported == 3.0 ? 3 : 1;
        EXPECT_EQ(panel.GetSettings().mWaveType, expected);
        EXPECT_EQ(panel.GetWaveCombo()->currentData().toInt(), expected);
    }
}

// Switching the unit changes what the field displays but not the value the editor reports: 1500
// hertz is displayed as 1.5 and Value still returns 1500.
TEST_F(SignalGeneratorWidgetTest, AKilohertzRowShowsTheSameFrequencyScaled)
{
    DeclaredOutput output;
    DeclareAll(output);
    output.mParameters[P::FrequencyParameter].mValue = 1500.0;
    SignalGeneratorWidget panel(nullptr, &output);
    ASSERT_NE(panel.GetFrequencyRow(), nullptr);
    EXPECT_EQ(panel.GetSettings().mFrequency, 1500.0);
    ZNumberPlaceUnitEditor* editor = panel.GetFrequencyRow()->GetValueEditor();
    ASSERT_NE(editor, nullptr);
    ZNumberPlaceEdit* field = editor->GetPlaceEdit();
    EXPECT_DOUBLE_EQ(field->GetValue(), 1500.0);
    const int place = field->GetPlace();
    editor->SetUnitIndex(1);
    EXPECT_DOUBLE_EQ(field->GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(editor->Value(), 1500.0) << "values stay in hertz";
    // A kilohertz is a thousand hertz, so the selected digit moves three places to keep the same
    // weight: the 1 hertz digit at place 0 becomes the 0.001 kilohertz digit at place -3. Likewise
    // the declared minimum of 0.001 hertz is 0.000001 kilohertz, which agrees with the lowest
    // place of -6.
    EXPECT_EQ(field->GetPlace(), place - 3);
    EXPECT_EQ(field->GetMinimumPlace(), -6);
}

// The type-9 output runs automatically; its panel switch starts in the automatic off mode.
TEST_F(SignalGeneratorWidgetTest, AFunctionGeneratorStartsAutomatic)
{
    DeclaredOutput output(9);
    DeclareAll(output);
    SignalGeneratorWidget panel(nullptr, &output);
    EXPECT_TRUE(panel.UsesAuto());
    EXPECT_EQ(panel.GetOutputMode(), OutputResourceToolWidget::AutoOffMode);
    DeclaredOutput plain(1);
    DeclareAll(plain);
    // A type-1 output with the same declarations is not automatic, so the difference comes from
    // the type and not from the parameters.
    EXPECT_FALSE(SignalGeneratorWidget(nullptr, &plain).UsesAuto());
}

} // namespace
