/*
 * Passes each key press through a chain in which the first taker wins: an open completion popup,
 * then the key signals, then the italic and underline shortcuts, then normal editing. After an
 * edit the typing format, the automatic height and the completion list are brought up to date, in
 * that order.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZEnterKey.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>

bool ZTextEdit::EmitKeySignal(int key)
{
    // True means the key became a signal and must not edit the text. A multi-line editor keeps
    // Enter, Up and Down for itself, while Escape and Tab are signalled in both modes.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mMultiLine)
            return false;
        emit EnterPressed();
        return true;
    case Qt::Key_Escape:
        emit EscapePressed();
        return true;
    case Qt::Key_Down:
        if (mMultiLine)
            return false;
        emit DownArrowPressed();
        return true;
    case Qt::Key_Up:
        if (mMultiLine)
            return false;
        emit UpArrowPressed();
        return true;
    case Qt::Key_Tab:
        emit TabPressed();
        return true;
    default:
        return false;
    }
}

void ZTextEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = IsEnterKey(*event) ? int(Qt::Key_Return) : event->key();
    // Tested before the key signals, so that Return with the popup open picks a completion and
    // does not also emit EnterPressed.
    if (mCompleter && mCompleter->popup() && mCompleter->popup()->isVisible()) {
        switch (key) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The popup takes them.
            event->ignore();
            return;
        default:
            break;
        }
    }
    if (mKeySignals && EmitKeySignal(key)) {
        event->accept();
        return;
    }

    // Taken before the edit, because the deleted character's format can no longer be read
    // afterwards. Qt moves this cursor along with the edit, so its position remains valid.
    QTextCursor before = textCursor();
    QTextCharFormat format = before.charFormat();
    // Both keys only ever switch their style on.
    if (event->matches(QKeySequence::Italic)) {
        setFontItalic(true);
    } else if (event->matches(QKeySequence::Underline)) {
        setFontUnderline(true);
    } else {
        if (!Accepts(event->text())) {
            // Refused text counts as handled; an ignored event would travel on to the parent
            // widget.
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    // Typing after deleting the last character of a superscript or subscript goes on the baseline.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        before.setCharFormat(format);
        setTextCursor(before);
    }
    if (mAutoHeight && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The wrap width comes first, since the document's height depends on it.
        setLineWrapColumnOrWidth(int(float(document()->idealWidth())));
        resize(width(), int(document()->size().height()));
    }
    if (mCompleter)
        UpdateCompletion(event);
}

void ZTextEdit::UpdateCompletion(QKeyEvent* event)
{
    // Pressing Shift or Ctrl alone leaves the popup as it is.
    const bool modified = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (modified && event->text().isEmpty())
        return;
    QAbstractItemView* popup = mCompleter->popup();
    // Selecting the word on a copy leaves the visible cursor and selection untouched.
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    const QString word = cursor.selectedText();
    if (word.isEmpty()) {
        popup->hide();
        return;
    }
    // An unchanged prefix keeps the row the user has chosen; a new one goes back to the first
    // match.
    if (word != mCompleter->completionPrefix()) {
        mCompleter->setCompletionPrefix(word);
        popup->setCurrentIndex(mCompleter->completionModel()->index(0, 0));
    }
    QRect area = cursorRect();
    area.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    mCompleter->complete(area);
}
