/*
 * Drives a tool bar property browser through its object controller and compares what the bar
 * shows, in order, with lists of names where "|" is a separator and "eye" the button that opens
 * the view menu. SetObject fills the bar from an object's properties; ToolBarProbe members, set
 * beforehand, decide which entries appear, start hidden, belong to a grouping or have separators.
 * View menu actions, saved states and the probe's grouping signal then change the view. Menus and
 * dialogs run through a scripted asker, so their answers are registered before the click that
 * opens them.
 */
#include "tests/CrossPlatform/properties/ui/browsers/ToolBarFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/properties/ToolBarExpectations.h"
#include "tests/support/ui/ProgramPictures.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QToolButton>

TEST_F(ToolBarTest, TheDemoObjectShowsOneEditorPerToolBarPropertyInOrderThenTheEye)
{
    // The buttons get the pictures the program shows, for the picture below.
    const QDir savedResources = GetBaseDir();
    // Changes the resource directory, which is why the old one was saved above and is put back at
    // the end.
    UseProgramPictures();
    DemoObject demo;
    ZToolBarObjectController controller;
    controller.SetObject(&demo, true);
    const QStringList shown = ShownClasses(controller.GetToolBarBrowser());
    // The expected list is worked out from the object itself, so the check on the first four names
    // below pins down part of it independently.
    EXPECT_EQ(shown, ToolBarExpectations::Entries(demo, true));
    // The table is not empty by accident: the bar starts with the title, the switch and the colour.
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 4), QStringList({ "ZStringLabel", "ZBoolButton", "ZColorButton", "|" }));
    // One check entry per entry, the compound check list's sub-items included in its one entry.
    EXPECT_EQ(controller.GetToolBarBrowser()->GetViewMenu()->actions().size(), shown.count() - 2);

    // For people to look at, beside the test program.
    controller.resize(controller.sizeHint().expandedTo(QSize(1200, 0)));
    controller.show();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder is already there, so a repeated run passes.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(controller.grab().save(folder + QStringLiteral("/toolbar-demo.png")));
    SetResourceDir(savedResources);
}

TEST_F(ToolBarTest, SeparatorsFrameTheirEntryAndHideWithIt)
{
    ToolBarProbe probe;
    // Asks for a separator on both sides of one entry, so hiding ShowPoints has to take three
    // items off the bar.
    probe.mSeparatorsBefore << QStringLiteral("ShowPoints");
    probe.mSeparatorsAfter << QStringLiteral("ShowPoints");
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    EXPECT_EQ(Shown(browser),
        QStringList({ "ShowGrid", "|", "ShowPoints", "|", "LineColour", "ShowLines", "Caption", "eye" }));

    // The user unchecks it: the editor goes with both separators; checked again, all three come back
    // and the editor still carries its tool tip.
    ViewAction(browser, "ShowPoints")->trigger();
    EXPECT_EQ(Shown(browser), QStringList({ "ShowGrid", "LineColour", "ShowLines", "Caption", "eye" }));
    ViewAction(browser, "ShowPoints")->trigger();
    EXPECT_EQ(Shown(browser).mid(1, 3), QStringList({ "|", "ShowPoints", "|" }));
    EXPECT_EQ(EditorOf(browser, "ShowPoints")->toolTip(), QStringLiteral("Tip of ShowPoints"));

    // A restored state hides the separators with the entry.
    ZCheckListType state = browser->GetVisibilityState();
    // Checks are keyed by the position of the name in mNames: 0 is ShowGrid, 1 is ShowPoints.
    state.mChecks[1] = false;
    browser->SetVisibilityState(state);
    EXPECT_EQ(Shown(browser), QStringList({ "ShowGrid", "LineColour", "ShowLines", "Caption", "eye" }));
}

TEST_F(ToolBarTest, AnEntryItsMetadataHidesStartsHiddenAndUncheckedAndTheFirstToggleShowsIt)
{
    ToolBarProbe probe;
    // Hidden is not the same as left out: the entry keeps its view menu action, through which the
    // user can bring it back.
    probe.mHidden << QStringLiteral("LineColour");
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    EXPECT_FALSE(Shown(browser).contains("LineColour"));
    EXPECT_FALSE(ViewAction(browser, "LineColour")->isChecked());
    // The action starts unchecked, so this first trigger checks it. Had it started checked, the
    // first click would seem to do nothing.
    ViewAction(browser, "LineColour")->trigger();
    EXPECT_TRUE(Shown(browser).contains("LineColour"));
    ViewAction(browser, "LineColour")->trigger();
    EXPECT_FALSE(Shown(browser).contains("LineColour"));
}

TEST_F(ToolBarTest, TheEyeMenuHidesAnEntryAndTheSavedStateGivesAFreshBarTheSameView)
{
    ToolBarProbe probe;
    // With this facing the two properties get no entry at all, so the view menu and the saved
    // state below name only the other three.
    probe.mFacing.insert(QStringLiteral("LineColour"), 1);
    probe.mFacing.insert(QStringLiteral("ShowLines"), 1);
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    ASSERT_EQ(Shown(browser), QStringList({ "ShowGrid", "ShowPoints", "Caption", "eye" }));

    // The eye's click posts the menu; the menu runs through the asker with the view menu inside it,
    // where the user unchecks the second entry.
    QStringList offered;
    // Registered before the click. The answer works on the inner view menu, as a user would, and
    // records the texts it offers.
    mAsker.AnswerMenu(QStringLiteral("ZMenu"), [&offered](QMenu& menu) -> QAction* {
        // The view menu sits in the outer menu as the widget of a QWidgetAction. value(0) gives
        // null for an empty menu, and then nothing is recorded and the comparison of offered names
        // fails.
        auto* inner = qobject_cast<QWidgetAction*>(menu.actions().value(0));
        auto* viewMenu = inner ? qobject_cast<QMenu*>(inner->defaultWidget()) : nullptr;
        if (!viewMenu)
            return nullptr;
        for (QAction* action : viewMenu->actions())
            offered << action->text();
        // Position 1 is ShowPoints. The trigger unchecks it while the outer menu is still running.
        viewMenu->actions().at(1)->trigger();
        // The outer menu ends without a choice; the change was already made through the inner
        // action.
        return nullptr;
    });
    auto* eye = qobject_cast<QToolButton*>(EyeOf(browser));
    ASSERT_NE(eye, nullptr);
    eye->click();
    EXPECT_TRUE(mAsker.Requests().isEmpty()) << "the menu runs after the click has returned";
    // Delivers just the posted menu event of this browser, so the menu runs here, at a known
    // point, without an event loop.
    QCoreApplication::sendPostedEvents(browser, ZDelayedMenuEvent::RegisteredEventType);
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("ZMenu")).size(), 1);
    EXPECT_EQ(offered, QStringList({ "ShowGrid", "ShowPoints", "Caption" }));
    EXPECT_EQ(Shown(browser), QStringList({ "ShowGrid", "Caption", "eye" }));

    const ZCheckListType state = controller.GetVisibilityState();
    EXPECT_EQ(state.mNames, QStringList({ "ShowGrid", "ShowPoints", "Caption" }));
    // The hidden entry stays in the state with a false check instead of dropping out, which lets
    // another bar hide it too.
    EXPECT_EQ(state.mChecks, (QMap<int, bool> { { 0, true }, { 1, false }, { 2, true } }));

    ToolBarProbe other;
    // The same facing gives the fresh bar the same three entries, so the state's names all find
    // their match.
    other.mFacing = probe.mFacing;
    ZToolBarObjectController fresh;
    fresh.SetObject(&other, true);
    fresh.GetToolBarBrowser()->SetVisibilityState(state);
    EXPECT_EQ(Shown(fresh.GetToolBarBrowser()), Shown(browser));
    EXPECT_EQ(fresh.GetVisibilityState(), state);
}

TEST_F(ToolBarTest, ASavedStateIsReadWithCare)
{
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    const QStringList all = { "ShowGrid", "ShowPoints", "LineColour", "ShowLines", "Caption", "eye" };

    // Names of no entry are skipped, a missing check value shows the entry.
    ZCheckListType state;
    state.mNames = QStringList({ "Gone", "ShowPoints", "LineColour" });
    // The keys count the unknown name too: 0 is "Gone", 1 hides ShowPoints, and LineColour at 2
    // has no value and is shown. Entries the state doesn't name stay visible.
    state.mChecks = { { 0, false }, { 1, false } };
    browser->SetVisibilityState(state);
    EXPECT_EQ(Shown(browser), QStringList({ "ShowGrid", "LineColour", "ShowLines", "Caption", "eye" }));

    // A state far longer than the bar: its known names still count, with a line in the log.
    ZCheckListType longState;
    for (int i = 0; i < 5000; ++i)
        longState.mNames << QStringLiteral("Unknown%1").arg(i);
    longState.mNames << QStringLiteral("ShowPoints");
    // The unknown names take positions 0 to 4999, so ShowPoints is at 5000. The state before had
    // hidden it; its return shows that the last name was read.
    longState.mChecks.insert(5000, true);
    LogCapture log;
    browser->SetVisibilityState(longState);
    EXPECT_EQ(Shown(browser), all);
    EXPECT_TRUE(log.Lines().join('\n').contains("visibility state of 5001 names"));

    // An empty state names no entry and so hides none.
    browser->SetVisibilityState(ZCheckListType());
    EXPECT_EQ(Shown(browser), all);
}

TEST_F(ToolBarTest, GroupingsShowTheirEntriesAmongTheUngroupedOnesInInsertionOrder)
{
    ToolBarProbe probe;
    probe.mFacing.insert(QStringLiteral("Caption"), 1);
    // Grouped entries start hidden, whatever their grouping, until the object's signal names one;
    // ShowGrid has no grouping and is always in the lists below.
    probe.mGroups = { { "ShowPoints", 1 }, { "LineColour", 2 }, { "ShowLines", 1 } };
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    EXPECT_EQ(Shown(browser), QStringList({ "ShowGrid", "eye" }));

    // The rows build on each other. Grouping 7 has no entries and leaves the view of the row
    // before, LineColour from grouping 2, while -1 hides every grouped entry. The last row shows
    // that a grouping can return after that.
    const struct
    {
        int mGroup;
        QStringList mShown;
    } cases[] = {
        { 1, { "ShowGrid", "ShowPoints", "ShowLines", "eye" } },
        { 2, { "ShowGrid", "LineColour", "eye" } },
        { 7, { "ShowGrid", "LineColour", "eye" } },
        { -1, { "ShowGrid", "eye" } },
        { 1, { "ShowGrid", "ShowPoints", "ShowLines", "eye" } },
    };
    for (const auto& c : cases) {
        emit probe.SwitchGrouping(c.mGroup);
        EXPECT_EQ(Shown(browser), c.mShown) << "grouping " << c.mGroup;
    }
    EXPECT_EQ(ViewAction(browser, "ShowLines")->isChecked(), true);
    // ShowGrid and the two entries of grouping 1; LineColour, whose grouping is switched out, has
    // no action in the menu.
    EXPECT_EQ(browser->GetViewMenu()->actions().size(), 3);
    // The editors switched in carry their tool tips.
    EXPECT_EQ(EditorOf(browser, "ShowLines")->toolTip(), QStringLiteral("Tip of ShowLines"));

    // A rebuild shows the ungrouped ones again; a cleared object switches nothing.
    ToolBarProbe other;
    // The other probe has no groupings or facings set, so all five entries and the eye show.
    controller.SetObject(&other, true);
    EXPECT_EQ(Shown(browser).size(), 6);
    controller.SetObject(&probe, true);
    EXPECT_EQ(Shown(browser), QStringList({ "ShowGrid", "eye" }));
    controller.SetObject(&other, true);
    // The bar now shows the other object, so a signal from the former one must not change it.
    emit probe.SwitchGrouping(1);
    EXPECT_EQ(Shown(browser).size(), 6);
}

TEST_F(ToolBarTest, AGroupedEntryBeforeAnUngroupedOneGoesBeforeIt)
{
    ToolBarProbe probe;
    // Takes these three off the bar, leaving ShowPoints as the only ungrouped entry and ShowGrid,
    // declared before it, as the grouped one.
    for (const char* name : { "LineColour", "ShowLines", "Caption" })
        probe.mFacing.insert(QString::fromLatin1(name), 1);
    probe.mGroups = { { "ShowGrid", 1 } };
    probe.mSeparatorsBefore << QStringLiteral("ShowGrid");
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    EXPECT_EQ(Shown(browser), QStringList({ "ShowPoints", "eye" }));
    emit probe.SwitchGrouping(1);
    // The entry switched in goes to its place by property order, not to the end, and its separator
    // comes with it.
    EXPECT_EQ(Shown(browser), QStringList({ "|", "ShowGrid", "ShowPoints", "eye" }));
    // The view menu keeps the same order; an action's data holds the property name.
    EXPECT_EQ(browser->GetViewMenu()->actions().at(0)->data().toString(), QStringLiteral("ShowGrid"));
}

TEST_F(ToolBarTest, TheEyeGoesWithTheLastEntryAndComesBackLastAfterARebuild)
{
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    ZToolBarPropertyBrowser* browser = controller.GetToolBarBrowser();
    controller.ClearObjects();
    // No action may stay behind, not even the eye's, since there is nothing left for its menu to
    // list.
    EXPECT_TRUE(browser->GetToolBar()->actions().isEmpty());
    EXPECT_EQ(EyeOf(browser), nullptr);
    controller.SetObject(&probe, true);
    EXPECT_EQ(Shown(browser).constLast(), QStringLiteral("eye"));
    EXPECT_EQ(Shown(browser).size(), 6);
}

TEST_F(ToolBarTest, AnEditorRemovedWhileItsDialogRunsIsDeletedAfterwards)
{
    ToolBarProbe probe;
    ToolBarProbe other;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    // A QPointer turns null when the editor is deleted, so the test can tell when that happens.
    QPointer<QWidget> colour = EditorOf(controller.GetToolBarBrowser(), "LineColour");
    ASSERT_NE(colour, nullptr);
    // While the colour dialog runs, the display shows another object: the entry and its editor go.
    mAsker.AnswerDialog(QStringLiteral("QColorDialog"), [&](QDialog& dialog) {
        // This runs inside the button's own click. Deleting the button here would destroy an
        // object whose method is still on the call stack, so it has to outlive the dialog.
        controller.SetObject(&other, true);
        EXPECT_FALSE(colour.isNull()) << "the open editor goes once its dialog has returned";
        static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
        return int(QDialog::Accepted);
    });
    auto* button = qobject_cast<QToolButton*>(colour.data());
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("QColorDialog")).size(), 1);
    // Without a running event loop, deferred deletes wait until they are sent by hand; the null
    // receiver covers every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(colour.isNull());
    // The choice reached neither object: the editor's item had gone.
    EXPECT_EQ(probe.mLineColour, QColor(Qt::blue));
    EXPECT_EQ(other.mLineColour, QColor(Qt::blue));
}

TEST_F(ToolBarTest, TheOverflowButtonOpensItsMenuThroughTheAskerAndReportsThePress)
{
    ToolBarProbe probe;
    QWidget host;
    // On the heap because the host owns it and deletes it as its child.
    auto* controller = new ZToolBarObjectController(&host);
    controller->SetObject(&probe, true);
    // 60 pixels are too few for five editors and the eye, so the bar needs its overflow button.
    host.resize(60, 40);
    controller->setGeometry(0, 0, 60, 40);
    host.show();
    ZToolBarPropertyBrowser* browser = controller->GetToolBarBrowser();
    QToolButton* overflow = browser->GetOverflowButton();
    ASSERT_NE(overflow, nullptr);
    ASSERT_NE(overflow->menu(), nullptr) << "made when the bar is laid out outside a main window";
    EXPECT_EQ(overflow->menu()->objectName(), QStringLiteral("qt_toolbar_ext_button_menu"));
    EXPECT_EQ(overflow->menu()->parent(), nullptr);

    QSignalSpy pressed(controller, &ZToolBarObjectController::SignalMouseButtonPressed);
    mAsker.AnswerMenu(QStringLiteral("qt_toolbar_ext_button_menu"), [](QMenu&) { return nullptr; });
    // Only a press is sent, no release: the menu has to open on the press, and the button must not
    // stay down afterwards.
    Press(overflow, overflow->rect().center());
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("qt_toolbar_ext_button_menu")).size(), 1);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(overflow->isDown());

    // A press on an editor is reported too.
    QWidget* grid = EditorOf(browser, "ShowGrid");
    ASSERT_NE(grid, nullptr);
    Press(grid, QPoint(2, 2));
    Release(grid, QPoint(2, 2));
    // The count goes on from the overflow press: one for that and one for this editor, with none
    // added by the release.
    EXPECT_EQ(pressed.count(), 2);
}
