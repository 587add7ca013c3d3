#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZEnterKey.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QAbstractSlider>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextFrame>
#include <QUndoCommand>

#include <algorithm>

using ZTableSupport::Cell;

namespace {
// Set while any section builds its cell editor: events raised meanwhile cannot start a second edit.
bool gCreatingCellEditor = false;
} // namespace

// ---- starting and ending an edit ----

void ZTableSection::BeginCellEdit(const Cell& cell, const QString& text, bool selectAll)
{
    const bool editable = IsCellEditable(cell.row, cell.column);
    if (gCreatingCellEditor || mCellEditor || cell.row == -1 || cell.column == -1 || !editable)
        return;
    gCreatingCellEditor = true;
    ZTextItemWidget* editor = CreateCellEditor(cell, text, selectAll);
    gCreatingCellEditor = false;
    if (!editor)
        return;
    mCellEditor = editor;
    mEditedCell = cell;
    if (mCurrentCell.IsValid())
        RepaintCurrentCell();
}

ZTextItemWidget* ZTableSection::CreateCellEditor(const Cell& cell, const QString& text, bool selectAll)
{
    const QRectF cellRect = GetCellRect(cell);
    const ZTableSupport::CellFormat format = GetCellFormat(cell.row, cell.column);
    auto* editor = new ZTextItemWidget(this, true);
    editor->SetTextFont(mFont);
    QTextDocument* document = editor->GetDocument();
    document->setUndoRedoEnabled(false);
    editor->SetEditable(true);
    editor->SetAutoHeight(format.wordWrap);
    if (!format.wordWrap)
        editor->SetSingleLineMode(true);
    // Typed text is shown as it is, never as markup.
    editor->SetText(text);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
    frame.setBorder(0);
    frame.setMargin(0);
    frame.setPadding(5);
    document->rootFrame()->setFrameFormat(frame);
    editor->setGeometry(cellRect);
    editor->SetParagraphAlignment(Qt::AlignLeft);
    editor->show();
    editor->FocusText(Qt::OtherFocusReason);
    if (selectAll && !text.isEmpty())
        editor->selectAll();
    else
        editor->MoveCursor(QTextCursor::End);
    document->setUndoRedoEnabled(true);
    connect(editor, &ZTextItemWidget::EditingFinished, this, &ZTableSection::OnCellTextEditFinished);
    connect(editor, &ZTextItemWidget::DocumentPageSizeChanged, this, &ZTableSection::OnCellTextEditAutoSized);
    connect(editor, &ZTextItemWidget::TabPressed, this, &ZTableSection::OnCellTextEditTabPressed);
    connect(editor, &ZTextItemWidget::EnterPressed, this, &ZTableSection::OnCellTextEditEnterPressed);
    connect(editor, &ZTextItemWidget::EscapePressed, this, &ZTableSection::OnCellTextEditEscapePressed);
    return editor;
}

QUndoCommand* ZTableSection::CreateSetCellTextCommand(const Cell&, const QString&, const QString&)
{
    return nullptr;
}

void ZTableSection::FinishCellEdit(bool commit, bool moveDown)
{
    if (mCellEditor) {
        EndCellEdit(commit, moveDown, true);
        return;
    }
    if (mColumnNeighbour && mColumnNeighbour->mCellEditor)
        mColumnNeighbour->FinishCellEdit(commit, true);
    else if (mRowNeighbour && mRowNeighbour->mCellEditor)
        mRowNeighbour->FinishCellEdit(commit, true);
}

void ZTableSection::EndCellEdit(bool commit, bool moveDown, bool move)
{
    ZTextItemWidget* editor = mCellEditor;
    if (!editor)
        return;
    // Forgotten first: the focus change below makes the editor report the end of its edit.
    mCellEditor = nullptr;
    const Cell cell = mEditedCell;
    mEditedCell = Cell();
    editor->disconnect(this);
    setFocus(Qt::OtherFocusReason);
    if (commit) {
        const QString newText = editor->GetText();
        const QString oldText = GetCellTextAt(cell.row, cell.column);
        if (QUndoCommand* command = CreateSetCellTextCommand(cell, oldText, newText))
            ZUndoStack::Instance()->Push(command);
        if (move)
            MoveCurrentCell(moveDown);
    }
    editor->hide();
    // Deferred: the editor's own signal may have led here.
    editor->deleteLater();
    update(GetCellRect(cell).adjusted(-3.0, -3.0, 3.0, 3.0));
}

void ZTableSection::MoveCurrentCell(bool down)
{
    Cell target(mCurrentCell.row + 1, mCurrentCell.column);
    if (down && mTabRunColumn >= 0 && mTabRunColumn < GetColumnCount())
        target.column = mTabRunColumn;
    if (down)
        mTabRunColumn = -1;
    else if (mTabRunColumn < 0)
        mTabRunColumn = mCurrentCell.column;
    if (!down) {
        target = Cell(mCurrentCell.row, mCurrentCell.column + 1);
        if (target.column >= GetColumnCount())
            target = Cell(mCurrentCell.row + 1, 0);
    }
    SelectCell(target.row, target.column, false, false);
    UpdateScrollBar();
    EnsureCellVisible(mCurrentCell.row, mCurrentCell.column);
}

// ---- editor slots ----

void ZTableSection::OnCellTextEditFinished()
{
    FinishCellEdit(true, true);
}

void ZTableSection::OnCellTextEditAutoSized(const QSizeF& size)
{
    // Only a wrapping editor grows its row.
    if (!mCellEditor || !GetCellFormat(mEditedCell.row, mEditedCell.column).wordWrap)
        return;
    if (GetTallestCellInRow(mEditedCell.row).first > size.height())
        return;
    SetRowHeight(mEditedCell.row, size.height(), true);
    if (mCellEditor)
        mCellEditor->setGeometry(GetCellRect(mEditedCell));
}

void ZTableSection::OnCellTextEditTabPressed()
{
    FinishCellEdit(true, false);
}

void ZTableSection::OnCellTextEditEnterPressed()
{
    FinishCellEdit(true, true);
}

void ZTableSection::OnCellTextEditEscapePressed()
{
    FinishCellEdit(false, true);
}

void ZTableSection::OnCellTextEditDownArrowPressed()
{
    FinishCellEdit(true, true);
}

void ZTableSection::OnCellTextEditUpArrowPressed()
{
    const Cell edited = mCellEditor ? mEditedCell : mCurrentCell;
    FinishCellEdit(true, true);
    if (edited.row > 0)
        SelectCell(edited.row - 1, edited.column, false, false);
}

// ---- keys ----

bool ZTableSection::NavigateByKey(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const Cell before = mCurrentCell;
    const int lastRow = GetRowCount() - 1;
    const int lastColumn = GetColumnCount() - 1;
    const int page = mScrollBar ? mScrollBar->pageStep() : 0;
    Cell target = before;
    bool extended = false;
    bool moves = true;
    auto extend = [&](int rows, int columns) {
        MoveSelectionBy(rows, columns);
        extended = true;
    };
    const int tabRunColumn = mTabRunColumn;
    const int key = IsEnterKey(*event) ? int(Qt::Key_Return) : event->key();
    switch (key) {
    case Qt::Key_Tab:
        target.column = std::min(before.column + 1, lastColumn);
        mTabRunColumn = tabRunColumn >= 0 ? tabRunColumn : before.column;
        break;
    case Qt::Key_Right:
        if (shift)
            extend(0, 1);
        else
            target.column = std::min(before.column + 1, lastColumn);
        break;
    case Qt::Key_Backtab:
        target.column = std::max(before.column - 1, 0);
        break;
    case Qt::Key_Left:
        if (shift)
            extend(0, -1);
        else
            target.column = std::max(before.column - 1, 0);
        break;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mCellEditor)
            FinishCellEdit(true, true);
        if (shift) {
            extend(1, 0);
        } else {
            target.row = std::min(before.row + 1, lastRow);
            if (key != Qt::Key_Down && tabRunColumn >= 0 && tabRunColumn <= lastColumn)
                target.column = tabRunColumn;
        }
        break;
    case Qt::Key_Up:
        if (mCellEditor)
            FinishCellEdit(true, true);
        if (shift)
            extend(-1, 0);
        else
            target.row = std::max(before.row - 1, 0);
        break;
    case Qt::Key_Home:
        target = Cell(0, 0);
        break;
    case Qt::Key_End:
        target = Cell(GetUsedRowCount() - 1, lastColumn);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (!mScrollBar) {
            moves = false;
            break;
        }
        const int step = key == Qt::Key_PageUp ? -page : page;
        if (shift)
            extend(step, 0);
        else
            target.row = std::max(0, std::min(before.row + step, lastRow));
        break;
    }
    default:
        return false;
    }
    if (key != Qt::Key_Tab)
        mTabRunColumn = -1;
    if (moves && !extended)
        SelectCell(target.row, target.column, false, false);
    event->accept();
    if (!mCurrentCell.IsValid())
        return true;
    UpdateScrollBar();
    if (!extended)
        EnsureCellVisible(mCurrentCell.row, mCurrentCell.column);
    else if (!mSelectionRanges.isEmpty())
        EnsureCellVisible(mSelectionRanges.first().far.row, mSelectionRanges.first().far.column);
    return true;
}

void ZTableSection::keyPressEvent(QKeyEvent* event)
{
    if (!mCurrentCell.IsValid()) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (QUndoCommand* command = CreateClearSelectionCommand())
            ZUndoStack::Instance()->Push(command);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        event->accept();
        return;
    }
    if (NavigateByKey(event))
        return;
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        BeginCellEdit(mCurrentCell, text, false);
        event->accept();
        return;
    }
    event->ignore();
}

bool ZTableSection::sceneEvent(QEvent* event)
{
    // Tab moves the current cell, never the focus away from the section.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QGraphicsWidget::sceneEvent(event);
}

void ZTableSection::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    const Cell cell = GetCellAt(event->pos());
    if (cell.IsValid() && IsCellEditable(cell.row, cell.column))
        BeginCellEdit(cell, GetCellTextAt(cell.row, cell.column), true);
    event->accept();
}

void ZTableSection::inputMethodEvent(QInputMethodEvent*)
{
    // Composed text reaches cells only through the cell editor.
}

QVariant ZTableSection::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle)
        return GetCellRect(mCurrentCell);
    if (query == Qt::ImFont)
        return mFont;
    return QGraphicsWidget::inputMethodQuery(query);
}

Qt::InputMethodHints ZTableSection::GetInputMethodHints() const
{
    return inputMethodHints();
}

void ZTableSection::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The display that owns the section shows its menu.
    event->ignore();
}

// ---- keeping the current cell in view ----

bool ZTableSection::IsCellFullyVisible(int row, int column) const
{
    const QRectF cellRect = GetCellRect(Cell(row, column));
    const QRectF bounds = rect();
    return !cellRect.isNull() && cellRect.top() >= bounds.top() && cellRect.bottom() <= bounds.bottom()
        && cellRect.left() >= bounds.left() && cellRect.right() <= bounds.right();
}

void ZTableSection::RepaintCurrentCell()
{
    if (mCurrentCell.IsValid())
        update(GetCellRect(mCurrentCell).adjusted(-3.0, -3.0, 3.0, 3.0));
}

void ZTableSection::SetScrollBar(QAbstractSlider* scrollBar)
{
    mScrollBar = scrollBar;
    NoteRowResizeIdle();
    UpdateScrollBar();
}

QAbstractSlider* ZTableSection::GetScrollBar() const
{
    return mScrollBar;
}

void ZTableSection::UpdateScrollBar()
{
    if (!mScrollBar)
        return;
    const int firstShown = GetFirstVisibleRow(false);
    const int lastShown = GetLastVisibleRow(false);
    const int visible = lastShown + 1 - firstShown;
    const int needed = std::max({ GetUsedRowCount(), mCurrentCell.row + 1, lastShown + 1 });
    const int maximum = mScrollBar->isVisible() && visible == 0 && needed == 1 ? 0 : needed - visible;
    mScrollBar->setRange(0, std::max(0, maximum));
    mScrollBar->setPageStep(visible);
    mScrollBar->setSingleStep(1);
    mScrollBar->setValue(int(-mScrollOffset));
}

void ZTableSection::EnsureCellVisible(int row, int column)
{
    if (!mScrollBar || IsCellFullyVisible(row, column))
        return;
    if (row < mScrollBar->value())
        mScrollBar->setValue(row);
    else
        mScrollBar->setValue(row + GetFirstVisibleRow(false) - GetLastVisibleRow(false));
}

void ZTableSection::ScrollRows(int count)
{
    if (count == 0)
        return;
    mScrollOffset += count;
    // The row scrolled to goes to the top by the rows' heights as they are now: rows fitted to their
    // texts since the last scroll must not move the rows shown away from the scroll bar's row.
    const int top = int(std::max(0.0, std::min(-mScrollOffset, double(GetRowCount()))));
    const double y = -RowTop(top);
    const double distance = y - mOrigin.y();
    SetOrigin(QPointF(mOrigin.x(), y));
    if (mCellEditor)
        mCellEditor->moveBy(0.0, distance);
}
