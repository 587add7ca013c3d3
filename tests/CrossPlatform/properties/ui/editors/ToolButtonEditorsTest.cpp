/*
 * Exercises tool-button editors for switches, commands, single-choice lists and check lists
 * through an EditorHarness that counts the changes they report. User actions are clicks, triggered
 * menu entries, or presses on the arrow with an answer queued beforehand on mAsker; values from
 * outside arrive by Push or Reinitialize and must not raise the count. Small builders make the
 * list values, and Entries turns a menu back into strings, where "[x]" marks a checked entry and
 * "(off)" one whose flag is false. The last test puts five buttons in one bar and saves a picture
 * of it.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"

#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListButton.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"
#include "CrossPlatform/properties/ui/editors/ZListWithStateButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

#include <QActionGroup>
#include <QHBoxLayout>

namespace {

ZListType FiveNames(int index, const QList<bool>& flags)
{
    // The ampersand is deliberate test data: Qt menus read a single one as a mnemonic mark, so the
    // entry text is expected with it doubled.
    return ZListType(index, { "Solid", "Dashed", "Dotted", "Salt & pepper", "None" }, flags);
}

// The map is keyed by position in names, and a position without a key counts as unticked: { { 1,
// true } } over three names ticks just the second.
ZCheckListType Ticks(const QStringList& names, const QMap<int, bool>& checks)
{
    ZCheckListType list;
    list.mNames = names;
    list.mChecks = checks;
    return list;
}

// The state is the button's own switch and is independent of the ticks in the list.
ZCheckListWithStateType TicksWithState(const QStringList& names, const QMap<int, bool>& checks, bool state)
{
    ZCheckListWithStateType list;
    list.mNames = names;
    list.mChecks = checks;
    list.mState = state;
    return list;
}

QAction* EntryAt(QMenu& menu, int index)
{
    // An index outside the menu gives null, and callers dereference the result, so it must name an
    // existing entry.
    return menu.actions().value(index);
}

} // namespace

TEST_F(EditorTest, ABoolButtonReportsEveryClickAndTakesPushedValuesQuietly)
{
    ZProperty* item = mItems.Item("Grid");
    EditorHarness<ZBoolButton> button(item, true);
    EXPECT_EQ(button->objectName(), "ZBoolButton");
    EXPECT_TRUE(button->isCheckable());
    EXPECT_TRUE(button->isChecked());
    button->click();
    EXPECT_FALSE(button->GetValue());
    button->click();
    EXPECT_TRUE(button->GetValue());
    EXPECT_EQ(button.Changes(), 2);

    button.Push(false);
    EXPECT_FALSE(button->isChecked());
    button.Push(QVariant());
    EXPECT_FALSE(button->GetValue()) << "an invalid value converts to false";
    // Still the two changes from the clicks: neither push added one, though the first turned the
    // button off.
    EXPECT_EQ(button.Changes(), 2);
}

TEST_F(EditorTest, TheDisplayNameStandsBesideTheIconOnlyWhenAsked)
{
    const struct
    {
        const char* mName;
        bool mShowName;
        Qt::ToolButtonStyle mStyle;
        const char* mText;
    } cases[] = {
        { "hidden name", false, Qt::ToolButtonIconOnly, "" },
        { "shown name", true, Qt::ToolButtonTextBesideIcon, "Grid lines" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ZProperty* item = mItems.Item("Grid lines", { { "showDisplayName", c.mShowName } });
        EditorHarness<ZBoolButton> button(item, false);
        EXPECT_EQ(button->toolButtonStyle(), c.mStyle);
        EXPECT_EQ(button->text(), c.mText);
        // A later Initialize without the attribute switches nothing back.
        item->SetShowDisplayName(false);
        button.Reinitialize(true);
        EXPECT_EQ(button->toolButtonStyle(), c.mStyle);
    }
    // The harness is given true here, so the false read back shows that the value was not taken
    // over.
    EditorHarness<ZBoolButton> noItem(nullptr, true);
    EXPECT_FALSE(noItem->GetValue()) << "without a property item nothing is set up";
}

TEST_F(EditorTest, ACommandButtonReportsClicksAndFollowsTheItemsEnabledState)
{
    ZProperty* item = mItems.Item("Reset");
    // The item is disabled before the button is made, so the first initialisation already has to
    // pick that up; after the item is enabled again, Reinitialize carries the new state over.
    item->SetEnabled(false);
    EditorHarness<ZCommandButton> button(item, QVariant::fromValue(ZCommand()));
    EXPECT_EQ(button->objectName(), "ZCommandButton");
    EXPECT_FALSE(button->isEnabled());
    item->SetEnabled(true);
    button.Reinitialize(QVariant::fromValue(ZCommand()));
    EXPECT_TRUE(button->isEnabled());
    button->click();
    button->click();
    // A command has no value that could stay the same, so two clicks in a row count as two
    // changes.
    EXPECT_EQ(button.Changes(), 2);
}

TEST_F(EditorTest, AListButtonsMenuHasOneExclusiveEntryPerNameWithFlagsOnlyWhenTheyMatch)
{
    // Flags count only when there is one per name. Three false flags for five names are ignored as
    // a whole, leaving no entry off, while five flags switch off exactly the entries at 1 and 4.
    const struct
    {
        const char* mName;
        QList<bool> mFlags;
        QStringList mEntries;
    } cases[] = {
        { "three flags for five names", { false, false, false },
            { "Solid [x]", "Dashed", "Dotted", "Salt && pepper", "None" } },
        { "five flags", { true, false, true, true, false },
            { "Solid [x]", "Dashed (off)", "Dotted", "Salt && pepper", "None (off)" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ZProperty* item = mItems.Item("Line style");
        // Icons are keyed by entry index, so the entry at 2 must have one and its neighbour at 3
        // must not. The icon goes in before the button builds its menu.
        item->mEnumIcons.insert(2, PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::blue)));
        EditorHarness<ZListTypeButton> button(item, QVariant::fromValue(FiveNames(0, c.mFlags)));
        EXPECT_EQ(button->objectName(), "ZEnumButton");
        EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "EnumButtonMenu");
        EXPECT_EQ(Entries(menu), c.mEntries);
        EXPECT_TRUE(EntryAt(*menu, 0)->actionGroup()->isExclusive());
        EXPECT_FALSE(EntryAt(*menu, 2)->icon().isNull());
        EXPECT_TRUE(EntryAt(*menu, 3)->icon().isNull());
        // The entry carries its own index as data, independent of its text.
        EXPECT_EQ(EntryAt(*menu, 4)->data(), QVariant(4));
    }
}

TEST_F(EditorTest, ChoosingTheCheckedEntryOfAListButtonKeepsItsIndexAndAnotherOneReportsIt)
{
    ZProperty* item = mItems.Item("Line style");
    EditorHarness<ZListTypeButton> button(item, QVariant::fromValue(FiveNames(0, {})));
    Embed(button.Get());
    // The menu opens through the view's transformer and the asker, as a press on the button does.
    mAsker.AnswerMenu("EnumButtonMenu", [](QMenu& menu) {
        // Entry 0 is already the checked one, and in an exclusive group triggering it leaves it
        // checked, so the index does not move and nothing is reported.
        EntryAt(menu, 0)->trigger();
        return EntryAt(menu, 0);
    });
    Press(button.Get(), ArrowPoint(button.Get()));
    EXPECT_EQ(button->GetValue().GetIndex(), 0);
    EXPECT_EQ(button.Changes(), 0);

    mAsker.AnswerMenu("EnumButtonMenu", [](QMenu& menu) {
        // trigger() acts as the user's choice, and the returned action is what the asker hands
        // back to its caller.
        EntryAt(menu, 1)->trigger();
        return EntryAt(menu, 1);
    });
    Press(button.Get(), ArrowPoint(button.Get()));
    EXPECT_EQ(button->GetValue().GetIndex(), 1);
    // One change, although the entry was both triggered and returned: the choice must not be
    // reported a second time when the menu comes back.
    EXPECT_EQ(button.Changes(), 1);
    EXPECT_EQ(Entries(button->menu()).mid(0, 2), QStringList({ "Solid", "Dashed [x]" }));
    EXPECT_EQ(mAsker.RequestsOf("EnumButtonMenu").size(), 2);
}

TEST_F(EditorTest, AListButtonMovesItsCheckOnPushesAndClearsItForAnIndexBeyondTheEntries)
{
    ZProperty* item = mItems.Item("Line style");
    EditorHarness<ZListTypeButton> button(item, QVariant::fromValue(FiveNames(1, {})));
    button.Push(QVariant::fromValue(FiveNames(3, {})));
    EXPECT_EQ(Entries(button->menu()).at(3), "Salt && pepper [x]");
    // Index 7 has no entry among five, so no entry stays checked, yet the value keeps the 7. The
    // five flags match the five names and therefore still apply, switching off the entry at 2.
    button.Push(QVariant::fromValue(FiveNames(7, { true, true, false, true, true })));
    EXPECT_EQ(Entries(button->menu()),
        QStringList({ "Solid", "Dashed", "Dotted (off)", "Salt && pepper", "None" }));
    EXPECT_EQ(button->GetValue().GetIndex(), 7);
    // A string cannot be read as a list value, so the push is ignored and the index stays at 7.
    button.Push(QString("no list"));
    EXPECT_EQ(button->GetValue().GetIndex(), 7);
    EXPECT_EQ(button.Changes(), 0);

    // Starting from something that is no list leaves the button without a menu, and a later push
    // of a proper list does not make up for it: the index stays -1 instead of becoming 2.
    EditorHarness<ZListTypeButton> withoutMenu(item, QString("no list"));
    withoutMenu.Push(QVariant::fromValue(FiveNames(2, {})));
    EXPECT_EQ(withoutMenu->GetValue().GetIndex(), -1) << "a button without a menu stores nothing";
}

TEST_F(EditorTest, AListWithStateButtonTogglesOnItsFaceAndChoosesFromItsArrow)
{
    ZProperty* item = mItems.Item("Auto scale");
    const ZListWithStateType start(0, { "Grow", "Fit & keep" }, false);
    EditorHarness<ZListWithStateButton> button(item, QVariant::fromValue(start));
    EXPECT_EQ(button->objectName(), "ZListButton");
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_TRUE(button->isCheckable());
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_EQ(button->menu()->objectName(), "ListButtonMenu");
    EXPECT_EQ(Entries(button->menu()), QStringList({ "Grow [x]", "Fit && keep" }));

    // A click on the face flips the state without opening the menu; choosing an entry from the
    // arrow below then changes the index and must leave this state on.
    button->click();
    EXPECT_TRUE(button->GetValue().mState);
    EXPECT_EQ(button.Changes(), 1);

    Embed(button.Get());
    mAsker.AnswerMenu("ListButtonMenu", [](QMenu& menu) {
        EntryAt(menu, 1)->trigger();
        return EntryAt(menu, 1);
    });
    Press(button.Get(), ArrowPoint(button.Get()));
    EXPECT_EQ(button->GetValue().GetIndex(), 1);
    EXPECT_TRUE(button->GetValue().mState);
    EXPECT_EQ(button.Changes(), 2);

    // A value without names keeps the menu the button has.
    QMenu* menu = button->menu();
    // The names are empty but the rest of the value still applies: index 0 moves the check back
    // from the second entry to "Grow", and the state keeps the button checked.
    button.Reinitialize(QVariant::fromValue(ZListWithStateType(0, {}, true)));
    EXPECT_EQ(button->menu(), menu);
    EXPECT_EQ(Entries(menu), QStringList({ "Grow [x]", "Fit && keep" }));
    EXPECT_TRUE(button->isChecked());
}

TEST_F(EditorTest, TogglingACheckListEntryReportsOnceWithTheNewTick)
{
    ZProperty* item = mItems.Item("Statistics");
    EditorHarness<ZCheckListButton> button(
        item, QVariant::fromValue(Ticks({ "Mean", "Max", "Min" }, { { 1, true } })));
    EXPECT_EQ(button->objectName(), "ZCheckListButton");
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    // The button's menu is only an outer pop-up; the entries live in a second menu found inside
    // it, so the test acts on that one.
    auto* entries = button->menu()->findChild<ZMenu*>("CheckListButtonMenu");
    ASSERT_NE(entries, nullptr);
    EXPECT_TRUE(entries->GetKeepOpen());
    EXPECT_EQ(Entries(entries), QStringList({ "Mean", "Max [x]", "Min" }));
    EXPECT_EQ(entries->actions().at(0)->objectName(), "CheckListAction");

    // Entry 1 starts ticked, so this trigger adds a second tick, and the next one takes the first
    // tick away.
    entries->actions().at(0)->trigger();
    EXPECT_EQ(button.Changes(), 1);
    EXPECT_EQ(button->GetValue().mChecks, (QMap<int, bool> { { 0, true }, { 1, true } }));
    entries->actions().at(1)->trigger();
    EXPECT_EQ(button.Changes(), 2);
    // value(1) is false both for a stored false and for a missing key, so either way of recording
    // an unticked entry passes.
    EXPECT_EQ(button->GetValue().mChecks.value(1), false);

    // The value comes back from the manager: the entries are built anew with the same ticks.
    button.Push(button.Value());
    // The menu object taken before the push is still the one in use; only its actions are
    // replaced, so they are looked up through it again.
    EXPECT_EQ(Entries(entries), QStringList({ "Mean [x]", "Max", "Min" }));
    EXPECT_EQ(button.Changes(), 2);
}

TEST_F(EditorTest, TheCheckListPopUpIsThreePixelsLargerThanItsEntriesAndNoneAroundNoEntries)
{
    ZProperty* item = mItems.Item("Statistics");
    EditorHarness<ZCheckListButton> button(
        item, QVariant::fromValue(Ticks({ "Mean", "Standard deviation" }, {})));
    QMenu* popup = button->menu();
    auto* entries = popup->findChild<QMenu*>("CheckListButtonMenu");
    const QSize hint = entries->sizeHint();
    // A null hint would make the size checks below meaningless, so the test stops here in that
    // case.
    ASSERT_FALSE(hint.isNull());
    // Minimum and maximum are equal, which fixes the pop-up at the hint plus 3 in width and in
    // height; a hint of 100 by 40 gives 103 by 43.
    EXPECT_EQ(popup->minimumSize(), hint + QSize(3, 3));
    EXPECT_EQ(popup->maximumSize(), hint + QSize(3, 3));

    button.Push(QVariant::fromValue(Ticks({}, {})));
    // Whether a menu without entries has a size of its own depends on the style, so both outcomes
    // are accepted: no size at all, or the usual 3 pixels around what is left.
    if (entries->sizeHint().isNull())
        EXPECT_EQ(popup->maximumSize(), QSize(0, 0));
    else
        EXPECT_EQ(popup->maximumSize(), entries->sizeHint() + QSize(3, 3));

    ZProperty* withState = mItems.Item("Curve fits");
    EditorHarness<ZCheckListWithStateButton> stateButton(
        withState, QVariant::fromValue(TicksWithState({ "Linear", "Quadratic" }, {}, false)));
    QMenu* statePopup = stateButton->menu();
    auto* stateEntries = statePopup->findChild<QMenu*>("CheckListWithStateButtonMenu");
    ASSERT_NE(stateEntries, nullptr);
    EXPECT_EQ(statePopup->maximumSize(), stateEntries->sizeHint() + QSize(3, 3));
}

TEST_F(EditorTest, ACheckListWithStateButtonRecordsTheEntryToggledLastAndItsSwitch)
{
    ZProperty* item = mItems.Item("Curve fits");
    EditorHarness<ZCheckListWithStateButton> button(
        item, QVariant::fromValue(TicksWithState({ "Linear", "Quadratic", "Cubic" }, { { 0, true } }, true)));
    EXPECT_EQ(button->objectName(), "ZCheckListWithStateButton");
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_TRUE(button->isChecked());
    auto* entries = button->menu()->findChild<QMenu*>("CheckListWithStateButtonMenu");
    EXPECT_EQ(entries->actions().at(2)->objectName(), "CheckListWithStateAction");
    // The builder sets no mIndex, so the 2 expected below has to come from this trigger.
    entries->actions().at(2)->trigger();
    EXPECT_EQ(button.Changes(), 1);
    EXPECT_EQ(button->GetValue().mIndex, 2);
    EXPECT_TRUE(button->GetValue().mChecks.value(2));

    button->click();
    EXPECT_FALSE(button->GetValue().mState);
    EXPECT_EQ(button.Changes(), 2);
    // The shorter list replaces all three entries, and its state turns the button back on, both
    // without a report.
    button.Push(QVariant::fromValue(TicksWithState({ "Linear" }, {}, true)));
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Entries(entries), QStringList({ "Linear" }));
    EXPECT_EQ(button.Changes(), 2);
}

// With "listClosesOnTick" a ticked entry puts the pop-up away; unticking one leaves it open, as a list
// without the attribute stays open for the next tick.
TEST_F(EditorTest, ACheckListThatClosesOnATickPutsItsPopUpAwayOnlyWhenAnEntryIsTicked)
{
    // Both settings go through the same steps, so the attribute alone accounts for the different
    // end.
    for (const bool closes : { true, false }) {
        SCOPED_TRACE(closes);
        ZProperty* item
            = mItems.Item(closes ? "Curve fits" : "Statistics", { { "listClosesOnTick", closes } });
        EditorHarness<ZCheckListWithStateButton> button(
            item, QVariant::fromValue(TicksWithState({ "Linear", "Quadratic" }, { { 1, true } }, true)));
        QMenu* popup = button->menu();
        // The pop-up is opened directly and not through the asker: popup() returns at once, which
        // lets the test trigger entries while watching whether the list is still visible.
        popup->popup(QPoint(10, 10));
        ASSERT_TRUE(popup->isVisible());
        auto* entries = popup->findChild<QMenu*>("CheckListWithStateButtonMenu");
        ASSERT_NE(entries, nullptr);
        // Entry 1 starts ticked, so this trigger unticks it; entry 0 starts unticked, so the one
        // after it sets a tick and is the one that may close the list.
        entries->actions().at(1)->trigger();
        EXPECT_TRUE(popup->isVisible()) << "unticking put the list away";
        entries->actions().at(0)->trigger();
        EXPECT_EQ(popup->isVisible(), !closes);
        // Both triggers are reported, including the one that closes the list.
        EXPECT_EQ(button.Changes(), 2);
        EXPECT_TRUE(button->GetValue().mChecks.value(0));
        // Needed for the round in which the list stayed open, so that no visible pop-up is left
        // when the button goes away.
        popup->hide();
    }
}

TEST_F(EditorTest, TheStateButtonOpensTheListBelowTheButtonWithoutASignal)
{
    ZProperty* item = mItems.Item("Curve fits", { { "stateButtonTriggersMenu", true } });
    EditorHarness<ZCheckListWithStateButton> button(
        item, QVariant::fromValue(TicksWithState({ "Linear", "Quadratic" }, {}, false)));
    button->resize(60, 24);
    QMenu* shown = nullptr;
    // The answer must be in place before the click, which opens the list from within.
    mAsker.AnswerMenu("QMenu", [&shown](QMenu& menu) {
        shown = &menu;
        return nullptr;
    });
    button->click();
    EXPECT_EQ(shown, button->menu());
    // A click would normally flip a checkable button; here it must leave the check mark, the
    // stored state and the change count as they were.
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(button->GetValue().mState);
    EXPECT_EQ(button.Changes(), 0);
    ASSERT_EQ(mAsker.RequestsOf("QMenu").size(), 1);
    // With a height of 24 the list opens at row 23, the last pixel row of the button, in line with
    // its left edge.
    EXPECT_EQ(
        mAsker.RequestsOf("QMenu").first().mPosition, button->mapToGlobal(QPoint(0, button->height() - 1)));

    // Switched on once, the attribute stays on.
    item->SetStateButtonTriggersMenu(false);
    button.Reinitialize(button.Value());
    mAsker.AnswerMenu("QMenu", [](QMenu&) { return nullptr; });
    button->click();
    // An ordinary toggle would have counted one change, so zero shows that the click still went to
    // the list.
    EXPECT_EQ(button.Changes(), 0);
}

TEST_F(EditorTest, APressOnTheArrowOfAnEmptyCheckListDoesNothing)
{
    ZProperty* item = mItems.Item("Curve fits");
    EditorHarness<ZCheckListWithStateButton> button(item, QVariant::fromValue(TicksWithState({}, {}, false)));
    Embed(button.Get());
    // No answer is queued, because with an empty list the asker must not be reached at all; the
    // button must not stay pressed in either.
    Press(button.Get(), ArrowPoint(button.Get()));
    EXPECT_TRUE(mAsker.Requests().isEmpty());
    EXPECT_FALSE(button->isDown());

    // The same button and the same press now open the list, so the lack of entries was what held
    // it back.
    button.Push(QVariant::fromValue(TicksWithState({ "Linear" }, {}, false)));
    mAsker.AnswerMenu("QMenu", [](QMenu&) { return nullptr; });
    Press(button.Get(), ArrowPoint(button.Get()));
    EXPECT_EQ(mAsker.RequestsOf("QMenu").size(), 1) << "with entries the arrow opens the list";
    EXPECT_EQ(button.Changes(), 0);
}

// For a person to look at: the tool-bar buttons as the metadata would dress them, with a colour
// swatch, a font sample and list entries with icons.
TEST_F(EditorTest, ToolButtonsArePicturedWithTheirIcons)
{
    // Declared ahead of the harnesses that take it as parent, so it is destroyed after them.
    QWidget bar;
    auto* row = new QHBoxLayout(&bar);
    const QVariantMap named { { "showDisplayName", true } };

    ZProperty* grid = mItems.Item("Grid", named);
    grid->SetIcon(PropertyUtils::MakeCheckIndicatorIcon(true));
    EditorHarness<ZBoolButton> toggle(grid, true, &bar);
    ZProperty* colour = mItems.Item("Colour", named);
    colour->SetIcon(PropertyUtils::MakeColorSwatchIcon(QBrush(QColor(0, 128, 255))));
    EditorHarness<ZColorButton> swatch(colour, QColor(0, 128, 255), &bar);
    ZProperty* font = mItems.Item("Font", named);
    font->SetIcon(PropertyUtils::MakeFontSampleIcon(QFont(QStringLiteral("DejaVu Serif"), 12)));
    EditorHarness<ZFontButtonEditor> sample(font, QFont(QStringLiteral("DejaVu Serif"), 12), &bar);
    ZProperty* style = mItems.Item("Line style", named);
    // Keys are entry indexes, so the first two of the five names get a swatch and the other three
    // go without.
    style->SetEnumIcons({ { 0, PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::red)) },
        { 1, PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::darkGreen)) } });
    style->SetIcon(PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::red)));
    EditorHarness<ZListTypeButton> list(style, QVariant::fromValue(FiveNames(0, {})), &bar);
    ZProperty* ticks = mItems.Item("Columns", named);
    EditorHarness<ZCheckListButton> checks(
        ticks, QVariant::fromValue(Ticks({ "Time", "Position" }, { { 0, true } })), &bar);
    // The five buttons have different types, and naming the element type brings them to one common
    // pointer type. Their order here is their order in the bar.
    for (QWidget* button : std::initializer_list<QWidget*> {
             toggle.Get(), swatch.Get(), sample.Get(), list.Get(), checks.Get() })
        row->addWidget(button);

    EXPECT_EQ(list->menu()->actions().at(1)->icon().isNull(), false);
    EXPECT_FALSE(swatch->icon().isNull());
    SavePicture(bar, "toolbuttons.png");
}
