/*
 * Builds editor context menus through MainWindow into the fixture's mMenu and checks which entries
 * appear, which are enabled and what a triggered entry does. FindEntry and Texts read the built
 * menu back by the words before the tab. Editing entries act on the editor, the clipboard and
 * ZUndoStack, while character entries send their code through the caller's QSignalMapper. The
 * clipboard is shared by the whole process, so the state test sets or clears it in each case
 * before it builds the menu.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUndoCommand>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Makes undo stack traffic countable: the value rises by one with each redo and falls by one with
// each undo. The counter is held by reference, so it must outlive the last redo or undo;
// destroying the command does not touch it.
class CountingCommand : public QUndoCommand
{
public:
    explicit CountingCommand(int& value)
        : mValue(value)
    {
        setText(QStringLiteral("count"));
    }
    void redo() override { ++mValue; }
    void undo() override { --mValue; }

private:
    int& mValue;
};

class MainWindowEditMenuTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        StartServices();
        mWindow = std::make_unique<MainWindow>();
        // The scripted asker's menu answer is filed under this name, so it has to match the id
        // given to AnswerMenu.
        mMenu.setObjectName(QStringLiteral("EditorMenu"));
    }
    void TearDown() override { Stop(); }

    // The entries' texts before the tab, separators as empty texts.
    static QStringList Texts(const QMenu& menu)
    {
        // An entry "Cut\tCtrl+X" gives "Cut"; a text without a tab is taken whole.
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        return texts;
    }

    QMenu mMenu;
    QSignalMapper mMapper;
};

// Searches depth first and returns the first match, testing a submenu's own title before its
// entries. The result is null when nothing matches, so a caller that triggers it directly relies
// on the entry being there.
QAction* FindEntry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text || action->text().section(QLatin1Char('\t'), 0, 0) == text)
            return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = FindEntry(*action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(MainWindowEditMenuTest, ChoosingALetterThroughTheAskerReachesTheCallersMapper)
{
    QLineEdit edit;
    mAsker->AnswerMenu(
        QStringLiteral("EditorMenu"), [](QMenu& menu) { return FindEntry(menu, QString(QChar(0x03B1))); });
    QSignalSpy mapped(&mMapper, &QSignalMapper::mappedInt);

    mWindow->BuildLineEditContextMenu(&edit, &mMenu, &mMapper);
    // ExecMenu hands back the action picked by the answer above without triggering it. The single
    // mapping counted below comes from the explicit trigger, and its value is the character's
    // code.
    QAction* chosen = IUserAsker::Instance().ExecMenu(&mMenu, QPoint());
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    ASSERT_EQ(mapped.count(), 1);
    EXPECT_EQ(mapped.at(0).at(0).toInt(), 0x03B1);
}

TEST_F(MainWindowEditMenuTest, CharacterMenusListTheTablesInOrder)
{
    QLineEdit edit;
    mWindow->BuildLineEditContextMenu(&edit, &mMenu, &mMapper);
    // The search starts at index 7, Select All, and so passes the separators at 2 and 6; the
    // titles begin after the next separator. Without one, indexOf gives -1, mid(0) returns the
    // whole list and the size check below fails.
    const QStringList titles = Texts(mMenu).mid(Texts(mMenu).indexOf(QString(), 7) + 1);
    const struct
    {
        const char* mTitle;
        const char* mObjectName;
        int mCount;
        char16_t mFirst;
        char16_t mLast;
    } cases[] = {
        { "Superscripts", "SuperSubscriptMenu", 12, 0x2070, 0x207B },
        { "Subscripts", "SuperSubscriptMenu", 29, 0x2080, 0x208E },
        { "Greek Capital Letters", "", 24, 0x0391, 0x03A9 },
        { "Greek Small Letters", "", 25, 0x03B1, 0x03C9 },
        { "Symbols", "", 24, 0x00B1, 0x221D },
    };
    ASSERT_EQ(titles.size(), int(std::size(cases)));
    const QList<QAction*> entries = mMenu.actions().mid(mMenu.actions().size() - int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.mTitle);
        EXPECT_EQ(titles[i], QString::fromUtf8(c.mTitle));
        QMenu* submenu = entries[i]->menu();
        ASSERT_NE(submenu, nullptr);
        EXPECT_EQ(submenu->objectName(), QString::fromLatin1(c.mObjectName));
        const QList<QAction*> characters = submenu->actions();
        ASSERT_EQ(characters.size(), c.mCount);
        EXPECT_EQ(characters.first()->text(), QString(QChar(c.mFirst)));
        EXPECT_EQ(characters.last()->text(), QString(QChar(c.mLast)));
    }
    // 0x0391 to 0x03A9 spans 25 codes but the capitals count 24, because 0x03A2 is no character
    // and is left out. The small letters fill all 25 codes from 0x03B1 to 0x03C9, final sigma
    // 0x03C2 included.
    EXPECT_EQ(FindEntry(mMenu, QString(QChar(0x03A2))), nullptr);
    EXPECT_NE(FindEntry(mMenu, QString(QChar(0x03C2))), nullptr);
}

TEST_F(MainWindowEditMenuTest, NothingIsBuiltWithoutMapperMenuOrDocument)
{
    QLineEdit line;
    QTextEdit text;
    // A completed build replaces the menu's contents, which the reuse of mMenu in the next test
    // depends on. This entry survives only if the calls stop before they touch the menu.
    mMenu.addAction(QStringLiteral("kept"));
    mWindow->BuildLineEditContextMenu(&line, &mMenu, nullptr);
    mWindow->BuildTextEditContextMenu(&text, &mMenu, nullptr);
    mWindow->BuildTextItemContextMenu(nullptr, &mMenu, &mMapper);
    mWindow->BuildLineEditContextMenu(&line, nullptr, &mMapper);
    EXPECT_EQ(Texts(mMenu), QStringList { QStringLiteral("kept") });
}

TEST_F(MainWindowEditMenuTest, EntriesFollowTheEditorsState)
{
    QApplication::clipboard()->clear();
    const struct
    {
        const char* mName;
        QString mText;
        bool mSelect;
        QString mClipboard;
        // undo, redo, cut, copy, paste, select all
        std::array<bool, 6> mEnabled;
    } cases[] = {
        { "empty", QString(), false, QString(), { false, false, false, false, false, false } },
        { "typed", QStringLiteral("abc"), false, QString(), { true, false, false, false, false, true } },
        { "selected", QStringLiteral("abc"), true, QString(), { true, false, true, true, false, true } },
        { "clipboard", QString(), false, QStringLiteral("x"), { false, false, false, false, true, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QLineEdit edit;
        // insert leaves an undo step in the editor, so Undo is enabled for "typed"; setText would
        // clear the editor's history.
        if (!c.mText.isEmpty())
            edit.insert(c.mText);
        if (c.mSelect)
            edit.selectAll();
        if (c.mClipboard.isEmpty())
            QApplication::clipboard()->clear();
        else
            QApplication::clipboard()->setText(c.mClipboard);
        mWindow->BuildLineEditContextMenu(&edit, &mMenu, &mMapper);
        const QList<QAction*> actions = mMenu.actions();
        // Positions of the six entries in the menu; 2 and 6 are separators.
        const int entries[] = { 0, 1, 3, 4, 5, 7 };
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(actions[entries[i]]->isEnabled(), c.mEnabled[i])
                << Texts(mMenu)[entries[i]].toStdString();
    }
    EXPECT_EQ(Texts(mMenu).mid(0, 8),
        (QStringList { "Undo", "Redo", "", "Cut", "Copy", "Paste", "", "Select All" }));
    EXPECT_EQ(mMenu.actions().first()->text().section(QLatin1Char('\t'), 1),
        QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    // The key is shown as text after the tab, while the action itself holds no shortcut.
    EXPECT_TRUE(mMenu.actions().first()->shortcut().isEmpty());
}

TEST_F(MainWindowEditMenuTest, EntriesReachTheEditorAndTheUndoStack)
{
    int value = 0;
    // Pushing runs redo once, so the counter stands at 1 before the menu is used.
    ZUndoStack::Instance()->Push(new CountingCommand(value));
    ASSERT_EQ(value, 1);
    QLineEdit edit;
    edit.insert(QStringLiteral("hello"));
    edit.selectAll();
    mWindow->BuildLineEditContextMenu(&edit, &mMenu, &mMapper);

    FindEntry(mMenu, QStringLiteral("Cut"))->trigger();
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello"));
    FindEntry(mMenu, QStringLiteral("Paste"))->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("hello"));

    // Undo and Redo are seen through the counter: the pushed command goes back to 0 and forward to
    // 1.
    FindEntry(mMenu, QStringLiteral("Undo"))->trigger();
    EXPECT_EQ(value, 0);
    FindEntry(mMenu, QStringLiteral("Redo"))->trigger();
    EXPECT_EQ(value, 1);
}
