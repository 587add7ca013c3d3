/*
 * Tests the small widgets of the curve fit editor one by one. They are built on a bare panel,
 * given a scripted fit, a null fit or plain text, and then asked for their labels, button states
 * and signals. SetUp loads the short text table the expected captions come from, and TearDown
 * loads an empty one. Clicks and events are delivered synchronously, so a result can be checked on
 * the next line.
 */
#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"
#include "CrossPlatform/graphtools/CurveFitTitleWidget.h"
#include "CrossPlatform/graphtools/FitResultsWidget.h"
#include "CrossPlatform/graphtools/NumberOfTermsWidget.h"
#include "CrossPlatform/graphtools/ProgressStatusWidget.h"
#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class CurveFitEditorWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramLanguage(QStringLiteral("enu"));
        QByteArray table;
        const QList<QPair<int, const char*>> texts = {
            { 18120, "Terms: %1" },
            { 18123, "+" },
            { 18124, "-" },
            { 18125, "Try Fit" },
            { 18127, "Cancel" },
            { 18129, "Reset" },
        };
        // A row of the table is a tag, the text's number and the text, split by tabs: 18125
        // becomes "STR_TEST", "18125", "Try Fit" and a line end.
        for (const auto& text : texts)
            table += QByteArray("STR_TEST\t") + QByteArray::number(text.first) + '\t' + text.second + '\n';
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(buffer);
    }
    void TearDown() override
    {
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    // Parent of the widgets under test. They are locals of the test body and go first, which takes
    // them off the panel, so the panel never deletes them.
    QWidget mPanel;
};

TEST_F(CurveFitEditorWidgetsTest, TheTermButtonsAreDisabledAtTheirLimits)
{
    ScriptedCurveFit fit(3);
    fit.mMinimumTerms = 2;
    fit.mMaximumTerms = 4;
    struct Case
    {
        int terms;
        bool add;
        bool remove;
    };
    // At the minimum of 2 only adding is possible, at the maximum of 4 only removing, and 3 lies
    // between and allows both.
    const Case cases[] = { { 2, true, false }, { 3, true, true }, { 4, false, true } };
    for (const Case& c : cases) {
        fit.mTerms = c.terms;
        NumberOfTermsWidget row(&fit, &mPanel);
        EXPECT_EQ(row.GetCountLabel()->text(), QStringLiteral("Terms: %1").arg(c.terms));
        EXPECT_EQ(row.GetAddButton()->isEnabled(), c.add) << c.terms;
        EXPECT_EQ(row.GetRemoveButton()->isEnabled(), c.remove) << c.terms;
        EXPECT_EQ(row.GetAddButton()->width(), 40);
        // A refresh after a change of count follows the new count both ways.
        fit.mTerms = c.terms == 2 ? 4 : 2;
        // Count 2 jumps to 4, and 3 and 4 drop to 2, so each refresh lands on a limit and has to
        // leave one button off.
        row.Refresh(&fit);
        EXPECT_EQ(row.GetAddButton()->isEnabled(), fit.mTerms < 4);
        EXPECT_EQ(row.GetRemoveButton()->isEnabled(), fit.mTerms > 2);
    }

    // Without a fit: a count of 0.
    NumberOfTermsWidget none(nullptr, &mPanel);
    EXPECT_EQ(none.GetCountLabel()->text(), QStringLiteral("Terms: 0"));
    QSignalSpy added(&none, &NumberOfTermsWidget::AddParamSignal);
    QSignalSpy removed(&none, &NumberOfTermsWidget::RemoveParamSignal);
    // A click on a disabled button does nothing, so one signal from each also shows that both stay
    // enabled without a fit.
    none.GetAddButton()->click();
    none.GetRemoveButton()->click();
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(CurveFitEditorWidgetsTest, TheFirstResultOfALinearFitTakesTheRegressionFormat)
{
    for (int type : { 1, 21, 3 }) {
        ScriptedCurveFit fit(type);
        fit.ScriptLine();
        FitResultsWidget results(&fit, &mPanel);
        ASSERT_EQ(results.GetValueLabels().size(), 3);
        // Types 1 and 21 are expected to format the first value with formatter 2, type 3 with
        // formatter 3. The last value takes formatter 3 for all three types.
        const bool linear = type != 3;
        ZNumberFormatter first = fit.GetNumberFormatter(linear ? 2 : 3);
        EXPECT_EQ(results.GetValueLabels()[0]->text(), first.FormatValue(0.999)) << type;
        ZNumberFormatter statistics = fit.GetNumberFormatter(3);
        EXPECT_EQ(results.GetValueLabels()[2]->text(), statistics.FormatValue(0.02)) << type;
    }
    FitResultsWidget empty(nullptr, &mPanel);
    EXPECT_TRUE(empty.GetValueLabels().isEmpty());
}

TEST_F(CurveFitEditorWidgetsTest, ALongValueIsElidedAndWholeInTheToolTipAndADoubleClickSelectsIt)
{
    SelectableCurveFitLabel label(&mPanel);
    const QString text(80, QLatin1Char('7'));
    SelectableCurveFitLabel::SetElidedValue(&label, text);
    EXPECT_EQ(label.toolTip(), text);
    // Eighty sevens are too wide for the label, so the shown text is cut to ValueWidth, measured
    // in the label's own font, and ends in the ellipsis character U+2026.
    EXPECT_LE(
        QFontMetrics(label.font()).horizontalAdvance(label.text()), SelectableCurveFitLabel::ValueWidth);
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
    const QString shortText = QStringLiteral("1.5");
    SelectableCurveFitLabel::SetElidedValue(&label, shortText);
    EXPECT_EQ(label.text(), shortText);

    QMouseEvent click(
        QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &click);
    EXPECT_EQ(label.selectedText(), shortText);
    EXPECT_TRUE(label.textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(CurveFitEditorWidgetsTest, TheStatusLineTakesItsColourAndTheButtonsTheirTexts)
{
    // The contrast ratio of text and background by the relative luminance of sRGB colours.
    const auto luminance = [](const QColor& c) {
        // Turns a channel from 0 to 1 into linear light. Grey 211 is 0.827 and comes out near
        // 0.651, which is then also its luminance, as the three weights below add up to 1.
        const auto channel
            = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        // The lighter colour goes on top, so the order of the arguments does not matter. White on
        // grey 211 gives 1.05 / 0.701, about 1.5, far below the 4.5 asked for; on the dark
        // background it gives about 14.6 and can stay.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    ProgressStatusWidget status(&mPanel);
    QLabel* label = status.GetLabel();
    const QColor error(255, 99, 71);
    // On the light grey of the editor white and the error's red are darkened until they read, the red
    // staying red; on a dark background white stays.
    for (const QColor& background : { QColor(240, 240, 240), QColor(211, 211, 211), QColor(40, 40, 48) }) {
        QPalette palette = mPanel.palette();
        palette.setColor(QPalette::Window, background);
        mPanel.setPalette(palette);
        status.SetText(QStringLiteral("The fit converged."), Qt::white);
        const QColor text = label->palette().color(QPalette::Active, QPalette::WindowText);
        EXPECT_GE(contrast(text, background), 4.5) << background.name().toStdString();
        EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), text);
        if (background.lightness() < 128)
            EXPECT_EQ(text, QColor(Qt::white));
        status.SetText(QStringLiteral("bad expression"), error);
        EXPECT_EQ(label->text(), QStringLiteral("bad expression"));
        const QColor shown = label->palette().color(QPalette::Active, QPalette::WindowText);
        EXPECT_GE(contrast(shown, background), 4.5) << background.name().toStdString();
        // The given red has 255 against 99 of green. Darkening all channels alike keeps that ratio
        // above 2, while a fade to grey would not.
        EXPECT_GT(shown.red(), 2 * shown.green()) << "still red";
    }

    CurveFitButtonWidget buttons(&mPanel);
    EXPECT_EQ(buttons.GetTryFitButton()->text(), QStringLiteral("Try Fit"));
    EXPECT_EQ(buttons.GetResetButton()->text(), QStringLiteral("Reset"));
    EXPECT_EQ(buttons.GetCancelButton()->text(), QStringLiteral("Cancel"));
    QSignalSpy tryFit(&buttons, &CurveFitButtonWidget::TryFitButtonClicked);
    QSignalSpy reset(&buttons, &CurveFitButtonWidget::ResetButtonClicked);
    QSignalSpy cancel(&buttons, &CurveFitButtonWidget::CancelButtonClicked);
    buttons.GetTryFitButton()->click();
    buttons.GetResetButton()->click();
    buttons.GetCancelButton()->click();
    // After all three clicks a count of 1 each also shows that no button sends another's signal.
    EXPECT_EQ(tryFit.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(cancel.count(), 1);
    buttons.SetUpdateFitButtonText(QStringLiteral("Stop"));
    EXPECT_EQ(buttons.GetTryFitButton()->text(), QStringLiteral("Stop"));

    CurveFitTitleWidget title(QStringLiteral("Linear"), &mPanel);
    // Style sheets and findChild look widgets up by object name, so a changed name would break
    // them without a compile error.
    EXPECT_EQ(title.GetTitleLabel()->objectName(), QStringLiteral("CurveFitEditorTitleLabel"));
    EXPECT_EQ(title.GetTitleLabel()->text(), QStringLiteral("Linear"));
    QSignalSpy properties(&title, &CurveFitTitleWidget::SignalCurveFitPropertiesBtnClicked);
    title.GetPropertiesButton()->click();
    EXPECT_EQ(properties.count(), 1);
}

} // namespace
