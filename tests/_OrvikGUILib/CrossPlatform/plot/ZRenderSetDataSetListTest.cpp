#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <gtest/gtest.h>

#include "tests/_OrvikGUILib/CrossPlatform/plot/RenderSetFixture.h"

namespace {

// Two measurements with data sets named "2/1" and "2/2" each, both shown by the render set.
class RenderSetDataSetListTest : public RenderSetTest
{
protected:
    void SetUp() override
    {
        RenderSetTest::SetUp();
        ZUndoStack::Initialize(true);
        mPlotArea.mBehavior = 2;
        mFirst = Register({ 2, 2 });
        mSecond = Register({ 2, 2 });
        mRenderSet->AddInput(WideToken(mFirst), true, false);
        mRenderSet->AddInput(WideToken(mSecond), true, false);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        RenderSetTest::TearDown();
    }

    static ZAvailableDataSetListItem Entry(const QString& name)
    {
        ZAvailableDataSetListItem item;
        item.mKind = 1;
        item.mName = name;
        return item;
    }
    // The renderers in list order as "measurement:name", shown ones marked "*", locked ones "!".
    QStringList State() const
    {
        QStringList names;
        for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers()) {
            const QUuid euid = renderer->GetDataToken().GetEUID();
            ZDataSet* run = mRepository->GetDataSetOfToken(renderer->GetDataToken());
            QString name = QStringLiteral("%1:%2").arg(
                euid == mFirst->GetEUID() ? "A" : "B", run ? run->GetName() : QStringLiteral("?"));
            if (renderer->GetBasicProperties().mShowRenderer)
                name += QLatin1Char('*');
            if (renderer->GetBasicProperties().mLockRenderer)
                name += QLatin1Char('!');
            names << name;
        }
        return names;
    }
    // What a menu choice of the plot area does: one macro for the whole change.
    template <typename Change> void AsOneStep(Change change)
    {
        ZUndoStack::Instance()->BeginMacro(QStringLiteral("list change"));
        change();
        ZUndoStack::Instance()->EndMacro();
    }

    TestDataMeasurement* mFirst = nullptr;
    TestDataMeasurement* mSecond = nullptr;
};

TEST_F(RenderSetDataSetListTest, HidingADataSetByNameHidesItInEveryMeasurementAndUndoShowsItAgain)
{
    ASSERT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*" }));
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/1"), false, true); });
    EXPECT_EQ(State(), QStringList({ "A:2/1", "A:2/2*", "B:2/1", "B:2/2*" }));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*" }));
}

// Hidden, a run is inactive too; shown again it is active again (drawn in its colour, taken by the
// graph's tools), and the undo of the showing hides it inactive as before.
TEST_F(RenderSetDataSetListTest, ADataSetShownAgainAfterItWasHiddenIsActiveAgain)
{
    const auto active = [this] {
        QStringList flags;
        for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers())
            flags << (renderer->GetBasicProperties().mActive ? QStringLiteral("active")
                                                             : QStringLiteral("-"));
        return flags;
    };
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/1"), false, true); });
    EXPECT_EQ(active(), QStringList({ "-", "active", "-", "active" }));
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/1"), true, true); });
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*" }));
    EXPECT_EQ(active(), QStringList({ "active", "active", "active", "active" }));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(State(), QStringList({ "A:2/1", "A:2/2*", "B:2/1", "B:2/2*" }));
    EXPECT_EQ(active(), QStringList({ "-", "active", "-", "active" }));
}

// Hiding a locked data set unlocks it in the same step; unlocking alone is an undo step at once.
TEST_F(RenderSetDataSetListTest, LockingKeepsADataSetShownAndHidingALockedOneUnlocksIt)
{
    AsOneStep([&] { mRenderSet->SetDataSetLocked(Entry("2/2"), true, false); });
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*!", "B:2/1*", "B:2/2*!" }));

    // Under "latest only" showing one data set hides the others that are not locked.
    mPlotArea.mBehavior = 1;
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/1"), false, true); });
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/1"), true, true); });
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*!", "B:2/1*", "B:2/2*!" }));
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/2"), false, true); });
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2", "B:2/1*", "B:2/2" }));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*!", "B:2/1*", "B:2/2*!" }));

    mRenderSet->SetDataSetLocked(Entry("2/2"), false, false);
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*" }));
}

// A data set no renderer shows yet gets one per measurement that has it; undoing the step hides them
// again. A name no measurement knows changes nothing and still leaves the scale restoration.
TEST_F(RenderSetDataSetListTest, ShowingANewDataSetMakesItsRenderersAndAnUnknownNameChangesNothing)
{
    // New data sets that the plot area does not follow get no renderer.
    mPlotArea.mFollow = false;
    mFirst->Add(3, 2);
    mSecond->Add(3, 2);
    ASSERT_EQ(State().size(), 4);
    ZUndoStack* stack = ZUndoStack::Instance();
    AsOneStep([&] { mRenderSet->SetDataSetShown(Entry("2/3"), true, true); });
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*", "A:2/3*", "B:2/3*" }));
    stack->Undo();
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*", "A:2/3", "B:2/3" }));

    const int steps = stack->ActiveIndex();
    mRenderSet->SetDataSetShown(Entry("no such run"), true, true);
    EXPECT_EQ(State(), QStringList({ "A:2/1*", "A:2/2*", "B:2/1*", "B:2/2*", "A:2/3", "B:2/3" }));
    EXPECT_EQ(stack->ActiveIndex(), steps + 1);
}

} // namespace
