/*
 * Sends keys, focus changes and touches to a text item in a shown view and checks its signals, its
 * text and its geometry. Input goes through the view or the scene to the editor, the item's child,
 * while results are read from the item and its document. Typing also reaches the undo stack shared
 * by the application, and the cursor's blinking follows a test clock, so some tests depend on the
 * state those objects are in. Where Qt decides a detail, such as how keystrokes merge into undo
 * steps or how high a line is, the expected value is computed from the document.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/FocusedTextItemFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTouchDevice>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Relies on the editor being the item's first child; the cast is unchecked, so another child
// placed before it would break every test that uses this.
ZTextItemEditor* EditorOf(ZTextItemWidget* item)
{
    return static_cast<ZTextItemEditor*>(item->childItems().first());
}

// "Title", focused, in a 300 x 40 item.
class TextItemWidgetTest : public FocusedTextItemFixture
{
protected:
    TextItemWidgetTest()
        : FocusedTextItemFixture(QStringLiteral("Title"), 40)
    {
    }
};

TEST_F(TextItemWidgetTest, WhileEditableEnterEscapeTabAndDownAreSignalsAndEditNothing)
{
    QSignalSpy enter(mText, &ZTextItemWidget::EnterPressed);
    QSignalSpy escape(mText, &ZTextItemWidget::EscapePressed);
    QSignalSpy tab(mText, &ZTextItemWidget::TabPressed);
    QSignalSpy down(mText, &ZTextItemWidget::DownArrowPressed);
    QSignalSpy moved(mText, &ZTextItemWidget::CursorPositionChanged);
    struct KeyCase
    {
        Qt::Key mKey;
        QSignalSpy* mSignal;
        // The text after the key when it edits.
        const char* mEdited;
    };
    const KeyCase cases[] = {
        { Qt::Key_Return, &enter, "Title\n" },
        { Qt::Key_Enter, &enter, "Title\n" },
        { Qt::Key_Escape, &escape, "Title" },
        { Qt::Key_Tab, &tab, "Title\t" },
        { Qt::Key_Down, &down, "Title" },
    };
    for (bool editable : { false, true }) {
        // Off, the flag leaves the text interactive when the owner asks for it.
        mText->SetEditable(editable);
        // Must follow SetEditable(), since SetEditable(false) takes the interaction away and this
        // call gives it back.
        mText->SetReadOnly(false);
        for (const KeyCase& entry : cases) {
            // Set again for every key, because in the second pass Return, Enter and Tab do change
            // the text.
            mText->SetText(QStringLiteral("Title"));
            mText->MoveCursor(QTextCursor::End);
            mText->FocusText(Qt::OtherFocusReason);
            // The spies keep counting over both passes, and Return and Enter share one, so the
            // difference is compared and not the total.
            const int before = entry.mSignal->count();
            QTest::keyClick(&mView, entry.mKey);
            EXPECT_EQ(entry.mSignal->count() - before, editable ? 1 : 0)
                << entry.mKey << " editable " << editable;
            EXPECT_EQ(
                mText->GetText(), editable ? QStringLiteral("Title") : QString::fromLatin1(entry.mEdited))
                << entry.mKey << " editable " << editable;
            // Qt normally uses Tab to move the focus on, so this also checks that the item keeps
            // the key for itself.
            EXPECT_TRUE(EditorOf(mText)->hasFocus()) << "the focus stays, Tab included";
        }
    }
    // Up has no signal: it moves the cursor as in any text.
    mText->SetText(QStringLiteral("one\ntwo"));
    mText->MoveCursor(QTextCursor::End);
    // Setting the text and moving to the end may already have reported cursor moves; only the one
    // made by Up is to be counted.
    moved.clear();
    QTest::keyClick(&mView, Qt::Key_Up);
    EXPECT_EQ(moved.count(), 1);
    // The cursor started at the end of "two", in block 1, so block 0 shows that it went up a line.
    EXPECT_EQ(mText->GetTextCursor().blockNumber(), 0);
}

TEST_F(TextItemWidgetTest, TheValidatorDropsRefusedCharactersAndLosingFocusEndsTheEdit)
{
    mText->SetValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]"))));
    // Each key is checked by itself: the space, "1" and "2" pass the pattern and the comma is
    // dropped, which gives "Title 12".
    QTest::keyClicks(&mView, QStringLiteral(" 1,2"));
    EXPECT_EQ(mText->GetText(), "Title 12");
    mText->SetValidatorExpression(QRegularExpression(QStringLiteral("[^2]")));
    mText->SetValidator(nullptr);
    // The new pattern refuses "2" and lets the comma through, the reverse of the first one. The
    // result therefore shows both that the expression was replaced and that the null validator did
    // not remove it.
    QTest::keyClicks(&mView, QStringLiteral("2,"));
    EXPECT_EQ(mText->GetText(), "Title 12,") << "a null validator keeps the one there is";
    // Deleting is not held back by the validator, although the pattern says nothing about such a
    // key.
    QTest::keyClick(&mView, Qt::Key_Backspace);
    EXPECT_EQ(mText->GetText(), "Title 12");

    QSignalSpy finished(mText, &ZTextItemWidget::EditingFinished);
    QSignalSpy focused(mText, &ZTextItemWidget::focused);
    // A graphics item that is hidden loses the focus, so this ends the edit without another item
    // being involved.
    mText->hide();
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(focused.count(), 1);
    EXPECT_FALSE(focused.at(0).at(0).toBool());
}

TEST_F(TextItemWidgetTest, CtrlZUndoesTheLastTypingStepThroughTheApplicationsStack)
{
    // The command text is static and shared by all items, so it is saved here and put back at the
    // end of the test.
    const QString undoName = DisplayTexts::TextEditUndoName;
    ZTextItemWidget::SetUndoCommandText(QStringLiteral("Typing"));
    ZUndoStack* stack = ZUndoStack::Instance();
    ASSERT_TRUE(stack->IsEditStackActive()) << "the focus activated the edit stack";
    QSignalSpy undone(mText, &ZTextItemWidget::UndoRedoOccurred);
    QTest::keyClicks(&mView, QStringLiteral(" one"));
    // The document merges neighbouring keystrokes into steps, so the number is read from it and
    // not assumed to be 4 for " one".
    const int steps = mText->GetDocument()->availableUndoSteps();
    ASSERT_GT(steps, 0);
    EXPECT_EQ(stack->ActiveIndex(), steps) << "one edit-stack command per document undo step";
    std::unique_ptr<QAction> undoAction(stack->CreateUndoAction(nullptr, QStringLiteral("Undo")));
    EXPECT_EQ(undoAction->text(), QStringLiteral("Undo Typing"));

    QTest::keyClick(&mView, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_EQ(mText->GetDocument()->availableUndoSteps(), steps - 1);
    // How much one undo removes depends on that merging. The text must be a beginning of "Title
    // one" and shorter than its 9 characters, which holds for any grouping.
    EXPECT_TRUE(QStringLiteral("Title one").startsWith(mText->GetText()));
    EXPECT_LT(mText->GetText().size(), 9);
    // Called on the stack and not by key: the item reports a redo from there as well, so the count
    // goes from 1 to 2.
    stack->Redo();
    EXPECT_EQ(undone.count(), 2);
    EXPECT_EQ(mText->GetText(), QStringLiteral("Title one"));
    EXPECT_TRUE(stack->IsClean()) << "the main stack saw none of it";

    // Another item takes the focus: the edit stack is cleared and the main one active again.
    auto* other = new ZTextItemWidget;
    mScene.addItem(other);
    other->FocusText(Qt::MouseFocusReason);
    // Leaves no item focused. Had the second item kept the focus, its own edit stack could be
    // active and the check below would say nothing about the first.
    other->clearFocus();
    EXPECT_FALSE(stack->IsEditStackActive());
    EXPECT_FALSE(stack->CanUndo());
    delete other;

    // Without the edit stack typing goes on the main stack.
    auto* onMain = new ZTextItemWidget(nullptr, false);
    mScene.addItem(onMain);
    onMain->FocusText(Qt::OtherFocusReason);
    QTest::keyClicks(&mView, QStringLiteral("ab"));
    EXPECT_EQ(onMain->GetText(), QStringLiteral("ab"));
    EXPECT_FALSE(stack->IsEditStackActive());
    EXPECT_FALSE(stack->IsClean());
    stack->Undo();
    EXPECT_LT(onMain->GetText().size(), 2);
    stack->Redo();
    EXPECT_EQ(onMain->GetText(), QStringLiteral("ab"));
    // Leaves a command to redo on the main stack, so that the deletion below happens with commands
    // of the item still there.
    stack->Undo();
    // The commands left over belong to an item that is gone: undoing them does nothing.
    delete onMain;
    // Undo and Redo are both called, so that commands on either side of the stack's current index
    // are run without their item.
    stack->Undo();
    stack->Redo();
    ZTextItemWidget::SetUndoCommandText(undoName);
}

// The cursor's x in the item's own coordinates, after the scroll.
double ShownCursorX(ZTextItemWidget* item)
{
    const QTextCursor cursor = item->GetTextCursor();
    const QTextBlock block = cursor.block();
    // Called for its effect, not its result: the document lays text out lazily, and asking for the
    // block's rectangle makes sure its lines exist before one is looked up.
    item->GetDocument()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(cursor.position() - block.position());
    // Lines count positions from the start of their block, and their x leaves out the document's
    // margin, so the block's position is subtracted and the margin added.
    const double x
        = line.cursorToX(cursor.position() - block.position()) + item->GetDocument()->documentMargin();
    // Scrolling shifts the editor inside the item, so mapping to the parent brings the scroll into
    // the result.
    return EditorOf(item)->mapToParent(QPointF(x, 0)).x();
}

TEST_F(TextItemWidgetTest, ASingleLineItemScrollsToKeepItsCursorInsideTheMarginsAndBlinksIt)
{
    // Created before the item gets the focus again, so that the blinking starts on this clock and
    // moves only when the test advances it.
    TestClock clock;
    mText->clearFocus();
    mText->SetSingleLineMode(true);
    // Far too narrow for the 25 characters typed below, so the text has to scroll.
    mText->setGeometry(QRectF(0, 0, 80, 30));
    EXPECT_TRUE(mText->IsEditable());
    mText->FocusText(Qt::OtherFocusReason);
    const double margin = mText->GetDocument()->documentMargin();
    QSignalSpy enter(mText, &ZTextItemWidget::EnterPressed);
    for (const QChar character : QStringLiteral("the quick brown fox jumps")) {
        QTest::keyClick(&mView, character.toLatin1());
        const double x = ShownCursorX(mText);
        // Checked after every key, because a scroll that comes one key late would be hidden by a
        // check at the end. The 0.01 allows for rounding.
        EXPECT_GE(x, margin - 0.01) << character.toLatin1();
        EXPECT_LE(x, 80 - margin + 0.01) << character.toLatin1();
    }
    // Without this the bounds above could also hold for text that fits and never scrolls.
    EXPECT_GT(mText->GetHorizontalOffset(), 0);
    QTest::keyClick(&mView, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(mText->GetDocument()->blockCount(), 1) << "Enter inserts nothing";
    QTest::keyClick(&mView, Qt::Key_Home);
    EXPECT_EQ(mText->GetHorizontalOffset(), 0);
    // In single-line mode the minimum height is one line with the margin above and below it; a
    // multi-line item reports a minimum of zero.
    EXPECT_EQ(mText->effectiveSizeHint(Qt::MinimumSize).height(),
        mText->GetDocument()->begin().layout()->lineAt(0).height() + 2 * margin);

    // The cursor blinks on the program's clock at half the platform's flash time.
    ZTextItemEditor* editor = EditorOf(mText);
    // The flash time covers a full cycle, shown and hidden, so the cursor changes after half of
    // it. Platforms may switch blinking off with a time that is not positive, and the rest would
    // then have no meaning, hence the assertion.
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    ASSERT_GT(interval, 0);
    ASSERT_TRUE(editor->IsBlinking());
    const bool shown = editor->IsCursorShown();
    clock.AdvanceMs(interval);
    EXPECT_NE(editor->IsCursorShown(), shown);
    clock.AdvanceMs(interval);
    EXPECT_EQ(editor->IsCursorShown(), shown);
    mText->clearFocus();
    EXPECT_FALSE(editor->IsBlinking());
    // The cursor is hidden whichever phase the blinking was in when the focus went.
    EXPECT_FALSE(editor->IsCursorShown());

    // Leaving single-line mode leaves the text without interaction, and so does SetEditable(false).
    mText->SetSingleLineMode(false);
    EXPECT_TRUE(mText->IsReadOnly());
    mText->SetSingleLineMode(true);
    // Also ends single-line mode, so the text wraps again, as the two checks below show.
    mText->SetEditable(false);
    EXPECT_FALSE(mText->IsSingleLine());
    EXPECT_EQ(
        mText->GetDocument()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST_F(TextItemWidgetTest, LosingTheFocusToAnotherWindowKeepsTheSelectionAndToAnotherItemClearsIt)
{
    auto* other = new ZTextItemWidget;
    mScene.addItem(other);
    QSignalSpy copyAvailable(mText, &ZTextItemWidget::copyAvailable);
    mText->selectAll();
    ASSERT_EQ(copyAvailable.count(), 1);
    EXPECT_TRUE(copyAvailable.at(0).at(0).toBool());
    EXPECT_TRUE(mCopy.isEnabled()) << "the focused item is the clipboard manager's target";

    // A separate top-level window: the item loses the focus because its window is no longer
    // active, not because another item took it.
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(mText->GetTextCursor().hasSelection()) << "another window took the focus";
    // The view must be active again before the focus is moved between its items.
    mView.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mView));

    mText->mKeepSelection = true;
    mText->FocusText(Qt::OtherFocusReason);
    other->FocusText(Qt::MouseFocusReason);
    EXPECT_TRUE(mText->GetTextCursor().hasSelection()) << "kept on purpose";
    EXPECT_FALSE(mCopy.isEnabled()) << "the target went with the focus";
    mText->mKeepSelection = false;
    mText->FocusText(Qt::OtherFocusReason);
    // Drops what the steps above reported, so that the last entry belongs to the loss of the focus
    // below.
    copyAvailable.clear();
    other->FocusText(Qt::MouseFocusReason);
    EXPECT_FALSE(mText->GetTextCursor().hasSelection());
    ASSERT_FALSE(copyAvailable.isEmpty());
    // The last report is what counts: listeners must end up knowing that there is nothing to copy.
    EXPECT_FALSE(copyAvailable.last().at(0).toBool());
    delete other;
}

TEST_F(TextItemWidgetTest, SizeHintsSumTheLinesAndAutoHeightFollowsTheDocument)
{
    mText->SetText(QStringLiteral("first paragraph\nsecond\nthird"));
    double lines = 0;
    for (QTextBlock block = mText->GetDocument()->begin(); block.isValid(); block = block.next()) {
        // Makes the layout produce the block's lines; without it lineCount() could be too low and
        // the sum too small.
        mText->GetDocument()->documentLayout()->blockBoundingRect(block);
        for (int line = 0; line < block.layout()->lineCount(); ++line)
            lines += block.layout()->lineAt(line).height();
    }
    EXPECT_EQ(mText->GetDocument()->blockCount(), 3);
    // The preferred height is the bare sum of the lines, without the document's margin, unlike the
    // single-line minimum height.
    EXPECT_DOUBLE_EQ(mText->effectiveSizeHint(Qt::PreferredSize).height(), lines);
    EXPECT_EQ(mText->effectiveSizeHint(Qt::PreferredSize).width(), 16777215);
    EXPECT_EQ(mText->effectiveSizeHint(Qt::MinimumSize), QSizeF(0, 0)) << "multi-line";
    EXPECT_EQ(mText->effectiveSizeHint(Qt::MaximumSize), QSizeF(16777215, 16777215));

    QSignalSpy pageSize(mText, &ZTextItemWidget::DocumentPageSizeChanged);
    mText->SetAutoHeight(true);
    mText->SetText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    EXPECT_DOUBLE_EQ(mText->geometry().height(), mText->GetDocument()->size().height());
    EXPECT_EQ(mText->geometry().width(), 300) << "only the height follows";
    EXPECT_FALSE(pageSize.isEmpty());
    // The height is passed on unchanged, so the new width alone accounts for the new wrapping.
    mText->setGeometry(QRectF(10, 0, 150, mText->geometry().height()));
    EXPECT_EQ(mText->GetDocument()->textWidth(), 150) << "the text wraps at the item's width";
}

TEST_F(TextItemWidgetTest, FontStepsAndLegacyFontsThatSwitchBackToTheirPointSizes)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(2);
    mText->SetTextFont(font);
    mText->StepFontSize(1);
    EXPECT_EQ(mText->GetTextFont().pixelSize(), 3);
    mText->StepFontSize(-2);
    EXPECT_EQ(mText->GetTextFont().pixelSize(), 1);
    // The size is already 1, so this step would reach 0, which is no valid pixel size.
    mText->StepFontSize(-1);
    EXPECT_EQ(mText->GetTextFont().pixelSize(), 1) << "never below one pixel";

    VelmarinAppearance appearance;
    // From here the item reacts to the switches made on the appearance: false as the first
    // argument turns sizes into pixels, true turns them back into points.
    mText->SetFollowLegacyFonts(true);
    font.setPointSize(10);
    mText->SetTextFont(font);
    // Text of its own point size, then a switch to pixel sizes and back.
    QTextCursor cursor = mText->GetTextCursor();
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat large;
    large.setFontPointSize(20);
    cursor.insertText(QStringLiteral(" large"), large);
    // "Title" takes positions 0 to 4, so " large" starts at 5. Position 7 reads the format of the
    // character before it, the "l", well inside the inserted text.
    const int largeStart = 5;
    appearance.SetLegacyFonts(false, true);
    QTextCursor at(mText->GetDocument());
    at.setPosition(largeStart + 2);
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::FontPointSize));
    // A point is 1/72 inch, so on a screen with more than 72 dots per inch 20 points take more
    // than 20 pixels; at 96 it is about 26.7.
    EXPECT_GT(at.charFormat().intProperty(QTextFormat::FontPixelSize), 20) << "20 points in pixels";
    // Text added while in pixel sizes keeps them.
    QTextCharFormat pixels;
    // This text has no point size to go back to, so the switch back must tell it apart from the
    // text that was converted.
    pixels.setProperty(QTextFormat::FontPixelSize, 9);
    QTextCursor end(mText->GetDocument());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" added"), pixels);
    appearance.SetLegacyFonts(true, true);
    at.setPosition(largeStart + 2);
    EXPECT_EQ(at.charFormat().fontPointSize(), 20);
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::FontPixelSize));
    end.movePosition(QTextCursor::End);
    EXPECT_EQ(end.charFormat().intProperty(QTextFormat::FontPixelSize), 9);
    EXPECT_FALSE(end.charFormat().hasProperty(QTextFormat::FontPointSize));

    // With legacy fonts the steps are points.
    mText->StepFontSize(2);
    // Back in points, the item's font has its 10 again, and two steps make it 12; in pixels the
    // same call would count pixels.
    EXPECT_EQ(mText->GetTextFont().pointSize(), 12);

    // A switch for good applies only to an experiment being read, without an undo step.
    appearance.SetLegacyFonts(false, true);
    TrackingWorkspace workspace;
    // The second argument false marks the switch for good. No experiment is loading, so the large
    // text keeps its pixel size.
    appearance.SetLegacyFonts(true, false);
    at.setPosition(largeStart + 2);
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::FontPointSize)) << "not loading";
    workspace.mLoadingExperiment = true;
    // Taken before the switch to show that converting the text while loading adds no command the
    // user could undo.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    // The same call as before; the loading flag is what makes it take effect this time.
    appearance.SetLegacyFonts(true, false);
    at.setPosition(largeStart + 2);
    EXPECT_EQ(at.charFormat().fontPointSize(), 20);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    // The item belongs to the fixture and outlives the local appearance, so it stops following
    // while that object still exists.
    mText->SetFollowLegacyFonts(false);
}

TEST_F(TextItemWidgetTest, EditingOperationsActAtTheCursor)
{
    mText->SetText(QStringLiteral("one\ntwo"));
    mText->MoveCursor(QTextCursor::Start);
    // The selection covers the first paragraph, so alignment and color apply to it alone.
    mText->MoveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    mText->SetParagraphAlignment(Qt::AlignRight);
    EXPECT_EQ(mText->ParagraphAlignment(), Qt::AlignRight);
    mText->SetTextColor(Qt::red);
    EXPECT_EQ(mText->TextColor(), QColor(Qt::red));
    // Moves without keeping the anchor, so the selection is gone and the alignment is read at the
    // cursor in the second paragraph.
    mText->MoveCursor(QTextCursor::NextBlock);
    EXPECT_NE(mText->ParagraphAlignment(), Qt::AlignRight) << "the second paragraph keeps its own";

    const QPointF secondLine = mText->GetDocument()
                                   ->documentLayout()
                                   ->blockBoundingRect(mText->GetDocument()->begin().next())
                                   .center();
    EXPECT_EQ(mText->CursorForPosition(secondLine).blockNumber(), 1);
    // A point outside the text is not refused: it gives the nearest end, here the start of the
    // document.
    EXPECT_EQ(mText->CursorForPosition(QPointF(-50, -50)).position(), 0);

    QSignalSpy copyAvailable(mText, &ZTextItemWidget::copyAvailable);
    mText->selectAll();
    mText->ClearSelection();
    mText->ClearSelection();
    // Selecting reports once and the first clearing once; the second finds no selection and stays
    // silent.
    EXPECT_EQ(copyAvailable.count(), 2) << "clearing nothing says nothing";
}

TEST_F(TextItemWidgetTest, ATouchIsTakenAsTheLeftButton)
{
    QTouchDevice device;
    device.setType(QTouchDevice::TouchScreen);
    QSignalSpy moved(mText, &ZTextItemWidget::CursorPositionChanged);
    ZTextItemEditor* editor = EditorOf(mText);
    // One pixel inside the margin lies on the left edge of the "T", nearer to position 0 than to
    // position 1.
    const QPointF start = editor->mapToScene(QPointF(mText->GetDocument()->documentMargin() + 1, 10));
    // Sends one touch point to the editor itself. Its current, last and start positions are the
    // same, so press and release make a tap and not a drag.
    auto touch = [&](QEvent::Type type, Qt::TouchPointState state) {
        QTouchEvent::TouchPoint point(1);
        point.setState(state);
        point.setScenePos(start);
        point.setLastScenePos(start);
        point.setStartScenePos(start);
        QTouchEvent event(type, &device, Qt::NoModifier, state, { point });
        return mScene.sendEvent(editor, &event);
    };
    EXPECT_TRUE(touch(QEvent::TouchBegin, Qt::TouchPointPressed));
    EXPECT_TRUE(touch(QEvent::TouchEnd, Qt::TouchPointReleased));
    EXPECT_EQ(mText->GetTextCursor().position(), 0) << "the cursor went where the finger was";
    // The press moves the cursor; the release at the same place must not report a second move.
    EXPECT_EQ(moved.count(), 1);
}

} // namespace
