/*
 * Drives a ZGraphSelectionTool on a real plot area and checks that its box, its x and y bounds,
 * its selection definition and the ZSelectionManager stay in step. Tests usually call Bind, which
 * ties the tool to the renderer and gives it a bundle of its own, and then Select, which turns a
 * pixel rectangle into value ranges. The y range reaches the manager later, from another thread,
 * so it is waited for with ExpectHeldRange, while the definition can be read at once. Log messages
 * serve as evidence where a needless or suppressed update would leave no other trace.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/ScenePicture.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts removal requests and does nothing else. The tool stays alive, so the fixture can still
// delete it in TearDown.
class SelectionRemovalListener : public ZEventHandlerHost
{
public:
    void OnRemoval(ZGraphTool*) { ++mRequests; }
    int mRequests = 0;
};

// A plot area with one run y = 2x + 1 at x = 0, 0.5 .. 10, and a selection tool made for it on a
// selection scope of its own.
class GraphSelectionToolTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        // The base fixture makes the plot area, the axis and the repository that the lines below
        // use, so it goes first.
        PlotAreaWithRunTest::SetUp();
        mScopeId = QUuid::createUuid();
        ZSelectionManager::Instance().CreateScope(mScopeId);
        std::vector<double> xs;
        std::vector<double> ys;
        // 21 points: step 4 gives (2, 5) and step 20 gives (10, 21), which the y axis range of 0
        // to 25 holds.
        for (int step = 0; step <= 20; ++step) {
            xs.push_back(step * 0.5);
            ys.push_back(2 * step * 0.5 + 1);
        }
        mAxis->SetRange(0, 25);
        mRenderer = ShowRun(xs, ys);
        // The renderer's bundle gets the same scope id as the tool; the binding test expects to
        // find it again on the tool's own bundle.
        mRenderer->GetBundle()->SetSelectionSetId(mScopeId);
        mTool = MakeTool();
    }
    void TearDown() override
    {
        // The tool was made on the plot area's data area, so it goes before the base fixture takes
        // the plot down. A test that replaces the tool must store the new one in mTool, or this
        // would delete a dead pointer.
        delete mTool;
        PlotAreaWithRunTest::TearDown();
    }
    // The caller deletes the tool, as TearDown does for mTool.
    ZGraphSelectionTool* MakeTool()
    {
        return new ZGraphSelectionTool(mPlotArea->GetDataArea(), mScopeId, mPlotArea, &mLayerer, 0);
    }
    void Bind(ZGraphSelectionTool* tool)
    {
        // One group holding one definition, the smallest input the tool binds to.
        tool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRenderer) } });
    }
    // The rectangle in the data area's pixels over x from..to and y low..high.
    QRectF RectOver(double xFrom, double xTo, double yLow, double yHigh) const
    {
        // Pixel y grows downwards, so yHigh gives the top edge and the height comes out positive:
        // RectOver(2, 6, 3, 9) runs from the pixel of (2, 9) to that of (6, 3). The result holds
        // only for the present axis ranges and must be worked out anew after a zoom.
        ZLinearAxis* x = mPlotArea->GetIndependentAxis();
        return QRectF(QPointF(x->ValueToPixel(xFrom), mAxis->ValueToPixel(yHigh)),
            QPointF(x->ValueToPixel(xTo), mAxis->ValueToPixel(yLow)));
    }
    // Gives the rectangle to the box and then to the ranges. Tests that want the range change
    // alone call ChangeSelectionRange themselves.
    void Select(ZGraphSelectionTool* tool, const QRectF& rect)
    {
        tool->SetSelectionRect(rect);
        tool->ChangeSelectionRange(rect);
    }
    static void ExpectRange(const ZSelection& selection, double begin, double end, const char* what)
    {
        ZDataValue from;
        ZDataValue to;
        selection.GetValueRange(from, to);
        // The bounds have been through pixels and back, so they are compared with a tolerance and
        // not exactly.
        EXPECT_NEAR(from.GetValue(), begin, 1e-6) << what;
        EXPECT_NEAR(to.GetValue(), end, 1e-6) << what;
    }
    // The selection manager takes a pair over once the selection thread has worked it out.
    static void ExpectHeldRange(const QUuid& id, double begin, double end, const char* what)
    {
        // Asks the manager afresh at each poll, since a selection fetched once would not show the
        // later update. The type is checked first because the begin and end values are meant for a
        // value range.
        const auto holds = [&] {
            const ZSelection held = ZSelectionManager::Instance().GetSelection(id);
            return held.mType == ZSelection::ValueRange
                && std::abs(held.mBeginValue.GetValue() - begin) < 1e-6
                && std::abs(held.mEndValue.GetValue() - end) < 1e-6;
        };
        WaitHandingOutEvents(holds, 5000);
        // Repeats the comparison after the wait, so that running out of time shows up as a failure
        // naming the values actually held.
        ExpectRange(ZSelectionManager::Instance().GetSelection(id), begin, end, what);
    }
    QRectF BoxRect() const { return mTool->GetAnnotation()->GetBox()->geometry(); }

    QUuid mScopeId;
    ZGraphVisualLayerer mLayerer;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    // Owned by the fixture and deleted in TearDown.
    ZGraphSelectionTool* mTool = nullptr;
};

// Pins the state of a tool before any binding: both selections are active and enabled, yet
// HasSelection is false because there is no bundle to select in.
TEST_F(GraphSelectionToolTest, StartsAsAShownBoxWithoutAnchorOrLineAndBothSelectionsActive)
{
    ZAttachableAnnotation* annotation = mTool->GetAnnotation();
    ASSERT_NE(annotation, nullptr);
    EXPECT_EQ(mTool->GetLayer(), 6);
    EXPECT_TRUE(annotation->GetBox()->isVisible());
    EXPECT_FALSE(annotation->GetAnchor()->isVisible());
    EXPECT_FALSE(annotation->GetLine()->isVisible());
    EXPECT_FALSE(annotation->mInDataRange);
    EXPECT_TRUE(annotation->GetBox()->mAllowResizing);
    EXPECT_EQ(annotation->GetBox()->mActiveBorderColor, QColor(47, 79, 79, 60));
    EXPECT_EQ(annotation->GetBox()->mInactiveBorderColor, QColor(QStringLiteral("lightSlateGray")));
    EXPECT_EQ(mTool->GetDataColor(), QColor(255, 239, 213));
    EXPECT_EQ(mTool->GetDisabledColor(), QColor(245, 255, 250));
    EXPECT_TRUE(mTool->IsSelectionActive());
    EXPECT_TRUE(mTool->IsSelectionEnabled());
    EXPECT_FALSE(mTool->IgnoresBoxChanges());
    EXPECT_FALSE(mTool->IsBoxUpdateSuspended());
    EXPECT_FALSE(mTool->HasSelection()) << "unbound";
    EXPECT_EQ(mTool->GetSelectionDefinition().GetBundle(), nullptr);
    EXPECT_EQ(mTool->GetSelectionDefinition().GetOwnerName(), QStringLiteral("ZGraphSelectionTool"));

    // A tool made without a pane or parent is a usable empty tool.
    ZGraphSelectionTool bare;
    EXPECT_FALSE(bare.HasSelection());
    // An unbound tool has to take a rectangle without harm, and the exclusion after it reports 0,
    // nothing done.
    bare.ChangeSelectionRange(QRectF(0, 0, 10, 10));
    EXPECT_EQ(bare.ExcludeSelectedData(), 0);
}

// A pressed handle takes the focus from its box: the handles stay to be pulled, and the box counts as
// focused until the focus goes elsewhere.
TEST_F(GraphSelectionToolTest, AHandleTakingTheFocusKeepsTheHandlesAndTheBoxFocused)
{
    Bind(mTool);
    ZSmartToolBox* box = mTool->GetAnnotation()->GetBox();
    EXPECT_FALSE(box->HidesControlPointsOnFocusOut());
    QGraphicsWidget elsewhere;
    elsewhere.setFlag(QGraphicsItem::ItemIsFocusable);
    mScene.addItem(&elsewhere);
    // QGraphicsItem::hasFocus is false for as long as the scene is inactive, so the scene is
    // activated by hand; otherwise the focus checks below could not succeed.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);

    box->setFocus();
    ASSERT_TRUE(box->AreControlPointsShown()) << "a focused box shows its handles";
    // Calling last() on an empty list is undefined, so the test stops here if there are no
    // handles.
    ASSERT_FALSE(box->GetControlPoints().isEmpty());
    ZBoxControlPointWidget* handle = box->GetControlPoints().last();
    handle->setFocus();
    // Without this the next checks could pass for the wrong reason, with the focus still on the
    // box.
    ASSERT_TRUE(handle->hasFocus());
    EXPECT_TRUE(box->AreControlPointsShown()) << "the handles went as one of them took the focus";
    EXPECT_TRUE(handle->isVisible());
    EXPECT_TRUE(mTool->IsBoxFocused());
    EXPECT_TRUE(box->mFocused) << "the box looks let go while its handle has the focus";

    // Focus moves to an item that is neither the box nor one of its handles, and only now may the
    // box count as let go.
    elsewhere.setFocus();
    EXPECT_FALSE(mTool->IsBoxFocused());
    EXPECT_FALSE(box->mFocused);
    // addItem handed the widget to the scene; taking it out returns it to this function before the
    // local is destroyed.
    mScene.removeItem(&elsewhere);
}

// The tool must not work on the renderer's bundle itself: it gets a separate one, held by the
// repository, with the same input tokens and the same selection scope.
TEST_F(GraphSelectionToolTest, BindingMirrorsTheRenderersBundleAndTakesTheRunsColour)
{
    Bind(mTool);
    // A reference, so the checks after the second binding see the definition as it is then.
    const ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    ZData::IDataBundle2D* own = definition.GetBundle();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(mRepository->HoldsBundle(own));
    EXPECT_NE(own, mRenderer->GetBundle());
    EXPECT_EQ(own->GetInputToken(1), mRenderer->GetBundle()->GetInputToken(1));
    EXPECT_EQ(own->GetInputToken(0), mRenderer->GetBundle()->GetInputToken(0));
    EXPECT_EQ(own->GetSelectionSetId(), mScopeId);
    EXPECT_EQ(definition.GetRenderer(), mRenderer);
    EXPECT_TRUE(mTool->MatchesIdentity(mRenderer->GetBundle()->GetInputToken(1)));

    ZData::IDataInfo* run = mRenderer->GetBundle()->GetInputDataInfo(1);
    ASSERT_NE(run, nullptr);
    QColor expected = QColor::fromRgb(run->GetColor());
    // The fill is the run's own colour with alpha 60, which replaces the neutral colour an unbound
    // tool starts with.
    expected.setAlpha(60);
    EXPECT_EQ(mTool->GetDataColor(), expected);
    EXPECT_EQ(mTool->GetDisabledColor(), QColor(QStringLiteral("gainsBoro")));
    EXPECT_EQ(mTool->GetAnnotation()->GetBox()->mFocusedFillColor, expected);
    EXPECT_EQ(mTool->GetAnnotation()->GetBox()->mNotFocusedAlpha, 15);

    QList<ZLinearAxis*> vertical;
    QList<ZLinearAxis*> horizontal;
    mTool->GetAxisLists(vertical, horizontal);
    EXPECT_EQ(vertical, QList<ZLinearAxis*>({ mAxis }));
    EXPECT_EQ(horizontal, QList<ZLinearAxis*>({ mPlotArea->GetIndependentAxis() }));

    // A second binding keeps the private bundle and its inputs.
    Bind(mTool);
    EXPECT_EQ(definition.GetBundle(), own);
    // Rebinding the first definition must not swap the bundle either, so the pointer taken after
    // the first binding stays the right one.
    mTool->RebindFirstInputDefinition();
    EXPECT_EQ(definition.GetBundle(), own);
}

// The four cases are no group at all, a group without definitions, a definition without a
// renderer, and a renderer whose definition has had its bundle taken away. Each must leave both
// renderer and bundle null and log its message once, which gives the count of 4.
TEST_F(GraphSelectionToolTest, BindingToNothingOrToARendererWithoutBundleLeavesTheToolUnbound)
{
    LogCapture log;
    ZTwoDimensionDataRendererInputDefinition bundleless(mRenderer);
    bundleless.SetDataBundle(nullptr);
    const QList<QList<ZTwoDimensionDataRendererInputDefinition>> cases[]
        = { {}, { {} }, { { ZTwoDimensionDataRendererInputDefinition() } }, { { bundleless } } };
    for (const auto& groups : cases) {
        mTool->SetInputDefinitions(groups);
        EXPECT_EQ(mTool->GetSelectionDefinition().GetRenderer(), nullptr);
        EXPECT_EQ(mTool->GetSelectionDefinition().GetBundle(), nullptr);
    }
    EXPECT_EQ(log.Count(QStringLiteral("the tool stays unbound")), 4);
    // A rectangle given to the unbound tool must not create a selection.
    Select(mTool, RectOver(2, 6, 3, 9));
    EXPECT_FALSE(mTool->HasSelection());
}

TEST_F(GraphSelectionToolTest, ARectangleBecomesBothRangesInTheSelectionManager)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    EXPECT_NEAR(mTool->GetXMinimum(), 2, 1e-6);
    EXPECT_NEAR(mTool->GetXMaximum(), 6, 1e-6);
    EXPECT_NEAR(mTool->GetYMinimum(), 3, 1e-6);
    EXPECT_NEAR(mTool->GetYMaximum(), 9, 1e-6);
    double low = 0;
    double high = 0;
    ASSERT_TRUE(mTool->GetHorizontalExtent(low, high));
    EXPECT_NEAR(low, 2, 1e-6);
    // Overwrites both variables: GetHorizontalExtent filled them with the x range 2 to 6, and this
    // call fills them with the y range, so high is now 9.
    ASSERT_TRUE(mTool->GetSelectionBounds(low, high));
    EXPECT_NEAR(high, 9, 1e-6);

    const ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    ZSelectionManager& manager = ZSelectionManager::Instance();
    ASSERT_FALSE(definition.mIndependentSelection.mSelectionID.isNull());
    ASSERT_FALSE(definition.mDependentSelection.mSelectionID.isNull());
    // The x range is read from the definition straight away; the y range on the next line is
    // looked up in the manager and has to be waited for.
    ExpectRange(definition.mIndependentSelection, 2, 6, "x");
    ExpectHeldRange(definition.mDependentSelection.mSelectionID, 3, 9, "y");
    EXPECT_EQ(manager.GetScopeIdOf(definition.mDependentSelection.mSelectionID), mScopeId);
}

// The box follows the axes to the values it holds; those are not taken back from its pixels, where they
// would differ in their last bits and select a long run's rows anew at every zoom step.
TEST_F(GraphSelectionToolTest, ZoomAndScrollKeepTheBoxOverTheSameValues)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    const ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    // Copies, unlike the reference above, so they keep the values from before the axes move.
    const ZSelection selected = definition.mIndependentSelection;
    const ZSelection valued = definition.mDependentSelection;
    // Capturing starts after Select, whose own range change would otherwise be found by the check.
    LogCapture log;
    const auto check = [&](const char* what) {
        EXPECT_FALSE(log.Contains(QStringLiteral("changing selection range"))) << what;
        // Compared exactly on purpose: a value worked out again from pixels could pass a tolerance
        // and still differ in its last bits.
        EXPECT_EQ(definition.mIndependentSelection.mBeginValue.GetValue(), selected.mBeginValue.GetValue())
            << what;
        EXPECT_EQ(definition.mIndependentSelection.mEndValue.GetValue(), selected.mEndValue.GetValue())
            << what;
        EXPECT_EQ(definition.mDependentSelection.mBeginValue.GetValue(), valued.mBeginValue.GetValue())
            << what;
        EXPECT_EQ(definition.mDependentSelection.mEndValue.GetValue(), valued.mEndValue.GetValue()) << what;
        EXPECT_NEAR(mTool->GetXMinimum(), 2, 1e-6) << what;
        EXPECT_NEAR(mTool->GetYMaximum(), 9, 1e-6) << what;
        // Worked out under the changed axes, so the box must have moved in pixels to stay over x 2
        // to 6 and y 3 to 9. Half a pixel of difference is allowed.
        const QRectF expected = RectOver(2, 6, 3, 9);
        EXPECT_NEAR(BoxRect().left(), expected.left(), 0.5) << what;
        EXPECT_NEAR(BoxRect().right(), expected.right(), 0.5) << what;
        EXPECT_NEAR(BoxRect().top(), expected.top(), 0.5) << what;
        EXPECT_NEAR(BoxRect().bottom(), expected.bottom(), 0.5) << what;
        ExpectRange(mTool->GetSelectionDefinition().mIndependentSelection, 2, 6, what);
    };
    // The three changes build on one another; the axes are not reset in between.
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    check("zoomed out on x");
    mAxis->SetRange(-5, 40);
    check("zoomed out on y");
    mPlotArea->GetIndependentAxis()->TranslateByValue(1.5, true);
    check("scrolled");
}

// Without a rectangle there are no values for the box to follow, so an axis change must leave its
// geometry exactly as it was.
TEST_F(GraphSelectionToolTest, AxisChangesLeaveABoxThatNeverHadARectangle)
{
    Bind(mTool);
    const QRectF before = BoxRect();
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    EXPECT_EQ(BoxRect(), before);
}

TEST_F(GraphSelectionToolTest, ARangeFromMinusOneToOneStillReachesTheBundle)
{
    // A stored -1 or +1 never counts as changed, so the next range goes with the unforced push only:
    // it still replaces what the bundle held.
    Bind(mTool);
    // Gives the selections real ids and a range other than -1 to 1, so that the wait below cannot
    // be met by what was there before.
    Select(mTool, RectOver(5, 8, 5, 8));
    ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    // Written straight into the definition, past the tool's own change detection; the activation
    // call that follows carries the values on to the manager.
    definition.mIndependentSelection.SetValueRange(ZDataValue::MakeSet(-1), ZDataValue::MakeSet(1));
    definition.mDependentSelection.SetValueRange(ZDataValue::MakeSet(-1), ZDataValue::MakeSet(1));
    mTool->SetActivationOfSelectionsInAssociatedBundles(true);
    ExpectHeldRange(definition.mDependentSelection.mSelectionID, -1, 1, "first");
    LogCapture log;
    mTool->ChangeSelectionRange(RectOver(2, 6, 3, 9));
    EXPECT_FALSE(log.Contains(QStringLiteral("changing selection range"))) << "from -1 .. 1 nothing counts";
    ExpectRange(definition.mIndependentSelection, 2, 6, "after -1 .. 1");
    ExpectHeldRange(definition.mDependentSelection.mSelectionID, 3, 9, "y after -1 .. 1");

    // The stored range is now an ordinary one, so moving the lower y bound from 3 to 4 does count
    // as a change and logs both of its lines once.
    mTool->ChangeSelectionRange(RectOver(2, 6, 4, 9));
    EXPECT_EQ(log.Count(QStringLiteral("changing selection range xMin: ")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("to newXMin: ")), 1);
    ExpectHeldRange(definition.mDependentSelection.mSelectionID, 4, 9, "moved");
    // The same rectangle again writes nothing.
    mTool->ChangeSelectionRange(RectOver(2, 6, 4, 9));
    // Still 1: the bounds match the stored ones, so no second change is logged.
    EXPECT_EQ(log.Count(QStringLiteral("changing selection range xMin: ")), 1);
}

// The box stays usable while disabled, but with grey fill and an unfocused alpha of 30 instead of
// 15. What is dragged in that state is kept in the bounds and reaches the selection on enabling.
TEST_F(GraphSelectionToolTest, DisablingGreysTheBoxAndStopsPushingUntilEnabledAgain)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    LogCapture log;
    mTool->SetSelectionEnabled(false);
    ZSmartToolBox* box = mTool->GetAnnotation()->GetBox();
    EXPECT_EQ(box->mFocusedFillColor, QColor(QStringLiteral("gainsBoro")));
    EXPECT_EQ(box->mFocusedAlpha, 60);
    EXPECT_EQ(box->mNotFocusedAlpha, 30);
    EXPECT_FALSE(mTool->IsSelectionActive());
    EXPECT_TRUE(log.Contains(QStringLiteral("selection not active")));

    // A drag while disabled moves the bounds, not the selection.
    box->setGeometry(RectOver(4, 8, 3, 9));
    // Setting the geometry in code is not a drag, so the event is raised by hand. The bounds come
    // from the box's geometry and not from the offset of 10 passed here: the x minimum is 4, the
    // left edge just set.
    box->DraggedBy.Raise(0u, QPointF(10, 0));
    EXPECT_NEAR(mTool->GetXMinimum(), 4, 1e-6);
    const ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    // The definition still holds the range from before disabling, although the bounds already say
    // 4.
    ExpectRange(definition.mIndependentSelection, 2, 6, "disabled drag");

    mTool->SetSelectionEnabled(true);
    EXPECT_EQ(box->mNotFocusedAlpha, 15);
    EXPECT_TRUE(mTool->IsSelectionActive());
    // Enabling pushes the waiting bounds, so the range jumps from 2 to 6 to the dragged 4 to 8.
    ExpectRange(definition.mIndependentSelection, 4, 8, "enabled");
}

// Switching activation off passes over a locked selection. Here x is locked and stays active while
// y goes inactive.
TEST_F(GraphSelectionToolTest, ALockedSelectionKeepsItsActiveStateAndAnInactiveOneLogsEachChange)
{
    Bind(mTool);
    ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    definition.mIndependentSelection.SetLocked(true);
    mTool->SetActivationOfSelectionsInAssociatedBundles(false);
    EXPECT_TRUE(definition.mIndependentSelection.IsActive());
    EXPECT_FALSE(definition.mDependentSelection.IsActive());
    LogCapture log;
    Select(mTool, RectOver(2, 6, 3, 9));
    // How many lines one change writes is left open; the test only needs the second change to
    // write as many again.
    const int perChange = log.Count(QStringLiteral("not Active"));
    EXPECT_GT(perChange, 0);
    // Only the left bound moves, from 2 to 3, which is enough to count as a new change.
    Select(mTool, RectOver(3, 6, 3, 9));
    EXPECT_EQ(log.Count(QStringLiteral("not Active")), 2 * perChange);
}

// The event is raised by hand on the tool's own bundle, with no change to the run. Input 1 is the
// dependent one, so only the y bounds may be converted.
TEST_F(GraphSelectionToolTest, ADependentUnitChangeConvertsTheYBoundsOnly)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 0, 10));
    ZData::IDataBundle2D* own = mTool->GetSelectionDefinition().GetBundle();
    ZData::ZInputUnitChangedEventArgs unit(1, 512, 513);
    own->InputUnitChanged.Raise(*own, unit);
    // The conversion is 1.8 * v + 32 here: the lower bound 0 becomes 32 and the upper bound 10
    // becomes 18 + 32 = 50.
    EXPECT_NEAR(mTool->GetYMinimum(), 32, 1e-6);
    EXPECT_NEAR(mTool->GetYMaximum(), 50, 1e-6);
    EXPECT_NEAR(mTool->GetXMinimum(), 2, 1e-6);
    EXPECT_NEAR(mTool->GetXMaximum(), 6, 1e-6);

    // Units of different kinds do not convert.
    ZData::ZInputUnitChangedEventArgs mismatch(1, 512, 0);
    own->InputUnitChanged.Raise(*own, mismatch);
    // The bound stays at the 50 of the first conversion, neither converted again nor reset.
    EXPECT_NEAR(mTool->GetYMaximum(), 50, 1e-6);
}

// The tool does not delete itself when its data goes: it raises RemovalRequested, exactly once,
// and leaves the removal to whoever listens.
TEST_F(GraphSelectionToolTest, DeletingTheDependentDataSetAsksForTheToolsRemoval)
{
    Bind(mTool);
    SelectionRemovalListener listener;
    mTool->RemovalRequested.AddHandler(ZOneArgDelegate(&listener, &SelectionRemovalListener::OnRemoval));
    ZData::IDataBundle2D* own = mTool->GetSelectionDefinition().GetBundle();
    ZData::ZInputDataSetDeletedEventArgs deleted;
    own->InputDataSetDeleted.Raise(*own, deleted);
    EXPECT_EQ(listener.mRequests, 1);
}

TEST_F(GraphSelectionToolTest, SuspendingAndRestoringWithTheToolsTokenGiveTheSameRectangleAndRanges)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    const QRectF rect = BoxRect();
    const ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    const QUuid xId = definition.mIndependentSelection.mSelectionID;
    ZSelectionManager& manager = ZSelectionManager::Instance();

    // A copy of the tool's token with a different data set id. SuspendTool must compare tokens and
    // leave this tool alone.
    ZDataToken other = mTool->GetDataToken();
    other.SetDataSetID(QUuid::createUuid());
    mTool->SuspendTool(other);
    EXPECT_TRUE(mTool->GetAnnotation()->GetBox()->isVisible()) << "another tool's token";

    mTool->SuspendTool(mTool->GetDataToken());
    EXPECT_FALSE(mTool->GetAnnotation()->GetBox()->isVisible());
    EXPECT_FALSE(mTool->IsSelectionEnabled());
    // Suspending takes the set out of the manager as well as hiding the box, so nothing remains
    // selected while the tool is away.
    EXPECT_EQ(manager.FindSet(xId), nullptr);

    mTool->RestoreTool(mTool->GetDataToken());
    EXPECT_TRUE(mTool->GetAnnotation()->GetBox()->isVisible());
    EXPECT_TRUE(mTool->IsSelectionEnabled());
    EXPECT_NEAR(BoxRect().left(), rect.left(), 0.5);
    EXPECT_NEAR(BoxRect().bottom(), rect.bottom(), 0.5);
    EXPECT_NEAR(mTool->GetXMaximum(), 6, 1e-6);
    EXPECT_NEAR(mTool->GetYMinimum(), 3, 1e-6);
    ExpectRange(definition.mIndependentSelection, 2, 6, "restored x");
    // The id is read from the definition again and not kept from before the suspension, so the
    // check does not depend on the set returning under its old id.
    ExpectHeldRange(definition.mDependentSelection.mSelectionID, 3, 9, "restored y");
}

TEST_F(GraphSelectionToolTest, ClearingTheDefinitionLeavesNoSelectionAndNoBundleBehind)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    const ZSelectionToolSelectionDefinition& definition = mTool->GetSelectionDefinition();
    ZData::IDataBundle2D* own = definition.GetBundle();
    // Ids and bundle pointer are noted first, because the definition gives them up when it is
    // cleared and they could not be looked up afterwards.
    const QUuid xId = definition.mIndependentSelection.mSelectionID;
    const QUuid yId = definition.mDependentSelection.mSelectionID;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // Shows that the set was there, so that finding nothing after the clearing means it was
    // removed.
    ASSERT_NE(manager.FindSet(yId), nullptr);

    mTool->ClearInputDefinition();
    EXPECT_EQ(manager.FindSet(xId), nullptr);
    EXPECT_EQ(manager.FindSet(yId), nullptr);
    EXPECT_FALSE(mRepository->HoldsBundle(own));
    EXPECT_EQ(definition.GetBundle(), nullptr);
    EXPECT_EQ(definition.GetRenderer(), nullptr);

    // The next binding builds a new bundle.
    Bind(mTool);
    EXPECT_NE(definition.GetBundle(), nullptr);
}

// Compares the tool's answers with those of its bundle. Nothing was excluded or deleted here, so
// the bundle answers with an error code that the tool has to pass on unchanged.
TEST_F(GraphSelectionToolTest, TheDataEditsGoToThePrivateBundle)
{
    EXPECT_EQ(mTool->UndoExclusion(), 0) << "no bundle: nothing done";
    Bind(mTool);
    ZData::IDataBundle2D* own = mTool->GetSelectionDefinition().GetBundle();
    // With nothing to undo the bundle answers with its code, and the tool hands it on.
    const int nothingExcluded = own->UndoLastExclusion();
    const int nothingDeleted = own->UndoLastDeletion();
    // The code must differ from 0, the answer of a tool without a bundle; otherwise the
    // comparisons below could not tell handing on from doing nothing.
    EXPECT_NE(nothingExcluded, 0);
    EXPECT_EQ(mTool->UndoExclusion(), nothingExcluded);
    // Undoing an inclusion with nothing to undo gives the same code as undoing an exclusion.
    EXPECT_EQ(mTool->UndoInclusion(), nothingExcluded);
    EXPECT_EQ(mTool->UndoDeletion(), nothingDeleted);
    EXPECT_EQ(mTool->ExcludeInverseSelection(), 0);
    EXPECT_EQ(mTool->DeleteInverseSelection(), 0);
}

TEST_F(GraphSelectionToolTest, SavingAndReadingKeepTheRangesTheEnabledStateAndAnUprightBox)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    // Saved as disabled because a new tool starts enabled: a flag that was never read back would
    // then be noticed.
    mTool->SetSelectionEnabled(false);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Tool"));
    document.appendChild(element);
    mTool->WriteSettings(element);
    EXPECT_EQ(element.attribute(QStringLiteral("ZTDDRUniqueId")), mRenderer->GetUniqueId().toString());
    EXPECT_EQ(element.attribute(QStringLiteral("LineGraphSelectionEnabled")), QStringLiteral("FALSE"));
    const QDomElement definition
        = element.firstChildElement(QStringLiteral("LineGraphIndividualSelectionDefinitionElement"));
    // The attribute lookup below would quietly give an empty string on a null element, so the test
    // stops here instead.
    ASSERT_FALSE(definition.isNull());
    EXPECT_FALSE(
        definition.firstChildElement(QStringLiteral("LineGraphIndividualSelectionUnitDependentElement"))
            .attribute(QStringLiteral("SelectionID"))
            .isEmpty());

    // The settings are read into a new tool, which cannot simply remember the old ranges. It is
    // bound before reading, and it goes back into mTool so that TearDown deletes the right one.
    delete mTool;
    mTool = MakeTool();
    Bind(mTool);
    mTool->ReadSettings(element);
    EXPECT_FALSE(mTool->IsSelectionEnabled());
    EXPECT_NEAR(mTool->GetXMinimum(), 2, 1e-6);
    EXPECT_NEAR(mTool->GetXMaximum(), 6, 1e-6);
    EXPECT_NEAR(mTool->GetYMinimum(), 3, 1e-6);
    EXPECT_NEAR(mTool->GetYMaximum(), 9, 1e-6);
    // The larger y value has the smaller pixel y, so a box built from the bounds in the wrong
    // order would have a negative height.
    EXPECT_GT(BoxRect().height(), 0);
    EXPECT_NEAR(BoxRect().top(), RectOver(2, 6, 3, 9).top(), 0.5);
}

// Each case damages a copy of sound settings in one place. Whatever is damaged, the tool must come
// out with the listed enabled state and a box of finite position and no negative height.
TEST_F(GraphSelectionToolTest, UnsoundSavedSelectionsKeepTheDocumentedDefaults)
{
    Bind(mTool);
    Select(mTool, RectOver(2, 6, 3, 9));
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Tool"));
    mTool->WriteSettings(saved);
    struct Case
    {
        const char* name;
        std::function<void(QDomElement&)> spoil;
        bool enabled;
    };
    // The enabled flag is read leniently in one direction: missing gives true, "1" gives true, and
    // text that is no known flag gives false. Damage to the definition element leaves the flag as
    // it was saved, which is true.
    const Case cases[] = {
        { "enabled flag missing",
            [](QDomElement& e) { e.removeAttribute(QStringLiteral("LineGraphSelectionEnabled")); }, true },
        { "enabled as 1",
            [](QDomElement& e) { e.setAttribute(QStringLiteral("LineGraphSelectionEnabled"), 1); }, true },
        { "enabled as garbage",
            [](QDomElement& e) {
                e.setAttribute(QStringLiteral("LineGraphSelectionEnabled"), QStringLiteral("x"));
            },
            false },
        { "no definition element",
            [](QDomElement& e) {
                e.removeChild(
                    e.firstChildElement(QStringLiteral("LineGraphIndividualSelectionDefinitionElement")));
            },
            true },
        { "a begin value that is no number",
            [](QDomElement& e) {
                // QDomElement is a handle to a shared node, so setting the attribute on the
                // element found here changes the settings held by e. Qt's number parsing accepts
                // "nan" as a value, so a successful parse alone would let it through into the
                // box's geometry.
                e.firstChildElement(QStringLiteral("LineGraphIndividualSelectionDefinitionElement"))
                    .firstChildElement(QStringLiteral("LineGraphIndividualSelectionUnitDependentElement"))
                    .setAttribute(QStringLiteral("SelectionBeginValue"), QStringLiteral("nan"));
            },
            true },
    };
    for (const Case& entry : cases) {
        // A deep clone is needed because a plain copy of a QDomElement shares its nodes, and one
        // case's damage would carry over into the next.
        QDomElement element = saved.cloneNode(true).toElement();
        entry.spoil(element);
        // A second tool beside mTool, on the same scope and renderer, deleted at the end of each
        // round.
        ZGraphSelectionTool* tool = MakeTool();
        Bind(tool);
        tool->ReadSettings(element);
        EXPECT_EQ(tool->IsSelectionEnabled(), entry.enabled) << entry.name;
        const QRectF box = tool->GetAnnotation()->GetBox()->geometry();
        EXPECT_TRUE(std::isfinite(box.left()) && std::isfinite(box.top()) && box.height() >= 0) << entry.name;
        delete tool;
    }
}

TEST_F(GraphSelectionToolTest, ThePictureShowsTheTintedBoxInTheSeriesColour)
{
    Bind(mTool);
    const QRectF rect = RectOver(2, 6, 3, 9);
    Select(mTool, rect);
    ZSmartToolBox* box = mTool->GetAnnotation()->GetBox();
    // Unfocused and without the gradient, the box is one even tint of alpha 15, whose colour can
    // be calculated for a single pixel.
    box->mFocused = false;
    box->mGradientFill = false;
    // The two pictures differ in nothing but the box, so any changed pixel is its doing.
    box->hide();
    const QImage without = ScenePicture(mScene, QSize(600, 400));
    box->show();
    const QImage with = ScenePicture(mScene, QSize(600, 400));
    const auto pixel = [this](const QImage& picture, const QPointF& inDataArea) {
        return picture.pixelColor(mPlotArea->GetDataArea()->mapToScene(inDataArea).toPoint());
    };
    // A quarter of the height below the centre is the point x = 4, y = 4.5. The run is at y = 9
    // there, so its line does not disturb the colour.
    const QPointF inside = rect.center() + QPointF(0, rect.height() / 4);
    const QColor under = pixel(without, inside);
    const QColor seen = pixel(with, inside);
    // 15 of 255 of the series colour over what lies below.
    const QColor series = QColor::fromRgb(mRenderer->GetBundle()->GetInputDataInfo(1)->GetColor());
    // Whole-number blending: 255 below and 55 on top give 255 + (-200 * 15) / 255 = 255 - 11 =
    // 244. The tolerance of 2 in the checks takes up differences in rounding.
    const auto blend = [](int below, int colour) { return below + (colour - below) * 15 / 255; };
    // At alpha 15 the tint may shift a channel by less than the tolerance, so this makes sure that
    // something was painted at all.
    EXPECT_NE(seen, under);
    EXPECT_NEAR(seen.red(), blend(under.red(), series.red()), 2);
    EXPECT_NEAR(seen.green(), blend(under.green(), series.green()), 2);
    EXPECT_NEAR(seen.blue(), blend(under.blue(), series.blue()), 2);
    // The tint covers the computed rectangle and stops at its edges.
    const QPointF outside[] = { QPointF(rect.left() - 3, inside.y()), QPointF(rect.right() + 3, inside.y()),
        QPointF(inside.x(), rect.top() - 3), QPointF(inside.x(), rect.bottom() + 3) };
    for (const QPointF& point : outside)
        EXPECT_EQ(pixel(with, point), pixel(without, point)) << point.x() << ", " << point.y();
    // A point 4 pixels in from the corner is tinted too, which together with the points 3 pixels
    // outside pins the box to the rectangle.
    EXPECT_NE(pixel(with, rect.topLeft() + QPointF(4, 4)), pixel(without, rect.topLeft() + QPointF(4, 4)));
}

} // namespace
