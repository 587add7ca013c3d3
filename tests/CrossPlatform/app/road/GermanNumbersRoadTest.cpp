// The program in German, as a teacher meets it after choosing Deutsch in the preferences: a start value
// typed with the decimal comma into the curve-fit editor's box enables Try Fit and starts the fit from
// it, and a calculation typed with the decimal comma shows it again once the experiment is saved and
// opened again.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/ZAskButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int EditedTextId = 18128;
constexpr int TryFitTextId = 18125;

using GermanNumbersRoad = RoadInGerman<RoadCalculator<RoadGraphTools<RoadPageFixture>>>;

class GermanNumbersRoadTest : public GermanNumbersRoad
{
protected:
    // The editor the page's tool shows, once it has a fit.
    VNCurveFitEditor* ShownEditor() const
    {
        for (VNCurveFitEditor* editor : Window()->findChildren<VNCurveFitEditor*>()) {
            if (editor->isVisible() && editor->GetParameterRows())
                return editor;
        }
        return nullptr;
    }
    // A point of the item where a press reaches it or a part of it; the null point when none does.
    QPointF PointReaching(const QGraphicsItem& item) const
    {
        const QRectF place = item.sceneBoundingRect();
        for (int row = 1; row < 8; ++row) {
            for (int column = 1; column < 8; ++column) {
                const QPointF at(
                    place.left() + place.width() * column / 8, place.top() + place.height() * row / 8);
                const QGraphicsItem* taker = FirstPressTaker(at);
                if (taker && (taker == &item || item.isAncestorOf(taker)))
                    return at;
            }
        }
        return QPointF();
    }
    // A double click on the scene point, as the pointer makes it on the page's view.
    void DoubleClickOnPage(const QPointF& at)
    {
        PressOnPage(at);
        ReleaseOnPage(at);
        MouseOnPage(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        ReleaseOnPage(at);
    }
};

TEST_F(GermanNumbersRoadTest, AStartValueTypedWithTheDecimalCommaStartsTheFitFromIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheSample());
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Linear")));
    ZTwoDimensionDataRender* renderer
        = graph->GetPlotAreas().value(0)->GetRenderSet(0)->GetRenderers().value(0);
    ASSERT_NE(renderer, nullptr);
    auto* fit = dynamic_cast<VNCurveFit*>(renderer->GetCurveFitItem(CurveFitTypes::Linear));
    ASSERT_NE(fit, nullptr) << "ticking Linear made no fit";
    ASSERT_TRUE(QTest::qWaitFor([fit] { return fit->AreResultsValid() && !fit->IsFitRunning(); }, 10000));

    // A double click on the fit's box opens the editor on its fit.
    ZSmartToolBox* box = fit->GetAnnotation()->GetAnnotation()->GetBox();
    const QPointF grip = PointReaching(*box);
    ASSERT_FALSE(grip.isNull()) << "the fit's box is covered";
    DoubleClickOnPage(grip);
    VNCurveFitEditor* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = ShownEditor()) != nullptr; }, 5000))
        << "the double click opened no editor";
    const QList<InitialValueTextBox*>& edits = editor->GetParameterRows()->GetInitialValueEdits();
    ASSERT_EQ(edits.size(), 2);
    QPushButton* tryFit = editor->GetButtonRow()->GetTryFitButton();
    EXPECT_EQ(tryFit->text(), ZResourceManager::GetString(TryFitTextId));

    // The slope's start value: the box clicked, its text selected and "7,25" typed, then Tab.
    InitialValueTextBox* slope = edits[0];
    QTest::mouseClick(slope, Qt::LeftButton, Qt::NoModifier, slope->rect().center());
    QTest::keyClick(slope, Qt::Key_A, Qt::ControlModifier);
    TypeAsAKeyboard(QStringLiteral("7,25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(slope->text(), QStringLiteral("7,25")) << "the box refused a key of the decimal comma";
    QLabel* status = editor->findChild<QLabel*>(QStringLiteral("CurveFitStatusLabel"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), ZResourceManager::GetString(EditedTextId));
    ASSERT_TRUE(tryFit->isEnabled()) << "Try Fit stays greyed for 7,25";
    // The pointer moved to the button and a click there.
    MovePointer(tryFit, tryFit->rect().center());
    QTest::mouseClick(tryFit, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fit->GetParameterInitialValue(0), 7.25);
    ASSERT_TRUE(QTest::qWaitFor([fit] { return fit->AreResultsValid() && !fit->IsFitRunning(); }, 10000));
    EXPECT_TRUE(fit->IsFitSuccessful());
    // The rows built again from the fit show its start value with the comma.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            VNCurveFitEditor* shown = ShownEditor();
            return shown && shown->GetParameterRows()->GetInitialValueEdits().value(0)
                && shown->GetParameterRows()->GetInitialValueEdits().value(0)->text().contains(
                    QStringLiteral("7,25"));
        },
        5000))
        << "the start value is not shown as typed";
    SaveScreenshot(QStringLiteral("german-fit-editor-comma"));
}

TEST_F(GermanNumbersRoadTest, ACalculationTypedWithTheDecimalCommaShowsItAfterItIsOpenedAgain)
{
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int row = EnterACalculation(*calculator, QStringLiteral("Halb = 0,5 * 3^2"));
    EXPECT_EQ(RowText(*calculator, row).remove(QLatin1Char(' ')), QStringLiteral("Halb=0,5*3^2"));
    // The new experiment after the save asks nothing the saved file would lose.
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    SaveAsThenOpenAgain(QStringLiteral("halb.vlm"));
    // The opened experiment shows the calculator as it was saved, open; a click on its palette button
    // would close it.
    CalculatorTool* tool = PageToolManager::Instance()->GetCalculatorTool();
    calculator = tool && tool->isVisible() ? tool->GetCalculatorWidget() : OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    bool found = false;
    for (int shown = 0; shown < calculator->GetRowCount(); ++shown) {
        const QString text = RowText(*calculator, shown).remove(QLatin1Char(' '));
        if (!text.startsWith(QStringLiteral("Halb")))
            continue;
        found = true;
        EXPECT_EQ(text, QStringLiteral("Halb=0,5*3^2")) << "the opened calculation lost its decimal comma";
    }
    EXPECT_TRUE(found) << "the opened experiment has no calculation Halb";
}

} // namespace
