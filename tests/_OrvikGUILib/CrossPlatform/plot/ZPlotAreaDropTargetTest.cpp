/*
 * Checks how a plot pane chooses and carries out the drop of a dragged axis or measurement. The
 * fixture lays out a pane with axes of fixed thickness, so that strip positions can be worked out
 * in pixels. A compute call fills the pane's candidate list, returns the chosen target and also
 * keeps it in the pane, where the drawing finds it. The drop tests skip that step and hand a
 * target filled in by hand to DropMeasurement, then look at the axes, the render sets and the undo
 * stack. The last test covers the description a dragged axis puts into the mime data.
 */
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/ScenePicture.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaDropTarget.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetDragInfo.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QAction>
#include <QDataStream>
#include <QGraphicsScene>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// An axis whose thickness is given by the test and not worked out from labels or fonts, so the
// layout comes out at the same pixel positions on each machine.
class DropStripAxis : public ZLinearAxis
{
public:
    DropStripAxis(ZPlotArea* plotArea, double thickness)
        : ZLinearAxis(plotArea, plotArea, plotArea, false, true)
        , mThickness(thickness)
    {
        SetNotificationsSuspended(false);
    }
    double GetRequiredThickness() override { return mThickness; }

    double mThickness;
};

// "role index action" per candidate, in list order.
QStringList DescribeDropCandidates(const QVector<ZPlotAreaDropTarget>& candidates)
{
    // Role 1 is left, 2 right and 3 the independent axis. Action 1 makes a new axis, 2 adds to an
    // existing one and 4 goes to the independent axis. "1 2 1" is thus a new left axis at index 2,
    // and "1 0 2" adds to the innermost left axis.
    QStringList out;
    for (const ZPlotAreaDropTarget& candidate : candidates)
        out << QStringLiteral("%1 %2 %3")
                   .arg(candidate.mUsage.mAxisRole)
                   .arg(candidate.mUsage.mIndex)
                   .arg(candidate.mAction);
    return out;
}

// Two left axes (40 and 50 pixels) and one right axis (30) around the data area of a 600 x 400 pane.
class DropTargetTest : public ::testing::Test
{
protected:
    // The repository exists before the pane, and LayOut comes last because the tests read the
    // geometry of the axes. If the assertion fails, gtest skips the test body but still runs
    // TearDown, where deleting a null mPlotArea does nothing.
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        mPlotArea = new ConcretePlotArea(nullptr, &mOwner);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 600, 400));
        // Axes on one side are numbered from the data area outwards in the order they are added,
        // so this one is left index 0 and the next, further out, left index 1.
        mLeft0 = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, new DropStripAxis(mPlotArea, 40));
        mLeft1 = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis, new DropStripAxis(mPlotArea, 50));
        mRight0 = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis, new DropStripAxis(mPlotArea, 30));
        mPlotArea->LayOut();
    }
    void TearDown() override
    {
        // addItem gave the pane to the scene, but a QGraphicsItem takes itself out of its scene
        // when destroyed, so mScene does not delete it again. The pane goes before the undo stack
        // and the repository.
        delete mPlotArea;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    // Registers another measurement of type 1007 and returns a token that names it by its EUID.
    // The tests tell measurements apart by that EUID, since the type is the same for each of them.
    ZDataToken Registered()
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        measurement->Add(1);
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        return token;
    }

    QRectF Data() const { return mPlotArea->GetDataArea()->geometry(); }

    ZDataRepository* mRepository = nullptr;
    // The pane is given this object's address. TearDown deletes the pane while the member still
    // exists, so the owner outlives it.
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mLeft0 = nullptr;
    ZLinearAxis* mLeft1 = nullptr;
    ZLinearAxis* mRight0 = nullptr;
};

// An axis at index n loses the strips for new indexes n and n + 1, the two edges it already lies
// between. Left axis 0 therefore misses "1 0 1" and "1 1 1", and left axis 1 misses "1 1 1" and "1
// 2 1". An axis of another pane loses none.
TEST_F(DropTargetTest, ADraggedAxisIsOfferedEveryPlaceButItsOwn)
{
    ConcretePlotArea other(nullptr, nullptr);
    struct Case
    {
        const char* mName;
        ZAxisUsage mDragged;
        // Only the first case passes true, and only its list ends with the independent axis, "3 -1
        // 4".
        bool mIncludeIndependent;
        QStringList mExpected;
    };
    const Case cases[] = {
        { "innermost left axis", ZAxisUsage(mPlotArea, 1, 0), true, { "1 2 1", "2 1 1", "2 0 1", "3 -1 4" } },
        { "outer left axis", ZAxisUsage(mPlotArea, 1, 1), false, { "2 1 1", "1 0 1", "2 0 1" } },
        { "innermost right axis", ZAxisUsage(mPlotArea, 2, 0), false, { "1 1 1", "1 2 1", "1 0 1" } },
        { "an axis of another pane", ZAxisUsage(&other, 1, 0), false,
            { "1 1 1", "1 2 1", "2 1 1", "1 0 1", "2 0 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The returned target is ignored here. The check reads the list that the call leaves in
        // the pane.
        mPlotArea->ComputeAxisDropTarget(c.mDragged, QPointF(300, 200), c.mIncludeIndependent);
        EXPECT_EQ(DescribeDropCandidates(mPlotArea->GetDropCandidates()), c.mExpected);
    }
}

// Strips lie centred on the outer edges of the axes and on the data area's sides, 10 pixels wide.
TEST_F(DropTargetTest, StripsLieOnTheOuterEdges)
{
    // A default usage names no axis of this pane, so no strip is left out and all six places
    // appear.
    mPlotArea->ComputeAxisDropTarget(ZAxisUsage(), QPointF(300, 200), true);
    const QVector<ZPlotAreaDropTarget>& candidates = mPlotArea->GetDropCandidates();
    // This has to stop the test on failure, because the lines below index up to candidate 5.
    ASSERT_EQ(candidates.size(), 6);
    const QRectF l0 = mLeft0->geometry();
    const QRectF l1 = mLeft1->geometry();
    const QRectF r0 = mRight0->geometry();
    const QRectF independent = mPlotArea->GetIndependentAxis()->geometry();
    // The layout's own numbers: the outer left axis begins 8 pixels in, the data area 101.
    EXPECT_DOUBLE_EQ(l1.left(), 8.0);
    // 8 + 50 + 40 makes 98, and the gaps between the axes and the data area add the other 3.
    EXPECT_DOUBLE_EQ(Data().left(), 101.0);
    EXPECT_EQ(candidates[0].mArea, QRectF(l0.left() - 5, l0.top(), 10, l0.height()));
    // With the left edge at 8, this strip runs from 3 to 13.
    EXPECT_EQ(candidates[1].mArea, QRectF(l1.left() - 5, l1.top(), 10, l1.height()));
    EXPECT_EQ(candidates[2].mArea, QRectF(r0.right() - 5, r0.top(), 10, r0.height()));
    // The strips at the data area's sides stand for index 0, inside the existing axes, yet come
    // after the strips of the axes in the list. This one runs from 96 to 106.
    EXPECT_EQ(candidates[3].mArea, QRectF(Data().left() - 5, Data().top(), 10, Data().height()));
    EXPECT_EQ(candidates[4].mArea, QRectF(Data().right() - 5, Data().top(), 10, Data().height()));
    EXPECT_EQ(
        candidates[5].mArea, QRectF(independent.left(), independent.bottom() - 5, independent.width(), 10));
    for (const ZPlotAreaDropTarget& candidate : candidates)
        EXPECT_EQ(candidate.mUsage.mPlotArea, mPlotArea);
}

// 49 pixels from a strip reach it; 51 do not. A dragged measurement then falls back to the first axis
// that takes it, from the second candidate on.
TEST_F(DropTargetTest, ReachIsFiftyPixelsAndAMeasurementFallsBackToAnAxisThatTakesIt)
{
    const double y = Data().center().y();
    // The right edge of the strip for a new innermost left axis, 101 + 5 = 106. With y at the
    // middle of the strip's height, the distance to it is purely horizontal.
    const double stripRight = Data().left() + 5;
    struct Case
    {
        double mOffset;
        double mDistance;
        int mState;
    };
    // mDistance is the squared distance: 49 * 49 = 2401 lies below 50 * 50 = 2500, and 51 * 51 =
    // 2601 above it.
    for (const Case& c : { Case { 49, 2401, 1 }, Case { 51, 2601, 0 } }) {
        SCOPED_TRACE(c.mOffset);
        const ZPlotAreaDropTarget target
            = mPlotArea->ComputeAxisDropTarget(ZAxisUsage(), QPointF(stripRight + c.mOffset, y), false);
        // The nearest candidate is returned even when it is out of reach, so a caller has to look
        // at mState before using the place.
        EXPECT_EQ(target.mUsage, ZAxisUsage(mPlotArea, 1, 0));
        EXPECT_DOUBLE_EQ(target.mDistance, c.mDistance);
        EXPECT_EQ(target.mState, c.mState);
        EXPECT_EQ(mPlotArea->GetDropTarget().mState, c.mState);
    }

    // The first two axes show a measurement; the dragged one is of the same kind.
    const ZDataToken shown = Registered();
    mPlotArea->FindRenderSetOfAxis(mLeft0)->AddInput(shown, false, false);
    mPlotArea->FindRenderSetOfAxis(mLeft1)->AddInput(Registered(), false, false);
    const ZDataToken dragged = Registered();
    ZPlotAreaDropTarget target
        = mPlotArea->ComputeMeasurementDropTarget(dragged, QPointF(stripRight + 51, y));
    // Each left axis now adds an entry with action 2 straight after its strip. The right axis
    // shows nothing and gets none. The second entry, "1 0 2", is the one the fallback picks.
    EXPECT_EQ(DescribeDropCandidates(mPlotArea->GetDropCandidates()),
        QStringList({ "1 1 1", "1 0 2", "1 2 1", "1 1 2", "2 1 1", "1 0 1", "2 0 1", "3 -1 4" }));
    EXPECT_EQ(target.mUsage, ZAxisUsage(mPlotArea, 1, 0));
    EXPECT_EQ(target.mAction, ZPlotAreaDropTarget::AddToAxis);
    EXPECT_EQ(target.mState, ZPlotAreaDropTarget::FallBack);
    const QRectF l0 = mLeft0->geometry();
    // The target for joining an axis is the axis's rectangle drawn in by 15 pixels on each side,
    // so a thickness of 40 leaves 10.
    EXPECT_EQ(target.mArea, l0.adjusted(15, 15, -15, -15));

    // In reach the nearest strip wins; a measurement the repository does not know joins no axis, and
    // a display that refuses the independent axis gets no strip there.
    target = mPlotArea->ComputeMeasurementDropTarget(dragged, QPointF(stripRight + 10, y));
    // Ten pixels from the strip is within reach, so the new axis is preferred although the same
    // axis could still take the measurement.
    EXPECT_EQ(target.mUsage, ZAxisUsage(mPlotArea, 1, 0));
    EXPECT_EQ(target.mAction, ZPlotAreaDropTarget::NewAxis);
    EXPECT_EQ(target.mState, ZPlotAreaDropTarget::InReach);
    // Same type as the dragged measurement, but with a fresh EUID that was never registered. The
    // type alone must not be enough to join an axis.
    ZDataToken unknown = dragged;
    unknown.SetEUID(QUuid::createUuid());
    mOwner.mAcceptsIndependentDrop = false;
    mPlotArea->ComputeMeasurementDropTarget(unknown, QPointF(stripRight + 51, y));
    EXPECT_EQ(DescribeDropCandidates(mPlotArea->GetDropCandidates()),
        QStringList({ "1 1 1", "1 2 1", "2 1 1", "1 0 1", "2 0 1" }));
    // Without an entry for joining an axis there is nothing to fall back to, so the state stays
    // out of reach.
    EXPECT_EQ(mPlotArea->GetDropTarget().mState, ZPlotAreaDropTarget::OutOfReach);
}

// A pane without dependent axes offers only the two sides of its data area, and the centre is
// equally far from both. A later candidate must be strictly nearer to replace an earlier one, so
// the left side wins.
TEST_F(DropTargetTest, EquallyNearCandidatesKeepTheEarlierOne)
{
    ConcretePlotArea bare(nullptr, nullptr);
    bare.setGeometry(QRectF(0, 0, 600, 400));
    const QRectF data = bare.GetDataArea()->geometry();
    const ZPlotAreaDropTarget target = bare.ComputeAxisDropTarget(ZAxisUsage(), data.center(), false);
    EXPECT_EQ(DescribeDropCandidates(bare.GetDropCandidates()), QStringList({ "1 0 1", "2 0 1" }));
    EXPECT_DOUBLE_EQ(bare.GetDropCandidates()[0].mDistance, bare.GetDropCandidates()[1].mDistance);
    EXPECT_EQ(target.mUsage.mAxisRole, ZAxisUsage::LeftRole);
}

// A drop on a strip makes a new axis with the data (one undo step); on an axis it adds the data.
TEST_F(DropTargetTest, DroppingAMeasurementMakesAnAxisOrJoinsOne)
{
    ZUndoStack::Initialize(true);
    const ZDataToken token = Registered();
    ZPlotAreaDropTarget target;
    // One right axis exists, at index 0, so index 1 asks for a new one outside it.
    target.mUsage = ZAxisUsage(mPlotArea, 2, 1);
    target.mAction = ZPlotAreaDropTarget::NewAxis;
    mPlotArea->DropMeasurement(token, target);
    ASSERT_EQ(mPlotArea->GetRightAxes().size(), 2);
    ZLinearAxis* made = mPlotArea->GetRightAxes()[1];
    EXPECT_TRUE(mPlotArea->FindRenderSetOfAxis(made)->IsTokenDisplayed(token));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    // Left index 1 is mLeft1, which exists and is joined without a new axis being made.
    target.mUsage = ZAxisUsage(mPlotArea, 1, 1);
    target.mAction = ZPlotAreaDropTarget::AddToAxis;
    mPlotArea->DropMeasurement(token, target);
    EXPECT_TRUE(mPlotArea->FindRenderSetOfAxis(mLeft1)->IsTokenDisplayed(token));

    // Nothing for places without an axis, the independent axis and actions left to the display.
    const ZDataToken other = Registered();
    // mAction is still AddToAxis from the drop above, so it is the place alone that makes these
    // two drops do nothing.
    for (const ZAxisUsage& usage : { ZAxisUsage(mPlotArea, 1, 7), ZAxisUsage(mPlotArea, 3, -1) }) {
        target.mUsage = usage;
        mPlotArea->DropMeasurement(other, target);
    }
    // The reverse of the loop above: the place is a real axis, but the action is not one that
    // DropMeasurement carries out.
    target.mUsage = ZAxisUsage(mPlotArea, 1, 0);
    target.mAction = ZPlotAreaDropTarget::IndependentAxis;
    mPlotArea->DropMeasurement(other, target);
    for (ZRenderSet* renderSet : mPlotArea->GetRenderSets())
        EXPECT_FALSE(renderSet->IsTokenDisplayed(other));
    // Two left axes, the first right axis and the one made by the first drop. The ignored drops
    // added none.
    EXPECT_EQ(mPlotArea->GetLeftAxes().size() + mPlotArea->GetRightAxes().size(), 4);
}

// Dropped on an axis showing A and B, C is added, replaces A, or replaces everything, each as one
// undo step; undo brings back the inputs, the very renderers and the axis's scales; redo the
// renderers made for C.
TEST_F(DropTargetTest, DropActionsOnAnAxisAreEachOneUndoStep)
{
    // mInputs lists the expected inputs by letter in their order. In mText, %1 stands for the name
    // of the dropped data source.
    struct Case
    {
        int mAction;
        const char* mInputs;
        const char* mText;
    };
    const Case cases[] = {
        { ZPlotAreaDropTarget::AddToAxis, "A B C", "ZRS Render Set Adding Data For %1, 1 Data Sets" },
        { ZPlotAreaDropTarget::ReplaceInput, "C B",
            "ZRS Change Dependent Axis from 'ZRS Error: Dependent Axis Not Available' (Showing 2 Data Sets) "
            "to '%1'" },
        { ZPlotAreaDropTarget::ChangeAxisMeasurement, "C",
            "ZRS Change Dependent Axis from 'ZRS Error: Dependent Axis Not Available' (Showing 2 Data Sets) "
            "to '%1'" },
    };
    mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAction);
        // A new stack for each case starts without steps, so an active index of 1 after the drop
        // means exactly one step.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        ZUndoStack* stack = ZUndoStack::Instance();
        // Maps each EUID to a letter, so that the inputs can be compared as text such as "A B C".
        // An input from an earlier case would show as "?".
        QMap<QUuid, QString> names;
        const auto named = [&](const QString& name) {
            ZDataToken token = Registered();
            names.insert(token.GetEUID(), name);
            return token;
        };
        // The cases share this render set, so what the last one left is taken out before A and B
        // go in.
        ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(mLeft1);
        for (const ZDataToken& input : renderSet->GetInputTokens())
            renderSet->RemoveInputAndTell(input);
        renderSet->RemoveAllRenderers();
        renderSet->AddInput(named(QStringLiteral("A")), true, false);
        renderSet->AddInput(named(QStringLiteral("B")), true, false);
        const ZDataToken dropped = named(QStringLiteral("C"));
        const auto inputs = [&] {
            QStringList list;
            for (const ZDataToken& input : renderSet->GetInputTokens())
                list << names.value(input.GetEUID(), QStringLiteral("?"));
            return list.join(QLatin1Char(' '));
        };
        // These are the pointers themselves. After the undo the list must equal this one, so the
        // step has to keep the renderers it takes out alive and not build new ones.
        const QList<ZTwoDimensionDataRender*> before = renderSet->GetRenderers();
        ASSERT_EQ(before.size(), 2);
        // An unusual range that the undo can be recognised by. The assertion below makes sure the
        // axis took -3 as given.
        mLeft1->SetRange(-3.0, 7.0);
        ASSERT_DOUBLE_EQ(mLeft1->GetMinimum(), -3.0);

        ZPlotAreaDropTarget target;
        target.mUsage = ZAxisUsage(mPlotArea, ZAxisUsage::LeftRole, 1);
        target.mAction = c.mAction;
        mPlotArea->DropMeasurement(dropped, target);
        EXPECT_EQ(stack->ActiveIndex(), 1);
        // Parent of the action created below, which is deleted along with it at the end of the
        // pass. section() cuts off the first word of the action's text, leaving the step's own
        // description.
        QObject parent;
        EXPECT_EQ(stack->CreateUndoAction(&parent, QString())->text().section(QLatin1Char(' '), 1),
            QString(c.mText).arg(ZRenderSet::GetDataSourceName(dropped)));
        EXPECT_EQ(inputs(), c.mInputs);
        QList<ZTwoDimensionDataRender*> made;
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (renderer->GetDataToken().GetEUID() == dropped.GetEUID())
                made << renderer;
        }
        ASSERT_EQ(made.size(), 1);
        // Moves the axis away from -3 to 7 after the drop, so the undo has to set the range back
        // and cannot pass merely because nothing changed it.
        ASSERT_TRUE(mLeft1->SetRange(100.0, 200.0));

        stack->Undo();
        EXPECT_EQ(inputs(), "A B");
        EXPECT_EQ(renderSet->GetRenderers(), before);
        for (ZTwoDimensionDataRender* renderer : before)
            EXPECT_TRUE(renderer->mShowRenderer);
        EXPECT_DOUBLE_EQ(mLeft1->GetMinimum(), -3.0);
        EXPECT_DOUBLE_EQ(mLeft1->GetMaximum(), 7.0);

        stack->Redo();
        EXPECT_EQ(inputs(), c.mInputs);
        // Redo must bring back the renderer made by the first drop, not another one for the same
        // data.
        EXPECT_TRUE(renderSet->GetRenderers().contains(made.first())) << "no renderer made again";
        // One renderer for each input: "A B C" has two spaces and gives 3, "C" has none and gives
        // 1.
        EXPECT_EQ(renderSet->GetRenderers().size(), QString(c.mInputs).count(QLatin1Char(' ')) + 1);
        renderSet->AddMeasurementUndoable(dropped);
        EXPECT_EQ(stack->ActiveIndex(), 1) << "already shown: no step";
        // Dropping the steps deletes the renderers they hold (ASan).
        stack->Clear();
    }
}

// While a drag is over it and the display's mouse mode is not 0, the target shows in its colour.
TEST_F(DropTargetTest, TheTargetIsDrawnWhileADragIsOver)
{
    mOwner.mMouseMode = 1;
    const double y = Data().center().y();
    mPlotArea->ComputeAxisDropTarget(ZAxisUsage(), QPointF(Data().left() + 10, y), false);
    const auto render = [this] { return ScenePicture(mScene, QSize(600, 400)); };
    // One pixel left of the data area, at x = 100, inside the strip that runs from 96 to 106 but
    // not under the data area.
    const QPoint inside(int(Data().left()) - 1, int(y) + 60);
    EXPECT_EQ(render().pixelColor(inside), QColor(Qt::white)) << "no drag over it";
    // The target was computed before this call and appears without computing it again.
    mPlotArea->SetDropHighlightActive(true);
    const QColor drawn = render().pixelColor(inside);
    EXPECT_NE(drawn, QColor(Qt::white));
    EXPECT_GT(drawn.red(), drawn.blue()) << "light yellow over white";
    mPlotArea->SetDropHighlightActive(false);
    // Ending the highlight also empties the candidate list, so the places of one drag do not
    // linger into the next.
    EXPECT_TRUE(mPlotArea->GetDropCandidates().isEmpty());
}

// Arrows on the target show where the drop goes: for a new axis, yellow ones pointing at the middle of
// the strip from both ends; for the independent axis, three pointing down onto it.
TEST_F(DropTargetTest, TheTargetCarriesArrowsTowardsItsPlace)
{
    mOwner.mMouseMode = 1;
    mPlotArea->SetDropHighlightActive(true);
    const auto render = [this] { return ScenePicture(mScene, QSize(600, 400)); };
    const QRectF bounds = mPlotArea->rect().adjusted(3, 3, -3, -3);

    mPlotArea->ComputeAxisDropTarget(ZAxisUsage(), QPointF(Data().left() + 2, Data().center().y()), true);
    ASSERT_EQ(mPlotArea->GetDropTarget().mAction, ZPlotAreaDropTarget::NewAxis);
    // The arrow positions below are counted from this rectangle: the strip drawn in by 1 pixel and
    // held within the pane's margin of 3.
    QRectF area = mPlotArea->GetDropTarget().mArea.adjusted(1, 1, -1, -1).intersected(bounds);
    QImage image = render();
    // Left of the middle: the data area covers the right half of the strip.
    const int x = int(area.center().x()) - 2;
    // The shafts reach 25 pixels back from the tips, away from the middle.
    EXPECT_EQ(image.pixelColor(x, int(area.top() + 25 - 17)), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(x, int(area.bottom() - 25 + 17)), QColor(Qt::yellow));
    // The tip lies 25 pixels in from the end. 17 pixels before it, at top + 8, is shaft; 17 pixels
    // beyond it, at top + 42, there is no arrow.
    EXPECT_NE(image.pixelColor(x, int(area.top() + 25 + 17)), QColor(Qt::yellow));

    const QRectF independent = mPlotArea->GetIndependentAxis()->geometry();
    mPlotArea->ComputeAxisDropTarget(
        ZAxisUsage(), QPointF(independent.center().x(), independent.bottom()), true);
    ASSERT_EQ(mPlotArea->GetDropTarget().mAction, ZPlotAreaDropTarget::IndependentAxis);
    area = mPlotArea->GetDropTarget().mArea.adjusted(1, 1, -1, -1).intersected(bounds);
    image = render();
    // One arrow stands in the middle and one a seventh of the width in from each side. In an area
    // 490 pixels wide they would be at 70, 245 and 420.
    const double seventh = area.width() / 7.0;
    for (const double arrowX : { area.center().x(), area.left() + seventh, area.right() - seventh }) {
        // 17 pixels above the strip, so this hits the shaft of an arrow that comes down from
        // above. Yellow blended over white keeps red at 255 and lowers only blue.
        const QColor shaft = image.pixelColor(int(arrowX), int(area.top() - 17));
        EXPECT_EQ(shaft.red(), 255) << arrowX;
        EXPECT_LT(shaft.blue(), 245) << "light yellow over white at " << arrowX;
        // Twenty pixels to the side the picture is still white, so these are separate arrows and
        // not a filled band.
        EXPECT_EQ(image.pixelColor(int(arrowX) + 20, int(area.top() - 17)), QColor(Qt::white)) << arrowX;
    }
}

// A dragged axis carries its render set and place; the description survives the drag data, and data
// without it, or cut short, reads as none.
TEST_F(DropTargetTest, AxisDragDescriptionsTravelInTheDragData)
{
    ZRenderSetDragInfo info = mPlotArea->GetRenderSetDragInfo(mLeft1);
    // The pane leaves its own index at -1. Whoever starts the drag fills it in, as the test does
    // below with 3.
    EXPECT_EQ(info.mPlotAreaIndex, -1);
    EXPECT_EQ(info.mRenderSetIndex, 1);
    EXPECT_EQ(info.mAxisRole, ZAxisUsage::LeftRole);
    EXPECT_EQ(info.mAxisIndex, 1);
    EXPECT_FALSE(info.mOnlyAxis);
    info.mPlotAreaIndex = 3;
    QMimeData data;
    info.Write(data);
    // Writes a second, separate format that holds only the pane's index, so it can be read without
    // the full description.
    ZRenderSetDragInfo::WritePlotAreaIndex(data, 3);
    ZRenderSetDragInfo read;
    ASSERT_TRUE(read.Read(data));
    EXPECT_EQ(read.mPlotAreaIndex, 3);
    EXPECT_EQ(read.mRenderSetIndex, 1);
    EXPECT_EQ(read.mAxisRole, 1);
    EXPECT_EQ(read.mAxisIndex, 1);
    EXPECT_FALSE(read.mOnlyAxis);
    int plotAreaIndex = -1;
    ASSERT_TRUE(ZRenderSetDragInfo::ReadPlotAreaIndex(data, plotAreaIndex));
    EXPECT_EQ(plotAreaIndex, 3);

    QByteArray shortBytes;
    // Two qint32 values make 8 bytes, the beginning of a description but not a whole one.
    QDataStream(&shortBytes, QIODevice::WriteOnly) << qint32(0) << qint32(1);
    for (const QByteArray& bytes : { QByteArray(), shortBytes }) {
        QMimeData broken;
        broken.setData(QStringLiteral("ZRenderSetDragInfo"), bytes);
        // left(2) gives two bytes of the short data, or none when the data is empty.
        broken.setData(QStringLiteral("ZPlotAreaDragInfo"), bytes.left(2));
        ZRenderSetDragInfo untouched;
        EXPECT_FALSE(untouched.Read(broken));
        // A failed read leaves the axis index at its default of -1, which names no axis.
        EXPECT_EQ(untouched.mAxisIndex, -1);
        EXPECT_FALSE(ZRenderSetDragInfo::ReadPlotAreaIndex(broken, plotAreaIndex));
    }

    // The only dependent axis of a pane, and an axis that is not the pane's.
    ConcretePlotArea single(nullptr, nullptr);
    ZLinearAxis* only = single.AddAxisWithRenderSet(ZPlotArea::RightAxis);
    info = single.GetRenderSetDragInfo(only);
    EXPECT_TRUE(info.mOnlyAxis);
    EXPECT_EQ(info.mAxisRole, ZAxisUsage::RightRole);
    // mLeft0 belongs to the fixture's pane. Asked about it, this pane answers with no render set
    // and no role, so a caller can tell that there is nothing to drag.
    info = single.GetRenderSetDragInfo(mLeft0);
    EXPECT_EQ(info.mRenderSetIndex, -1);
    EXPECT_EQ(info.mAxisRole, ZAxisUsage::NoRole);
}

} // namespace
