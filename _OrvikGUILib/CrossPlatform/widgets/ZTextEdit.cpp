/*
 * Connects a text editor to the application's shared services and keeps its sizing modes,
 * validator and completer. Undo steps reported by the document become commands on the edit stack
 * or the main one, as mUseEditStack says. Gaining focus registers the editor with the clipboard
 * manager and activates the edit stack; losing it undoes both, so the two focus handlers must stay
 * symmetrical. Pasted data goes through canInsertFromMimeData() and then insertFromMimeData(),
 * where the size limit and the validator apply. The context menu is one object, owned by the
 * editor and filled just before it is shown.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include "_OrvikGUILib/CrossPlatform/widgets/TextEditingMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoTextEditCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDebug>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSignalMapper>
#include <QTextDocumentFragment>

// The document connections are made to the document that exists now; one installed later with
// setDocument() would have to be connected again for text changes and undo steps to be noticed.
ZTextEdit::ZTextEdit(QWidget* parent, bool useEditStack)
    : QTextEdit(parent)
    , mContextMenu(std::make_unique<QMenu>())
    , mCharacterMapper(std::make_unique<QSignalMapper>())
    , mUseEditStack(useEditStack)
{
    mContextMenu->setObjectName(QStringLiteral("ZTextEditContextMenu"));
    connect(mCharacterMapper.get(), &QSignalMapper::mappedInt, this, &ZTextEdit::SlotInsertUnicodeChar);
    connect(document(), &QTextDocument::contentsChanged, this, &ZTextEdit::SlotTextChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &ZTextEdit::SlotCursorPositionChanged);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::undoCommandAdded, this, &ZTextEdit::SlotUndoCommandAdded);
}

ZTextEdit::ZTextEdit(QWidget* parent, bool useEditStack, const QFont& font, int fixedWidth)
    : ZTextEdit(parent, useEditStack)
{
    setFont(font);
    SetFixedWidth(fixedWidth);
    setAlignment(Qt::AlignLeft);
}

ZTextEdit::~ZTextEdit()
{
    // A focused editor that is deleted gets no focus-out of its own to leave the edit stack in.
    if (mUseEditStack && hasFocus())
        ZUndoStack::Instance()->RestoreMainStack(true);
}

// Also null once the completer has been destroyed elsewhere, since a QPointer holds it.
QCompleter* ZTextEdit::GetCompleter() const
{
    return mCompleter;
}

void ZTextEdit::SetUndoCommandText(const QString& text)
{
    DisplayTexts::TextEditUndoName = text;
}

void ZTextEdit::SetScaleToFit(bool scaleToFit)
{
    mScaleToFit = scaleToFit;
    if (!scaleToFit) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cursor position is kept across the fitting and put back afterwards. Setting it moves the
    // anchor too, so a selection collapses.
    const int position = textCursor().position();
    if (size().isValid())
        ScaleToFit();
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void ZTextEdit::SetAutoHeight(bool autoHeight)
{
    mAutoHeight = autoHeight;
    if (!autoHeight) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    mScaleToFit = false;
    mAutoWidth = false;
    // Wrapping at a fixed pixel width keeps the line breaks independent of the widget's own size,
    // so the height can follow the text without changing how it wraps.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ZTextEdit::SetAutoWidth(bool autoWidth)
{
    mAutoWidth = autoWidth;
    if (!autoWidth) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    mScaleToFit = false;
    mAutoHeight = false;
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ZTextEdit::SetGrowToFit(bool growToFit)
{
    mGrowToFit = growToFit;
    if (!growToFit)
        return;
    // The modes that would size the widget or the font by other rules are switched off first.
    // Switching grow-to-fit off returns earlier and brings none of them back.
    mScaleToFit = false;
    mAutoHeight = false;
    mAutoWidth = false;
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void ZTextEdit::SetFixedWidth(int width)
{
    mFixedWidth = width;
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The number counts as pixels because of the mode set above; in the fixed column mode Qt would
    // read it as characters.
    setLineWrapColumnOrWidth(width);
}

void ZTextEdit::SetValidator(QRegularExpressionValidator* validator)
{
    // The test for the same pointer keeps the next line from deleting the validator that is being
    // installed. A replaced validator is destroyed here, so callers must not hold on to it.
    if (!validator || validator == mValidator)
        return;
    delete mValidator;
    mValidator = validator;
    validator->setParent(this);
}

void ZTextEdit::SetValidatorExpression(const QRegularExpression& expression)
{
    if (mValidator)
        mValidator->setRegularExpression(expression);
}

void ZTextEdit::SetCompleter(QCompleter* completer)
{
    // Cuts the old completer's connections to this editor, so it can no longer insert text here.
    // Setting the same completer again also passes through here, which keeps an activation from
    // inserting twice.
    if (mCompleter)
        disconnect(mCompleter, nullptr, this, nullptr);
    mCompleter = completer;
    if (!completer)
        return;
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, &ZTextEdit::InsertCompletion);
}

void ZTextEdit::SetAlignmentForAll(Qt::Alignment alignment)
{
    moveCursor(QTextCursor::Start);
    if (textCursor().position() == -1)
        return;
    int position = -1;
    // Down moves by displayed line, and on the last line the cursor stays put, which ends the
    // loop. For the lines "a", "bb" and "c" it visits 0, 2 and 5, then finds 5 again. A wrapped
    // paragraph is simply aligned more than once.
    while (position != textCursor().position()) {
        position = textCursor().position();
        setAlignment(alignment);
        moveCursor(QTextCursor::Down);
    }
}

bool ZTextEdit::Accepts(const QString& text) const
{
    if (!mValidator)
        return true;
    // validate() takes its text by non-const reference and may change it, so it works on a copy.
    // Intermediate input passes as well; only Invalid is refused.
    QString copy = text;
    int position = 0;
    return mValidator->validate(copy, position) != QValidator::Invalid;
}

void ZTextEdit::InsertCompletion(QString completion)
{
    // A completer serves one widget at a time, so an activation meant for another editor is
    // ignored.
    if (!mCompleter || mCompleter->widget() != this)
        return;
    // Only the missing tail is inserted and the typed letters stay as they are: with the prefix
    // "AP", the completion "apple" adds "ple" and gives "APple".
    const int extra = completion.length() - mCompleter->completionPrefix().length();
    if (extra <= 0)
        return;
    QTextCursor cursor = textCursor();
    // Stepping left first puts the cursor inside the word just typed, so that EndOfWord finds the
    // end of that word and not of what follows it.
    cursor.movePosition(QTextCursor::Left);
    cursor.movePosition(QTextCursor::EndOfWord);
    cursor.insertText(completion.right(extra));
    setTextCursor(cursor);
}

void ZTextEdit::SetVerticalAlignment(QTextCharFormat::VerticalAlignment alignment)
{
    QTextCursor cursor = textCursor();
    // Without a selection nothing changes, not even the format of the text typed next.
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format = cursor.charFormat();
    format.setVerticalAlignment(alignment);
    cursor.setCharFormat(format);
    setTextCursor(cursor);
}

void ZTextEdit::SlotSuperScript()
{
    SetVerticalAlignment(QTextCharFormat::AlignSuperScript);
}

void ZTextEdit::SlotSubScript()
{
    SetVerticalAlignment(QTextCharFormat::AlignSubScript);
}

void ZTextEdit::SlotInsertUnicodeChar(int hexValue)
{
    // Zero, negative values and anything above the last Unicode code point are dropped.
    if (hexValue <= 0 || hexValue > 0x10FFFF)
        return;
    const char32_t code = char32_t(hexValue);
    // Converting from UCS-4 matters above 0xFFFF, where one character takes two QChars, as 0x1D465
    // does.
    insertPlainText(QString::fromUcs4(&code, 1));
}

// Runs once for each undo level the document adds, not for each keystroke, since Qt merges
// consecutive typing into one level.
void ZTextEdit::SlotUndoCommandAdded()
{
    auto* command = new ZUndoTextEditCommand(this, UndoCommandId, DisplayTexts::TextEditUndoName);
    if (mUseEditStack)
        ZUndoStack::Instance()->PushEdit(command);
    else
        ZUndoStack::Instance()->Push(command);
}

void ZTextEdit::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // An editor set to take no focus must not become the clipboard target or switch the undo
    // stack.
    if (focusPolicy() == Qt::NoFocus) {
        event->ignore();
        return;
    }
    const bool editable = !isReadOnly();
    // A read-only editor passes null for cut and paste, which leaves copy as its only clipboard
    // action.
    ZClipboardManager::Instance()->SetTarget(this,
        { ClipboardFormats::PlainTextFormat, ClipboardFormats::HtmlFormat, ClipboardFormats::MathMLFormat,
            ClipboardFormats::MathMLPresentationFormat },
        SIGNAL(copyAvailable(bool)), editable ? SLOT(cut()) : nullptr, SLOT(copy()),
        editable ? SLOT(paste()) : nullptr);
    // Qt emits this signal only when the availability changes, so the present state is announced
    // by hand. It has to follow SetTarget(), which is given the signal.
    emit copyAvailable(!textCursor().selectedText().isEmpty());
    if (mUseEditStack)
        ZUndoStack::Instance()->ActivateEditStack();
}

void ZTextEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // The own context menu, or any pop-up, keeps the editing going.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    ZClipboardManager::Instance()->ClearTarget();
    if (mUseEditStack)
        ZUndoStack::Instance()->RestoreMainStack(true);
    // With the editor's own menu open the editing is not over, whatever the focus reason says.
    if (mKeySignals && !mContextMenu->isVisible())
        emit EditingFinished();
}

void ZTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The character mapper is handed over with the menu; a number mapped through it arrives in
    // SlotInsertUnicodeChar().
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->BuildTextEditContextMenu(this, mContextMenu.get(), mCharacterMapper.get());
    else
        FillBuiltInContextMenu();
    // Sent after the filling and before the menu opens, so a directly connected slot can still
    // change its actions.
    emit AboutToShowContextMenu(mContextMenu.get());
    // A click reaches the editor through its viewport, in the viewport's coordinates.
    const QPoint at
        = event->reason() == QContextMenuEvent::Mouse ? viewport()->mapTo(this, event->pos()) : event->pos();
    // When the transformer does not show the menu itself, it opens at the event's global position.
    if (!ZViewSceneTransformer::ExecContextMenu(this, mContextMenu.get(), at))
        ZViewSceneTransformer::ExecMenuAt(mContextMenu.get(), event->globalPos());
    event->accept();
}

void ZTextEdit::FillBuiltInContextMenu()
{
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    TextEditingMenu::State state;
    state.mEditable = flags & Qt::TextEditable;
    state.mSelectable = flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    state.mSelection = textCursor().hasSelection();
    // Undo and redo availability come from this document, not from the application's undo stacks.
    state.mUndoAvailable = document()->isUndoAvailable();
    state.mRedoAvailable = document()->isRedoAvailable();
    state.mCanPaste = canPaste();
    state.mEmpty = document()->isEmpty();
    TextEditingMenu::Fill(
        mContextMenu.get(), state, this, SLOT(cut()), SLOT(copy()), SLOT(paste()), SLOT(selectAll()));
}

bool ZTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // HTML counts only while rich text is accepted; data with neither text nor usable HTML, such
    // as a bare image, is refused.
    return source && (source->hasText() || (acceptRichText() && source->hasHtml()));
}

void ZTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    // A validator describes characters, so pasted text passes it character by character, as plain text.
    if (acceptRichText() && !mValidator && source->hasHtml()) {
        // The raw bytes are measured before the HTML is decoded and parsed, so oversized data
        // never reaches the parser.
        const qint64 bytes = source->data(ClipboardFormats::HtmlFormat).size();
        if (bytes > MaxPasteBytes) {
            qWarning().noquote()
                << QStringLiteral("ZTextEdit::insertFromMimeData : %1 bytes of HTML refused").arg(bytes);
            return;
        }
        QTextCursor cursor = textCursor();
        // The document is passed as the resource provider, through which style sheets and other
        // resources named in the HTML are loaded.
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (!source->hasText())
        return;
    const QString text = source->text();
    // A QChar takes two bytes, so the limit is 5,242,880 characters. The 64-bit factor keeps the
    // product from overflowing an int.
    if (text.size() * qint64(sizeof(QChar)) > MaxPasteBytes) {
        qWarning().noquote()
            << QStringLiteral("ZTextEdit::insertFromMimeData : %1 characters refused").arg(text.size());
        return;
    }
    // All characters are checked before any is inserted, so a refusal leaves the document
    // untouched. With a validator for digits, "12a" passes at "1" and "2" and is refused whole at
    // "a".
    for (const QChar character : text) {
        if (!Accepts(QString(character))) {
            qWarning().noquote() << "ZTextEdit::insertFromMimeData : text the validator refuses";
            return;
        }
    }
    insertPlainText(text);
    ensureCursorVisible();
}
