/*
 * Types into a line edit inside a real, active window and checks its signals, its text and the
 * state of the clipboard actions. Moving focus between the edit and a second button plays the user
 * entering and leaving the field, which drives both the accepting of edits and the enabling of
 * Cut, Copy and Paste. The context menu tests answer the menu through a scripted asker, once with
 * a workspace present and once without.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the edit and a button to take the focus away, and the main window's three clipboard
// actions.
class LineEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSignalSpy can record arguments of these types only once they are registered as
        // metatypes.
        qRegisterMetaType<Qt::Key>();
        qRegisterMetaType<QMenu*>();
        // The manager is shared and now refers to the fixture's own actions, so TearDown()
        // destroys it before those members go away.
        ZClipboardManager::Instance()->SetActions(&mCut, &mCopy, &mPaste);
        auto* layout = new QVBoxLayout(&mWindow);
        // The window owns the edit and the button as their parent, so the raw pointers are never
        // deleted here.
        mEdit = new ZLineEdit(&mWindow);
        mOther = new QPushButton(QStringLiteral("Other"), &mWindow);
        layout->addWidget(mEdit);
        layout->addWidget(mOther);
        mWindow.show();
        mWindow.activateWindow();
        // Keyboard focus takes effect only in an active window; without this wait the focus steps
        // of the tests could do nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow, 2000));
    }
    void TearDown() override { ZClipboardManager::DestroyInstance(); }

    // The signals of the edit in the order they came.
    QStringList Record()
    {
        // Each call adds another set of connections, so a second call in one test would list the
        // signals twice.
        QStringList* heard = &mHeard;
        QObject::connect(mEdit, &ZLineEdit::EnterPressed, [heard] { *heard << "Enter"; });
        QObject::connect(mEdit, &ZLineEdit::EscapePressed, [heard] { *heard << "Escape"; });
        QObject::connect(mEdit, &ZLineEdit::EditAccepted, [heard] { *heard << "Accepted"; });
        return mHeard;
    }

    QWidget mWindow;
    QAction mCut { QStringLiteral("Cut") };
    QAction mCopy { QStringLiteral("Copy") };
    QAction mPaste { QStringLiteral("Paste") };
    ZLineEdit* mEdit = nullptr;
    QPushButton* mOther = nullptr;
    QStringList mHeard;
};

TEST_F(LineEditTest, EditsAreAcceptedByReturnOrLeavingAndTakenBackByEscape)
{
    enum Ending { Return, Escape, Leave };
    // An edit is accepted only if the text changed: typing 5 after 12.5 and pressing Return gives
    // Enter and then Accepted, while Return alone gives just Enter. Escape brings 12.5 back, and
    // leaving an unchanged edit is silent.
    const struct
    {
        const char* mTyped;
        Ending mEnding;
        const char* mTextAfter;
        QStringList mHeard;
    } cases[] = {
        { "5", Return, "12.55", { "Enter", "Accepted" } },
        { "", Return, "12.5", { "Enter" } },
        { "5", Escape, "12.5", { "Escape" } },
        { "5", Leave, "12.55", { "Accepted" } },
        { "", Leave, "12.5", {} },
    };
    Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.mTyped << "\" " << c.mEnding);
        mEdit->setText(QStringLiteral("12.5"));
        mEdit->setFocus();
        // Puts the cursor at the end without selecting, so that typing appends instead of
        // replacing the text.
        mEdit->end(false);
        QTest::keyClicks(mEdit, QString::fromLatin1(c.mTyped));
        // Cleared after the typing, so the comparison sees only the signals caused by the ending.
        mHeard.clear();
        if (c.mEnding == Return)
            QTest::keyClick(mEdit, Qt::Key_Return);
        else if (c.mEnding == Escape)
            QTest::keyClick(mEdit, Qt::Key_Escape);
        else
            mOther->setFocus();
        EXPECT_EQ(mEdit->text(), QString::fromLatin1(c.mTextAfter));
        EXPECT_EQ(mHeard, c.mHeard);
        // After Return or Escape the edit still has the focus; leaving it here lets the next case
        // begin with a new focus-in.
        mOther->setFocus();
    }

    // The (text, parent) edit tracks nothing: Escape leaves the typing.
    mHeard.clear();
    ZLineEdit untracked(QStringLiteral("Run 1"), &mWindow);
    // A child created after its window was shown stays hidden until it is shown itself, and a
    // hidden widget can't take the focus.
    untracked.show();
    EXPECT_FALSE(untracked.mTrackEdits);
    untracked.setFocus();
    untracked.end(false);
    QTest::keyClicks(&untracked, QStringLiteral("0"));
    QTest::keyClick(&untracked, Qt::Key_Escape);
    QTest::keyClick(&untracked, Qt::Key_Return);
    EXPECT_EQ(untracked.text(), QStringLiteral("Run 10"));
    EXPECT_EQ(mEdit->focusPolicy(), Qt::StrongFocus);
}

TEST_F(LineEditTest, SpecialKeysAndTheUndoKeysGoToTheOwner)
{
    mEdit->setFocus();
    QTest::keyClicks(mEdit, QStringLiteral("123"));
    mEdit->setCursorPosition(1);
    mEdit->AddSpecialKey(Qt::Key_Left);
    mEdit->AddSpecialKey(Qt::Key_Up);
    // Adding a key a second time changes nothing: the list keeps one Left, in its first place.
    mEdit->AddSpecialKey(Qt::Key_Left);
    EXPECT_EQ(mEdit->GetSpecialKeys(), (std::vector<int> { Qt::Key_Left, Qt::Key_Up }));
    QSignalSpy special(mEdit, &ZLineEdit::specialKeyPressed);
    QSignalSpy undoRedo(mEdit, &ZLineEdit::invokedUndoRedo);
    QTest::keyClick(mEdit, Qt::Key_Left);
    ASSERT_EQ(special.count(), 1);
    EXPECT_EQ(special.first().first().value<Qt::Key>(), Qt::Key_Left);
    EXPECT_EQ(mEdit->cursorPosition(), 1) << "a special key does not move the cursor";

    // Setting replaces the whole list, so Left is an ordinary key again: it moves the cursor from
    // 1 to 0 and emits nothing.
    mEdit->SetSpecialKeys({ Qt::Key_Down });
    QTest::keyClick(mEdit, Qt::Key_Left);
    EXPECT_EQ(mEdit->cursorPosition(), 0);
    EXPECT_EQ(special.count(), 1);

    QTest::keyClick(mEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mEdit->text(), QString()) << "without the flag the edit undoes its typing";
    mEdit->SetUndoRedoKeysEnabled(true);
    // Had the edit handled this redo itself, 123 would be back in the field.
    QTest::keyClick(mEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(mEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mEdit->text(), QString()) << "with it, the owner undoes and redoes";
    ASSERT_EQ(undoRedo.count(), 2);
    // The argument is false for redo and true for undo, matching the order of the two key presses.
    EXPECT_FALSE(undoRedo.at(0).first().toBool());
    EXPECT_TRUE(undoRedo.at(1).first().toBool());
}

// Cut, Copy and Paste as the Edit menu shows them.
TEST_F(LineEditTest, AReadOnlyEditLeavesCutAndPasteOff)
{
    // With text on the clipboard, a disabled Paste can't be put down to having nothing to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("4.2"));
    for (const bool readOnly : { false, true }) {
        SCOPED_TRACE(readOnly);
        // The focus has to leave first, so that setFocus() below is a real focus-in under the new
        // read-only state.
        mOther->setFocus();
        mEdit->setText(QStringLiteral("Temperature"));
        mEdit->setReadOnly(readOnly);
        mEdit->setFocus();
        // Nothing is selected yet, so there is nothing to copy, while Paste needs only an editable
        // field.
        EXPECT_FALSE(mCopy.isEnabled());
        EXPECT_EQ(mPaste.isEnabled(), !readOnly);
        mEdit->selectAll();
        EXPECT_TRUE(mCopy.isEnabled());
        EXPECT_EQ(mCut.isEnabled(), !readOnly);
        EXPECT_EQ(mPaste.isEnabled(), !readOnly);
        mOther->setFocus();
        EXPECT_FALSE(mCopy.isEnabled() || mCut.isEnabled() || mPaste.isEnabled());
    }
}

TEST_F(LineEditTest, TheContextMenuIsTheWorkspacesWithItsCharacters)
{
    TrackingWorkspace workspace;
    ScriptedAsker asker;
    QSignalSpy about(mEdit, &ZLineEdit::AboutToShowContextMenu);
    // The answer is registered beforehand because the menu runs inside sendEvent() below; the
    // locals it captures by reference are still alive then.
    asker.AnswerMenu(QStringLiteral("ZLineEditContextMenu"), [&](QMenu& menu) {
        EXPECT_EQ(about.count(), 1) << "the owner may add entries before the menu shows";
        const QList<QAction*> entries = menu.actions();
        EXPECT_EQ(entries.size(), 2);
        // value() returns null when the list is too short, so a missing entry fails the checks
        // instead of crashing the test.
        QAction* characters = entries.value(1);
        if (characters && characters->menu() && !characters->menu()->actions().isEmpty())
            characters->menu()->actions().first()->trigger();
        return nullptr;
    });
    mEdit->setText(QStringLiteral("m"));
    mEdit->end(false);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), mEdit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(mEdit, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(workspace.mEditorMenus, QList<QObject*>({ mEdit }));
    // The first character entry inserts a superscript two at the cursor, which end() had placed
    // behind the m.
    EXPECT_EQ(mEdit->text(), QStringLiteral("m") + QChar(0x00B2));
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().first().mPosition, mEdit->mapToGlobal(QPoint(5, 5)));
}

TEST_F(LineEditTest, WithoutAWorkspaceTheEditsOwnMenuRunsThroughTheAsker)
{
    ScriptedAsker asker;
    QString firstEntry;
    asker.AnswerMenu(QStringLiteral("qt_edit_menu"), [&](QMenu& menu) {
        firstEntry = menu.actions().value(0) ? menu.actions().first()->text() : QString();
        return nullptr;
    });
    QSignalSpy about(mEdit, &ZLineEdit::AboutToShowContextMenu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), mEdit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(mEdit, &event);
    // The text is set only inside the answer, so this also proves that the menu reached the asker.
    EXPECT_FALSE(firstEntry.isEmpty());
    EXPECT_EQ(about.count(), 0);
}

} // namespace
