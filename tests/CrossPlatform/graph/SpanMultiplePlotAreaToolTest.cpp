/*
 * Builds graphs of several plot areas with known series, creates the spanning tool through its
 * undoable command, and checks where its line, handle and readout boxes stand and what they show.
 * The command gets its tool from a test owner, whose factory returns a subclass that records what
 * it is told to show. Values arrive while events are handled, so tests wait for the tool to settle
 * before they read them. The undo stack is one shared instance, and the creation of the tool is
 * its first entry wherever a test compares its index.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CreateMulitPlotAreaCoordinatesToolUndoCmd.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "framework/constants/XmlAttributeNames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/graphtools/TestSmartToolOwner.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/ui/ShownSceneView.h"

#include <QDir>
#include <QDomDocument>
#include <QGraphicsView>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// The product's text hooks as a test sees them: the x shown after every change and the value shown
// in each readout, a note per created readout, and one floating button.
class ReadingSpanTool : public ZSpanMultiplePlotAreaTool
{
public:
    using ZSpanMultiplePlotAreaTool::HasDataAt;
    using ZSpanMultiplePlotAreaTool::ZSpanMultiplePlotAreaTool;

    void ShowXValue(double value) override
    {
        // Keeps the inherited current x in step with the shown one, because the tests place new
        // points relative to GetCurrentX().
        mCurrentX = value;
        mShownX = value;
    }
    void ShowReadoutValue(BundleReadout& readout, double value) override
    {
        // The value is recorded even for a readout that has no annotation yet. Only the box text
        // depends on the annotation.
        readout.shownValue = value;
        ++mValueCount;
        if (readout.annotation)
            readout.annotation->GetBox()->SetText(QString::number(value, 'f', 2), mFont);
    }
    void OnReadoutCreated(BundleReadout& readout) override { mCreated << readout.name; }
    void OnLineRightClicked() override { ++mRightClicks; }
    // Called at the end of every drag step and of every snapping pass.
    void UpdateStepAvailability() override { ++mStepChecks; }
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        // Repeated calls add no second button. Tests call Clear() first, so that HasButtons()
        // afterwards proves a new call was made.
        if (!container->HasButtons())
            container->AddButton(QStringLiteral("delete.svg"), this, QPointF(0, 0), true);
    }
    // "x: v1 v2 ..." in readout order, two decimals.
    QString Line() const
    {
        // Values come from the recorded shownValue, not from the box text, so a hidden readout
        // still contributes its last value to the line.
        QStringList values;
        for (const std::unique_ptr<BundleReadout>& readout : GetReadouts())
            values << QString::number(readout->shownValue, 'f', 2);
        return QStringLiteral("%1: %2").arg(QString::number(mShownX, 'f', 2), values.join(QLatin1Char(' ')));
    }

    double mShownX = 0.0;
    int mValueCount = 0;
    int mStepChecks = 0;
    int mRightClicks = 0;
    QStringList mCreated;
};

// Fixture that owns the factory and the owner. The factory is declared first and so destroyed
// last, which keeps the pointer handed to the owner valid for the owner's whole life.
class SpanToolOnLineGraph : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        mOwner.SetFactory(&mFactory);
        // The creator captures this fixture and reads mGraph only when called, so it follows
        // whatever graph the fixture holds then. PlaceNewTool() runs before the tool is handed
        // over, so a test sees it already standing at its starting place.
        mFactory.mSpanCreators[7] = [this](const QList<ZPlotArea*>& plotAreas) -> ZGraphTool* {
            auto* tool = new ReadingSpanTool(mGraph, plotAreas);
            tool->PlaceNewTool();
            return tool;
        };
    }

    // count plot areas, each with x and y axes over 0 .. 10, laid out.
    void MakeAreas(int count)
    {
        // The plot areas have to exist before their axes can be set. All get the same 0 .. 10
        // ranges, so one x means the same pixel distance in each, and ToolX() and LineX() may use
        // the first area's axis for all of them.
        GrowTo(count);
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            plotArea->GetIndependentAxis()->SetRange(0, 10);
            plotArea->GetRenderSet(0)->GetDependentAxis()->SetRange(0, 10);
        }
        mGraph->LayoutPlotAreas();
    }
    QList<ZPlotArea*> Areas() const
    {
        // A list of derived pointers does not convert to a list of base pointers in Qt, so the
        // elements are copied one by one.
        QList<ZPlotArea*> areas;
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
            areas << plotArea;
        return areas;
    }
    // Values of a run, one every 0.1 s from the first.
    static void Append(ZDataSet* run, const std::vector<double>& values, size_t first)
    {
        // The time is the position in the run times 0.1, so a run that holds two values (0.0 and
        // 0.1 s) is continued with first = 2, at 0.2 s. The x run and the y run must be given the
        // same first, or their points no longer pair up by time.
        for (size_t index = 0; index < values.size(); ++index)
            run->AppendValue(ZDataValue::MakeSet((first + index) * 0.1), ZDataValue::MakeSet(values[index]),
                ZDataSet::EditPolicy::Forced);
    }
    // A series of (x, y) points, x and y two runs aligned by time, in the plot area's first render set.
    ZTwoDimensionDataRender* AddSeries(
        VNPlotArea* plotArea, const std::vector<double>& xs, const std::vector<double>& ys)
    {
        // Both runs start at time 0, so xs[i] and ys[i] share a time and form one point; the
        // vectors must be equally long. The pair is kept in mRuns in the order of the calls, which
        // lets a test append to the series later. The renderer is returned only after the wait for
        // alignment.
        ZDataSet* x = AddMeasurement()->Add(1);
        ZDataSet* y = AddMeasurement()->Add(1);
        Append(x, xs, 0);
        Append(y, ys, 0);
        mRuns.push_back({ x, y });
        ZTwoDimensionDataRender* renderer = AddRenderer(plotArea, x, y);
        Align(renderer->GetBundle());
        return renderer;
    }
    static void Align(ZData::IDataBundle2D* bundle)
    {
        // The alignment finishes while events are handled, so it is awaited here. Without that a
        // tool could be created over a bundle whose points are not all paired yet.
        bundle->CompleteAlignment(1000, false);
        EXPECT_TRUE(WaitHandingOutEvents([bundle] { return bundle->IsAlignmentComplete(); }));
    }
    // Three series over 1 .. 9 in every plot area, points a unit apart, at heights that tell them apart.
    void AddThreeSeriesEach()
    {
        // The counter runs on across plot areas instead of restarting, so the 0.01 term gives each
        // series its own height. For series 4 (k = 1 in the second area) at x = 3 the height is 2
        // + 2 + 0.3 + 0.04 = 4.34. Heights are linear in x, so a value interpolated between two
        // points follows the same formula and tests can predict it at any x from 1 to 9.
        int series = 0;
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            for (int k = 0; k < 3; ++k, ++series) {
                std::vector<double> xs;
                std::vector<double> ys;
                for (int i = 1; i <= 9; ++i) {
                    xs.push_back(i);
                    ys.push_back(2 + k * 2 + 0.1 * i + 0.01 * series);
                }
                AddSeries(plotArea, xs, ys);
            }
        }
    }
    ReadingSpanTool* Create()
    {
        // The tool is read from the command after the push, since the command obtains it while
        // being pushed. The cast is unchecked and holds because the fixture's creator makes
        // nothing but ReadingSpanTool; without a tool it yields null, which callers test for.
        auto* command = new CreateMulitPlotAreaCoordinatesToolUndoCmd(&mOwner, Areas());
        ZUndoStack::Instance()->Push(command);
        mCreate = command;
        return static_cast<ReadingSpanTool*>(command->GetTool());
    }
    // Until the tool expects no more answers and has shown a value for every visible readout.
    bool Settled(ReadingSpanTool* tool, int timeoutMs = 2000)
    {
        // Polls while handling events and returns false on timeout, so callers must assert the
        // result. With no readouts the loop has nothing to check and only the pending searches
        // count.
        return QTest::qWaitFor(
            [tool] {
                // Without snapping no search is asked, and none is awaited.
                if (tool->IsSnapActive() && tool->GetPendingNearest() > 0)
                    return false;
                // A readout is done when its request kind is back at CollectValue. Hidden readouts
                // are checked too, so one of them still waiting also holds up the result.
                for (const std::unique_ptr<BundleReadout>& readout : tool->GetReadouts()) {
                    if (readout->requestKind != BundleReadout::CollectValue)
                        return false;
                }
                return true;
            },
            timeoutMs);
    }
    static QPointF BoxOffset(const BundleReadout& readout)
    {
        // The point is in the plot area's coordinates and the box in the data area's, so the data
        // area's corner is taken off the point first. With that corner at (60, 10), a point at
        // (200, 120) becomes (140, 110), and a box at (60, 65) gives the offset (-80, -45).
        const QRectF area = readout.annotation->GetPlotArea()->GetDataArea()->geometry();
        return readout.annotation->GetBox()->pos() - (readout.pointPos - area.topLeft());
    }
    // The x pixel of a value on the tool's horizontal axis, in the tool's coordinates.
    double ToolX(ReadingSpanTool* tool, double x) const
    {
        // ValueToPixel() counts from the left edge of the data region, so the region's own left is
        // added. LineX() is the inverse.
        return tool->GetDataRegion().left() + Areas().first()->GetIndependentAxis()->ValueToPixel(x);
    }

    TestGraphToolFactory mFactory;
    TestSmartToolOwner mOwner;
    std::vector<std::pair<ZDataSet*, ZDataSet*>> mRuns;
    CreateMulitPlotAreaCoordinatesToolUndoCmd* mCreate = nullptr;
};

TEST_F(SpanToolOnLineGraph, WithoutSeriesTheHandleStandsTwoHundredPixelsIn)
{
    MakeAreas(2);
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->GetReadouts().empty());
    const QRectF handle = tool->GetHandle()->geometry();
    EXPECT_DOUBLE_EQ(handle.center().x(), tool->GetDataRegion().left() + 200);
    EXPECT_DOUBLE_EQ(handle.height(), 40);
    // Both sides are cut to whole pixels before comparing. A box 40 high that starts 50 above the
    // graph's lower edge leaves about 10 pixels below it.
    EXPECT_EQ(int(handle.top()), int(mGraph->size().height()) - 50);
    // The axis's value there is shown; the line runs from the top to the handle.
    EXPECT_NEAR(tool->mShownX, Areas().first()->GetIndependentAxis()->PixelToValue(200), 1e-9);
    EXPECT_EQ(tool->GetLineStart(), QPointF(handle.center().x(), 0));
    EXPECT_EQ(tool->GetLineEnd(), QPointF(handle.center().x(), handle.top()));
    EXPECT_TRUE(tool->GetFloatingButtons()->HasButtons());
}

TEST_F(SpanToolOnLineGraph, EveryReadoutBoxStandsUpAndLeftOfItsPointInPlotAreaOrder)
{
    MakeAreas(3);
    AddThreeSeriesEach();
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    // Fatal on purpose: the loops below index the readouts with at(), which would throw if there
    // were fewer than nine.
    ASSERT_EQ(tool->GetReadouts().size(), 9u);
    ASSERT_TRUE(Settled(tool));
    // The order of the plot areas, then of the render set's series, whatever the heap addresses.
    int index = 0;
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
        for (ZTwoDimensionDataRender* renderer : plotArea->GetRenderSet(0)->GetRenderers()) {
            SCOPED_TRACE(index);
            // The index moves on here, so from this line to the end of the pass index - 1 is the
            // number of the readout under test.
            const BundleReadout& readout = *tool->GetReadouts().at(size_t(index++));
            EXPECT_EQ(readout.renderer, renderer);
            ASSERT_NE(readout.annotation, nullptr);
            EXPECT_EQ(readout.annotation->GetPlotArea(), plotArea);
            EXPECT_TRUE(readout.visible);
            EXPECT_TRUE(readout.annotation->GetBox()->isVisible());
            EXPECT_EQ(BoxOffset(readout), QPointF(-80, -45));
            EXPECT_EQ(readout.annotation->GetBox()->mActiveBorderColor, renderer->GetRenderColor());
            // The value is the series' at the line's x.
            const double x = tool->mShownX;
            // This is the height formula of AddThreeSeriesEach(). For readout 4 index is already
            // 5, so the term is 4 % 3 * 2 = 2 and the expected value is 2 + 2 + 0.1 x + 0.04.
            EXPECT_NEAR(readout.shownValue, 2 + (index - 1) % 3 * 2 + 0.1 * x + 0.01 * (index - 1), 1e-6);
        }
    }
    EXPECT_EQ(tool->mCreated.size(), 9);
}

TEST_F(SpanToolOnLineGraph, ASeriesWhollyBesideTheLineShowsNoBoxAndItsEndsCountAsOutside)
{
    MakeAreas(2);
    // A new tool's line stands 200 pixels into the data region, so its x is known before the tool
    // exists and the series can be placed around it: one ending a unit before it, one starting a
    // unit after it, and one reaching across.
    const double lineX = Areas().first()->GetIndependentAxis()->PixelToValue(200);
    ZTwoDimensionDataRender* left = AddSeries(mGraph->GetPlotAreas().at(0), { 0.5, lineX - 1 }, { 4, 5 });
    ZTwoDimensionDataRender* right = AddSeries(mGraph->GetPlotAreas().at(1), { lineX + 1, 9 }, { 4, 5 });
    ZTwoDimensionDataRender* across = AddSeries(mGraph->GetPlotAreas().at(1), { 0.5, 9.5 }, { 3, 6 });
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    for (ZTwoDimensionDataRender* renderer : { left, right }) {
        const BundleReadout* readout = tool->FindReadout(renderer->GetBundle());
        // A series beside the line still has a readout and an annotation; they are merely hidden.
        // That is why the lookup must succeed before visibility is checked.
        ASSERT_NE(readout, nullptr);
        EXPECT_FALSE(readout->visible);
        EXPECT_FALSE(readout->annotation->GetBox()->isVisible());
    }
    const BundleReadout* shown = tool->FindReadout(across->GetBundle());
    EXPECT_TRUE(shown->visible);
    EXPECT_TRUE(shown->annotation->GetBox()->isVisible());

    ZLinearAxis* axis = across->GetIndependentAxis();
    // The ends of the data do not count as inside: exactly at the pixel of the first or last point
    // there is no data, one pixel further in there is.
    EXPECT_FALSE(tool->HasDataAt(across->GetBundle(), axis->ValueToPixel(0.5)));
    EXPECT_FALSE(tool->HasDataAt(across->GetBundle(), axis->ValueToPixel(9.5)));
    EXPECT_TRUE(tool->HasDataAt(across->GetBundle(), axis->ValueToPixel(0.5) + 1));
}

TEST_F(SpanToolOnLineGraph, DuringARecordingTheReadoutAppearsOnceTheSeriesPassesTheLine)
{
    MakeAreas(2);
    // Both points lie at the far left of the axis, so the line starts out beyond the end of the
    // series.
    ZTwoDimensionDataRender* growing = AddSeries(mGraph->GetPlotAreas().at(0), { 0.2, 0.4 }, { 1, 2 });
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    const BundleReadout* readout = tool->FindReadout(growing->GetBundle());
    ASSERT_NE(readout, nullptr);
    ASSERT_TRUE(Settled(tool));
    EXPECT_FALSE(readout->annotation->GetBox()->isVisible());

    const double lineX = tool->GetCurrentX();
    // The two existing points have times 0.0 and 0.1, so this one goes in at index 2. Its x is
    // still 0.1 short of the line.
    Append(mRuns[0].first, { lineX - 0.1 }, 2);
    Append(mRuns[0].second, { 3 }, 2);
    // Here running into the timeout is the expected outcome: the box must stay hidden for the
    // whole 300 ms while events are handled.
    EXPECT_FALSE(QTest::qWaitFor([&] { return readout->annotation->GetBox()->isVisible(); }, 300))
        << "still left of the line";
    // Now the line lies between the last two points, 0.1 after one and 0.5 before the other.
    // Interpolating between the heights 3 and 4 gives 3 + 0.1 / 0.6, about 3.17, which is why the
    // value must be strictly between them.
    Append(mRuns[0].first, { lineX + 0.5 }, 3);
    Append(mRuns[0].second, { 4 }, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readout->annotation->GetBox()->isVisible(); }, 2000));
    ASSERT_TRUE(Settled(tool));
    EXPECT_TRUE(readout->annotation->GetBox()->isVisible());
    EXPECT_GT(readout->shownValue, 3.0);
    EXPECT_LT(readout->shownValue, 4.0);
}

} // namespace

// Two plot areas, three series each, sampled at x = 1 .. 9: the fixture of the keys and the moves.
class SpanToolMoves : public SpanToolOnLineGraph
{
protected:
    // The assertions are fatal, and a fatal failure in SetUp() keeps the test body from running,
    // so the tests may use mTool without checking it for null.
    void SetUp() override
    {
        SpanToolOnLineGraph::SetUp();
        MakeAreas(2);
        AddThreeSeriesEach();
        mTool = Create();
        ASSERT_NE(mTool, nullptr);
        ASSERT_TRUE(Settled(mTool));
        ASSERT_TRUE(ShowSceneView(mView, 600, 600));
        // Key clicks are sent to the viewport and reach the item that has the scene's focus. The
        // window therefore has to be active and the handle focused, or the arrow keys would not
        // get to the tool.
        QApplication::setActiveWindow(&mView);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mView));
        mTool->GetHandle()->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override
    {
        // The view is a member and outlives this call, so it is hidden before the base class takes
        // down the graph it displays.
        mView.hide();
        SpanToolOnLineGraph::TearDown();
    }
    void Key(Qt::Key key)
    {
        // A failed wait ends only this helper, not the test that called it; the test goes on and
        // is still reported as failed.
        QTest::keyClick(mView.viewport(), key);
        ASSERT_TRUE(Settled(mTool));
    }
    // The x the line stands at, on the shared horizontal axis.
    double LineX() const
    {
        // Takes x from where the handle stands, not from the number the tool shows, so it checks
        // the position independently of mShownX. The region's left is removed first because
        // PixelToValue() counts from there.
        return Areas().first()->GetIndependentAxis()->PixelToValue(
            mTool->GetHandleCentre().x() - mTool->GetDataRegion().left());
    }

    // The scene belongs to a base class, so it is built before this view and destroyed after it.
    QGraphicsView mView { &mScene };
    ReadingSpanTool* mTool = nullptr;
};

TEST_F(SpanToolMoves, TheArrowKeysStepFromPointToPointAndPrintEverySeries)
{
    // The new tool stands between 1 and 9, on no data point.
    const double start = LineX();
    ASSERT_GT(start, 1.0);
    ASSERT_NE(start, std::round(start));
    // The points are at whole numbers, so the next one to the right is the ceiling. From a start
    // of 3.6, say, the keys below lead to 4, 5 and back to 4. A start on a whole number would
    // break this, as the ceiling would then be the start itself; the assertion above rules that
    // out.
    const double right = std::ceil(start);
    QStringList lines;
    for (Qt::Key key : { Qt::Key_Right, Qt::Key_Right, Qt::Key_Left }) {
        Key(key);
        lines << mTool->Line();
    }
    // Repeats the height formula of the series for all six readouts, in the format of
    // ReadingSpanTool::Line(). For x = 5 it yields "5.00: 2.50 4.51 6.52 2.53 4.54 6.55".
    auto expected = [](double x) {
        QStringList values;
        for (int series = 0; series < 6; ++series)
            values << QString::number(2 + series % 3 * 2 + 0.1 * x + 0.01 * series, 'f', 2);
        return QStringLiteral("%1: %2").arg(QString::number(x, 'f', 2), values.join(QLatin1Char(' ')));
    };
    EXPECT_EQ(lines, QStringList({ expected(right), expected(right + 1), expected(right) }));
    EXPECT_NEAR(LineX(), right, 1e-6);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 4) << "the creation and three steps";
    // Up and Down step as Right and Left do.
    Key(Qt::Key_Up);
    EXPECT_NEAR(LineX(), right + 1, 1e-6);
    Key(Qt::Key_Down);
    EXPECT_NEAR(LineX(), right, 1e-6);
}

TEST_F(SpanToolMoves, SteppingDownFromBetweenTwoPointsLandsOnTheLeftOneAndUndoReturns)
{
    const double start = LineX();
    const QPointF centre = mTool->GetHandleCentre();
    // Taken before the first step, to be compared after both undos: undoing must bring back the
    // snapping state as well as the position.
    const auto states = mTool->CurrentSnapStates();
    ASSERT_TRUE(mTool->RequestStepDown(false));
    ASSERT_TRUE(Settled(mTool));
    EXPECT_NEAR(LineX(), std::floor(start), 1e-6);
    for (const std::unique_ptr<BundleReadout>& readout : mTool->GetReadouts())
        EXPECT_TRUE(readout->snapped);
    ASSERT_TRUE(mTool->RequestStepDown(false));
    // Read without waiting, because the handle has already moved when the request returns; only
    // the readout values come later.
    EXPECT_NEAR(LineX(), std::floor(start) - 1, 1e-6) << "the point before it";

    // Each step is a command of its own, so two undos are needed. From 3.6 the steps go to 3 and
    // 2, the undos lead back to 3.6, and the single redo below stops at 3.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    ASSERT_TRUE(Settled(mTool));
    // Compared exactly, without a tolerance: undoing puts back the earlier centre itself, not one
    // worked out again from the axis.
    EXPECT_EQ(mTool->GetHandleCentre(), centre);
    EXPECT_NEAR(LineX(), start, 1e-9);
    EXPECT_EQ(mTool->CurrentSnapStates(), states);
    ZUndoStack::Instance()->Redo();
    EXPECT_NEAR(LineX(), std::floor(start), 1e-6);
}

TEST_F(SpanToolMoves, AtTheFirstPointLeftPushesNothingAndTheLineStays)
{
    // The tolerance ends the loop when rounding leaves the line a hair to the right of 1. The
    // assertion inside keeps the loop from running forever if a step is refused early.
    while (LineX() > 1.0 + 1e-6)
        ASSERT_TRUE(mTool->RequestStepDown(false));
    ASSERT_TRUE(Settled(mTool));
    const int index = ZUndoStack::Instance()->ActiveIndex();
    EXPECT_FALSE(mTool->CanStepDown());
    EXPECT_TRUE(mTool->CanStepUp());
    Key(Qt::Key_Left);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), index);
    EXPECT_NEAR(LineX(), 1.0, 1e-6);
    // Calling the step directly is refused as well, so the limit does not depend on the key
    // handling.
    EXPECT_FALSE(mTool->StepDown(1));
    EXPECT_NEAR(LineX(), 1.0, 1e-6);
    for (const std::unique_ptr<BundleReadout>& readout : mTool->GetReadouts())
        EXPECT_EQ(readout->currentIndex, 0);
}

TEST_F(SpanToolMoves, AClickWithoutMovingMakesNoCommandAndShowsTheButtons)
{
    const int index = ZUndoStack::Instance()->ActiveIndex();
    // The buttons are removed first, so that finding them after the click shows that the click
    // brought them back.
    mTool->GetFloatingButtons()->Clear();
    const QPointF centre = mTool->GetHandle()->mapToScene(mTool->GetHandle()->rect().center());
    SceneMouse mouse(mScene);
    mouse.Press(centre);
    mouse.Release(centre);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), index);
    EXPECT_TRUE(mTool->GetFloatingButtons()->HasButtons());

    // The same on the line itself.
    mTool->GetFloatingButtons()->Clear();
    // A height of 100 is on the line and well above the handle, so the press goes to the tool
    // itself and not to the handle's box.
    const QPointF onLine = mTool->mapToScene(QPointF(mTool->GetLineStart().x(), 100));
    mouse.Press(onLine);
    mouse.Release(onLine);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), index);
    EXPECT_TRUE(mTool->GetFloatingButtons()->HasButtons());
}

TEST_F(SpanToolMoves, UndoingADragPutsTheHandleBackAtItsPressTimeCentre)
{
    const QPointF centre = mTool->GetHandleCentre();
    const QPointF from = mTool->GetHandle()->mapToScene(mTool->GetHandle()->rect().center());
    SceneMouse mouse(mScene);
    // The path also goes 15 pixels down, to show that the tool drops vertical movement. Snapping
    // is on, so the final x may be a data point's rather than 37 pixels along, and the checks
    // below ask only that it changed.
    mouse.DragThrough(from, { from + QPointF(20, 0), from + QPointF(37, 15) });
    ASSERT_TRUE(Settled(mTool));
    const QPointF dragged = mTool->GetHandleCentre();
    EXPECT_EQ(dragged.y(), centre.y()) << "sideways only";
    EXPECT_NE(dragged.x(), centre.x());
    EXPECT_FALSE(mTool->IsDragging());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 2) << "one command for the drag, none of the box's own";

    ZUndoStack::Instance()->Undo();
    ASSERT_TRUE(Settled(mTool));
    EXPECT_EQ(mTool->GetHandleCentre(), centre);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mTool->GetHandleCentre(), dragged);
}

TEST_F(SpanToolMoves, RemovingASeriesOrAPlotAreaRemovesItsReadouts)
{
    ASSERT_EQ(mTool->GetReadouts().size(), 6u);
    VNPlotArea* second = mGraph->GetPlotAreas().at(1);
    ZTwoDimensionDataRender* gone = second->GetRenderSet(0)->GetRenderers().at(1);
    // The pointer is fetched while the renderer still exists, since gone may not be used after the
    // removal below. Afterwards it serves only as the argument of the lookup.
    ZData::IDataBundle2D* goneBundle = gone->GetBundle();
    second->GetRenderSet(0)->RemoveRenderersOfToken(gone->GetDataToken());
    // The tool is told explicitly to compare its readouts with the series that are left. One of
    // six goes, and five remain.
    mTool->RefreshReadouts();
    EXPECT_EQ(mTool->GetReadouts().size(), 5u);
    EXPECT_EQ(mTool->FindReadout(goneBundle), nullptr);

    // Taking the plot area out of the graph hands it to the test, which deletes it at the end. The
    // tool must let go of it first through OnPlotAreaRemoved(), which drops the area's two
    // remaining readouts, 5 - 2 = 3.
    VNPlotArea* taken = mGraph->TakePlotArea(1);
    mTool->OnPlotAreaRemoved(taken);
    ASSERT_EQ(mTool->GetReadouts().size(), 3u);
    for (const std::unique_ptr<BundleReadout>& readout : mTool->GetReadouts())
        EXPECT_EQ(readout->annotation->GetPlotArea(), mGraph->GetPlotAreas().at(0));
    EXPECT_FALSE(mTool->IsOnPlotArea(taken));
    delete taken;
}

TEST_F(SpanToolOnLineGraph, CreateUndoRedoKeepsOneToolAndTheCommandDeletesItWhenUndone)
{
    MakeAreas(2);
    AddThreeSeriesEach();
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    EXPECT_EQ(mOwner.GetTools(), QList<ZGraphTool*>({ tool }));
    EXPECT_EQ(tool->parentItem(), mGraph);

    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mOwner.GetTools().isEmpty());
    // An undone tool has no parent item, so the graph would not delete it. From here until a redo
    // it belongs to the command.
    EXPECT_EQ(tool->parentItem(), nullptr);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(tool->IsSuspended());
    for (const std::unique_ptr<BundleReadout>& readout : tool->GetReadouts())
        EXPECT_FALSE(readout->annotation->GetBox()->isVisible());

    ZUndoStack::Instance()->Redo();
    // The same pointer is back: redoing puts the held tool in place again instead of asking the
    // factory for another one.
    EXPECT_EQ(mOwner.GetTools(), QList<ZGraphTool*>({ tool }));
    EXPECT_EQ(mOwner.GetCurrentTool(), tool);
    EXPECT_EQ(tool->parentItem(), mGraph);
    EXPECT_FALSE(tool->IsSuspended());
    EXPECT_TRUE(tool->GetHandle()->mFocused);
    // Re-subscribed: the bundles' answers reach it again.
    tool->RefreshReadouts();
    EXPECT_TRUE(Settled(tool));

    // Undone again, the command holds the tool; going, it deletes it.
    ZUndoStack::Instance()->Undo();
    // A QPointer turns null when its object is destroyed, so it can tell whether the tool is gone
    // without touching it.
    QPointer<ZGraphTool> held(tool);
    ZUndoStack::Instance()->Clear();
    EXPECT_TRUE(held.isNull());
    EXPECT_TRUE(mOwner.GetTools().isEmpty());
}

TEST_F(SpanToolOnLineGraph, WithoutAToolFromTheOwnerTheCreateCommandDoesNothing)
{
    MakeAreas(2);
    // With no creators the owner has no tool to give, so the command has to get through push, undo
    // and redo with a null one.
    mFactory.mSpanCreators.clear();
    auto* command = new CreateMulitPlotAreaCoordinatesToolUndoCmd(&mOwner, Areas());
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(command->GetTool(), nullptr);
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(mOwner.GetTools().isEmpty());
}

// A saved handle that cannot stand where it says puts the tool where a new one stands, with one line.
TEST_F(SpanToolOnLineGraph, ABadSavedHandleLoadsToTheNewToolsPlace)
{
    MakeAreas(2);
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    QDomDocument document;
    QDomElement good = document.createElement(QStringLiteral("Tool"));
    // The handle is moved 60 pixels before saving, so that the saved place differs from a new
    // tool's place and the checks can tell which of the two was loaded.
    tool->GetHandle()->setPos(tool->GetHandle()->pos() + QPointF(60, 0));
    tool->WriteSettings(good);
    const QPointF saved = tool->GetHandleCentre();
    const double placed = tool->GetDataRegion().left() + 200;

    struct Case
    {
        // The geometry text replaces the saved left value; an empty one stands for removing the
        // whole geometry element.
        const char* name;
        QString geometry;
    };
    const Case cases[] = {
        { "not a number", QStringLiteral("nan") },
        { "far outside", QStringLiteral("100000") },
        { "missing", QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A deep copy is needed because QDomElement copies share their node. Without it the first
        // case would spoil the good element, which the last check loads again.
        QDomElement element = good.cloneNode(true).toElement();
        QDomElement box = element.firstChildElement(QStringLiteral("SmartTool"))
                              .firstChildElement(QStringLiteral("SmartToolMainBox"))
                              .firstChildElement(QStringLiteral("SmartToolBoxElement"));
        QDomElement geometry = box.firstChildElement(QStringLiteral("SmartToolBoxGeom"));
        ASSERT_FALSE(geometry.isNull());
        if (c.geometry.isEmpty()) {
            box.removeChild(geometry);
        } else {
            geometry.setAttribute(XmlLeftAttribute, c.geometry);
        }
        // Moves the handle away from both candidate places, so its position afterwards can only
        // come from ReadSettings().
        tool->GetHandle()->setPos(0, 0);
        // A new capture for each case keeps the count per load: exactly one line is expected, not
        // the sum of the cases so far.
        LogCapture log;
        tool->ReadSettings(element);
        EXPECT_DOUBLE_EQ(tool->GetHandleCentre().x(), placed);
        EXPECT_EQ(log.Count(QStringLiteral("saved handle ignored")), 1);
    }
    // The sound element still loads.
    tool->ReadSettings(good);
    EXPECT_EQ(tool->GetHandleCentre(), saved);
}

// A picture for people to look at: three series in each of two plot areas, the line at the
// second data point snapped by a step, readouts and markers.
TEST_F(SpanToolMoves, APictureShowsTheLineHandleReadoutsAndMarkers)
{
    ASSERT_TRUE(mTool->RequestStepDown(false));
    ASSERT_TRUE(Settled(mTool));
    // The scene rectangle starts at the origin and has the picture's size, so the checks below use
    // scene coordinates directly as pixel coordinates.
    mScene.setSceneRect(QRectF(0, 0, 600, 600));
    const QImage picture = ScenePicture(mScene, QSize(600, 600));
    const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR", QDir::tempPath());
    const QString path = QDir(folder).filePath(QStringLiteral("span-multiple-plot-area-tool.png"));
    // The picture is always rendered and checked, but it is written to disk only when the variable
    // is set.
    if (qEnvironmentVariableIsSet("VELMARIN_SCREENSHOT_DIR"))
        EXPECT_TRUE(picture.save(path));
    // The line is drawn in black while the tool is active, at the handle's x.
    const int x = int(mTool->mapToScene(mTool->GetLineStart()).x());
    EXPECT_EQ(QColor(picture.pixel(x, 20)), QColor(Qt::black));
    // Each shown readout's marker frame is drawn in the line's colour around its point.
    for (const std::unique_ptr<BundleReadout>& readout : mTool->GetReadouts()) {
        // The marker's position is in its plot area's coordinates, so it is mapped through that
        // plot area, not through the tool. The probe 6 pixels left and 8 above asks only that
        // something other than white was drawn there.
        const QPointF at = readout->annotation->GetPlotArea()->mapToScene(readout->markerPos);
        EXPECT_NE(QColor(picture.pixel(int(at.x() - 6), int(at.y() - 8))), QColor(Qt::white));
    }
}

class SpanToolSnapping : public SpanToolOnLineGraph
{
protected:
    // One series of points spaced by the step over 1 .. 9 in each of two plot areas.
    ReadingSpanTool* MakeTool(double step)
    {
        MakeAreas(2);
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            std::vector<double> xs;
            std::vector<double> ys;
            // The small margin keeps the last point when repeated adding overshoots 9 by a
            // rounding error. A step of 2 gives 1, 3, 5, 7, 9; a step of 0.22 gives 37 points and
            // ends at 8.92.
            for (double x = 1; x <= 9 + 1e-9; x += step) {
                xs.push_back(x);
                ys.push_back(5 + 0.1 * x);
            }
            AddSeries(plotArea, xs, ys);
        }
        ReadingSpanTool* tool = Create();
        EXPECT_TRUE(tool && Settled(tool));
        return tool;
    }
    // The snapping pass after the last move has run and its values are shown.
    bool Answered(ReadingSpanTool* tool, int checksBefore)
    {
        // Two more checks are awaited: one from the drag step and one from the snapping pass that
        // follows it. The count must therefore be read before the move, as DragTowards() does.
        // Settling alone would not do, as it may already hold before the pass has started.
        return QTest::qWaitFor([=] { return tool->mStepChecks >= checksBefore + 2; }, 2000) && Settled(tool);
    }
    // Presses the handle and moves it in steps of 2 pixels until the handle's centre passes x or the
    // tool snaps, waiting for the answers after each move; the mouse stays pressed.
    void DragTowards(SceneMouse& mouse, ReadingSpanTool* tool, double x)
    {
        ZSmartToolBox* handle = tool->GetHandle();
        QPointF at = handle->mapToScene(handle->rect().center());
        mouse.Press(at);
        // The sign gives the side the handle comes from and makes the stop test below work both
        // ways. Going right, a handle at 303 with x = 302 gives 1 * 2 > 0; going left, a handle at
        // 299 with x = 300 gives -1 * -2 > 0. At most 200 moves are made, 400 pixels in all.
        const double direction = x > tool->GetHandleCentre().x() ? 2 : -2;
        for (int move = 0; move < 200 && !tool->IsSnapped(); ++move) {
            if ((tool->GetHandleCentre().x() - x) * direction > 0)
                break;
            // Stored before every move, so after a move that snaps it still holds the last place
            // where the line stood free.
            mBeforeSnap = tool->GetHandleCentre().x();
            // The mouse position is built up from the press point and not from the handle, so a
            // snap that shifts the handle does not alter the mouse's path.
            at += QPointF(direction, 0);
            const int checks = tool->mStepChecks;
            mouse.Move(at);
            ASSERT_TRUE(Answered(tool, checks)) << "move " << move;
        }
        // The caller must release the button at this position, so that the release adds no
        // movement of its own.
        mLastMouse = at;
    }

    QPointF mLastMouse;
    double mBeforeSnap = 0.0;
};

TEST_F(SpanToolSnapping, DraggingAcrossASparseSeriesSnapsWithinTenPixels)
{
    ReadingSpanTool* tool = MakeTool(2.0);
    ASSERT_NE(tool, nullptr);
    const double point = ToolX(tool, 5.0);
    // Makes sure the line starts well outside the snapping distance, so that the snap is reached
    // by dragging and not present from the start.
    ASSERT_GT(point, tool->GetHandleCentre().x() + 40);
    SceneMouse mouse(mScene);
    DragTowards(mouse, tool, point + 12);
    ASSERT_TRUE(tool->IsSnapped());
    EXPECT_TRUE(tool->IsSnapActive());
    EXPECT_NEAR(tool->GetHandleCentre().x(), point, 0.5);
    EXPECT_NEAR(tool->mShownX, 5.0, 1e-9);
    // Not before the line came within the snapping distance (one move of 2 pixels late at most).
    EXPECT_LE(point - mBeforeSnap, 12.5);
    for (const std::unique_ptr<BundleReadout>& readout : tool->GetReadouts()) {
        EXPECT_TRUE(readout->snapped);
        EXPECT_EQ(readout->markerPos, readout->pointPos);
    }
    mouse.Release(mLastMouse);
    EXPECT_FALSE(tool->IsDragging());
}

TEST_F(SpanToolSnapping, PointsTwelvePixelsApartTurnSnappingOffForTheDragAndItIsTriedOnRelease)
{
    // About eleven pixels apart across the graph's data area.
    const double step = 0.22;
    ReadingSpanTool* tool = MakeTool(step);
    ASSERT_NE(tool, nullptr);
    const double apart = ToolX(tool, 1.0 + step) - ToolX(tool, 1.0);
    // The test depends on the spacing in pixels, which follows from the layout. If a changed graph
    // size moves it out of the 10 to 12 pixel range, the test stops here rather than checking a
    // different situation.
    ASSERT_LE(apart, 12.0);
    ASSERT_GT(apart, 10.0);
    SceneMouse mouse(mScene);
    // At no more than 12 pixels apart, a drag of 25 pixels passes at least two points, so the tool
    // has had chances to snap and has not used them.
    DragTowards(mouse, tool, tool->GetHandleCentre().x() + 25);
    EXPECT_FALSE(tool->IsSnapActive());
    EXPECT_FALSE(tool->IsSnapped());
    mouse.Release(mLastMouse);
    ASSERT_TRUE(QTest::qWaitFor([tool] { return tool->IsSnapped(); }, 2000));
    ASSERT_TRUE(Settled(tool));
    // On a data point of the series: x = 1 + step k.
    const double k = (tool->mShownX - 1.0) / step;
    EXPECT_NEAR(k, std::round(k), 1e-6);
    EXPECT_NEAR(tool->GetHandleCentre().x(), ToolX(tool, tool->mShownX), 0.5);
    // The creation and the drag: the snap after the release becomes part of the drag and adds no
    // command.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 2);
}

TEST_F(SpanToolOnLineGraph, AValueThatIsNotANumberHidesItsReadout)
{
    MakeAreas(2);
    AddThreeSeriesEach();
    ReadingSpanTool* tool = Create();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(Settled(tool));
    BundleReadout& readout = *tool->GetReadouts().front();
    const QPointF before = readout.annotation->GetBox()->pos();
    // Puts the readout into the state of waiting for a value to show, and then hands it an answer
    // directly instead of waiting for the bundle's.
    readout.requestKind = BundleReadout::ShowValue;
    ZData::ZInterpolatedValuesResultArgs result(0, { ZDataValue::MakeSet(std::nan("")) }, 1,
        ZDataValue::MakeSet(tool->GetCurrentX()), false, true, true);
    tool->OnInterpolatedValues(*readout.bundle, result);
    EXPECT_FALSE(readout.annotation->GetBox()->isVisible());
    // The box is hidden but not moved. A position worked out from NaN would itself be NaN, so the
    // last good one has to be kept.
    EXPECT_EQ(readout.annotation->GetBox()->pos(), before);
    EXPECT_TRUE(std::isfinite(readout.pointPos.x()) && std::isfinite(readout.pointPos.y()));
}

TEST_F(SpanToolMoves, DraggingTheLineMovesTheHandleWithTheMouseAndRightClickAsksForTheActions)
{
    // With snapping off the handle follows the mouse exactly, so the test can demand the full 30
    // pixels. The 5 pixels downwards are dropped.
    mTool->SetSnapToData(false);
    const QPointF centre = mTool->GetHandleCentre();
    const QPointF from = mTool->mapToScene(QPointF(mTool->GetLineStart().x(), 100));
    SceneMouse mouse(mScene);
    mouse.DragThrough(from, { from + QPointF(10, 0), from + QPointF(30, 5) });
    ASSERT_TRUE(Settled(mTool));
    EXPECT_NEAR(mTool->GetHandleCentre().x(), centre.x() + 30, 1e-6);
    EXPECT_EQ(mTool->GetHandleCentre().y(), centre.y());
    EXPECT_EQ(mTool->GetLineStart().x(), mTool->GetHandleCentre().x());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 2);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mTool->GetHandleCentre(), centre);

    // Beside the line the press goes to what lies below; on it the right button asks for the actions.
    SceneMouse right(mScene);
    // The line can be grabbed a little to its side: 40 pixels away is beyond its reach, while the
    // 5 pixels used further down still count as on it. The press beside it also leaves the tool
    // inactive.
    const QPointF beside = mTool->mapToScene(QPointF(mTool->GetLineStart().x() + 40, 100));
    right.Press(beside, Qt::RightButton);
    right.Release(beside);
    EXPECT_EQ(mTool->mRightClicks, 0);
    EXPECT_FALSE(mTool->IsActive());
    right.Press(mTool->mapToScene(QPointF(mTool->GetLineStart().x() + 5, 100)), Qt::RightButton);
    EXPECT_EQ(mTool->mRightClicks, 1);
    EXPECT_TRUE(mTool->IsActive());
}

TEST_F(SpanToolMoves, TheOwnersHooksReachTheToolAndItsFocusReachesTheReadouts)
{
    // The handle's focus is every readout box's.
    for (const std::unique_ptr<BundleReadout>& readout : mTool->GetReadouts())
        EXPECT_TRUE(readout->annotation->GetBox()->mFocused);
    EXPECT_TRUE(mTool->OwnsItem(mTool->GetReadouts().back()->annotation->GetBox()));
    EXPECT_TRUE(mTool->OwnsItem(mTool->GetHandle()));

    mTool->SetToolFocus(false);
    EXPECT_FALSE(mTool->IsActive());
    EXPECT_FALSE(mTool->GetHandle()->mFocused);
    EXPECT_FALSE(mTool->GetFloatingButtons()->HasButtons());
    for (const std::unique_ptr<BundleReadout>& readout : mTool->GetReadouts())
        EXPECT_FALSE(readout->annotation->GetBox()->mFocused);

    mTool->SetToolZValue(100);
    EXPECT_EQ(mTool->zValue(), 100);
    EXPECT_EQ(mTool->GetHandle()->zValue(), 100);

    mItem->resize(600, 500);
    mGraph->LayoutPlotAreas();
    // The tool is told of the new layout after the plot areas are laid out, as it takes the
    // handle's height and its own size from the graph.
    mTool->OnLayoutChanged();
    EXPECT_EQ(mTool->GetHandle()->geometry().top(), int(mGraph->size().height()) - 50);
    EXPECT_EQ(mTool->GetLineEnd().y(), mTool->GetHandle()->geometry().top());
    EXPECT_EQ(mTool->size(), mGraph->size());

    // A new plot area with a series of its own gains a readout.
    GrowTo(3);
    VNPlotArea* added = mGraph->GetPlotAreas().at(2);
    added->GetIndependentAxis()->SetRange(0, 10);
    AddSeries(added, { 1, 9 }, { 1, 9 });
    // The series is added before the tool hears of the plot area, so its readout is made in this
    // call: six become seven, with the new one last because the order follows the plot areas.
    mTool->OnPlotAreaAdded(added);
    ASSERT_TRUE(Settled(mTool));
    EXPECT_EQ(mTool->GetReadouts().size(), 7u);
    EXPECT_EQ(mTool->GetReadouts().back()->annotation->GetPlotArea(), added);
}
