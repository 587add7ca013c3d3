/*
 * Checks how ZTextEdit shares the application's undo stack, clipboard actions and context menu
 * with the rest of the program. Focus steers most of it: taking the focus switches ZUndoStack to
 * its edit stack and makes the editor the target of Cut, Copy and Paste, and losing it reverses
 * both. A context menu must not count as such a loss. ZUndoStack and ZClipboardManager are single
 * shared instances, so the fixture sets them up before each test and destroys them afterwards.
 * Menus are answered by a ScriptedAsker, whose callbacks look at the menu or trigger its entries.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/DisplayConstants.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the editor (key signals on, undo steps on the edit stack) and a button that takes the
// focus away; the main window's clipboard actions and a recording undo stack.
class TextEditUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSignalSpy can store a QMenu* argument only if the type is known to the meta-type
        // system.
        qRegisterMetaType<QMenu*>();
        // An instance left from before would bring its commands along, so it goes first; the new
        // one is started with recording on.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        // The manager is given pointers to the fixture's own actions, whose enabled state the
        // tests read later.
        ZClipboardManager::Instance()->SetActions(&mCut, &mCopy, &mPaste);
        auto* layout = new QVBoxLayout(&mWindow);
        mEdit = new ZTextEdit(&mWindow);
        mEdit->mKeySignals = true;
        mEdit->SetMultiLine(true);
        mOther = new QPushButton(QStringLiteral("Other"), &mWindow);
        layout->addWidget(mEdit);
        layout->addWidget(mOther);
        mWindow.show();
        mWindow.activateWindow();
        // Focus events reach a widget only in the active window, so without this wait the focus
        // checks would depend on timing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow, 2000));
    }
    void TearDown() override
    {
        // Runs while the actions and the window still exist, since members are destroyed after
        // TearDown; the manager never outlasts the actions it points to.
        ZClipboardManager::DestroyInstance();
        ZUndoStack::DestroyInstance();
    }
    // A right click at that point of the editor's viewport, as the editor gets it.
    static void OpenContextMenu(ZTextEdit* edit, const QPoint& at = QPoint(5, 5))
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->viewport()->mapToGlobal(at));
        // sendEvent returns after the event has been handled, so a test can check the results on
        // the next line.
        QApplication::sendEvent(edit->viewport(), &event);
    }
    // The entries of a menu: their labels, "|" for a separator, "(off)" after a disabled one.
    static QStringList Entries(const QMenu& menu)
    {
        QStringList entries;
        for (const QAction* action : menu.actions())
            entries << (action->isSeparator() ? QStringLiteral("|")
                                              : action->text() + (action->isEnabled() ? "" : " (off)"));
        return entries;
    }

    QWidget mWindow;
    QAction mCut { QStringLiteral("Cut") };
    QAction mCopy { QStringLiteral("Copy") };
    QAction mPaste { QStringLiteral("Paste") };
    // Both are children of mWindow, which deletes them.
    ZTextEdit* mEdit = nullptr;
    QPushButton* mOther = nullptr;
};

TEST_F(TextEditUndoTest, TypingIsUndoneStepByStepOnTheEditStackWhileFocused)
{
    // The undo text is static and shared by all editors, so the usual one is put back at the end
    // of the test.
    const QString undoName = DisplayTexts::TextEditUndoName;
    ZTextEdit::SetUndoCommandText(QStringLiteral("Typing"));
    ZUndoStack* stack = ZUndoStack::Instance();
    QSignalSpy finished(mEdit, &ZTextEdit::EditingFinished);
    mEdit->setFocus();
    ASSERT_TRUE(stack->IsEditStackActive());
    QTest::keyClicks(mEdit, QStringLiteral("abc"));
    // The document may merge typed letters into fewer steps, so the test compares with its own
    // count instead of assuming three.
    const int steps = mEdit->document()->availableUndoSteps();
    ASSERT_GT(steps, 0);
    EXPECT_EQ(stack->ActiveIndex(), steps) << "one edit-stack command per document undo step";
    EXPECT_EQ(mEdit->toPlainText(), QStringLiteral("abc")) << "pushing changed nothing";
    std::unique_ptr<QAction> undoAction(stack->CreateUndoAction(nullptr, QStringLiteral("Undo")));
    EXPECT_EQ(undoAction->text(), QStringLiteral("Undo Typing"));

    stack->Undo();
    EXPECT_EQ(mEdit->document()->availableUndoSteps(), steps - 1);
    // How much one step removes depends on that merging, so what is left is checked as a shorter
    // beginning of "abc", not as a fixed text.
    EXPECT_TRUE(QStringLiteral("abc").startsWith(mEdit->toPlainText()));
    EXPECT_LT(mEdit->toPlainText().size(), 3);
    stack->Redo();
    EXPECT_EQ(mEdit->toPlainText(), QStringLiteral("abc"));
    // Typing and undoing went to the edit stack, so the main stack must not report unsaved
    // changes.
    EXPECT_TRUE(stack->IsClean()) << "the main stack saw none of it";

    mOther->setFocus();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(stack->IsEditStackActive());
    // CanUndo now answers for the main stack, which is empty.
    EXPECT_FALSE(stack->CanUndo());
    // The edit stack is switched on again just to read its index; the main stack is restored
    // afterwards.
    stack->ActivateEditStack();
    EXPECT_EQ(stack->ActiveIndex(), 0) << "leaving cleared the edit stack";
    stack->RestoreMainStack(false);
    ZTextEdit::SetUndoCommandText(undoName);
}

// An inline editor closed while it has the focus hands the application's Undo back to the main stack.
TEST_F(TextEditUndoTest, AFocusedEditorThatGoesRestoresTheMainStack)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    auto* inline_ = new ZTextEdit(&mWindow);
    inline_->show();
    inline_->setFocus();
    QTest::keyClicks(inline_, QStringLiteral("Run"));
    ASSERT_TRUE(stack->IsEditStackActive());
    // Deleted with the focus still on it: the switch back to the main stack has to happen even
    // though the test never moves the focus away.
    delete inline_;
    EXPECT_FALSE(stack->IsEditStackActive());
    stack->ActivateEditStack();
    // Index 0 shows that the typed "Run" left no command behind for an editor that is gone.
    EXPECT_EQ(stack->ActiveIndex(), 0) << "nothing is left that names the editor";
    stack->RestoreMainStack(false);
}

TEST_F(TextEditUndoTest, TheOwnContextMenuKeepsTheEditStackAndTheClipboardTarget)
{
    ScriptedAsker asker;
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QSignalSpy finished(mEdit, &ZTextEdit::EditingFinished);
    ZUndoStack* stack = ZUndoStack::Instance();
    mEdit->setFocus();
    QTest::keyClicks(mEdit, QStringLiteral("x"));
    // Both flags are filled inside the callback, because the question is the state while the menu
    // is open, not after it.
    bool editStackWhileOpen = false;
    bool pasteWhileOpen = false;
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), [&](QMenu& menu) {
        // Shown as the program shows it: the editor loses the focus to a pop-up.
        menu.popup(mEdit->mapToGlobal(QPoint(5, 5)));
        editStackWhileOpen = stack->IsEditStackActive();
        pasteWhileOpen = mPaste.isEnabled();
        menu.hide();
        // No entry is chosen, so the clipboard text must not turn up in the editor.
        return nullptr;
    });
    OpenContextMenu(mEdit);
    EXPECT_TRUE(editStackWhileOpen);
    EXPECT_TRUE(pasteWhileOpen);
    // Losing the focus to the editor's own menu does not end the editing: no signal, and the typed
    // step is still on the stack.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_GT(stack->ActiveIndex(), 0);
    EXPECT_EQ(mEdit->toPlainText(), QStringLiteral("x"));
}

TEST_F(TextEditUndoTest, WithoutTheEditStackTypingGoesOnTheMainStackAndOutlivesNoEditor)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // With false as the second argument the editor leaves the main stack active when focused, and
    // its steps are recorded there.
    auto* editor = new ZTextEdit(&mWindow, false);
    editor->show();
    editor->setFocus();
    EXPECT_FALSE(stack->IsEditStackActive());
    QTest::keyClicks(editor, QStringLiteral("12"));
    EXPECT_TRUE(stack->CanUndo());
    EXPECT_FALSE(stack->IsClean());
    stack->Undo();
    EXPECT_TRUE(editor->toPlainText().size() < 2);
    // Taken after one undo and before the deletion, so there is a command to redo once the editor
    // is gone.
    const int index = stack->ActiveIndex();
    const QString other = mEdit->toPlainText();
    delete editor;
    // A command whose editor is gone still steps the stack and changes no other editor.
    ASSERT_TRUE(stack->CanRedo());
    stack->Redo();
    // The command has nothing left to change, but the index still moves up by one and back down,
    // so the history stays in step.
    EXPECT_EQ(stack->ActiveIndex(), index + 1);
    EXPECT_EQ(mEdit->toPlainText(), other);
    stack->Undo();
    EXPECT_EQ(stack->ActiveIndex(), index);
    EXPECT_TRUE(stack->CanRedo());
    EXPECT_EQ(mEdit->toPlainText(), other);

    // With recording off the document's change stands, unrecorded.
    ZUndoStack::DestroyInstance();
    // This instance is created without Initialize(true), so it records nothing: the letters stay
    // in the document and there is nothing to undo.
    ZUndoStack::Instance();
    mEdit->setFocus();
    QTest::keyClicks(mEdit, QStringLiteral("ab"));
    EXPECT_EQ(mEdit->toPlainText(), QStringLiteral("ab"));
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
}

// Cut, Copy and Paste as the Edit menu shows them; the editor also pastes HTML.
TEST_F(TextEditUndoTest, WhileFocusedTheEditorIsTheClipboardTarget)
{
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<i>rich</i>"));
    QGuiApplication::clipboard()->setMimeData(html);
    for (const bool readOnly : { false, true }) {
        SCOPED_TRACE(readOnly);
        // The focus leaves first, so that setFocus() below brings a new focus-in event and the
        // actions are set for the changed read-only state.
        mOther->setFocus();
        mEdit->setPlainText(QStringLiteral("Temperature"));
        mEdit->setReadOnly(readOnly);
        mEdit->setFocus();
        // Copy needs a selection, so it is off until selectAll(). Paste and Cut also need an
        // editor that can be changed.
        EXPECT_FALSE(mCopy.isEnabled());
        // The clipboard holds HTML and no plain text, so Paste is on just because the editor
        // accepts HTML.
        EXPECT_EQ(mPaste.isEnabled(), !readOnly);
        mEdit->selectAll();
        EXPECT_TRUE(mCopy.isEnabled());
        EXPECT_EQ(mCut.isEnabled(), !readOnly);
        mOther->setFocus();
        // Once the focus has gone, none of the three actions may still point to the editor.
        EXPECT_FALSE(mCopy.isEnabled() || mCut.isEnabled() || mPaste.isEnabled());
    }
    mEdit->setFocusPolicy(Qt::NoFocus);
    // The event is sent by hand, so the editor does get a focus-in and has to decline it because
    // of its focus policy.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(mEdit, &focusIn);
    EXPECT_FALSE(mCopy.isEnabled() || mPaste.isEnabled()) << "an editor that takes no focus is no target";
    EXPECT_FALSE(ZUndoStack::Instance()->IsEditStackActive());
}

TEST_F(TextEditUndoTest, WithoutAWorkspaceTheBuiltInMenuShowsTheEditCommands)
{
    // A label is the text, a tab and the shortcut; the shortcut is asked from Qt because it
    // differs between platforms.
    const QString undo = "&Undo\t" + QKeySequence(QKeySequence::Undo).toString();
    const QString redo = "&Redo\t" + QKeySequence(QKeySequence::Redo).toString();
    const QString cut = "Cu&t\t" + QKeySequence(QKeySequence::Cut).toString();
    const QString copy = "&Copy\t" + QKeySequence(QKeySequence::Copy).toString();
    const QString paste = "&Paste\t" + QKeySequence(QKeySequence::Paste).toString();
    const QString all = "Select All\t" + QKeySequence(QKeySequence::SelectAll).toString();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    ScriptedAsker asker;
    QSignalSpy about(mEdit, &ZTextEdit::AboutToShowContextMenu);
    QStringList shown;
    const auto record = [&](QMenu& menu) {
        // Counted while the menu is open, so the signal must have come before it, and once. The
        // spy is therefore cleared before each further opening.
        EXPECT_EQ(about.count(), 1);
        shown = Entries(menu);
        return nullptr;
    };

    mEdit->setFocus();
    QTest::keyClicks(mEdit, QStringLiteral("volt"));
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), record);
    OpenContextMenu(mEdit);
    // After typing without a selection, Undo and Paste are on while Redo, Cut and Copy are off.
    EXPECT_EQ(shown,
        QStringList({ undo, redo + " (off)", "|", cut + " (off)", copy + " (off)", paste, "|", all, "|" }));

    // Its Undo is the application's.
    about.clear();
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), [&](QMenu& menu) {
        // The first entry is Undo; triggering it must take back typed text, so fewer than the four
        // letters of "volt" remain.
        menu.actions().first()->trigger();
        return nullptr;
    });
    OpenContextMenu(mEdit);
    EXPECT_LT(mEdit->toPlainText().size(), 4);

    about.clear();
    mEdit->setPlainText(QStringLiteral("volt"));
    mEdit->selectAll();
    // A read-only editor leaves out the entries that would change the text instead of showing them
    // disabled, so just Copy and Select All remain.
    mEdit->setReadOnly(true);
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), record);
    OpenContextMenu(mEdit);
    EXPECT_EQ(shown, QStringList({ copy, "|", all, "|" }));
    // One request for each of the three openings above; asserted first, because the next line
    // reads the last one.
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("ZTextEditContextMenu")).size(), 3);
    EXPECT_EQ(asker.Requests().last().mPosition, mEdit->viewport()->mapToGlobal(QPoint(5, 5)));
}

TEST_F(TextEditUndoTest, TheWorkspaceFillsTheMenuAndItsCharactersAreTyped)
{
    // Never handed to the editor: that the workspace exists is enough for the menu to be filled by
    // it.
    TrackingWorkspace workspace;
    ScriptedAsker asker;
    mEdit->setPlainText(QStringLiteral("m"));
    mEdit->moveCursor(QTextCursor::End);
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), [&](QMenu& menu) {
        // value() gives null for a missing entry, so a menu built differently fails at the checks
        // below instead of crashing here.
        QAction* characters = menu.actions().value(1);
        if (characters && characters->menu())
            characters->menu()->actions().value(0)->trigger();
        return nullptr;
    });
    OpenContextMenu(mEdit);
    // The workspace was asked once, and for this editor.
    EXPECT_EQ(workspace.mEditorMenus, QList<QObject*>({ mEdit }));
    EXPECT_EQ(mEdit->toPlainText(), QStringLiteral("m") + QChar(0x00B2));
}

// An editor inside a graphics scene opens its menu where the current view shows the point.
TEST_F(TextEditUndoTest, AnEmbeddedEditorOpensItsMenuThroughTheTransformer)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(300, 200);
    view.show();
    ZViewSceneTransformer transformer;
    ZViewSceneTransformer::Attach(&view, &transformer);
    // Created without a parent, as a widget has to be top-level for addWidget; the proxy then owns
    // it.
    auto* embedded = new ZTextEdit;
    QGraphicsProxyWidget* proxy = scene.addWidget(embedded);
    proxy->setPos(40, 30);
    ScriptedAsker asker;
    asker.AnswerMenu(QStringLiteral("ZTextEditContextMenu"), [](QMenu&) { return nullptr; });
    OpenContextMenu(embedded, QPoint(7, 3));
    ASSERT_EQ(asker.Requests().size(), 1);
    // The click is given in viewport coordinates and the transformer takes editor coordinates, so
    // the viewport's offset inside the editor is added first.
    const QPoint inEditor = embedded->viewport()->mapTo(embedded, QPoint(7, 3));
    // The expected point comes from the transformer, because the place on screen depends on how
    // the view shows the scene, here with the proxy moved to (40, 30).
    EXPECT_EQ(asker.Requests().first().mPosition, transformer.MapWidgetPointToGlobal(embedded, inEditor));
    // The transformer is a local variable, so it is detached from the view before it goes out of
    // scope.
    ZViewSceneTransformer::Detach(&view, &transformer);
}

} // namespace
