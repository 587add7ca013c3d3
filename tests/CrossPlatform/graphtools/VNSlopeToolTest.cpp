/*
 * Drives a slope tool through the real owner, plot area, scene and undo stack, then compares its
 * fields, geometry and read-out text with values worked out by hand. Searches for the nearest data
 * point are answered later through the event loop, so the helpers pump events until a condition
 * holds instead of expecting a result at once. A tool is first made and given time to find a
 * point, then dragged onto a known row, which fixes the state the checks start from. The settings
 * tests save such a tool to XML, edit a copy of the element and feed it to a new tool. Undo is
 * checked by counting steps and by reading the same tool object before and after.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {

// Unit ids, passed to SetInputUnit on the axes and to GetUnitName for the expected text. The
// read-out cases use 0 in their place for an axis without a unit.
constexpr int kMetres = 1280;
constexpr int kSeconds = 256;

// Fixture around two runs with simple formulas. Run B holds y = x² at x = 0 to 10, so its row
// number equals x; run A holds y = 2x + 1 in 101 rows a tenth apart. The expected slopes follow
// from these: run B around row 5 gives (36 − 16) / (6 − 4) = 10.
class SlopeToolTest : public GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        // The program's own texts: the read-out templates are part of what is tested.
        ZResourceManager::LoadStrings(
            QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources")),
            QStringLiteral("Velmarin"));
        // Every point of run B inside the data area, none on its edge.
        mAxis->SetRange(-10, 110);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to pick rows
        // in a run whose rows are not aligned yet.
        ASSERT_TRUE(WaitForRows(mRunA, 101));
        ASSERT_TRUE(WaitForRows(mRunB, 11));
    }
    // The bundle aligns its inputs' rows after the renderer is made.
    static bool WaitForRows(ZTwoDimensionDataRender* run, int rows)
    {
        return WaitFor([run, rows] { return run->GetBundle()->GetNumberOfRows() == rows; });
    }
    // Shows an extra run and waits until its bundle has one row per x value. The wait is checked
    // with EXPECT because gtest's fatal assertions need a function returning void; the run is
    // returned even if the wait fails.
    ZTwoDimensionDataRender* ShowRunWithRows(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        ZTwoDimensionDataRender* run = ShowRun(xs, ys);
        EXPECT_TRUE(WaitForRows(run, int(xs.size())));
        return run;
    }
    // A tool made as the user makes one, once it has found its first point.
    VNSlopeTool* MakeTool()
    {
        // Kind 3 is the slope tool in the owner's factory. New tools go to the end of the list,
        // which is why the last entry is taken below.
        mToolOwner->CreateToolWithUndo(3, mPlotArea, QVariant());
        // The list is tested first because last() needs a non-empty list. The cast gives null when
        // the last tool is of another class, and callers assert on that.
        auto* tool = mToolOwner->GetTools().isEmpty()
            ? nullptr
            : qobject_cast<VNSlopeTool*>(mToolOwner->GetTools().last());
        if (!tool)
            return nullptr;
        // The outcome of this wait is not reported. Tests that depend on a certain row therefore
        // drag the tool there themselves instead of relying on where it first settled.
        WaitFor([tool] { return !tool->mPendingFirstPlacement; });
        return tool;
    }
    // Processes events in passes of at most 10 ms until the condition holds, for up to 5 seconds.
    // The condition is tested before the first pass, so one that already holds returns true
    // without running an event; false means the time ran out.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(5000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // Scene position of the middle of the anchor box, where a press begins a drag. It has to be
    // asked for anew before each drag, because the box moves and changes its size with the slope.
    QPointF AnchorCentre(VNSlopeTool* tool) const
    {
        ZSmartToolBox* anchor = tool->GetAnchorBox();
        return anchor->mapToScene(anchor->rect().center());
    }
    // Drags the anchor box onto the data point until the tool snapped to the row, then releases.
    bool DragOnto(VNSlopeTool* tool, ZTwoDimensionDataRender* run, double x, double y, int row)
    {
        // Aims slightly beside the data point. A tool that merely followed the mouse would end up
        // off the point, so the exact anchor values checked after a drag prove that it snapped.
        const QPointF target = DataSceneOf(x, y) + QPointF(2, 1);
        if (!mMouse.Press(AnchorCentre(tool)))
            return false;
        // An answer to a search begun before the drag's would be taken for the drag's.
        SettleSearches();
        mMouse.Move(target);
        // The row alone would not do, since both runs have a row 5: the renderer tells them apart.
        // The last used index shows that the slope has been taken over for that row as well.
        const bool snapped = WaitFor([&] {
            return tool->mAssociatedWithData && tool->mNearestPoint.mRow == row
                && tool->mNearestPointRenderer == run && tool->mLastUsedIndex == row;
        });
        // The release is sent even when the snap timed out, so the mouse does not stay pressed for
        // whatever the test does next.
        mMouse.Release(target);
        return snapped;
    }
    // Pumps events until the aggregator has no nearest-point search outstanding. Call it before a
    // move whose answer will be awaited, or an older answer could satisfy the wait.
    void SettleSearches()
    {
        ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator();
        WaitFor([aggregator] { return aggregator->GetPendingNearest() == 0; });
    }
    // Delivers one half of a keystroke straight to the tool, whichever item has the focus. Press
    // and release are separate because the tool acts on the release only.
    void SendKey(VNSlopeTool* tool, QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        mScene.sendEvent(tool, &event);
    }
    void Keystroke(VNSlopeTool* tool, int key)
    {
        SendKey(tool, QEvent::KeyPress, key);
        SendKey(tool, QEvent::KeyRelease, key);
    }
    // Sets the units of the vertical axis (input 1) and the horizontal axis (input 0). An input is
    // connected before it gets a unit, and only if it is not connected yet, so the function can be
    // called repeatedly, as the read-out cases do.
    void SetUnits(int yUnit, int xUnit)
    {
        // The axes show run B's measurements.
        if (!mAxis->GetBundle()->HasInputDataSource(1))
            mAxis->GetBundle()->SetInput(1, mRunB->GetBundle()->GetInputToken(1));
        ZLinearAxis* horizontal = mPlotArea->GetIndependentAxis();
        if (!horizontal->GetBundle()->HasInputDataSource(0))
            horizontal->GetBundle()->SetInput(0, mRunB->GetBundle()->GetInputToken(0));
        mAxis->GetBundle()->SetInputUnit(1, yUnit);
        mPlotArea->GetIndependentAxis()->GetBundle()->SetInputUnit(0, xUnit);
    }
    // Half the drawn line: 15 % of the data area's smaller side.
    int HalfLength() const
    {
        const QSizeF size = mPlotArea->GetDataArea()->size();
        // The cast drops the fraction: a data area of 600 by 410 gives 0.15 × 410 = 61.5, hence
        // 61, and a line about 122 long.
        return int(0.15 * std::min(size.width(), size.height()));
    }
    static bool Finite(const QPointF& point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }
};

// The static row choice needs neither tool nor plot. It takes the index minus and plus the
// interval and cuts both to the run: index 8, interval 2 and 10 rows give 6 and 10, the latter cut
// to 9.
TEST(SlopeToolRows, TheRowsAroundThePointFollowTheEndsOfTheRun)
{
    struct Case
    {
        int index;
        int interval;
        int rows;
        bool found;
        int first;
        int second;
    };
    // Refused are an index outside 0 to rows − 1 and a run with a single row, where both ends
    // would coincide. The INT_MAX entries guard the arithmetic: 5 + INT_MAX does not fit an int,
    // yet the answer has to be rows 0 and 10.
    const Case cases[] = {
        { 5, 1, 11, true, 4, 6 },
        { 0, 2, 10, true, 0, 2 },
        { 8, 2, 10, true, 6, 9 },
        { 1, 2, 10, true, 1, 3 },
        { 3, 20, 10, true, 0, 9 },
        { 0, 20, 1, false, 0, 0 },
        { 10, 1, 10, false, 0, 0 },
        { -1, 1, 10, false, 0, 0 },
        { 5, INT_MAX, 11, true, 0, 10 },
        { INT_MAX, 1, INT_MAX, false, 0, 0 },
    };
    for (const Case& c : cases) {
        // No case expects −7, so an output that was never written cannot pass for a right answer.
        int first = -7;
        int second = -7;
        const bool found = VNSlopeTool::ChooseRows(c.index, c.interval, c.rows, first, second);
        EXPECT_EQ(found, c.found) << c.index << " " << c.interval << " " << c.rows;
        // The outputs are compared only when rows were both found and expected; after a refusal
        // their contents carry no meaning here.
        if (found && c.found) {
            EXPECT_EQ(first, c.first) << c.index << " " << c.interval << " " << c.rows;
            EXPECT_EQ(second, c.second) << c.index << " " << c.interval << " " << c.rows;
        }
    }
}

TEST_F(SlopeToolTest, ANewToolPaintsNothingUntilItsFirstPointAndThenSitsOnData)
{
    // Created without MakeTool, which would wait until the first placement is over. No events are
    // pumped before the next checks, so they see the tool still pending and hidden.
    mToolOwner->CreateToolWithUndo(3, mPlotArea, QVariant());
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    auto* tool = qobject_cast<VNSlopeTool*>(mToolOwner->GetTools().first());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11376)));
    EXPECT_TRUE(tool->mPendingFirstPlacement);
    EXPECT_FALSE(tool->mShown);
    ASSERT_TRUE(WaitFor([tool] { return !tool->mPendingFirstPlacement; }));
    EXPECT_TRUE(tool->mShown);
    EXPECT_TRUE(tool->mAssociatedWithData);
    EXPECT_TRUE(tool->mSlopeValid);
}

TEST_F(SlopeToolTest, OnRunBAtFiveTheSlopeIsTenAndOneKeystrokeStepsOnceAndUndoes)
{
    // Units come first, so that the read-out made by the drag already includes them.
    SetUnits(kMetres, kSeconds);
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11375)));
    EXPECT_DOUBLE_EQ(tool->mSlope, 10.0);
    const QString metresPerSecond = ZResourceManager::GetString(11902).arg(
        ZHWResourceInfo::Instance().GetUnitName(kMetres), ZHWResourceInfo::Instance().GetUnitName(kSeconds));
    // With an empty unit name the text comparisons would also pass for a read-out that shows no
    // unit at all.
    ASSERT_FALSE(ZHWResourceInfo::Instance().GetUnitName(kMetres).isEmpty());
    // The data's own format until the tool's is chosen.
    EXPECT_EQ(tool->GetText(),
        mRunB->GetBundle()->GetInputNumberFormatter(1).FormatValue(10.0) + QLatin1Char(' ')
            + metresPerSecond);
    // Choosing figures switches the read-out from the data's format to the tool's own: 10 with
    // three figures reads 10.0.
    tool->SetSignificantFigures(3);
    EXPECT_EQ(tool->GetText(), QStringLiteral("10.0 ") + metresPerSecond);
    // The drag ends pinned to the point.
    EXPECT_NEAR(tool->GetAnnotation()->GetAnchorValue().x(), 5.0, 1e-9);
    EXPECT_NEAR(tool->GetAnnotation()->GetAnchorValue().y(), 25.0, 1e-9);

    // Steps are counted from here. A press and release together have to add one step, not one for
    // each event.
    const int before = UndoIndex();
    Keystroke(tool, Qt::Key_Left);
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11370)));
    EXPECT_EQ(tool->mLastUsedIndex, 4);
    EXPECT_DOUBLE_EQ(tool->mSlope, 8.0);
    // The centre is kept in data units, not pixels: row 4 of run B is the point (4, 16). Its slope
    // comes from rows 3 and 5, (25 − 9) / 2 = 8.
    EXPECT_EQ(tool->mLineCenter, QPointF(4, 16));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(tool->mLastUsedIndex, 5);
    EXPECT_DOUBLE_EQ(tool->mSlope, 10.0);
    ZUndoStack::Instance()->Redo();
    EXPECT_DOUBLE_EQ(tool->mSlope, 8.0);

    // The redo left the tool on row 4, so this step leads back to row 5 and is the second new
    // entry on the stack.
    Keystroke(tool, Qt::Key_Right);
    EXPECT_EQ(UndoIndex(), before + 2);
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11369)));
    EXPECT_EQ(tool->mLastUsedIndex, 5);
    // Pressing alone steps nothing: the release does.
    SendKey(tool, QEvent::KeyPress, Qt::Key_Right);
    EXPECT_EQ(UndoIndex(), before + 2);
}

// A step is allowed or refused by the row the tool is on, not by the one it would reach. With
// interval 3, row 3 still allows a step left, as 3 − 3 = 0 is a row; on row 2 the result would be
// −1 and the step is refused. Each direction looks at its own side only, so row 2 can still step
// right.
TEST_F(SlopeToolTest, SteppingNeedsTheIntervalInsideTheRun)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 3, 9, 3));
    tool->setProperty("PropSlopeToolInterval", 3);
    EXPECT_EQ(tool->mInterval, 3);
    // Rows 0 and 6.
    EXPECT_DOUBLE_EQ(tool->mSlope, 6.0);
    // The buttons are asserted before use because the checks below read them directly; their
    // enabled state has to follow each later step without another refresh here.
    tool->RefreshFloatingButtons();
    ASSERT_NE(tool->mMoveLeftButton, nullptr);
    ASSERT_NE(tool->mMoveRightButton, nullptr);
    EXPECT_TRUE(tool->mMoveLeftButton->isEnabled());

    Keystroke(tool, Qt::Key_Left);
    ASSERT_EQ(tool->mLastUsedIndex, 2);
    EXPECT_FALSE(tool->mMoveLeftButton->isEnabled());
    // Left and Down both step towards lower rows. Refused strokes must leave the row as it is and
    // push no undo step, which would otherwise undo to the same state.
    const int atRowTwo = UndoIndex();
    Keystroke(tool, Qt::Key_Left);
    Keystroke(tool, Qt::Key_Down);
    EXPECT_FALSE(tool->mMoveRightButton->mKeepVisible);
    // A click keeps both buttons in place, refused or not.
    emit tool->mMoveLeftButton->SignalVisualControlElementClicked();
    EXPECT_TRUE(tool->mMoveLeftButton->mKeepVisible);
    EXPECT_TRUE(tool->mMoveRightButton->mKeepVisible);
    EXPECT_EQ(tool->mLastUsedIndex, 2);
    EXPECT_EQ(UndoIndex(), atRowTwo);

    // At row 8 the row plus 3 reaches the 11 rows.
    for (int row = 2; row < 8; ++row)
        Keystroke(tool, Qt::Key_Right);
    // Six strokes lead from row 2 to row 8. The last one, made on row 7, is still allowed because
    // 7 + 3 = 10 is the last row.
    ASSERT_EQ(tool->mLastUsedIndex, 8);
    EXPECT_FALSE(tool->mMoveRightButton->isEnabled());
    const int atRowEight = UndoIndex();
    Keystroke(tool, Qt::Key_Up);
    EXPECT_EQ(tool->mLastUsedIndex, 8);
    EXPECT_EQ(UndoIndex(), atRowEight);
}

// The interval is kept within 1 to 100 and the figures within 1 to 15, whatever is written through
// the Qt properties.
TEST_F(SlopeToolTest, IntervalAndFiguresAreClampedOnEveryWrite)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    // The limit of 100 still exceeds the 11 rows of run B. The rows are then cut to 0 and 10, and
    // (100 − 0) / (10 − 0) keeps the slope finite.
    const struct
    {
        int written;
        int kept;
    } intervals[] = { { 0, 1 }, { -4, 1 }, { 1000000000, 100 }, { INT_MIN, 1 }, { 2, 2 } };
    // The order of the entries matters: the last one leaves the interval at 2, which the slope
    // check after the loop relies on.
    for (const auto& c : intervals) {
        tool->setProperty("PropSlopeToolInterval", c.written);
        EXPECT_EQ(tool->property("PropSlopeToolInterval").toInt(), c.kept) << c.written;
        EXPECT_TRUE(std::isfinite(tool->mSlope)) << c.written;
        EXPECT_TRUE(Finite(tool->mLinePoint1) && Finite(tool->mLinePoint2)) << c.written;
    }
    // Interval 2 at row 5: rows 3 and 7.
    EXPECT_DOUBLE_EQ(tool->mSlope, (49.0 - 9.0) / 4.0);
    // The last pair leaves four figures, so the slope of 10 reads 10.00 below. Writing the figures
    // also turns the override on, with no separate switch.
    for (const auto& c : { std::make_pair(0, 1), std::make_pair(99, 15), std::make_pair(4, 4) }) {
        tool->setProperty("PropSlopeToolSigFigs", c.first);
        EXPECT_EQ(tool->mSignificantFigures, c.second);
    }
    EXPECT_TRUE(tool->mOverrideNumberFormatter);
    EXPECT_TRUE(tool->GetText().startsWith(QStringLiteral("10.00"))) << tool->GetText().toStdString();

    // The data's own format no longer reaches an overridden read-out.
    ZNumberFormatter format = mRunB->GetBundle()->GetInputNumberFormatter(1);
    // With seven figures the data's format would give 10.00000, so the expected 10.00 followed by
    // a space tells the two formats apart.
    format.SetSignificantFigures(7);
    mRunB->GetBundle()->SetInputNumberFormatter(1, format);
    tool->UpdateText();
    EXPECT_TRUE(tool->GetText().startsWith(QStringLiteral("10.00 "))) << tool->GetText().toStdString();
}

TEST_F(SlopeToolTest, TheReadOutNamesTheUnitsAsTheyAre)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    // Figures chosen by the tool fix the number at 10.0, so the cases differ in nothing but the
    // units.
    tool->SetSignificantFigures(3);
    const QString m = ZHWResourceInfo::Instance().GetUnitName(kMetres);
    const QString s = ZHWResourceInfo::Instance().GetUnitName(kSeconds);
    // Both units give a quotient, a unit on y alone stands by itself, and one on x alone becomes
    // (1/s). Without units the space after the number stays, so the expected text ends with it.
    const struct
    {
        int y;
        int x;
        QString text;
    } cases[] = {
        { kMetres, kSeconds, QStringLiteral("10.0 ") + m + QLatin1Char('/') + s },
        { kMetres, 0, QStringLiteral("10.0 ") + m },
        { 0, kSeconds, QStringLiteral("10.0 (1/") + s + QLatin1Char(')') },
        { 0, 0, QStringLiteral("10.0 ") },
    };
    for (const auto& c : cases) {
        SetUnits(c.y, c.x);
        tool->UpdateText();
        EXPECT_EQ(tool->GetText(), c.text);
    }
}

// The length is fixed in pixels while the angle depends on the scaling of both axes, so the
// expected direction is measured by mapping two data points to the screen.
TEST_F(SlopeToolTest, TheLineHasOneLengthOnScreenAndTheSlopeAsTheAxesShowIt)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    const int half = HalfLength();
    // The line's ends are in the tool's own coordinates, so scene positions have to be mapped into
    // them before comparing.
    const QPointF centre = tool->mapFromScene(DataSceneOf(5, 25));
    // The vector may point either way along the line. Its length and the quotient y / x used below
    // are the same whichever end comes first.
    const QPointF along = tool->mLinePoint2 - tool->mLinePoint1;
    EXPECT_NEAR(std::hypot(along.x(), along.y()), 2.0 * half, 2.0);
    EXPECT_NEAR((tool->mLinePoint1.x() + tool->mLinePoint2.x()) / 2, centre.x(), 1.0);
    EXPECT_NEAR((tool->mLinePoint1.y() + tool->mLinePoint2.y()) / 2, centre.y(), 1.0);
    // Ten units up per unit along, through the axes' pixels.
    const QPointF unitStep = tool->mapFromScene(DataSceneOf(6, 35)) - centre;
    // The ends are whole pixels: the direction is good to about a pixel over the half length.
    EXPECT_NEAR(std::atan(along.y() / along.x()), std::atan(unitStep.y() / unitStep.x()), 2.0 / half);
    EXPECT_GE(tool->GetAnchorBox()->size().width(), 10);
    // Comparing each end with its truncated self shows that it carries no fraction of a pixel.
    for (const QPointF& point : { tool->mLinePoint1, tool->mLinePoint2 })
        EXPECT_EQ(point, QPointF(std::trunc(point.x()), std::trunc(point.y())));

    // A flat run: a horizontal line 2 L long.
    ZTwoDimensionDataRender* flat = ShowRunWithRows({ 0, 1, 2, 3 }, { 3, 3, 3, 3 });
    ASSERT_TRUE(tool->ComputeSlopeOnRenderer(flat, 2, 1));
    EXPECT_EQ(tool->mSlope, 0.0);
    EXPECT_EQ(tool->mLinePoint1.y(), tool->mLinePoint2.y());
    EXPECT_NEAR(std::fabs(tool->mLinePoint2.x() - tool->mLinePoint1.x()), 2.0 * half, 2.0);

    // A steep one keeps the box at least 10 pixels wide.
    ZTwoDimensionDataRender* steep = ShowRunWithRows({ 0, 0.001, 0.002 }, { 0, 20, 40 });
    // The outer rows give 40 / 0.002 = 20000, which makes the line almost upright. A box fitted to
    // it alone would be too narrow to grab, so the lower limit applies.
    ASSERT_TRUE(tool->ComputeSlopeOnRenderer(steep, 1, 1));
    EXPECT_EQ(tool->GetAnchorBox()->size().width(), 10);
}

// The three points share x = 5, so the slope would be a division by zero. The tool has to refuse
// it and show the same prompt as a tool off the data.
TEST_F(SlopeToolTest, EqualXValuesGiveNoSlopeNoLineAndThePrompt)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    ZTwoDimensionDataRender* vertical = ShowRunWithRows({ 5, 5, 5 }, { 1, 2, 3 });
    EXPECT_FALSE(tool->ComputeSlopeOnRenderer(vertical, 1, 1));
    EXPECT_FALSE(tool->mSlopeValid);
    EXPECT_FALSE(tool->mDrawLine);
    EXPECT_EQ(tool->GetText(), ZResourceManager::GetString(11378));
    // The stored slope stays a finite number even while it is flagged invalid, so nothing
    // calculated from it turns into NaN.
    EXPECT_TRUE(std::isfinite(tool->mSlope));
    // A geometry refresh recalculates whether the line is drawn. With an invalid slope it must
    // stay off, whereas a valid one brings the line back, as the settings cases show.
    tool->RefreshGeometry();
    EXPECT_FALSE(tool->mDrawLine);
    EXPECT_TRUE(Finite(tool->mLinePoint1) && Finite(tool->mLinePoint2));
    // normalized() would swap the edges of a rectangle with negative width or height, so equality
    // means that the box has neither.
    EXPECT_EQ(tool->GetAnchorBox()->geometry(), tool->GetAnchorBox()->geometry().normalized());
    EXPECT_TRUE(std::isfinite(tool->GetAnchorBox()->pos().x()));
}

TEST_F(SlopeToolTest, ADragSnapsWithAGrowingMarkerAndAReleaseFarFromDataUndoesInOneStep)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    // Remembered because letting go of the data and then undoing has to bring the run's colour
    // back too.
    const QColor runColour = tool->mDataColor;
    const int before = UndoIndex();

    // The drag is done by hand here, since DragOnto would release on the data point and this one
    // has to end far away from it.
    mMouse.Press(AnchorCentre(tool));
    SettleSearches();
    mMouse.Move(DataSceneOf(7, 49));
    ASSERT_TRUE(WaitFor([&] { return tool->GetNearestPointTool() && tool->mNearestPoint.mRow == 7; }));
    EXPECT_EQ(tool->GetNearestPointTool()->GetAnchor()->size(), QSizeF(35, 35));
    // Row 7 uses rows 6 and 8: (64 − 36) / 2 = 14. The slope follows during the drag, before any
    // release.
    EXPECT_DOUBLE_EQ(tool->mSlope, (64.0 - 36.0) / 2.0);
    EXPECT_EQ(tool->mLastUsedIndex, 7);
    // Farther off, the marker shrinks towards 18.
    SettleSearches();
    mMouse.Move(DataSceneOf(7, 49) + QPointF(0, 60));
    ASSERT_TRUE(WaitFor([&] {
        return tool->GetNearestPointTool() && tool->GetNearestPointTool()->GetAnchor()->size().width() < 35;
    }));
    EXPECT_GE(tool->GetNearestPointTool()->GetAnchor()->size().width(), 18);

    // Far from every point the tool lets go of the data.
    // Top left: run A ends at y = 21 and run B reaches y = 100 only at x = 10.
    const QPointF far = DataSceneOf(1, 100);
    SettleSearches();
    mMouse.Move(far);
    ASSERT_TRUE(WaitFor([&] { return !tool->mAssociatedWithData; }));
    EXPECT_EQ(tool->GetNearestPointTool(), nullptr);
    mMouse.Release(far);
    // The drag passed through row 7 and then left the data, yet the release pushes a single step
    // for all of it.
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_FALSE(tool->mAssociatedWithData);
    EXPECT_EQ(tool->GetText(), ZResourceManager::GetString(11378));
    // Off the data there is no slope to fit, so box and line take fixed sizes: 80 by 40, with a
    // horizontal line across the full width.
    EXPECT_EQ(tool->GetAnchorBox()->size(), QSizeF(80, 40));
    EXPECT_EQ(tool->mLinePoint1.y(), tool->mLinePoint2.y());
    EXPECT_EQ(tool->mLinePoint2.x() - tool->mLinePoint1.x(), 80);

    // Undo returns to row 5, where the drag began, and not to row 7, which was only passed on the
    // way.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(UndoIndex(), before);
    EXPECT_TRUE(tool->mAssociatedWithData);
    EXPECT_EQ(tool->mLastUsedIndex, 5);
    EXPECT_DOUBLE_EQ(tool->mSlope, 10.0);
    EXPECT_EQ(tool->mDataColor, runColour);
    EXPECT_NEAR(tool->GetAnnotation()->GetAnchorValue().x(), 5.0, 1e-9);
    ZUndoStack::Instance()->Redo();
    EXPECT_FALSE(tool->mAssociatedWithData);
}

TEST_F(SlopeToolTest, UndoOfADragOntoAnotherRunReturnsToTheFirstRun)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    const QColor colourB = tool->mDataColor;
    // Run A, y = 2x + 1, at x = 8: row 80, far from every point of run B.
    ASSERT_TRUE(DragOnto(tool, mRunA, 8, 17, 80));
    EXPECT_EQ(tool->GetBundle(), mRunA->GetBundle());
    // Rows 79 and 81 give (17.2 − 16.8) / 0.2 = 2. Tenths are not exact in binary, hence a
    // tolerance instead of the strict comparison used for run B.
    EXPECT_NEAR(tool->mSlope, 2.0, 1e-9);

    ZUndoStack::Instance()->Undo();
    // The row number means nothing without its run: row 5 of run A lies at x = 0.5 and has slope
    // 2. Undo therefore has to restore the bundle together with the index.
    EXPECT_EQ(tool->GetBundle(), mRunB->GetBundle());
    EXPECT_EQ(tool->mLastUsedIndex, 5);
    EXPECT_DOUBLE_EQ(tool->mSlope, 10.0);
    EXPECT_EQ(tool->mDataColor, colourB);
    EXPECT_NEAR(tool->GetAnnotation()->GetAnchorValue().x(), 5.0, 1e-9);
    // Stepping goes on in run B.
    Keystroke(tool, Qt::Key_Right);
    EXPECT_EQ(tool->mLastUsedIndex, 6);
    EXPECT_DOUBLE_EQ(tool->mSlope, (49.0 - 25.0) / 2.0);

    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(tool->mLastUsedIndex, 6);
}

TEST_F(SlopeToolTest, DeleteOnReleaseGoesThroughTheOwnersCommand)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    SendKey(tool, QEvent::KeyPress, Qt::Key_Delete);
    EXPECT_EQ(mToolOwner->GetToolCount(), 1);
    SendKey(tool, QEvent::KeyRelease, Qt::Key_Delete);
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11382)));
    // The pointer is still valid after the deletion: the undo command keeps the tool, which is
    // only hidden. Undo must bring back this very object under its old parent, not a copy.
    EXPECT_FALSE(tool->isVisible());
    ZUndoStack::Instance()->Undo();
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    EXPECT_EQ(mToolOwner->GetTools().first(), tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->parentItem(), mPlotArea->GetDataArea());
    SendKey(tool, QEvent::KeyRelease, Qt::Key_Backspace);
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
}

TEST_F(SlopeToolTest, ACreatedThenUndoneToolIsDeletedOnceWhenTheExperimentCloses)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    int deletions = 0;
    QObject::connect(tool, &QObject::destroyed, [&deletions] { ++deletions; });
    // Back to before the creation: the command holds the tool off the page.
    while (ZUndoStack::Instance()->CanUndo())
        ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    // Off the scene, the tool is no longer deleted with it. The undo command is now what owns it.
    EXPECT_EQ(tool->scene(), nullptr);
    // Destroying the stack destroys the command and the tool with it; from here on the pointer
    // must not be used. The owner goes next and must not delete the tool a second time.
    ZUndoStack::DestroyInstance();
    EXPECT_EQ(deletions, 1);
    mToolOwner.reset();
    EXPECT_EQ(deletions, 1);
}

TEST_F(SlopeToolTest, AToolDeletedWithFocusAndButtonsCallsNoneOfItsSlotsOnTheWay)
{
    // Made directly and never handed to the tool owner, so the test itself may delete it.
    auto* tool = new VNSlopeTool(mPlotArea->GetDataArea(), mPlotArea, nullptr, 0, true);
    // Activates the scene by hand, because focus in a QGraphicsScene depends on activation and the
    // test asserts below that the tool really has it.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    tool->GetAnchorBox()->setFocus();
    tool->RefreshFloatingButtons();
    ASSERT_NE(tool->mMoveLeftButton, nullptr);
    ASSERT_TRUE(tool->HasFocus());
    // The focus leaving and the buttons going would otherwise reach a half-destroyed tool.
    delete tool;
    EXPECT_EQ(mScene.focusItem(), nullptr);
}

TEST_F(SlopeToolTest, TheContextMenuAndThePanelGoThroughTheWorkspace)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // Accepted beforehand, so that finding it unaccepted afterwards proves the tool turned the
    // event down while there was no workspace to show a menu.
    event.setAccepted(true);
    tool->OnBoxContextMenu(&event, tool->GetAnchorBox());
    EXPECT_FALSE(event.isAccepted());

    // The tool is not given this object, yet its calls arrive here: constructing a workspace is
    // enough to be found.
    TrackingWorkspace workspace;
    tool->OnBoxContextMenu(&event, tool->GetAnchorBox());
    EXPECT_TRUE(event.isAccepted());
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    EXPECT_EQ(workspace.mContextMenus.first(), QList<QObject*>({ tool }));
    emit tool->SignalPropertiesTriggered();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mObjects.first(), tool);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mFlags, QList<int>({ 1 }));

    // The property's metadata has to name the same upper limit that the writes are clamped to.
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("PropSlopeToolInterval")).contains(QStringLiteral("100")));
}

// Saving and reading

class SlopeToolSettingsTest : public SlopeToolTest
{
protected:
    // Returns the element the tool added below a plot area element, or a null element if it added
    // none.
    QDomElement Save(VNSlopeTool* tool)
    {
        QDomElement area = mDocument.createElement(QStringLiteral("PlotArea"));
        mDocument.appendChild(area);
        tool->WriteSettings(area);
        return area.firstChildElement(QStringLiteral("SlopeTool"));
    }
    // Makes a fresh tool and applies the element with no event processing in between, so checks
    // made right after the call see what ReadSettings left behind.
    VNSlopeTool* Read(const QDomElement& element)
    {
        ZGraphTool* made = mToolOwner->CreateToolOnPlotArea(3, mPlotArea, QVariant());
        auto* tool = qobject_cast<VNSlopeTool*>(made);
        if (tool)
            tool->ReadSettings(element);
        return tool;
    }

    // Elements returned by Save are handles to nodes of this document, not copies. Tests that
    // alter one while still needing the original clone it first.
    QDomDocument mDocument;
};

TEST_F(SlopeToolSettingsTest, ASavedToolReopensWithItsSlopeAndAHiddenOneIsNotSaved)
{
    SetUnits(kMetres, kSeconds);
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    const QDomElement element = Save(tool);
    ASSERT_FALSE(element.isNull());
    // These names are the file format and are spelled here letter by letter. Renaming one in the
    // tool would lose that value when reading files saved before. Plain values are attributes;
    // points, colour and data references are child elements.
    for (const char* key : { "SlopeToolInterval", "SlopeToolSignificantFigures", "SlopeToolSlope",
             "SlopeToolLastUsedIndex", "SlopeToolDrawLine", "SlopeToollSlopeValid",
             "SlopeToolAssociatedWithData", "SlopeToolOverrideMeasurementNumberFormatter" })
        EXPECT_TRUE(element.hasAttribute(QLatin1String(key))) << key;
    for (const char* key : { "SlopeToolSmartTool", "SlopeToolSlopeLinePoint1", "SlopeToolSlopeLinePoint2",
             "SlopeToolLastUsedPoint", "SlopeToolLineCenterUnitSPace", "SlopeToolDataColor",
             "SlopeToolAssociatedBundle", "GraphToolElement" })
        EXPECT_FALSE(element.firstChildElement(QLatin1String(key)).isNull()) << key;
    EXPECT_EQ(element.attribute(QStringLiteral("SlopeToolLastUsedIndex")), QStringLiteral("5"));

    // The saved slope shows until the data changes, even where the data would say otherwise.
    QDomElement edited = element.cloneNode(true).toElement();
    // The data around row 5 gives 10, so 12.5 reveals whether the read-out shows the stored slope
    // or a newly calculated one.
    edited.setAttribute(QStringLiteral("SlopeToolSlope"), QStringLiteral("12.5"));
    VNSlopeTool* reopened = Read(edited);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->mAssociatedWithData);
    EXPECT_EQ(reopened->GetBundle(), mRunB->GetBundle());
    EXPECT_EQ(reopened->mLastUsedIndex, 5);
    EXPECT_TRUE(reopened->mDrawLine);
    EXPECT_TRUE(reopened->GetText().startsWith(
        mRunB->GetBundle()->GetInputNumberFormatter(1).FormatValue(12.5) + QLatin1Char(' ')))
        << reopened->GetText().toStdString();
    reopened->RecomputeSlope();
    EXPECT_DOUBLE_EQ(reopened->mSlope, 10.0);

    tool->SuspendTool(tool->GetDataToken());
    // A fresh area element, so the tool's element saved earlier cannot be mistaken for one written
    // while suspended.
    QDomElement area = mDocument.createElement(QStringLiteral("PlotArea"));
    tool->WriteSettings(area);
    EXPECT_TRUE(area.firstChildElement(QStringLiteral("SlopeTool")).isNull());
}

// Each case changes one aspect of a valid element and reads it into a new tool. Numbers out of
// range are clamped as on a property write, while an unusable row index takes the tool off the
// data.
TEST_F(SlopeToolSettingsTest, HostileElementsKeepDefaultsOrLeaveTheToolOffData)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    const QDomElement saved = Save(tool);
    // Rows are counted from 0, so the count itself, 11, is the first index past the end.
    const int rows = mRunB->GetBundle()->GetNumberOfRows();
    struct Case
    {
        const char* name;
        // Taken by reference because the case without keys replaces the whole element instead of
        // editing it.
        std::function<void(QDomElement&)> edit;
        std::function<void(VNSlopeTool*)> check;
    };
    // Builds an edit that sets one attribute. The value is captured by copy, since the returned
    // function runs long after this call has ended.
    const auto setAttribute = [](const char* key, const QString& value) {
        return [key, value](QDomElement& e) { e.setAttribute(QLatin1String(key), value); };
    };
    const Case cases[] = {
        { "no keys", [](QDomElement& e) { e = e.ownerDocument().createElement(QStringLiteral("SlopeTool")); },
            [](VNSlopeTool* t) {
                EXPECT_EQ(t->mInterval, 1);
                EXPECT_EQ(t->mSignificantFigures, 3);
                EXPECT_FALSE(t->mAssociatedWithData);
                EXPECT_EQ(t->GetText(), ZResourceManager::GetString(11378));
            } },
        { "interval 0", setAttribute("SlopeToolInterval", QStringLiteral("0")),
            [](VNSlopeTool* t) { EXPECT_EQ(t->mInterval, 1); } },
        { "interval 1e9", setAttribute("SlopeToolInterval", QStringLiteral("1e9")),
            [](VNSlopeTool* t) { EXPECT_EQ(t->mInterval, 100); } },
        { "interval nan", setAttribute("SlopeToolInterval", QStringLiteral("nan")),
            [](VNSlopeTool* t) { EXPECT_EQ(t->mInterval, 1); } },
        { "figures 40", setAttribute("SlopeToolSignificantFigures", QStringLiteral("40")),
            [](VNSlopeTool* t) { EXPECT_EQ(t->mSignificantFigures, 15); } },
        { "index -1", setAttribute("SlopeToolLastUsedIndex", QStringLiteral("-1")),
            [](VNSlopeTool* t) {
                EXPECT_FALSE(t->mAssociatedWithData);
                EXPECT_EQ(t->GetText(), ZResourceManager::GetString(11378));
            } },
        { "index = rows", setAttribute("SlopeToolLastUsedIndex", QString::number(rows)),
            [](VNSlopeTool* t) {
                EXPECT_FALSE(t->mAssociatedWithData);
                EXPECT_EQ(t->GetBundle(), nullptr);
            } },
        { "slope nan", setAttribute("SlopeToolSlope", QStringLiteral("nan")),
            [](VNSlopeTool* t) { EXPECT_TRUE(std::isfinite(t->mSlope)); } },
        { "point 12.5",
            [](QDomElement& e) {
                // The handle refers to the node inside the edited element, so changes reach it
                // directly. Line ends are whole pixels: 12.5 is not taken over, whereas 12 and 40
                // in the next case are.
                QDomElement p = e.firstChildElement(QStringLiteral("SlopeToolSlopeLinePoint1"));
                p.setAttribute(QStringLiteral("X"), QStringLiteral("12.5"));
                p.setAttribute(QStringLiteral("Y"), QStringLiteral("40"));
            },
            [](VNSlopeTool* t) { EXPECT_NE(t->mLinePoint1, QPointF(12.5, 40)); } },
        { "point 12, 40",
            [](QDomElement& e) {
                QDomElement p = e.firstChildElement(QStringLiteral("SlopeToolSlopeLinePoint1"));
                p.setAttribute(QStringLiteral("X"), QStringLiteral("12"));
                p.setAttribute(QStringLiteral("Y"), QStringLiteral("40"));
            },
            [](VNSlopeTool* t) { EXPECT_EQ(t->mLinePoint1, QPointF(12, 40)); } },
        { "colour out of range",
            [](QDomElement& e) {
                // One component above 255 discards the whole colour, which ends up black; it is
                // not clamped to the nearest valid one.
                e.firstChildElement(QStringLiteral("SlopeToolDataColor"))
                    .setAttribute(QStringLiteral("R"), QStringLiteral("300"));
            },
            [](VNSlopeTool* t) { EXPECT_EQ(t->mDataColor, QColor(Qt::black)); } },
        { "line not drawn", setAttribute("SlopeToolDrawLine", QStringLiteral("FALSE")),
            [](VNSlopeTool* t) {
                EXPECT_FALSE(t->mDrawLine);
                // Until the next geometry update.
                t->RefreshGeometry();
                EXPECT_TRUE(t->mDrawLine);
            } },
        { "data gone",
            [](QDomElement& e) {
                // Both references to the data are taken out. The tool keeps its associated flag
                // from the file but has nothing to draw a line on.
                QDomElement token = e.firstChildElement(QStringLiteral("GraphToolElement"));
                e.removeChild(token);
                e.removeChild(e.firstChildElement(QStringLiteral("SlopeToolAssociatedBundle")));
            },
            [](VNSlopeTool* t) {
                EXPECT_TRUE(t->mAssociatedWithData);
                EXPECT_FALSE(t->mDrawLine);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deep clone copies the child elements too, so an edit in one case cannot carry over
        // to the next.
        QDomElement edited = saved.cloneNode(true).toElement();
        c.edit(edited);
        VNSlopeTool* read = Read(edited);
        ASSERT_NE(read, nullptr);
        c.check(read);
        EXPECT_TRUE(Finite(read->mLinePoint1) && Finite(read->mLinePoint2));
    }
}

TEST_F(SlopeToolSettingsTest, FiguresFromTheFileWithTheOverrideOffKeepTheDatasFormat)
{
    VNSlopeTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, mRunB, 5, 25, 5));
    QDomElement element = Save(tool);
    // Setting the figures through the property would also turn the override on. Read from a file,
    // the two are independent: six figures are kept, but the data's format still makes the text.
    element.setAttribute(QStringLiteral("SlopeToolSignificantFigures"), QStringLiteral("6"));
    element.setAttribute(
        QStringLiteral("SlopeToolOverrideMeasurementNumberFormatter"), QStringLiteral("FALSE"));
    VNSlopeTool* read = Read(element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mSignificantFigures, 6);
    EXPECT_FALSE(read->mOverrideNumberFormatter);
    ZNumberFormatter own = mRunB->GetBundle()->GetInputNumberFormatter(1);
    EXPECT_TRUE(read->GetText().startsWith(own.FormatValue(10.0) + QLatin1Char(' ')))
        << read->GetText().toStdString();
}

} // namespace
