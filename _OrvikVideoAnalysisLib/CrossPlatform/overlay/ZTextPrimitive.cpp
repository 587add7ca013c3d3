/*
 * Lets the user edit a number in place and undoes what the validator rejects. The text from before
 * editing is kept in mRemembered. Return only drops the focus, and focusOutEvent then decides
 * whether the new text stays; Escape restores the old text directly. Both paths go through
 * EndEditing, whose mEnding flag keeps the focus loss it causes from being handled again.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextPrimitive.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTextCursor>

namespace {
bool IsReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

ZTextPrimitive::ZTextPrimitive(QGraphicsItem* parent, IAppearanceProvider* provider)
    : ZOverlayPrimitive<QGraphicsTextItem>(parent, provider)
    , mValidator(new ZDoubleValidator(this))
{
    mValidator->setNotation(QDoubleValidator::StandardNotation);
    // The validator reads no notation of its own: standard notation means no exponent.
    mValidator->mAllowExponent = false;
    setTextInteractionFlags(Qt::TextEditorInteraction);
    // The base starts passive, which would make the hover handlers ignore their events.
    mPassive = false;
}

int ZTextPrimitive::Validate(const QString& text) const
{
    QString copy = text;
    int position = copy.size();
    return static_cast<int>(mValidator->validate(copy, position));
}

void ZTextPrimitive::EndEditing()
{
    mEnding = true;
    // Clearing the flags drops the focus and the cursor; setting them again lets the next click edit.
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    setTextInteractionFlags(Qt::NoTextInteraction);
    setTextInteractionFlags(flags);
    mEnding = false;
}

void ZTextPrimitive::keyPressEvent(QKeyEvent* event)
{
    if (IsReturn(event->key())) {
        event->accept();
        // Text that is not yet a full number keeps the focus, so editing goes on.
        if (Validate(toPlainText()) == QValidator::Acceptable)
            clearFocus();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Restored before EndEditing, because the focus loss in there returns early and would not
        // restore it.
        setPlainText(mRemembered);
        EndEditing();
        EditingFinished.Raise(this, false);
        return;
    }
    // Qt applies the key first and the result is judged afterwards; an invalid one is rolled back.
    // TextEdited also follows keys that only move the cursor.
    const QString before = toPlainText();
    const int cursorBefore = textCursor().position();
    QGraphicsTextItem::keyPressEvent(event);
    if (Validate(toPlainText()) >= QValidator::Intermediate) {
        TextEdited.Raise(this);
        return;
    }
    setPlainText(before);
    QTextCursor cursor = textCursor();
    // setPlainText puts the cursor at the start, so it is moved back: a rejected letter typed
    // after "12" leaves it at 2.
    cursor.setPosition(qMin(cursorBefore, before.size()));
    setTextCursor(cursor);
}

void ZTextPrimitive::keyReleaseEvent(QKeyEvent* event)
{
    if (IsReturn(event->key()) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QGraphicsTextItem::keyReleaseEvent(event);
}

void ZTextPrimitive::focusInEvent(QFocusEvent* event)
{
    mRemembered = toPlainText();
    QGraphicsTextItem::focusInEvent(event);
}

void ZTextPrimitive::focusOutEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusOutEvent(event);
    if (mEnding)
        return;
    const QString text = toPlainText();
    // Retyping the same number counts as no change: with "12" remembered, "12.5" reports true,
    // while "12" or an unfinished number reports false and leaves "12".
    const bool stayed = text != mRemembered && Validate(text) == QValidator::Acceptable;
    if (!stayed)
        setPlainText(mRemembered);
    EndEditing();
    EditingFinished.Raise(this, stayed);
    TextEdited.Raise(this);
}

void ZTextPrimitive::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A click inside a text being edited only moves the cursor: the text from before editing stays.
    if (!hasFocus())
        mRemembered = toPlainText();
    QGraphicsTextItem::mousePressEvent(event);
}

void ZTextPrimitive::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (mPassive) {
        event->ignore();
        return;
    }
    event->accept();
    HoverEntered.Raise(this, *event);
}

void ZTextPrimitive::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (mPassive) {
        event->ignore();
        return;
    }
    event->accept();
    HoverLeft.Raise(this, *event);
}
