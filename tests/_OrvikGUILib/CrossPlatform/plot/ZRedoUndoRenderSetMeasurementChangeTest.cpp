/*
 * Runs the undo steps that change or add a render set's measurement and checks who holds the
 * renderers at each moment. The fixture shows a measurement of two runs, and a test then makes a
 * step, calls redo first and undo after it. Redo moves the old renderers from the render set into
 * the step's lists, and undo hands them back and holds the new ones instead. Names and Lists turn
 * those lists into text relative to mBefore, so mBefore has to be filled before the first redo.
 * Other tests send owner notices to the step, or delete the render set and axis while the step
 * lives on.
 */
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddData.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Starts with the first measurement shown through two renderers and the second registered but not
// shown, so that a change has something to swap in.
class MeasurementChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        // The repository has to exist before Register, which reaches it through Instance().
        ZDataRepository::CreateInstance();
        mPlotArea.mBehavior = 2;
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
        // The run counts differ on purpose: two renderers before a change and one after it, so a
        // list size alone tells which measurement is shown.
        mFirst = Register(2);
        mSecond = Register(1);
        mRenderSet->AddInput(Wide(mFirst), true, false);
    }
    void TearDown() override
    {
        // Teardown goes against the order of construction. The command may still hold renderers,
        // so it and the render set go before the repository with the measurements.
        mCommand.reset();
        mRenderSet.reset();
        ZDataRepository::DestroyInstance();
    }

    // Makes a measurement with runs numbered from 1 to the given count; Register(3) adds 1, 2 and
    // 3. The repository is handed the measurement, and the tests keep a plain pointer that they do
    // not delete.
    TestDataMeasurement* Register(int runs)
    {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        for (int number = 1; number <= runs; ++number)
            measurement->Add(number, 1);
        return measurement;
    }
    // A token that names the measurement but no data set, and so stands for all of its runs:
    // adding Wide(mFirst) gives two renderers. The type has to match the 1007 that Register
    // passes.
    static ZDataToken Wide(TestDataMeasurement* measurement)
    {
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        return token;
    }

    // Renderers by their place in the render set before the change ("0", "1"), strangers "?".
    QString Names(const QList<ZTwoDimensionDataRender*>& list) const
    {
        QStringList names;
        for (ZTwoDimensionDataRender* renderer : list) {
            // indexOf gives -1 for a renderer that was not shown before the change. With mBefore
            // holding a and b, the list b, a becomes "1 0", and a renderer made by the command
            // becomes "?".
            const int index = mBefore.indexOf(renderer);
            names << (index < 0 ? QStringLiteral("?") : QString::number(index));
        }
        return names.join(QLatin1Char(' '));
    }
    // One line of text for the four lists, so that a single comparison also catches a renderer
    // listed twice or in the wrong list. An empty list reads "old[]". The command must exist.
    QString Lists() const
    {
        return QStringLiteral("old[%1] oldDeleted[%2] new[%3] newDeleted[%4]")
            .arg(Names(mCommand->GetOldRenderers()), Names(mCommand->GetOldDeletedRenderers()),
                Names(mCommand->GetNewRenderers()), Names(mCommand->GetNewDeletedRenderers()));
    }

    // Declared before the render set that is given its address, so it is destroyed after it.
    TestPlotArea mPlotArea;
    std::unique_ptr<ZRenderSet> mRenderSet;
    std::unique_ptr<ZRedoUndoRenderSetMeasurementChange> mCommand;
    // Borrowed from the repository and valid until DestroyInstance.
    TestDataMeasurement* mFirst = nullptr;
    TestDataMeasurement* mSecond = nullptr;
    // A snapshot of pointers without ownership. Once the command that holds the renderers is
    // dropped, the entries may be compared but not followed.
    QList<ZTwoDimensionDataRender*> mBefore;
};

// Follows the two old renderers and the one new renderer through redo, undo, redo and the end of
// the command, checking list contents, owner and visibility on the way.
TEST_F(MeasurementChangeTest, RedoAndUndoHandTheRenderersBetweenRenderSetAndCommand)
{
    mBefore = mRenderSet->GetRenderers();
    ASSERT_EQ(mBefore.size(), 2);
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        mRenderSet.get(), Wide(mSecond), ZDataToken(), QStringLiteral("change"));

    mCommand->redo();
    // Both old renderers are with the command in their former order. The new list is empty,
    // because the new renderer now belongs to the render set.
    EXPECT_EQ(Lists(), "old[0 1] oldDeleted[] new[] newDeleted[]");
    for (ZTwoDimensionDataRender* renderer : mBefore) {
        // While held, a renderer names the command as its owner, so its notices arrive there and
        // not at the render set; it is also hidden.
        EXPECT_EQ(renderer->GetOwner(), mCommand.get());
        EXPECT_FALSE(renderer->mShowRenderer);
    }
    // The second measurement has one run, hence one renderer.
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* made = mRenderSet->GetRenderers().first();
    EXPECT_EQ(made->GetDataToken().GetEUID(), mSecond->GetEUID());
    EXPECT_EQ(mRenderSet->GetDependentToken().GetEUID(), mSecond->GetEUID());

    mCommand->undo();
    // The lists have swapped roles: the renderer made by redo is held now, and it reads "?"
    // because it is not in mBefore.
    EXPECT_EQ(Lists(), "old[] oldDeleted[] new[?] newDeleted[]");
    // Compares pointers and order, so renderers made afresh for the same runs would fail here.
    EXPECT_EQ(mRenderSet->GetRenderers(), mBefore);
    EXPECT_EQ(mBefore.first()->GetOwner(), mRenderSet.get());
    EXPECT_TRUE(mBefore.first()->mShowRenderer);
    EXPECT_EQ(made->GetOwner(), mCommand.get());

    // The next redo gives back the renderer made by the first, not a new one.
    mCommand->redo();
    EXPECT_EQ(mRenderSet->GetRenderers(), QList<ZTwoDimensionDataRender*>({ made }));
    // Dropping the command now deletes the two old renderers (the sanitizer reports a leak otherwise).
    mCommand.reset();
    // The renderer on show belongs to the render set, so it survives the command.
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
}

// One row of the notice tests: the notices to send, and the lists and ownership expected
// afterwards.
struct OwnerCase
{
    const char* mName;
    // Gets the command through its owner interface, the two renderers it holds and one that it
    // does not hold.
    std::function<void(ITwoDimensionDataRendererOwner&, ZTwoDimensionDataRender* first,
        ZTwoDimensionDataRender* second, ZTwoDimensionDataRender* stranger)>
        mSteps;
    // Expected text of Lists(), with the numbers being places in mBefore.
    const char* mLists;
    // Whether the first renderer still names the command as its owner afterwards.
    bool mFirstOwned;
};

class MeasurementChangeOwnerTest : public MeasurementChangeTest,
                                   public ::testing::WithParamInterface<OwnerCase>
{
};

// Brings the command into the state after redo, where it holds both old renderers, then lets the
// case send its notices and compares the outcome.
TEST_P(MeasurementChangeOwnerTest, ListsAfterTheNotices)
{
    const OwnerCase& c = GetParam();
    mBefore = mRenderSet->GetRenderers();
    ASSERT_EQ(mBefore.size(), 2);
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        mRenderSet.get(), Wide(mSecond), ZDataToken(), QStringLiteral("change"));
    mCommand->redo();
    // The renderer made for the new measurement stays with the render set: a stranger to the command.
    ZTwoDimensionDataRender* stranger = mRenderSet->GetRenderers().value(0);
    // value(0) gives null on an empty list, which ends the test here before the steps use the
    // pointer.
    ASSERT_NE(stranger, nullptr);

    c.mSteps(*mCommand, mBefore[0], mBefore[1], stranger);

    EXPECT_EQ(Lists(), c.mLists);
    EXPECT_EQ(mBefore[0]->GetOwner() == mCommand.get(), c.mFirstOwned);
    EXPECT_EQ(stranger->GetOwner(), mRenderSet.get());
    if (!c.mFirstOwned) {
        // Out of the lists: the command must not delete it when it goes.
        mCommand.reset();
        // The order matters: if the command still listed this renderer, it would already have
        // deleted it and this would free it a second time.
        delete mBefore[0];
    }
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Notices, MeasurementChangeOwnerTest,
    ::testing::Values(OwnerCase { "DeletedThenRestoredReturnsAtTheEnd",
                          [](auto& owner, auto* first, auto*, auto*) {
                              // Deletion moves renderer 0 aside and leaves "1"; restoration
                              // appends it, giving "1 0". The former place is not kept.
                              owner.OnRendererDataSetDeleted(first);
                              owner.OnRendererDataSetRestored(first);
                          },
                          "old[1 0] oldDeleted[] new[] newDeleted[]", true },
        OwnerCase { "DeletedStaysAsideHeldAndOwned",
            [](auto& owner, auto* first, auto*, auto*) { owner.OnRendererDataSetDeleted(first); },
            "old[1] oldDeleted[0] new[] newDeleted[]", true },
        OwnerCase { "DeletedTwiceChangesNothingMore",
            [](auto& owner, auto* first, auto*, auto*) {
                // The first notice moves renderer 0 into the deleted list. The second must neither
                // list it again nor drop it, since a double entry would mean a double delete
                // later.
                owner.OnRendererDataSetDeleted(first);
                owner.OnRendererDataSetDeleted(first);
            },
            "old[1] oldDeleted[0] new[] newDeleted[]", true },
        OwnerCase { "RemovedLeavesWithoutOwner",
            [](auto& owner, auto* first, auto*, auto*) { owner.OnRendererRemoved(first, ZDataToken()); },
            "old[1] oldDeleted[] new[] newDeleted[]", false },
        OwnerCase { "RemovedWhileAsideLeavesWithoutOwner",
            [](auto& owner, auto* first, auto*, auto*) {
                // By the time of the removal the renderer sits in the deleted list, so the command
                // has to look there too and not just among the old ones.
                owner.OnRendererDataSetDeleted(first);
                owner.OnRendererRemoved(first, ZDataToken());
            },
            "old[1] oldDeleted[] new[] newDeleted[]", false },
        OwnerCase { "StrangerAndNullChangeNoList",
            [](auto& owner, auto*, auto*, auto* stranger) {
                // The cast gives both elements one type, which the braced list needs. Each notice
                // has to cope with null and with a renderer that the command does not hold.
                for (ZTwoDimensionDataRender* renderer :
                    { stranger, static_cast<ZTwoDimensionDataRender*>(nullptr) }) {
                    owner.OnRendererDataSetDeleted(renderer);
                    owner.OnRendererDataSetRestored(renderer);
                    owner.OnRendererRemoved(renderer, ZDataToken());
                }
            },
            "old[0 1] oldDeleted[] new[] newDeleted[]", true },
        OwnerCase { "OtherNoticesChangeNothing",
            [](auto& owner, auto* first, auto*, auto*) {
                // These notices concern neither deletion, restoration nor removal, so a held
                // renderer stays where it is. Even the one about creation must not list it a
                // second time.
                const QUuid euid = first->GetDataToken().GetEUID();
                owner.OnRendererVisibilityChanged(first, first->GetDataToken(), true);
                owner.OnRendererLockChanged(first, first->GetDataToken(), true);
                owner.OnRendererActiveChanged(first, true);
                owner.OnRendererSelected(first, true, true, false);
                owner.OnRendererCreated(first);
                owner.OnRendererDataChanged(first, 6);
                owner.OnShowConnectingLinesChanged(euid, false);
                owner.OnMasterOpacityChanged(euid, 3.0);
                owner.OnDataSymbolChanged(euid, ZDataSymbol());
            },
            "old[0 1] oldDeleted[] new[] newDeleted[]", true }),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.mName); });

// A held renderer still puts questions to its owner, so the command has to answer the whole
// interface without a render set's state behind it.
TEST_F(MeasurementChangeTest, HeldRendererGetsTheInterfaceAnswers)
{
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        mRenderSet.get(), Wide(mSecond), ZDataToken(), QStringLiteral("change"));
    // Taken before redo, because afterwards the render set no longer lists it.
    ZTwoDimensionDataRender* held = mRenderSet->GetRenderers().first();
    mCommand->redo();
    ASSERT_EQ(held->GetOwner(), mCommand.get());
    // Reached through the renderer's own pointer, the way a renderer would call it, and not
    // through mCommand.
    ITwoDimensionDataRendererOwner& owner = *held->GetOwner();
    EXPECT_EQ(owner.GetRenderSetNumber(), 0);
    EXPECT_EQ(owner.GetShownRendererCount(), 0);
    EXPECT_TRUE(owner.IsShowingCurveFits());
    EXPECT_TRUE(owner.HoldsRenderer(held));
    EXPECT_EQ(owner.GetSharedAppearance(held->GetDataToken().GetEUID()), nullptr);
    EXPECT_TRUE(owner.GetSelectionTools(held).isEmpty());
}

// Unlike the notice cases, this raises the bundle's event, so it also covers the path from bundle
// to renderer to command.
TEST_F(MeasurementChangeTest, RendererWhoseDataSetIsDeletedTwiceWhileHeldIsFreedOnce)
{
    ZTwoDimensionDataRender* held = mRenderSet->GetRenderers().first();
    mBefore = mRenderSet->GetRenderers();
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        mRenderSet.get(), Wide(mSecond), ZDataToken(), QStringLiteral("change"));
    mCommand->redo();

    ZData::IDataBundle2D* bundle = held->GetBundle();
    // The second round meets a renderer that has already been set aside; the list must still show
    // 0 once.
    for (int notice = 0; notice < 2; ++notice) {
        ZData::ZInputDataSetDeletedEventArgs recoverable(1, held->GetDependentDataSetId(), nullptr, true);
        bundle->InputDataSetDeleted.Raise(*bundle, recoverable);
    }
    EXPECT_EQ(Lists(), "old[1] oldDeleted[0] new[] newDeleted[]");
    EXPECT_EQ(held->GetOwner(), mCommand.get());

    // The command deletes it exactly once; the render set never saw it again.
    mCommand.reset();
    // The pointer dangles from here on. contains compares addresses and does not follow them.
    EXPECT_FALSE(mRenderSet->GetRenderers().contains(held));
    EXPECT_FALSE(mRenderSet->GetParkedRenderers().contains(held));
}

// The undo stack may keep the command after the pane with its axes and render sets is gone.
TEST_F(MeasurementChangeTest, CommandHoldingRenderersOutlivesItsRenderSetAndAxis)
{
    // Made without a parent, so the test deletes it itself.
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    // A render set of the test's own, so that it can go before the command does.
    auto renderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    renderSet->SetDependentAxis(axis);
    renderSet->AddInput(Wide(mSecond), true, false);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    ASSERT_EQ(renderSet->GetRenderers().first()->GetDependentAxis(), axis);
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        renderSet.get(), Wide(mFirst), ZDataToken(), QStringLiteral("change"));
    mCommand->redo();
    ASSERT_EQ(mCommand->GetOldRenderers().size(), 1);
    // The held renderer has let go of the axis; otherwise it would keep a pointer to the axis
    // deleted next.
    EXPECT_EQ(mCommand->GetOldRenderers().first()->GetDependentAxis(), nullptr);

    delete axis;
    renderSet.reset();
    // Nothing to hand back to; the held renderer is deleted once with the command.
    mCommand->undo();
    // The undo has changed nothing: the renderer is still in the old list, so the command deletes
    // it below.
    EXPECT_EQ(mCommand->GetOldRenderers().size(), 1);
    mCommand.reset();
}

// An add-data step that holds the renderers it took out outlives the render set and the axis: it
// does nothing more, and still deletes what it holds (ASan).
TEST_F(MeasurementChangeTest, AddDataStepHoldingRenderersOutlivesItsRenderSetAndAxis)
{
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    auto renderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    renderSet->SetDependentAxis(axis);
    // A local object, destroyed at the end of the test when render set and axis are long gone.
    // That is when the held renderers are deleted.
    ZRedoUndoRenderSetAddData step(renderSet.get(), Wide(mFirst), QStringLiteral("first"));
    step.redo();
    // A copy of the list, taken while shown, to compare with what the step holds after undo.
    const QList<ZTwoDimensionDataRender*> made = renderSet->GetRenderers();
    ASSERT_EQ(made.size(), 2);
    step.undo();
    EXPECT_EQ(step.GetHeldRenderers(), made);
    EXPECT_TRUE(step.OwnsRenderers());
    EXPECT_FALSE(renderSet->IsTokenDisplayed(Wide(mFirst)));
    for (ZTwoDimensionDataRender* renderer : made) {
        EXPECT_EQ(renderer->GetOwner(), &step);
        EXPECT_EQ(renderer->GetDependentAxis(), nullptr);
    }
    step.redo();
    EXPECT_EQ(renderSet->GetRenderers(), made);
    EXPECT_TRUE(renderSet->IsTokenDisplayed(Wide(mFirst)));
    // Undone once more so that the step holds the renderers when the render set goes.
    step.undo();

    delete axis;
    renderSet.reset();
    // Neither call has a render set to work on, and the held list has to come through both
    // unchanged.
    step.redo();
    step.undo();
    EXPECT_EQ(step.GetHeldRenderers(), made);
}

// Each measurement keeps its own look across the change: what the old one looked like when it left
// comes back on undo, what the new one was given while shown comes back on the next redo.
TEST_F(MeasurementChangeTest, EachMeasurementsAppearanceComesBackWithIt)
{
    auto restyle = [&](TestDataMeasurement* measurement, int size) {
        ZDataRenderBasicProperties record;
        record.mDataSymbolSize = size;
        mRenderSet->SetRendererAppearance(measurement->GetEUID(), &record);
    };
    // -1 stands for a measurement without a record, so a lost appearance shows as a wrong number
    // and not as a null access.
    auto size = [&](TestDataMeasurement* measurement) {
        const ZDataRenderBasicProperties* record = mRenderSet->GetRendererAppearance(measurement->GetEUID());
        return record ? record->mDataSymbolSize : -1;
    };
    // Set before the change: this 9 is what redo has to save and undo has to bring back.
    restyle(mFirst, 9);
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        mRenderSet.get(), Wide(mSecond), ZDataToken(), QStringLiteral("change"));

    mCommand->redo();
    // Redo saves a record for the outgoing measurement alone, keyed by its identifier.
    EXPECT_EQ(mCommand->GetPropertiesAtRedo().keys(), QList<QUuid> { mFirst->GetEUID() });
    // Overwrites the look of the measurement that is not shown. Undo must replace this 3 by the
    // saved 9, while the 11 below is what undo has to save for the next redo.
    restyle(mFirst, 3);
    restyle(mSecond, 11);
    mCommand->undo();
    EXPECT_EQ(size(mFirst), 9);
    // The saved records are used up by the undo, so the next redo starts from an empty map.
    EXPECT_TRUE(mCommand->GetPropertiesAtRedo().isEmpty());
    // The same check the other way round: redo must replace this 4 by the 11 saved at undo.
    restyle(mSecond, 4);
    mCommand->redo();
    EXPECT_EQ(size(mSecond), 11);
    EXPECT_TRUE(mCommand->GetPropertiesAtUndo().isEmpty());
    // A copy is kept, never the render set's own record.
    EXPECT_NE(mCommand->GetPropertiesAtRedo().value(mFirst->GetEUID()),
        mRenderSet->GetRendererAppearance(mFirst->GetEUID()));
}

TEST_F(MeasurementChangeTest, ThePlotAreaHearsOfTheMeasurementShownAfterEachStep)
{
    // The token handed in as the third argument is the one undo reports back, so it is compared
    // whole, while redo is compared by measurement.
    const ZDataToken request = Wide(mFirst);
    mCommand = std::make_unique<ZRedoUndoRenderSetMeasurementChange>(
        mRenderSet.get(), Wide(mSecond), request, QStringLiteral("change"));
    // Drops what setting up the fixture reported, so the entries below come from the steps.
    mPlotArea.mFirstInputTokens.clear();

    mCommand->redo();
    // last() on an empty list is not allowed, hence the assertion.
    ASSERT_FALSE(mPlotArea.mFirstInputTokens.isEmpty());
    EXPECT_EQ(mPlotArea.mFirstInputTokens.last().GetEUID(), mSecond->GetEUID());
    mCommand->undo();
    EXPECT_EQ(mPlotArea.mFirstInputTokens.last(), request);
}

// Lets the same test run over both kinds of step that can show a measurement for the first time.
struct RunListCase
{
    const char* mName;
    // Makes the step that shows the measurement.
    std::function<QUndoCommand*(ZRenderSet*, const ZDataToken&)> mMake;
};

class RunListTest : public MeasurementChangeTest, public ::testing::WithParamInterface<RunListCase>
{
};

// The plot area may name the runs that a newly shown measurement gets renderers for.
TEST_P(RunListTest, OnlyTheRunsThePlotAreaListsGetRenderers)
{
    TestDataMeasurement* third = Register(3);
    QList<QUuid> runs;
    third->GetDataSetIds(runs, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(runs.size(), 3);
    ZAvailableDataSetListItem entry;
    // The middle of three runs: showing all of them, or just taking the first or the last, would
    // fail.
    entry.mIdentifier = runs.at(1);
    mPlotArea.mRunList = { entry };
    mPlotArea.mRunListValid = true;

    std::unique_ptr<QUndoCommand> step(GetParam().mMake(mRenderSet.get(), Wide(third)));
    step->redo();

    QList<QUuid> shown;
    for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers()) {
        // The add-data step leaves the two renderers of the first measurement in place, so the
        // list has to be narrowed to the new measurement.
        if (renderer->GetDataToken().GetEUID() == third->GetEUID())
            shown << renderer->GetDataToken().GetDataSetID();
    }
    EXPECT_EQ(shown, QList<QUuid> { runs.at(1) });
    // Takes the new renderer back out of the render set before the step goes at the end of the
    // test.
    step->undo();
}

INSTANTIATE_TEST_SUITE_P(Steps, RunListTest,
    ::testing::Values(RunListCase { "MeasurementChange",
                          [](ZRenderSet* renderSet, const ZDataToken& token) -> QUndoCommand* {
                              return new ZRedoUndoRenderSetMeasurementChange(
                                  renderSet, token, ZDataToken(), QStringLiteral("change"));
                          } },
        RunListCase { "AddData",
            [](ZRenderSet* renderSet, const ZDataToken& token) -> QUndoCommand* {
                return new ZRedoUndoRenderSetAddData(renderSet, token, QStringLiteral("add"));
            } }),
    [](const ::testing::TestParamInfo<RunListCase>& info) { return std::string(info.param.mName); });

} // namespace
