// A per-run statistic over a class's thirty runs: 2-s runs of the computer's sound input, each louder
// than the last, named "Height 10" to "Height 300" in Experiment Data and saved (the class's file the
// class cases share), and "peak = singleMax([Sound Wave])" typed into the calculator. Each run's peak is
// the largest of all of its samples, in a table column on the run chosen by its run button, and again
// after the file is saved and opened while the computer is busy with other work. The teacher types each
// run's height into its comment in a table of the runs' parameters and draws the peaks against it and
// against the run number: a point per run.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"
#include "tests/CrossPlatform/app/road/RoadDataFiles.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

#include <QGraphicsView>
#include <QMenu>
#include <QMultiMap>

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

class RunSummaryRoadTest : public RoadDataFileTools<RoadCalculator<RoadClassFixture>>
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
    // A point per run at its value of the parameter across and its peak up, in the runs' order.
    void ExpectAPointPerRun(VNPlotArea& plotArea, const std::function<double(int)>& across, const char* when)
    {
        SCOPED_TRACE(when);
        QStringList expected;
        for (int run = 0; run < ClassSize; ++run)
            expected << QStringLiteral("%1,%2").arg(across(run)).arg(LargestOf(mRuns[run]));
        EXPECT_TRUE(SettleUntil([&] { return PointsOf(plotArea) == expected; }))
            << qPrintable(PointsOf(plotArea).join(" "));
        // Both axes show every point.
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        ASSERT_TRUE(horizontal && vertical);
        const auto shows = [&] {
            for (int run = 0; run < ClassSize; ++run) {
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

    // File > Print to a PDF file while the table of the runs is left scrolled down by the typing: the
    // sheet's table starts at the first run and holds every run's number and height, each read back
    // by another program inside the table's place on the sheet or the room below it, at a size to read.
    void ExpectEveryHeightPrinted(WorkbookItem& runs)
    {
        const QString pdf = mFolder.filePath(QStringLiteral("heights.pdf"));
        ASSERT_NO_FATAL_FAILURE(PrintThePageTo(pdf));
        const QRectF sheet = CurrentPage()->GetContentScene()->sceneRect();
        // The table reaches down into the room the sheet has below it.
        QRectF below = runs.sceneBoundingRect();
        below.setBottom(sheet.bottom());
        const QRectF place = PrintedPlace(pdf, sheet.size(), below).adjusted(-1, -1, 1, 1);
        QMultiMap<QString, QRectF> inside;
        for (const auto& word : PrintedWords(pdf)) {
            if (place.contains(word.second))
                inside.insert(word.first, word.second);
        }
        QStringList missing;
        for (int run = 0; run < ClassSize; ++run) {
            for (const QString& text : { QString::number(run + 1), QString::number(HeightOf(run)) }) {
                if (!inside.contains(text))
                    missing << text;
                for (const QRectF& box : inside.values(text))
                    EXPECT_GT(box.height(), 3.0) << qPrintable(text) << " prints too small";
            }
        }
        EXPECT_TRUE(missing.isEmpty()) << "the printed table lacks " << qPrintable(missing.join(", "));
        if (!qEnvironmentVariableIsEmpty("VELMARIN_SCREENSHOT_DIR"))
            QFile::copy(
                pdf, qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/heights.pdf"));
    }
    // File > Export Data as it comes up: the runs' numbers and comments listed with every run ticked; the
    // file read back by another program holds each run's comment once, its height in the run's first
    // row beside the run's peak, and no column without a heading.
    void ExpectTheHeightsExported()
    {
        QStringList parameters;
        ExportByTheDialog(mFolder.filePath(QStringLiteral("heights.csv")), [&](QDialog& dialog) {
            auto* tree = dialog.findChild<DataSelectionWidget*>();
            for (int top = 0; tree && top < tree->topLevelItemCount(); ++top) {
                QTreeWidgetItem* row = tree->topLevelItem(top);
                int ticked = 0;
                for (int child = 0; child < row->childCount(); ++child)
                    ticked += row->child(child)->checkState(0) == Qt::Checked ? 1 : 0;
                parameters << QStringLiteral("%1 %2/%3").arg(row->text(0)).arg(ticked).arg(row->childCount());
            }
        });
        for (const char* parameter : { "Number", "Comment" }) {
            const QString all = QStringLiteral("%1 %2/%2").arg(QLatin1String(parameter)).arg(ClassSize);
            EXPECT_TRUE(parameters.contains(all)) << qPrintable(parameters.join(", "));
        }
        const QJsonObject read = ReadWithPython(mFolder.filePath(QStringLiteral("heights.csv")));
        const QStringList heads = Texts(read.value(QStringLiteral("header")).toArray());
        const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
        ASSERT_GT(rows.size(), 1);
        EXPECT_FALSE(heads.contains(QString())) << qPrintable(heads.join(" | "));
        for (int run = 0; run < ClassSize; ++run) {
            const int comment = int(heads.indexOf(QStringLiteral("Comment ") + HeightName(run)));
            const int peak = int(heads.indexOf(QStringLiteral("peak ") + HeightName(run)));
            ASSERT_TRUE(comment >= 0 && peak >= 0) << qPrintable(HeightName(run));
            const QStringList first = Texts(rows[0].toArray());
            EXPECT_EQ(first.value(comment).toDouble(), HeightOf(run)) << qPrintable(HeightName(run));
            EXPECT_EQ(first.value(peak).toDouble(), LargestOf(mRuns[run])) << qPrintable(HeightName(run));
            for (int row = 1; row < rows.size(); ++row)
                ASSERT_TRUE(Texts(rows[row].toArray()).value(comment).isEmpty())
                    << "row " << row << " repeats the comment of " << qPrintable(HeightName(run));
        }
        for (const QJsonValue& row : rows)
            ASSERT_EQ(row.toArray().size(), heads.size()) << "a row of other columns than the heading";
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
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    // The keys go to the window again once the names' editor has gone.
    ASSERT_NO_FATAL_FAILURE(TheWindowActiveAgain());
    const int row = EnterACalculation(*calculator, QStringLiteral("peak = singleMax([Sound Wave])"));
    ASSERT_TRUE(RowText(*calculator, row).startsWith(QStringLiteral("peak")))
        << qPrintable(RowText(*calculator, row));
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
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

    // The runs' heights typed into their comments, in a table of the runs' numbers and comments.
    WorkbookItem* runsItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* runs = runsItem ? qobject_cast<VNDataTable*>(runsItem->GetContentWidget()) : nullptr;
    ASSERT_NE(runs, nullptr);
    ChooseInTheMenu(
        runs->GetHeaderTable()->GetMeasurementSelector(0), RunParameter("Run Number"), "Run Number");
    ChooseInTheMenu(runs->GetHeaderTable()->GetMeasurementSelector(1), RunParameter("Comment"), "Comment");
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    ASSERT_NO_FATAL_FAILURE(ClickCell(*runs->GetContentTable(), 0, 1));
    QString heights;
    for (int run = 0; run < ClassSize; ++run)
        heights += QString::number(HeightOf(run)) + QLatin1Char('\r');
    QTest::keyClicks(QApplication::focusWidget(), heights);
    EXPECT_TRUE(SettleUntil([&] {
        return runs->GetContentTable()->GetCellText(ClassSize - 1, 1)
            == QString::number(HeightOf(ClassSize - 1));
    })) << qPrintable(runs->GetContentTable()->GetCellText(ClassSize - 1, 1));

    // A graph of peak up, against the comments across, then against the run numbers.
    WorkbookItem* graphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_TRUE(plotArea && plotArea->GetIndependentAxis() && !plotArea->GetLeftAxes().isEmpty());
    ChooseInTheMenu(
        plotArea->GetLeftAxes().first()->GetDataSelector(),
        [](const QAction& entry) { return entry.text().startsWith(QStringLiteral("peak")); },
        QStringLiteral("peak"));
    ChooseInTheMenu(plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Comment"), "Comment");
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "against the heights"));
    SaveScreenshot(QStringLiteral("run-summary-against-heights"));
    ChooseInTheMenu(
        plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(
        *plotArea, [](int run) { return double(run + 1); }, "against the run numbers"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeightsExported());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryHeightPrinted(*runsItem));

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
        VNLineGraph* again = nullptr;
        for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* found = qobject_cast<VNLineGraph*>(shown->GetContentWidget()))
                again = found;
        }
        ASSERT_TRUE(again && again->GetPlotAreas().value(0)) << "the graph did not come back";
        ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(
            *again->GetPlotAreas().value(0), [](int run) { return double(run + 1); }, "opened under load"));
    }
}

} // namespace
