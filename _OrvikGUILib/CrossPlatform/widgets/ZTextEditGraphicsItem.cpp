/*
 * Couples a text item to a vertical scroll bar and keeps the two in step. The text reports its
 * document's size; from that the box either resizes itself or shows the bar and sets its range,
 * and the bar's value goes back to the text to scroll it. With scale-to-fit on, a change of
 * contents, size or font starts a search for a font size instead, and mFitting keeps the search's
 * own font changes from starting another. Owners can reach the text directly, so it is held by a
 * guarded pointer that is tested before use.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/PointSizeFit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScrollBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneWheelEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

ZTextEditGraphicsItem::ZTextEditGraphicsItem(QGraphicsItem* parent, bool useEditStack)
    : QGraphicsWidget(parent)
{
    setCursor(Qt::IBeamCursor);
    mTextItem = new ZTextItemWidget(this, useEditStack);
    mTextItem->SetReadOnly(false);
    mTextItem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The bar is a plain widget, so a proxy carries it into the scene and owns it. The proxy is a
    // child of the box from the start but joins the layout later, in DocumentPageSizeChanged, once
    // the text is too tall.
    mScrollBar = new ZScrollBar(Qt::Vertical);
    mScrollBar->setObjectName(QStringLiteral("EmbeddedVerticalScrollBar"));
    mScrollBarProxy = new QGraphicsProxyWidget(this);
    mScrollBarProxy->setWidget(mScrollBar);
    mScrollBarProxy->hide();
    mScrollBarProxy->setMinimumHeight(0);
    mScrollBarProxy->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    // A click on the bar must not take the keyboard from the text.
    mScrollBarProxy->setFocusProxy(mTextItem);

    mLayout = new QGraphicsLinearLayout(Qt::Horizontal);
    mLayout->setSpacing(0);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addItem(mTextItem);
    setLayout(mLayout);
    setFocusProxy(mTextItem);

    connect(mTextItem, &ZTextItemWidget::DocumentPageSizeChanged, this,
        &ZTextEditGraphicsItem::DocumentPageSizeChanged);
    // The text's slot is for its owners' scroll bars only.
    connect(mScrollBar, SIGNAL(valueChanged(int)), mTextItem, SLOT(SliderValueChanged(int)));
    connect(
        mTextItem, &ZTextItemWidget::EnsureCursorVisible, this, &ZTextEditGraphicsItem::EnsureCursorVisible);
    connect(mTextItem, &ZTextItemWidget::EnterPressed, this, &ZTextEditGraphicsItem::EnterPressed);
    connect(mTextItem, &ZTextItemWidget::EscapePressed, this, &ZTextEditGraphicsItem::EscapePressed);
    connect(mTextItem, &ZTextItemWidget::CursorPositionChanged, this,
        &ZTextEditGraphicsItem::CursorPositionChanged);
    connect(mTextItem->GetDocument(), &QTextDocument::contentsChanged, this,
        &ZTextEditGraphicsItem::SlotContentsChanged);
    // Qt calls receivers in the order they were connected, so listeners to the forwarded signal
    // see the menu before the handlers of ContextMenuRequested do.
    connect(mTextItem, &ZTextItemWidget::AboutToShowContextMenu, this,
        &ZTextEditGraphicsItem::AboutToShowContextMenu);
    connect(mTextItem, &ZTextItemWidget::AboutToShowContextMenu, this,
        &ZTextEditGraphicsItem::SlotAboutToShowContextMenu);
    connect(mTextItem, &ZTextItemWidget::focused, this, &ZTextEditGraphicsItem::OnTextBoxFocusChanged);

    mTextItem->setInputMethodHints(
        mTextItem->inputMethodHints() | Qt::ImhNoPredictiveText | Qt::ImhMultiLine);
}

ZTextEditGraphicsItem::~ZTextEditGraphicsItem()
{
    ContextMenuRequested.RemoveAllHandlers();
    // The text's last signals (its focus and size going) must not reach a box that is half gone.
    if (mTextItem) {
        // The document is reached through the text, so its connections are cut while the text
        // still exists. Deleting the text here also takes it off the list of child items that the
        // base class destroys later.
        disconnect(mTextItem->GetDocument(), nullptr, this, nullptr);
        disconnect(mTextItem, nullptr, this, nullptr);
        delete mTextItem.data();
    }
}

QColor ZTextEditGraphicsItem::GetFontColor() const
{
    // charFormat describes the character before the cursor. Where no text colour was set, Qt
    // answers with an empty brush, whose colour is black, not an invalid colour.
    return mTextItem ? mTextItem->GetTextCursor().charFormat().foreground().color() : QColor();
}

QFont ZTextEditGraphicsItem::GetFont() const
{
    return mTextItem ? mTextItem->GetTextCursor().charFormat().font() : QFont();
}

void ZTextEditGraphicsItem::SetFont(const QFont& font)
{
    if (!mTextItem)
        return;
    // The cursor is a copy. Without a selection the merged format lives in that copy alone, so it
    // must be handed back for the next typed text to use it. Merging replaces the font properties
    // and leaves others, such as the colour, as they were.
    QTextCursor cursor = mTextItem->GetTextCursor();
    QTextCharFormat format;
    format.setFont(font);
    cursor.mergeCharFormat(format);
    mTextItem->SetTextCursor(cursor);
}

QTextCursor ZTextEditGraphicsItem::TextCursor() const
{
    return mTextItem ? mTextItem->GetTextCursor() : QTextCursor();
}

void ZTextEditGraphicsItem::SetParagraphAlignment(Qt::Alignment alignment)
{
    if (mTextItem)
        mTextItem->SetParagraphAlignment(alignment);
}

void ZTextEditGraphicsItem::SetReadOnly(bool readOnly)
{
    if (mTextItem)
        mTextItem->SetReadOnly(readOnly);
}

void ZTextEditGraphicsItem::SetHtml(const QString& html)
{
    if (mTextItem)
        mTextItem->SetHtml(html);
}

void ZTextEditGraphicsItem::SetPlainText(const QString& text)
{
    if (mTextItem)
        mTextItem->SetText(text);
}

QMimeData* ZTextEditGraphicsItem::CreateMimeDataFromSelection() const
{
    return mTextItem ? mTextItem->CreateMimeDataFromSelection() : nullptr;
}

void ZTextEditGraphicsItem::InsertFromMimeData(const QMimeData* source)
{
    if (mTextItem)
        mTextItem->InsertFromMimeData(source);
}

bool ZTextEditGraphicsItem::CanInsertFromMimeData(const QMimeData* source) const
{
    return mTextItem && mTextItem->CanInsertFromMimeData(source);
}

void ZTextEditGraphicsItem::SetScaleToFit(bool scaleToFit)
{
    // Switching off leaves the text at the size last fitted; nothing here restores an earlier
    // font.
    mScaleToFit = scaleToFit;
    if (scaleToFit)
        ScaleToFit();
}

void ZTextEditGraphicsItem::SetWrapMode(QTextOption::WrapMode mode)
{
    if (mTextItem)
        mTextItem->SetWrapMode(mode);
}

void ZTextEditGraphicsItem::SetTextColor(const QColor& color)
{
    if (mTextItem)
        mTextItem->SetTextColor(color);
}

Qt::Alignment ZTextEditGraphicsItem::ParagraphAlignment() const
{
    return mTextItem ? mTextItem->ParagraphAlignment() : Qt::AlignLeft;
}

bool ZTextEditGraphicsItem::IsReadOnly() const
{
    return mTextItem && mTextItem->IsReadOnly();
}

void ZTextEditGraphicsItem::SetContentsMargins(double left, double top, double right, double bottom)
{
    // These margins lie between the box and its contents. DocumentPageSizeChanged adds them again
    // when the box follows the document.
    if (mLayout)
        mLayout->setContentsMargins(left, top, right, bottom);
}

void ZTextEditGraphicsItem::SetAdjustSizeOnKey(bool adjust)
{
    if (mTextItem)
        mTextItem->SetAdjustSizeOnKey(adjust);
}

void ZTextEditGraphicsItem::Undo()
{
    if (mTextItem)
        mTextItem->GetDocument()->undo();
}

void ZTextEditGraphicsItem::Redo()
{
    if (mTextItem)
        mTextItem->GetDocument()->redo();
}

bool ZTextEditGraphicsItem::IsScrollBarInLayout() const
{
    // The layout itself is the record of whether the bar takes part, so no separate flag can drift
    // from it. DocumentPageSizeChanged asks before adding or removing, as it runs at every size
    // report.
    for (int index = 0; index < mLayout->count(); ++index) {
        if (mLayout->itemAt(index) == mScrollBarProxy)
            return true;
    }
    return false;
}

// Answers a new document size in one of three ways: the box follows it, scale-to-fit leaves the
// bar alone, or the bar is brought up to date. With auto-height alone and margins of 4 above and
// below, a document 100 high makes the box 108 high and keeps its width.
void ZTextEditGraphicsItem::DocumentPageSizeChanged(QSizeF size)
{
    if (mAutoHeight || mAutoWidth) {
        qreal left = 0;
        qreal top = 0;
        qreal right = 0;
        qreal bottom = 0;
        mLayout->getContentsMargins(&left, &top, &right, &bottom);
        // Margins only where the document gives the size: added to a width the box keeps, they would
        // widen it at every change, and the wider text would change the document again without end.
        QSizeF box = this->size();
        if (mAutoHeight)
            box.setHeight(size.height() + top + bottom);
        if (mAutoWidth)
            box.setWidth(size.width() + left + right);
        // The top left corner stays put, so the box grows to the right and downwards. Listeners
        // are told afterwards and get the size with margins, not the document's.
        setGeometry(QRectF(geometry().topLeft(), box));
        emit DocumentSizeChanged(box);
        return;
    }
    if (mScaleToFit || !mTextItem)
        return;
    const double visible = mTextItem->geometry().height();
    const double document = size.height();
    if (visible < document) {
        if (!IsScrollBarInLayout()) {
            mScrollBarProxy->show();
            mLayout->addItem(mScrollBarProxy);
        }
    } else {
        // Leaving the layout gives the bar's width back to the text. The proxy is not destroyed,
        // as it remains a child of the box, and can be added again later.
        if (IsScrollBarInLayout())
            mLayout->removeItem(mScrollBarProxy);
        mScrollBarProxy->hide();
        mScrollBar->setValue(0);
    }
    // The range is the part of the document out of view: with 200 visible of 500, the value runs
    // from 0 to 300 in pages of 200.
    mScrollBar->setRange(0, int(document - visible));
    mScrollBar->setPageStep(int(visible));
}

void ZTextEditGraphicsItem::EnsureCursorVisible()
{
    if (!mTextItem || mTextItem->IsSingleLine())
        return;
    const QTextCursor cursor = mTextItem->GetTextCursor();
    const QTextBlock block = cursor.block();
    const double blockTop = mTextItem->GetDocument()->documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    if (!lines)
        return;
    // The layout counts positions from the start of its block: document position 57 in a block
    // that begins at 50 is looked up as 7.
    const QTextLine line = lines->lineForTextPosition(cursor.position() - block.position());
    if (!line.isValid())
        return;
    mScrollBar->setValue(int(line.height() + blockTop + line.y() - mTextItem->geometry().height()));
}

void ZTextEditGraphicsItem::SlotContentsChanged()
{
    // Each size tried by ScaleToFit changes the document and comes back here. Returning at once
    // avoids a nested search and lets one edit give one TextChanged, sent after the fit.
    if (mFitting)
        return;
    if (mScaleToFit)
        ScaleToFit();
    emit TextChanged();
}

void ZTextEditGraphicsItem::SetVerticalAlignment(QTextCharFormat::VerticalAlignment alignment)
{
    QTextCursor cursor = TextCursor();
    // This also covers a text that is gone: TextCursor then answers an empty cursor, which has no
    // selection, so mTextItem can be used below without a test.
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format = cursor.charFormat();
    format.setVerticalAlignment(alignment);
    cursor.setCharFormat(format);
    mTextItem->SetTextCursor(cursor);
}

void ZTextEditGraphicsItem::SlotSuperScript()
{
    SetVerticalAlignment(QTextCharFormat::AlignSuperScript);
}

void ZTextEditGraphicsItem::SlotSubScript()
{
    SetVerticalAlignment(QTextCharFormat::AlignSubScript);
}

void ZTextEditGraphicsItem::SlotAboutToShowContextMenu(QMenu* contextMenu)
{
    ContextMenuRequested.Raise(this, contextMenu);
}

// Does nothing by itself. The connection made in the constructor calls it virtually, so a subclass
// needs just an override to learn of focus changes.
void ZTextEditGraphicsItem::OnTextBoxFocusChanged(bool)
{
}

void ZTextEditGraphicsItem::ScaleToFit()
{
    if (!mScaleToFit || !mTextItem || mFitting)
        return;
    QTextDocument* document = mTextItem->GetDocument();
    QAbstractTextDocumentLayout* layout = document ? document->documentLayout() : nullptr;
    if (!layout || document->isEmpty() || layout->frameBoundingRect(document->rootFrame()).isNull())
        return;
    // The text item must have the box's width before the text is measured against the box.
    mLayout->activate();
    const QRectF box(QPointF(0, 0), size());
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    const bool points = appearance && appearance->IsUsingLegacyFonts();
    QFont font = mTextItem->GetTextFont();
    // A QFont holds its size in points or in pixels and answers -1 for the other. A font set to 12
    // pixels has no point size when points are wanted, so the resolved font supplies the starting
    // value.
    const QFontInfo resolved(font);
    const int start = points ? (font.pointSize() > 0 ? font.pointSize() : resolved.pointSize())
                             : (font.pixelSize() > 0 ? font.pixelSize() : resolved.pixelSize());
    // Must be set before the first size is applied, as SlotContentsChanged and ScaleToFit both
    // test it.
    mFitting = true;
    auto apply = [&](double size) {
        if (points)
            font.setPointSize(int(size));
        else
            font.setPixelSize(int(size));
        mTextItem->SetTextFont(font);
    };
    const double best = PointSizeFit::LargestFittingPointSize(start, [&](double size) {
        apply(size);
        // A text exactly as large as the box still counts as fitting.
        return box.contains(layout->frameBoundingRect(document->rootFrame()));
    });
    // The last size tried need not be the one chosen, so the result is applied once more.
    apply(best);
    mFitting = false;
    update();
}

bool ZTextEditGraphicsItem::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // The text takes the widget's new font first, so that the fit then works on that font and
        // not on the previous one.
        if (mTextItem)
            mTextItem->SetTextFont(font());
        ScaleToFit();
        update();
    }
    return QGraphicsWidget::event(event);
}

void ZTextEditGraphicsItem::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    // The widget already has its new size when this event arrives, so the fit measures against the
    // new box.
    ScaleToFit();
    QGraphicsWidget::resizeEvent(event);
}

void ZTextEditGraphicsItem::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // The wheel turns over the text but the bar has to move, so the scene event is rebuilt as a
    // widget event. A vertical delta of 120 becomes an angle of (0, 120), a horizontal one (120,
    // 0).
    const QPointF position = event->pos().toPoint();
    const QPoint angle
        = event->orientation() == Qt::Vertical ? QPoint(0, event->delta()) : QPoint(event->delta(), 0);
    QWheelEvent wheel(position, event->screenPos(), QPoint(), angle, event->buttons(), event->modifiers(),
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(mScrollBar, &wheel);
    // sendEvent returns after the bar has handled the event, so its answer is known here. A turn
    // the bar did not accept stays unaccepted and can go on to items beneath.
    event->setAccepted(wheel.isAccepted());
}
