/*
 * Checks the structure of a plot area: where its axes lie, which of them leads, how they are
 * added, moved, taken and removed, and what happens when it is destroyed. Tests work on a plot
 * area from the fixture's Make and on an owner whose log records what it is told, such as a layout
 * request or a moved axis. Many tests clear that log just before the step of interest and then
 * compare its entries and their order. Axes are addressed by role and index, where index 0 lies
 * next to the data area. The plot area is deleted within each test, often while taken axes or undo
 * steps are still alive, so its destruction is under test as well.
 */
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/RecordingAxisCustomer.h"

#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisDelete.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TEST_F(PlotAreaTest, LaysOutAxesAroundTheDataArea)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    auto* inner = new FixedThicknessAxis(plotArea, 40);
    auto* outer = new FixedThicknessAxis(plotArea, 50);
    // Index 0 lies next to the data area and higher indices lie further out.
    plotArea->InsertAxis(inner, ZPlotArea::LeftAxis, 0);
    plotArea->InsertAxis(outer, ZPlotArea::LeftAxis, 1);

    const QRectF data = plotArea->GetDataArea()->geometry();
    // From the data area outwards: gap 2, inner axis 40, gap 1, outer axis 50, edge 3, together
    // 96. With the margin of 5 the data area starts at 101, the inner axis covers 59..99 and the
    // outer one 8..58. The right side has no axis and keeps only the edge of 3.
    EXPECT_EQ(plotArea->GetLeftAxesWidth(), 96);
    EXPECT_EQ(plotArea->GetRightAxesWidth(), 3);
    EXPECT_DOUBLE_EQ(data.left(), 5 + 96);
    EXPECT_DOUBLE_EQ(data.right(), 600 - 8);
    EXPECT_DOUBLE_EQ(inner->geometry().right(), data.left() - 2);
    EXPECT_DOUBLE_EQ(outer->geometry().right(), inner->geometry().left() - 1);
    EXPECT_DOUBLE_EQ(inner->geometry().height(), data.height());
    const QRectF independent = plotArea->GetIndependentAxis()->geometry();
    EXPECT_DOUBLE_EQ(independent.top(), data.bottom() + 2);
    EXPECT_DOUBLE_EQ(independent.left(), data.left());
    EXPECT_DOUBLE_EQ(independent.width(), data.width());
    // A plot area that lays itself out does not bother its owner.
    EXPECT_TRUE(mOwner.mLog.filter(QStringLiteral("layout")).isEmpty());
    delete plotArea;
}

TEST_F(PlotAreaTest, HidingTheIndependentAxisGivesItsHeightToTheDataArea)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    const double shownHeight = plotArea->GetDataArea()->geometry().height();
    const double thickness = plotArea->GetIndependentAxisThickness();
    // With a thickness of 0 the comparison of heights below would hold even if hiding did nothing.
    ASSERT_GT(thickness, 0.0);

    plotArea->SetShowIndependentAxis(false);
    EXPECT_FALSE(plotArea->GetIndependentAxis()->isVisible());
    // Only the margins of 5 above and below remain, so the data area is 390 high.
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().height(), 400 - 10);
    // While shown, the axis takes a gap of 2, its thickness and an edge of 3 in place of the lower
    // margin of 5. The net gain from hiding it is therefore exactly its thickness.
    EXPECT_DOUBLE_EQ(400 - 10 - shownHeight, thickness + 2 + 3 - 5);

    // A display that lays out its plot areas is asked once per real change.
    plotArea->SetLaysOutItself(false);
    // The axis is already hidden, so of the three calls only the second changes anything and asks
    // for a layout.
    mOwner.mLog.clear();
    plotArea->SetShowIndependentAxis(false);
    plotArea->SetShowIndependentAxis(true);
    plotArea->SetShowIndependentAxis(true);
    EXPECT_EQ(mOwner.mLog, QStringList { QStringLiteral("layout") });
    delete plotArea;
}

TEST_F(PlotAreaTest, OwnerInsetsPlaceTheDataAreaOfAPlotAreaThatDoesNotLayOutItself)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    plotArea->SetLaysOutItself(false);
    // Insets are measured from the two edges of the plot area: 70 from the left, and 700 - 40 =
    // 660 on the right. They are set before the resize because the resize is what reads them.
    mOwner.mLeftInset = 70;
    mOwner.mRightInset = 40;
    // A resize lays out at once, whoever lays out the display.
    plotArea->resize(700, 400);
    const QRectF data = plotArea->GetDataArea()->geometry();
    EXPECT_DOUBLE_EQ(data.left(), 70);
    EXPECT_DOUBLE_EQ(data.right(), 660);
    delete plotArea;
}

// The primary axis is the first left axis, or the first right one when no left axis is there.
// Every dependent axis, the primary one included, is linked to it.
TEST_F(PlotAreaTest, RemovingThePrimaryAxisRelinksEveryDependentAxisToTheNext)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* first = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* second = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    plotArea->SetAxisSynchronizationMode(1);

    // The list includes the primary axis itself, which is expected to be linked to itself.
    const auto expectPrimary = [&](ZLinearAxis* primary, std::vector<ZLinearAxis*> axes) {
        EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), primary);
        EXPECT_EQ(plotArea->GetDataArea()->VerticalAxis(), primary);
        for (ZLinearAxis* axis : axes) {
            EXPECT_EQ(axis->GetSynchronizedAxis(), primary);
            EXPECT_EQ(axis->GetSynchronizationMode(), 1);
        }
    };
    expectPrimary(first, { first, second, right });

    // TakeAxis hands the axis to the caller, who must delete it; RemoveAxis, in contrast, keeps it
    // as a hidden child. These pointers are released at the end of the test, after the plot area
    // is gone.
    std::unique_ptr<ZLinearAxis> taken(plotArea->TakeAxis(ZPlotArea::LeftAxis, 0));
    EXPECT_EQ(taken.get(), first);
    expectPrimary(second, { second, right });

    // With no left axis left the first right axis leads.
    std::unique_ptr<ZLinearAxis> takenSecond(plotArea->TakeAxis(ZPlotArea::LeftAxis, 0));
    expectPrimary(right, { right });
    // A place without an axis, past the end or negative, gives null.
    EXPECT_EQ(plotArea->TakeAxis(ZPlotArea::LeftAxis, 0), nullptr);
    EXPECT_EQ(plotArea->GetAxis(ZPlotArea::RightAxis, 1), nullptr);
    EXPECT_EQ(plotArea->GetAxis(ZPlotArea::LeftAxis, -1), nullptr);

    // An axis deleted behind the plot area's back is forgotten, not kept as primary.
    delete right;
    // The plot area has to notice the deletion by itself, since no call told it. Otherwise it
    // would go on handing out a dangling primary axis.
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), nullptr);
    EXPECT_TRUE(plotArea->GetRightAxes().isEmpty());
    // Its render set stays and now answers to a search for no axis.
    EXPECT_EQ(plotArea->IndexOfRenderSetOfAxis(nullptr), 2);

    // A taken axis that is not the primary one leaves its link: it outlives the plot area and its
    // primary axis.
    ZLinearAxis* primary = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* extra = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    EXPECT_EQ(extra->GetSynchronizedAxis(), primary);
    // Taking an axis has to undo its link. The caller may keep the axis longer than the primary
    // one it pointed to.
    std::unique_ptr<ZLinearAxis> takenExtra(plotArea->TakeAxis(ZPlotArea::RightAxis, 1));
    EXPECT_EQ(takenExtra->GetSynchronizedAxis(), nullptr);
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), primary);
    // Taking an axis does not remove its render set, so the one of the second axis is still found
    // at index 1.
    EXPECT_EQ(plotArea->IndexOfRenderSetOfAxis(second), 1);
    delete plotArea;
}

// Places of the axes and where the move buttons would take them, for left axes L0, L1 and right R0.
TEST_F(PlotAreaTest, AxisUsagesAndMoveTargetsFollowTheSides)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* l0 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* l1 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* r0 = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* independent = plotArea->GetIndependentAxis();
    // Made by the plot area but never added to a side, so it has no usage.
    std::unique_ptr<ZLinearAxis> stranger(plotArea->CreateLinearAxis(false));
    // Without a parent item the axis is not deleted along with the plot area, which leaves the
    // unique_ptr as its only owner.
    stranger->setParentItem(nullptr);

    struct Case
    {
        const char* mName;
        ZLinearAxis* mAxis;
        ZAxisUsage mUsage;
        bool mCanLeft;
        // The target is filled in even where the move is not allowed: the outer left axis gets 1,
        // 2, one past the end. A caller must ask CanMoveAxisLeft and not judge by the target.
        ZAxisUsage mLeft;
        bool mCanRight;
        ZAxisUsage mRight;
    };
    // Roles are 1 for left, 2 for right and 3 for the independent axis, whose index is -1. Moving
    // away from the data area raises the index. Moving from index 0 towards it crosses to index 0
    // of the other side, so l0 goes right to 2, 0 and r0 goes left to 1, 0.
    const Case cases[] = {
        { "inner left", l0, { plotArea, 1, 0 }, true, { plotArea, 1, 1 }, true, { plotArea, 2, 0 } },
        { "outer left", l1, { plotArea, 1, 1 }, false, { plotArea, 1, 2 }, true, { plotArea, 1, 0 } },
        { "inner right", r0, { plotArea, 2, 0 }, true, { plotArea, 1, 0 }, false, { plotArea, 2, 1 } },
        { "independent", independent, { plotArea, 3, -1 }, false, {}, false, {} },
        { "stranger", stranger.get(), {}, false, {}, false, {} },
        { "none", nullptr, {}, false, {}, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_TRUE(plotArea->GetAxisUsage(c.mAxis) == c.mUsage);
        EXPECT_EQ(plotArea->CanMoveAxisLeft(c.mAxis), c.mCanLeft);
        EXPECT_TRUE(plotArea->GetAxisMoveLeftTarget(c.mAxis) == c.mLeft);
        EXPECT_EQ(plotArea->CanMoveAxisRight(c.mAxis), c.mCanRight);
        EXPECT_TRUE(plotArea->GetAxisMoveRightTarget(c.mAxis) == c.mRight);
    }
    // The usage names the place behind the last axis of the side: 2 on the left with two axes
    // there, 1 on the right with one.
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(0) == ZAxisUsage(plotArea, 1, 2));
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(1) == ZAxisUsage(plotArea, 2, 1));
    // The side with fewer axes, the left one when both hold as many.
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(2) == ZAxisUsage(plotArea, 2, 1));
    // Now both sides hold two axes, and the tie goes to the left.
    plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    EXPECT_TRUE(plotArea->GetDefaultAxisUsage(2) == ZAxisUsage(plotArea, 1, 2));
    EXPECT_TRUE(plotArea->CanDeleteAxis());
    delete plotArea;

    ConcretePlotArea* single = Make(&mOwner);
    ZLinearAxis* only = single->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    // The last dependent axis has to stay. It may still change sides, but only towards the data
    // area, as it is also the outermost one.
    EXPECT_FALSE(single->CanDeleteAxis());
    EXPECT_FALSE(single->CanMoveAxisLeft(only));
    EXPECT_TRUE(single->CanMoveAxisRight(only));
    delete single;
}

// Counts the removal notices of the axes it follows.
class RemovalCounter : public ZLinearAxisCustomer
{
public:
    void AxisRemoved(ZLinearAxis*) override { ++mRemoved; }
    // Deletion is deliberately not counted, so mRemoved stands for removal from a side alone.
    void AxisDestroyed(ZLinearAxis*) override { }
    int mRemoved = 0;
};

// Adding takes the scroll mode from the primary axis, mirrors axes on the right and links them.
// Snapping to zero holds only while there is a single dependent axis.
TEST_F(PlotAreaTest, AddingAndRemovingAxesSetsSidesSnappingAndTellsADisplayThatLaysOut)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* primary = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    EXPECT_FALSE(primary->IsMirrored());
    // ScrollMode() returns a reference. The value set here is later expected on the added axis.
    primary->ScrollMode() = 2;
    primary->SetSnapToZero(true);
    // From here on the plot area leaves the layout to its owner, so the owner's log receives the
    // layout requests that the order checks need.
    plotArea->SetLaysOutItself(false);
    mOwner.mLog.clear();

    ZLinearAxis* right = plotArea->CreateLinearAxis(false);
    // Past the end appends.
    plotArea->AddAxis(right, ZAxisUsage(plotArea, 2, 7));
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { right });
    EXPECT_TRUE(right->IsMirrored());
    EXPECT_EQ(right->ScrollMode(), 2);
    EXPECT_FALSE(right->IsSnapToZero());
    EXPECT_FALSE(primary->IsSnapToZero()) << "two dependent axes no longer snap to zero";
    EXPECT_EQ(right->GetSynchronizedAxis(), primary);
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("axis")), QStringList { QStringLiteral("axis added 2 7") });
    // The owner must know the new axis before it is asked to lay out. The entry was confirmed just
    // above, so its position is 0 or more, and a missing layout entry, at -1, would fail here.
    EXPECT_GT(
        mOwner.mLog.indexOf(QStringLiteral("layout")), mOwner.mLog.indexOf(QStringLiteral("axis added 2 7")));

    // A negative index appends; the usage given is what the display hears.
    ZLinearAxis* outer = plotArea->CreateLinearAxis(false);
    plotArea->AddAxis(outer, ZAxisUsage(plotArea, 1, -1));
    EXPECT_EQ(plotArea->GetLeftAxes(), (QList<ZLinearAxis*> { primary, outer }));
    // The new axis went behind the existing one, so the first left axis, and with it the primary
    // one, stays the same.
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), primary);

    mOwner.mLog.clear();
    RemovalCounter customer;
    right->AddCustomer(&customer);
    // The axis is hidden and unlinked but stays a child of the plot area, so an undo step can put
    // the same object back.
    EXPECT_EQ(plotArea->RemoveAxis(ZAxisUsage(plotArea, 2, 0)), right);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(right->parentItem(), plotArea) << "kept as a child, deleted with the plot area";
    EXPECT_EQ(right->GetSynchronizedAxis(), nullptr);
    EXPECT_EQ(customer.mRemoved, 1);
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("axis")), QStringList { QStringLiteral("axis removed 2 0") });
    EXPECT_GT(mOwner.mLog.indexOf(QStringLiteral("layout")),
        mOwner.mLog.indexOf(QStringLiteral("axis removed 2 0")));
    EXPECT_FALSE(primary->IsSnapToZero()) << "two axes are still there";

    // The guarded pointer turns null when the axis is deleted, which the last check of this test
    // depends on.
    QPointer<ZLinearAxis> removedOuter = plotArea->RemoveAxis(ZAxisUsage(plotArea, 1, 1));
    EXPECT_EQ(removedOuter, outer);
    EXPECT_TRUE(primary->IsSnapToZero()) << "the one axis left snaps to zero again";

    // Nothing at that place: nothing comes back, but the display still lays out.
    mOwner.mLog.clear();
    // A missing index and the role of the independent axis both give null. Each of the two calls
    // still asks for one layout, which makes the count of 2 below.
    EXPECT_EQ(plotArea->RemoveAxis(ZAxisUsage(plotArea, 1, 5)), nullptr);
    EXPECT_EQ(plotArea->RemoveAxis(ZAxisUsage(plotArea, 3, -1)), nullptr);
    EXPECT_NE(plotArea->GetIndependentAxis(), nullptr);
    EXPECT_EQ(mOwner.mLog.count(QStringLiteral("layout")), 2);

    // Given back, as an undo step does, the axis is shown and followed again.
    plotArea->AddAxis(right, ZAxisUsage(plotArea, 2, 0));
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { right });
    // The axis lives on in the plot area, so the local counter is taken off its list once it is no
    // longer needed.
    right->RemoveCustomer(&customer);
    // The removed axis goes with the plot area and tells it nothing on the way (ASan).
    delete plotArea;
    EXPECT_TRUE(removedOuter.isNull());
}

TEST_F(PlotAreaTest, MovingAnAxisChangesItsSideButNotThePrimaryAxis)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    plotArea->SetAxisSynchronizationMode(2);
    plotArea->SetLaysOutItself(false);
    mOwner.mLog.clear();

    // The innermost right axis moved left lies next to the data area on the left.
    plotArea->MoveAxis(plotArea->GetAxisUsage(right), plotArea->GetAxisMoveLeftTarget(right));
    // The moved axis enters at index 0 and pushes the other left axis outwards to index 1.
    EXPECT_EQ(plotArea->GetLeftAxes(), (QList<ZLinearAxis*> { right, left }));
    EXPECT_FALSE(right->IsMirrored());
    // The whole log is compared: one notice of the move with both places, then one layout request.
    EXPECT_EQ(
        mOwner.mLog, (QStringList { QStringLiteral("axis moved 2 0 to 1 0"), QStringLiteral("layout") }));
    // The first left axis is now another one, but the primary axis stays until axes are added or removed.
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), left);
    // The link follows the primary axis and not the position, so the axis now at index 0 still
    // follows the one at index 1.
    EXPECT_EQ(right->GetSynchronizedAxis(), left);

    // The innermost left axis moved right lies next to the data area on the right.
    plotArea->MoveAxis(ZAxisUsage(plotArea, 1, 0), ZAxisUsage(plotArea, 2, 0));
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { right });
    EXPECT_TRUE(right->IsMirrored());

    // No axis at the source: nothing happens and nobody is told.
    mOwner.mLog.clear();
    // Index 3 has no axis, and the role of the independent axis has no side to move from. Unlike
    // RemoveAxis, a move that finds nothing does not ask for a layout.
    plotArea->MoveAxis(ZAxisUsage(plotArea, 2, 3), ZAxisUsage(plotArea, 1, 0));
    plotArea->MoveAxis(ZAxisUsage(plotArea, 3, -1), ZAxisUsage(plotArea, 1, 0));
    EXPECT_TRUE(mOwner.mLog.isEmpty());
    EXPECT_EQ(plotArea->GetLeftAxes(), QList<ZLinearAxis*> { left });
    delete plotArea;
}

TEST_F(PlotAreaTest, AxisMovesDeletionsAndCreationsAreUndoSteps)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* l0 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* l1 = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* r0 = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    using Axes = QList<ZLinearAxis*>;
    // Compares the axis pointers themselves and their order, so an undo that made a new axis in
    // place of the old one would fail.
    const auto expectSides = [&](const Axes& left, const Axes& right) {
        EXPECT_EQ(plotArea->GetLeftAxes(), left);
        EXPECT_EQ(plotArea->GetRightAxes(), right);
    };

    // MoveAxisRight pushes its own step, whereas the deletion and creation below are pushed by
    // hand. The inner left axis crosses over and becomes the inner right one.
    plotArea->MoveAxisRight(l0);
    expectSides({ l1 }, { l0, r0 });
    EXPECT_EQ(stack->ActiveIndex(), 1);
    // The outermost left axis cannot move further left: no step.
    plotArea->MoveAxisLeft(l1);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    expectSides({ l0, l1 }, { r0 });

    auto* deletion = new UndoLinearAxisDelete(plotArea, ZAxisUsage(plotArea, 2, 0));
    EXPECT_EQ(deletion->text(), QStringLiteral("ZPA Linear Axis Deletion"));
    // Pushing a step also carries it out, so the axis is gone from its side right after this line.
    stack->Push(deletion);
    expectSides({ l0, l1 }, {});
    EXPECT_FALSE(r0->isVisible());
    // The deletion keeps the axis as a hidden child. The undo below therefore shows the same
    // object again and has no need to rebuild it.
    EXPECT_EQ(r0->parentItem(), plotArea);
    stack->Undo();
    expectSides({ l0, l1 }, { r0 });
    EXPECT_TRUE(r0->isVisible());

    ZLinearAxis* created = plotArea->CreateLinearAxis(false);
    auto* creation = new UndoLinearAxisCreation(plotArea, created, ZAxisUsage(plotArea, 1, 0));
    // The step puts an already made axis in its place. Entering at index 0 on the left, it also
    // becomes the primary axis.
    stack->Push(creation);
    expectSides({ created, l0, l1 }, { r0 });
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), created);
    stack->Undo();
    expectSides({ l0, l1 }, { r0 });
    // While the creation is undone no side holds the axis, so the step has to keep it for a redo.
    EXPECT_TRUE(creation->HoldsAxis());
    EXPECT_EQ(plotArea->GetPrimaryDependentAxis(), l0);
    stack->Redo();
    expectSides({ created, l0, l1 }, { r0 });

    // Steps left on the stack after the plot area went do nothing (ASan).
    plotArea->MoveAxisLeft(r0);
    delete plotArea;
    // The two undos reach the move of r0 and then the creation, and the redo reaches the creation
    // again. All three run after the plot area and its axes were deleted, so the steps must notice
    // that they are gone.
    stack->Undo();
    stack->Undo();
    stack->Redo();
}

TEST(AxisUsage, SavesRoleAndIndexOnly)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Parent"));
    // Save appends a child element of its own to the parent and leaves out the plot area, here
    // null.
    ZAxisUsage(nullptr, 2, 4).Save(parent);
    const QDomElement saved = parent.firstChildElement(QStringLiteral("ZAxisUsage"));
    EXPECT_EQ(saved.attribute(QStringLiteral("ZAUIndex")), QStringLiteral("4"));
    EXPECT_EQ(saved.attribute(QStringLiteral("ZAUAxisRole")), QStringLiteral("2"));

    ZAxisUsage loaded;
    // Load takes the same parent and looks up the child itself. Role and index must come back as 2
    // and 4.
    loaded.Load(parent);
    EXPECT_TRUE(loaded == ZAxisUsage(nullptr, 2, 4));

    // Without the element the usage stays; a missing number reads as 0.
    ZAxisUsage untouched(nullptr, 1, 3);
    untouched.Load(document.createElement(QStringLiteral("Empty")));
    EXPECT_TRUE(untouched == ZAxisUsage(nullptr, 1, 3));
    QDomElement partial = document.createElement(QStringLiteral("Partial"));
    QDomElement usage = document.createElement(QStringLiteral("ZAxisUsage"));
    // Only the role is written. The index therefore becomes 0 and does not keep the 3 the usage
    // had before.
    usage.setAttribute(QStringLiteral("ZAUAxisRole"), 1);
    partial.appendChild(usage);
    untouched.Load(partial);
    EXPECT_TRUE(untouched == ZAxisUsage(nullptr, 1, 0));
}

// Each step sets one lock; the mode reaches every dependent axis. Locked scales win over the origin.
TEST_F(PlotAreaTest, LocksChooseTheSynchronisationModeOfEveryDependentAxis)
{
    struct Step
    {
        const char* lock;
        bool on;
        // The synchronisation mode expected after this step: 1 for locked scales, 2 for a locked
        // origin alone, 0 for neither.
        int mode;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "origin alone", { { "origin", true, 2 }, { "origin", false, 0 } } },
        { "scales alone", { { "scales", true, 1 }, { "scales", false, 0 } } },
        { "origin under locked scales",
            { { "scales", true, 1 }, { "origin", true, 1 }, { "origin", false, 1 } } },
        { "scales released to the origin",
            { { "origin", true, 2 }, { "scales", true, 1 }, { "scales", false, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ConcretePlotArea> plotArea(Make(&mOwner));
        ZLinearAxis* left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        ZLinearAxis* right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
        bool origin = false;
        bool scales = false;
        for (const Step& step : c.steps) {
            // Comparing the two plain character pointers would compare addresses; the QByteArray
            // makes it a comparison of the text.
            const bool isOrigin = QByteArray(step.lock) == "origin";
            if (isOrigin) {
                plotArea->SetLockOrigin(step.on);
                origin = step.on;
            } else {
                plotArea->SetLockScales(step.on);
                scales = step.on;
            }
            EXPECT_EQ(plotArea->GetAxisSynchronizationMode(), step.mode) << step.lock << " " << step.on;
            // Each lock keeps its own state even while the mode shows only the stronger one. That
            // is why releasing the scales can fall back to mode 2 when the origin is still locked.
            EXPECT_EQ(plotArea->IsLockOrigin(), origin);
            EXPECT_EQ(plotArea->IsLockScales(), scales);
            for (ZLinearAxis* axis : { left, right }) {
                EXPECT_EQ(axis->GetSynchronizedAxis(), left);
                EXPECT_EQ(axis->GetSynchronizationMode(), step.mode);
            }
        }
    }
}

TEST_F(PlotAreaTest, AxesReachTheirPlotAreaAndItsDisplay)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    // Has no plot area, and every question that goes through one must still be answered.
    ZLinearAxis loose(nullptr, nullptr, nullptr, false, true);
    EXPECT_EQ(axis->GetPlotArea(), plotArea);
    EXPECT_EQ(plotArea->GetIndependentAxis()->GetPlotArea(), plotArea);
    EXPECT_EQ(loose.GetPlotArea(), nullptr);

    mOwner.mFixedIndependentRange = true;
    EXPECT_TRUE(axis->UsesFixedIndependentRange());
    EXPECT_FALSE(loose.UsesFixedIndependentRange());

    // Both calls set the range and return true, but only the axis inside the plot area has someone
    // to tell, so one report is counted.
    EXPECT_TRUE(axis->SetRangeNotifyingPlotArea(-4, 4));
    EXPECT_TRUE(loose.SetRangeNotifyingPlotArea(-4, 4));
    EXPECT_EQ(plotArea->mUserRangeReports, 1);

    // The owner's mouse mode decides whether axes and data area take the mouse.
    const std::pair<int, int> modes[]
        = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, { 4, 2 }, { 5, 3 }, { 6, 4 }, { 7, 5 }, { 8, 0 } };
    // Modes 1 and 3 share interaction 1, modes 4 to 7 map to one less than half-way apart values 2
    // to 5, and 0, 2 and 8 give 0. The owner is asked on each call, so a changed mouse mode needs
    // no notice to the plot area.
    for (const auto& [mouseMode, interaction] : modes) {
        mOwner.mMouseMode = mouseMode;
        EXPECT_EQ(plotArea->GetAxisInteractionMode(), interaction) << mouseMode;
        EXPECT_EQ(plotArea->GetInteractionState(), interaction) << mouseMode;
    }
    delete plotArea;
}

struct AxisChoiceCase
{
    const char* mName;
    // 0 addresses both sides, 1 the dependent and 2 the independent axis. Any other number
    // addresses none.
    int mChoice;
    bool mIndependent;
    bool mPrimary;
};

class PlotAreaAxisChoiceTest : public PlotAreaTest, public ::testing::WithParamInterface<AxisChoiceCase>
{
};

TEST_P(PlotAreaAxisChoiceTest, BehaviourGoesToTheChosenAxes)
{
    const AxisChoiceCase& c = GetParam();
    ConcretePlotArea* plotArea = Make(&mOwner);
    ZLinearAxis* primary = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZLinearAxis* other = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* independent = plotArea->GetIndependentAxis();
    // Read before the setters run, so that a primary axis that was not chosen can be shown to have
    // kept its limit.
    const double defaultLimit = primary->GetLowerLimit();

    plotArea->SetTranslationLocked(true, c.mChoice);
    plotArea->SetHasLowerLimit(true, c.mChoice);
    plotArea->SetLowerLimit(-3.5, c.mChoice);

    EXPECT_EQ(independent->IsTranslationLocked(), c.mIndependent);
    EXPECT_EQ(primary->IsTranslationLocked(), c.mPrimary);
    EXPECT_EQ(independent->HasLowerLimit(), c.mIndependent);
    EXPECT_EQ(primary->GetLowerLimit(), c.mPrimary ? -3.5 : defaultLimit);
    // The other dependent axes follow the primary one through their link, not from here.
    EXPECT_FALSE(other->IsTranslationLocked());
    // Getters answer for one side only: both sides at once is no valid question.
    EXPECT_EQ(plotArea->IsTranslationLocked(ZPlotArea::DependentAxes), c.mPrimary);
    EXPECT_EQ(plotArea->IsTranslationLocked(ZPlotArea::IndependentAxisOnly), c.mIndependent);
    EXPECT_FALSE(plotArea->IsTranslationLocked(ZPlotArea::BothAxes));
    // The getter returns 0.0 even in the case where both sides were just set to -3.5. So 0.0 can
    // also mean that the question had no valid answer.
    EXPECT_EQ(plotArea->GetLowerLimit(ZPlotArea::BothAxes), 0.0);
    EXPECT_EQ(plotArea->AnyDependentAxisTranslationLocked(), c.mPrimary);
    EXPECT_FALSE(plotArea->AnyDependentAxisScalingLocked());
    // Set on the second axis directly, without the plot area. The question must look at every
    // dependent axis, as the primary one is not locked here.
    other->SetScalingLocked(true);
    EXPECT_TRUE(plotArea->AnyDependentAxisScalingLocked());
    delete plotArea;
}

// The choices 3 and -1 lie on either side of the valid range and must change nothing. The names
// become part of the test names, so they have to be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Choices, PlotAreaAxisChoiceTest,
    ::testing::Values(AxisChoiceCase { "Both", 0, true, true },
        AxisChoiceCase { "Dependent", 1, false, true }, AxisChoiceCase { "Independent", 2, true, false },
        AxisChoiceCase { "Invalid", 3, false, false }, AxisChoiceCase { "Negative", -1, false, false }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(PlotAreaTest, BehaviourWithoutTheChosenAxisIsSkipped)
{
    ConcretePlotArea* plotArea = Make(nullptr);
    plotArea->RemoveIndependentAxis();
    EXPECT_EQ(plotArea->GetIndependentAxis(), nullptr);
    plotArea->SetScalingLocked(true, ZPlotArea::BothAxes);
    // No dependent axis was added and the independent one is gone, so this finds no axis on either
    // side and must pass over both.
    plotArea->SetUpperLimit(4.0, ZPlotArea::BothAxes);
    EXPECT_FALSE(plotArea->IsScalingLocked(ZPlotArea::IndependentAxisOnly));
    // A missing axis reads as false or 0.0, so a caller cannot tell a limit of 0 from no axis at
    // all.
    EXPECT_EQ(plotArea->GetUpperLimit(ZPlotArea::DependentAxes), 0.0);
    EXPECT_EQ(plotArea->GetIndependentAxisThickness(), 0.0);
    // The data area reaches down to the margin.
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().bottom(), 400 - 5);
    delete plotArea;
}

TEST_F(PlotAreaTest, FontReachesEveryAxisAndTheRenderTemplate)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    auto* left = new FixedThicknessAxis(plotArea, 40);
    auto* right = new FixedThicknessAxis(plotArea, 40);
    plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, left);
    plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis, right);
    QFont font(QStringLiteral("Sans"), 17);
    font.setItalic(true);

    // The qualified name calls exactly the version of this base class, without virtual dispatch.
    plotArea->ZPlotAreaAppearanceControl::SetFont(font);

    EXPECT_EQ(left->ScaleValueFont(), font);
    EXPECT_EQ(right->ScaleValueFont(), font);
    EXPECT_EQ(plotArea->GetBasicProperties()->mFont, font);
    // The plot area keeps the font itself, and this is what an axis added later can take it from.
    EXPECT_EQ(plotArea->ZPlotAreaAppearanceControl::mFont, font);
    // An axis added later takes the font too.
    auto* later = new FixedThicknessAxis(plotArea, 40);
    plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, later);
    EXPECT_EQ(later->ScaleValueFont(), font);
    delete plotArea;
}

TEST_F(PlotAreaTest, DestructionTellsTheOwnerFirstAndDeletesEverything)
{
    ConcretePlotArea* plotArea = Make(&mOwner);
    // Guarded pointers turn null when their axis is deleted, so they can be checked after the plot
    // area is gone.
    QPointer<ZLinearAxis> left = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    QPointer<ZLinearAxis> right = plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    QPointer<ZLinearAxis> independent = plotArea->GetIndependentAxis();
    RecordingAxisCustomer outsider;
    left->AddCustomer(&outsider);
    mOwner.mLog.clear();

    delete plotArea;

    // The counts show that the owner is told while both axes and render sets are still there. It
    // is also the only entry, so tearing down the axes causes no removal notices and no layout
    // requests.
    EXPECT_EQ(mOwner.mLog, QStringList { QStringLiteral("destroyed 2 axes 2 render sets") });
    EXPECT_TRUE(left.isNull());
    EXPECT_TRUE(right.isNull());
    EXPECT_TRUE(independent.isNull());
    // The customer lists were emptied before the axes went: nobody hears of a half-gone plot area.
    EXPECT_TRUE(outsider.mKinds.isEmpty());
    // An axis that lost its parent without being deleted would still be in the scene.
    EXPECT_TRUE(mScene.items().isEmpty());
}

TEST_F(PlotAreaTest, WorksWithoutOwnerAndWithoutFloatingButtons)
{
    ConcretePlotArea* plotArea = Make(nullptr);
    ZLinearAxis* axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    axis->SetRange(0, 10);
    plotArea->setGeometry(QRectF(0, 0, 300, 200));
    // The right margin of 5 and the edge of 3 do not depend on an owner.
    EXPECT_DOUBLE_EQ(plotArea->GetDataArea()->geometry().right(), 300 - 8);
    EXPECT_EQ(plotArea->GetAxisInteractionMode(), 0);
    // The search reports success although there is no hover marker to move.
    EXPECT_TRUE(plotArea->SearchNearestToHover(QPointF(100, 100), 0));
    EXPECT_EQ(plotArea->GetHoverMarker(), nullptr);

    // A press and a cancelled drag of a plot area inside a display touch only the axes' pending steps.
    plotArea->DropFloatingButtons();
    plotArea->SetLaysOutItself(false);
    // The translation is begun without an item, moved by 20 and then cancelled, so each stage of a
    // drag runs without an owner.
    plotArea->BeginDataAreaTranslation(nullptr);
    EXPECT_TRUE(plotArea->TranslateDataArea(20, false));
    plotArea->DataAreaTranslationCancelled();
    plotArea->DataAreaFocusIn();
    // Focus on the data area does not count as focus of the plot area when there is no owner.
    EXPECT_FALSE(plotArea->PlotAreaHasFocus());
    delete plotArea;
}

} // namespace
