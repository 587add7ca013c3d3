/*
 * Checks how a menu property browser turns property items into menu entries. An item gets an
 * editor button from its manager's factory, the button stays hidden, and the menu shows an action
 * shared with it. Two tests go the whole way from a MenuLookObject through ZPropertyContextMenu;
 * the others fill a browser by hand through SwitchBrowser and read the QMenu back as text or
 * actions. Factories are set before items are added and unset while manager, factory and browser
 * all still live.
 */
#include "tests/CrossPlatform/properties/ui/controllers/MenuFixture.h"

#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/browsers/ZMenuPropertyBrowser.h"
#include "CrossPlatform/properties/ui/controllers/ZMenuObjectController.h"
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QColorDialog>
#include <QPointer>
#include <QUndoStack>

namespace {

using MenuBrowserTest = PropertyMenuTest;

// Switch items in a browser of their own, with the menu's editor for switches.
class SwitchBrowser
{
public:
    explicit SwitchBrowser(QWidget* menu)
        : mBrowser(menu)
    {
        // Set before any item comes in, since adding an item is what makes its editor.
        mBrowser.setFactoryForManager(&mManager, &mFactory);
    }
    // The body runs before the members go, so the browser lets go of manager and factory while all
    // three exist.
    ~SwitchBrowser() { mBrowser.unsetFactoryForManager(&mManager); }

    QtProperty* Add(const QString& name, bool on)
    {
        QtProperty* item = mManager.addProperty(name);
        // The value is set before the item joins the browser, so the entry starts in the right
        // state: Add("First", true) reads "First [x]" at once.
        mManager.SetValue(item, on);
        mBrowser.addProperty(item);
        return item;
    }

    // Members are destroyed in reverse order: the browser first, then the factory, then the
    // manager.
    ZBoolPropertyManager mManager;
    ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolButton, bool> mFactory;
    ZMenuPropertyBrowser mBrowser;
};

TEST_F(MenuBrowserTest, EachToolButtonEditorLendsItsActionWhatItShows)
{
    MenuLookObject look;
    // Off, so that the one checkable entry is unchecked and the loop can expect the same of all
    // four.
    look.mShowGrid = false;
    ZPropertyContextMenu menu;
    menu.SetObjects({ { &look, true } });
    const QList<ZMenuPropertyBrowser::MenuEntry*>& entries
        = menu.GetController()->GetMenuBrowser()->GetEntries();
    // Guards the at(i) calls below; the table covers the first four entries and has no row for the
    // fifth.
    ASSERT_EQ(entries.size(), 5);
    // Rows follow the order in which MenuLookObject declares its properties: ShowGrid, Style,
    // LineColour, Reset.
    const struct
    {
        const char* mEditorClass;
        bool mCheckable;
        bool mOwnMenu;
    } expected[] = {
        { "ZBoolButton", true, false },
        { "ZListTypeButton", false, true },
        { "ZColorButton", false, false },
        { "ZCommandButton", false, false },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].mEditorClass);
        auto* button = qobject_cast<ZToolButton*>(entries.at(i)->mEditor);
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->metaObject()->className(), expected[i].mEditorClass);
        EXPECT_TRUE(button->isHidden());
        QAction* action = entries.at(i)->mAction;
        ASSERT_NE(action, nullptr);
        // Button and entry share one action, so triggering the entry acts on the editor itself.
        EXPECT_EQ(button->defaultAction(), action);
        EXPECT_EQ(action->isCheckable(), expected[i].mCheckable);
        EXPECT_FALSE(action->isChecked());
        // The pop-up is the button's own, not a copy.
        EXPECT_EQ(action->menu() != nullptr, expected[i].mOwnMenu);
        EXPECT_EQ(action->menu(), button->menu());
    }
    // Without "showDisplayName" the button shows no name; the entry has the display name all the same.
    EXPECT_EQ(qobject_cast<ZToolButton*>(entries.at(0)->mEditor)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // mGridName is empty here, so the text falls back to the property's name.
    EXPECT_EQ(entries.at(0)->mAction->text(), "ShowGrid");
}

TEST_F(MenuBrowserTest, AColourEntryOpensTheColourDialogAndAConfirmedColourIsOneUndoStep)
{
    MenuLookObject look;
    ZPropertyContextMenu menu;
    menu.SetObjects({ { &look, true } });
    // Both answers are scripted before Exec: the menu's answer triggers the colour entry, and the
    // dialog that opens takes this one.
    mAsker.AnswerDialog("QColorDialog", [](QDialog& dialog) {
        static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
        return int(QDialog::Accepted);
    });
    // Must match the display name in the object's metadata to the letter, the ellipsis character
    // included.
    Choose(QString::fromUtf8("Line colour\u2026"));
    menu.Exec();
    // The colour starts as blue, so green can only have come through the dialog.
    EXPECT_EQ(look.mLineColour, QColor(Qt::green));
    EXPECT_EQ(MainStack()->count(), 1);
}

TEST_F(MenuBrowserTest, OnlyAnEntryThatIsNotCheckableTakesALaterIconOfItsItem)
{
    QMenu menu;
    SwitchBrowser switches(&menu);
    ZCommandPropertyManager commands;
    // Manager and factory are declared after the SwitchBrowser and so die before its browser; that
    // is why the test unsets them by hand at its end.
    ZEditorFactoryTemplate<ZCommandPropertyManager, ZCommandButton, ZCommand> commandFactory;
    switches.mBrowser.setFactoryForManager(&commands, &commandFactory);
    // Copies of a QIcon share its cache key, so comparing keys tells which of the two icons an
    // entry holds.
    const QIcon red = PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::red));
    const QIcon blue = PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::blue));

    auto* grid = static_cast<ZProperty*>(switches.mManager.addProperty("Grid"));
    grid->SetIcon(red);
    switches.mManager.SetValue(grid, true);
    switches.mBrowser.addProperty(grid);
    auto* reset = static_cast<ZProperty*>(commands.addProperty("Reset"));
    reset->SetIcon(red);
    switches.mBrowser.addProperty(reset);
    QAction* gridEntry = menu.actions().at(0);
    QAction* resetEntry = menu.actions().at(1);
    EXPECT_EQ(gridEntry->icon().cacheKey(), red.cacheKey());
    EXPECT_EQ(resetEntry->icon().cacheKey(), red.cacheKey());

    for (ZProperty* item : { grid, reset }) {
        item->SetIcon(blue);
        // Any news of the item reaches its entry.
        item->SetToolTip(QStringLiteral("changed"));
    }
    // The switch's entry is checkable and keeps the icon it was made with; the command's entry
    // follows its item.
    EXPECT_EQ(gridEntry->icon().cacheKey(), red.cacheKey());
    EXPECT_EQ(resetEntry->icon().cacheKey(), blue.cacheKey());
    EXPECT_EQ(resetEntry->toolTip(), "changed");
    switches.mBrowser.unsetFactoryForManager(&commands);
}

TEST_F(MenuBrowserTest, SeparatorsNeedAnEntryBeforeThemAndOutliveTheEntriesAround)
{
    QMenu menu;
    SwitchBrowser switches(&menu);
    // Nothing precedes this separator, so it is dropped, not kept back for the first entry.
    switches.mBrowser.AddSeparator();
    EXPECT_TRUE(menu.isEmpty());
    QtProperty* first = switches.Add("First", true);
    switches.mBrowser.AddSeparator();
    QtProperty* second = switches.Add("Second", false);
    EXPECT_EQ(Entries(menu), QStringList({ "First [x]", "--", "Second" }));

    // GetEntries leaves separators out: "Second" is entry 1 there, though it is the third action
    // of the menu.
    QPointer<QWidget> editor = switches.mBrowser.GetEntries().at(1)->mEditor;
    ASSERT_FALSE(editor.isNull());
    switches.mBrowser.removeProperty(second);
    // The editor is deleted within removeProperty, with no event loop needed.
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(Entries(menu), QStringList({ "First [x]", "--" }));
    EXPECT_EQ(switches.mBrowser.GetEntries().size(), 1);

    // A triggered entry clicks its hidden editor, which hands the new state to the manager.
    menu.actions().at(0)->trigger();
    // "First" was added as true, so one trigger turns it to false.
    EXPECT_FALSE(switches.mManager.Value(first).toBool());
}

TEST_F(MenuBrowserTest, WithoutAMenuTheEditorsAreMadeButNoEntryGoesAnywhere)
{
    QWidget notAMenu;
    SwitchBrowser switches(&notAMenu);
    switches.Add("First", true);
    // An entry precedes this separator, so only the lack of a menu can keep it away.
    switches.mBrowser.AddSeparator();
    EXPECT_EQ(switches.mBrowser.GetTargetMenu(), nullptr);
    ASSERT_EQ(switches.mBrowser.GetEntries().size(), 1);
    EXPECT_NE(switches.mBrowser.GetEntries().at(0)->mEditor, nullptr);
    EXPECT_EQ(switches.mBrowser.GetEntries().at(0)->mAction, nullptr);
    EXPECT_TRUE(notAMenu.actions().isEmpty());
}

} // namespace
