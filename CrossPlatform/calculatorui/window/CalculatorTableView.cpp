/*
 * Shows the calculations of scope 1 as rows, expression in column 0 and unit in column 1, and
 * handles the editing, dragging and dropping done on them. Rows come from ZCalcManager through
 * RefreshRows into CalculatorTableModel; edits go back through the delegate's editors, and
 * closeEditor then picks the next current cell. currentChanged passes a new current row to the
 * attached CalculatorWidget. In a reorder, dragMoveEvent works out mDropRow, paintEvent draws it
 * and dropEvent uses it for an undoable move. AttachWindow must come first, because it creates the
 * model the rows live in.
 */
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableViewDelegate.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/calculatorui/window/MoveExpressionCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextCursor>

namespace {
// Column 0 starts with 274 of 310, about 0.884 of the width; SlotColumnResized replaces this share
// as the columns are resized.
constexpr double StartColumnShare
    = double(CalculatorTableView::ExpressionColumnWidth) / CalculatorTableView::ColumnWidthSum;
constexpr int TableFontPointSize = 10;
} // namespace

// No model exists until AttachWindow, so nothing here may depend on rows or columns.
CalculatorTableView::CalculatorTableView(QWidget* parent)
    : QTableView(parent)
    , mColumnShare(StartColumnShare)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setFocusPolicy(Qt::StrongFocus);
    // Tab moves the focus out of the table instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setWordWrap(true);
    setMinimumHeight(BaseMinimumHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Column 1 is the last section and takes whatever width column 0 leaves, so resizeEvent needs
    // to set column 0 alone.
    horizontalHeader()->setStretchLastSection(true);
    // setItemDelegate takes no ownership; the delegate is freed because the view is its parent.
    setItemDelegate(new CalculatorTableViewDelegate(this));
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CalculatorTableView::SlotColumnResized);
    QFont tableFont = font();
    if (tableFont.pointSize() != TableFontPointSize) {
        tableFont.setPointSize(TableFontPointSize);
        setFont(tableFont);
    }
    // Goes together with the reversed dx in scrollContentsBy, which is chosen by the same layout
    // direction test.
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        setHorizontalScrollBar(new ZRTLScroller(this));
}

CalculatorTableView::~CalculatorTableView() = default;

// May be called again for another window: the old window's two connections are cut first, or its
// signals would go on inserting text here. A null window skips the connections but still gets a
// model.
void CalculatorTableView::AttachWindow(CalculatorWidget* window)
{
    if (mWindow) {
        disconnect(mWindow, &CalculatorWidget::InsertText, this, &CalculatorTableView::OnInsertText);
        disconnect(mWindow, &CalculatorWidget::DataSourceMenuAction, this,
            &CalculatorTableView::OnDataSourceMenuAction);
    }
    mWindow = window;
    if (window) {
        connect(window, &CalculatorWidget::InsertText, this, &CalculatorTableView::OnInsertText);
        connect(window, &CalculatorWidget::DataSourceMenuAction, this,
            &CalculatorTableView::OnDataSourceMenuAction);
    }
    QAbstractItemModel* old = model();
    mModel = new CalculatorTableModel(window, this);
    setModel(mModel);
    // setModel does not delete the model it replaces. The old one is freed here, after the view
    // has let go of it, and only if the view is its parent.
    if (old && old->parent() == this)
        delete old;
    // Sizes are set after setModel because the headers get their sections from the model.
    setRowHeight(0, RowHeight);
    setColumnWidth(0, ExpressionColumnWidth);
    setColumnWidth(1, UnitColumnWidth);
}

CalculatorWidget* CalculatorTableView::GetWindow() const
{
    return mWindow;
}

// The model is detached even when mWindow is already null, since the QPointer clears itself if the
// window was destroyed first.
void CalculatorTableView::DetachWindow()
{
    if (mWindow)
        disconnect(mWindow, nullptr, this, nullptr);
    mWindow = nullptr;
    if (mModel)
        mModel->DetachWindow();
}

bool CalculatorTableView::IsEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

void CalculatorTableView::CancelEditing()
{
    if (!IsEditing())
        return;
    // A reset closes the editor without committing; the current cell is kept.
    const QModelIndex current = currentIndex();
    // The reset also clears the selection model's current index, hence the copy taken before it.
    // Setting it again reaches currentChanged with an invalid previous index, so the window is
    // told of the row once more.
    reset();
    if (current.isValid())
        setCurrentIndex(current);
}

// Follows the same path as an editor closed by the delegate: commitData runs setModelData, and
// NoHint makes closeEditor choose the next row. The commit must come first, while the editor still
// holds its text.
void CalculatorTableView::CommitEditing()
{
    QWidget* editor = IsEditing() ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Takes the line count from scope 1, counting a missing manager or scope as 0 lines. With 0 lines
// the model keeps its row count and its cells are merely announced as changed.
void CalculatorTableView::RefreshRows()
{
    if (!mModel)
        return;
    const int before = mModel->rowCount();
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* scope = manager ? manager->GetScope(1) : nullptr;
    const int count = scope ? scope->GetLineCount() : 0;
    if (count != before && count >= 1)
        mModel->SetRowCount(count);
    mModel->AnnounceAllChanged();
    // Rows that were there before keep their heights. Going from 2 rows to 4 sets rows 2 and 3 to
    // 20.
    for (int row = before; row < count; ++row)
        setRowHeight(row, RowHeight);
    // The first rows to appear need a current cell, because the editing methods act on the current
    // index. The top left visible cell is preferred, with (0, 0) as the fallback when nothing is
    // laid out at that point.
    if (before == 0 && count >= 1)
        setCurrentIndex(indexAt(QPoint(1, 1)).isValid() ? indexAt(QPoint(1, 1)) : mModel->index(0, 0));
}

// A row outside the model gives an invalid target. The current cell then stays as it is, or, if
// there is none, the cell at (1, 1) becomes current.
void CalculatorTableView::MakeRowCurrent(int row)
{
    if (!mModel)
        return;
    QModelIndex start = currentIndex();
    if (!start.isValid())
        start = indexAt(QPoint(1, 1));
    const QModelIndex target = mModel->index(row, 0);
    if (target.isValid() && target != currentIndex())
        setCurrentIndex(target);
    else if (!target.isValid() && start.isValid() && !currentIndex().isValid())
        setCurrentIndex(start);
}

// The token belongs to the row asked for, even when MakeRowCurrent had to leave another row
// current.
ZDataToken CalculatorTableView::SelectRowToken(int row)
{
    MakeRowCurrent(row);
    return mModel ? mModel->DataTokenOfRow(mModel->index(row, 0)) : ZDataToken();
}

// Uses column 0 of the current row even if the unit cell is current, then widens the result to the
// whole view. visualRect counts from the viewport, so the header's height and the positions of the
// view and its parent are added. Without a current cell the result is the view's own rect.
QRect CalculatorTableView::CurrentRowRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return rect();
    QRect cell = visualRect(current.sibling(current.row(), 0));
    cell.translate(frameGeometry().x(),
        horizontalHeader()->height() + frameGeometry().y() + horizontalHeader()->frameGeometry().y());
    if (QWidget* parent = parentWidget())
        cell.translate(parent->frameGeometry().topLeft());
    cell.setWidth(width());
    return cell;
}

// sizeHint and minimumSizeHint report minimumHeight, so a change here changes both. The result
// lets a caller such as the delegate's setModelData call updateGeometry just when it is needed.
bool CalculatorTableView::AdjustMinimumHeight()
{
    const int wanted = BaseMinimumHeight + mExtraHeight;
    if (minimumHeight() == wanted)
        return false;
    setMinimumHeight(wanted);
    return true;
}

bool CalculatorTableView::ChangeHeight(int step)
{
    // With a header 24 high the limit is 44: from extra height 0 a step of -150 leaves 50 and is
    // taken, while -160 would leave 40 and is refused. Increases are not limited.
    if (step < 0 && mExtraHeight + step + BaseMinimumHeight < horizontalHeader()->height() + RowHeight)
        return false;
    mExtraHeight += step;
    AdjustMinimumHeight();
    return true;
}

// Only the stored share is reset; column 0 takes it at the next resizeEvent.
void CalculatorTableView::ResetHeight()
{
    mExtraHeight = 0;
    mColumnShare = StartColumnShare;
    AdjustMinimumHeight();
}

QSize CalculatorTableView::sizeHint() const
{
    return QSize(ColumnWidthSum, minimumHeight());
}

QSize CalculatorTableView::minimumSizeHint() const
{
    return QSize(ColumnWidthSum, minimumHeight());
}

// Sets a floor of 20 for resizeRowToContents, which the delegate calls after a commit, while
// wrapped text can still make the row higher.
int CalculatorTableView::sizeHintForRow(int row) const
{
    return qMax(QTableView::sizeHintForRow(row), RowHeight);
}

int CalculatorTableView::sizeHintForColumn(int column) const
{
    return column == 0 ? ColumnWidthSum : QTableView::sizeHintForColumn(column);
}

void CalculatorTableView::SlotColumnResized(int, int, int)
{
    const int first = columnWidth(0);
    const int second = columnWidth(1);
    // Sums below 310 are passed over, so a width passed through while the columns are being set up
    // or squeezed does not become the share.
    if (first + second >= ColumnWidthSum)
        mColumnShare = double(first) / (first + second);
}

// Keeps the ratio of the columns when the table's width changes. With a share of 0.884 and a total
// of 400, column 0 gets 353 and the stretched last section takes the rest.
void CalculatorTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    const int total = columnWidth(0) + columnWidth(1);
    if (total < ColumnWidthSum)
        return;
    // Setting the width reports a resize, which must not change the share it comes from.
    const double share = mColumnShare;
    setColumnWidth(0, int(total * share));
    mColumnShare = share;
}

void CalculatorTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && mWindow) {
        event->accept();
        mWindow->SlotDeleteCalculation();
        return;
    }
    // A click on the current row waits a double click's time before it opens the editor, and the view
    // drops keys meanwhile: a key typed then opens it at once and goes into it.
    const QString text = event->text();
    // Keys like Enter fail isPrint and shortcuts like Ctrl+C fail the modifier test; both are left
    // to the base class.
    const bool printable = !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && state() != EditingState && currentIndex().isValid()
        && edit(currentIndex(), DoubleClicked, nullptr)) {
        QWidget* editor = QApplication::focusWidget();
        if (editor && editor != this)
            QCoreApplication::sendEvent(editor, event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CalculatorTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving between the expression and the unit of one row is not reported. An invalid previous
    // index has row -1, so the first current row is.
    if (mWindow && current.isValid() && current.row() != previous.row())
        mWindow->OnSelectExpression(current.row());
}

// Reached from the delegate's eventFilter and from CommitEditing. With EditNextItem the base class
// has already gone on to the unit cell, so the row is left alone; with NoHint the next row is
// chosen here.
void CalculatorTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (mWindow)
        mWindow->HideEditorOverlay();
    if (hint != QAbstractItemDelegate::NoHint || !mModel)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int next = current.row() + 1;
    // The last row has no successor, and an expression that is neither usable nor empty holds the
    // current cell on its row so that it can be corrected. In a table of 3 rows, closing row 2
    // stays on row 2.
    const bool moveOn = next < mModel->rowCount() && mModel->IsRowUsableOrEmpty(current);
    setCurrentIndex(mModel->index(moveOn ? next : current.row(), 0));
}

// The format carries the row as decimal text. Text that is no number, or a row the model does not
// have, gives -1 just as a foreign drag does.
int CalculatorTableView::ReorderSource(const QDropEvent* event) const
{
    const QMimeData* mime = event ? event->mimeData() : nullptr;
    const QString format = QString::fromLatin1(CalculatorTableModel::ReorderFormat);
    // Any program can offer the format: only this view's own rows are reordered.
    const bool own = event->source() == this || (mOwnDrag && mime == mOwnDrag.data());
    if (!mime || !mModel || !own || !mime->hasFormat(format))
        return -1;
    bool read = false;
    const int source = mime->data(format).toInt(&read);
    return read && source >= 0 && source < mModel->rowCount() ? source : -1;
}

// Works out the position before which the row would go, counted with the dragged row still in
// place, and keeps it in mDropRow for paintEvent and dropEvent.
bool CalculatorTableView::CheckReorder(const QDropEvent* event)
{
    const int source = ReorderSource(event);
    const QModelIndex target = indexAt(event->pos());
    if (source < 0 || !target.isValid()) {
        ClearDropRow();
        return false;
    }
    const int row = target.row();
    int position = -1;
    // Positions source and source + 1 both leave the row where it is, so over a direct neighbour
    // the whole cell means the far side. With row 2 dragged, row 1 gives position 1 and row 3
    // gives position 4.
    if (source == row + 1) {
        position = row;
    } else if (row == source + 1) {
        position = source + 2;
    } else if (source == row) {
        ClearDropRow();
        return false;
    } else {
        // Elsewhere the half under the pointer decides: over row 5 the upper half gives 5 and the
        // lower half 6.
        const int middle = rowViewportPosition(row) + rowHeight(row) / 2;
        position = event->pos().y() < middle ? row : row + 1;
    }
    if (position > mModel->rowCount()) {
        ClearDropRow();
        return false;
    }
    // Move events arrive in quick succession; the viewport is repainted only when the position
    // really changes.
    if (position != mDropRow) {
        mDropRow = position;
        viewport()->update();
    }
    return true;
}

// A null position asks about the kind of token alone, as dragEnterEvent does before a cell is
// chosen.
bool CalculatorTableView::AcceptsToken(const QMimeData* mime, const QPoint* position) const
{
    if (!mime || !mime->hasFormat(ZDataToken::MimeFormat))
        return false;
    ZDataToken token;
    if (!token.ReadFromMimeData(*mime))
        return false;
    const int type = token.GetDataSourceType();
    if (!(type == 100 || type == 101 || (type >= 1000 && type <= 1017)))
        return false;
    if (!position)
        return true;
    const QModelIndex target = indexAt(*position);
    // Sources are compared by EUID, because a row's own token dropped on it would make the
    // calculation refer to itself.
    return target.isValid() && target.column() == 0 && mModel
        && mModel->DataTokenOfRow(target).GetEUID() != token.GetEUID();
}

void CalculatorTableView::ClearDropRow()
{
    if (mDropRow < 0)
        return;
    mDropRow = -1;
    viewport()->update();
}

void CalculatorTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && (ReorderSource(event) >= 0 || AcceptsToken(event->mimeData(), nullptr)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// CheckReorder is asked first, and its failure clears the drop row, so no insertion bar stays
// visible while a token is dragged over a cell.
void CalculatorTableView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint position = event->pos();
    if (event->mimeData() && (CheckReorder(event) || AcceptsToken(event->mimeData(), &position)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CalculatorTableView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
    // No drop follows once the drag has left, so the bar has to be removed here.
    ClearDropRow();
}

// Tries three cases in turn: a reorder at the position the last move event stored, then a token
// dropped on an expression cell, and otherwise the base class's own handling. A reorder needs the
// window, since the undo command works on it.
void CalculatorTableView::dropEvent(QDropEvent* event)
{
    const int source = ReorderSource(event);
    if (mDropRow >= 0 && source >= 0 && mWindow) {
        ZUndoStack::Instance()->Push(new MoveExpressionCommand(mWindow, source, mDropRow));
        ClearDropRow();
        event->acceptProposedAction();
        return;
    }
    ClearDropRow();
    const QModelIndex target = indexAt(event->pos());
    if (!event->mimeData() || !event->mimeData()->hasFormat(ZDataToken::MimeFormat) || !target.isValid()
        || target.column() != 0) {
        QTableView::dropEvent(event);
        return;
    }
    const QPoint position = event->pos();
    if (!AcceptsToken(event->mimeData(), &position)) {
        event->ignore();
        return;
    }
    // The target becomes current first, because OpenCurrentEditor opens the editor of the current
    // cell.
    setCurrentIndex(target);
    CalculatorTextEdit* editor = OpenCurrentEditor();
    if (!editor) {
        event->ignore();
        return;
    }
    // The reference goes in where the drop lands in the editor's text, as the editor's own drop puts it.
    ZDataToken token;
    QString reference;
    if (token.ReadFromMimeData(*event->mimeData()) && FormatReference(token, reference)
        && !reference.isEmpty()) {
        QTextCursor cursor
            = editor->cursorForPosition(editor->viewport()->mapFromGlobal(viewport()->mapToGlobal(position)));
        InsertFunctionTemplate(reference, cursor);
        editor->setTextCursor(cursor);
    }
    // Reported as a copy whatever was proposed: after a move the drag's source could remove its
    // original, though just a reference was inserted.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The base class paints first, so the insertion mark lies on top of the cells. It spans column 0
// alone.
void CalculatorTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (mDropRow < 0 || !mModel || mModel->rowCount() == 0)
        return;
    QPainter painter(viewport());
    const int width = columnWidth(0);
    QBrush fill(Qt::darkBlue);
    QPen outline(Qt::darkBlue);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance()) {
        fill = appearance->GetHighlightBrush();
        outline = appearance->GetHighlightPen();
    }
    QRect bar;
    QPolygon left;
    QPolygon right;
    const int count = mModel->rowCount();
    // Nothing can be drawn above the first row, so the bar lies inside its top edge and the
    // arrowheads point up.
    if (mDropRow == 0) {
        const int top = rowViewportPosition(0);
        bar = QRect(0, top, width, 3);
        left << QPoint(0, top + 6) << QPoint(12, top + 6) << QPoint(6, 0);
        right << QPoint(width - 13, top + 6) << QPoint(width - 1, top + 6) << QPoint(width - 7, 0);
    } else if (mDropRow >= count) {
        const int bottom = rowViewportPosition(count - 1) + rowHeight(count - 1);
        // After the last row the bar lies inside that row's bottom edge and the arrowheads point
        // down.
        bar = QRect(0, bottom - 3, width, 3);
        left << QPoint(0, bottom - 7) << QPoint(12, bottom - 7) << QPoint(6, bottom - 1);
        right << QPoint(width - 13, bottom - 7) << QPoint(width - 1, bottom - 7)
              << QPoint(width - 7, bottom - 1);
    } else {
        // Between two rows the bar straddles the border and the arrowheads point inwards. For a
        // row starting at y 40 it covers y 37 to 41, with the tips at y 39.
        const int top = rowViewportPosition(mDropRow);
        bar = QRect(0, top - 3, width, 5);
        left << QPoint(0, top - 7) << QPoint(0, top + 5) << QPoint(6, top - 1);
        right << QPoint(width - 1, top - 7) << QPoint(width - 1, top + 5) << QPoint(width - 7, top - 1);
    }
    painter.setPen(Qt::NoPen);
    painter.fillRect(bar, fill);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPolygon(left, Qt::OddEvenFill);
    painter.drawPolygon(right, Qt::OddEvenFill);
}

// Drags a half transparent picture of the current cell. Nothing starts when there is no current
// cell or the model supplies no data for it.
void CalculatorTableView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !mModel)
        return;
    QMimeData* mime = mModel->mimeData({ current });
    if (!mime)
        return;
    const QRect cell = visualRect(current);
    QImage image(cell.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setOpacity(0.5);
        // visualRect counts from the viewport while render takes a region of the view, hence the
        // shift by the viewport's position. The inner block ends the painter before the image is
        // converted.
        render(&painter, QPoint(), QRegion(cell.translated(viewport()->pos())),
            QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    auto* drag = new QDrag(this);
    drag->setObjectName(QStringLiteral("CalculatorRowDrag"));
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    // Lets ReorderSource recognise this drag by its data object when the event does not name the
    // view as its source. The drag owns that object, so the pointer is valid only while the drag
    // runs.
    mOwnDrag = mime;
    IUserAsker::Instance().ExecDrag(drag, supportedActions, Qt::CopyAction);
    mOwnDrag = nullptr;
    ClearDropRow();
    // ExecDrag has to have finished with the drag when it returns, as the drag and its data are
    // deleted here.
    delete drag;
}

// Both flags are set before edit(), because the delegate's setEditorData reads mSelectName while
// the editor is being opened. mSelectName is dropped straight afterwards; mRequestUnit stays until
// setModelData uses it at the close.
void CalculatorTableView::SelectAndEdit(int row, bool selectName, bool requestUnit)
{
    MakeRowCurrent(row);
    mSelectName = selectName;
    mRequestUnit = requestUnit;
    if (currentIndex().isValid())
        edit(currentIndex());
    mSelectName = false;
    mCommitRequest = false;
}

void CalculatorTableView::SetRowUnitText(int row, const QString& text)
{
    // Text in column 1 stands for a custom unit; the delegate writes units with codes as a packed
    // number instead.
    if (mModel)
        mModel->setData(mModel->index(row, 1), text, Qt::EditRole);
}

// A move shifts the rows from the lower index up to the last one displaced. Moving row 1 before 4
// saves rows 1 to 3, and moving row 3 before 1 saves the same rows.
void CalculatorTableView::SaveRowHeights(int from, int to, QList<int>& heights) const
{
    heights.clear();
    const int first = qMin(from, to);
    const int last = from < to ? to - 1 : from;
    const int count = mModel ? mModel->rowCount() : 0;
    for (int row = qMax(first, 0); row <= last && row < count; ++row)
        heights.append(rowHeight(row));
}

// Takes the from and to given to SaveRowHeights. Heights a, b, c of rows 1 to 3 become b, c, a
// after moving row 1 before 4, and c, a, b after moving row 3 before 1, so the moved row keeps its
// own height.
void CalculatorTableView::RestoreRowHeights(int from, int to, const QList<int>& heights)
{
    if (heights.isEmpty())
        return;
    QList<int> rotated = heights;
    if (from < to)
        rotated.append(rotated.takeFirst());
    else
        rotated.prepend(rotated.takeLast());
    const int first = qMax(qMin(from, to), 0);
    const int count = mModel ? mModel->rowCount() : 0;
    for (int i = 0; i < rotated.size() && first + i < count; ++i)
        setRowHeight(first + i, rotated.at(i));
}

CalculatorTextEdit* CalculatorTableView::CurrentExpressionEditor() const
{
    const QModelIndex current = currentIndex();
    // The cast gives null for the unit cell's editor, so callers need not check the column.
    return current.isValid() ? qobject_cast<CalculatorTextEdit*>(indexWidget(current)) : nullptr;
}

CalculatorTextEdit* CalculatorTableView::OpenCurrentEditor()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return nullptr;
    if (!IsEditing())
        edit(current);
    return CurrentExpressionEditor();
}

// The range is asked for before the cell is opened, so cancelling the dialog changes nothing. The
// editor is looked up after edit(), since that call may have created it.
void CalculatorTableView::SlotModelRangeInserted()
{
    if (!mModel || !currentIndex().isValid())
        return;
    ModelRangeDialog dialog(this, false);
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    edit(currentIndex());
    mSelectName = false;
    if (CalculatorTextEdit* editor = CurrentExpressionEditor())
        InsertModelRangeText(editor, dialog.RangeText());
}

// Text from the window goes to whichever cell is current, opening its editor if necessary; without
// a current cell it is dropped.
void CalculatorTableView::OnInsertText(const QString& text)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (!IsEditing())
        edit(current);
    QWidget* editor = indexWidget(current);
    if (current.column() == 0) {
        if (auto* expression = qobject_cast<CalculatorTextEdit*>(editor ? editor : CurrentExpressionEditor()))
            expression->OnInsertText(text);
    } else if (auto* unit = qobject_cast<VNUnitEdit*>(editor)) {
        unit->insert(text);
    }
}

void CalculatorTableView::OnDataSourceMenuAction(QAction* action)
{
    const QModelIndex current = currentIndex();
    CalculatorTextEdit* editor = CurrentExpressionEditor();
    if (!editor && current.isValid()) {
        edit(current);
        editor = CurrentExpressionEditor();
    }
    if (editor)
        editor->OnMeasurementMenuItemSelected(action);
}

// The menu is offered for the expression column, or when no cell is current. It is built at the
// first request and reused, with the view as its parent.
void CalculatorTableView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != 0)
        return;
    if (!mContextMenu) {
        mContextMenu = new QMenu(this);
        mContextMenu->setObjectName(QStringLiteral("CalculatorTableMenu"));
        mContextMenu->addAction(
            ZResourceManager::GetString(15009), this, &CalculatorTableView::SlotModelRangeInserted);
    }
    IUserAsker::Instance().ExecMenu(mContextMenu, event->globalPos());
}

void CalculatorTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(QApplication::layoutDirection() == Qt::RightToLeft ? -dx : dx, dy);
}
