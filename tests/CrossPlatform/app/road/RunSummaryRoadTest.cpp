// A per-run statistic over a class's thirty runs: 2-s runs of the computer's sound input, each louder
// than the last, named "Height 10" to "Height 300" in Experiment Data and saved (the class's file the
// class cases share), and "peak = singleMax([Sound Wave])" typed into the calculator. Each run's peak is
// the largest of all of its samples, in a table column on the run chosen by its run button, and again
// after the file is saved and opened while the computer is busy with other work. The teacher types each
// run's height into its comment in a table of the runs' parameters and draws the peaks against it and
// against the run number: a point per run.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QGraphicsView>
#include <QImage>
#include <QMenu>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every processor kept busy while it lives, as other programs keep a school computer busy.
class ProcessorLoad
{
public:
    ProcessorLoad()
    {
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            mThreads.emplace_back([this] {
                volatile double x = 1.0;
                while (!mStop.load(std::memory_order_relaxed))
                    x = x * 1.0000001 + 1e-9;
            });
    }
    ~ProcessorLoad()
    {
        mStop = true;
        for (std::thread& thread : mThreads)
            thread.join();
    }
    ProcessorLoad(const ProcessorLoad&) = delete;
    ProcessorLoad& operator=(const ProcessorLoad&) = delete;

private:
    std::atomic<bool> mStop { false };
    std::vector<std::thread> mThreads;
};

class RunSummaryRoadTest : public RoadCalculator<RoadClassFixture>
{
protected:
    static double LargestOf(const RecordedRun& run)
    {
        return *std::max_element(run.mValues.begin(), run.mValues.end());
    }
    // The menu entry of a run parameter: "Name" is a trial's and a run's parameter.
    static std::function<bool(const QAction&)> RunParameter(const QString& name)
    {
        return [name](const QAction& action) {
            auto* menu = qobject_cast<QMenu*>(action.parent());
            return action.text() == name && menu && menu->title() == QLatin1String("More Run Parameters");
        };
    }
    // The points the graph's shown curves hold, "x,y" each, the values as numbers.
    static QStringList PointsOf(VNPlotArea& plotArea)
    {
        QStringList points;
        for (ZRenderSet* set : plotArea.GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : set->GetRenderers()) {
                if (!renderer->GetBasicProperties().mShowRenderer)
                    continue;
                ZData::IDataBundle2D* bundle = renderer->GetBundle();
                for (int row = 0; bundle && row < bundle->GetNumberOfValidRows(); ++row) {
                    ZDataValue x;
                    ZDataValue y;
                    bundle->GetRawDataAtIndex2D(row, x, y);
                    if (x.IsSet() && y.IsSet())
                        points << QStringLiteral("%1,%2").arg(x.GetValue()).arg(y.GetValue());
                }
            }
        }
        return points;
    }
    // A point per run of mRuns at its value of the parameter across and its peak up, in the runs' order.
    void ExpectAPointPerRun(VNPlotArea& plotArea, const std::function<double(int)>& across, const char* when)
    {
        SCOPED_TRACE(when);
        QStringList expected;
        for (int run = 0; run < int(mRuns.size()); ++run)
            expected << QStringLiteral("%1,%2").arg(across(run)).arg(LargestOf(mRuns[run]));
        EXPECT_TRUE(SettleUntil([&] { return PointsOf(plotArea) == expected; }))
            << qPrintable(PointsOf(plotArea).join(" "));
        // Both axes show every point.
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        ASSERT_TRUE(horizontal && vertical);
        const auto shows = [&] {
            for (int run = 0; run < int(mRuns.size()); ++run) {
                const double x = across(run);
                const double y = LargestOf(mRuns[run]);
                if (x < horizontal->GetMinimum() || x > horizontal->GetMaximum() || y < vertical->GetMinimum()
                    || y > vertical->GetMaximum())
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(SettleUntil(shows))
            << horizontal->GetMinimum() << " to " << horizontal->GetMaximum() << " across, "
            << vertical->GetMinimum() << " to " << vertical->GetMaximum() << " up";
    }
    // A click in the middle of a table's cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    static double HeightOf(int run) { return 10.0 * (run + 1); }

    // "peak = singleMax([Sound Wave])" typed into the calculator, which is closed again.
    void TypeThePeak()
    {
        const QString row = TypeACalculation(QStringLiteral("peak = singleMax([Sound Wave])"));
        ASSERT_TRUE(row.startsWith(QStringLiteral("peak"))) << qPrintable(row);
    }
    // The class's file opened, peak typed, a table of the runs' heights and a graph of the peaks against
    // them, a point per run.
    void ThePeaksAgainstTheHeights(VNDataTable*& heights, VNPlotArea*& plotArea)
    {
        ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
        ASSERT_NO_FATAL_FAILURE(TypeThePeak());
        heights = TableOfTheHeights();
        ASSERT_NE(heights, nullptr);
        plotArea = GraphOfThePeaksAgainst(QStringLiteral("Comment"));
        ASSERT_NE(plotArea, nullptr);
        ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "against the heights"));
    }
    // A table of the runs' numbers and comments from the palette, each run's height typed into its
    // comment.
    VNDataTable* TableOfTheHeights()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        auto* runs = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
        if (!runs) {
            ADD_FAILURE() << "the palette made no table";
            return nullptr;
        }
        ChooseInTheMenu(
            runs->GetHeaderTable()->GetMeasurementSelector(0), RunParameter("Run Number"), "Run Number");
        ChooseInTheMenu(
            runs->GetHeaderTable()->GetMeasurementSelector(1), RunParameter("Comment"), "Comment");
        Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
        TypeTheHeights(*runs, 0, ClassSize);
        return runs;
    }
    // The heights of the runs from the first on typed into their comments, Enter after each; the
    // first run's row brought into view by the wheel over the table.
    void TypeTheHeights(VNDataTable& runs, int first, int end)
    {
        ZDataContentTable& content = *runs.GetContentTable();
        QWidget* viewport = PageView()->viewport();
        const QPoint over = PageView()->mapFromScene(content.sceneBoundingRect().center());
        for (int notch = 0; notch < 100 && content.GetLastVisibleRow(false) < first; ++notch) {
            QWheelEvent wheel(over, viewport->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            QCoreApplication::processEvents();
        }
        ASSERT_GE(content.GetLastVisibleRow(false), first) << "the wheel brought no row " << first + 1;
        ClickCell(content, first, 1);
        QString heights;
        for (int run = first; run < end; ++run)
            heights += QString::number(HeightOf(run)) + QLatin1Char('\r');
        QTest::keyClicks(QApplication::focusWidget(), heights);
        EXPECT_TRUE(SettleUntil([&] {
            return runs.GetContentTable()->GetCellText(end - 1, 1) == QString::number(HeightOf(end - 1));
        })) << qPrintable(runs.GetContentTable()->GetCellText(end - 1, 1));
    }
    // A graph from the palette of peak up against the run parameter across; its plot area.
    VNPlotArea* GraphOfThePeaksAgainst(const QString& parameter)
    {
        WorkbookItem* graphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        auto* graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
        VNPlotArea* plotArea = graph ? graph->GetPlotAreas().value(0) : nullptr;
        if (!plotArea || !plotArea->GetIndependentAxis() || plotArea->GetLeftAxes().isEmpty()) {
            ADD_FAILURE() << "the palette made no graph";
            return nullptr;
        }
        ChooseInTheMenu(
            plotArea->GetLeftAxes().first()->GetDataSelector(),
            [](const QAction& entry) { return entry.text().startsWith(QStringLiteral("peak")); },
            QStringLiteral("peak"));
        ChooseInTheMenu(
            plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter(parameter), parameter);
        return plotArea;
    }
    static QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }
    // The run menu of the digits, opened by a click on its run's name: each entry's text and symbol
    // as it shows them. The entry of that text is clicked.
    QList<QPair<QString, QImage>> RunMenuOf(VNDataDigits& digits, const QString& clicked)
    {
        QList<QPair<QString, QImage>> entries;
        ZDataSelectorGraphicsItem* selector = digits.GetRunSelector();
        QGraphicsView* view = ViewShowing(*selector);
        if (!view) {
            ADD_FAILURE() << "no view shows the digits' run";
            return entries;
        }
        mAsker->AnswerMenu(QStringLiteral("ZDataSelectorMenu"), [this, &entries, clicked](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (!action->isSeparator() && action->isVisible())
                    entries << qMakePair(action->text(), Picture(action->icon()));
            }
            return ChooseEntryWhere(
                menu, [clicked](const QAction& action) { return action.text() == clicked; });
        });
        ClickInTheView(*view, selector->mapToScene(selector->GetTextRect().center()));
        return entries;
    }
    // The symbol a heading's run shows beside its name.
    static ZDataSymbol HeadingSymbol(ZDataSelectorGraphicsItem& heading)
    {
        ZData::IDataBundle* bundle = heading.GetDataBundle();
        ZData::IDataInfo* info = bundle ? bundle->GetInputDataInfo(heading.GetInputIndex()) : nullptr;
        return info ? info->GetSymbol() : ZDataSymbol::NoSymbol();
    }
    // The page's graph and table, as an open brings them back.
    void ShownGraphAndTable(VNPlotArea*& plotArea, VNDataTable*& table)
    {
        plotArea = nullptr;
        table = nullptr;
        for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* graph = qobject_cast<VNLineGraph*>(shown->GetContentWidget()))
                plotArea = graph->GetPlotAreas().value(0);
            if (auto* found = qobject_cast<VNDataTable*>(shown->GetContentWidget()))
                table = found;
        }
    }
    // Record Data pressed once: the run ends itself at the class's stop; the run as recorded.
    void RecordOneMoreRun(RecordedRun& newest)
    {
        const int before = int(RunsOf(*mSound).size());
        ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "the run went on past its stop";
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), before + 1);
        newest = RecordedRun::Read(*mSound, runs.last()->GetID());
        ASSERT_GE(newest.mValues.size(), 100);
    }

    // The peak of each run, as the calculation holds it for the run's id, against the largest of the
    // run's samples by a plain loop; every wrong one named.
    void ExpectEveryPeak(const char* when)
    {
        SCOPED_TRACE(when);
        ZDataMeasurement* peak = MeasurementNamed(QStringLiteral("peak"));
        ASSERT_NE(peak, nullptr) << "no calculation peak";
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), ClassSize);
        const auto wrong = [&] {
            QStringList found;
            for (int run = 0; run < ClassSize; ++run) {
                ZDataSet* own = peak->LookupDataSet(runs[run]->GetID());
                ZDataValue value;
                if (!own || own->GetValue(0, value) != ZData::NoError || !value.IsUsable()) {
                    found << QStringLiteral("%1 none").arg(HeightName(run));
                    continue;
                }
                if (value.GetValue() != LargestOf(mRuns[run]))
                    found << QStringLiteral("%1 %2 for %3")
                                 .arg(HeightName(run))
                                 .arg(value.GetValue())
                                 .arg(LargestOf(mRuns[run]));
            }
            return found;
        };
        QStringList found;
        EXPECT_TRUE(SettleUntil(
            [&] {
                found = wrong();
                return found.isEmpty();
            },
            10000))
            << qPrintable(found.join(QStringLiteral(", ")));
    }
};

TEST_F(
    RunSummaryRoadTest, EachRunsPeakIsTheLargestOfItsSamplesAndAPointAgainstTheRunsAlsoAfterAnOpenUnderLoad)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    ASSERT_NO_FATAL_FAILURE(TypeThePeak());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryPeak("typed"));

    // A table of peak, on Height 210 by its run button: the run's largest sample, as it shows it.
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr) << "the palette made no table";
    ZDataHeaderTable* header = table->GetHeaderTable();
    // The menu names a calculation with its unit.
    ChooseInTheMenu(
        header->GetMeasurementSelector(0),
        [](const QAction& entry) { return entry.text().startsWith(QStringLiteral("peak")); },
        QStringLiteral("peak"));
    const int chosen = 20;
    ChooseInTheMenu(header->GetRunSelector(0), HeightName(chosen));
    ZDataMeasurement* peak = MeasurementNamed(QStringLiteral("peak"));
    ASSERT_NE(peak, nullptr);
    const QString expected = peak->GetNumberFormatter().FormatValue(LargestOf(mRuns[chosen]));
    ZDataContentTable* content = table->GetContentTable();
    EXPECT_TRUE(SettleUntil([&] { return content->GetCellText(0, 0) == expected; }))
        << qPrintable(content->GetCellText(0, 0)) << " for " << qPrintable(expected);
    EXPECT_EQ(header->GetRunSelector(0)->GetText(), HeightName(chosen));
    SaveScreenshot(QStringLiteral("run-summary-table"));

    // The runs' heights typed into their comments, in a table of the runs' numbers and comments; a
    // graph of peak up, against the comments across, then against the run numbers.
    ASSERT_NE(TableOfTheHeights(), nullptr);
    VNPlotArea* plotArea = GraphOfThePeaksAgainst(QStringLiteral("Comment"));
    ASSERT_NE(plotArea, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "against the heights"));
    SaveScreenshot(QStringLiteral("run-summary-against-heights"));
    ChooseInTheMenu(
        plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(
        *plotArea, [](int run) { return double(run + 1); }, "against the run numbers"));

    // Saved, a new experiment, and the file opened again while every processor is busy.
    const QString saved = mFolder.filePath(QStringLiteral("Heights.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    {
        const ProcessorLoad busy;
        OpenThroughTheFileMenu(saved);
        mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
        ASSERT_NE(mSound, nullptr) << "the sound did not come back";
        ASSERT_NO_FATAL_FAILURE(ExpectEveryPeak("opened under load"));
        VNPlotArea* again = nullptr;
        VNDataTable* heights = nullptr;
        ShownGraphAndTable(again, heights);
        ASSERT_NE(again, nullptr) << "the graph did not come back";
        ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(
            *again, [](int run) { return double(run + 1); }, "opened under load"));
    }
}

// The class grows after its graph of the peaks against the heights is made: a 31st run recorded by
// Record Data is a point more once its height is typed, and so is a 32nd recorded into the file saved
// and opened again; the class's points stay on the graph throughout.
TEST_F(RunSummaryRoadTest, APeakAgainstTheHeightsKeepsTheClassAndTakesEachNewRunAlsoAfterAnOpen)
{
    // The newest run's peak is computed after its Stop: until then its row reads as no value, and the
    // statistics of the runs' values read the others.
    const LogCapture log;
    VNDataTable* heights = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(ThePeaksAgainstTheHeights(heights, plotArea));

    // A run more, its height typed: a point more, the class's kept.
    RecordedRun newest;
    ASSERT_NO_FATAL_FAILURE(RecordOneMoreRun(newest));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "a run more, no height yet"));
    mRuns << newest;
    ASSERT_NO_FATAL_FAILURE(TypeTheHeights(*heights, ClassSize, ClassSize + 1));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "a run more"));

    // Saved, a new experiment, the file opened again and one more run recorded into it.
    const QString saved = mFolder.filePath(QStringLiteral("Heights and one more.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(saved);
    mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
    ASSERT_NE(mSound, nullptr) << "the sound did not come back";
    ShownGraphAndTable(plotArea, heights);
    ASSERT_TRUE(plotArea && heights) << "the graph or the table did not come back";
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "opened"));
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    ASSERT_NO_FATAL_FAILURE(RecordOneMoreRun(newest));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "opened, a run more, no height yet"));
    SaveScreenshot(QStringLiteral("run-summary-opened-a-run-more"));
    mRuns << newest;
    ASSERT_NO_FATAL_FAILURE(TypeTheHeights(*heights, ClassSize + 1, ClassSize + 2));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "opened, a run more"));
    SaveScreenshot(QStringLiteral("run-summary-opened-a-run-more-with-its-height"));
    EXPECT_EQ(log.Count(QStringLiteral("reading the run values of")), 0)
        << qPrintable(log.Lines().filter(QStringLiteral("run values")).join(QLatin1Char('\n')));
}

// The class's graph of the peaks against the heights, and a digits display of peak: its run menu lists
// every run with the symbol Experiment Data shows for it and ends with the named row per run, which
// shows the newest run's peak. The table of the runs' numbers and comments heads both columns with one
// symbol, the same after a save and each of two opens.
TEST_F(RunSummaryRoadTest, ARunsSymbolIsOneInEveryDisplayAndTheParametersKeepTheirsOverEachOpen)
{
    VNDataTable* heights = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(ThePeaksAgainstTheHeights(heights, plotArea));
    WorkbookItem* digitsItem = DisplayFromThePalette(DisplayClassNames::DataDigitsClass);
    auto* digits = digitsItem ? qobject_cast<VNDataDigits*>(digitsItem->GetContentWidget()) : nullptr;
    ASSERT_NE(digits, nullptr) << "the palette made no digits display";
    ChooseInTheMenu(
        digits->GetMeasurementSelector(),
        [](const QAction& entry) { return entry.text().startsWith(QStringLiteral("peak")); },
        QStringLiteral("peak"));

    ExperimentDataSensors* page = OpenExperimentData();
    ASSERT_NE(page, nullptr);
    QHash<QString, QImage> listed;
    for (ZData::IDataInfo* run : RunsOf(*mSound)) {
        QTreeWidgetItem* row = page->GetDataSetItem(run);
        ASSERT_NE(row, nullptr) << "Experiment Data lists no " << qPrintable(run->GetName());
        listed.insert(run->GetName(), Picture(row->icon(0)));
    }
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(ExperimentDataToolIndex, PageToolManager::Instance()->GetExperimentDataView()));
    const QString allRuns = QStringLiteral("Parameters");
    QStringList names;
    for (const auto& [name, symbol] : RunMenuOf(*digits, allRuns)) {
        if (name == QLatin1String("No Data"))
            continue;
        names << name;
        if (name != allRuns)
            EXPECT_TRUE(!symbol.isNull() && symbol == listed.value(name))
                << qPrintable(name) << " shows another symbol in the run menu than in Experiment Data";
    }
    EXPECT_EQ(names, HeightNames() << allRuns) << qPrintable(names.join(", "));
    ZNumberFormatter format = digits->GetNumberFormatter();
    const QString newestPeak = format.FormatValue(LargestOf(mRuns.last()));
    EXPECT_TRUE(SettleUntil([&] { return digits->GetValueLabel()->GetText() == newestPeak; }))
        << "the row per run shows " << qPrintable(digits->GetValueLabel()->GetText()) << " for "
        << qPrintable(newestPeak);

    const auto headings = [&heights] {
        ZDataHeaderTable* header = heights->GetHeaderTable();
        return qMakePair(
            HeadingSymbol(*header->GetRunSelector(0)), HeadingSymbol(*header->GetRunSelector(1)));
    };
    const auto made = headings();
    EXPECT_TRUE(made.first == made.second) << "the two columns of the runs' parameters show two symbols";
    const QString saved = mFolder.filePath(QStringLiteral("Class parameters.vlm"));
    SaveAsThroughTheFileMenu(saved);
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        NewThroughTheFileMenu();
        OpenThroughTheFileMenu(saved);
        ShownGraphAndTable(plotArea, heights);
        ASSERT_NE(heights, nullptr) << "the table did not come back";
        const auto opened = headings();
        EXPECT_TRUE(opened.first == made.first && opened.second == made.second)
            << "the parameters' symbols changed at the open";
    }
}

} // namespace
