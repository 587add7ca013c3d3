// A quick calculation chosen on the sample's graph as a teacher does it: the vertical axis's menu opened
// by a press on its name, its Quick Calcs submenu read as it shows, the square taken; the axis is then
// named for the square and the statistics read the squared values of the run.

// The fixture reads the run through the measurement interface.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

namespace {

class QuickCalcRoadTest : public RoadGraphToolFixture
{
};

TEST_F(QuickCalcRoadTest, TheAxisMenuNamesEachQuickCalcAndTheSquareShowsTheSquaredRun)
{
    OpenTheSample();
    const RecordedRun run = SampleRun();
    ASSERT_EQ(run.mValues.size(), 37) << "the sample did not open with its triangle";
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ASSERT_FALSE(plotArea->GetLeftAxes().isEmpty());
    ZDataSelectorGraphicsItem* name = plotArea->GetLeftAxes().first()->GetDataSelector();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), QStringLiteral("Voltage (V)"));

    // The entries of the submenu as it shows them, read once it is open; the square clicked.
    auto offered = std::make_shared<QStringList>();
    ChooseFromTheMenuWhere(
        name,
        [offered](const QAction& action) {
            auto* menu = qobject_cast<QMenu*>(action.parent());
            if (!menu || menu->objectName() != QStringLiteral("QuickCalcMenu"))
                return false;
            if (offered->isEmpty()) {
                for (QAction* entry : menu->actions())
                    *offered << entry->text();
            }
            return action.text() == QStringLiteral("V\u00b2");
        },
        QStringLiteral("V\u00b2"));
    EXPECT_EQ(*offered,
        (QStringList { QStringLiteral("V"), QStringLiteral("V\u00b2"), QStringLiteral("V\u00b3"),
            QStringLiteral("\u221aV"), QStringLiteral("1/V"), QStringLiteral("1/V\u00b2"),
            QStringLiteral("-V") }));

    // The axis says what it now shows, its unit squared with it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return name->GetText() == QStringLiteral("Voltage\u00b2 (V\u00b2)");
        },
        2000))
        << "the axis reads " << qPrintable(name->GetText());

    // Σ as a table over the whole run: the figures of the squared values, worked out here.
    RangeFigures squared;
    squared.mCount = run.mValues.size();
    squared.mMinimum = HUGE_VAL;
    squared.mMaximum = -HUGE_VAL;
    double sum = 0;
    for (double value : run.mValues) {
        const double square = value * value;
        squared.mMinimum = std::min(squared.mMinimum, square);
        squared.mMaximum = std::max(squared.mMaximum, square);
        sum += square;
    }
    squared.mMean = sum / squared.mCount;
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";
    ShowTheStatisticsTable(*item);
    ExpectTheStatistics(squared, "of the squared run");
    SaveScreenshot(QStringLiteral("road-quick-calc-square"));
}

} // namespace
