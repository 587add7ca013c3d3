#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"

#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace {
constexpr double StartColumnShare
    = double(CalculatorTableView::ExpressionColumnWidth) / CalculatorTableView::ColumnWidthSum;
constexpr int TableFontPointSize = 10;
} // namespace

CalculatorTableView::CalculatorTableView(QWidget* parent)
    : QTableView(parent)
    , mColumnShare(StartColumnShare)
{
    setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setWordWrap(true);
    setMinimumHeight(BaseMinimumHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CalculatorTableView::SlotColumnResized);
    QFont tableFont = font();
    if (tableFont.pointSize() != TableFontPointSize) {
        tableFont.setPointSize(TableFontPointSize);
        setFont(tableFont);
    }
}

CalculatorTableView::~CalculatorTableView() = default;

void CalculatorTableView::AttachWindow(CalculatorWidget* window)
{
    mWindow = window;
    QAbstractItemModel* old = model();
    mModel = new CalculatorTableModel(window, this);
    setModel(mModel);
    if (old && old->parent() == this)
        delete old;
    setRowHeight(0, RowHeight);
    setColumnWidth(0, ExpressionColumnWidth);
    setColumnWidth(1, UnitColumnWidth);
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
    reset();
    if (current.isValid())
        setCurrentIndex(current);
}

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
    for (int row = before; row < count; ++row)
        setRowHeight(row, RowHeight);
    if (before == 0 && count >= 1)
        setCurrentIndex(indexAt(QPoint(1, 1)).isValid() ? indexAt(QPoint(1, 1)) : mModel->index(0, 0));
}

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

ZDataToken CalculatorTableView::SelectRowToken(int row)
{
    MakeRowCurrent(row);
    return mModel ? mModel->DataTokenOfRow(mModel->index(row, 0)) : ZDataToken();
}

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
    if (step < 0 && mExtraHeight + step + BaseMinimumHeight < horizontalHeader()->height() + RowHeight)
        return false;
    mExtraHeight += step;
    AdjustMinimumHeight();
    return true;
}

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
    if (first + second >= ColumnWidthSum)
        mColumnShare = double(first) / (first + second);
}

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
    QTableView::keyPressEvent(event);
}

void CalculatorTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (mWindow && current.isValid() && current.row() != previous.row())
        mWindow->OnSelectExpression(current.row());
}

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
    const bool moveOn = next < mModel->rowCount() && mModel->IsRowUsableOrEmpty(current);
    setCurrentIndex(mModel->index(moveOn ? next : current.row(), 0));
}
