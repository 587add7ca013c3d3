#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QCoreApplication>
#include <QGraphicsSceneResizeEvent>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QRegularExpressionValidator>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

QString ZTextItemWidget::UndoName;

// The text of the widget: reports the keys that end or move an edit, the loss of focus and cursor
// moves, and drops typed characters the widget's validator refuses.
class ZTextItemEditor : public QGraphicsTextItem
{
public:
    explicit ZTextItemEditor(ZTextItemWidget* owner)
        : QGraphicsTextItem(owner)
        , mOwner(owner)
    {
    }

protected:
    // The text would take Tab as a character before its key handler sees it.
    bool sceneEvent(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab
            && mOwner->EmitKeySignal(&ZTextItemWidget::TabPressed))
            return true;
        return QGraphicsTextItem::sceneEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (QCoreApplication::sendEvent(mOwner, event))
            return;
        void (ZTextItemWidget::*signal)() = nullptr;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            signal = &ZTextItemWidget::EnterPressed;
            break;
        case Qt::Key_Escape:
            signal = &ZTextItemWidget::EscapePressed;
            break;
        case Qt::Key_Tab:
            signal = &ZTextItemWidget::TabPressed;
            break;
        case Qt::Key_Down:
            signal = &ZTextItemWidget::DownArrowPressed;
            break;
        default:
            break;
        }
        if (signal && mOwner->EmitKeySignal(signal))
            return;
        if (!event->text().isEmpty() && event->text().at(0).isPrint() && !mOwner->Accepts(event->text())) {
            event->accept();
            return;
        }
        const int before = textCursor().position();
        QGraphicsTextItem::keyPressEvent(event);
        if (textCursor().position() != before)
            emit mOwner->CursorPositionChanged();
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (!QCoreApplication::sendEvent(mOwner, event))
            QGraphicsTextItem::keyReleaseEvent(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsTextItem::mouseReleaseEvent(event);
        emit mOwner->CursorPositionChanged();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QGraphicsTextItem::focusOutEvent(event);
        emit mOwner->EditingFinished();
    }

private:
    ZTextItemWidget* mOwner;
};

ZTextItemWidget::ZTextItemWidget(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mTextItem(new ZTextItemEditor(this))
{
    SetReadOnly(false);
}

QString ZTextItemWidget::GetText() const
{
    return mTextItem->toPlainText();
}

void ZTextItemWidget::SetText(const QString& text)
{
    mTextItem->setPlainText(text);
    ApplyAlignment(mAlignment);
    updateGeometry();
}

QString ZTextItemWidget::ToHtml() const
{
    return mTextItem->toHtml();
}

void ZTextItemWidget::SetHtml(const QString& html)
{
    mTextItem->setHtml(html);
    updateGeometry();
}

void ZTextItemWidget::SetReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    mTextItem->setTextInteractionFlags(readOnly ? Qt::NoTextInteraction : Qt::TextEditorInteraction);
}

void ZTextItemWidget::ApplyAlignment(Qt::Alignment alignment)
{
    mAlignment = alignment;
    QTextOption option = mTextItem->document()->defaultTextOption();
    option.setAlignment(alignment);
    mTextItem->document()->setDefaultTextOption(option);
}

void ZTextItemWidget::SetTextFont(const QFont& font)
{
    mTextItem->setFont(font);
    updateGeometry();
}

QFont ZTextItemWidget::GetTextFont() const
{
    return mTextItem->font();
}

void ZTextItemWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    mTextItem->setTextWidth(event->newSize().width());
}

QSizeF ZTextItemWidget::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which == Qt::PreferredSize || which == Qt::MinimumSize)
        return mTextItem->boundingRect().size();
    return QGraphicsWidget::sizeHint(which, constraint);
}

QTextDocument* ZTextItemWidget::GetDocument() const
{
    return mTextItem->document();
}

void ZTextItemWidget::SetEditable(bool editable)
{
    mTextItem->setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
}

void ZTextItemWidget::SetValidator(QRegularExpressionValidator* validator)
{
    if (validator == mValidator)
        return;
    delete mValidator;
    mValidator = validator;
    if (validator)
        validator->setParent(this);
}

void ZTextItemWidget::SetValidatorExpression(const QRegularExpression& expression)
{
    if (mValidator)
        mValidator->setRegularExpression(expression);
}

bool ZTextItemWidget::Accepts(const QString& typed) const
{
    if (!mValidator)
        return true;
    // Each character on its own: the expressions describe single characters.
    for (const QChar character : typed) {
        QString text(character);
        int position = 0;
        if (mValidator->validate(text, position) == QValidator::Invalid)
            return false;
    }
    return true;
}

bool ZTextItemWidget::EmitKeySignal(void (ZTextItemWidget::*signal)())
{
    if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
        return false;
    (this->*signal)();
    return true;
}

void ZTextItemWidget::ClearSelection()
{
    QTextCursor cursor = mTextItem->textCursor();
    cursor.clearSelection();
    mTextItem->setTextCursor(cursor);
    emit CursorPositionChanged();
}

QTextCursor ZTextItemWidget::GetTextCursor() const
{
    return mTextItem->textCursor();
}

void ZTextItemWidget::SetTextCursor(const QTextCursor& cursor)
{
    mTextItem->setTextCursor(cursor);
}

void ZTextItemWidget::FocusText(Qt::FocusReason reason)
{
    mTextItem->setFocus(reason);
}

bool ZTextItemWidget::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return false;
    return QGraphicsWidget::event(event);
}
