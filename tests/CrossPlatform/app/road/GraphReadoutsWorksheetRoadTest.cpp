// A worksheet's graph of the sound as a class analyses it: two runs of the tone, a Sine fit on each from
// the graph's tool bar, then Σ with Minimum, Maximum, Mean and Count for the run recorded last. The graph
// shows a fit box for each run it shows and none for a run it no longer draws; saved and opened again it
// shows the same runs, listed in its legend, each with its fit box and figures. Whether it shows one run
// or both, its read-outs and the legend stand apart inside the plot, on screen, on the printed sheet and
// after the experiment is opened again; a run recorded into the opened worksheet takes the statistics as
// it takes the fits.
#include "tests/CrossPlatform/app/road/RoadReadouts.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <QRegularExpression>

#include <QTest>

#include <functional>
#include <ostream>

namespace {

// How the graph comes to show the runs it shows once the second is in.
enum class RunsShown {
    // As it starts: each new run shown alone.
    Newest,
    // Select All in its Data Sets list after the first run: it follows with every new run beside the others.
    Followed,
    // Select All in its Data Sets list once the second run has taken the first one's place.
    Chosen,
};

struct WorksheetCase
{
    QSize mWindow;
    RunsShown mRuns;
};

void PrintTo(const WorksheetCase& c, std::ostream* out)
{
    static const char* const names[] = { "newest", "followed", "chosen" };
    *out << c.mWindow.width() << "x" << c.mWindow.height() << " " << names[int(c.mRuns)];
}

class GraphReadoutsWorksheetRoadTest : public RoadReadouts<RoadSoundFixture>,
                                       public ::testing::WithParamInterface<WorksheetCase>
{
protected:
    // An entry of the graph's Data Sets list ticked by its name.
    void TickInTheDataSetList(WorkbookItem& item, const QString& entry)
    {
        TickListEntry(item, QStringLiteral("AvailableDataSets"), entry,
            [entry](const QAction& action) { return action.text() == entry; });
    }
    // The names of the runs the legend lists, in its order.
    static QStringList LegendRuns(VNPlotArea& plotArea)
    {
        QStringList runs;
        VNDataLegend* legend = plotArea.GetLegend();
        for (int r = 0; legend && legend->GetIndexTable() && r < legend->GetRowCount(); ++r)
            runs << legend->GetIndexTable()->GetCellText(r, 0);
        return runs;
    }
    // The run's legend entry clicked where it shows: it comes to the front and takes Σ.
    void ClickTheLegendEntry(VNPlotArea& plotArea, const QString& run)
    {
        VNDataLegend* legend = plotArea.GetLegend();
        ASSERT_TRUE(legend && plotArea.IsLegendShown()) << "the graph shows no legend";
        const int row = int(LegendRuns(plotArea).indexOf(run));
        ASSERT_GE(row, 0) << "the legend lists no " << qPrintable(run);
        VNDataLegendContent* content = legend->GetContent();
        const QRectF cell = content->GetCellRect(ZTableSupport::Cell(row, 0));
        const QPoint at = PageView()->mapFromScene(content->mapToScene(cell.center()));
        QTest::mouseClick(PageView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The figures of each fit box the plot shows, in order: one box per run, each with its run's A, B, C
    // and D with their uncertainties and its RMSE (the runs differ in their phase C).
    static QStringList FitFigures(VNPlotArea& plotArea)
    {
        static const QRegularExpression figure(QStringLiteral("\\b([ABCD]|RMSE) = (\\S+)( ± \\S+)?"));
        QStringList fits;
        for (const RoadReadout& readout : ReadoutsOf(plotArea)) {
            if (!readout.mText.startsWith(QStringLiteral("Sine")))
                continue;
            QStringList figures;
            for (auto match = figure.globalMatch(readout.mText); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                figures << found.captured(0);
            }
            fits << figures.join(QStringLiteral(", "));
        }
        fits.sort();
        return fits;
    }
    // Every fit of the plot has ended: the fit of a run just recorded takes its last rows once the
    // recording has stopped.
    static bool FitsEnded(VNPlotArea& plotArea)
    {
        ZRenderSet* set = plotArea.GetRenderSet(0);
        for (ZTwoDimensionDataRender* renderer :
            set ? set->GetRenderers() : QList<ZTwoDimensionDataRender*>()) {
            for (ZCurveFitDisplayItem* fit : renderer->GetCurveFitItems()) {
                if (fit->IsFitRunning() || fit->GetStatus() == CurveFitTypes::StatusInProgress)
                    return false;
            }
        }
        return true;
    }
    // The Sine fit boxes the plot shows; the four statistics (Minimum, Maximum, Mean, Count) whose read-out
    // the test takes for each, by its text and the statistic's name, go into the list.
    static int CountReadouts(VNPlotArea& plotArea,
        const std::function<bool(const QString&, const QString&)>& takes, QStringList& statistics)
    {
        int fits = 0;
        for (const RoadReadout& readout : ReadoutsOf(plotArea)) {
            fits += readout.mText.startsWith(QStringLiteral("Sine")) ? 1 : 0;
            for (const QString& name : { QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                     QStringLiteral("Mean"), QStringLiteral("Count") }) {
                if (takes(readout.mText, name))
                    statistics << name;
            }
        }
        return fits;
    }
    // The statistics of the run shown last (its four boxes or its table), and a fit box for each run the
    // graph shows, each with the figures of its finished fit.
    bool AllShow(VNPlotArea& plotArea, int runs) const
    {
        for (const VNCurveFitAnnotationToolWidget* box : ShownFitBoxes()) {
            const ICurveFitControls* fit = box->GetCurveFit();
            if (!fit || fit->IsFitRunning())
                return false;
        }
        QStringList statistics;
        const int fits = CountReadouts(
            plotArea, [](const QString& text, const QString& name) { return text.contains(name); },
            statistics);
        return fits == runs && statistics.size() == 4;
    }
    // A fit box for each run the legend lists, and the four statistics of the newest run (named with it
    // where the graph shows more than one).
    bool NewestShows(VNPlotArea& plotArea, const QString& run) const
    {
        const QStringList runs = LegendRuns(plotArea);
        QStringList statistics;
        const int fits = CountReadouts(
            plotArea,
            [&](const QString& text, const QString& name) {
                return text.startsWith(name)
                    && (runs.size() == 1 || text.contains(QStringLiteral("(%1)").arg(run)));
            },
            statistics);
        return runs.contains(run) && fits == runs.size() && statistics.size() == 4;
    }
};

TEST_P(GraphReadoutsWorksheetRoadTest, TwoRunsSineFitsAndStatisticsStandApartInsideThePlotAndOnTheSheet)
{
    const WorksheetCase sheet = GetParam();
    Window()->resize(sheet.mWindow);
    Window()->show();
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));
    // The worksheet's page of four panes: the graph of the sound in one, the digits beside it.
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfFourPanes());
    QList<WorkbookItem*> panes = Placeholders();
    std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QRectF ra = a->geometry();
        const QRectF rb = b->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    ASSERT_EQ(panes.size(), 4);
    const QPointF graphPane = panes[0]->geometry().center();
    const QPointF digitsPane = panes[1]->geometry().center();
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::LineGraphClass, graphPane));
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataDigitsClass, digitsPane));
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());

    // Two runs of the tone, a Sine fit ticked after the first.
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    const int rate = int(std::lround(1.0 / sound->GetSamplePeriod(true)));
    ASSERT_NO_FATAL_FAILURE(RecordAnotherRun(*measurement, rate));
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Sine")));
    // The Data Sets button pressed in: the graph adds each new run beside those it shows.
    if (sheet.mRuns == RunsShown::Followed)
        ASSERT_NO_FATAL_FAILURE(ClickToolBar(*item, QStringLiteral("AvailableDataSets")));
    ASSERT_NO_FATAL_FAILURE(RecordAnotherRun(*measurement, rate));
    if (sheet.mRuns == RunsShown::Chosen) {
        ClickOnPage(FrameOf(*item));
        ASSERT_NO_FATAL_FAILURE(TickInTheDataSetList(*item, QStringLiteral("Select All")));
    }
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    const QStringList shown = sheet.mRuns == RunsShown::Newest
        ? QStringList { QStringLiteral("Run 2") }
        : QStringList { QStringLiteral("Run 1"), QStringLiteral("Run 2") };
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == shown; }))
        << "the legend lists " << qPrintable(LegendRuns(*plotArea).join(QStringLiteral(", ")));

    // Σ with four statistics, for the run recorded last, in front once its legend entry is clicked
    // when the graph shows both.
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";
    if (shown.size() > 1) {
        ASSERT_NO_FATAL_FAILURE(ClickTheLegendEntry(*plotArea, QStringLiteral("Run 2")));
        // The bar is built again for the run in front on a later turn.
        ASSERT_TRUE(SettleUntil([&] {
            QWidget* statistics = ToolBarButton(*item, QStringLiteral("Statistics"));
            return statistics && statistics->isVisible() && statistics->isEnabled();
        })) << "Σ stays greyed with Run 2 in front";
    }
    for (const QString& entry :
        { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Count") })
        TickListEntry(*item, QStringLiteral("Statistics"), entry,
            [entry](const QAction& action) { return action.text() == entry; });
    ClickToolBar(*item, QStringLiteral("Statistics"));
    // A fit box for each run shown, and none for a run the graph no longer draws; the fits over, so that
    // the sheet prints the figures and places the page shows.
    EXPECT_TRUE(SettleUntil([&] { return AllShow(*plotArea, int(shown.size())); }, 20000))
        << qPrintable(NamesOf(ReadoutsOf(*plotArea)));
    EXPECT_TRUE(SettleUntil([&] { return FitsEnded(*plotArea); }, 20000)) << "a fit does not end";
    ExpectApartAndInside(*plotArea, "the fit and the statistics");
    const QStringList fits = FitFigures(*plotArea);
    for (const QString& fit : fits)
        EXPECT_TRUE(fit.contains(QStringLiteral("RMSE = "))) << qPrintable(fit);
    const QString size = QStringLiteral("%1x%2").arg(sheet.mWindow.width()).arg(sheet.mWindow.height());
    static const char* const runs[] = { "-newest", "-followed", "-chosen" };
    const QString name = QStringLiteral("worksheet-readouts-") + size + QLatin1String(runs[int(sheet.mRuns)]);
    SaveScreenshot(name);
    ExpectPrintedAsShown(*plotArea, name);

    SaveAsThenOpenAgain(QStringLiteral("Worksheet.vlm"));
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    plotArea = graph->GetPlotAreas().value(0);
    // The graph opened again shows the runs it showed, listed in its legend, each with its fit.
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == shown; }))
        << "opened again, the legend lists " << qPrintable(LegendRuns(*plotArea).join(QStringLiteral(", ")));
    EXPECT_TRUE(SettleUntil([&] { return AllShow(*plotArea, int(shown.size())); }, 20000))
        << qPrintable(NamesOf(ReadoutsOf(*plotArea)));
    EXPECT_EQ(FitFigures(*plotArea).join(QStringLiteral(" / ")).toStdString(),
        fits.join(QStringLiteral(" / ")).toStdString())
        << "the fit boxes came back with other figures";
    ExpectApartAndInside(*plotArea, "opened again");
    SaveScreenshot(name + QStringLiteral("-opened"));

    // One more run recorded into the opened worksheet: the statistics follow it as the fits do, and
    // no tool opens by itself.
    if (sheet.mWindow != QSize(1400, 900))
        return;
    measurement = MeasurementNamed(QStringLiteral("Sound Wave"));
    ASSERT_NE(measurement, nullptr) << "the sound did not come back";
    ASSERT_NO_FATAL_FAILURE(RecordAnotherRun(*measurement, rate));
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea).contains(QStringLiteral("Run 3")); }))
        << "the legend lists " << qPrintable(LegendRuns(*plotArea).join(QStringLiteral(", ")));
    EXPECT_TRUE(SettleUntil([&] { return NewestShows(*plotArea, QStringLiteral("Run 3")); }, 20000))
        << qPrintable(NamesOf(ReadoutsOf(*plotArea)));
    EXPECT_TRUE(SettleUntil([&] { return FitsEnded(*plotArea); }, 20000)) << "a fit does not end";
    ExpectApartAndInside(*plotArea, "a run more");
    const QWidget* editor = Window()->findChild<QWidget*>(QStringLiteral("CurveFitEditorTool"));
    EXPECT_FALSE(editor && editor->isVisible()) << "the curve fit editor opened by itself";
    SaveScreenshot(name + QStringLiteral("-a-run-more"));
}

// The window at a screen's size and maximized on a laptop's screen, with both runs shown as the graph
// follows them and as chosen, and the graph as it starts, showing the newest run alone.
INSTANTIATE_TEST_SUITE_P(AtTheWindowsSizes, GraphReadoutsWorksheetRoadTest,
    ::testing::Values(WorksheetCase { QSize(1400, 900), RunsShown::Followed },
        WorksheetCase { QSize(1366, 728), RunsShown::Followed },
        WorksheetCase { QSize(1366, 728), RunsShown::Chosen },
        WorksheetCase { QSize(1400, 900), RunsShown::Newest }));

} // namespace
