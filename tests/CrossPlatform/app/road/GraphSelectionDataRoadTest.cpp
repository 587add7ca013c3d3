// What a teacher does with a range boxed on the sample's graph beyond reading its figures: the points
// excluded and taken in again, undone from the Edit menu, with the statistics, the fit and the area
// following; and the slope at a point and between two points read off the run inside the box.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

namespace {

class GraphSelectionDataRoadTest : public RoadGraphToolFixture
{
protected:
    // The sample opened, its legend closed where asked, and the box drawn over the 14 points of the
    // rising edge from 0.35 s to 1.0 s.
    void BoxTheRisingEdge(bool closeTheLegend = false)
    {
        OpenTheSample();
        mRun = SampleRun();
        ASSERT_EQ(mRun.mValues.size(), 37) << "the sample did not open with its triangle";
        mGraph = SampleGraph(&mItem);
        ASSERT_NE(mGraph, nullptr);
        mPlotArea = mGraph->GetPlotAreas().value(0);
        ASSERT_NE(mPlotArea, nullptr);
        if (closeTheLegend)
            ASSERT_NO_FATAL_FAILURE(CloseTheLegend(*mPlotArea));
        mLow = -1.5;
        mHigh = 3.9;
        const QPointF topLeft = ScenePointOf(*mPlotArea, 0.325, mHigh);
        const QPointF bottomRight = ScenePointOf(*mPlotArea, 1.025, mLow);
        ASSERT_NO_FATAL_FAILURE(DrawTheBox(*mItem, *mGraph, topLeft, bottomRight, &mTool));
        ASSERT_EQ(FiguresOf(mRun, 0.35 - 1e-6, 1.0 + 1e-6, mLow, mHigh).mCount, 14);
    }
    // The row of the run at that time.
    int RowAt(double time) const
    {
        for (int row = 0; row < mRun.mTimes.size(); ++row) {
            if (std::abs(mRun.mTimes[row] - time) < 1e-6)
                return row;
        }
        return -1;
    }
    QPointF ScenePointOfRow(int row) const
    {
        return ScenePointOf(*mPlotArea, mRun.mTimes[row], mRun.mValues[row]);
    }
    // The slope tool's box pressed at a point of it in view and dragged until the pointer is on the
    // scene point; let go once the tool's snapping marker shows there, as a person waits to see it.
    void DragOnto(VNSlopeTool& slope, const QPointF& to)
    {
        ZSmartToolBox* box = slope.GetAnchorBox();
        const QPointF grip = GripOf(*box);
        ASSERT_FALSE(grip.isNull()) << "the box is covered";
        PressOnPage(grip);
        MoveHeldOnPage(grip, to, 8);
        const bool snapped = QTest::qWaitFor(
            [&] {
                ZAttachableAnnotation* marker = slope.GetNearestPointTool();
                ZSmartToolBox* spot = marker ? marker->GetAnchor() : nullptr;
                return spot && spot->isVisible()
                    && QLineF(spot->sceneBoundingRect().center(), to).length() <= 2.0;
            },
            3000);
        ReleaseOnPage(to);
        ASSERT_TRUE(snapped) << "no snapping marker showed on the point";
    }
    static QString FirstText(const QGraphicsItem& item) { return ShownTexts(item).value(0); }

    RecordedRun mRun;
    WorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
    VNPlotArea* mPlotArea = nullptr;
    ZGraphSelectionTool* mTool = nullptr;
    double mLow = 0;
    double mHigh = 0;
};

TEST_F(GraphSelectionDataRoadTest, TheBoxedPointsExcludedAndTakenInAgainChangeTheStatisticsFitAndAreaAndUndo)
{
    ASSERT_NO_FATAL_FAILURE(BoxTheRisingEdge());
    ShowTheStatisticsTable(*mItem);
    ClickToolBar(*mItem, QStringLiteral("PropShowAreaUnderCurve"));
    const RangeFigures edge = FiguresOf(mRun, 0.35 - 1e-6, 1.0 + 1e-6, mLow, mHigh);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(edge, "over the box"));

    // The edge excluded: no point of the box counts; the table says so instead of keeping the
    // figures of points that no longer count.
    const auto expectNothingCounted = [&](const char* when) {
        SCOPED_TRACE(when);
        QMap<QString, QString> table;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                table = StatisticsTable();
                return table.value(QStringLiteral("Count")) == QStringLiteral("0");
            },
            3000))
            << "the table shows Count " << qPrintable(table.value(QStringLiteral("Count")));
        for (const QString& name :
            { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Mean") })
            EXPECT_FALSE(ReadShownNumber(table.value(name)).mFound)
                << qPrintable(name) << " shows " << qPrintable(table.value(name));
        EXPECT_TRUE(Shows(AreaText(), 0.0)) << qPrintable(AreaText());
    };
    ClickOnPage(FrameOf(*mItem));
    ChooseListEntry(
        *mItem, QStringLiteral("DataExclusionOperations"), QStringLiteral("Exclude Selected Data"));
    expectNothingCounted("with the edge excluded");

    // Include Selected Data takes the edge in again; Undo from the Edit menu excludes it again.
    ClickOnPage(FrameOf(*mItem));
    ChooseListEntry(
        *mItem, QStringLiteral("DataExclusionOperations"), QStringLiteral("Include Selected Data"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(edge, "with the edge taken in again"));
    QAction* undo = Action("mActionUndo");
    EXPECT_TRUE(undo->text().contains(QStringLiteral("Include"))) << qPrintable(undo->text());
    ASSERT_TRUE(ChooseMenuEntry(*Window(), undo));
    expectNothingCounted("after Undo of Include");

    // The box pulled out to 1.5 s over the top of the falling edge, and the linear fit: only the 10
    // points there that were never excluded count.
    ZSmartToolBox* box = BoxOf(*mTool);
    ASSERT_NE(box, nullptr);
    ZBoxControlPointWidget* right = HandleOf(*box, ControlPointRight);
    ASSERT_NE(right, nullptr);
    ASSERT_NO_FATAL_FAILURE(PullTheHandle(*box, ControlPointRight,
        QPointF(ScenePointOf(*mPlotArea, 1.525, 0).x(), right->sceneBoundingRect().center().y())));
    ClickOnPage(FrameOf(*mItem));
    TickListEntry(*mItem, QStringLiteral("CurveFits"), QStringLiteral("Linear"),
        [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    const RangeFigures falling = FiguresOf(mRun, 1.05 - 1e-6, 1.5 + 1e-6, mLow, mHigh);
    ASSERT_EQ(falling.mCount, 10);
    ASSERT_NO_FATAL_FAILURE(ExpectTheRangesFigures(falling, "with the edge excluded and the box wider"));

    // Include All Data: all 24 points of the box count; Undo excludes the edge again.
    const RangeFigures wide = FiguresOf(mRun, 0.35 - 1e-6, 1.5 + 1e-6, mLow, mHigh);
    ASSERT_EQ(wide.mCount, 24);
    ClickOnPage(FrameOf(*mItem));
    ChooseListEntry(*mItem, QStringLiteral("DataExclusionOperations"), QStringLiteral("Include All Data"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRangesFigures(wide, "with all data taken in"));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRangesFigures(falling, "after Undo of Include All Data"));
    SaveScreenshot(QStringLiteral("road-selection-excluded"));
}

TEST_F(GraphSelectionDataRoadTest, TheSlopeAtAPointSitsOnThePointAndReadsTheRunInsideTheBox)
{
    ASSERT_NO_FATAL_FAILURE(BoxTheRisingEdge());
    ClickOnPage(FrameOf(*mItem));
    const int tools = mGraph->GetTools().size();
    ClickToolBar(*mItem, QStringLiteral("PropCreateSlopeTool"));
    VNSlopeTool* slope = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (ZGraphTool* tool : mGraph->GetTools())
                slope = slope ? slope : qobject_cast<VNSlopeTool*>(tool);
            return slope && slope->mAssociatedWithData;
        },
        3000))
        << "the slope tool did not sit on the run; tools " << tools << " -> " << mGraph->GetTools().size();
    ZSmartToolBox* anchor = slope->GetAnchorBox();
    ASSERT_NE(anchor, nullptr);

    // Dragged onto points of the box, the marker sits on each and the read-out is the difference
    // quotient of the rows on either side: the rising edge and its peak.
    QString before;
    for (double time : { 0.6, 1.0 }) {
        SCOPED_TRACE(time);
        const int row = RowAt(time);
        ASSERT_GT(row, 0);
        const double expected
            = (mRun.mValues[row + 1] - mRun.mValues[row - 1]) / (mRun.mTimes[row + 1] - mRun.mTimes[row - 1]);
        before = FirstText(*slope->GetTextBox());
        ASSERT_NO_FATAL_FAILURE(DragOnto(*slope, ScenePointOfRow(row)));
        QString shown;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = FirstText(*slope->GetTextBox());
                return Shows(shown, expected);
            },
            3000))
            << "the slope reads " << qPrintable(shown) << " for " << expected;
        EXPECT_TRUE(shown.endsWith(QStringLiteral("V/s"))) << qPrintable(shown);
        EXPECT_LE(QLineF(anchor->sceneBoundingRect().center(), ScenePointOfRow(row)).length(), 2.0)
            << "the marker is not on the point";
    }
    SaveScreenshot(QStringLiteral("road-selection-slope"));
    // Undo takes the tool back to the rising edge.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return FirstText(*slope->GetTextBox()) == before; }, 3000))
        << qPrintable(FirstText(*slope->GetTextBox())) << " after Undo, " << qPrintable(before) << " before";
    EXPECT_LE(QLineF(anchor->sceneBoundingRect().center(), ScenePointOfRow(RowAt(0.6))).length(), 2.0);
}

} // namespace

TEST_F(GraphSelectionDataRoadTest, TheFitOfAnExactEdgeShowsEveryRowWholeBesideTheTable)
{
    // The rising edge is exact: the fit's uncertainties are rounding noise, the widest texts of its box.
    // The sample's graph is small: its legend, the statistics table and the fit's box leave no room for
    // all three, and the box would stand over the table. The teacher closes the legend first.
    ASSERT_NO_FATAL_FAILURE(BoxTheRisingEdge(true));
    ShowTheStatisticsTable(*mItem);
    const RangeFigures edge = FiguresOf(mRun, 0.35 - 1e-6, 1.0 + 1e-6, mLow, mHigh);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(edge, "over the box"));
    ClickOnPage(FrameOf(*mItem));
    TickListEntry(*mItem, QStringLiteral("CurveFits"), QStringLiteral("Linear"),
        [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    VNCurveFitAnnotationToolWidget* fit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            fit = LinearFitBox();
            return fit && ShowsFigures(FitBoxValue(*fit, QStringLiteral("m")), edge.mSlope, 3);
        },
        5000))
        << "the fit box shows m = "
        << qPrintable(fit ? FitBoxValue(*fit, QStringLiteral("m")) : QStringLiteral("(no box)"));
    // The box takes its size on later turns of the event loop.
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-selection-exact-fit"));

    // Each text a person reads in the box: its shown rectangle holds the whole text at its font, inside
    // the box's frame.
    const QRectF frame = fit->parentItem()->sceneBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    QList<const ZTextElement*> texts;
    for (const CurveFitParameterRow* row : fit->GetParameterWidget()->GetParameterRows())
        texts << row->mLabel << row->mEquals << row->mValue << row->mUncertainty;
    for (const CurveFitStatisticRow* row : fit->GetParameterWidget()->GetStatisticRows())
        texts << row->mName << row->mEquals << row->mValue;
    ASSERT_EQ(texts.size(), 11);
    for (const ZTextElement* text : texts) {
        ASSERT_NE(text, nullptr);
        const qreal whole = QFontMetricsF(text->font()).horizontalAdvance(text->GetText());
        EXPECT_GE(text->size().width() + 0.5, whole) << qPrintable(text->GetText()) << " is cut";
        EXPECT_TRUE(frame.contains(text->sceneBoundingRect()))
            << qPrintable(text->GetText()) << " leaves the box";
    }
    EXPECT_TRUE(texts[3]->GetText().contains(QStringLiteral("10"))) << qPrintable(texts[3]->GetText());
    EXPECT_TRUE(ShowsFigures(texts[2]->GetText(), edge.mSlope, 3)) << qPrintable(texts[2]->GetText());

    // The box stands apart from the table, both inside the plot.
    const QList<ZSmartToolBox*> tables
        = ShownBoxesWhere([](const QStringList& shown) { return shown.contains(QStringLiteral("Count")); });
    ASSERT_EQ(tables.size(), 1);
    const QRectF table = tables.first()->sceneBoundingRect();
    EXPECT_FALSE(frame.adjusted(0.5, 0.5, -0.5, -0.5).intersects(table)) << "the fit box covers the table";
    const QRectF plot = mPlotArea->GetDataArea()->sceneBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    EXPECT_TRUE(plot.contains(frame.adjusted(0.5, 0.5, -0.5, -0.5))) << "the fit box leaves the plot";
    EXPECT_TRUE(plot.contains(table)) << "the table leaves the plot";
}
