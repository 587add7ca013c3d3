/*
 * Fills a context menu from the properties of some objects and compares its entries as text, where
 * "[x]" is a checked switch, "*" the current choice and "--" a separator. Choose or AnswerMenu
 * prepares the answer first, then Exec runs the menu and gets that answer, so no test waits for a
 * user. A choice writes the property through the undo stack, and the entries are read again from
 * the same menu to see that they follow. Other tests let objects change, announce or die while the
 * menu holds them.
 */
#include "tests/CrossPlatform/properties/ui/controllers/MenuFixture.h"

#include "CrossPlatform/properties/ui/browsers/ZMenuPropertyBrowser.h"
#include "CrossPlatform/properties/ui/controllers/ZMenuObjectController.h"

#include <QCursor>
#include <QDir>
#include <QPointer>
#include <QUndoStack>

#include <memory>

namespace {

// Pairs each pointer with true, in the order given, which is also the order of the objects'
// entries in the menu. The caller keeps ownership.
QList<ObjectEntry> Objects(std::initializer_list<QObject*> objects)
{
    QList<ObjectEntry> entries;
    for (QObject* object : objects)
        entries.append({ object, true });
    return entries;
}

TEST_F(PropertyMenuTest, AChoiceTakesTheEditorsRoadAsOneUndoStepAndTheEntryFollowsTheUndo)
{
    // Declared before the menu, so the menu is destroyed first and does not outlive the object it
    // shows.
    MenuLookObject look;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &look }));
    EXPECT_EQ(Entries(menu),
        QStringList({ "ShowGrid [x]", "Style > Solid* Dashed Dotted", QString::fromUtf8("Line colour\u2026"),
            "Reset" }));

    // Has to come before Exec, which takes this prepared answer.
    Choose("Style", "Dashed");
    QAction* chosen = menu.Exec();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->text(), "Dashed");
    EXPECT_EQ(look.mStyle.GetIndex(), 1);
    EXPECT_EQ(MainStack()->count(), 1);
    // The menu was not filled again: the star moved because the entry follows the property, from
    // index 0 to 1 here and back to 0 after the undo.
    EXPECT_EQ(Entries(menu).at(1), "Style > Solid Dashed* Dotted");

    Stack()->Undo();
    EXPECT_EQ(look.mStyle.GetIndex(), 0);
    EXPECT_EQ(Entries(menu).at(1), "Style > Solid* Dashed Dotted");
}

TEST_F(PropertyMenuTest, ASwitchEntryTogglesItsPropertyAndFollowsUndoAndRedo)
{
    MenuLookObject look;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &look }));

    // The switch starts on, so choosing it writes false and the "[x]" goes.
    Choose("ShowGrid");
    menu.Exec();
    EXPECT_FALSE(look.mShowGrid);
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(Entries(menu).at(0), "ShowGrid");

    Stack()->Undo();
    EXPECT_TRUE(look.mShowGrid);
    EXPECT_EQ(Entries(menu).at(0), "ShowGrid [x]");
    Stack()->Redo();
    EXPECT_FALSE(look.mShowGrid);
    EXPECT_EQ(Entries(menu).at(0), "ShowGrid");
}

TEST_F(PropertyMenuTest, ACommandEntryRaisesItsNotifySignalAndRecordsNothing)
{
    MenuLookObject look;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &look }));
    // Pressed twice because a command has no value to compare with: the second press must raise
    // the signal just like the first, and neither leaves an undo step.
    for (int press = 1; press <= 2; ++press) {
        Choose("Reset");
        menu.Exec();
        EXPECT_EQ(look.mResets, press);
    }
    EXPECT_EQ(MainStack()->count(), 0);
}

TEST_F(PropertyMenuTest, OnlyTypesAMenuCanOfferGetEntriesAndAFontGetsNone)
{
    MenuLookObject look;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &look }));
    // The font has its item and its editor, but nothing a menu entry could stand for.
    const QList<ZMenuPropertyBrowser::MenuEntry*>& entries
        = menu.GetController()->GetMenuBrowser()->GetEntries();
    // Five entries but four actions: the last entry is the font's, with an editor and a null
    // action. Code that walks the entries has to expect that null.
    ASSERT_EQ(entries.size(), 5);
    EXPECT_NE(entries.at(4)->mEditor, nullptr);
    EXPECT_EQ(entries.at(4)->mAction, nullptr);
    EXPECT_EQ(menu.actions().size(), 4);

    // Nothing faces menus: nothing at all.
    look.mFacing = 3;
    // The new facing counts from this fill on, which runs in full although the object is the one
    // already shown.
    menu.SetObjects(Objects({ &look }));
    EXPECT_TRUE(menu.isEmpty());
}

TEST_F(PropertyMenuTest, EachObjectHasItsOwnEntriesAndASecondListReplacesTheFirst)
{
    MenuLookObject first;
    MenuLookObject second;
    // Makes the two blocks differ: "ShowGrid [x]" for the first object, plain "ShowGrid" for the
    // second.
    second.mShowGrid = false;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &first, &second }));
    EXPECT_EQ(Entries(menu),
        QStringList({ "ShowGrid [x]", "Style > Solid* Dashed Dotted", QString::fromUtf8("Line colour\u2026"),
            "Reset", "ShowGrid", "Style > Solid* Dashed Dotted", QString::fromUtf8("Line colour\u2026"),
            "Reset" }));

    // The second object's entry writes the second object alone.
    mAsker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [](QMenu& menu) {
        // Each object brings four actions, so index 4 is the first entry of the second object.
        QAction* grid = menu.actions().at(4);
        grid->trigger();
        return grid;
    });
    menu.Exec();
    EXPECT_TRUE(first.mShowGrid);
    // Went from false to true, while the first object's switch, on from the start, was not
    // toggled.
    EXPECT_TRUE(second.mShowGrid);

    second.mSeparatorBefore = { QStringLiteral("Reset") };
    menu.SetObjects(Objects({ &second }));
    EXPECT_EQ(Entries(menu),
        QStringList({ "ShowGrid [x]", "Style > Solid* Dashed Dotted", QString::fromUtf8("Line colour\u2026"),
            "--", "Reset" }));
    menu.ClearObjects();
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_TRUE(menu.GetObjects().isEmpty());
}

// A display hands its own choices as a menu among its objects: they show as a submenu below the
// properties, a refill replaces them and the submenu stays its display's.
TEST_F(PropertyMenuTest, AMenuAmongTheObjectsIsASubmenuAfterASeparator)
{
    MenuLookObject look;
    auto moves = std::make_unique<QMenu>(QStringLiteral("Move"));
    moves->addAction(QStringLiteral("Here"));
    moves->addAction(QStringLiteral("There"));
    // Turns null if anything deletes the submenu, which the unique pointer alone would not show.
    QPointer<QMenu> watched = moves.get();
    {
        ZPropertyContextMenu menu;
        menu.SetObjects(Objects({ &look, moves.get() }));
        EXPECT_EQ(Entries(menu),
            QStringList({ "ShowGrid [x]", "Style > Solid* Dashed Dotted",
                QString::fromUtf8("Line colour\u2026"), "Reset", "--", "Move > Here There" }));
        // The submenu is listed in the menu but does not count as an object with properties.
        EXPECT_EQ(menu.GetObjects().size(), 1);

        // Even with no property above it, the submenu keeps its separator in the list of actions.
        menu.SetObjects(Objects({ moves.get() }));
        EXPECT_EQ(Entries(menu), QStringList({ "--", "Move > Here There" }));
        menu.SetObjects(Objects({ &look }));
        EXPECT_FALSE(Entries(menu).contains(QStringLiteral("Move > Here There")));
        // Put back, so that the menu is destroyed while it still holds the submenu.
        menu.SetObjects(Objects({ &look, moves.get() }));
    }
    // Stops the test before the submenu is used, should it have been deleted along with the menu.
    ASSERT_FALSE(watched.isNull());
    EXPECT_EQ(moves->actions().size(), 2);
}

TEST_F(PropertyMenuTest, SeparatorsComeFromTheMetaDataAndNeverStartTheMenu)
{
    const QString grid = QStringLiteral("ShowGrid [x]");
    const QString style = QStringLiteral("Style > Solid* Dashed Dotted");
    const QString colour = QString::fromUtf8("Line colour\u2026");
    const QString sep = QStringLiteral("--");
    // Each case names the properties that ask for a separator before or after them. One asked for
    // before the first entry is not added at all; one after the last is added. When "after
    // ShowGrid" meets "before Style", both are added, so the list of actions holds two in a row.
    const struct
    {
        const char* mWhat;
        QStringList mBefore;
        QStringList mAfter;
        QStringList mEntries;
    } cases[] = {
        { "before the first", { "ShowGrid" }, {}, { grid, style, colour, "Reset" } },
        { "after the last", {}, { "Reset" }, { grid, style, colour, "Reset", sep } },
        // The menu shows one separator of a run, and none at its start or its end.
        { "after and before meet", { "Style" }, { "ShowGrid" }, { grid, sep, sep, style, colour, "Reset" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        MenuLookObject look;
        look.mSeparatorBefore = QSet<QString>(c.mBefore.begin(), c.mBefore.end());
        look.mSeparatorAfter = QSet<QString>(c.mAfter.begin(), c.mAfter.end());
        ZPropertyContextMenu menu;
        menu.SetObjects(Objects({ &look }));
        EXPECT_EQ(Entries(menu), c.mEntries);
        // Doubled and trailing separators stay in the list and are only left out of view by this
        // setting, so it must stay on.
        EXPECT_TRUE(menu.separatorsCollapsible());
        // Refilled, a long-lived menu holds what it held: the separators of the last fill went.
        menu.SetObjects(Objects({ &look }));
        EXPECT_EQ(Entries(menu), c.mEntries);
    }
}

TEST_F(PropertyMenuTest, WhatAnObjectAnnouncesIsShownBeforeItsSignalReturnsAndAClosedMenuOnOpening)
{
    MenuLookObject look;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &look }));
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(menu.isVisible());

    look.mShowGrid = false;
    // A display name holds user text: "&" is a character, not a shortcut mark.
    look.mGridName = QStringLiteral("Grid & <b>lines</b>");
    look.mGridEnabled = false;
    // No event loop runs between the signal and the check, so the open menu has to take over name,
    // state and value within the emit.
    emit look.UpdateProperties(true);
    EXPECT_EQ(Entries(menu).at(0), "Grid && <b>lines</b> (off)");

    look.mGridEnabled = true;
    look.mGridVisible = false;
    // Switched on as well, so the expected text shows that a hidden entry still follows its value.
    look.mShowGrid = true;
    emit look.UpdateProperties(true);
    // A hidden action is a disabled one too.
    EXPECT_EQ(Entries(menu).at(0), "Grid && <b>lines</b> [x] (off) (hidden)");

    // Closed, the menu still holds the object: what it announced meanwhile is listed on opening.
    menu.hide();
    look.mGridName = QStringLiteral("Grid");
    look.mGridVisible = true;
    emit look.UpdateProperties(true);
    look.mShowGrid = false;
    // This second announcement asks for no metadata, but must not cancel the first, which did: on
    // opening, both the new name and the new value have to show.
    emit look.UpdateProperties(false);
    menu.popup(QPoint(100, 100));
    EXPECT_EQ(Entries(menu).at(0), "Grid");
    // Values the object changed itself are shown, not recorded.
    EXPECT_EQ(MainStack()->count(), 0);
}

TEST_F(PropertyMenuTest, AnObjectDeletedWhileTheMenuShowsItTakesTheEntriesAlong)
{
    auto* doomed = new MenuLookObject;
    MenuLookObject kept;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ doomed, &kept }));
    // Runs inside Exec, so the object dies while the menu is open and its entries could still be
    // chosen.
    mAsker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [doomed](QMenu& menu) {
        delete doomed;
        // The others may be going down with it: none is read again, no entry is left to choose.
        EXPECT_TRUE(menu.isEmpty());
        return nullptr;
    });
    EXPECT_EQ(menu.Exec(), nullptr);
    // The whole list is dropped, the survivor included, so the menu serves it again only after a
    // new fill.
    EXPECT_TRUE(menu.GetController()->GetObjects().isEmpty());
    // Filled again, it serves the survivor.
    menu.SetObjects(Objects({ &kept }));
    Choose("ShowGrid");
    menu.Exec();
    EXPECT_FALSE(kept.mShowGrid);
}

TEST_F(PropertyMenuTest, ACommandWhoseObjectDeletesItselfLeavesTheMenuEmpty)
{
    // On the heap because the object deletes itself when reset; the guarded pointer then reads
    // null.
    QPointer<MenuLookObject> look = new MenuLookObject;
    look->mDeleteOnReset = true;
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ look.data() }));
    Choose("Reset");
    // The object goes away inside its own signal, while Exec is still running, so nothing of the
    // entry or its object may be used after the command was raised.
    menu.Exec();
    EXPECT_TRUE(look.isNull());
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_EQ(MainStack()->count(), 0);
}

TEST_F(PropertyMenuTest, AMenuRunsThroughTheAskerWhereTheCursorWasWhenItWasMade)
{
    QCursor::setPos(123, 45);
    // Read back instead of assuming 123, 45, since a platform need not put the cursor exactly
    // there.
    const QPoint at = QCursor::pos();
    MenuLookObject look;
    ZPropertyContextMenu menu;
    // Moved after the menu was made: the request must carry the earlier place, not this one.
    QCursor::setPos(300, 200);
    menu.SetObjects(Objects({ &look }));
    EXPECT_EQ(menu.objectName(), "ZPropertyContextMenu");
    // A null answer is a menu closed without a choice; the style and the undo stack then stay as
    // they were.
    mAsker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [](QMenu&) { return nullptr; });
    EXPECT_EQ(menu.Exec(), nullptr);
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("ZPropertyContextMenu")).size(), 1);
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("ZPropertyContextMenu")).at(0).mPosition, at);
    EXPECT_EQ(look.mStyle.GetIndex(), 0);
    EXPECT_EQ(MainStack()->count(), 0);
}

TEST_F(PropertyMenuTest, APictureOfTheMenu)
{
    MenuLookObject look;
    look.mSeparatorBefore = { QStringLiteral("Reset") };
    ZPropertyContextMenu menu;
    menu.SetObjects(Objects({ &look }));
    // Shows the menu without waiting for a choice, as Exec would, so that it can be grabbed.
    menu.popup(QPoint(10, 10));
    const QString path = QDir::current().filePath(QStringLiteral("menu.png"));
    // Only the saving is checked; the look of the picture is not compared with anything.
    EXPECT_TRUE(menu.grab().save(path)) << path.toStdString();
    menu.hide();
}

} // namespace
