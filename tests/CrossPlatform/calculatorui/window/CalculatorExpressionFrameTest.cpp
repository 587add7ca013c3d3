// Mouse events go through the window, as in the pad's test of this program.
#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds one frame and a map of its tool buttons, found by tooltip because the frame does not hand
// them out. The tooltips are texts of the current language and Button() translates the id anew on
// each call, so the language has to stay the same for the life of the frame.
class CalculatorExpressionFrameTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        mFrame = std::make_unique<CalculatorExpressionFrame>(nullptr);
        for (QToolButton* button : mFrame->findChildren<QToolButton*>())
            mButtons[button->toolTip()] = button;
    }
    void TearDown() override
    {
        // The frame owns the buttons, so the pointers in the map dangle from here on.
        mFrame.reset();
        CalculatorUiTest::TearDown();
    }
    // Clicks and geometry need a window that is really on screen, so tests that use them call this
    // first.
    void Show()
    {
        mFrame->resize(400, 140);
        mFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mFrame.get()));
    }
    // An id whose text is no button's tooltip gives null.
    QToolButton* Button(int tipId) { return mButtons.value(ZResourceManager::GetString(tipId)); }
    QToolButton* Degrees() { return Button(15032); }
    QToolButton* Radians() { return Button(15033); }
    QToolButton* TimerMode() { return Button(15034); }
    QToolButton* ModelRange() { return Button(15020); }
    QToolButton* Options() { return Button(15019); }
    ZMathMLWidget* View() { return mFrame->findChild<ZMathMLWidget*>(QStringLiteral("CalcMathML")); }

    std::unique_ptr<CalculatorExpressionFrame> mFrame;
    QMap<QString, QToolButton*> mButtons;
};

TEST_F(CalculatorExpressionFrameTest, ItsPartsStartAsTheWindowExpects)
{
    EXPECT_EQ(mFrame->objectName(), QStringLiteral("CalcExpressionFrame"));
    // Also proves that the five tooltips differ: two buttons with the same one would share a
    // single entry of the map.
    ASSERT_EQ(mButtons.size(), 5);
    EXPECT_TRUE(Degrees()->isChecked());
    EXPECT_FALSE(Radians()->isChecked());
    EXPECT_FALSE(TimerMode()->isChecked());
    EXPECT_TRUE(TimerMode()->isCheckable());
    EXPECT_FALSE(ModelRange()->isCheckable());
    EXPECT_FALSE(Options()->isCheckable());
    EXPECT_EQ(Degrees()->text(), ZResourceManager::GetString(15028));
    EXPECT_EQ(Radians()->text(), ZResourceManager::GetString(15029));
    // The pictures lie beside the program; without them the buttons show none.
    for (QToolButton* button : { TimerMode(), ModelRange(), Options() })
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << button->toolTip().toStdString();
    // An empty directory stands in for missing pictures. It is set before the second frame is
    // built, and the first frame is left as it was.
    QTemporaryDir nowhere;
    SetResourceDir(QDir(nowhere.path()));
    CalculatorExpressionFrame bare(nullptr);
    // The angle buttons carry text, so the check is limited to the buttons that depend on a
    // picture.
    for (QToolButton* button : bare.findChildren<QToolButton*>()) {
        if (button->text().isEmpty())
            EXPECT_TRUE(button->icon().pixmap(16, 16).isNull()) << button->toolTip().toStdString();
    }
    // Puts the picture directory back, which would otherwise point to a folder that is deleted
    // when this test ends.
    UseProgramPictures();
    ZMathMLWidget* view = View();
    ASSERT_NE(view, nullptr);
    // Twelve points is the size a formula starts with; the width test below takes anything smaller
    // as a sign of shrinking.
    EXPECT_EQ(view->BaseFontPointSize(), 12);
    EXPECT_EQ(view->frameShape(), QFrame::Box);
    // Equal minimum and maximum fix the height, whatever the layout has to give.
    EXPECT_EQ(view->minimumHeight(), 50);
    EXPECT_EQ(view->maximumHeight(), 50);
    EXPECT_NE(mFrame->findChild<QLabel*>(QStringLiteral("CalcFeedback")), nullptr);
}

TEST_F(CalculatorExpressionFrameTest, AngleButtonsKeepOneModeChecked)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // The angle signal carries true for degrees and false for radians.
    QSignalSpy angle(mFrame.get(), &CalculatorExpressionFrame::AngleModeChanged);
    QSignalSpy timer(mFrame.get(), &CalculatorExpressionFrame::TimerModeChanged);
    // A click on the checked degrees button switches to radians.
    QTest::mouseClick(Degrees(), Qt::LeftButton);
    // Two buttons change state but one signal is raised. In an ordinary exclusive group a click on
    // the checked button would do nothing.
    ASSERT_EQ(angle.count(), 1);
    EXPECT_FALSE(angle.last().at(0).toBool());
    EXPECT_FALSE(Degrees()->isChecked());
    EXPECT_TRUE(Radians()->isChecked());
    QTest::mouseClick(Degrees(), Qt::LeftButton);
    ASSERT_EQ(angle.count(), 2);
    EXPECT_TRUE(angle.last().at(0).toBool());
    EXPECT_FALSE(Radians()->isChecked());
    QTest::mouseClick(Radians(), Qt::LeftButton);
    ASSERT_EQ(angle.count(), 3);
    EXPECT_FALSE(angle.last().at(0).toBool());
    EXPECT_FALSE(Degrees()->isChecked());
    QTest::mouseClick(TimerMode(), Qt::LeftButton);
    ASSERT_EQ(timer.count(), 1);
    EXPECT_TRUE(timer.last().at(0).toBool());

    // States the window pushes in raise nothing.
    mFrame->SetButtonStates(true, false);
    EXPECT_TRUE(Degrees()->isChecked());
    EXPECT_FALSE(Radians()->isChecked());
    EXPECT_FALSE(TimerMode()->isChecked());
    // The first argument is degrees, the second the timer mode, so false and true check the
    // radians and timer buttons.
    mFrame->SetButtonStates(false, true);
    EXPECT_TRUE(Radians()->isChecked());
    EXPECT_TRUE(TimerMode()->isChecked());
    // Still the counts reached by the clicks. If pushed states raised signals, the window would
    // receive its own change back.
    EXPECT_EQ(angle.count(), 3);
    EXPECT_EQ(timer.count(), 1);
}

TEST_F(CalculatorExpressionFrameTest, PropertyButtonsAskForTheirDialogs)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    QSignalSpy modelRange(mFrame.get(), &CalculatorExpressionFrame::EditModelRangeProperties);
    QSignalSpy options(mFrame.get(), &CalculatorExpressionFrame::EditCalculationProperties);
    QSignalSpy dragged(mFrame.get(), &CalculatorExpressionFrame::MMLDragStarted);
    QTest::mouseClick(ModelRange(), Qt::LeftButton);
    QTest::mouseClick(Options(), Qt::LeftButton);
    EXPECT_EQ(modelRange.count(), 1);
    EXPECT_EQ(options.count(), 1);
    // Raised on the view directly, so no drag is needed; the frame passes the number on unchanged.
    emit View()->MMLDragStarted(3, nullptr);
    ASSERT_EQ(dragged.count(), 1);
    EXPECT_EQ(dragged.last().at(0).toInt(), 3);
}

TEST_F(CalculatorExpressionFrameTest, TheModelRangeButtonShowsOnlyWithTheOptions)
{
    // The first argument is for the options button, the second for the model-range button. The
    // second has an effect only when the first is true.
    mFrame->SetPropertiesButtonsVisible(false, true);
    EXPECT_FALSE(mFrame->IsOptionsButtonVisible());
    EXPECT_TRUE(ModelRange()->isHidden());
    mFrame->SetModelRangeButtonVisible(true);
    EXPECT_TRUE(ModelRange()->isHidden()) << "the options are hidden";
    mFrame->SetPropertiesButtonsVisible(true, false);
    EXPECT_TRUE(mFrame->IsOptionsButtonVisible());
    EXPECT_TRUE(ModelRange()->isHidden());
    mFrame->SetModelRangeButtonVisible(true);
    EXPECT_FALSE(ModelRange()->isHidden());
    // While the options show, the model-range button can be switched on and off by itself.
    mFrame->SetModelRangeButtonVisible(false);
    EXPECT_TRUE(ModelRange()->isHidden());
    mFrame->SetPropertiesButtonsVisible(true, true);
    EXPECT_FALSE(ModelRange()->isHidden());
    // Hiding the options takes the model-range button with it, although the second argument asks
    // for it.
    mFrame->SetPropertiesButtonsVisible(false, true);
    EXPECT_TRUE(ModelRange()->isHidden());
}

TEST_F(CalculatorExpressionFrameTest, TheFirstShownButtonGivesTheArea)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // The rectangle is an out parameter, to be read only when the call returned true.
    QRect area;
    ASSERT_TRUE(mFrame->GetFirstVisibleButtonRect(area));
    EXPECT_EQ(area, Degrees()->geometry());
    mFrame->SetAngleModeVisible(false);
    EXPECT_FALSE(mFrame->IsAngleModeVisible());
    // Hiding a button just posts a layout request. Processing events lets the remaining buttons
    // move before their geometry is compared.
    QCoreApplication::processEvents();
    ASSERT_TRUE(mFrame->GetFirstVisibleButtonRect(area));
    EXPECT_EQ(area, TimerMode()->geometry());
    mFrame->SetAllComponentsVisible(false);
    EXPECT_FALSE(mFrame->IsExpressionViewVisible());
    EXPECT_FALSE(mFrame->IsTimerModeButtonVisible());
    EXPECT_TRUE(ModelRange()->isHidden());
    // An arbitrary rectangle shows that the call leaves its argument alone when no button is
    // visible.
    const QRect untouched(1, 2, 3, 4);
    area = untouched;
    EXPECT_FALSE(mFrame->GetFirstVisibleButtonRect(area));
    EXPECT_EQ(area, untouched);
    // Showing everything leaves the model-range button as it was.
    mFrame->SetAllComponentsVisible(true);
    EXPECT_TRUE(mFrame->IsExpressionViewVisible());
    EXPECT_TRUE(mFrame->IsAngleModeVisible());
    EXPECT_TRUE(mFrame->IsOptionsButtonVisible());
    // Hiding everything had hidden this button as well, so it now stays hidden while the options
    // beside it return.
    EXPECT_TRUE(ModelRange()->isHidden());
    mFrame->SetTimerModeButtonVisible(false);
    EXPECT_FALSE(mFrame->IsTimerModeButtonVisible());
    mFrame->SetExpressionViewVisible(false);
    EXPECT_FALSE(mFrame->IsExpressionViewVisible());
}

// The box of the dark pixels inside the view's frame.
QRect ExpressionInk(QWidget* view)
{
    // The widget is painted into an image and scanned pixel by pixel. Two pixels are left out at
    // each edge so that the box frame does not count as formula.
    const QImage image = view->grab().toImage();
    const QRect inside = view->rect().adjusted(2, 2, -2, -2);
    // Starts as a null rectangle, which a union ignores. Dark pixels at (5, 7) and (9, 8) give a
    // box from column 5 to 9 and row 7 to 8; with no dark pixel the result stays invalid, and
    // callers use that to recognise an empty view.
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST_F(CalculatorExpressionFrameTest, TheFormulaTakesTheFramesWidthAndFiftyPixels)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // A wrong size to begin with, so the expected one must come from the frame being resized.
    View()->resize(10, 10);
    // One step grows and one shrinks. The heights change too, to 190, 211 and 186, while the view
    // keeps its 50 pixels.
    for (const int width : { 300, 517, 260 }) {
        mFrame->resize(width, 160 + width / 10);
        QCoreApplication::processEvents();
        // A minimum size of the frame could refuse the width, and then the comparison below would
        // mean nothing.
        ASSERT_EQ(mFrame->width(), width);
        EXPECT_EQ(View()->size(), QSize(width, 50)) << width;
    }
    // A short formula is drawn centred; a wide one is shrunk into the frame.
    EXPECT_TRUE(
        mFrame->SetExpressionContent(QStringLiteral("<math><mn>2</mn><mo>\u00b7</mo><mi>a</mi></math>")));
    const QRect shortInk = ExpressionInk(View());
    ASSERT_TRUE(shortInk.isValid());
    EXPECT_NEAR(shortInk.center().x(), View()->width() / 2, 3);
    EXPECT_NEAR(shortInk.center().y(), View()->height() / 2, 3);
    QString wide = QStringLiteral("<math>");
    // Forty terms and the final 1 make 81 symbols, far too wide for the 260 pixels left by the
    // last resize at twelve points.
    for (int term = 0; term < 40; ++term)
        wide += QStringLiteral("<mi>x</mi><mo>+</mo>");
    EXPECT_TRUE(mFrame->SetExpressionContent(wide + QStringLiteral("<mn>1</mn></math>")));
    EXPECT_LT(View()->BaseFontPointSize(), 12);
    const QRect wideInk = ExpressionInk(View());
    ASSERT_TRUE(wideInk.isValid());
    // Columns 2 and width - 3 are the first and last ones scanned. Ink touching either would
    // suggest that the formula was cut off rather than shrunk.
    EXPECT_GT(wideInk.left(), 2);
    EXPECT_LT(wideInk.right(), View()->width() - 3);
    // The unclosed element makes this malformed XML. The call returns false, and the wide formula
    // from before is cleared instead of staying on view.
    EXPECT_FALSE(mFrame->SetExpressionContent(QStringLiteral("<math><mi>a</math>")));
    EXPECT_FALSE(ExpressionInk(View()).isValid()) << "a refused formula shows nothing";

    mFrame->SetFeedbackText(QStringLiteral("<b>a</b> & b"));
    auto* feedback = mFrame->findChild<QLabel*>(QStringLiteral("CalcFeedback"));
    EXPECT_EQ(feedback->text(), QStringLiteral("<b>a</b> & b"));
    EXPECT_EQ(feedback->toolTip(), QStringLiteral("<b>a</b> & b"));
    // Plain text keeps the label from reading the tags as formatting, so the user sees them as
    // typed.
    EXPECT_EQ(feedback->textFormat(), Qt::PlainText);
    mFrame->SetFeedbackWidth(203);
    EXPECT_EQ(mFrame->GetFeedbackWidth(), 200);
}

} // namespace
