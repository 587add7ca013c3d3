/*
 * Checks how the Display menu fills itself from the selected display, runs a choice as one undo
 * step and lets go of its objects afterwards. The fixture makes a workspace with one line graph on
 * its current page and then empties the main undo stack, so steps are counted from zero. Most
 * tests emit the menu's show and hide signals by hand, while one clicks through the shown window.
 * Expected entries come from a separate property menu built over the same objects, and the last
 * test takes the plot area's right-click menu through the asker.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each entry's text, "--" for a separator, " [x]" when checked, " (hidden)" when hidden.
QStringList MenuTexts(const QMenu& menu)
{
    // The marks are added in a fixed order, so an entry "Grid" that is both checked and hidden
    // reads "Grid [x] (hidden)". Two menus compare equal only if their check marks and visibility
    // agree too.
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            texts << QStringLiteral("--");
            continue;
        }
        texts << action->text() + (action->isChecked() ? QStringLiteral(" [x]") : QString())
                + (action->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    return texts;
}

// The entries a property menu of these objects alone has.
QStringList EntriesOf(const QList<QObject*>& objects)
{
    // The menu lives only for this call, so nothing but texts leaves it. Building the expected
    // list with the same class keeps the tests free of fixed wording: they compare which objects
    // are listed and in what order.
    ZPropertyContextMenu menu;
    QList<ObjectEntry> entries;
    for (QObject* object : objects)
        entries.append({ object, true });
    menu.SetObjects(entries);
    return MenuTexts(menu);
}

class MainWindowDisplayMenuTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        StartServices();
        // The display classes are registered before AddDisplay below asks for one by its class
        // name.
        RegisterDisplays();
        mWindow = std::make_unique<MainWindow>();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the tests can use mScene, mItem and mGraph without checking them.
        ASSERT_TRUE(MakeStagingFolder(mBase.path()));
        CreateStagingSubfolders();
        mWindow->NewWorkspace(1);
        Workbook* workbook = mWindow->GetWorkbook();
        ASSERT_NE(workbook, nullptr);
        WorkbookPage* page = workbook->GetPage(workbook->currentIndex());
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetPageContent(), nullptr);
        // The window is not shown: its page makes its scene when asked.
        mScene = page->GetPageContent()->EnsureScene();
        ASSERT_NE(mScene, nullptr);
        mItem = mScene->AddDisplay(DisplayClassNames::LineGraphClass);
        ASSERT_NE(mItem, nullptr);
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        ASSERT_NE(mGraph, nullptr);
        ASSERT_FALSE(mGraph->GetPlotAreas().isEmpty());
        // Drops whatever the setup itself may have recorded, so that a count of 1 in a test means
        // the one step it made.
        MainStack()->clear();
    }
    void TearDown() override { Stop(); }

    static QUndoStack* MainStack()
    {
        // The stack is found by its object name, which must match exactly, or findChild returns
        // null.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    ZPropertyContextMenu* Menu() const { return mWindow->GetDisplayMenu(); }
    // Only the signal is emitted: the menu fills itself as if opened but never becomes visible, so
    // no event loop or window geometry is needed.
    void Open() { emit Menu()->aboutToShow(); }
    void Close() { emit Menu()->aboutToHide(); }
    // The main loop's turn after the click that closed the menu: what it deferred runs.
    static void LetTheClickEnd()
    {
        // Deferred deletions are sent explicitly because processEvents alone does not deliver
        // those posted at the current loop level. The null receiver means those of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Being a member, it is destroyed after TearDown, so the staging folder still exists while
    // Stop runs.
    QTemporaryDir mBase;
    WorkbookPageContentScene* mScene = nullptr;
    // The scene holds the item and the item its display. Both pointers are borrowed and dangle
    // once the item is removed from the scene.
    WorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
};

TEST_F(MainWindowDisplayMenuTest, TheDisplayMenuIsAPropertyMenuInTheMenuBarsFourthPlace)
{
    QMenu* fourth = mWindow->GetMenuBar()->actions().at(3)->menu();
    // The bar's entry and GetDisplayMenu are one object, so the other tests may work through
    // Menu() alone.
    EXPECT_EQ(fourth, Menu());
    EXPECT_EQ(Menu()->title(), ZResourceManager::GetString(10014));
    EXPECT_EQ(Menu()->parentWidget(), mWindow->GetMenuBar());
}

TEST_F(MainWindowDisplayMenuTest, OpeningListsTheSelectedItemThenItsAdaptersThenItsDisplay)
{
    mItem->setSelected(true);
    Open();
    QList<QObject*> shown;
    for (const ObjectEntry& entry : Menu()->GetObjects()) {
        shown << entry.object;
        EXPECT_TRUE(entry.recordUndo);
    }
    QList<QPair<QObject*, bool>> adapters;
    mItem->GetContent()->GetPropertyObjects(adapters);
    // The order matters: the frame first, then the adapters as its content reports them, then the
    // graph itself.
    QList<QObject*> expected { mItem };
    for (const auto& adapter : adapters)
        expected << adapter.first;
    expected << mGraph;
    EXPECT_EQ(shown, expected);
    const QStringList itemEntries = EntriesOf({ mItem });
    EXPECT_FALSE(itemEntries.isEmpty());
    EXPECT_EQ(MenuTexts(*Menu()), EntriesOf(expected));
    // The frame's own entries must lead the combined menu unchanged. The tests that take entry 0
    // as the border switch rely on this.
    EXPECT_EQ(MenuTexts(*Menu()).mid(0, itemEntries.size()), itemEntries);

    // Nothing selected: nothing to list but a word of how to get a display's commands, and the
    // selection's end clears what was listed.
    mItem->setSelected(false);
    Open();
    EXPECT_TRUE(Menu()->GetObjects().isEmpty());
    ASSERT_EQ(Menu()->actions().size(), 1);
    EXPECT_FALSE(Menu()->actions().first()->isEnabled());
    EXPECT_EQ(Menu()->actions().first()->text(), ZResourceManager::GetString(10016));
    // Selects and lists again so that there is something to clear. Here the end of the selection
    // empties the menu completely, while opening it without a selection leaves one disabled hint.
    mItem->setSelected(true);
    Open();
    EXPECT_FALSE(Menu()->isEmpty());
    QMetaObject::invokeMethod(mWindow.get(), "SlotPageDisplaySelectionChanged", Q_ARG(bool, false));
    EXPECT_TRUE(Menu()->isEmpty());
    EXPECT_TRUE(Menu()->GetObjects().isEmpty());
}

TEST_F(MainWindowDisplayMenuTest, AChoiceInTheDisplayMenuIsOneUndoStepAndClosingLetsGoOfTheObjects)
{
    mItem->setSelected(true);
    Open();
    // The frame's first switch: whether it draws its border.
    const QList<QAction*> entries = Menu()->actions();
    ASSERT_FALSE(entries.isEmpty());
    QAction* border = entries.at(0);
    ASSERT_TRUE(border->isCheckable());
    const bool before = mItem->GetDrawBorder();
    EXPECT_EQ(border->isChecked(), before);
    // Qt's order: the menu hides, then the chosen entry runs.
    Close();
    border->trigger();
    EXPECT_NE(mItem->GetDrawBorder(), before);
    EXPECT_EQ(MainStack()->count(), 1);

    // The entry needed its object until it had run, so the menu lets go only now. The actions
    // fetched above are not to be used past this point: the menu is filled anew on the next
    // opening.
    LetTheClickEnd();
    EXPECT_TRUE(Menu()->isEmpty());
    EXPECT_TRUE(Menu()->GetObjects().isEmpty());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mItem->GetDrawBorder(), before);
    // Opening again after the undo shows that the check mark is read from the object and not
    // remembered from the choice.
    Open();
    ASSERT_FALSE(Menu()->isEmpty());
    EXPECT_EQ(Menu()->actions().at(0)->isChecked(), before);
    Close();
}

TEST_F(MainWindowDisplayMenuTest, AClickOnAnEntryOfTheShownMenuRunsItOnceAndTheMenuThenLetsGo)
{
    // Real clicks need real positions, so the window is sized and shown before actionGeometry is
    // asked where the menu's title lies.
    mWindow->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    mWindow->show();
    mItem->setSelected(true);
    QMenuBar* bar = mWindow->GetMenuBar();
    // Twice: the menu opened again after a choice lists the objects again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        MainStack()->clear();
        QTest::mouseClick(
            bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(Menu()->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([this] { return Menu()->isVisible(); }, 2000)) << "the menu did not open";
        // The frame's first switch: whether it draws its border.
        ASSERT_FALSE(Menu()->isEmpty());
        QAction* border = Menu()->actions().at(0);
        ASSERT_TRUE(border->isCheckable());
        // Read anew in each round, because the round before flipped it: a border that starts on
        // goes off in the first round and on again in the second.
        const bool before = mItem->GetDrawBorder();
        // Qt hides the menu, and with it emits aboutToHide, before it runs the chosen entry.
        QTest::mouseClick(Menu(), Qt::LeftButton, Qt::NoModifier, Menu()->actionGeometry(border).center());
        EXPECT_FALSE(Menu()->isVisible());
        EXPECT_NE(mItem->GetDrawBorder(), before);
        EXPECT_EQ(MainStack()->count(), 1) << "the chosen entry did not run once";
        LetTheClickEnd();
        EXPECT_TRUE(Menu()->isEmpty());
        EXPECT_TRUE(Menu()->GetObjects().isEmpty());
    }
}

TEST_F(MainWindowDisplayMenuTest, ADisplayDeletedWhileTheMenuListsItTakesItsEntriesAlong)
{
    mItem->setSelected(true);
    Open();
    ASSERT_FALSE(Menu()->isEmpty());
    // The scene held the last reference: the frame goes, and the display with it.
    QPointer<VNLineGraph> graph = mGraph;
    mScene->RemoveItem(mItem);
    mItem = nullptr;
    ASSERT_TRUE(graph.isNull());
    // The entries must vanish with their objects while the menu still counts as open. Closing it
    // afterwards then has to cope with an empty menu.
    EXPECT_TRUE(Menu()->isEmpty());
    Close();
}

TEST_F(MainWindowDisplayMenuTest, ARightClickOnAPlotAreaRunsItsPropertyMenuThroughTheAsker)
{
    VNPlotArea* pane = mGraph->GetPlotAreas().at(0);
    // Taken before the click, since the choice changes a check mark and a list made later would no
    // longer match.
    const QStringList expected = EntriesOf({ pane });
    ASSERT_FALSE(expected.isEmpty());
    const QString grid = ZResourceManager::GetString(11232);
    bool wasShown = pane->GetShowMajorGridLines();
    QStringList seen;
    mAsker->AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [&seen, &grid](QMenu& menu) -> QAction* {
        seen = MenuTexts(menu);
        for (QAction* action : menu.actions()) {
            if (action->text() == grid) {
                // The answer runs the entry itself and then returns it as the chosen one. The
                // single undo step below shows that the caller does not run it a second time.
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // Cleared first, so that an accepted event afterwards means the plot area handled it.
    // sendEvent delivers straight to the item, so the event needs no position.
    event.setAccepted(false);
    pane->scene()->sendEvent(pane, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(seen, expected);
    EXPECT_NE(pane->GetShowMajorGridLines(), wasShown);
    EXPECT_EQ(MainStack()->count(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(pane->GetShowMajorGridLines(), wasShown);
}

} // namespace
