/*
 * Writes into the fields of a range dialog as a user would and reads back the range text, the
 * hints and the state of the OK button. Built without arguments, the dialog creates a new range
 * and has its defaults at once; built with true as second argument, it takes mode, bounds and step
 * from the caller, and EnsureSetUp then puts them into the fields. Edits and mode switches are
 * expected to take effect immediately. Except in the last test, the dialog is used without being
 * run.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// A bound without end is typed as a sign followed by the infinity character U+221E.
const QString PlusInfinity = QStringLiteral("+") + QChar(0x221E);
const QString MinusInfinity = QStringLiteral("-") + QChar(0x221E);

class ModelRangeDialogTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        // The expected texts use a decimal point, so the number format is fixed here and does not
        // follow the machine's language.
        UseEnglishNumberTexts();
    }

    static bool OkEnabled(ModelRangeDialog& dialog)
    {
        return dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
    }
};

TEST_F(ModelRangeDialogTest, CreateModeOpensOnAHundredStepsFromZeroToTen)
{
    ModelRangeDialog dialog;
    EXPECT_EQ(dialog.startValue->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.endValue->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.stepCount->text(), QStringLiteral("100"));
    EXPECT_TRUE(dialog.radio_count->isChecked());
    EXPECT_TRUE(dialog.stepCount->isEnabled());
    EXPECT_FALSE(dialog.stepSize->isEnabled());
    // isHidden is true only for a widget that was hidden itself. isVisible would be false for
    // every field, since the dialog is never shown.
    EXPECT_TRUE(dialog.AllRealNumbers->isHidden());
    EXPECT_EQ(dialog.hintLabel->text(), ZResourceManager::GetString(15479));
    EXPECT_EQ(
        dialog.formatLabel->text(), ZResourceManager::GetString(15482) + QStringLiteral("{0 .. 10;100}"));
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(15483));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ModelRangeEditor"));
    // findChild goes by object name, so this checks the names and not just the members used above.
    for (const char* name : { "startValue", "endValue", "stepCount", "stepSize", "radio_count", "radio_size",
             "hintLabel", "formatLabel", "buttonBox" })
        EXPECT_NE(dialog.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(OkEnabled(dialog));
}

TEST_F(ModelRangeDialogTest, StepSizeModeShowsItsHintAndFollowsTheEdits)
{
    ModelRangeDialog dialog;
    // click() acts like the user's click and emits clicked, whereas setChecked would emit only
    // toggled.
    dialog.radio_size->click();
    EXPECT_TRUE(dialog.stepSize->isEnabled());
    EXPECT_FALSE(dialog.stepCount->isEnabled());
    EXPECT_EQ(dialog.hintLabel->text(), ZResourceManager::GetJoinedStrings(15486, 15487, false));
    // The end now lies below the start of 0, so the step size of 1 is written as -1: the sign
    // comes from the direction of the range.
    dialog.endValue->setText(QStringLiteral("-5"));
    EXPECT_EQ(
        dialog.formatLabel->text(), ZResourceManager::GetString(15482) + QStringLiteral("{0 .. -5;-1}"));
}

TEST_F(ModelRangeDialogTest, RangeTextByModeAndBounds)
{
    const struct
    {
        // 0 is a range by step count and 1 a range by step size; the mode also selects which step
        // field the loop fills.
        int mMode;
        // The stored bounds are the caller's values. They stand in for a typed bound that the mode
        // cannot use.
        double mStoredStart;
        double mStoredEnd;
        QString mStart;
        QString mEnd;
        QString mStep;
        QString mText;
    } rows[] = {
        // An endless end is a valid step-size range; its direction is still known.
        { 1, 0, 10, QStringLiteral("2"), PlusInfinity, QStringLiteral("0.5"),
            QStringLiteral("{2 .. ") + PlusInfinity + QStringLiteral(";+0.5}") },
        // A step-size range cannot start at infinity: the stored start comes back.
        { 1, 3, 10, MinusInfinity, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("{3 .. 1;-1}") },
        // A counted range needs finite bounds.
        { 0, 1, 7, MinusInfinity, PlusInfinity, QStringLiteral("20"), QStringLiteral("{1 .. 7;20}") },
        { 0, 0, 10, QStringLiteral("-2.5"), QStringLiteral("2.5"), QStringLiteral("5"),
            QStringLiteral("{-2.5 .. 2.5;5}") },
    };
    for (const auto& row : rows) {
        ModelRangeDialog dialog(nullptr, true);
        dialog.SetMode(row.mMode);
        dialog.SetStart(row.mStoredStart);
        dialog.SetEnd(row.mStoredEnd);
        // Comes after the setters, which supply its values, and before the typing, which replaces
        // what it put into the fields.
        dialog.EnsureSetUp();
        dialog.startValue->setText(row.mStart);
        dialog.endValue->setText(row.mEnd);
        (row.mMode == 0 ? dialog.stepCount : dialog.stepSize)->setText(row.mStep);
        // In the second row the typed start is minus infinity, so the stored 3 is used; from 3
        // down to 1 the step of 1 becomes -1, giving "{3 .. 1;-1}". In the third row both bounds
        // fall back, giving 1 to 7.
        EXPECT_EQ(dialog.RangeText(), row.mText) << row.mStart.toStdString() << " " << row.mEnd.toStdString();
        // A bound that had to be replaced does not switch OK off.
        EXPECT_TRUE(OkEnabled(dialog)) << row.mText.toStdString();
    }
}

TEST_F(ModelRangeDialogTest, EditModeTakesTheCallersValues)
{
    ModelRangeDialog dialog(nullptr, true);
    dialog.SetMode(1);
    dialog.SetStart(-1);
    dialog.SetEnd(1);
    dialog.SetStepSize(0);
    dialog.EnsureSetUp();
    // A repeated call has to be harmless: the values below are the same as after the first.
    dialog.EnsureSetUp();
    EXPECT_TRUE(dialog.radio_size->isChecked());
    EXPECT_EQ(dialog.stepSize->text(), QStringLiteral("1")) << "a step of 0 shows 1";
    EXPECT_EQ(dialog.RangeText(), QStringLiteral("{-1 .. 1;+1}"));

    ModelRangeDialog negative(nullptr, true);
    negative.SetMode(1);
    negative.SetStepSize(-0.25);
    negative.EnsureSetUp();
    // The field shows the size without its sign, because the direction of the bounds decides the
    // sign in the range text.
    EXPECT_EQ(negative.stepSize->text(), QStringLiteral("0.25"));

    // Without a step button of its own, "no step" keeps the count checked and both step edits off.
    ModelRangeDialog continuous(nullptr, true);
    continuous.SetMode(2);
    continuous.EnsureSetUp();
    EXPECT_TRUE(continuous.radio_count->isChecked());
    EXPECT_FALSE(continuous.stepCount->isEnabled());
    EXPECT_FALSE(continuous.stepSize->isEnabled());
    EXPECT_TRUE(continuous.hintLabel->text().isEmpty());
    // The text still has the form of a counted range, with the default of 100 steps, although
    // neither step field can be edited.
    EXPECT_EQ(continuous.RangeText(), QStringLiteral("{0 .. 10;100}"));
}

TEST_F(ModelRangeDialogTest, OkStaysOffForStepsThatGiveNoRange)
{
    const struct
    {
        bool mBySize;
        QString mStep;
        QString mStart;
        // The end stays at its default of 10 in all rows. A count of 10000000 is accepted and
        // 99999999 is not; a size of 0.001 is accepted and 0.0001 is not. A lone "-" or an empty
        // start switches OK off, but minus infinity does not, because the stored start can replace
        // it.
        bool mOk;
    } rows[] = {
        { false, QString(), QStringLiteral("0"), false },
        { false, QStringLiteral("0"), QStringLiteral("0"), false },
        { false, QStringLiteral("99999999"), QStringLiteral("0"), false },
        { false, QStringLiteral("10000000"), QStringLiteral("0"), true },
        { true, QStringLiteral("+0"), QStringLiteral("0"), false },
        { true, QStringLiteral("0.0001"), QStringLiteral("0"), false },
        { true, QStringLiteral("-"), QStringLiteral("0"), false },
        { true, QStringLiteral("0.001"), QStringLiteral("0"), true },
        { false, QStringLiteral("5"), QStringLiteral("-"), false },
        { false, QStringLiteral("5"), QString(), false },
        { false, QStringLiteral("5"), MinusInfinity, true },
    };
    for (const auto& row : rows) {
        ModelRangeDialog dialog;
        if (row.mBySize)
            dialog.radio_size->click();
        dialog.startValue->setText(row.mStart);
        (row.mBySize ? dialog.stepSize : dialog.stepCount)->setText(row.mStep);
        EXPECT_EQ(OkEnabled(dialog), row.mOk)
            << row.mStep.toStdString() << " start " << row.mStart.toStdString();
    }
}

TEST_F(ModelRangeDialogTest, ModeSwitchReplacesBoundsThatAreNotNumbers)
{
    ModelRangeDialog dialog(nullptr, true);
    dialog.SetStart(4);
    dialog.SetEnd(8);
    dialog.EnsureSetUp();
    // A lone "-" is no number, so the switch restores the stored 4. Infinity counts as a bound and
    // stays in the field; the stored 8 does not replace it there.
    dialog.startValue->setText(QStringLiteral("-"));
    dialog.endValue->setText(PlusInfinity);
    dialog.radio_count->click();
    EXPECT_EQ(dialog.startValue->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog.endValue->text(), PlusInfinity);
}

// In German a bound typed with the decimal comma is a number: switching the mode keeps it, and the range
// takes it.
TEST_F(ModelRangeDialogTest, InGermanAModeSwitchKeepsABoundWithTheDecimalComma)
{
    UseProgramLanguage(QStringLiteral("dex"));
    {
        // The inner block destroys the dialog before the number texts go back to English, so it
        // lives in one language only.
        ModelRangeDialog dialog(nullptr, true);
        dialog.SetStart(4);
        dialog.SetEnd(8);
        dialog.EnsureSetUp();
        dialog.startValue->setText(QStringLiteral("0,75"));
        dialog.endValue->setText(QStringLiteral("2,5"));
        // Switching to step size and back puts the typed bounds through two mode changes; a bound
        // not read as a number would return as 4 or 8.
        dialog.radio_size->click();
        dialog.radio_count->click();
        EXPECT_EQ(dialog.startValue->text(), QStringLiteral("0,75"));
        EXPECT_EQ(dialog.endValue->text(), QStringLiteral("2,5"));
        EXPECT_TRUE(OkEnabled(dialog));
        EXPECT_TRUE(dialog.RangeText().contains(QStringLiteral("0,75"))) << qPrintable(dialog.RangeText());
    }
    // The language applies beyond this dialog, so the English number texts are restored for what
    // runs next.
    UseEnglishNumberTexts();
}

TEST_F(ModelRangeDialogTest, RunsThroughTheAskerWithTheScriptsEdits)
{
    ScriptedAsker asker;
    asker.AnswerDialog(QStringLiteral("ModelRangeEditor"), [](QDialog& shown) {
        // The cast relies on the object name: the script answers for "ModelRangeEditor", the name
        // that ModelRangeDialog gives itself.
        auto& dialog = static_cast<ModelRangeDialog&>(shown);
        dialog.endValue->setText(QStringLiteral("4"));
        dialog.stepCount->setText(QStringLiteral("8"));
        return int(QDialog::Accepted);
    });
    ModelRangeDialog dialog;
    // RunDialog returns what the script returned. The dialog outlives the run, so its range can be
    // read afterwards: the untouched start of 0 with the scripted 4 and 8 gives "{0 .. 4;8}".
    ASSERT_EQ(IUserAsker::Instance().RunDialog(&dialog), int(QDialog::Accepted));
    EXPECT_EQ(dialog.RangeText(), QStringLiteral("{0 .. 4;8}"));
}

} // namespace
