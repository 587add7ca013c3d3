// CalculatorTextEdit: keys, cursor correction and the insertion of texts and measurements.
#include "CrossPlatform/calculatorui/editors/CalculationCursorEditing.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Typed in right-to-left layout, these would otherwise be placed by the text's own direction.
bool IsDirectionalOperator(const QString& text)
{
    // The size test comes first because keys such as Shift deliver an empty text, on which at(0)
    // would be out of range. So "+" counts, while "" and "+-" do not.
    return text.size() == 1 && QStringLiteral("*+-/=^").contains(text.at(0));
}

// The application's undo stack, whatever stack the focused editor made active: typing in a formula is
// never undone character by character.
void RunOnMainStack(void (ZUndoStack::*step)())
{
    // Whether an edit stack was active is read before the switch, since restoring the main stack
    // changes the answer. The step then runs on the main stack, and the edit stack is made active
    // again only if it was so before.
    ZUndoStack* stack = ZUndoStack::Instance();
    const bool editing = stack->IsEditStackActive();
    if (editing)
        stack->RestoreMainStack(true);
    (stack->*step)();
    if (editing)
        stack->ActivateEditStack();
}

} // namespace

void CalculatorTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Each key press drops the remembered bracket position, so a later menu choice cannot replace
    // a bracket from earlier typing. The bracket case below sets it anew, after the character is
    // in the text.
    mMeasurementInsertPos = -1;
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    if (event->matches(QKeySequence::Undo)) {
        RunOnMainStack(&ZUndoStack::Undo);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        RunOnMainStack(&ZUndoStack::Redo);
        event->accept();
        return;
    }
    // Registered keys are tested before the switch, so one that also has a case there, such as
    // Return, is only reported and neither accepts nor edits.
    if (mSpecialKeys.contains(key)) {
        emit SpecialKeyPressed(static_cast<Qt::Key>(key));
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With several lines Return is ordinary typing and goes on to the base class at the end.
        if (!mSingleLine)
            break;
        // The flag stays set while focus moves or the signals run, so code called from within them
        // can tell that Return was the cause.
        mAcceptingByEnter = true;
        if (mEnterLeavesEditor) {
            if (QWidget* parent = parentWidget())
                parent->setFocus(Qt::OtherFocusReason);
        } else {
            // The state and text are copied and the flag is cleared before the signals, because a
            // connected slot may change the text or this editor's state. The text form is switched
            // last, after the receivers have had the text as it was typed.
            const bool modified = mModified;
            const QString text = textCursor().block().text();
            mModified = false;
            emit EnterPressed();
            emit CalculationEditAccepted(modified, text);
            SetTextForm(false);
        }
        mAcceptingByEnter = false;
        event->accept();
        return;
    case Qt::Key_Escape:
        if (mSingleLine) {
            mModified = false;
            emit CalculationEditCancelled();
            SetTextForm(false);
        }
        break;
    // The comparison turns a visual direction into a textual one. Left gives true in a
    // left-to-right layout and false in a right-to-left one; Right gives the opposite.
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Visually leftwards is towards the text's start unless the layout runs right to left.
        if (HandleReferenceArrow(event, (key == Qt::Key_Left) != rightToLeft))
            return;
        ZTextEdit::keyPressEvent(event);
        if (!mSingleLine)
            UpdateCurrentLine();
        return;
    case Qt::Key_Up:
        // Set before the base class moves the cursor, as OnCursorPositionChanged consumes it: 1
        // snaps the cursor to references, 2 also lets a selection widen over them.
        mPendingCursorFix = shift ? 2 : 1;
        if (shift) {
            // Shift+Up is handed on as Shift+Home. The copy keeps the modifiers, so the selection
            // extends, and its accepted state is passed back to the event the caller holds.
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, event->modifiers(), event->text(),
                event->isAutoRepeat(), ushort(event->count()));
            ZTextEdit::keyPressEvent(&home);
            event->setAccepted(home.isAccepted());
            return;
        }
        ZTextEdit::keyPressEvent(event);
        return;
    case Qt::Key_Down:
        mPendingCursorFix = shift ? 2 : 1;
        QTextEdit::keyPressEvent(event);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // False means that no reference was removed, and the key then deletes as usual through the
        // base class.
        if (RemoveReferenceAtCursor(key == Qt::Key_Backspace)) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_BracketLeft:
        // The bracket has to be in the text before the menu opens, because PopUpMeasurementMenu
        // works out its position from the cursor behind it.
        ZTextEdit::keyPressEvent(event);
        PopUpMeasurementMenu();
        return;
    default:
        break;
    }
    // The mark goes in ahead of the typed character. Right to left, both quotes and operators get
    // one; left to right, only a quote does, so "+" is inserted alone.
    if (key == Qt::Key_QuoteDbl || IsDirectionalOperator(event->text())) {
        const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
        if (direction == Qt::RightToLeft)
            insertPlainText(QString(ZResourceManager::RightToLeftMark));
        else if (key == Qt::Key_QuoteDbl && direction == Qt::LeftToRight)
            insertPlainText(QString(ZResourceManager::LeftToRightMark));
    }
    ZTextEdit::keyPressEvent(event);
}

bool CalculatorTextEdit::HandleReferenceArrow(QKeyEvent* event, bool towardsStart)
{
    // textCursor() returns a copy, so the move takes effect only through setTextCursor.
    QTextCursor cursor = textCursor();
    if (!MoveOverReference(cursor, towardsStart, event->modifiers() & Qt::ShiftModifier))
        return false;
    setTextCursor(cursor);
    UpdateCurrentLine();
    event->accept();
    return true;
}

bool CalculatorTextEdit::RemoveReferenceAtCursor(bool backwards)
{
    QTextCursor cursor = textCursor();
    if (!RemoveReferenceAt(cursor, backwards))
        return false;
    setTextCursor(cursor);
    return true;
}

void CalculatorTextEdit::PopUpMeasurementMenu()
{
    QMenu* measurements = GetInsertMenu()->FindInsertMeasurementMenu();
    if (!measurements)
        return;
    // The cursor stands just behind the typed bracket: with the cursor at 5, the bracket is at 4.
    mMeasurementInsertPos = textCursor().position() - 1;
    const QPoint corner = cursorRect().bottomLeft();
    ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
    const QPoint global = transformer ? transformer->MapWidgetPointToGlobal(viewport(), corner)
                                      : viewport()->mapToGlobal(corner);
    // Not modal: the menu stays open while the program goes on, and a choice arrives as triggered().
    measurements->removeEventFilter(this);
    // The filter lets eventFilter see the keys pressed while the menu is open.
    measurements->installEventFilter(this);
    measurements->popup(global);
}

bool CalculatorTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress || !menu->isVisible())
        return ZTextEdit::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Arrows, Return and Escape carry no printable text and so stay with the menu, as do shortcuts
    // with Ctrl, Alt or Meta.
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed)
        return ZTextEdit::eventFilter(watched, event);
    // A name typed after the bracket is the person's own: the menu goes and the text takes it.
    menu->close();
    // The bracket now belongs to the typed name and must no longer be replaced by a choice.
    mMeasurementInsertPos = -1;
    setFocus(Qt::OtherFocusReason);
    // The key goes through the full handling above, so a second bracket opens the menu again.
    // Returning true keeps the menu from acting on it too.
    QKeyEvent copy(
        QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(), ushort(key->count()));
    keyPressEvent(&copy);
    return true;
}

void CalculatorTextEdit::OnCursorPositionChanged()
{
    if (mPendingCursorFix != 0) {
        const bool widen = mPendingCursorFix == 2;
        // Cleared before setTextCursor, which can move the cursor and so bring control back here.
        mPendingCursorFix = 0;
        QTextCursor cursor = textCursor();
        if (SnapToReferences(cursor, widen && cursor.hasSelection()))
            setTextCursor(cursor);
    }
    UpdateCurrentLine();
}

void CalculatorTextEdit::SnapCursorOutOfReference()
{
    QTextCursor cursor = textCursor();
    if (SnapToReferences(cursor, false))
        setTextCursor(cursor);
    UpdateCurrentLine();
}

void CalculatorTextEdit::UpdateCurrentLine()
{
    const int lines = toPlainText().left(textCursor().position()).count(QLatin1Char('\n'));
    if (lines == mCurrentLine)
        return;
    mCurrentLine = lines;
    emit CursorMovedToLine(lines);
}

void CalculatorTextEdit::OnInsertText(const QString& text)
{
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    const bool moved = InsertFunctionTemplate(text, cursor);
    if (moved)
        setTextCursor(cursor);
}

void CalculatorTextEdit::OnMeasurementMenuItemSelected(QAction* action)
{
    setFocus(Qt::OtherFocusReason);
    if (!action || action->text().isEmpty()) {
        mMeasurementInsertPos = -1;
        return;
    }
    const QString name = action->property(CalculatorMenuNames::MeasurementNameProperty).toString();
    const bool isMeasurement = action->property(CalculatorMenuNames::IsMeasurementProperty).toBool();
    QTextCursor cursor = textCursor();
    // The typed bracket is replaced, if it is still where it was typed.
    const int bracket = mMeasurementInsertPos;
    // If the bracket has gone, nothing is selected and the reference goes in at the cursor.
    if (bracket >= 0 && bracket + 1 < document()->characterCount()
        && document()->characterAt(bracket) == QLatin1Char('[')) {
        cursor.setPosition(bracket);
        cursor.setPosition(bracket + 1, QTextCursor::KeepAnchor);
    }
    InsertMeasurementReference(name, isMeasurement, cursor);
    setTextCursor(cursor);
    mMeasurementInsertPos = -1;
}

void CalculatorTextEdit::ReplaceRange(int from, int to, const QString& text)
{
    // characterCount() includes the final paragraph separator, so "abc" counts 4 and its last
    // cursor position is 3. Equal ends are allowed and simply insert.
    const int last = document()->characterCount() - 1;
    if (from < 0 || from > to || to > last)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // Plain text in the format of what it replaces, so that a name holding markup reads as it is.
    cursor.insertText(text);
    setTextCursor(cursor);
}

QString CalculatorTextEdit::ChoiceText(const QAction* action)
{
    return MenuChoiceText(action);
}

void CalculatorTextEdit::OnUnitMenuTriggered(QAction* action)
{
    setFocus(Qt::OtherFocusReason);
    const QString unit = action ? ChoiceText(action) : QString();
    // The first and last highlighted characters are kept: a highlight from 4 to 10 has 5 to 9
    // replaced. A negative start means there is nothing to replace.
    if (action && !action->text().isEmpty() && !unit.isEmpty() && mHighlightStart >= 0)
        ReplaceRange(mHighlightStart + 1, mHighlightEnd - 1, unit);
    SnapCursorOutOfReference();
}

void CalculatorTextEdit::OnDataSetMenuTriggered(QAction* action)
{
    setFocus(Qt::OtherFocusReason);
    if (action && !action->text().isEmpty() && mHighlightStart >= 0) {
        const bool allRuns = action->property(CalculatorMenuNames::UseAllRunsProperty).toBool();
        ZCalcManager* manager = ZCalcManager::Instance();
        QString run = allRuns ? (manager ? manager->GetDisplayText(1) : QString()) : ChoiceText(action);
        run += QGuiApplication::layoutDirection() == Qt::RightToLeft ? ZResourceManager::RightToLeftMark
                                                                     : ZResourceManager::LeftToRightMark;
        // Here the first two characters are kept and the end is included: a highlight from 4 to 10
        // has 6 to 10 replaced by the run and its direction mark.
        ReplaceRange(mHighlightStart + 2, mHighlightEnd, run);
    }
    // Done even when nothing was chosen, so the cursor is not left inside a reference.
    SnapCursorOutOfReference();
}
