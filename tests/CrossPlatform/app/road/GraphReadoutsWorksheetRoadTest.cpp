// A worksheet's graph of the sound as a class analyses it: two runs of the tone, a Sine fit on each from
// the graph's tool bar, then Σ with Minimum, Maximum, Mean and Count. The statistics of the run recorded
// last, both fit boxes and the legend stand apart inside the plot, at the window's sizes, on the printed
// sheet and after the experiment is saved and opened again.
#include "tests/CrossPlatform/app/road/RoadReadouts.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include <QTest>

namespace {

class GraphReadoutsWorksheetRoadTest : public RoadReadouts<RoadSoundFixture>,
                                       public ::testing::WithParamInterface<QSize>
{
protected:
    // Record Data and Stop on the control bar once that many more samples of the sound came.
    void RecordAnotherRun(ZDataMeasurement& measurement, int samples)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(SettleUntil([record] { return record->isEnabled(); })) << "Record Data stays greyed";
        const QUuid previous = measurement.GetLastOwnDataSetId();
        const bool readyBefore = SamplesOf(&measurement) == 0;
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
        const bool recorded = SettleUntil(
            [&] {
                return (readyBefore || measurement.GetLastOwnDataSetId() != previous)
                    && SamplesOf(&measurement) >= samples;
            },
            30000);
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        ASSERT_TRUE(recorded) << SamplesOf(&measurement) << " of " << samples << " samples arrived";
    }
    // The statistics of the run shown last (its four boxes or its table), and a fit box for each run the
    // graph shows.
    static bool AllShow(VNPlotArea& plotArea, int runs)
    {
        int fits = 0;
        QStringList statistics;
        for (const RoadReadout& readout : ReadoutsOf(plotArea)) {
            fits += readout.mText.startsWith(QStringLiteral("Sine")) ? 1 : 0;
            for (const QString& name : { QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                     QStringLiteral("Mean"), QStringLiteral("Count") }) {
                if (readout.mText.contains(name))
                    statistics << name;
            }
        }
        return fits == runs && statistics.size() == 4;
    }
};

TEST_P(GraphReadoutsWorksheetRoadTest, TwoRunsSineFitsAndStatisticsStandApartInsideThePlotAndOnTheSheet)
{
    Window()->resize(GetParam());
    Window()->show();
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));
    // The worksheet's page of four panes: the graph of the sound in one, the digits beside it.
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayout(
        [](const QVector<QRect>& panes) {
            return panes.size() == 4 && panes[0].top() == panes[1].top() && panes[0].top() != panes[2].top();
        },
        4));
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
    ASSERT_NO_FATAL_FAILURE(RecordAnotherRun(*measurement, rate));

    // Σ with four statistics.
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";
    for (const QString& entry :
        { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Count") })
        TickListEntry(*item, QStringLiteral("Statistics"), entry,
            [entry](const QAction& action) { return action.text() == entry; });
    ClickToolBar(*item, QStringLiteral("Statistics"));
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    EXPECT_TRUE(SettleUntil([&] { return AllShow(*plotArea, 2); }, 20000))
        << qPrintable(NamesOf(ReadoutsOf(*plotArea)));
    ExpectApartAndInside(*plotArea, "two fits and the statistics");
    const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    SaveScreenshot(QStringLiteral("worksheet-readouts-") + size);
    ExpectPrintedAsShown(*plotArea, QStringLiteral("worksheet-readouts-") + size);

    SaveAsThenOpenAgain(QStringLiteral("Worksheet.vlm"));
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    plotArea = graph->GetPlotAreas().value(0);
    // The graph opened again shows the run recorded last, with its fit.
    EXPECT_TRUE(SettleUntil([&] { return AllShow(*plotArea, 1); }, 20000))
        << qPrintable(NamesOf(ReadoutsOf(*plotArea)));
    ExpectApartAndInside(*plotArea, "opened again");
    SaveScreenshot(QStringLiteral("worksheet-readouts-opened-") + size);
}

// The window at a screen's size and maximized on a laptop's screen.
INSTANTIATE_TEST_SUITE_P(
    AtTheWindowsSizes, GraphReadoutsWorksheetRoadTest, ::testing::Values(QSize(1400, 900), QSize(1366, 728)));

} // namespace
