/*
 * Creates, deletes and replaces the axes of a plot area together with the render sets that belong
 * to them, and checks that undo and redo bring back the very same objects. Each fixture test
 * starts with a fresh repository, undo stack and plot area with one left axis, then judges a step
 * by the stack's active index, the undo text and the plot area's axis and render set lists. A
 * recording owner notes what the plot area reports to it. Ownership is checked through weak
 * lifetimes, because a step on the stack can hold a render set that the plot area no longer lists.
 * The last test drives the two render set commands directly, without the fixture.
 */
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetDeletion.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QAction>
#include <QGraphicsScene>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class DependentAxisTest : public ::testing::Test
{
protected:
    // The repository and the stack must exist before the plot area is built. If the assertion
    // fails, gtest skips the test body but still runs TearDown, where deleting a null plot area
    // does nothing.
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        ZUndoStack::Initialize(true);
        mStack = ZUndoStack::Instance();
        mPlotArea = new ConcretePlotArea(nullptr, &mOwner);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 600, 400));
        // Every run of a measurement shows.
        mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
        // This first axis is not an undo step: the tests count an active index of 1 after their
        // own first change.
        mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    }
    // The stack goes first, while the plot area and the repository that its steps refer to still
    // exist; the repository goes last. A test may already have destroyed the stack or the plot
    // area, so both are torn down in a way that allows for it.
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        delete mPlotArea.data();
        ZDataRepository::DestroyInstance();
    }

    // A measurement with that many recorded runs; the token names all of them.
    ZDataToken Measured(int runs)
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        // Runs are numbered from 1 and hold three value pairs each. Run 2, for example, gets (0,
        // 0), (1, 2) and (2, 4).
        for (int number = 1; number <= runs; ++number) {
            ZDataSet* run = measurement->Add(number);
            for (int index = 0; index < 3; ++index)
                run->AppendValue(ZDataValue::MakeSet(index), ZDataValue::MakeSet(index * number),
                    ZDataSet::EditPolicy::Forced);
        }
        // The token carries the measurement's id and no run number, so with the behavior chosen in
        // SetUp one token for Measured(2) leads to two renderers.
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        return token;
    }

    // The text of the step that an undo would take back.
    QString UndoText()
    {
        // The action is a child of this local object and dies with it on return; the text has been
        // copied out by then. The section from index 1 on drops the first word, the verb in front
        // of the step's name.
        QObject parent;
        return mStack->CreateUndoAction(&parent, QString())->text().section(QLatin1Char(' '), 1);
    }

    // Also true for a render set without renderers, so compare the renderer list first, as the
    // caller does.
    static bool AllShownAndActive(const ZRenderSet* renderSet)
    {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (!renderer->mShowRenderer || !renderer->mActive)
                return false;
        }
        return true;
    }

    ZDataRepository* mRepository = nullptr;
    ZUndoStack* mStack = nullptr;
    // Declared before the scene and therefore destroyed after it, so the owner outlives whatever
    // the scene still holds.
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    // Becomes null by itself when the plot area is deleted; TearDown and the test that deletes the
    // plot area early rely on this.
    QPointer<ConcretePlotArea> mPlotArea;
    // The left axis from SetUp. It has to be fetched again whenever a test builds a new plot area.
    ZLinearAxis* mAxis = nullptr;
};

// The new axis and its render set come and go together; a redo brings back the same renderers.
TEST_F(DependentAxisTest, NewAxisWithDataIsOneUndoStep)
{
    const ZDataToken token = Measured(2);
    ZLinearAxis* axis
        = mPlotArea->CreateDependentAxisWithData(token, ZAxisUsage(mPlotArea, ZAxisUsage::RightRole, 0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Create Dependent Axis with Data"));
    EXPECT_EQ(mPlotArea->GetRightAxes(), QList<ZLinearAxis*>({ axis }));
    EXPECT_TRUE(axis->isVisible());
    EXPECT_EQ(mPlotArea->GetPrimaryDependentAxis(), mAxis);
    // With two dependent axes the new one does not snap to zero. After the undo below, mAxis is
    // alone again and does.
    EXPECT_FALSE(axis->IsSnapToZero());
    ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(axis);
    ASSERT_NE(renderSet, nullptr);
    EXPECT_EQ(mPlotArea->GetRenderSets().size(), 2);
    EXPECT_TRUE(renderSet->IsTokenDisplayed(token));
    // Taken before the undo, so that the comparison after the redo is one of pointers: equal lists
    // mean the same renderer objects, not equal new ones.
    const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 2);

    // The undone step keeps the axis and its render set alive, which is why both can still be
    // queried here.
    mStack->Undo();
    EXPECT_TRUE(mPlotArea->GetRightAxes().isEmpty());
    EXPECT_FALSE(axis->isVisible());
    EXPECT_EQ(mPlotArea->GetRenderSets().size(), 1);
    EXPECT_FALSE(renderSet->IsTokenDisplayed(token));
    EXPECT_TRUE(renderSet->GetRenderers().isEmpty());
    EXPECT_TRUE(mAxis->IsSnapToZero()) << "one dependent axis left";

    mStack->Redo();
    EXPECT_EQ(mPlotArea->GetRightAxes(), QList<ZLinearAxis*>({ axis }));
    EXPECT_EQ(mPlotArea->FindRenderSetOfAxis(axis), renderSet);
    EXPECT_EQ(renderSet->GetRenderers(), renderers) << "no renderer made again";
    EXPECT_TRUE(AllShownAndActive(renderSet));

    // Undone and dropped from the stack: the command deletes the render set it holds (ASan).
    mStack->Undo();
    // From here on renderSet is a dangling pointer; only the plot area may be asked.
    mStack->Clear();
    EXPECT_EQ(mPlotArea->GetRenderSets().size(), 1);
}

TEST_F(DependentAxisTest, DeletingAnAxisTakesItsRenderSetAlongAndUndoShowsWhatWasShown)
{
    const ZDataToken token = Measured(2);
    // Position -1 puts the axis behind the existing ones, giving { mAxis, axis }; position 0 would
    // put it in front.
    ZLinearAxis* axis
        = mPlotArea->CreateDependentAxisWithData(token, ZAxisUsage(mPlotArea, ZAxisUsage::LeftRole, -1));
    ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(axis);
    ASSERT_NE(renderSet, nullptr);
    ZTwoDimensionDataRender* hidden = renderSet->GetRenderers().first();
    // One of the two renderers is hidden beforehand, so an undo that simply showed them all would
    // fail below.
    hidden->SetShown(false);
    // Drops the entries made by the creation, so that those found later come from the deletion and
    // its undo.
    mOwner.mLog.clear();

    ASSERT_TRUE(mPlotArea->DeleteDependentAxis(axis));
    EXPECT_EQ(mStack->ActiveIndex(), 2);
    EXPECT_EQ(UndoText(), QStringLiteral("ZRS Render Set Deletion"));
    EXPECT_EQ(mPlotArea->GetLeftAxes(), QList<ZLinearAxis*>({ mAxis }));
    EXPECT_FALSE(mPlotArea->GetRenderSets().contains(renderSet));
    EXPECT_FALSE(renderSet->IsActive());
    for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers())
        EXPECT_FALSE(renderer->mShowRenderer);
    EXPECT_TRUE(mOwner.mLog.contains(QStringLiteral("render set removed")));

    mStack->Undo();
    EXPECT_EQ(mPlotArea->GetLeftAxes(), QList<ZLinearAxis*>({ mAxis, axis }));
    EXPECT_EQ(mPlotArea->FindRenderSetOfAxis(axis), renderSet);
    EXPECT_TRUE(renderSet->IsActive());
    EXPECT_FALSE(hidden->mShowRenderer) << "hidden before the deletion, hidden after its undo";
    EXPECT_TRUE(renderSet->GetRenderers().last()->mShowRenderer);
    EXPECT_TRUE(mOwner.mLog.contains(QStringLiteral("render set added")));

    // The last dependent axis and a stranger cannot be deleted; nothing is recorded.
    ASSERT_TRUE(mPlotArea->DeleteDependentAxis(axis));
    // Created but never inserted, so the plot area does not list it among its axes.
    ZLinearAxis* stranger = mPlotArea->CreateLinearAxis(false);
    // The cast gives the null entry the same type as the others, without which the braced list has
    // no single element type. The index stays at 2: the undo went back to 1, and the repeated
    // deletion replaced the undone one.
    for (ZLinearAxis* refused : { mAxis, stranger, static_cast<ZLinearAxis*>(nullptr) }) {
        EXPECT_FALSE(mPlotArea->DeleteDependentAxis(refused));
        EXPECT_EQ(mStack->ActiveIndex(), 2);
    }
    ASSERT_TRUE(mPlotArea->CanDeleteAxis() == false);
}

// The axis an axis's own button asks for: empty, on the side with fewer axes.
TEST_F(DependentAxisTest, AnEmptyAxisGoesToTheSideWithFewerAxes)
{
    // One axis on the left and none on the right, so the new one goes right.
    ZLinearAxis* axis = mPlotArea->CreateDependentAxisWithDataAtDefaultSide();
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(mPlotArea->GetRightAxes(), QList<ZLinearAxis*>({ axis }));
    ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(axis);
    ASSERT_NE(renderSet, nullptr);
    EXPECT_TRUE(renderSet->GetDependentToken().GetEUID().isNull());
    EXPECT_TRUE(renderSet->GetRenderers().isEmpty());
    mStack->Undo();
    EXPECT_TRUE(mPlotArea->GetRightAxes().isEmpty());
    EXPECT_EQ(mPlotArea->GetRenderSets().size(), 1);
}

// The axis without a render set of its own goes with the plain axis text.
TEST_F(DependentAxisTest, AnAxisWithoutRenderSetIsDeletedUnderTheAxisText)
{
    ZLinearAxis* bare = mPlotArea->CreateLinearAxis(false);
    mPlotArea->InsertAxis(bare, ZPlotArea::RightAxis, 0);
    // Allowed because mAxis remains as a second dependent axis.
    ASSERT_TRUE(mPlotArea->DeleteDependentAxis(bare));
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Linear Axis Deletion"));
    EXPECT_TRUE(mPlotArea->GetRightAxes().isEmpty());
    mStack->Undo();
    EXPECT_EQ(mPlotArea->GetRightAxes(), QList<ZLinearAxis*>({ bare }));
}

// Without an undo stack the steps are done for good; a deleted render set is deleted at once.
TEST_F(DependentAxisTest, WithoutUndoStackTheChangesAreFinal)
{
    ZUndoStack::DestroyInstance();
    // The fixture's pointer would otherwise dangle. TearDown calls DestroyInstance once more,
    // which has to be harmless.
    mStack = nullptr;
    ZLinearAxis* axis
        = mPlotArea->CreateDependentAxisWithData(Measured(1), ZAxisUsage(mPlotArea, ZAxisUsage::LeftRole, 0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(mPlotArea->GetLeftAxes(), QList<ZLinearAxis*>({ axis, mAxis }));
    ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(axis);
    ASSERT_NE(renderSet, nullptr);
    EXPECT_EQ(renderSet->GetRenderers().size(), 1);
    // Watches the render set without owning it, so its end can be checked without touching the
    // freed object.
    const std::weak_ptr<void> lifetime = renderSet->GetLifetime();
    ASSERT_TRUE(mPlotArea->DeleteDependentAxis(axis));
    EXPECT_TRUE(lifetime.expired());
    EXPECT_EQ(mPlotArea->GetLeftAxes(), QList<ZLinearAxis*>({ mAxis }));
}

// The axis's add and remove buttons reach the plot area through the render set that owns the axis;
// the last dependent axis stays, and a render set without plot area passes nothing on.
TEST_F(DependentAxisTest, AxisButtonsAddAndRemoveAxesThroughTheRenderSet)
{
    mAxis->SlotAddAxis();
    ASSERT_EQ(mPlotArea->GetRightAxes().size(), 1);
    ZLinearAxis* added = mPlotArea->GetRightAxes().first();
    EXPECT_EQ(added->GetOwner(), mPlotArea->FindRenderSetOfAxis(added));
    EXPECT_EQ(mStack->ActiveIndex(), 1);

    added->SlotRemoveAxis();
    EXPECT_TRUE(mPlotArea->GetRightAxes().isEmpty());
    EXPECT_EQ(mStack->ActiveIndex(), 2);
    // A refused removal changes neither the axes nor the stack.
    mAxis->SlotRemoveAxis();
    EXPECT_EQ(mPlotArea->GetLeftAxes(), QList<ZLinearAxis*>({ mAxis }));
    EXPECT_EQ(mStack->ActiveIndex(), 2) << "the last dependent axis stays";

    ZRenderSet alone(nullptr, nullptr);
    alone.AddAxis();
    alone.RemoveAxis(mAxis);
    EXPECT_EQ(mStack->ActiveIndex(), 2);

    // Takes back the removal, not the addition, so the same axis object returns.
    mStack->Undo();
    EXPECT_EQ(mPlotArea->GetRightAxes(), QList<ZLinearAxis*>({ added }));
}

// What an axis's menu may offer, asked of the axis's own owner: the render set passes the remove and
// move questions to its plot area; the plot area answers for its independent axis.
TEST_F(DependentAxisTest, AxisOwnersAnswerWhatTheAxisMenuMayOffer)
{
    ILinearAxisOwner* first = mAxis->GetOwner();
    ILinearAxisOwner* plotArea = mPlotArea->GetIndependentAxis()->GetOwner();
    // The cast converts to the interface base, so that both sides are compared as the same pointer
    // type.
    ASSERT_EQ(plotArea, static_cast<ILinearAxisOwner*>(mPlotArea.data()));
    ASSERT_NE(first, plotArea);
    EXPECT_FALSE(first->CanRemoveAxis(mAxis)) << "the only dependent axis";
    EXPECT_FALSE(plotArea->CanRemoveAxis(mAxis));
    EXPECT_FALSE(first->CanMoveAxisLeft(mAxis));
    EXPECT_TRUE(first->CanMoveAxisRight(mAxis));

    // A second dependent axis makes removal possible, so all three owners now answer yes where two
    // said no above.
    ZLinearAxis* right = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ILinearAxisOwner* second = right->GetOwner();
    for (ILinearAxisOwner* owner : { first, second, plotArea }) {
        EXPECT_TRUE(owner->CanRemoveAxis(right));
        EXPECT_TRUE(owner->CanAddAxis());
        EXPECT_TRUE(owner->CanAddPlotArea());
        EXPECT_TRUE(owner->ShowsIndependentAxisButtons());
        EXPECT_TRUE(owner->ShowsDependentAxisButtons());
    }
    EXPECT_TRUE(second->CanMoveAxisLeft(right));
    EXPECT_FALSE(second->CanMoveAxisRight(right));
    ZRenderSet alone(nullptr, nullptr);
    EXPECT_FALSE(alone.CanRemoveAxis(right));
    EXPECT_FALSE(alone.CanMoveAxisLeft(right));

    // Each answers its own number, and the data sources it shows on the axis.
    EXPECT_EQ(mPlotArea->objectName(), QStringLiteral("ZPlotArea%1").arg(plotArea->GetInstanceIdentifier()));
    EXPECT_NE(first->GetInstanceIdentifier(), second->GetInstanceIdentifier());
    QSet<QUuid> ids;
    plotArea->CollectDataSourceIds(ids);
    EXPECT_TRUE(ids.isEmpty()) << "no independent measurement yet";
    const ZDataToken time = Measured(1);
    mPlotArea->ReplaceAxisMeasurement(0, time);
    const ZDataToken shown = Measured(1);
    mPlotArea->FindRenderSetOfAxis(right)->AddInput(shown, true, false);
    plotArea->CollectDataSourceIds(ids);
    EXPECT_EQ(ids, QSet<QUuid>({ time.GetEUID() }));
    // Starts the second query from an empty set, so the exact comparison sees only this render
    // set's ids.
    ids.clear();
    second->CollectDataSourceIds(ids);
    EXPECT_EQ(ids, QSet<QUuid>({ shown.GetEUID() }));
}

// The line graph replaces the first left axis's or the independent axis's measurement through the
// plot area, one undo step each; with the owner's fixed independent range that axis shows 0 to 2.5.
TEST_F(DependentAxisTest, ReplacingAnAxisMeasurementThroughThePlotArea)
{
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    ASSERT_NE(independent, nullptr);
    // A range unlike the fixed one, so it shows whether the preset was applied.
    ASSERT_TRUE(independent->SetRange(-5.0, 5.0));
    ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(mAxis);
    const ZDataToken dependent = Measured(2);
    // Index 1 means the first left axis and 0 the independent axis; 2, tried below, matches none
    // and records nothing.
    mPlotArea->ReplaceAxisMeasurement(1, dependent);
    EXPECT_EQ(mStack->ActiveIndex(), 1);
    EXPECT_TRUE(renderSet->IsTokenDisplayed(dependent));
    EXPECT_EQ(renderSet->GetRenderers().size(), 2);
    EXPECT_DOUBLE_EQ(independent->GetMinimum(), -5.0) << "no fixed range";
    EXPECT_EQ(mPlotArea->mFixedRangePresets, 0);

    mOwner.mFixedIndependentRange = true;
    const ZDataToken time = Measured(1);
    mPlotArea->ReplaceAxisMeasurement(0, time);
    EXPECT_EQ(mStack->ActiveIndex(), 2);
    EXPECT_TRUE(UndoText().startsWith(QStringLiteral("ZPA Change Independent Axis from")));
    EXPECT_EQ(mPlotArea->GetIndependentToken().GetEUID(), time.GetEUID());
    EXPECT_EQ(independent->GetInputToken().GetEUID(), time.GetEUID());
    EXPECT_EQ(mOwner.mLastMeasurement.GetEUID(), time.GetEUID());
    EXPECT_DOUBLE_EQ(independent->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(independent->GetMaximum(), 2.5);
    EXPECT_EQ(mPlotArea->mFixedRangePresets, 1);

    mPlotArea->ReplaceAxisMeasurement(2, Measured(1));
    EXPECT_EQ(mStack->ActiveIndex(), 2) << "no such axis";

    // Steps come back in reverse: first the independent axis, whose owner is told of the null
    // token, then the dependent one.
    mStack->Undo();
    EXPECT_TRUE(mPlotArea->GetIndependentToken().GetEUID().isNull());
    EXPECT_TRUE(mOwner.mLastMeasurement.GetEUID().isNull());
    mStack->Undo();
    EXPECT_FALSE(renderSet->IsTokenDisplayed(dependent));
    EXPECT_TRUE(renderSet->GetRenderers().isEmpty());
    mStack->Redo();
    EXPECT_TRUE(renderSet->IsTokenDisplayed(dependent));
}

// Steps that hold a render set outlive the plot area: they use neither it nor the collector of the
// render set's aggregator afterwards, and still delete the render set they own (ASan).
TEST_F(DependentAxisTest, StepsKeepingARenderSetOutliveThePlotArea)
{
    // The two states in which a step owns a render set: a deletion that is done and a creation
    // that is undone.
    struct Case
    {
        const char* mName;
        bool mDeleteAfterCreating;
    };
    for (const Case& c : { Case { "deletion done", true }, Case { "creation undone", false } }) {
        SCOPED_TRACE(c.mName);
        // True in the second pass, since the first one deleted the plot area.
        if (!mPlotArea) {
            mPlotArea = new ConcretePlotArea(nullptr, &mOwner);
            mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
            mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        }
        ZLinearAxis* axis = mPlotArea->CreateDependentAxisWithData(Measured(2), ZAxisUsage(mPlotArea, 2, 0));
        ASSERT_NE(axis, nullptr);
        const std::weak_ptr<void> lifetime = mPlotArea->FindRenderSetOfAxis(axis)->GetLifetime();
        if (c.mDeleteAfterCreating)
            ASSERT_TRUE(mPlotArea->DeleteDependentAxis(axis));
        else
            mStack->Undo();
        delete mPlotArea.data();
        EXPECT_FALSE(lifetime.expired()) << "the step holds it";
        // After a deletion this undoes and redoes that step. After an undone creation the index is
        // already 0, so the undo finds nothing and the redo runs the creation without its plot
        // area.
        mStack->Undo();
        mStack->Redo();
        mStack->Clear();
        EXPECT_TRUE(lifetime.expired());
    }
}

// The commands are called directly, redo first as a stack does on push. Owning no render set, they
// have none to delete when they go out of scope.
TEST(RenderSetCommands, DoNothingWithoutPlotAreaOrRenderSet)
{
    UndoRenderSetCreation creation(nullptr, ZDataToken::Null(), nullptr);
    creation.redo();
    creation.undo();
    EXPECT_FALSE(creation.OwnsRenderSet());
    UndoRenderSetDeletion deletion(nullptr, nullptr);
    deletion.redo();
    deletion.undo();
    EXPECT_FALSE(deletion.OwnsRenderSet());
}

} // namespace
