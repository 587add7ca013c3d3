/*
 * Exercises VNTangentLineTool from its bare window arithmetic up to a real tool on a plot of y =
 * tanh x, which is dragged, stepped by keys, undone, deleted, cut off from its data, saved and
 * read back. The fixture builds plot, run and tool owner anew for each test, and its helpers turn
 * data values into scene positions and send mouse and key events to the scene. Attaching depends
 * on a nearest-point search that answers later, so a drag pumps events until the answer is there.
 * The checks read the tool's internal fields, and the index of the shared ZUndoStack tells whether
 * an action recorded a command.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/CreateTangentLineToolUndoCommand.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/support/xml/CanonicalElement.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A line graph with one run, y = tanh x at x = -3 … 3 in 601 rows, a tool owner whose active plot
// area it is, the program's texts and the recording undo stack.
class TangentLineToolTest : public PlotAreaWithRunTest
{
protected:
    // The undo stack has to exist before a tool is made, and the run has to have its rows before a
    // test body starts. The axes reach past the data, 3.5 against x = ±3 and 1.5 against tanh
    // values below 1, so each row is a visible target for a drag.
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        UseProgramLanguage(QStringLiteral("enu"));
        ZResourceManager::LoadStrings(
            QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources")),
            QStringLiteral("Velmarin"));
        ZUndoStack::Initialize(true);
        mPlotArea->GetIndependentAxis()->SetRange(-3.5, 3.5);
        mAxis->SetRange(-1.5, 1.5);
        std::vector<double> xs;
        std::vector<double> ys;
        // Both ends are included, which makes 601 rows. The tests rely on this mapping: row 100 is
        // x = -2, row 300 is x = 0, row 500 is x = 2 and row 600 is the last one.
        for (int row = 0; row <= 600; ++row) {
            xs.push_back(-3 + row * 0.01);
            ys.push_back(std::tanh(xs.back()));
        }
        mRun = ShowRunWithRows(xs, ys);
        mToolOwner = std::make_unique<DisplayToolOwner>(&mLayerer);
        mToolOwner->mActive = mPlotArea;
    }
    void TearDown() override
    {
        // The stack is dropped first, while the tools its commands were recorded for still exist;
        // the owner follows.
        ZUndoStack::DestroyInstance();
        mToolOwner.reset();
        // Deferred deletions posted outside a running event loop are not carried out by
        // processEvents, so they are delivered by hand before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlotAreaWithRunTest::TearDown();
    }
    // The rows reach the bundle after ShowRun has returned, hence the wait for the full count. A
    // timeout is reported as a failed expectation, but the run is still returned and the test goes
    // on. The lambda may hold xs by reference because WaitFor ends before this function does.
    ZTwoDimensionDataRender* ShowRunWithRows(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        ZTwoDimensionDataRender* run = ShowRun(xs, ys);
        EXPECT_TRUE(WaitFor([run, &xs] { return run->GetBundle()->GetNumberOfRows() == int(xs.size()); }));
        return run;
    }
    // Pumps events in slices of up to 10 ms until the condition holds or 5 s have passed. The
    // condition is tested before the deadline, so one that already holds returns at once without
    // handling an event, and one met during the last slice still counts.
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
    // The creation goes through the owner's undoable route and costs one undo step, so tests that
    // count steps read their index after this call. The list is tested for being empty because
    // last() needs an element. The result is null if no tool or one of another type was made;
    // callers assert on it.
    VNTangentLineTool* MakeTool()
    {
        mToolOwner->CreateToolWithUndo(13, mPlotArea, QVariant());
        return mToolOwner->GetTools().isEmpty()
            ? nullptr
            : qobject_cast<VNTangentLineTool*>(mToolOwner->GetTools().last());
    }
    // The axes give pixels in the data area's own coordinates, and mapToScene turns them into the
    // scene coordinates the mouse helper works in.
    QPointF DataSceneOf(double x, double y) const
    {
        return mPlotArea->GetDataArea()->mapToScene(
            QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(x), mAxis->ValueToPixel(y)));
    }
    QPointF AnchorCentre(VNTangentLineTool* tool) const
    {
        ZSmartToolBox* anchor = tool->GetAnchorBox();
        return anchor->mapToScene(anchor->rect().center());
    }
    // Lets outstanding nearest-point searches finish, so that an answer asked for at an earlier
    // mouse position does not arrive in the middle of the next move. It returns after the time
    // limit even if a search is still open.
    void SettleSearches()
    {
        ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator();
        WaitFor([aggregator] { return aggregator->GetPendingNearest() == 0; });
    }
    // Drags the handle onto the row of the tanh run until the tool attached there, then releases.
    bool DragOnto(VNTangentLineTool* tool, int row)
    {
        const double x = -3 + row * 0.01;
        const QPointF target = DataSceneOf(x, std::tanh(x));
        if (!mMouse.Press(AnchorCentre(tool)))
            return false;
        SettleSearches();
        mMouse.Move(target);
        // The row is compared as well as the flag, because the tool may attach to a neighbouring
        // row first and a release at that moment would pin the wrong one.
        const bool attached = WaitFor([&] { return tool->mAssociated && tool->mTangent.mRow == row; });
        if (!attached)
            qWarning() << "drag" << tool->mAssociated << tool->mTangent.mRow << tool->mSearching
                       << tool->mLastAnswer.mRow << AnchorCentre(tool) << target;
        // Sent even after a timeout, so that the mouse is not left pressed for the rest of the
        // test.
        mMouse.Release(target);
        return attached;
    }
    // Sends one event, a press or a release, so that a test can put together a tap or a held key
    // itself. A true repeat marks the event as an auto-repeat of the keyboard.
    void SendKey(VNTangentLineTool* tool, QEvent::Type type, int key, bool repeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        mScene.sendEvent(tool, &event);
    }
    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }
    static bool Finite(const QPointF& point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }
    // One infinite or NaN coordinate is enough for false. It is called after refused computations
    // and after reading edited files, where a division by a zero run or a bad number would show up
    // in these fields.
    static bool AllFinite(const VNTangentLineTool* tool)
    {
        for (const QPointF& point :
            { tool->mTangentStartPixel, tool->mTangentEndPixel, tool->mOppositeStartPixel,
                tool->mOppositeEndPixel, tool->mMidlineStartPixel, tool->mMidlineEndPixel,
                tool->mCrossingPixel, tool->mTangent.mStart, tool->mTangent.mEnd, tool->mMidline.mThrough })
            if (!Finite(point))
                return false;
        return std::isfinite(tool->mSlope);
    }

    // Declared before mToolOwner, which is built on its address: members are destroyed in reverse
    // order, so the owner goes first.
    ZGraphVisualLayerer mLayerer;
    SceneMouse mMouse { mScene };
    ZTwoDimensionDataRender* mRun = nullptr;
    std::unique_ptr<DisplayToolOwner> mToolOwner;
};

TEST(TangentLineToolRows, TheWindowFollowsTheEndsOfTheRunAndTheAutomaticIntervalTheSize)
{
    struct Window
    {
        int row;
        int interval;
        int rows;
        bool found;
        int left;
        int right;
    };
    // The two ends are treated differently. Row 2 with interval 5 cannot go back five rows, so the
    // window starts on the row itself, 2 to 7; row 598 keeps its five rows to the left and is cut
    // at the last row, 593 to 600. An interval longer than the run takes the whole run, as row 3
    // with 1000 shows. A run of one row, an interval of 0 and a row outside 0 to 600 give no
    // window.
    const Window windows[] = {
        { 0, 1, 601, true, 0, 1 },
        { 600, 1, 601, true, 599, 600 },
        { 100, 5, 601, true, 95, 105 },
        { 2, 5, 601, true, 2, 7 },
        { 598, 5, 601, true, 593, 600 },
        { 3, 1000, 601, true, 0, 600 },
        { 0, 1000, 1, false, 0, 0 },
        { 0, 0, 601, false, 0, 0 },
        { -1, 1, 601, false, 0, 0 },
        { 601, 1, 601, false, 0, 0 },
    };
    for (const Window& w : windows) {
        // No window can have these start values, so returning true without writing the bounds
        // fails the comparison below. The bounds are compared where a window is both expected and
        // found.
        int left = -7;
        int right = -7;
        const bool found = VNTangentLineTool::ChooseWindow(w.row, w.interval, w.rows, left, right);
        EXPECT_EQ(found, w.found) << w.row << " " << w.interval << " " << w.rows;
        if (found && w.found) {
            EXPECT_EQ(left, w.left) << w.row << " " << w.interval;
            EXPECT_EQ(right, w.right) << w.row << " " << w.interval;
        }
    }
    // Each entry holds the row count, the present interval and the expected one. Up to 1000 rows
    // the interval is kept, so 7 stays 7. Above that the expected values match 2 percent of the
    // rows up to 4000 and 3 percent beyond, cut to a whole number: 1001 gives 20 and 4001 gives
    // 120.
    const int sizes[][3] = { { 1000, 1, 1 }, { 1000, 7, 7 }, { 1001, 1, 20 }, { 4000, 1, 80 },
        { 4001, 1, 120 }, { 10000, 1, 300 } };
    for (const auto& size : sizes)
        EXPECT_EQ(VNTangentLineTool::AutomaticInterval(size[0], size[1]), size[2]) << size[0];
}

// tanh is an odd function, so the results are known beforehand: the slope at x = -2 returns at x =
// 2, and the two points of contact lie mirrored about the origin.
TEST_F(TangentLineToolTest, ATangentAtRowOneHundredCrossesTheRunNearZeroAndShowsItsValues)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->mAssociated);
    EXPECT_EQ(tool->GetAnchorBox()->size(), QSizeF(80, 40));
    // A free tool lies flat: both ends of its line have the same y.
    EXPECT_EQ(tool->mTangentStartPixel.y(), tool->mTangentEndPixel.y());
    const int before = UndoIndex();
    ASSERT_TRUE(DragOnto(tool, 100));
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_EQ(tool->mInterval, 1) << "601 rows keep the interval";
    EXPECT_EQ(tool->GetBundle(), mRun->GetBundle());
    EXPECT_EQ(tool->GetAnchorBox()->size(), QSizeF(20, 20));
    EXPECT_EQ(tool->GetNearestPointTool(), nullptr);
    // The secant over rows 99 and 101 of tanh at x = -2.
    EXPECT_NEAR(tool->mSlope, (std::tanh(-1.99) - std::tanh(-2.01)) / 0.02, 1e-9);
    // The opposite tangent is the mirror point at x = 2; the midline then runs through the origin.
    EXPECT_EQ(tool->mOpposite.mRow, 500);
    // The tolerance is two rows of 0.01, because the tool works on rows and not on the exact
    // curve.
    EXPECT_NEAR(tool->mCrossingPoint.x(), 0.0, 0.02);
    EXPECT_NEAR(tool->mCrossingPoint.y(), 0.0, 0.02);
    EXPECT_TRUE(AllFinite(tool));
    EXPECT_TRUE(tool->GetResultAnnotation()->GetBox()->isVisible());

    // Input 0 is x and input 1 is y. Comparing with the bundle's own formatters keeps the test
    // independent of how many digits they show.
    ZNumberFormatter x = mRun->GetBundle()->GetInputNumberFormatter(0);
    ZNumberFormatter y = mRun->GetBundle()->GetInputNumberFormatter(1);
    const QString result = tool->GetResultText();
    EXPECT_TRUE(result.startsWith(ZResourceManager::GetString(13088))) << result.toStdString();
    EXPECT_TRUE(result.contains(x.FormatValue(tool->mCrossingPoint.x()))) << result.toStdString();
    EXPECT_TRUE(result.contains(y.FormatValue(tool->mCrossingPoint.y()))) << result.toStdString();
    EXPECT_TRUE(tool->GetText().startsWith(x.FormatValue(-2.0))) << tool->GetText().toStdString();

    // The tool's own format once the figures are chosen.
    tool->SetSignificantFigures(4);
    EXPECT_TRUE(tool->mOverrideNumberFormatter);
    EXPECT_TRUE(tool->GetText().startsWith(QStringLiteral("-2.000"))) << tool->GetText().toStdString();
}

TEST_F(TangentLineToolTest, OneArrowTapStepsOneRowAndEveryCommandUndoesAndRedoes)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, 100));
    const double slopeAt100 = tool->mSlope;
    const int afterDrag = UndoIndex();

    SendKey(tool, QEvent::KeyPress, Qt::Key_Right);
    // Press and release together make one step; a second step from either event would end on row
    // 102.
    SendKey(tool, QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(tool->mTangent.mRow, 101);
    EXPECT_EQ(UndoIndex(), afterDrag + 1);
    EXPECT_NEAR(tool->mTangent.mThrough.x(), -1.99, 1e-9);
    // Held down, the key repeats its press.
    SendKey(tool, QEvent::KeyPress, Qt::Key_Left, true);
    // Two repeated presses take row 101 to 99 with a command each, and the release that ends the
    // hold adds no third step.
    SendKey(tool, QEvent::KeyPress, Qt::Key_Left, true);
    SendKey(tool, QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(tool->mTangent.mRow, 99);
    EXPECT_EQ(UndoIndex(), afterDrag + 3);

    ZUndoStack* stack = ZUndoStack::Instance();
    stack->Undo();
    // The two steps to the left are undone one by one, 99 to 100 to 101, so the steps of a held
    // key must not be merged into one command.
    stack->Undo();
    EXPECT_EQ(tool->mTangent.mRow, 101);
    stack->Undo();
    EXPECT_EQ(tool->mTangent.mRow, 100);
    EXPECT_DOUBLE_EQ(tool->mSlope, slopeAt100);
    EXPECT_NEAR(tool->GetAnnotation()->GetAnchorValue().x(), -2.0, 1e-9);
    // The drag: back to the free look.
    stack->Undo();
    EXPECT_FALSE(tool->mAssociated);
    EXPECT_EQ(tool->GetAnchorBox()->size(), QSizeF(80, 40));
    EXPECT_EQ(tool->mTangentStartPixel.y(), tool->mTangentEndPixel.y());
    stack->Redo();
    EXPECT_TRUE(tool->mAssociated);
    EXPECT_EQ(tool->mTangent.mRow, 100);
    stack->Redo();
    EXPECT_EQ(tool->mTangent.mRow, 101);

    // Delete, through the owner, and back.
    SendKey(tool, QEvent::KeyRelease, Qt::Key_Delete);
    // The owner lets go of the tool, but the object lives on for the undo. The pointer therefore
    // stays usable, and the undo has to bring back this very object.
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    EXPECT_TRUE(tool->IsRemoved());
    QDomDocument document;
    QDomElement area = document.createElement(QStringLiteral("PlotArea"));
    tool->WriteSettings(area);
    EXPECT_TRUE(area.firstChildElement().isNull()) << "a removed tool is not saved";
    stack->Undo();
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    EXPECT_EQ(mToolOwner->GetTools().first(), tool);
    EXPECT_FALSE(tool->IsRemoved());
    EXPECT_EQ(tool->mTangent.mRow, 101);

    // The creation: undone the same tool leaves, redone it comes back.
    while (stack->CanUndo())
        stack->Undo();
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    stack->Redo();
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    EXPECT_EQ(mToolOwner->GetTools().first(), tool);
}

TEST_F(TangentLineToolTest, StepsStopAtTheEndsOfTheRunWithoutACommand)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    // Free: no step at all.
    const int free = UndoIndex();
    tool->StepUp();
    tool->StepDown();
    EXPECT_EQ(UndoIndex(), free);
    // Row 1 lies one interval of 1 from the start, so one step down is possible and the next is
    // refused.
    ASSERT_TRUE(DragOnto(tool, 1));
    tool->StepDown();
    EXPECT_EQ(tool->mTangent.mRow, 0);
    const int atStart = UndoIndex();
    tool->StepDown();
    EXPECT_EQ(UndoIndex(), atStart);
    // From row 0 the sum 0 + 601 lies past the last row 600, so the step up is refused. The index
    // is still atStart after both calls, which also shows that SetInterval records no command.
    tool->SetInterval(601);
    EXPECT_EQ(tool->mInterval, 601);
    tool->StepUp();
    EXPECT_EQ(UndoIndex(), atStart) << "row + interval reaches the end";
    // Writing an interval below 1 keeps 1.
    tool->SetInterval(0);
    EXPECT_EQ(tool->mInterval, 1);
    tool->SetInterval(-5);
    EXPECT_EQ(tool->mInterval, 1);
}

// ComputeTangent reports failure by its return value and must leave slope, end points and row as
// they were. That is compared once, after all the refusals, against the values of the attached
// tool.
TEST_F(TangentLineToolTest, ATangentThatCannotBeComputedKeepsThePreviousLine)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, 100));
    const double slope = tool->mSlope;
    const QPointF start = tool->mTangentStartPixel;

    // Equal x values in the window.
    ZTwoDimensionDataRender* flat = ShowRunWithRows({ 1, 1, 1 }, { 0, 1, 2 });
    // All three rows have x = 1, so the run of the window is 0 and the slope would be a division
    // by zero.
    EXPECT_FALSE(tool->ComputeTangent(flat->GetBundle(), 1, 1));
    // A run of one row.
    ZTwoDimensionDataRender* single = ShowRunWithRows({ 0.5 }, { 0.5 });
    EXPECT_FALSE(tool->ComputeTangent(single->GetBundle(), 0, 5));
    // Rows count from 0 to 600, so 601 is the first one past the end.
    EXPECT_FALSE(tool->ComputeTangent(mRun->GetBundle(), 601, 1));
    EXPECT_FALSE(tool->ComputeTangent(nullptr, 0, 1));
    EXPECT_DOUBLE_EQ(tool->mSlope, slope);
    EXPECT_EQ(tool->mTangentStartPixel, start);
    EXPECT_EQ(tool->mTangent.mRow, 100);
    EXPECT_TRUE(AllFinite(tool));

    // The ends of the run.
    ASSERT_TRUE(tool->ComputeTangent(mRun->GetBundle(), 0, 1));
    // The windows are cut by the ends here: row 0 uses rows 0 and 1, row 600 uses rows 599 and
    // 600, and row 300 with interval 1000 uses the whole run, 3 - (-3) = 6.
    EXPECT_NEAR(tool->mRun, 0.01, 1e-12);
    EXPECT_NEAR(tool->mRise, std::tanh(-2.99) - std::tanh(-3.0), 1e-12);
    ASSERT_TRUE(tool->ComputeTangent(mRun->GetBundle(), 600, 1));
    EXPECT_NEAR(tool->mRise, std::tanh(3.0) - std::tanh(2.99), 1e-12);
    ASSERT_TRUE(tool->ComputeTangent(mRun->GetBundle(), 300, 1000));
    EXPECT_NEAR(tool->mRun, 6.0, 1e-9);
    EXPECT_TRUE(AllFinite(tool));
}

TEST_F(TangentLineToolTest, RemovingTheRunFreesTheToolAndLeavesEveryCommandHarmless)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, 100));
    tool->StepUp();
    tool->StepUp();
    ASSERT_EQ(tool->mTangent.mRow, 102);
    // Fetched before the renderers are removed, because mRun is not to be used after that.
    ZData::IDataBundle2D* bundle = mRun->GetBundle();
    // First the renderers go, then their deferred deletions are carried out, and the bundle is
    // deleted last, so that nothing still draws from the data when it disappears.
    mPlotArea->GetRenderSets().first()->RemoveRenderersOfToken(bundle->GetInputToken(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mRepository->DeleteBundle(bundle);
    ASSERT_TRUE(WaitFor([tool] { return tool->GetBundle() == nullptr; }));
    EXPECT_FALSE(tool->mAssociated);
    EXPECT_EQ(tool->GetAnchorBox()->size(), QSizeF(80, 40));
    // A later step finds nothing to step on; the undo steps find their run gone.
    tool->StepUp();
    ZUndoStack* stack = ZUndoStack::Instance();
    // Runs the whole history in both directions: the drag and step commands were recorded for a
    // run that is deleted, and none of them may attach the tool again.
    while (stack->CanUndo())
        stack->Undo();
    while (stack->CanRedo())
        stack->Redo();
    EXPECT_EQ(tool->GetBundle(), nullptr);
}

// Saving and reading

class TangentLineToolSettingsTest : public TangentLineToolTest
{
protected:
    // The tool writes its element as a child of the plot area's element. If it writes nothing, the
    // result is a null element, which callers have to test.
    QDomElement Save(VNTangentLineTool* tool)
    {
        QDomElement area = mDocument.createElement(QStringLiteral("PlotArea"));
        mDocument.appendChild(area);
        tool->WriteSettings(area);
        return area.firstChildElement(QStringLiteral("TangentLineTool"));
    }
    // Makes the tool by the owner's direct route instead of CreateToolWithUndo and then fills it
    // from the element. A null element is allowed and leaves a free tool.
    VNTangentLineTool* Read(const QDomElement& element)
    {
        auto* tool
            = qobject_cast<VNTangentLineTool*>(mToolOwner->CreateToolOnPlotArea(13, mPlotArea, QVariant()));
        if (tool)
            tool->ReadSettings(element);
        return tool;
    }
    QDomDocument mDocument;
};

TEST_F(TangentLineToolSettingsTest, ASavedToolReopensOnItsRowAndSavesTheSameElement)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, 100));
    const QDomElement element = Save(tool);
    ASSERT_FALSE(element.isNull());
    // The names are compared letter for letter, since a saved tool is found again by exactly these
    // keys.
    for (const char* key : { "SlopeToolInterval", "SlopeToolSignificantFigures", "SlopeToolSlope",
             "TangentToolMainPointIndex", "SlopeToolDrawLine", "SlopeToollSlopeValid",
             "SlopeToolAssociatedWithData", "SlopeToolOverrideMeasurementNumberFormatter" })
        EXPECT_TRUE(element.hasAttribute(QLatin1String(key))) << key;
    for (const char* key : { "TangentLineToolTopElement", "TangentLineAnnotationBoxElement",
             "TangentToolMainPointUnitSpace", "SlopeToolSlopeLinePoint1", "SlopeToolLastUsedPoint",
             "SlopeToolDataColor", "SlopeToolAssociatedBundle", "GraphToolElement" })
        EXPECT_FALSE(element.firstChildElement(QLatin1String(key)).isNull()) << key;

    VNTangentLineTool* reopened = Read(element);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->mAssociated);
    EXPECT_EQ(reopened->GetBundle(), mRun->GetBundle());
    EXPECT_EQ(reopened->mTangent.mRow, 100);
    EXPECT_DOUBLE_EQ(reopened->mSlope, tool->mSlope);
    EXPECT_NEAR(reopened->mCrossingPoint.x(), tool->mCrossingPoint.x(), 1e-12);
    // Saving the reopened tool has to give the same element again, so a value lost or shifted in
    // one round trip shows here even if no check above names it.
    EXPECT_EQ(CanonicalElement(Save(reopened)), CanonicalElement(element));

    // A free tool comes back free.
    VNTangentLineTool* free = Read(QDomElement());
    ASSERT_NE(free, nullptr);
    VNTangentLineTool* again = Read(Save(free));
    EXPECT_FALSE(again->mAssociated);
    EXPECT_EQ(again->GetAnchorBox()->size(), QSizeF(80, 40));
}

TEST_F(TangentLineToolSettingsTest, HostileElementsOpenWithoutHangingAndKeepTheToolSound)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, 100));
    const QDomElement saved = Save(tool);
    struct Case
    {
        const char* key;
        const char* value;
        std::function<void(VNTangentLineTool*)> check;
    };
    // The returned check holds its own copy of the number, because it runs long after this call
    // has ended.
    const auto intervalIs = [](int interval) {
        return [interval](VNTangentLineTool* t) { EXPECT_EQ(t->mInterval, interval); };
    };
    // Either flag may stay set alone; what must not happen is both together, a tool that is
    // attached and draws its line.
    const auto freeTool = [](VNTangentLineTool* t) { EXPECT_FALSE(t->mAssociated && t->mDrawLine); };
    // The row cases are a negative one, one too large for 32 bits, the first one past the end, and
    // a text. An interval of 0, -5 or a text has to end as 1, while for 1e30 any value from 1 up
    // is accepted.
    const Case cases[] = {
        { "SlopeToolInterval", "0", intervalIs(1) },
        { "SlopeToolInterval", "-5", intervalIs(1) },
        { "SlopeToolInterval", "abc", intervalIs(1) },
        { "SlopeToolInterval", "1e30", [](VNTangentLineTool* t) { EXPECT_GE(t->mInterval, 1); } },
        { "SlopeToolSignificantFigures", "99",
            [](VNTangentLineTool* t) { EXPECT_EQ(t->mSignificantFigures, 15); } },
        { "SlopeToolSlope", "nan", [](VNTangentLineTool* t) { EXPECT_TRUE(std::isfinite(t->mSlope)); } },
        { "TangentToolMainPointIndex", "-1", freeTool },
        { "TangentToolMainPointIndex", "99999999999", freeTool },
        { "TangentToolMainPointIndex", "601", freeTool },
        { "TangentToolMainPointIndex", "x", freeTool },
    };
    for (const Case& c : cases) {
        // The clone is deep, so each case changes one attribute of a fresh copy and leaves the
        // saved element as it was.
        QDomElement edited = saved.cloneNode(true).toElement();
        edited.setAttribute(QLatin1String(c.key), QLatin1String(c.value));
        VNTangentLineTool* reopened = Read(edited);
        ASSERT_NE(reopened, nullptr) << c.key << " " << c.value;
        c.check(reopened);
        EXPECT_TRUE(AllFinite(reopened)) << c.key << " " << c.value;
    }
    // Data that is no longer there: the flag stays, no line is drawn.
    QDomElement gone = saved.cloneNode(true).toElement();
    gone.removeChild(gone.firstChildElement(QStringLiteral("GraphToolElement")));
    // Both elements that can name the data are removed, so nothing leads back to the run, although
    // that run is still on the plot.
    QDomElement bundle = gone.firstChildElement(QStringLiteral("SlopeToolAssociatedBundle"));
    gone.removeChild(bundle);
    VNTangentLineTool* orphan = Read(gone);
    ASSERT_NE(orphan, nullptr);
    EXPECT_TRUE(orphan->mAssociated);
    EXPECT_FALSE(orphan->mDrawLine);
    EXPECT_EQ(orphan->GetBundle(), nullptr);
}

TEST_F(TangentLineToolTest, MetadataNamesTheCategoryAndTheRanges)
{
    VNTangentLineTool* tool = MakeTool();
    ASSERT_NE(tool, nullptr);
    const QString category = ZResourceManager::GetString(13085);
    // Each string contains the empty string, so an empty category would let the checks below pass
    // without proving anything.
    ASSERT_FALSE(category.isEmpty());
    for (const char* name :
        { "PropSlopeToolSigFigs", "PropSlopeToolInterval", "Properties", "DeleteMe", "Other" })
        EXPECT_TRUE(tool->GetMetaData(QLatin1String(name)).contains(category)) << name;
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("PropSlopeToolInterval")).contains(QStringLiteral("100")));
    EXPECT_TRUE(
        tool->GetMetaData(QStringLiteral("Properties")).contains(QStringLiteral("general_Options.ico")));
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("DeleteMe")).contains(ZResourceManager::GetString(13082)));
}

} // namespace
