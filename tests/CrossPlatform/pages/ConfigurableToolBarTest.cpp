/*
 * Checks how a configurable tool bar shows and hides its entries, by its menu or by lists of
 * names, and how it is closed, locked, saved and loaded. A small palette with two widgets and an
 * action serves for the entries, and a PageControlBar for closing and storing. Menus are answered
 * by a ScriptedAsker, which has to know its answer before the call that opens the menu. Most
 * checks also look at the shared undo stack, because a change made together must be one step there
 * and a change without undo must leave no step.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

#include <QAction>
#include <QDomDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// A palette with three entries: two widgets and an action.
class TestPalette : public ConfigurableToolBar
{
public:
    // The order of adding gives the entries their index: First is 0, Second 1 and Third 2. The
    // menu lists them in this order, and IsVisibilityChangedByUser takes the same numbers.
    TestPalette()
        : ConfigurableToolBar(nullptr)
    {
        AddPlainTitleFrame();
        SetupTitleBar();
        for (const char* name : { "First", "Second" }) {
            auto* widget = new QWidget(this);
            // The object name equals the shown name, so a test can use one word both for the menu
            // entry and for the lists of names. The action gets no object name here; the test that
            // needs one sets it.
            widget->setObjectName(QLatin1String(name));
            mWidgets << widget;
            AddConfigurableObject(widget, QLatin1String(name), QIcon());
        }
        mAction = new QAction(QStringLiteral("Third"), this);
        AddConfigurableObject(mAction, mAction->text(), QIcon());
    }

    int GetPaletteKind() const override { return 3; }
    QString GetVisibilityToolTip() const override { return QStringLiteral("tip"); }

    QList<QWidget*> mWidgets;
    QAction* mAction = nullptr;
};

using ToolBarTest = PagesTest;

// A hyphen directly before a line break disappears together with the break, while a break alone
// becomes a space. "FFT\nSpec-\ntrum" shows both and gives "FFT Spectrum". Hyphens elsewhere stay,
// as in "Two-part" and at the end of "name-".
TEST_F(ToolBarTest, AHyphenBeforeALineBreakJoinsTheWord)
{
    const struct
    {
        const char* mName;
        const char* mShown;
    } cases[] = {
        { "Oscillo-\nscope", "Oscilloscope" },
        { "Bar\nMeter", "Bar Meter" },
        { "FFT\nSpec-\ntrum", "FFT Spectrum" },
        { "Two-part\nname-", "Two-part name-" },
    };
    TestPalette palette;
    palette.ClearConfigurableObjects();
    // The names alone matter here, so the palette itself serves as the object for all four
    // entries.
    for (const auto& c : cases)
        palette.AddConfigurableObject(&palette, QLatin1String(c.mName), QIcon());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(palette.GetConfigurableObjectName(i), cases[i].mShown);
    // An index just past the last entry gives an empty name.
    EXPECT_TRUE(palette.GetConfigurableObjectName(4).isEmpty());
}

// The check entries of the open visibility menu.
QList<QAction*> ObjectEntries(QMenu& menu)
{
    // The opened menu holds a single widget action, and the check entries are in the ZMenu that
    // this action shows. A menu built in another way gives an empty list.
    if (menu.actions().size() != 1)
        return {};
    auto* wrapper = qobject_cast<QWidgetAction*>(menu.actions().first());
    auto* objects = wrapper ? qobject_cast<ZMenu*>(wrapper->defaultWidget()) : nullptr;
    return objects ? objects->actions() : QList<QAction*>();
}

TEST_F(ToolBarTest, AnEmptyPaletteOpensAnEmptyMenuAndPushesNothing)
{
    TestPalette palette;
    palette.ClearConfigurableObjects();
    QSignalSpy shown(&palette, &ConfigurableFrame::AboutToShowVisibilityMenu);
    ScriptedAsker asker;
    // Starts at -1, so that the 0 expected below proves both that the menu opened and that it was
    // empty.
    int entries = -1;
    asker.AnswerMenu(QStringLiteral("QMenu"), [&](QMenu& menu) {
        entries = ObjectEntries(menu).size();
        // Returning null picks no entry, which ends the menu as if it had been dismissed.
        return nullptr;
    });
    palette.ViewOptionsButtonHit();
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    // The menu with the entries exists only while it is open.
    EXPECT_EQ(palette.GetObjectMenu(), nullptr);
}

// Two entries are toggled before the menu closes, and the palette turns them into a single undo
// step.
TEST_F(ToolBarTest, TogglesInOneOpeningAreUndoneTogether)
{
    TestPalette palette;
    // One entry starts hidden, so the check marks have to follow the real visibility and cannot
    // simply all be set.
    palette.mWidgets[1]->hide();
    ScriptedAsker asker;
    QStringList texts;
    QList<bool> checked;
    asker.AnswerMenu(QStringLiteral("QMenu"), [&](QMenu& menu) {
        const QList<QAction*> entries = ObjectEntries(menu);
        for (QAction* entry : entries) {
            texts << entry->text();
            checked << entry->isChecked();
        }
        // The indices below need three entries. With another number nothing is toggled, and the
        // comparison of the texts reports the difference.
        if (entries.size() == 3) {
            entries[0]->trigger();
            entries[2]->trigger();
        }
        return nullptr;
    });
    palette.ViewOptionsButtonHit();
    EXPECT_EQ(texts, (QStringList { "First", "Second", "Third" }));
    EXPECT_EQ(checked, (QList<bool> { true, false, true }));
    EXPECT_TRUE(palette.mWidgets[0]->isHidden());
    EXPECT_FALSE(palette.mAction->isVisible());
    // Only the toggled entries 0 and 2 count as changed by the user. Second was hidden by the
    // program and does not, and index 3 is past the end and gives false.
    EXPECT_TRUE(palette.IsVisibilityChangedByUser(0));
    EXPECT_FALSE(palette.IsVisibilityChangedByUser(1));
    EXPECT_TRUE(palette.IsVisibilityChangedByUser(2));
    EXPECT_FALSE(palette.IsVisibilityChangedByUser(3));

    // A single undo brings back both the widget and the action and leaves the stack with nothing
    // more to undo.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(palette.mWidgets[0]->isHidden());
    EXPECT_TRUE(palette.mAction->isVisible());
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
}

TEST_F(ToolBarTest, ApplyingVisibilityShowsNamedWidgetsAndExclusivelyHidesTheRest)
{
    // Each case starts with First shown and Second hidden. It gives the names, whether others are
    // to be hidden, whether to act or just ask, then the expected answer and which of the two
    // widgets is hidden afterwards.
    const struct
    {
        const char* mCase;
        QStringList mNames;
        bool mExclusive;
        bool mApply;
        bool mNeeded;
        bool mFirstHidden;
        bool mSecondHidden;
    } cases[] = {
        { "show the hidden one", { "Second" }, false, true, true, false, false },
        { "nothing would change", { "First" }, false, true, false, false, true },
        { "only asked", { "Second" }, false, false, true, false, true },
        { "exclusive", { "Second" }, true, true, true, true, false },
        { "exclusive, no name", {}, true, true, true, true, true },
    };
    for (const auto& c : cases) {
        TestPalette palette;
        palette.mWidgets[1]->hide();
        EXPECT_EQ(palette.ApplyObjectVisibility(c.mNames, c.mExclusive, c.mApply), c.mNeeded) << c.mCase;
        EXPECT_EQ(palette.mWidgets[0]->isHidden(), c.mFirstHidden) << c.mCase;
        EXPECT_EQ(palette.mWidgets[1]->isHidden(), c.mSecondHidden) << c.mCase;
        // The action is no widget: never touched.
        EXPECT_TRUE(palette.mAction->isVisible()) << c.mCase;
        // Done while the palette of this pass still exists, so that no step is left that refers to
        // it in the next pass.
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(ToolBarTest, VisibleItemsAreExactlyTheNamedWidgetsAndActionsInOneUndoStep)
{
    TestPalette palette;
    // SetVisibleItems reaches actions too, unlike ApplyObjectVisibility, but needs a name to find
    // them by.
    palette.mAction->setObjectName(QStringLiteral("Third"));
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // Hiding First and Second takes one step on the stack, not two. Third is visible already and
    // stays so.
    EXPECT_TRUE(palette.SetVisibleItems({ "Third" }, true, true));
    EXPECT_TRUE(palette.mWidgets[0]->isHidden());
    EXPECT_TRUE(palette.mWidgets[1]->isHidden());
    EXPECT_TRUE(palette.mAction->isVisible());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    // The same request again finds nothing to change and returns false. It pushes nothing either,
    // since the undo that follows brings back both widgets.
    EXPECT_FALSE(palette.SetVisibleItems({ "Third" }, true, true));
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(palette.mWidgets[0]->isHidden());
    EXPECT_FALSE(palette.mWidgets[1]->isHidden());

    // Without undo, and not exclusively: the others stay as they are.
    EXPECT_FALSE(palette.SetVisibleItems({ "Second" }, false, false));
    palette.mAction->setVisible(false);
    EXPECT_TRUE(palette.SetVisibleItems({ "Third" }, false, false));
    EXPECT_TRUE(palette.mAction->isVisible());
    EXPECT_FALSE(palette.mWidgets[0]->isHidden());
    // The one step was pushed and undone, and the calls without undo added none, so the index is
    // where it began.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
}

TEST_F(ToolBarTest, UndoingTheControlBarsCloseReopensIt)
{
    PageControlBar bar(nullptr);
    ASSERT_NE(bar.GetCloseButton(), nullptr);
    ASSERT_NE(bar.GetVisibilityButton(), nullptr);
    EXPECT_EQ(bar.GetVisibilityButton()->menu(), bar.GetVisibilityMenu());
    QSignalSpy closed(&bar, &ConfigurableToolBar::SignalClosedStatusChanged);
    // The second argument puts the closing on the undo stack. A later test passes false and
    // expects the stack to stay empty.
    bar.SetClosed(true, true);
    EXPECT_TRUE(bar.IsClosed());
    EXPECT_TRUE(bar.isHidden());
    // A temporary command, made just to read its text; it is not pushed.
    EXPECT_EQ(CloseConfigurableToolBar(&bar, true).text(), "Show or Hide Control Bar");

    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(bar.IsClosed());
    EXPECT_FALSE(bar.isHidden());
    // The spy has seen two changes, true from the closing and false from its undo, so the undo
    // announces itself as well.
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed[0][0].toBool(), true);
    EXPECT_EQ(closed[1][0].toBool(), false);
}

TEST_F(ToolBarTest, ButtonsFollowTheLockAndThePaletteItsElement)
{
    PageControlBar bar(nullptr);
    QDomDocument document;
    QDomElement bare = document.createElement(QStringLiteral("PageControlBar"));
    QSignalSpy closed(&bar, &ConfigurableToolBar::SignalClosedStatusChanged);
    // An element without attributes leaves the defaults in place: both buttons shown and the bar
    // open.
    bar.Load(bare);
    EXPECT_FALSE(bar.GetCloseButton()->isHidden());
    EXPECT_FALSE(bar.GetVisibilityButton()->isHidden());
    EXPECT_FALSE(bar.isHidden());
    EXPECT_FALSE(bar.IsClosed());

    // The lock hides both buttons, and unlocking brings them back.
    bar.SetLocked(true);
    EXPECT_TRUE(bar.GetCloseButton()->isHidden());
    EXPECT_TRUE(bar.GetVisibilityButton()->isHidden());
    bar.SetLocked(false);
    EXPECT_FALSE(bar.GetCloseButton()->isHidden());

    // Save derives "Closable" from whether this button is hidden, so it has to be hidden first.
    // The visibility button stays shown and is stored as "TRUE".
    bar.GetCloseButton()->hide();
    bar.SetClosed(true, false);
    QDomElement saved = document.createElement(QStringLiteral("PageControlBar"));
    bar.Save(saved);
    EXPECT_EQ(saved.attribute("Closable"), "FALSE");
    EXPECT_EQ(saved.attribute("VisibilityConfigurable"), "TRUE");
    EXPECT_EQ(saved.attribute("Visible"), "FALSE");

    // A second bar starts with the defaults, so what it shows after loading can come only from the
    // saved element.
    PageControlBar loaded(nullptr);
    loaded.Load(saved);
    EXPECT_TRUE(loaded.GetCloseButton()->isHidden());
    EXPECT_FALSE(loaded.GetVisibilityButton()->isHidden());
    EXPECT_TRUE(loaded.isHidden());
    EXPECT_TRUE(loaded.IsClosed());
    EXPECT_EQ(closed.count(), 1) << "only the direct close tells";
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());

    // Disabling is separate from hiding: it applies to both buttons, even to the close button that
    // is hidden at this point.
    bar.SetButtonsEnabled(false);
    EXPECT_FALSE(bar.GetVisibilityButton()->isEnabled());
    EXPECT_FALSE(bar.GetCloseButton()->isEnabled());
}

} // namespace
