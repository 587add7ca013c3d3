// Calculations typed into the calculator tool as a person types them, and shown on a graph.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"

#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"
#include "CrossPlatform/calculatorui/window/CalculatorFunctionButton.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

class CalculatorRoadTest : public RoadCalculator<RoadPageFixture>
{
};

// A click into "Enter a calculation" and the calculation typed straight after it, a measurement in
// brackets included: the text goes into the box, the calculation computes, and a graph's axis offers
// it and draws each square of the run's voltage, and an empty table column takes it.
TEST_F(CalculatorRoadTest, ACalculationTypedAfterAClickIntoTheBoxComputesAndIsOfferedOnAGraphAndInATable)
{
    OpenByClicksInTheFileMenu(mSample);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    RecordedRun squares = RecordedRun::Read(*voltage, runs.first());
    ASSERT_GE(squares.mValues.size(), 30);
    for (double& value : squares.mValues)
        value = value * value;

    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    auto* view = calculator->findChild<CalculatorTableView*>();
    ASSERT_NE(view, nullptr);
    const int entryRow = calculator->GetRowCount() - 1;
    int status = 0;
    ASSERT_EQ(calculator->DescribeRow(entryRow, status), QStringLiteral("Enter a calculation."));
    const QRect cell = view->visualRect(view->model()->index(entryRow, 0));
    const QPoint aim(std::min(cell.center().x(), view->viewport()->width() / 2), cell.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, aim);
    // Typed at once, as a typing tool sends it: no pause after the click, none between the keys.
    TypeAsAKeyboard(QStringLiteral("Sq = [Voltage (V)]^2"));
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowText(*calculator, entryRow).isEmpty(); }, 3000))
        << "the typed calculation went nowhere";
    EXPECT_EQ(RowText(*calculator, entryRow).remove(QLatin1Char(' ')), QStringLiteral("Sq=[Voltage(V)]^2"));
    EXPECT_EQ(
        calculator->DescribeRow(entryRow, status), QStringLiteral("Calculation of a series of values."));

    // The calculator closed: open, it lies over the page, where the new graph goes.
    ASSERT_NO_FATAL_FAILURE(CloseTheCalculator());
    VNPlotArea* plotArea = GraphFromThePaletteOf(QStringLiteral("Sq"));
    ASSERT_NE(plotArea, nullptr);
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    const QColor trace = renderer->GetBasicProperties().GetRenderColor();
    const QVector<QPoint> samples
        = SamplePixels(*plotArea, squares, RowsClearOfTheLegend(*plotArea, squares));
    ASSERT_FALSE(samples.isEmpty());
    // The calculation computes its run on its own thread.
    QImage shown;
    const bool drawn = QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(20);
            shown = PagePicture();
            return TraceNear(shown, samples.first(), trace);
        },
        3000);
    EXPECT_TRUE(drawn) << "the calculation's run never drew";
    const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
    for (const QPoint& at : samples) {
        EXPECT_TRUE(dataArea.contains(at)) << at.x() << "," << at.y();
        EXPECT_TRUE(TraceNear(shown, at, trace)) << "square at " << at.x() << "," << at.y();
    }
    SaveScreenshot(QStringLiteral("calculation-graph"));

    // An empty column of a new table offers the calculation too, and shows its values row by row.
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    ASSERT_NE(item, nullptr);
    auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(0), QStringLiteral("Sq"));
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->GetUsedRowCount() >= squares.mValues.size(); }, 5000))
        << content->GetUsedRowCount() << " rows";
    // Each row shows the square of the run's voltage there, to the last digit the column shows.
    for (int row = 0; row < std::min<int>(content->GetUsedRowCount(), squares.mValues.size()); ++row) {
        const QString text = content->GetCellText(row, 0);
        const ShownNumber number = ReadShownNumber(text);
        const double shown = number.mValue;
        const int places = number.mDecimals - number.mExponent;
        ASSERT_TRUE(number.mFound) << "row " << row << ": " << qPrintable(text);
        EXPECT_NEAR(shown, squares.mValues[row], 0.5 * std::pow(10.0, -places) * (1 + 1e-9))
            << "row " << row << ": " << qPrintable(text);
    }
}

// A measurement chosen from the list a typed bracket opens is that measurement: an expression built on
// it computes.
TEST_F(CalculatorRoadTest, AMeasurementChosenFromTheBracketListComputesInAnExpression)
{
    OpenByClicksInTheFileMenu(mSample);
    ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample experiment did not open";
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    auto* view = calculator->findChild<CalculatorTableView*>();
    ASSERT_NE(view, nullptr);
    const int entryRow = calculator->GetRowCount() - 1;
    const QRect cell = view->visualRect(view->model()->index(entryRow, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(std::min(cell.center().x(), view->viewport()->width() / 2), cell.center().y()));
    TypeAsAKeyboard(QStringLiteral("Tw = 2*["));
    auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(list, nullptr) << "the bracket opened no list";
    QAction* entry = nullptr;
    for (QAction* action : list->actions()) {
        if (!entry && action->text().startsWith(QStringLiteral("Voltage")))
            entry = action;
    }
    ASSERT_NE(entry, nullptr) << "the list offers no Voltage";
    const QRect place = list->actionGeometry(entry);
    QTest::mouseMove(list, place.center());
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, place.center());
    EXPECT_TRUE(QApplication::focusWidget()
                    ->property("plainText")
                    .toString()
                    .contains(QStringLiteral("[Voltage (V)")))
        << "the chosen measurement went into the text";
    TypeAsAKeyboard(QStringLiteral("^2"));
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowText(*calculator, entryRow).isEmpty(); }, 3000));
    int status = 0;
    EXPECT_EQ(calculator->DescribeRow(entryRow, status), QStringLiteral("Calculation of a series of values."))
        << RowText(*calculator, entryRow).toStdString();
    // Its run holds twice the square of each voltage.
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ZDataMeasurement* twice = MeasurementNamed(QStringLiteral("Tw"));
    ASSERT_NE(twice, nullptr);
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun recorded = RecordedRun::Read(*voltage, runs.first());
    ZDataSet* run = twice->FindDataSet(
        ZDataSet::DataGroupRun, int32_t(voltage->LookupDataSet(runs.first())->GetDataGroupNumber()));
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(run->GetCount()) >= recorded.mValues.size(); }, 3000))
        << run->GetCount();
    for (int row = 0; row < recorded.mValues.size(); ++row) {
        ZDataValue value;
        run->GetValue(uint32_t(row), value);
        EXPECT_NEAR(value.GetValue(), 2 * recorded.mValues[row] * recorded.mValues[row], 1e-9)
            << "row " << row;
    }
}

// The unit typed after a calculation is kept: Enter on the calculation hands on to its unit cell, the
// unit's completer opening on the first key does not close the cell, and the unit reads on a graph's
// axis and a table's column head.
TEST_F(CalculatorRoadTest, TheUnitTypedAfterACalculationIsKeptAndShownOnTheAxisAndTheColumn)
{
    OpenByClicksInTheFileMenu(mSample);
    ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample experiment did not open";
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int row = calculator->GetRowCount() - 1;
    ClickIntoCell(*calculator, row, 0);
    // The bracket opens the list of measurements, the name typed on closes it.
    TypeAsAKeyboard(QStringLiteral("Sq = [Voltage (V)]^2"));
    TheWindowActiveAgain();
    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->inherits("CalculatorTextEdit"))
        << "the calculation's cell did not keep the focus";
    PressEnter();
    ASSERT_EQ(RowStatus(*calculator, row), QStringLiteral("Calculation of a series of values."))
        << qPrintable(RowText(*calculator, row));
    TheWindowActiveAgain();
    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->inherits("VNUnitEdit"))
        << "Enter did not hand on to the unit's cell";
    TypeAsAKeyboard(QStringLiteral("V"));
    TheWindowActiveAgain();
    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->inherits("VNUnitEdit"))
        << "the unit's cell closed on its first key";
    TypeAsAKeyboard(QStringLiteral("^2"));
    PressEnter();
    TheWindowActiveAgain();
    EXPECT_EQ(UnitShown(*calculator, row), QStringLiteral("V^2"));

    // The calculator closed: open, it lies over the page, where the new graph goes.
    ASSERT_NO_FATAL_FAILURE(CloseTheCalculator());
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, QStringLiteral("Sq"));
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("Sq (V^2)"));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ZDataSelectorGraphicsItem* head = table->GetHeaderTable()->GetMeasurementSelector(0);
    ChooseFromTheMenu(head, QStringLiteral("Sq"));
    EXPECT_EQ(head->GetText(), QStringLiteral("Sq (V^2)"));
    SaveScreenshot(QStringLiteral("calculation-unit"));
}

// A derivative of the run's voltage by its time is offered on a graph's axis and in a table's column,
// and its column shows the slope between each two neighbouring samples.
TEST_F(CalculatorRoadTest, ADerivativeIsOfferedOnAGraphAndInATableAndItsColumnShowsTheSlopes)
{
    OpenByClicksInTheFileMenu(mSample);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun recorded = RecordedRun::Read(*voltage, runs.first());
    ASSERT_GE(recorded.mValues.size(), 30);
    // Over two points: the difference of the values over the difference of the times.
    QVector<double> slopes;
    for (int i = 1; i < recorded.mValues.size(); ++i)
        slopes << (recorded.mValues[i] - recorded.mValues[i - 1])
                / (recorded.mTimes[i] - recorded.mTimes[i - 1]);

    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int row
        = EnterACalculation(*calculator, QStringLiteral("dV = derivative(2,[Voltage (V)],[Time (s)])"));
    // The row says what the one function it calls gives.
    EXPECT_EQ(RowStatus(*calculator, row),
        QStringLiteral(
            "The slope of the measurement against time, from a fit over the points around each value."))
        << qPrintable(RowText(*calculator, row));
    TheWindowActiveAgain();

    // The calculator closed: open, it lies over the page, where the new table goes.
    ASSERT_NO_FATAL_FAILURE(CloseTheCalculator());
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    // The column's menu offers it also while the column shows another measurement.
    ZDataSelectorGraphicsItem* head = table->GetHeaderTable()->GetMeasurementSelector(0);
    ChooseFromTheMenu(head, QStringLiteral("Voltage"));
    ASSERT_TRUE(head->GetText().startsWith(QStringLiteral("Voltage"))) << qPrintable(head->GetText());
    ChooseFromTheMenu(head, QStringLiteral("dV"));
    EXPECT_TRUE(head->GetText().startsWith(QStringLiteral("dV"))) << qPrintable(head->GetText());
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->GetUsedRowCount() >= slopes.size(); }, 5000))
        << content->GetUsedRowCount() << " rows";
    ASSERT_GE(content->GetUsedRowCount(), slopes.size());
    // The first sample has no neighbour before it: the column starts with the first slope, each to the
    // last digit the column shows.
    const int first = content->GetUsedRowCount() - slopes.size();
    for (int i = 0; i < slopes.size(); ++i) {
        const QString text = content->GetCellText(first + i, 0);
        const ShownNumber number = ReadShownNumber(text);
        const double shown = number.mValue;
        const int places = number.mDecimals - number.mExponent;
        ASSERT_TRUE(number.mFound) << "slope " << i << ": " << qPrintable(text);
        EXPECT_NEAR(shown, slopes[i], 0.5 * std::pow(10.0, -places) * (1 + 1e-9))
            << "slope " << i << ": " << qPrintable(text);
    }

    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, QStringLiteral("dV"));
    EXPECT_TRUE(vertical->GetSelectorText().startsWith(QStringLiteral("dV")))
        << qPrintable(vertical->GetSelectorText());
    // The curve's points: each slope at the middle of its two samples' times.
    ZRenderSet* renderSet = graph->GetPlotAreas().value(0)->GetRenderSet(0);
    ASSERT_TRUE(renderSet && renderSet->GetRenderers().size() == 1);
    ZData::IDataBundle2D* plotted = renderSet->GetRenderers().first()->GetBundle();
    ASSERT_NE(plotted, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plotted->GetNumberOfValidRows() >= slopes.size(); }, 3000))
        << plotted->GetNumberOfValidRows() << " points";
    const int firstPoint = plotted->GetNumberOfValidRows() - slopes.size();
    for (int i = 0; i < slopes.size(); ++i) {
        ZDataValue x;
        ZDataValue y;
        plotted->GetRawDataAtIndex2D(firstPoint + i, x, y);
        EXPECT_NEAR(y.GetValue(), slopes[i], 1e-9 * std::max(1.0, std::abs(slopes[i]))) << "point " << i;
        EXPECT_NEAR(x.GetValue(), (recorded.mTimes[i] + recorded.mTimes[i + 1]) / 2, 1e-9) << "point " << i;
    }
}

// A calculation typed and Enter pressed twice, on into its unit's cell and out of it without a key
// between: the cell's greyed hint is no unit, and the calculation has none, in the calculator and on a
// graph's axis.
TEST_F(CalculatorRoadTest, EnterInAnEmptyUnitCellGivesTheCalculationNoUnit)
{
    OpenByClicksInTheFileMenu(mSample);
    ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample experiment did not open";
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int row = calculator->GetRowCount() - 1;
    ClickIntoCell(*calculator, row, 0);
    TypeAsAKeyboard(QStringLiteral("peak = [Voltage (V)]*2"));
    TheWindowActiveAgain();
    PressEnter();
    TheWindowActiveAgain();
    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->inherits("VNUnitEdit"))
        << "Enter did not hand on to the unit's cell";
    auto* unit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QString()) << "the unit's cell opens with a unit in it";
    EXPECT_EQ(unit->placeholderText(), QStringLiteral("units"));
    SaveScreenshot(QStringLiteral("calculation-unit-cell-empty"));
    PressEnter();
    TheWindowActiveAgain();
    EXPECT_EQ(UnitShown(*calculator, row), QString());
    ASSERT_NO_FATAL_FAILURE(CloseTheCalculator());

    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, QStringLiteral("peak"));
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("peak"));
    SaveScreenshot(QStringLiteral("calculation-no-unit"));
}

// The calculator's Statistics buttons, shown by a click on their category: each reads whole, the
// single-value ones too ("SingleMin" ... "SingleSum"), in the width the tool opens with.
TEST_F(CalculatorRoadTest, EveryStatisticsButtonReadsWhole)
{
    Window()->resize(1400, 900);
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    QAbstractButton* category = nullptr;
    for (auto* button : calculator->findChildren<CalculatorCategoryButton*>())
        category = button->text() == ZResourceManager::GetString(15022) ? button : category;
    ASSERT_TRUE(category && category->isVisible()) << "no Statistics category shown";
    QTest::mouseClick(category, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The page of the buttons: the one that holds the single-value minimum.
    QWidget* page = nullptr;
    for (auto* button : calculator->findChildren<CalculatorFunctionButton*>())
        page = button->isVisible() && button->text().contains(QStringLiteral("ingleMin"))
            ? button->parentWidget()
            : page;
    ASSERT_NE(page, nullptr) << "no single-value minimum shown";
    QList<CalculatorFunctionButton*> shown;
    for (auto* button : page->findChildren<CalculatorFunctionButton*>())
        if (button->isVisible())
            shown << button;
    ASSERT_EQ(shown.size(), 12) << "the Statistics page does not show its twelve buttons";
    SaveScreenshot(QStringLiteral("calculator-statistics"));
    const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        EXPECT_TRUE(page->grab().save(folder + QStringLiteral("/calculator-statistics-page.png")));
    for (CalculatorFunctionButton* button : shown) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_LE(needed, room.width())
            << qPrintable(button->text()) << " needs " << needed << " pixels of " << room.width();
    }
}
