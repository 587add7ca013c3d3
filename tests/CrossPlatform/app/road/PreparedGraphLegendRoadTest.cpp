// A worksheet prepared before any recording, as a teacher hands it out: a graph of the sound input on the
// page, saved; the program ended and started again, the sheet opened as a pupil opens it, and a run
// recorded into it. The graph's legend lists the run.
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"

namespace {

using PreparedGraphLegendRoadTest = RoadClassFixture;

TEST_F(PreparedGraphLegendRoadTest, AGraphPreparedBeforeAnyRunListsTheRunRecordedAfterTheSheetIsOpenedAgain)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    ChooseInTheMenu(
        graph->GetPlotAreas().value(0)->GetLeftAxes().value(0)->GetDataSelector(), mSound->GetLongName());
    const QString saved = mFolder.filePath(QStringLiteral("Worksheet.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));

    // File > Exit and a new start of the program, then File > Open.
    mApp.reset();
    Namespaces::ZNamespaceFactory::Install(nullptr);
    mApp = std::make_unique<AppUnderTest>(Arguments());
    mAsker.reset();
    mAsker = std::make_unique<ScriptedAsker>();
    mApp->StartUp();
    Window()->resize(1400, 900);
    OpenByClicksInTheFileMenu(saved);
    mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
    ASSERT_NE(mSound, nullptr) << "the sheet did not open with its sound input";
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);

    // Record Data, and Stop after a second.
    RecordUntilTheRunEndsItself(1000);
    ASSERT_EQ(RunsOf(*mSound).size(), 1) << "no run was recorded";
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == QStringList { QStringLiteral("Run 1") }; }))
        << "the legend lists " << qPrintable(LegendRuns(*plotArea).join(", "));
    EXPECT_TRUE(plotArea->IsLegendShown());
    SaveScreenshot(QStringLiteral("prepared-graph-legend"));
}

} // namespace
