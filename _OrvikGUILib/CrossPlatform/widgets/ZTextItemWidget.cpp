#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QGraphicsSceneResizeEvent>
#include <QGraphicsTextItem>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

QString ZTextItemWidget::UndoName;

ZTextItemWidget::ZTextItemWidget(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mTextItem(new QGraphicsTextItem(this))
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
