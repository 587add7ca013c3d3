/*
 * Draws and edits the text of a ZTextItemWidget as its child item, while the options, the press
 * position and the signals stay with that owner. Scene events enter through sceneEvent, where the
 * owner may take them first; the rest reach the key, mouse, focus and menu handlers by way of the
 * base class. Keys that get as far as the text or a clipboard or undo command end in AfterKey,
 * which reports through the owner's signals. Gaining focus claims the clipboard and undo stack,
 * and losing it gives them back, except to a popup.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZEnterKey.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRegisteredResourceDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QTouchEvent>

ZTextItemEditor::ZTextItemEditor(ZTextItemWidget* owner)
    : QGraphicsTextItem(owner)
    , mOwner(owner)
{
    setDocument(new ZRegisteredResourceDocument(this));
    mBlinkTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZTextItemEditor::OnBlink));
}

ZTextItemEditor::~ZTextItemEditor() = default;

QRectF ZTextItemEditor::boundingRect() const
{
    // The owner's rectangle in this item's coordinates, so it stays over the owner when the item
    // is shifted: at x = -30 in an owner 100 wide it runs from 30 to 130.
    return mapRectFromParent(QRectF(QPointF(0, 0), mOwner->size()));
}

void ZTextItemEditor::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QStyleOptionGraphicsItem shown(*option);
    // With these two states set, the base class would draw its dashed frame around the text.
    if (!mOwner->mDrawFrame)
        shown.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (!mOwner->mSingleLine) {
        QGraphicsTextItem::paint(painter, &shown, widget);
        return;
    }
    PaintSingleLine(painter);
}

void ZTextItemEditor::PaintSingleLine(QPainter* painter)
{
    QAbstractTextDocumentLayout::PaintContext context;
    // -1 draws no cursor; a position is filled in only during the shown half of the blink.
    context.cursorPosition = -1;
    context.selections = mOwner->mExtraSelections;
    const QTextCursor cursor = textCursor();
    if (mCursorShown && isEnabled())
        context.cursorPosition = cursor.position();
    if (cursor.hasSelection()) {
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        const QPalette defaults;
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = cursor;
        selection.format.setBackground(defaults.brush(group, QPalette::Highlight));
        selection.format.setForeground(defaults.brush(group, QPalette::HighlightedText));
        context.selections.append(selection);
    }
    const bool clipped = painter->hasClipping();
    const QPainterPath previous = painter->clipPath();
    // ReplaceClip drops the painter's own clip instead of narrowing it, which is why the old one
    // is saved above and put back below. The rectangle cuts a shifted line off at the owner's
    // edges.
    painter->setClipRect(boundingRect(), Qt::ReplaceClip);
    QPalette palette = QApplication::palette();
    // All three groups are set, so unformatted text stays black when the item is disabled or its
    // window inactive, whatever the application's palette.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    context.palette = palette;
    document()->documentLayout()->draw(painter, context);
    // A painter that had no clip gives an empty path; setting that back would hide whatever is
    // painted next, so clipping is turned off instead.
    if (clipped)
        painter->setClipPath(previous);
    else
        painter->setClipping(false);
}

void ZTextItemEditor::OnBlink(ZTimer&, ZTimerElapsedEventArgs&)
{
    mCursorShown = !mCursorShown;
    update();
}

bool ZTextItemEditor::sceneEvent(QEvent* event)
{
    // An event the owner takes here goes no further, and AfterTextEvent is not called for it.
    if (mOwner->BeforeTextEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Taken before the text would make them a character or a focus move.
        if (mOwner->mEditable && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            emit mOwner->TabPressed();
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        TouchAsMouse(static_cast<QTouchEvent*>(event));
        // An accepted TouchBegin is what makes Qt deliver the updates and the end of the same
        // touch.
        event->accept();
        return true;
    default:
        break;
    }
    const bool handled = QGraphicsTextItem::sceneEvent(event);
    mOwner->AfterTextEvent(event);
    return handled;
}

void ZTextItemEditor::TouchAsMouse(QTouchEvent* touch)
{
    if (touch->touchPoints().isEmpty())
        return;
    // Only the first point counts; further fingers do not move the cursor or the selection.
    const QTouchEvent::TouchPoint& point = touch->touchPoints().first();
    const QEvent::Type type = touch->type() == QEvent::TouchBegin ? QEvent::GraphicsSceneMousePress
        : touch->type() == QEvent::TouchEnd                       ? QEvent::GraphicsSceneMouseRelease
                                                                  : QEvent::GraphicsSceneMouseMove;
    QGraphicsSceneMouseEvent mouse(type);
    mouse.setPos(mapFromScene(point.scenePos()));
    mouse.setLastPos(mapFromScene(point.lastScenePos()));
    mouse.setScenePos(point.scenePos());
    mouse.setLastScenePos(point.lastScenePos());
    mouse.setScreenPos(point.screenPos().toPoint());
    mouse.setLastScreenPos(point.lastScreenPos().toPoint());
    mouse.setButtonDownPos(Qt::LeftButton, mapFromScene(point.startScenePos()));
    mouse.setButtonDownScenePos(Qt::LeftButton, point.startScenePos());
    mouse.setButtonDownScreenPos(Qt::LeftButton, point.startScreenPos().toPoint());
    // Both are set because mouseMoveEvent tests buttons() and mouseReleaseEvent tests button()
    // before they report a cursor move.
    mouse.setButtons(Qt::LeftButton);
    mouse.setButton(Qt::LeftButton);
    mouse.setModifiers(touch->modifiers());
    if (auto* widget = qobject_cast<QWidget*>(touch->target()))
        mouse.setWidget(widget);
    // The handlers are called directly, not through sceneEvent, so the owner's BeforeTextEvent
    // sees the touch event but not the mouse event made from it.
    if (type == QEvent::GraphicsSceneMousePress)
        mousePressEvent(&mouse);
    else if (type == QEvent::GraphicsSceneMouseRelease)
        mouseReleaseEvent(&mouse);
    else
        mouseMoveEvent(&mouse);
}

void ZTextItemEditor::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    QMenu* menu = mOwner->mContextMenu.get();
    // The one menu is reused for each opening; without clearing, its entries would pile up.
    menu->clear();
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->BuildTextItemContextMenu(this, menu, mOwner->mCharacterMapper.get());
    else
        mOwner->FillBuiltInContextMenu();
    // Emitted once the menu is filled and before it is shown, so a receiver can still change its
    // entries.
    emit mOwner->AboutToShowContextMenu(menu);
    if (!ZViewSceneTransformer::ExecContextMenu(this, menu, event->pos()))
        ZViewSceneTransformer::ExecMenuAt(menu, QCursor::pos());
    event->accept();
}

void ZTextItemEditor::focusInEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusInEvent(event);
    const bool editable = textInteractionFlags() & Qt::TextEditable;
    // Read-only text offers copy alone: the cut and paste slots are null.
    ZClipboardManager::Instance()->SetTarget(mOwner,
        { ClipboardFormats::PlainTextFormat, ClipboardFormats::HtmlFormat, ClipboardFormats::MathMLFormat,
            ClipboardFormats::MathMLPresentationFormat },
        SIGNAL(copyAvailable(bool)), editable ? SLOT(cut()) : nullptr, SLOT(copy()),
        editable ? SLOT(paste()) : nullptr);
    emit mOwner->copyAvailable(!textCursor().selectedText().isEmpty());
    if (mOwner->mUseEditStack)
        ZUndoStack::Instance()->ActivateEditStack();
    if (mOwner->mSingleLine) {
        // The flash time covers one whole on and off cycle, and each tick flips the cursor once:
        // 1000 ms gives a tick every 500 ms. A time of 0 leaves the timer stopped.
        const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
        // Without blinking the cursor stays on.
        mCursorShown = true;
        if (interval > 0) {
            mBlinkTimer.SetInterval(interval);
            mBlinkTimer.Start();
        }
        update();
    }
    emit mOwner->focused(true);
}

void ZTextItemEditor::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (mOwner->mSingleLine) {
        // Shown at the next change of the scroll.
        mOwner->mHorizontalOffset = 0;
        mCursorShown = false;
        mBlinkTimer.Stop();
    }
    QGraphicsTextItem::focusOutEvent(event);
    // A popup, such as a menu, takes the focus only for a while, so the clipboard target and the
    // edit stack stay for its commands.
    if (reason != Qt::PopupFocusReason) {
        ZClipboardManager::Instance()->ClearTarget();
        if (mOwner->mUseEditStack)
            ZUndoStack::Instance()->RestoreMainStack(true);
    }
    // Switching to another window keeps the selection, though it still clears the clipboard target
    // and, with the context menu closed, emits EditingFinished.
    if (!mOwner->mKeepSelection && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        mOwner->ClearSelection();
    if (!mOwner->mContextMenu->isVisible() && reason != Qt::PopupFocusReason)
        emit mOwner->EditingFinished();
    emit mOwner->focused(false);
}

void ZTextItemEditor::keyPressEvent(QKeyEvent* event)
{
    // The owner gets the key first; when it handles it, neither the text nor AfterKey sees the
    // key.
    if (QCoreApplication::sendEvent(mOwner, event))
        return;
    const int before = textCursor().position();
    const int key = event->key();
    // In editable text these keys become signals and never reach the text, so Enter inserts no
    // line break here. Otherwise they go on to the tests below.
    if (mOwner->mEditable) {
        void (ZTextItemWidget::*signal)() = nullptr;
        if (key == Qt::Key_Escape)
            signal = &ZTextItemWidget::EscapePressed;
        else if (key == Qt::Key_Down)
            signal = &ZTextItemWidget::DownArrowPressed;
        else if (IsEnterKey(*event))
            signal = &ZTextItemWidget::EnterPressed;
        if (signal) {
            (mOwner->*signal)();
            event->accept();
            return;
        }
    }
    // Undo and redo go to the shared stack, not to the base class's handling of the document.
    if (event->matches(QKeySequence::Undo)) {
        ZUndoStack::Instance()->Undo();
    } else if (event->matches(QKeySequence::Redo)) {
        ZUndoStack::Instance()->Redo();
    } else if (event->matches(QKeySequence::Paste) && mOwner->CanPaste()) {
        mOwner->paste();
    } else if (event->matches(QKeySequence::Cut)) {
        mOwner->cut();
    } else if (event->matches(QKeySequence::Copy)) {
        mOwner->copy();
    } else {
        // Delete and Backspace can carry a control character as their text, so they skip the
        // filter that Accepts applies to typed input. A refused key is accepted as an event, which
        // stops it from travelling on to a parent item.
        if (key != Qt::Key_Delete && key != Qt::Key_Backspace && !mOwner->Accepts(event->text())) {
            event->accept();
            return;
        }
        QGraphicsTextItem::keyPressEvent(event);
    }
    AfterKey(before);
}

void ZTextItemEditor::AfterKey(int positionBefore)
{
    // Only the position is compared: typing one character at 5 moves it to 6 and is reported,
    // while Delete at 5 leaves it at 5 and is not.
    if (textCursor().position() != positionBefore)
        emit mOwner->CursorPositionChanged();
    QTextDocument* text = document();
    if (!mOwner->mSingleLine)
        emit mOwner->DocumentPageSizeChanged(text->size());
    if (mOwner->mReportIdealSize)
        emit mOwner->IdealSizeChanged(QSizeF(text->idealWidth(), text->size().height()));
    if (mOwner->mAdjustSizeOnKey)
        text->adjustSize();
    // Comes after adjustSize, so that a receiver scrolls by the final layout.
    emit mOwner->EnsureCursorVisible();
    emit mOwner->copyAvailable(textCursor().hasSelection());
}

void ZTextItemEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (!QCoreApplication::sendEvent(mOwner, event))
        QGraphicsTextItem::keyReleaseEvent(event);
}

void ZTextItemEditor::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Must be read before the base class moves the cursor to the click. With the cursor at 3, a
    // click at 8 is reported on release, and a click at 3 is not.
    mOwner->mPressPosition = textCursor().position();
    QGraphicsTextItem::mousePressEvent(event);
}

void ZTextItemEditor::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseMoveEvent(event);
    // Compared with the position before the press, not with the last move, so a drag repeats the
    // signal at each move while the cursor is away from there.
    if ((event->buttons() & Qt::LeftButton) && textCursor().position() != mOwner->mPressPosition)
        emit mOwner->CursorPositionChanged();
    emit mOwner->copyAvailable(textCursor().hasSelection());
}

void ZTextItemEditor::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && textCursor().position() != mOwner->mPressPosition)
        emit mOwner->CursorPositionChanged();
}
