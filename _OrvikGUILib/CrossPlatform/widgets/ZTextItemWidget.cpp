/*
 * Builds a graphics widget around an inner text item and keeps the two in step: text, font, cursor
 * and interaction calls go on to that item and its document, while size and scrolling are worked
 * out here. Cursor edits share one pattern: GetTextCursor gives a copy, the copy is changed, and
 * SetTextCursor hands it back. With automatic sizing on, the document layout's size signal reaches
 * SlotEditorSizeChanged, which feeds setGeometry, which in turn may set the text width again. The
 * interaction flags decide whether the text can be edited; mEditable is a separate flag that
 * SetReadOnly leaves alone.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoTextEditGraphicsItemCommand.h"
#include "framework/constants/DisplayConstants.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalMapper>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextLayout>

namespace {
constexpr qreal TextItemLargestSize = 16777215;
}

ZTextItemWidget::ZTextItemWidget(QGraphicsItem* parent, bool useEditStack)
    : QGraphicsWidget(parent)
    , mTextItem(new ZTextItemEditor(this))
    , mContextMenu(std::make_unique<QMenu>())
    , mCharacterMapper(std::make_unique<QSignalMapper>())
    , mUseEditStack(useEditStack)
{
    mTextItem->setCursor(Qt::IBeamCursor);
    mTextItem->setDefaultTextColor(Qt::black);
    // Makes Qt fill in the exact exposed rectangle in the style option that the editor's paint
    // receives.
    mTextItem->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    // The text shows through the widget's rectangle.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    setFocusProxy(mTextItem);
    mContextMenu->setObjectName(QStringLiteral("ZTextItemWidgetContextMenu"));
    // The slot is virtual, so a subclass's override is what runs when the document records an undo
    // step.
    connect(GetDocument(), &QTextDocument::undoCommandAdded, this, &ZTextItemWidget::SlotUndoCommandAdded);
    connect(mCharacterMapper.get(), &QSignalMapper::mappedInt, this, &ZTextItemWidget::SlotInsertUnicodeChar);
    connect(GetDocument()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &ZTextItemWidget::DocumentPageSizeChanged);
    // Inside the constructor this reaches this class's own SetReadOnly, not an override. The text
    // starts out editable while mEditable is still false.
    SetReadOnly(false);
}

ZTextItemWidget::~ZTextItemWidget()
{
    // A focused item that is deleted gets no focus-out of its own to leave the edit stack in.
    if (mUseEditStack && mTextItem->hasFocus())
        ZUndoStack::Instance()->RestoreMainStack(true);
    // Before the widget's bases go: the text's focus-out would reach a widget that is half gone.
    delete mTextItem;
}

void ZTextItemWidget::SetUndoCommandText(const QString& text)
{
    DisplayTexts::TextEditUndoName = text;
}

QString ZTextItemWidget::GetText() const
{
    return mTextItem->toPlainText();
}

void ZTextItemWidget::SetText(const QString& text)
{
    mTextItem->setPlainText(text);
    // Puts the remembered alignment back as the document's default; SetHtml has no such step.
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

void ZTextItemWidget::SetInteraction(Qt::TextInteractionFlags flags)
{
    mTextItem->setTextInteractionFlags(flags);
    // The widget passes the focus on to the text, which takes it only while it can be interacted with.
    setFlag(QGraphicsItem::ItemIsFocusable, flags != Qt::NoTextInteraction);
}

void ZTextItemWidget::SetReadOnly(bool readOnly)
{
    SetInteraction(readOnly ? Qt::NoTextInteraction : Qt::TextEditorInteraction);
}

bool ZTextItemWidget::IsReadOnly() const
{
    return !(mTextItem->textInteractionFlags() & Qt::TextEditable);
}

void ZTextItemWidget::SetEditable(bool editable)
{
    mEditable = editable;
    SetInteraction(editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    // Single-line mode implies editing, so it ends together with it. SetSingleLineMode does not
    // call back here, so there is no loop.
    if (mSingleLine && !editable)
        SetSingleLineMode(false);
}

// Switches wrapping, interaction and cursor following together. Either direction overwrites a mode
// given to SetWrapMode. Leaving single-line mode turns interaction off, so a caller that wants
// multi-line editing calls SetEditable(true) afterwards.
void ZTextItemWidget::SetSingleLineMode(bool singleLine)
{
    mSingleLine = singleLine;
    QTextOption option = GetDocument()->defaultTextOption();
    if (singleLine) {
        mEditable = true;
        SetInteraction(Qt::TextEditorInteraction);
        option.setWrapMode(QTextOption::NoWrap);
        // Unique, so that turning the mode on twice does not run the slot twice for one signal.
        connect(this, &ZTextItemWidget::EnsureCursorVisible, this, &ZTextItemWidget::SlotEnsureCursorVisible,
            Qt::UniqueConnection);
    } else {
        SetInteraction(Qt::NoTextInteraction);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disconnect(
            this, &ZTextItemWidget::EnsureCursorVisible, this, &ZTextItemWidget::SlotEnsureCursorVisible);
    }
    GetDocument()->setDefaultTextOption(option);
    updateGeometry();
}

// SetAutoWidth makes the same unique connection, so with both on the slot still runs once per size
// change. Turning either off leaves the connection in place; the slot checks the two flags
// instead.
void ZTextItemWidget::SetAutoHeight(bool autoHeight)
{
    mAutoHeight = autoHeight;
    if (autoHeight)
        connect(GetDocument()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ZTextItemWidget::SlotEditorSizeChanged, Qt::UniqueConnection);
}

void ZTextItemWidget::SetAutoWidth(bool autoWidth)
{
    mAutoWidth = autoWidth;
    if (autoWidth)
        connect(GetDocument()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ZTextItemWidget::SlotEditorSizeChanged, Qt::UniqueConnection);
}

void ZTextItemWidget::SetWrapMode(QTextOption::WrapMode mode)
{
    QTextOption option = GetDocument()->defaultTextOption();
    option.setWrapMode(mode);
    GetDocument()->setDefaultTextOption(option);
}

void ZTextItemWidget::ApplyAlignment(Qt::Alignment alignment)
{
    mAlignment = alignment;
    QTextOption option = GetDocument()->defaultTextOption();
    option.setAlignment(alignment);
    GetDocument()->setDefaultTextOption(option);
}

void ZTextItemWidget::SetParagraphAlignment(Qt::Alignment alignment)
{
    QTextCursor cursor = GetTextCursor();
    // Only the alignment is set in this format, so the merge leaves indents and other block
    // properties as they are.
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
    SetTextCursor(cursor);
}

Qt::Alignment ZTextItemWidget::ParagraphAlignment() const
{
    return GetTextCursor().blockFormat().alignment();
}

void ZTextItemWidget::SetTextColor(const QColor& color)
{
    QTextCursor cursor = GetTextCursor();
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    cursor.mergeCharFormat(format);
    // Without a selection the merged format lives in the cursor copy, so it has to be handed back
    // before the next typed text can use it.
    SetTextCursor(cursor);
}

QColor ZTextItemWidget::TextColor() const
{
    return GetTextCursor().charFormat().foreground().color();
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

QTextDocument* ZTextItemWidget::GetDocument() const
{
    return mTextItem->document();
}

void ZTextItemWidget::SetValidator(QRegularExpressionValidator* validator)
{
    // Passing the current validator again must stop here, or it would be deleted and then used.
    if (!validator || validator == mValidator)
        return;
    delete mValidator;
    mValidator = validator;
    validator->setParent(this);
}

void ZTextItemWidget::SetValidatorExpression(const QRegularExpression& expression)
{
    if (mValidator)
        mValidator->setRegularExpression(expression);
}

// Intermediate results pass; only Invalid refuses, and one refused character refuses the whole
// text. With the expression [0-9]+, "12a" passes at 1 and 2 and fails at a, so the result is
// false.
bool ZTextItemWidget::Accepts(const QString& text) const
{
    if (!mValidator)
        return true;
    // Each character on its own: the expressions describe single characters.
    for (const QChar character : text) {
        QString typed(character);
        int position = 0;
        if (mValidator->validate(typed, position) == QValidator::Invalid)
            return false;
    }
    return true;
}

void ZTextItemWidget::MoveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    QTextCursor cursor = GetTextCursor();
    cursor.movePosition(operation, mode);
    SetTextCursor(cursor);
}

void ZTextItemWidget::ClearSelection()
{
    QTextCursor cursor = GetTextCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    SetTextCursor(cursor);
    emit copyAvailable(false);
}

QTextCursor ZTextItemWidget::CursorForPosition(const QPointF& point) const
{
    QTextCursor cursor = GetTextCursor();
    const int position = GetDocument()->documentLayout()->hitTest(point, Qt::FuzzyHit);
    // The hit test gives -1 where it finds no text, which becomes the start of the document. Only
    // the copy moves; the item's own cursor and selection stay.
    cursor.setPosition(position < 0 ? 0 : position);
    return cursor;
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

void ZTextItemWidget::selectAll()
{
    QTextCursor cursor = GetTextCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    SetTextCursor(cursor);
    emit copyAvailable(true);
}

void ZTextItemWidget::SlotInsertUnicodeChar(int hexValue)
{
    // Zero, negative values and values above the last Unicode code point insert nothing.
    if (hexValue <= 0 || hexValue > 0x10FFFF)
        return;
    const char32_t code = char32_t(hexValue);
    QTextCursor cursor = GetTextCursor();
    // A code above 0xFFFF becomes two QChars, so the cursor can advance by two positions. A
    // selection is replaced.
    cursor.insertText(QString::fromUcs4(&code, 1));
    SetTextCursor(cursor);
}

void ZTextItemWidget::ApplyScroll()
{
    // Offsets count how far the view has moved into the text, hence the minus signs: a horizontal
    // offset of 30 shifts the text 30 units to the left.
    mTextItem->setTransform(QTransform::fromTranslate(-mHorizontalOffset, -mVerticalOffset));
    mTextItem->update();
}

void ZTextItemWidget::SliderValueChanged(int value)
{
    mVerticalOffset = value;
    ApplyScroll();
}

// Works out the horizontal offset afresh from the cursor's x in its laid-out line, without regard
// to the former offset. If the block has no valid line at the cursor, the scroll stays as it was.
void ZTextItemWidget::SlotEnsureCursorVisible()
{
    QTextDocument* document = GetDocument();
    document->setTextWidth(mTextItem->boundingRect().width());
    const QTextCursor cursor = GetTextCursor();
    const QTextBlock block = cursor.block();
    // Called for its side effect: the layout works lazily, and asking for the rectangle makes it
    // lay the block out, so that the lines read below exist.
    document->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout)
        return;
    const int inBlock = cursor.position() - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        return;
    const double x = line.cursorToX(inBlock);
    const double margin = document->documentMargin();
    const double width = geometry().width();
    // With width 100 and margin 4, a cursor at x 50 gives 54 < 96 and offset 0. At x 120 it gives
    // 124 - 96 = 28, which shows the cursor at 96, just inside the right margin.
    mHorizontalOffset = x + margin < width - margin ? 0 : x + margin - (width - margin);
    ApplyScroll();
}

void ZTextItemWidget::SlotEditorSizeChanged(QSizeF size)
{
    if (!mAutoHeight && !mAutoWidth)
        return;
    updateGeometry();
    QSizeF followed = geometry().size();
    if (mAutoHeight)
        followed.setHeight(size.height());
    if (mAutoWidth)
        followed.setWidth(size.width());
    // A new width can lay the text out again and bring the size signal back here. setGeometry
    // returns early for an unchanged rectangle, which ends the round once the size has settled.
    setGeometry(QRectF(geometry().topLeft(), followed));
}

// The document has already recorded the edit when this runs; the command only gives it a place on
// the application's stack.
void ZTextItemWidget::SlotUndoCommandAdded()
{
    auto* command = new ZUndoTextEditGraphicsItemCommand(this, DisplayTexts::TextEditUndoName);
    if (mUseEditStack)
        ZUndoStack::Instance()->PushEdit(command);
    else
        ZUndoStack::Instance()->Push(command);
}

void ZTextItemWidget::setGeometry(const QRectF& rect)
{
    if (rect == geometry())
        return;
    // The editor derives its bounding rectangle from this widget's, so the scene must be told
    // before the base class changes it.
    mTextItem->PrepareGeometryChange();
    QGraphicsWidget::setGeometry(rect);
    QTextDocument* document = GetDocument();
    // The width is read back from geometry() because the base class may bound the size it was
    // given. Skipping an equal width avoids a needless layout.
    if (!qFuzzyCompare(geometry().width(), document->textWidth()))
        document->setTextWidth(geometry().width());
    if (!mSingleLine)
        emit DocumentPageSizeChanged(document->size());
}

// The constraint is ignored. Minimum and preferred heights come from the laid-out lines, so text
// or font changes need updateGeometry for a parent layout to ask again.
QSizeF ZTextItemWidget::sizeHint(Qt::SizeHint which, const QSizeF&) const
{
    QTextDocument* document = GetDocument();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    switch (which) {
    case Qt::MinimumSize: {
        if (!mSingleLine)
            return QSizeF(0, 0);
        const double margins = 2 * document->documentMargin();
        const QTextBlock first = document->begin();
        layout->blockBoundingRect(first);
        const QTextLayout* lines = first.layout();
        return QSizeF(0, lines && lines->lineCount() > 0 ? lines->lineAt(0).height() + margins : margins);
    }
    case Qt::PreferredSize: {
        double height = 0;
        // Sums line heights only, without document margins or block spacing: a block of two lines
        // and a block of one, each 16 high, give 48.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            layout->blockBoundingRect(block);
            const QTextLayout* lines = block.layout();
            for (int line = 0; lines && line < lines->lineCount(); ++line)
                height += lines->lineAt(line).height();
        }
        return QSizeF(TextItemLargestSize, height);
    }
    default:
        return QSizeF(TextItemLargestSize, TextItemLargestSize);
    }
}

bool ZTextItemWidget::event(QEvent* event)
{
    // Event filters on the widget have run before this is called. Returning false reports the key
    // as not consumed and keeps the base class from acting on it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return false;
    return QGraphicsWidget::event(event);
}
