/*
 * The tests run an owner of graph tools over two plot areas, with a factory that makes recording
 * tools, and check what the owner lists, saves, reopens, forwards and deletes. Tools enter the
 * owner's list through its create calls; Saved writes that list to XML, and OpenTools turns the
 * XML back into tools. The tools log the calls they receive, so the expected string lists show
 * both which calls arrived and in what order. The owner needs its factory and its plot areas
 * before it can create or open a tool, and it has to go before the plot areas do.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ToolFocusChangedEventArgs.h"

#include "framework/core/events/ZOneArgDelegate.h"

#include "tests/support/LogCapture.h"
#include "tests/support/graphtools/SavingTestTool.h"
#include "tests/support/graphtools/TestSmartToolOwner.h"
#include "tests/support/plot/PlotAreaFixtures.h"

#include <QDomDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

namespace {

class SmartToolOwnerTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        mFirst = Make(&mOwner);
        mSecond = Make(&mOwner);
        // Type 1 is the one type with a creator; the tests use type 7 as an unknown one.
        mFactory.mCreators[1] = [](ZPlotArea* plotArea) { return new SavingTestTool(nullptr, plotArea); };
        mToolOwner = std::make_unique<TestSmartToolOwner>();
        mToolOwner->SetFactory(&mFactory);
        mToolOwner->mPlotAreas = { mFirst, mSecond };
    }
    // The owner goes first because its tools sit on the plot areas deleted next. A test that has
    // already reset it is fine, since resetting an empty unique_ptr does nothing.
    void TearDown() override
    {
        mToolOwner.reset();
        delete mFirst;
        delete mSecond;
        PlotAreaTest::TearDown();
    }

    // The cast is unchecked: it holds as long as creator 1 makes a RecordingGraphTool, and a null
    // from the owner would be dereferenced when the name is set. Pass a plot area and a name that
    // the test can recognise later.
    RecordingGraphTool* Add(ZPlotArea* plotArea, const QString& name)
    {
        auto* tool
            = static_cast<RecordingGraphTool*>(mToolOwner->CreateToolOnPlotArea(1, plotArea, QVariant()));
        tool->setObjectName(name);
        return tool;
    }
    // Each call needs a new document, since an XML document has a single root element. The order
    // of the list given to Save, mFirst then mSecond, is the order the tests expect of the
    // PlotArea elements.
    QDomElement Saved(QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("Graph"));
        document.appendChild(root);
        mToolOwner->Save(root, { mFirst, mSecond });
        return root;
    }

    // Raw pointers that TearDown deletes; a plot area made inside a test has to be deleted by that
    // test.
    ConcretePlotArea* mFirst = nullptr;
    ConcretePlotArea* mSecond = nullptr;
    // The owner is given this factory's address, so the factory is declared first and outlives it.
    TestGraphToolFactory mFactory;
    std::unique_ptr<TestSmartToolOwner> mToolOwner;
};

TEST_F(SmartToolOwnerTest, SavesToolsGroupedByPlotAreaAndOpensThemBackInPlace)
{
    // Without tools nothing is written, not even an empty SmartToolOwner element.
    QDomDocument empty;
    EXPECT_TRUE(Saved(empty).firstChildElement().isNull());

    Add(mSecond, QStringLiteral("b"));
    QDomDocument one;
    const QDomElement owner = Saved(one).firstChildElement(QStringLiteral("SmartToolOwner"));
    ASSERT_FALSE(owner.isNull());
    // An area without tools still gets its own empty PlotArea element, so one tool on mSecond
    // gives two elements, the first of them empty.
    EXPECT_EQ(owner.childNodes().size(), 2);
    EXPECT_FALSE(owner.firstChildElement(QStringLiteral("PlotArea")).hasChildNodes());
    EXPECT_TRUE(owner.lastChildElement(QStringLiteral("PlotArea")).hasChildNodes());

    // The creation order is now b, a, c. Grouping by plot area saves a under the first and b, c
    // under the second, so the reopened list is a, b, c.
    Add(mFirst, QStringLiteral("a"));
    Add(mSecond, QStringLiteral("c"));
    QDomDocument three;
    const QDomElement saved = Saved(three).firstChildElement(QStringLiteral("SmartToolOwner"));
    // The assignment destroys the old owner, so what OpenTools brings back can come from the saved
    // element alone.
    mToolOwner = std::make_unique<TestSmartToolOwner>();
    mToolOwner->SetFactory(&mFactory);
    mToolOwner->mPlotAreas = { mFirst, mSecond };
    mToolOwner->OpenTools(saved);
    ASSERT_EQ(mToolOwner->GetToolCount(), 3);
    // The digit tells the plot area: "b2" is tool b on mSecond.
    QStringList placed;
    for (ZGraphTool* tool : mToolOwner->GetTools())
        placed << tool->objectName()
                + (tool->GetPlotArea() == mFirst ? QStringLiteral("1") : QStringLiteral("2"));
    EXPECT_EQ(placed, QStringList({ "a1", "b2", "c2" }));
}

TEST_F(SmartToolOwnerTest, AToolOfAPlotAreaLeftOutOfTheSaveIsLoggedOnce)
{
    Add(mFirst, QStringLiteral("kept"));
    // This area is neither in the owner's mPlotAreas nor in the list given to Save, yet its tool
    // is still in the owner's list. The save skips that tool and reports it with one log line.
    ConcretePlotArea* removed = Make(&mOwner);
    Add(removed, QStringLiteral("held by undo"));
    LogCapture log;
    QDomDocument document;
    const QDomElement owner = Saved(document).firstChildElement(QStringLiteral("SmartToolOwner"));
    EXPECT_EQ(owner.elementsByTagName(QStringLiteral("TestTool")).size(), 1);
    EXPECT_EQ(log.Count(QStringLiteral("not saved")), 1);
    delete removed;
}

TEST_F(SmartToolOwnerTest, CreatesThroughTheFactoryOnlyAndAppends)
{
    // An owner without a factory returns null from both create calls and lists nothing.
    TestSmartToolOwner bare;
    EXPECT_EQ(bare.CreateTool(1, {}), nullptr);
    EXPECT_EQ(bare.CreateToolOnPlotArea(1, mFirst, QVariant()), nullptr);
    EXPECT_EQ(bare.GetToolCount(), 0);

    ZGraphTool* made = mToolOwner->CreateTool(1, { mFirst });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(mFactory.mLastArguments.size(), 1);
    // An unknown type also yields null, and the null is not appended: the list still holds the one
    // tool made above.
    EXPECT_EQ(mToolOwner->CreateTool(7, {}), nullptr);
    EXPECT_EQ(mToolOwner->CreateToolOnPlotArea(7, mFirst, QVariant()), nullptr);
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ made }));
}

TEST_F(SmartToolOwnerTest, TheFocusedToolIsTheFirstListedAndGetsTheKeyRelease)
{
    RecordingGraphTool* first = Add(mFirst, QStringLiteral("first"));
    RecordingGraphTool* second = Add(mFirst, QStringLiteral("second"));

    // A Qt event starts out accepted, so it is ignored first; otherwise the check could not tell
    // whether a tool had taken it.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    release.ignore();
    mToolOwner->ForwardKeyRelease(&release);
    EXPECT_FALSE(release.isAccepted());
    QList<QPair<QGraphicsItem*, bool>> items;
    EXPECT_FALSE(mToolOwner->CollectFocusItems(items));
    EXPECT_EQ(mToolOwner->GetFocusedTool(), nullptr);

    // The second tool gets its flag first, yet the first is chosen: list order decides, not the
    // order in which focus came.
    second->mHasFocus = true;
    first->mHasFocus = true;
    EXPECT_EQ(mToolOwner->GetFocusedTool(), first);
    mToolOwner->ForwardKeyRelease(&release);
    EXPECT_TRUE(release.isAccepted());
    EXPECT_EQ(first->mLog, QStringList({ "key release" }));
    EXPECT_TRUE(second->mLog.isEmpty());
    EXPECT_TRUE(mToolOwner->CollectFocusItems(items));
}

TEST_F(SmartToolOwnerTest, GainedFocusIsTakenFromTheOtherMultiPlotAreaToolsOnly)
{
    RecordingGraphTool* gaining = Add(mFirst, QStringLiteral("gaining"));
    RecordingGraphTool* otherSpan = Add(mSecond, QStringLiteral("other span"));
    RecordingGraphTool* plain = Add(mFirst, QStringLiteral("plain"));
    // All three start focused in both respects, the focus the tool reports and the focused look
    // set from outside, so whatever the owner clears becomes visible.
    for (RecordingGraphTool* tool : { gaining, otherSpan, plain }) {
        tool->mHasFocus = true;
        tool->SetFocused(true);
    }
    gaining->mSpans = true;
    otherSpan->mSpans = true;

    // A report of lost focus takes nothing from the other tools.
    ToolFocusChangedEventArgs lost(gaining, false);
    mToolOwner->OnToolFocusChanged(lost);
    EXPECT_TRUE(otherSpan->mHasFocus);

    // The gain clears both flags of the other spanning tool, but spares the sender and the tool
    // that does not span.
    ToolFocusChangedEventArgs gained(gaining, true);
    mToolOwner->OnToolFocusChanged(gained);
    EXPECT_TRUE(gaining->mHasFocus && gaining->mFocused);
    EXPECT_FALSE(otherSpan->mHasFocus || otherSpan->mFocused);
    EXPECT_TRUE(plain->mHasFocus && plain->mFocused);
}

TEST_F(SmartToolOwnerTest, ForwardsToEveryToolOverACopyOfTheList)
{
    RecordingGraphTool* first = Add(mFirst, QStringLiteral("first"));
    RecordingGraphTool* second = Add(mSecond, QStringLiteral("second"));
    QFont font(QStringLiteral("Serif"), 17);
    mToolOwner->SetFont(font);
    EXPECT_EQ(mToolOwner->GetFont(), font);
    EXPECT_EQ(second->GetFont(), font);

    // Removing null changes nothing; both tools still log the calls that follow.
    mToolOwner->RemoveTool(nullptr);
    mToolOwner->RefreshTools();
    // This arrives at the tools as a second "refresh", which is why the logs below hold two.
    mToolOwner->UpdateTools();
    mToolOwner->NotifyLayoutChanged();
    mToolOwner->HideControlPointsExcept(second);
    EXPECT_EQ(first->mLog, QStringList({ "refresh", "refresh", "layout", "hide points" }));
    EXPECT_EQ(second->mLog, QStringList({ "refresh", "refresh", "layout" }));

    // Removal takes the tool off the list without deleting it, so the caller has to.
    mToolOwner->RemoveTool(first);
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ second }));
    delete first;
    // A listed tool deleted by someone else leaves the list.
    delete second;
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
}

// The test owner's undoable creation and removal, which the product's owner will do with its own commands.
TEST_F(SmartToolOwnerTest, UndoableCreationAndRemovalKeepTheToolWhileItIsOut)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* undo = ZUndoStack::Instance();
    mToolOwner->CreateToolWithUndo(1, mFirst, QVariant());
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    // A QPointer turns null when its object is deleted, which separates a tool that is merely out
    // of the list from one that is gone.
    QPointer<RecordingGraphTool> tool = static_cast<RecordingGraphTool*>(mToolOwner->GetTools().first());
    undo->Undo();
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    ASSERT_FALSE(tool.isNull());
    undo->Redo();
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ tool.data() }));

    // RequestRemoval raises this event, and the handler makes the owner take the tool out as an
    // undoable step.
    tool->RemovalRequested.AddHandler(
        ZOneArgDelegate(mToolOwner.get(), &TestSmartToolOwner::OnToolRemovalRequested));
    tool->RequestRemoval();
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    undo->Undo();
    EXPECT_EQ(mToolOwner->GetToolCount(), 1);
    // In order: undoing the creation, redoing it, the removal, and undoing the removal. The first
    // creation logs nothing.
    EXPECT_EQ(tool->mLog, QStringList({ "detach", "reattach", "detach", "reattach" }));
    // The redo takes the tool out of the list again, so clearing the stack drops the commands that
    // kept it, and the tool is deleted with them.
    undo->Redo();
    undo->Clear();
    EXPECT_TRUE(tool.isNull());
}

TEST_F(SmartToolOwnerTest, DestroyingTheOwnerDetachesEachToolBeforeDeletingIt)
{
    QStringList journal;
    for (const QString& name : { QStringLiteral("a"), QStringLiteral("b") })
        Add(mFirst, name)->mJournal = &journal;
    // Resetting here, not in TearDown, keeps the journal alive while the tools write their last
    // entries to it. Both write to the same list, so the pairs show that a is finished before b is
    // detached.
    mToolOwner.reset();
    EXPECT_EQ(journal, QStringList({ "detach a", "deleted a", "detach b", "deleted b" }));
}

} // namespace
