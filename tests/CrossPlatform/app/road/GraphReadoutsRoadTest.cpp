// The read-outs of a graph as a teacher piles them up on the sample's first page: Σ with Minimum,
// Maximum, Mean and Count, then a linear fit. Every read-out (the statistics, the fit's box, the legend)
// stands apart from the others inside the plot, the fit's box dragged towards the plot's edge stops there,
// and the page prints them as they show.
#include "tests/CrossPlatform/app/road/RoadReadouts.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"

#include <cmath>

namespace {

class GraphReadoutsRoadTest : public RoadReadouts<RoadPageFixture>,
                              public ::testing::WithParamInterface<QSize>
{
};

TEST_P(GraphReadoutsRoadTest, StatisticsFitsAndTheLegendStandApartInsideThePlotOnScreenAndOnTheSheet)
{
    OpenTheSample(GetParam());
    const QString size = QStringLiteral("%1x%2").arg(Window()->width()).arg(Window()->height());
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";

    // Σ with four statistics: four boxes beside the legend.
    for (const QString& entry :
        { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Count") })
        TickListEntry(*item, QStringLiteral("Statistics"), entry,
            [entry](const QAction& action) { return action.text() == entry; });
    ClickToolBar(*item, QStringLiteral("Statistics"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return ReadoutsOf(*plotArea).size() == 5;
        },
        3000))
        << ReadoutsOf(*plotArea).size() << " read-outs show";
    ExpectApartAndInside(*plotArea, "four statistics");
    SaveScreenshot(QStringLiteral("readouts-statistics-") + size);

    // A linear fit: its box keeps clear of the statistics.
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Linear")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return LinearFitBox() != nullptr;
        },
        5000))
        << "no fit box shows";
    ExpectApartAndInside(*plotArea, "a fit and four statistics");
    SaveScreenshot(QStringLiteral("readouts-fits-") + size);

    // The linear fit's box dragged past the plot's edge stops at it; Undo takes it back.
    VNCurveFitAnnotationToolWidget* shown = LinearFitBox();
    ASSERT_NE(shown, nullptr);
    // The box that frames the fit's figures, and a place of it where a press reaches it.
    QGraphicsItem* fit = shown;
    while (fit && !ZReadoutArranger::IsReadout(*fit))
        fit = fit->parentItem();
    ASSERT_NE(fit, nullptr);
    const QRectF before = fit->sceneBoundingRect();
    QPointF grip;
    for (int row = 1; row < 16 && grip.isNull(); ++row) {
        for (int column = 1; column < 16 && grip.isNull(); ++column) {
            const QPointF at(
                before.left() + before.width() * column / 16, before.top() + before.height() * row / 16);
            // Its texts hand a press on to it.
            QGraphicsItem* taker = FirstPressTaker(at);
            if (taker && (taker == fit || fit->isAncestorOf(taker)))
                grip = at;
        }
    }
    ASSERT_FALSE(grip.isNull()) << "the fit's box is covered";
    // Towards the edge it stands farther from, past it.
    const QRectF area = plotArea->GetDataArea()->sceneBoundingRect();
    const bool down = area.bottom() - before.bottom() >= before.top() - area.top();
    DragOnPage(grip, grip + QPointF(0, down ? 400 : -400));
    const QRectF dragged = fit->sceneBoundingRect();
    if (down) {
        EXPECT_LE(dragged.bottom(), area.bottom() + 0.5) << "the box went out under the plot's edge";
        EXPECT_GT(dragged.top(), before.top()) << "the drag did not move the box";
    } else {
        EXPECT_GE(dragged.top(), area.top() - 0.5) << "the box went out over the plot's edge";
        EXPECT_LT(dragged.top(), before.top()) << "the drag did not move the box";
    }
    SaveScreenshot(QStringLiteral("readouts-fit-dragged-") + size);
    // The Edit menu names the step for what it did.
    EXPECT_TRUE(Action("mActionUndo")->text().contains(QStringLiteral("Move Curve Fit Box")))
        << qPrintable(Action("mActionUndo")->text());
    UndoByTheKeyboard();
    EXPECT_LE((fit->sceneBoundingRect().topLeft() - before.topLeft()).manhattanLength(), 1.0)
        << "Undo did not take the box back";

    // On the sheet each read-out prints as it shows.
    const QList<RoadReadout> readouts = ReadoutsOf(*plotArea);
    ASSERT_NO_FATAL_FAILURE(ExpectPrintedAsShown(*plotArea, QStringLiteral("readouts-") + size));

    // Saved and opened again: the same read-outs come back where they stood, apart and inside.
    QStringList texts;
    for (const RoadReadout& readout : readouts)
        texts << readout.mText.left(12);
    texts.sort();
    const auto layout = [](VNPlotArea& plot) {
        const QPointF origin = plot.GetDataArea()->sceneBoundingRect().topLeft();
        // To a tenth of a pixel, a zero without its sign.
        const auto tenth = [](double value) { return std::round(value * 10.0) / 10.0 + 0.0; };
        QStringList places;
        for (const RoadReadout& readout : ReadoutsOf(plot))
            places << QStringLiteral("%1 at %2,%3 %4x%5")
                          .arg(readout.mLegend ? QStringLiteral("the legend") : readout.mText.left(24))
                          .arg(tenth(readout.mPlace.x() - origin.x()), 0, 'f', 1)
                          .arg(tenth(readout.mPlace.y() - origin.y()), 0, 'f', 1)
                          .arg(readout.mPlace.width(), 0, 'f', 0)
                          .arg(readout.mPlace.height(), 0, 'f', 0);
        places.sort();
        return places;
    };
    const QStringList saved = layout(*plotArea);
    SaveAsThenOpenAgain(QStringLiteral("Read-outs.vlm"));
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    plotArea = graph->GetPlotAreas().value(0);
    QStringList opened;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            opened.clear();
            for (const RoadReadout& readout : ReadoutsOf(*plotArea))
                opened << readout.mText.left(12);
            opened.sort();
            return opened == texts;
        },
        5000))
        << qPrintable(opened.join(" | ")) << " for " << qPrintable(texts.join(" | "));
    ExpectApartAndInside(*plotArea, "opened again");
    const QStringList reopened = layout(*plotArea);
    EXPECT_TRUE(reopened == saved) << "the opened graph's read-outs stand elsewhere: "
                                   << qPrintable(reopened.join(QStringLiteral(" | "))) << " for "
                                   << qPrintable(saved.join(QStringLiteral(" | ")));
    SaveScreenshot(QStringLiteral("readouts-opened-") + size);
}

// The window as it opens (not maximized) on a screen of 1400 by 900, maximized on a laptop's screen, at
// its own first size and at a screen's size.
INSTANTIATE_TEST_SUITE_P(AtTheWindowsSizes, GraphReadoutsRoadTest,
    ::testing::Values(VelmarinApp::MainWindowGeometry(QRect(0, 0, 1400, 900), nullptr).size(),
        QSize(1366, 728), QSize(1244, 875), QSize(1400, 900)));

} // namespace
