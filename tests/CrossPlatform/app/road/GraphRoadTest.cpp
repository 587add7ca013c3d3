// A graph as a teacher makes one: from the display palette onto the page of the sample experiment, its
// measurement chosen from the vertical axis's menu, undone and redone, and the run seen where it must be.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/support/plot/ScenePicture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

ZDataMeasurement* SampleVoltage()
{
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    for (ZData::IDataSource* source : sources) {
        if (source->GetLongName() == QLatin1String("Voltage"))
            return dynamic_cast<ZDataMeasurement*>(source);
    }
    return nullptr;
}

class GraphRoadTest : public RoadPageFixture
{
protected:
    // Where the graph's two axes stand.
    static std::array<double, 4> RangesOf(const ZLinearAxis& vertical, const ZLinearAxis& horizontal)
    {
        return { vertical.GetMinimum(), vertical.GetMaximum(), horizontal.GetMinimum(),
            horizontal.GetMaximum() };
    }
};

TEST_F(GraphRoadTest, TheSamplesFirstPageShowsTheRunOnItsGraphAndInItsTable)
{
    OpenThroughTheFileMenu(mSample);
    ZDataMeasurement* voltage = SampleVoltage();
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*voltage, runs.first());
    ASSERT_GE(run.mValues.size(), 30);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(0));
    VNLineGraph* graph = nullptr;
    VNDataTable* table = nullptr;
    for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
        if (auto* found = qobject_cast<VNLineGraph*>(item->GetContentWidget()))
            graph = found;
        if (auto* found = qobject_cast<VNDataTable*>(item->GetContentWidget()))
            table = found;
    }
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(table, nullptr);

    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("Voltage (V)"));
    EXPECT_EQ(horizontal->GetSelectorText(), QStringLiteral("Time (s)"));
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    const QColor trace = renderer->GetBasicProperties().GetRenderColor();
    const QImage shown = PagePicture();
    const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
    // Samples of the rising half of the run, or the nearest the legend leaves in view: in the window's
    // first size it stands over most of the rising half.
    const QVector<int> rising
        = RowsClearOfTheLegend(*plotArea, run, { 2, run.mValues.size() / 4, run.mValues.size() / 2 - 1 });
    for (const QPoint& at : SamplePixels(*plotArea, run, rising)) {
        ASSERT_TRUE(dataArea.contains(at)) << at.x() << "," << at.y();
        EXPECT_TRUE(TraceNear(shown, at, trace)) << "sample at " << at.x() << "," << at.y();
    }

    // The table's first rows are the run's first samples as the columns' number formats write them.
    ZDataContentTable* content = table->GetContentTable();
    ZData::IDataBundlenD* bundle = table->GetDataBundle();
    ASSERT_TRUE(content && bundle);
    // The bundle aligns its columns on its own thread after the file opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->GetUsedRowCount() >= run.mValues.size(); }, 5000))
        << content->GetUsedRowCount() << " rows";
    for (int column = 0; column < 2; ++column) {
        const int input = content->GetColumnInfo(column).inputIndex;
        ZNumberFormatter format = bundle->GetInputNumberFormatter(input);
        for (int row = 0; row < 3; ++row) {
            const double expected = column == 0 ? run.mTimes[row] : run.mValues[row];
            EXPECT_EQ(content->GetCellText(row, column), format.FormatValue(expected))
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(GraphRoadTest, AGraphFromThePaletteShowsTheVoltageChosenOnItsAxisUntilTheChoiceIsUndone)
{
    OpenThroughTheFileMenu(mSample);
    ZDataMeasurement* voltage = SampleVoltage();
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*voltage, runs.first());
    ASSERT_GE(run.mValues.size(), 30);

    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr) << "a double click on the palette's graph entry made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    const int before = ZUndoStack::Instance()->ActiveIndex();
    ChooseFromTheAxisMenu(*vertical, QStringLiteral("Voltage"));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1) << "the choice is one undo step";
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("Voltage (V)"));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(horizontal->GetSelectorText(), QStringLiteral("Time (s)"));

    ZRenderSet* renderSet = plotArea->GetRenderSet(0);
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    const QColor trace = renderer->GetBasicProperties().GetRenderColor();
    // The samples are looked for once the vertical axis fits the run, its statistics counted.
    const double lowest = *std::min_element(run.mValues.begin(), run.mValues.end());
    const double highest = *std::max_element(run.mValues.begin(), run.mValues.end());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return vertical->GetMinimum() <= lowest && vertical->GetMaximum() >= highest
                && highest - lowest >= 0.5 * (vertical->GetMaximum() - vertical->GetMinimum());
        },
        5000))
        << "the vertical axis shows " << vertical->GetMinimum() << " .. " << vertical->GetMaximum()
        << " for values " << lowest << " .. " << highest;
    const QVector<int> rows = RowsClearOfTheLegend(*plotArea, run);
    const QVector<QPoint> samples = SamplePixels(*plotArea, run, rows);
    const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
    const auto standsAsChosen = [vertical, horizontal, chosen = RangesOf(*vertical, *horizontal)] {
        return RangesOf(*vertical, *horizontal) == chosen;
    };
    {
        const QImage shown = PagePicture();
        for (const QPoint& at : samples) {
            ASSERT_TRUE(dataArea.contains(at)) << at.x() << "," << at.y();
            EXPECT_TRUE(TraceNear(shown, at, trace)) << "sample at " << at.x() << "," << at.y();
        }
    }

    UndoByTheKeyboard();
    EXPECT_TRUE(renderSet->GetRenderers().isEmpty());
    {
        const QImage undone = PagePicture();
        for (const QPoint& at : samples)
            EXPECT_FALSE(TraceNear(undone, at, trace)) << "after undo at " << at.x() << "," << at.y();
    }

    RedoByTheKeyboard();
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    EXPECT_EQ(renderSet->GetRenderers().first(), renderer) << "redo brings back the same renderer";
    // The axes take the run's range again once its statistics are counted, which on a busy machine
    // may come after the redo.
    EXPECT_TRUE(QTest::qWaitFor(standsAsChosen, 5000))
        << "after redo the vertical axis shows " << vertical->GetMinimum() << " .. "
        << vertical->GetMaximum();
    // Drawn as the program draws what redo handed it again.
    const QStringList notRedrawn = SamplesNotDrawn(*plotArea, run, rows, trace);
    EXPECT_TRUE(notRedrawn.isEmpty()) << "after redo the trace misses the samples at "
                                      << notRedrawn.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("MaybeSave")).isEmpty());

    // Save As a new file, New, then that file opened again: the graph draws the same samples at the
    // same places.
    const int pageIndex = Pages().currentIndex();
    const QRectF beforeFrame = graph->mapRectToScene(graph->rect());
    const QString saved = mFolder.filePath(QStringLiteral("With graph.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    EXPECT_EQ(SampleVoltage(), nullptr) << "New keeps the old experiment";
    OpenThroughTheFileMenu(saved);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(pageIndex));
    // The page holds the sample's own graph of the voltage too: the one made here is the one in its frame.
    VNLineGraph* reopened = nullptr;
    for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
        auto* candidate = qobject_cast<VNLineGraph*>(item->GetContentWidget());
        if (candidate
            && (candidate->mapRectToScene(candidate->rect()).center() - beforeFrame.center())
                    .manhattanLength()
                < 10)
            reopened = candidate;
    }
    ASSERT_NE(reopened, nullptr) << "the graph did not come back";
    VNPlotArea* reopenedArea = reopened->GetPlotAreas().first();
    ASSERT_EQ(reopenedArea->GetRenderSet(0)->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* reopenedRenderer = OnlyRunAsDrawn(*reopenedArea);
    ASSERT_NE(reopenedRenderer, nullptr);
    // A page that snaps its frames to the grid may move an edge to the grid's next line as it opens.
    constexpr int GridStep = 5;
    const QVector<QPoint> reopenedSamples = SamplePixels(*reopenedArea, run, rows);
    for (int i = 0; i < samples.size(); ++i)
        EXPECT_LE((reopenedSamples[i] - samples[i]).manhattanLength(), GridStep) << "sample " << i;
    // The reopened legend takes its place again: the samples read are those it leaves in view.
    const QImage again = PagePicture();
    for (const QPoint& at : SamplePixels(*reopenedArea, run, RowsClearOfTheLegend(*reopenedArea, run))) {
        EXPECT_FALSE(UnderTheLegend(*reopenedArea, at)) << "the reopened legend stands over the run";
        EXPECT_TRUE(TraceNear(again, at, reopenedRenderer->GetBasicProperties().GetRenderColor()))
            << "after reopening at " << at.x() << "," << at.y();
    }
}

} // namespace
