/*
 * Moves text and formulas between the widget's document and the clipboard and fills the context
 * menu that offers these actions. Copying turns the selection into mime data, with a formula
 * selected alone taking precedence over ordinary text. Pasting first asks CanInsertFromMimeData,
 * which applies the validator, and then InsertFromMimeData, which tries MathML, then HTML, then
 * plain text, and checks the size of each before parsing it. A formula lives in the document as
 * one replacement character whose format carries it, and both directions rely on that.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/TextEditingMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/format/TextHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QMimeData>
#include <QScreen>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// The names the program itself gave its MathML formats, still read when another copy offers them.
const QString ProgramMathMLFormat = QStringLiteral("application/x-qt-windows-mime;value=\"MathML\"");
const QString ProgramMathMLPresentationFormat
    = QStringLiteral("application/x-qt-windows-mime;value=\"MathML Presentation\"");

// The formula of a selection of exactly one formula character, whichever way it was selected.
QSharedPointer<QtMmlDocument> SelectedFormula(const QTextCursor& cursor)
{
    if (cursor.selectionEnd() - cursor.selectionStart() != 1)
        return {};
    // A cursor's charFormat describes the character before it. For a selection from 5 to 6 the
    // format must therefore be read at 6, even when the selection was made backwards and the
    // cursor itself stands at 5.
    QTextCursor end(cursor.document());
    end.setPosition(cursor.selectionEnd());
    return ZMathMLTextObject::FormulaOf(end.charFormat());
}

bool TooLarge(qint64 bytes, const char* what)
{
    // The limit itself still passes: 10,485,760 bytes are taken and one more is refused.
    if (bytes <= ZTextItemWidget::MaxPasteBytes)
        return false;
    qWarning().noquote() << QStringLiteral("ZTextItemWidget::InsertFromMimeData : %1 bytes of %2 refused")
                                .arg(bytes)
                                .arg(QLatin1String(what));
    return true;
}

} // namespace

bool ZTextItemWidget::CanPaste()
{
    return CanInsertFromMimeData(QApplication::clipboard()->mimeData());
}

void ZTextItemWidget::copy()
{
    if (!GetTextCursor().hasSelection())
        return;
    // The clipboard takes ownership of the mime data, so an override of
    // CreateMimeDataFromSelection must return a new object on each call.
    QApplication::clipboard()->setMimeData(CreateMimeDataFromSelection());
}

void ZTextItemWidget::cut()
{
    if (!(mTextItem->textInteractionFlags() & Qt::TextEditable) || !GetTextCursor().hasSelection())
        return;
    // The copy has to come first, since it reads the selection that is removed next.
    copy();
    QTextCursor cursor = GetTextCursor();
    cursor.removeSelectedText();
    SetTextCursor(cursor);
    emit copyAvailable(false);
}

void ZTextItemWidget::paste()
{
    const QMimeData* source = QApplication::clipboard()->mimeData();
    // The validator is consulted in this check, and InsertFromMimeData does not repeat it. An
    // empty clipboard can give a null source, which the check refuses.
    if (CanInsertFromMimeData(source))
        InsertFromMimeData(source);
}

QMimeData* ZTextItemWidget::CreateMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    const QTextCursor cursor = GetTextCursor();
    // A null pointer means that the selection is not a single formula, and the text branch below
    // is used.
    if (const QSharedPointer<QtMmlDocument> formula = SelectedFormula(cursor)) {
        const QByteArray mathML = formula->ToMathMLText().toUtf8();
        for (const QString& format :
            { ClipboardFormats::MathMLFormat, ClipboardFormats::MathMLPresentationFormat,
                ClipboardFormats::PlainTextFormat, ClipboardFormats::HtmlFormat })
            data->setData(format, mathML);
        return data;
    }
    const QTextDocumentFragment selection = cursor.selection();
    data->setText(selection.toPlainText());
    // The charset named in the HTML header has to match the encoding of the bytes, so both are
    // UTF-8.
    data->setData(ClipboardFormats::HtmlFormat, selection.toHtml(QByteArrayLiteral("utf-8")).toUtf8());
    return data;
}

// Text that is present and not empty decides alone, even when HTML is offered too. HTML counts
// only when there is no such text.
bool ZTextItemWidget::CanInsertFromMimeData(const QMimeData* source) const
{
    if (!source)
        return false;
    if (source->hasText() && !source->text().isEmpty())
        return Accepts(source->text());
    return source->hasHtml();
}

void ZTextItemWidget::InsertFromMimeData(const QMimeData* source)
{
    if (!source || !(mTextItem->textInteractionFlags() & Qt::TextEditable))
        return;
    qDebug().noquote()
        << QStringLiteral("ZTextItemWidget::InsertFromMimeData : %1").arg(source->formats().join(", "));
    QString offered;
    for (const QString& format : { ClipboardFormats::MathMLFormat, ClipboardFormats::MathMLPresentationFormat,
             ProgramMathMLFormat, ProgramMathMLPresentationFormat }) {
        // The first format found wins, so the order of the list is the order of preference.
        if (offered.isEmpty() && source->hasFormat(format))
            offered = format;
    }
    if (!offered.isEmpty()) {
        const QByteArray mathML = source->data(offered);
        // Once MathML is offered there is no falling back: empty or oversized data ends the paste
        // even if HTML or text is there as well.
        if (mathML.isEmpty() || TooLarge(mathML.size(), "MathML"))
            return;
        InsertFormula(mathML);
    } else {
        QTextDocumentFragment fragment;
        // A validator describes characters, so that with one the text is taken as plain text.
        if (source->hasHtml() && !mValidator) {
            // Measured on the raw bytes, before html() decodes them and the parser builds a
            // fragment.
            if (TooLarge(source->data(ClipboardFormats::HtmlFormat).size(), "HTML"))
                return;
            QString html = source->html();
            const IGUIAppearance* appearance = VelmarinAppearance::Instance();
            // Pixel-sized fonts are in use here, so sizes in the markup are rewritten with the
            // screen's logical resolution to match the rest of the text.
            if (appearance && !appearance->IsUsingLegacyFonts() && QGuiApplication::primaryScreen())
                RewriteFontSizesToPixels(html, int(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
            // The document is passed as the resource provider, through which images named in the
            // markup are looked up.
            fragment = QTextDocumentFragment::fromHtml(html, GetDocument());
        } else {
            const QString text = source->text();
            // QChars take two bytes each, so at most 5,242,880 of them pass.
            if (TooLarge(text.size() * qint64(sizeof(QChar)), "text"))
                return;
            if (!text.isNull())
                fragment = QTextDocumentFragment::fromPlainText(text);
        }
        // An empty fragment is skipped, because inserting it would still delete the selection.
        if (!fragment.isEmpty()) {
            QTextCursor cursor = GetTextCursor();
            cursor.insertFragment(fragment);
            SetTextCursor(cursor);
        }
    }
    // Reached after a refused formula as well, since InsertFormula returns nothing; the early
    // returns above skip both signals.
    if (!mSingleLine)
        emit DocumentPageSizeChanged(GetDocument()->size());
    emit EnsureCursorVisible();
}

void ZTextItemWidget::InsertFormula(const QByteArray& mathML)
{
    QString text = QString::fromUtf8(mathML);
    if (text.contains(QLatin1String("<?xml")))
        text.remove(0, text.indexOf(QLatin1Char('>')) + 1);
    // Takes the namespace prefix off opening and closing tags alike: <mml:mi> becomes <mi>.
    text.remove(QLatin1String("mml:"));
    auto formula = QSharedPointer<QtMmlDocument>::create();
    QString error;
    int line = 0;
    int column = 0;
    // A formula the kit refuses would show as nothing: nothing is inserted.
    if (!formula->SetContent(text, &error, &line, &column)) {
        qWarning().noquote() << QStringLiteral(
            "ZTextItemWidget::InsertFromMimeData : MathML refused (%1:%2): %3")
                                    .arg(line)
                                    .arg(column)
                                    .arg(error);
        return;
    }
    QTextCursor cursor = GetTextCursor();
    // One character with the formula in its format, which is the form SelectedFormula looks for
    // when copying.
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), ZMathMLTextObject::FormulaFormat(formula));
    SetTextCursor(cursor);
}

// Takes a snapshot of the text, selection and clipboard, so the menu has to be filled again after
// any of them changes. The slots are named as strings and matched at run time: renaming one of
// them would not fail to compile.
void ZTextItemWidget::FillBuiltInContextMenu()
{
    const Qt::TextInteractionFlags flags = mTextItem->textInteractionFlags();
    TextEditingMenu::State state;
    state.mEditable = flags & Qt::TextEditable;
    state.mSelectable = flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    state.mSelection = GetTextCursor().hasSelection();
    state.mUndoAvailable = GetDocument()->isUndoAvailable();
    state.mRedoAvailable = GetDocument()->isRedoAvailable();
    state.mCanPaste = CanInsertFromMimeData(QApplication::clipboard()->mimeData());
    state.mEmpty = GetDocument()->isEmpty();
    TextEditingMenu::Fill(
        mContextMenu.get(), state, this, SLOT(cut()), SLOT(copy()), SLOT(paste()), SLOT(selectAll()));
}
