// CalculatorTextEdit: the pointer (hover, clicks, the unit and run menus), the context menu, drops and
// pastes.
#include "CrossPlatform/calculatorui/editors/CalculationCursorEditing.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

namespace {

// Qt's own format for rich text copied from its text widgets; insertFromMimeData tests for it
// alongside HTML.
const char* const RichTextMimeFormat = "application/x-qrichtext";

} // namespace

// Records which part of a data reference lies under the pointer, because mouseReleaseEvent chooses
// its menu from mHoverRunStart and mHoverUnitStart and does no hit test of its own. References are
// looked for only while no text is selected, so a drag selection drops the hover highlight.
void CalculatorTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    // An expression that is not in a usable state shows the editor's tooltip on each move. Inside
    // a graphics scene the widget's own mapToGlobal does not know the view's transformation, so
    // the transformer maps the point when there is one.
    if (mExpression && !IsUsableExpressionState(mExpression->GetState())) {
        const QPoint at = viewport()->mapTo(this, event->pos());
        ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
        QToolTip::showText(
            transformer ? transformer->MapWidgetPointToGlobal(this, at) : mapToGlobal(at), toolTip(), this);
    }
    bool highlighted = false;
    QTextCursor pointer = cursorForPosition(event->pos());
    if (!textCursor().hasSelection() && !pointer.hasSelection()) {
        const int p = pointer.positionInBlock();
        int start = -1;
        int end = -1;
        ReferencePart part;
        if (FindReferenceAround(pointer, p, start, end)) {
            // On a unit part the run start is forced to -1, so a click there opens the unit menu.
            // On a run part both starts are stored, and the release handler tests the run first.
            // If no part is found inside the reference, highlighted stays false and the old hover
            // is cleared below.
            if (ReferencePartAt(pointer, part)) {
                mHoverUnitStart = part.mUnitStart;
                mHoverRunStart = part.mUnit ? -1 : part.mRunStart;
                mHighlightStart = part.mStart;
                mHighlightEnd = part.mEnd;
                HighlightRange(mHighlightStart, mHighlightEnd, part.mUnit ? Qt::darkGray : Qt::lightGray);
                highlighted = true;
            }
        } else {
            int wordStart = -1;
            int wordEnd = -1;
            QString word;
            ZCalcManager* manager = ZCalcManager::Instance();
            QUuid id;
            int function = 0;
            // Names are looked up only outside references. The signal goes out on each move over a
            // function name, not once per word, so receivers must expect repeats.
            if (manager && FindWordAt(pointer, p, wordStart, wordEnd, word)
                && manager->IdentifyName(word, id, function) == 4)
                emit HoveredOverFunctionText(static_cast<ZCalcParserLib::FuncType>(function));
        }
    }
    // The hover fields double as the flag that a highlight is showing, so moves over plain text do
    // not reset the extra selections again and again.
    if (!highlighted && (mHoverUnitStart >= 0 || mHoverRunStart >= 0)) {
        mHoverUnitStart = -1;
        mHoverRunStart = -1;
        ClearHighlight();
    }
    QTextEdit::mouseMoveEvent(event);
}

// A left release ends in one of four ways: a selection is adjusted to reference bounds, the run
// menu opens, the unit menu opens, or a plain click moves the caret out of a reference. A
// selection wins over any hover.
void CalculatorTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QTextCursor cursor = textCursor();
        if (cursor.hasSelection()) {
            // textCursor() returns a copy, so the adjusted selection takes effect only through
            // setTextCursor.
            if (SnapToReferences(cursor, true))
                setTextCursor(cursor);
            UpdateCurrentLine();
        } else if (mHoverRunStart > 0) {
            OpenChoiceMenu(true, event->pos());
        } else if (mHoverUnitStart < 0) {
            SnapCursorOutOfReference();
        } else {
            OpenChoiceMenu(false, event->pos());
        }
    }
    QTextEdit::mouseReleaseEvent(event);
}

// Opens the run or unit menu for the hovered reference. It ends without a menu when the position
// has no block, the reference cannot be resolved or the menu stays empty; hover and highlight are
// gone by then in each case.
void CalculatorTextEdit::OpenChoiceMenu(bool runs, const QPoint& viewportPoint)
{
    // Read before the fields are reset below. With runs set, a unit start of 12 and a run start of
    // 20 give 12; with a unit start of -1 they give 20.
    const int nameEnd = runs && mHoverUnitStart <= 0 ? mHoverRunStart : mHoverUnitStart;
    mHoverUnitStart = -1;
    if (runs)
        mHoverRunStart = -1;
    ClearHighlight();
    const QTextBlock block = document()->findBlock(nameEnd);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    QUuid euid;
    // The hover fields hold document positions, while the resolver is given an offset within the
    // block: position 25 in a block that starts at 20 is passed as 5.
    if (!ResolveReferenceBeforeCursor(cursor, nameEnd - block.position(), euid))
        return;
    QMenu* menu = mPopupMenu.get();
    // The handlers are passed by SLOT() name, so renaming them or changing their parameters breaks
    // the menus at run time, not at compile time.
    const bool filled = runs ? FillDataSetMenu(euid, menu, this, SLOT(OnDataSetMenuTriggered(QAction*)))
                             : FillUnitMenu(euid, menu, this, SLOT(OnUnitMenuTriggered(QAction*)));
    if (filled && !menu->isEmpty())
        ExecMenu(menu, viewportPoint);
}

// The scene transformer gets the point in this widget's coordinates and the fallback gets it in
// global ones. Both start from viewport coordinates, as mouse events deliver them.
void CalculatorTextEdit::ExecMenu(QMenu* menu, const QPoint& viewportPoint)
{
    if (!ZViewSceneTransformer::ExecContextMenu(this, menu, viewport()->mapTo(this, viewportPoint)))
        IUserAsker::Instance().ExecMenu(menu, viewport()->mapToGlobal(viewportPoint));
}

// Colours the characters from "from" up to but not including "to", both document positions. Extra
// selections are drawn over the text without changing the document or its undo history, and
// setting them replaces the previous list, so one highlight shows at a time.
void CalculatorTextEdit::HighlightRange(int from, int to, const QColor& colour)
{
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document());
    selection.cursor.setPosition(from);
    selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
    selection.format.setBackground(QBrush(colour, Qt::SolidPattern));
    setExtraSelections({ selection });
}

void CalculatorTextEdit::ClearHighlight()
{
    setExtraSelections({});
}

void CalculatorTextEdit::SlotAboutToShowContextMenu(QMenu* contextMenu)
{
    if (!contextMenu)
        return;
    // The submenus of the previous opening are children of the reused menu, which clearing keeps.
    delete mContextMeasurementMenu.data();
    delete mContextFunctionMenu.data();
    // Read after the deletes: deleting a submenu also takes its action out of the menu, and that
    // action may have been the first one. For an empty menu this is null, and inserting before
    // null appends.
    QAction* first = contextMenu->actions().value(0);
    mContextMeasurementMenu = AddInsertMeasurementMenu(contextMenu);
    mContextFunctionMenu = AddInsertFunctionMenu(contextMenu, mInsertMapper);
    // Each insertion goes directly before the same first action, so the entries appear in the
    // order of these calls. Without mMeasurementMenuFirst the measurement menu stays where the
    // helper put it.
    if (mContextMeasurementMenu) {
        connect(mContextMeasurementMenu.data(), &QMenu::triggered, this,
            &CalculatorTextEdit::OnMeasurementMenuItemSelected);
        if (mMeasurementMenuFirst)
            contextMenu->insertMenu(first, mContextMeasurementMenu);
    }
    if (mContextFunctionMenu)
        contextMenu->insertMenu(first, mContextFunctionMenu);
    if (mWithModelRangeAction) {
        auto* modelRange = new QAction(ZResourceManager::GetString(15009), contextMenu);
        connect(modelRange, &QAction::triggered, this, &CalculatorTextEdit::SlotInvokeModelRangeDialog);
        contextMenu->insertAction(first, modelRange);
    }
    contextMenu->insertSeparator(first);
}

// Takes a drag only when its token decodes as a measurement, and as a copy, so the source is not
// asked to remove its data. Plain text and other formats are refused.
void CalculatorTextEdit::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime && mime->hasFormat(ZDataToken::MimeFormat) && ZDataToken::CanDecodeMeasurement(*mime)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

// Qt sends move events only after the enter event was accepted, so the format needs no second
// check here.
void CalculatorTextEdit::dragMoveEvent(QDragMoveEvent* event)
{
    event->accept();
}

void CalculatorTextEdit::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

// The reference text goes in at the editor's text cursor, not under the pointer, since the drag
// handlers do not move the cursor. Data that cannot be read or formatted inserts nothing.
void CalculatorTextEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    ZDataToken token;
    QString text;
    if (token.ReadFromMimeData(*mime) && FormatReference(token, text) && !text.isEmpty()) {
        QTextCursor cursor = textCursor();
        InsertFunctionTemplate(text, cursor);
        setTextCursor(cursor);
    }
    event->acceptProposedAction();
}

// A multi-line editor passes everything to the base class. A single-line one passes on formatted
// content if it accepts rich text, and otherwise inserts plain text with the line breaks taken
// out.
void CalculatorTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!mSingleLine || !source) {
        ZTextEdit::insertFromMimeData(source);
        return;
    }
    if ((source->hasFormat(QLatin1String(RichTextMimeFormat)) || source->hasHtml()) && acceptRichText()) {
        ZTextEdit::insertFromMimeData(source);
        return;
    }
    if (!source->hasText() || source->text().isNull())
        return;
    // Every kind of line break, or the one-line editor would hold several paragraphs.
    QString text = source->text();
    // Breaks are removed without a space in their place: "1\r\n+2" becomes "1+2".
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    text.remove(QChar::LineSeparator);
    text.remove(QChar::ParagraphSeparator);
    // The source is const, so the cleaned text travels in a temporary object that has to live only
    // for the base call.
    QMimeData oneLine;
    oneLine.setText(text);
    ZTextEdit::insertFromMimeData(&oneLine);
}
