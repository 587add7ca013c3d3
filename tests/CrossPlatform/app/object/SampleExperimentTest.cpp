#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "CrossPlatform/scope/VNScope.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int SampleInterfaceType = 13;
constexpr int SampleProbe = 3006;

// What an experiment keeps that the program shows: its pages by name, every run of its voltage, the
// interfaces of its set-up with their sensors, and the kind and place of each item on its pages.
struct KeptExperiment
{
    QStringList mPages;
    QVector<RecordedRun> mVoltageRuns;
    QStringList mInterfaces;
    QStringList mItems;
    QVector<QRectF> mFrames;

    static KeptExperiment Read(Workbook& workbook)
    {
        KeptExperiment kept;
        for (int index = 0; index < workbook.count(); ++index) {
            WorkbookPage* page = workbook.GetPage(index);
            kept.mPages << (page ? page->GetPageName() : QStringLiteral("(none)"));
            WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
            if (!scene)
                continue;
            for (WorkbookItem* item : scene->GetItems()) {
                kept.mItems << QStringLiteral("page %1: %2").arg(index + 1).arg(item->GetContentClassName());
                kept.mFrames << item->geometry();
            }
        }
        if (ZDataMeasurement* voltage = Voltage()) {
            QList<QUuid> runs;
            voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun,
                ZData::IDataMeasurement::SelectRecorded | ZData::IDataMeasurement::SkipPreviewRun);
            for (const QUuid& run : qAsConst(runs))
                kept.mVoltageRuns << RecordedRun::Read(*voltage, run);
        }
        for (OrvikInterface* device :
            OrvikHardware::Instance()->GetInterfacesOfType(SampleInterfaceType, false)) {
            QVector<OrvikSensor*> placed;
            device->GetSensorsInOrder(placed);
            QStringList sensors;
            for (OrvikSensor* sensor : qAsConst(placed))
                sensors << QString::number(sensor->GetSensorID());
            kept.mInterfaces << QStringLiteral("type %1 with %2")
                                    .arg(device->GetType())
                                    .arg(sensors.join(QLatin1Char(' ')));
        }
        return kept;
    }

    static ZDataMeasurement* Voltage()
    {
        QList<ZData::IDataSource*> sources;
        ZDataRepository::Instance()->ListDataSources(sources);
        for (ZData::IDataSource* source : sources) {
            if (source->GetLongName() == QLatin1String("Voltage"))
                return dynamic_cast<ZDataMeasurement*>(source);
        }
        return nullptr;
    }

    void ExpectSameAs(const KeptExperiment& other) const
    {
        EXPECT_EQ(mPages, other.mPages);
        EXPECT_EQ(mInterfaces, other.mInterfaces);
        EXPECT_EQ(mItems, other.mItems);
        ASSERT_EQ(mFrames.size(), other.mFrames.size());
        // A page that snaps to its grid may move a frame to the grid's next line when it reopens.
        constexpr double GridStep = 5.0;
        for (int item = 0; item < mFrames.size(); ++item) {
            for (auto edge : { &QRectF::left, &QRectF::top, &QRectF::right, &QRectF::bottom })
                EXPECT_NEAR((mFrames[item].*edge)(), (other.mFrames[item].*edge)(), GridStep)
                    << "item " << item;
        }
        ASSERT_EQ(mVoltageRuns.size(), other.mVoltageRuns.size());
        for (int run = 0; run < mVoltageRuns.size(); ++run)
            EXPECT_TRUE(mVoltageRuns[run].IsSameAs(other.mVoltageRuns[run])) << "run " << run;
    }
};

// The sample experiment that the program ships and the smoke test opens, opened by the started
// program, then saved and opened again.
class SampleExperimentTest : public RoadFixture
{
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        if (!HasFatalFailure())
            mDocument = (*mApp)->GetDocument();
    }

    VelmarinDocument* mDocument = nullptr;
};

// The pane's time axis and first vertical axis hold the run, and the run takes most of each.
void ExpectAxesFitTheRun(VNPlotArea& plotArea, const RecordedRun& run)
{
    ASSERT_FALSE(run.mTimes.isEmpty());
    const auto [firstValue, lastValue] = std::minmax_element(run.mValues.cbegin(), run.mValues.cend());
    const struct
    {
        const char* name;
        ZLinearAxis* axis;
        double low, high;
    } axes[] = { { "time", plotArea.GetIndependentAxis(), run.mTimes.first(), run.mTimes.last() },
        { "voltage", plotArea.GetLeftAxes().value(0), *firstValue, *lastValue } };
    for (const auto& each : axes) {
        SCOPED_TRACE(each.name);
        ASSERT_NE(each.axis, nullptr);
        EXPECT_LE(each.axis->GetMinimum(), each.low);
        EXPECT_GE(each.axis->GetMaximum(), each.high);
        EXPECT_GE(each.high - each.low, 0.6 * (each.axis->GetMaximum() - each.axis->GetMinimum()))
            << each.axis->GetMinimum() << " to " << each.axis->GetMaximum();
    }
}

// The display of that kind on the sample's sixth page; null without one.
template <class Display> Display* SampleSpectrumPageDisplay(Workbook& workbook)
{
    WorkbookPage* page = workbook.GetPage(5);
    if (!page)
        return nullptr;
    for (WorkbookItem* item : page->GetContentScene()->GetItems()) {
        if (auto* display = qobject_cast<Display*>(item->GetContentWidget()))
            return display;
    }
    return nullptr;
}

// The scope on the sample's fourth page; null without one.
VNScope* SampleScope(Workbook& workbook)
{
    WorkbookPage* page = workbook.GetPage(3);
    if (!page)
        return nullptr;
    for (WorkbookItem* item : page->GetContentScene()->GetItems()) {
        if (auto* scope = qobject_cast<VNScope*>(item->GetContentWidget()))
            return scope;
    }
    return nullptr;
}

TEST_F(SampleExperimentTest, ItsPagesRunAndSetUpComeBackAfterASaveAndSoDoesTheFrameOfAGraph)
{
    ASSERT_TRUE((*mApp)->OpenExperiment(mSample, false, 0));
    const KeptExperiment opened = KeptExperiment::Read(Pages());
    EXPECT_EQ(opened.mPages,
        QStringList({ "Page 1", "Page 2", "Page 3", "Page 4", "Page 5", "Page 6", "Page 7", "Page 8" }));
    const QString bar = QStringLiteral("page 2: VNBarMeter");
    const QString meter = QStringLiteral("page 3: VNDataMeter");
    EXPECT_EQ(opened.mItems,
        QStringList({ QStringLiteral("page 1: VNDataTable"), QStringLiteral("page 1: VNDataDigits"),
            QStringLiteral("page 1: VNLineGraph"), bar, bar, meter, meter, meter, meter,
            QStringLiteral("page 4: VNScope"), QStringLiteral("page 5: VNLineGraph"),
            QStringLiteral("page 6: VNSpectralAnalyzer"), QStringLiteral("page 6: VNHistogramDisplay"),
            QStringLiteral("page 7: VNTrialTable"), QStringLiteral("page 8: VNCircuitDisplay") }));
    // The graph page shows its legend of the run and keeps the threshold constant among its inputs.
    auto* legendGraph = qobject_cast<VNLineGraph*>(
        Pages().GetPage(4)->GetContentScene()->GetItems().first()->GetContentWidget());
    ASSERT_NE(legendGraph, nullptr);
    VNPlotArea* samplePane = legendGraph->GetPlotAreas().first();
    EXPECT_TRUE(samplePane->IsLegendShown());
    EXPECT_EQ(samplePane->GetLegend()->GetRowCount(), 1);
    int singleValueInputs = 0;
    for (const ZDataToken& input : samplePane->GetRenderSet(0)->GetInputTokens())
        singleValueInputs += input.GetDataSourceType() == 100 ? 1 : 0;
    EXPECT_EQ(singleValueInputs, 1);
    ASSERT_EQ(opened.mVoltageRuns.size(), 1);
    EXPECT_GE(opened.mVoltageRuns.first().mValues.size(), 30) << "two seconds at 20 Hz";
    EXPECT_EQ(opened.mInterfaces, QStringList({ QStringLiteral("type 13 with %1").arg(SampleProbe) }));

    // The first page's graph shows the run against time, and its axes say so.
    VNLineGraph* sampleGraph = nullptr;
    for (WorkbookItem* item : Pages().GetPage(0)->GetContentScene()->GetItems()) {
        if (auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget()))
            sampleGraph = graph;
    }
    ASSERT_NE(sampleGraph, nullptr);
    VNPlotArea* plotArea = sampleGraph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    EXPECT_TRUE(plotArea->GetRenderSet(0)->IsTokenDisplayed(KeptExperiment::Voltage()->GetDataToken()));
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("Voltage (V)"));
    EXPECT_EQ(horizontal->GetSelectorText(), QStringLiteral("Time (s)"));
    // Both graphs open with their axes fitted to the run, which fills most of each.
    for (VNLineGraph* shownGraph : { sampleGraph, legendGraph })
        ExpectAxesFitTheRun(*shownGraph->GetPlotAreas().first(), opened.mVoltageRuns.first());

    // The voltage dropped on the first page makes a graph of the run; what the graph shows is not kept,
    // its kind and frame are.
    DisplayPluginInfo kind;
    ASSERT_TRUE(DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::LineGraphClass, kind));
    QMimeData drop;
    KeptExperiment::Voltage()->GetDataToken().WriteToMimeData(drop);
    WorkbookItem* item = Pages().GetPage(0)->GetContentScene()->AddDisplay(kind, &drop);
    ASSERT_NE(item, nullptr);
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->GetPlotAreas().first()->GetRenderSet(0)->IsTokenDisplayed(
        KeptExperiment::Voltage()->GetDataToken()));
    const KeptExperiment shown = KeptExperiment::Read(Pages());
    ASSERT_EQ(shown.mItems.size(), opened.mItems.size() + 1);

    // The scope's trigger came back on; changed settings go through the next save and open.
    VNScope* scope = SampleScope(Pages());
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->GetTriggerControl()->IsTriggerEnabled());
    scope->AddPlotArea();
    scope->OnAutomaticMode(false);
    scope->GetTriggerControl()->SetTriggerType(VNScopeTriggerControl::FallingEdge);
    scope->GetTriggerControl()->SetTriggerLevel(1.5);
    const double points = scope->GetTriggerControl()->GetPointsPerTrace() + 500;
    scope->GetTriggerControl()->AddPointsPerTrace(500);

    // The histogram and the spectrum of the sixth page come back with their settings and panes.
    auto* histogram = SampleSpectrumPageDisplay<VNHistogramDisplay>(Pages());
    auto* spectrum = SampleSpectrumPageDisplay<VNSpectralAnalyzer>(Pages());
    ASSERT_NE(histogram, nullptr);
    ASSERT_NE(spectrum, nullptr);
    EXPECT_DOUBLE_EQ(histogram->GetBinWidth(), 0.5);
    histogram->OnInsertPlotArea();
    histogram->SetBinModeStyle(ZButtonGroupType(2, histogram->GetBinModeStyle().GetNames()));
    histogram->SetFillBins(false);
    spectrum->OnInsertPlotArea();
    spectrum->OnInsertPlotArea();
    spectrum->SetManualMode(false);
    spectrum->SetMaxPossibleNumberOfSamples(4096);
    spectrum->SetInactiveBinColorStyle(ZListType(0, spectrum->GetInactiveBinColorStyle().GetNames()));

    const QString resaved = mFolder.filePath(QStringLiteral("Resaved.vlm"));
    mDocument->SetFilePath(resaved);
    ASSERT_TRUE((*mApp)->SaveExperiment());
    (*mApp)->NewExperiment(false);
    ASSERT_TRUE((*mApp)->OpenExperiment(resaved, false, 0));
    KeptExperiment::Read(Pages()).ExpectSameAs(shown);
    scope = SampleScope(Pages());
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->GetPlotAreas().size(), 2);
    EXPECT_FALSE(scope->IsAutomaticMode());
    EXPECT_TRUE(scope->GetTriggerControl()->IsTriggerEnabled());
    EXPECT_EQ(scope->GetTriggerControl()->GetTriggerType(), VNScopeTriggerControl::FallingEdge);
    EXPECT_EQ(scope->GetTriggerControl()->GetLevel().GetValue(), 1.5);
    EXPECT_EQ(scope->GetTriggerControl()->GetPointsPerTrace(), points);
    histogram = SampleSpectrumPageDisplay<VNHistogramDisplay>(Pages());
    spectrum = SampleSpectrumPageDisplay<VNSpectralAnalyzer>(Pages());
    ASSERT_NE(histogram, nullptr);
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(histogram->GetPlotAreas().size(), 2);
    EXPECT_DOUBLE_EQ(histogram->GetBinWidth(), 0.5);
    EXPECT_EQ(histogram->GetBinMode(), 2);
    EXPECT_FALSE(histogram->GetFillBins());
    EXPECT_EQ(spectrum->GetPlotAreas().size(), 3);
    EXPECT_FALSE(spectrum->IsManualMode());
    EXPECT_EQ(spectrum->GetMaxPossibleNumberOfSamples(), 4096);
    EXPECT_EQ(spectrum->GetInactiveBinColorStyle().GetIndex(), 0);
    // Opening left nothing to undo.
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    EXPECT_TRUE(mAsker->Requests().isEmpty());
}

// The seventh page's trial table: Cold with the recorded run, Warm without runs and Hot with two runs,
// Hot's water temperature merged over its two rows and the frame round the current trial, Cold.
TEST_F(SampleExperimentTest, ItsTrialTableMergesATrialsCellsOverItsRunsAndFramesTheCurrentTrial)
{
    ASSERT_TRUE((*mApp)->OpenExperiment(mSample, false, 0));
    WorkbookPage* page = Pages().GetPage(6);
    ASSERT_NE(page, nullptr);
    VNTrialTable* table = nullptr;
    for (WorkbookItem* item : page->GetContentScene()->GetItems()) {
        if (auto* found = qobject_cast<VNTrialTable*>(item->GetContentWidget()))
            table = found;
    }
    ASSERT_NE(table, nullptr);
    Pages().setCurrentIndex(6);
    EXPECT_TRUE(QTest::qWaitFor([table] { return table->GetRows().RowCount() == 4; }, 5000))
        << table->GetRows().RowCount() << " rows";
    EXPECT_EQ(table->GetRows().RowTrials().values(), (QList<int> { 1, 2, 3, 3 }));
    QVector<QPair<int, int>> merged;
    for (const ZTableSupport::CellRange& block : table->GetContentTable()->GetMergedBlocks()) {
        if (block.GetColumnSpan() == qMakePair(1, 1))
            merged.append(block.GetRowSpan());
    }
    EXPECT_EQ(merged, (QVector<QPair<int, int>> { { 2, 3 } }));
    // Each run's cells stand in its row: its number beside its trial's water temperature, whose
    // merged cell covers the row. Warm's row has no run.
    ZDataContentTable* cells = table->GetContentTable();
    const char* const numbers[] = { "1", "", "2", "3" };
    const char* const water[] = { "4.00", "20.00", "60.00", "60.00" };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QRectF number = cells->GetCellRect(ZTableSupport::Cell(row, 0));
        const QRectF temperature = cells->GetCellRect(ZTableSupport::Cell(row, 1));
        EXPECT_LE(temperature.top(), number.top());
        EXPECT_GE(temperature.bottom(), number.bottom());
        EXPECT_LT(number.top(), number.bottom());
        EXPECT_EQ(cells->GetCellText(row, 0), QLatin1String(numbers[row]));
        EXPECT_EQ(cells->GetCellText(row, 1), QLatin1String(water[row]));
    }
    EXPECT_EQ(ZDataRepository::Instance()->GetCurrentTrialNumber(), 1u);
    auto* content = dynamic_cast<VNTrialContentTable*>(table->GetContentTable());
    ASSERT_NE(content, nullptr);
    QRectF frame;
    ASSERT_TRUE(content->GetFrameRect(frame));
    EXPECT_EQ(table->GetSelectedTrialBorderColor(), QColor(0, 112, 192));
    // The other pages keep the one recorded run of the voltage.
    EXPECT_EQ(KeptExperiment::Read(Pages()).mVoltageRuns.size(), 1);
}

// The ordinary pages' numbers, ascending.
QVector<int32_t> PageNumbers(Workbook& workbook)
{
    QVector<int32_t> numbers;
    for (int index = 0; index < workbook.count(); ++index) {
        WorkbookPage* page = workbook.GetPage(index);
        if (page && !page->IsMasterPage())
            numbers << page->GetPageNumber().GetNumber();
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The file lists its pages' numbers in its name section and on each page; pages added after the open
// draw numbers of their own, and every number comes back once after a save and an open.
TEST_F(SampleExperimentTest, PagesAddedAfterTheOpenKeepNumbersOfTheirOwnThroughASaveAndAnOpen)
{
    LogCapture log;
    ASSERT_TRUE((*mApp)->OpenExperiment(mSample, false, 0));
    const QVector<int32_t> opened { 1, 2, 3, 4, 5, 6, 7, 8 };
    EXPECT_EQ(PageNumbers(Pages()), opened);
    ASSERT_TRUE(QMetaObject::invokeMethod(&Pages(), "SlotAddNewPage"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&Pages(), "SlotAddNewPage"));
    const QVector<int32_t> added = opened + QVector<int32_t> { 9, 10 };
    EXPECT_EQ(PageNumbers(Pages()), added);

    const QString resaved = mFolder.filePath(QStringLiteral("Pages added.vlm"));
    mDocument->SetFilePath(resaved);
    ASSERT_TRUE((*mApp)->SaveExperiment());
    (*mApp)->NewExperiment(false);
    ASSERT_TRUE((*mApp)->OpenExperiment(resaved, false, 0));
    EXPECT_EQ(PageNumbers(Pages()), added);
    EXPECT_EQ(ZNumberedObjectID::InUseNumbers().value(WorkbookPage::PageNamespace), added);
    for (const int32_t number : added)
        EXPECT_TRUE(ZExperimentControl::Instance()->HasSettings(number)) << "page " << number;
    // A page made now takes the next number.
    ASSERT_TRUE(QMetaObject::invokeMethod(&Pages(), "SlotAddNewPage"));
    EXPECT_EQ(PageNumbers(Pages()).last(), 11);
    EXPECT_EQ(log.Count(QStringLiteral("is listed twice")), 0) << qPrintable(log.Lines().join('\n'));
}

} // namespace
