// A per-run statistic over a class's thirty runs: 2-s runs of the computer's sound input, each louder
// than the last, named "Height 10" to "Height 300" in Experiment Data and saved (the class's file the
// class cases share), and "peak = singleMax([Sound Wave])" typed into the calculator. Each run's peak is
// the largest of all of its samples, in a table column on the run chosen by its run button, and again
// after the file is saved and opened while the computer is busy with other work. The teacher types each
// run's height into its comment in a table of the runs' parameters and draws the peaks against it and
// against the run number: a point per run, none under the graph's legend on screen or on the printed sheet.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"
#include "tests/CrossPlatform/app/road/RoadDataFiles.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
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
#include <QMultiMap>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Every processor kept busy while it lives, as other programs keep a school computer busy: those this
// process may run on, which on a machine shared by several runs are fewer than the machine has.
class ProcessorLoad
{
public:
    ProcessorLoad()
    {
        unsigned count = std::thread::hardware_concurrency();
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
            count = unsigned(CPU_COUNT(&allowed));
        count = std::max(2u, count);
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
    // A point per run of mRuns at its value of the parameter across and its peak up, in the runs' order;
    // none for a run whose value across is not a number.
    void ExpectAPointPerRun(VNPlotArea& plotArea, const std::function<double(int)>& across, const char* when)
    {
        SCOPED_TRACE(when);
        QStringList expected;
        for (int run = 0; run < int(mRuns.size()); ++run) {
            if (!std::isnan(across(run)))
                expected << QStringLiteral("%1,%2").arg(across(run)).arg(LargestOf(mRuns[run]));
        }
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
                if (std::isnan(x))
                    continue;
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

    // Where each run's point is drawn on the page: its height across and its peak up, as the axes map
    // them.
    QList<QPointF> PointsOnThePage(VNPlotArea& plotArea) const
    {
        QList<QPointF> places;
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        for (int run = 0; horizontal && vertical && run < ClassSize; ++run)
            places << QPointF(horizontal->mapToScene(horizontal->ValueToPixel(HeightOf(run)), 0).x(),
                vertical->mapToScene(0, vertical->ValueToPixel(LargestOf(mRuns[run]))).y());
        return places;
    }
    // The graph shows its legend, and no run's point (with its symbol) lies under it.
    void ExpectEveryPointClearOfTheLegend(VNPlotArea& plotArea, const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_TRUE(plotArea.IsLegendShown()) << "the graph shows no legend";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !plotArea.GetReadoutArranger().IsPending(); }, 2000));
        const QRectF legend = plotArea.GetLegend()->sceneBoundingRect().adjusted(-4, -4, 4, 4);
        const QList<QPointF> points = PointsOnThePage(plotArea);
        for (int run = 0; run < points.size(); ++run)
            EXPECT_FALSE(legend.contains(points[run]))
                << qPrintable(HeightName(run)) << "'s point is under the legend";
    }
    // The page printed: on the sheet each run's point shows its colour where it prints, none hidden under
    // the printed legend.
    void ExpectEveryPointPrinted(VNPlotArea& plotArea, const QString& name)
    {
        const QList<QPointF> points = PointsOnThePage(plotArea);
        const QString pdf = mFolder.filePath(name + QStringLiteral(".pdf"));
        ASSERT_NO_FATAL_FAILURE(PrintThePageTo(pdf));
        constexpr double dpi = 144.0;
        const QImage sheet = PrintedSheetPicture(pdf, mFolder.filePath(name), name, dpi);
        ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
        const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
        for (int run = 0; run < points.size(); ++run) {
            const QRectF printed = PrintedPlace(pdf, page, QRectF(points[run] - QPointF(2, 2), QSizeF(4, 4)));
            ASSERT_FALSE(printed.isEmpty()) << "pdfinfo read no page size";
            // The grid, the axes and the legend's frame print grey or black: a run's point is the only
            // coloured ink there.
            const QRect pixels
                = QRectF(printed.topLeft() * dpi / 72.0, printed.size() * dpi / 72.0).toAlignedRect();
            bool coloured = false;
            for (int y = pixels.top(); y <= pixels.bottom() && !coloured; ++y) {
                for (int x = pixels.left(); x <= pixels.right() && !coloured; ++x) {
                    const QColor ink
                        = sheet.rect().contains(x, y) ? sheet.pixelColor(x, y) : QColor(Qt::white);
                    coloured = ink.hsvSaturation() > 80 && ink.value() > 60;
                }
            }
            EXPECT_TRUE(coloured) << qPrintable(HeightName(run)) << "'s point does not show on the sheet";
        }
    }
    // File > Print to a PDF file while the table of the runs is left scrolled down by the typing: the
    // sheet's table starts at the first run and holds every run's number and height, each read back
    // by another program inside the table's place on the sheet or the room below it, at a size to read.
    void ExpectEveryHeightPrinted(VNDataTable& table)
    {
        WorkbookItem* runs = nullptr;
        for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
            if (shown->GetContentWidget() == &table)
                runs = shown;
        }
        ASSERT_NE(runs, nullptr) << "the page shows no table of the heights";
        const QString pdf = mFolder.filePath(QStringLiteral("heights.pdf"));
        ASSERT_NO_FATAL_FAILURE(PrintThePageTo(pdf));
        const QRectF sheet = CurrentPage()->GetContentScene()->sceneRect();
        // The table reaches down into the room the sheet has below it.
        QRectF below = runs->sceneBoundingRect();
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
        VNDataTable* runs = TableOfTheComments();
        if (runs)
            TypeTheHeights(*runs, 0, ClassSize);
        return runs;
    }
    // A table from the palette of the runs' numbers and comments.
    VNDataTable* TableOfTheComments()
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
        return runs;
    }
    // The heights of the runs from the first on typed into their comments, Enter after each.
    void TypeTheHeights(VNDataTable& runs, int first, int end)
    {
        QStringList heights;
        for (int run = first; run < end; ++run)
            heights << QString::number(HeightOf(run));
        TypeTheComments(runs, first, heights);
    }
    // The texts typed into the comments of the runs from the first on, Enter after each; the first
    // run's row brought into view by the wheel over the table.
    void TypeTheComments(VNDataTable& runs, int first, const QStringList& comments)
    {
        const int end = first + int(comments.size());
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
        QTest::keyClicks(QApplication::focusWidget(), comments.join(QLatin1Char('\r')) + QLatin1Char('\r'));
        EXPECT_TRUE(SettleUntil([&] { return content.GetCellText(end - 1, 1) == comments.last(); }))
            << qPrintable(content.GetCellText(end - 1, 1));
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
    // Saved under the name, a new experiment, and the file opened again; the page's graph and table as
    // the open brings them back.
    void SaveNewAndOpenAgain(const QString& name, VNPlotArea*& plotArea, VNDataTable*& table)
    {
        const QString saved = mFolder.filePath(name);
        SaveAsThroughTheFileMenu(saved);
        ASSERT_TRUE(QFile::exists(saved));
        NewThroughTheFileMenu();
        OpenThroughTheFileMenu(saved);
        mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
        ASSERT_NE(mSound, nullptr) << "the sound did not come back";
        ShownGraphAndTable(plotArea, table);
        ASSERT_TRUE(plotArea && table) << "the graph or the table did not come back";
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
    VNDataTable* runs = TableOfTheHeights();
    ASSERT_NE(runs, nullptr);
    VNPlotArea* plotArea = GraphOfThePeaksAgainst(QStringLiteral("Comment"));
    ASSERT_NE(plotArea, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, &HeightOf, "against the heights"));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryPointClearOfTheLegend(*plotArea, "against the heights"));
    SaveScreenshot(QStringLiteral("run-summary-against-heights"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectEveryPointPrinted(*plotArea, QStringLiteral("run-summary-against-heights")));
    ChooseInTheMenu(
        plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(
        *plotArea, [](int run) { return double(run + 1); }, "against the run numbers"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeightsExported());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryHeightPrinted(*runs));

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
    ASSERT_NO_FATAL_FAILURE(
        SaveNewAndOpenAgain(QStringLiteral("Heights and one more.vlm"), plotArea, heights));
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

// The class's file holds thirty runs whose comments are empty. Opened from it, the table of the runs'
// comments shows them empty. The first ten heights and a word typed, saved and opened again: each cell
// reads as typed or empty, and the graph has a point per run whose comment is a number and none for the
// word or an empty comment.
TEST_F(RunSummaryRoadTest, APeakAgainstCommentsOpenedFromTheirFileIsAPointPerNumberAndNoneForAnEmptyOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    ASSERT_NO_FATAL_FAILURE(TypeThePeak());
    VNDataTable* comments = TableOfTheComments();
    ASSERT_NE(comments, nullptr);
    VNPlotArea* plotArea = GraphOfThePeaksAgainst(QStringLiteral("Comment"));
    ASSERT_NE(plotArea, nullptr);
    const auto expectTheComments = [this](VNDataTable& table, QStringList texts, const char* when) {
        SCOPED_TRACE(when);
        while (texts.size() < ClassSize)
            texts << QString();
        ZDataContentTable& content = *table.GetContentTable();
        const auto shown = [&] {
            QStringList cells;
            for (int run = 0; run < ClassSize; ++run)
                cells << content.GetCellText(run, 1);
            return cells;
        };
        EXPECT_TRUE(SettleUntil([&] { return shown() == texts; }))
            << qPrintable(shown().join(QLatin1Char('|')));
    };
    ASSERT_NO_FATAL_FAILURE(expectTheComments(*comments, {}, "opened"));

    constexpr int heights = 10;
    QStringList typed;
    for (int run = 0; run < heights; ++run)
        typed << QString::number(HeightOf(run));
    typed << QStringLiteral("tall");
    ASSERT_NO_FATAL_FAILURE(TypeTheComments(*comments, 0, typed));
    const auto across
        = [](int run) { return run < heights ? HeightOf(run) : std::numeric_limits<double>::quiet_NaN(); };
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, across, "typed"));

    ASSERT_NO_FATAL_FAILURE(SaveNewAndOpenAgain(QStringLiteral("Ten heights.vlm"), plotArea, comments));
    ASSERT_NO_FATAL_FAILURE(expectTheComments(*comments, typed, "opened again"));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, across, "opened again"));
    SaveScreenshot(QStringLiteral("run-summary-against-some-comments"));
}

} // namespace
