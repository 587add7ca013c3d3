/*
 * Keeps one grid section's sparse cell, column and row records and answers reads and writes on
 * them. A read of a missing record gives defaults and creates nothing, while most writes create
 * the record first. Counts and the infos of columns and rows come from the section at the end of
 * the neighbour links; cell contents and column formats come from this section's own tables.
 * Changes that affect row heights must also invalidate the height sums, and changes that affect
 * how a row may be resized must go through NoteRowResizeIdle.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMemento.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRemapping.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"

#include <QFontMetricsF>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(tableSectionLog, "velmarin.table.section")

using ZTableSupport::Cell;
using ZTableSupport::CellFormat;
using ZTableSupport::CellInfo;
using ZTableSupport::CellRecord;
using ZTableSupport::ColumnRecord;
using ZTableSupport::RowRecord;

// A section fitted to its columns takes its width from them, so it starts with stretching off;
// otherwise the columns follow the width.
ZTableSection::ZTableSection(QGraphicsItem* parent, bool fitHeightToRows, bool fitWidthToColumns)
    : QGraphicsWidget(parent)
    , mFitHeightToRows(fitHeightToRows)
    , mFitWidthToColumns(fitWidthToColumns)
    , mStretchColumns(!fitWidthToColumns)
    , mFont(QStringLiteral("DejaVu Sans"), 8)
    , mCellLayouts(std::make_unique<ZTextLayoutCache>())
{
    // Needs mFont, which the initialiser list has set by now; until this call the default row
    // height is 0.
    UpdateDefaultRowHeight();
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemAcceptsInputMethod, true);
    // A fitted side starts at zero because there are no rows or columns yet.
    if (mFitHeightToRows)
        resize(size().width(), 0.0);
    if (mFitWidthToColumns)
        resize(0.0, size().height());
}

ZTableSection::~ZTableSection()
{
    // An open editor's focus-out would reach this section half destroyed.
    if (mCellEditor) {
        mCellEditor->disconnect(this);
        delete mCellEditor;
        mCellEditor = nullptr;
    }
    // May point at one of the behaviours deleted next, so it is cleared first.
    mActiveBehavior = nullptr;
    qDeleteAll(mBehaviors);
    mBehaviors.clear();
    // Raised before the neighbours are disconnected, so a handler still finds the links in place.
    DestroyedEvent.Raise(this);
    ConnectColumnNeighbour(false);
    ConnectRowNeighbour(false);
    // Cell widgets are child items and go with the section; cell objects stay with their owners.
}

// ---- counts and owners ----

const ZTableSection* ZTableSection::GetColumnLayoutOwner() const
{
    const ZTableSection* section = this;
    // Follows the links to their end: if A is linked to B and B to C, both A and B get C, and C
    // gets itself. The links must not form a ring, or the walk never ends.
    while (section->mColumnNeighbour)
        section = section->mColumnNeighbour;
    return section;
}

ZTableSection* ZTableSection::ColumnOwner()
{
    // The cast only takes back the const of the shared walk: this method is non-const and
    // neighbours are held as non-const pointers.
    return const_cast<ZTableSection*>(GetColumnLayoutOwner());
}

int ZTableSection::GetColumnCount() const
{
    return GetColumnLayoutOwner()->mColumnCount;
}

int ZTableSection::GetRowCount() const
{
    return GetRowLayoutOwner()->mRowCount;
}

bool ZTableSection::HasVariableRowHeights() const
{
    return GetRowLayoutOwner()->mVariableRowHeights;
}

int ZTableSection::GetUsedRowCount() const
{
    return GetRowCount();
}

// True tells the caller to stop before it stores anything. Columns count from 0, so MaxColumns - 1
// is the last one accepted.
bool ZTableSection::RefuseColumn(int column, const char* operation) const
{
    if (column < ZTableSupport::MaxColumns)
        return false;
    qCWarning(tableSectionLog) << operation << "refused for column" << column << "- a table holds at most"
                               << ZTableSupport::MaxColumns << "columns";
    return true;
}

// ---- cells ----

CellRecord& ZTableSection::CellRecordAt(int row, int column)
{
    // Creates a default record when the cell has none, so pure reads use constFind instead. Use
    // the reference before the table changes again.
    return mCells[Cell(row, column)];
}

void ZTableSection::RepaintCell(int row, int column)
{
    const QRectF rect = ComputeCellRect(row, column);
    if (!rect.isNull())
        update(rect);
}

QString ZTableSection::GetCellText(int row, int column) const
{
    const auto found = mCells.constFind(Cell(row, column));
    return found == mCells.constEnd() ? QString() : found->text;
}

QString ZTableSection::GetCellTextAt(int row, int column) const
{
    // Goes through the virtual GetCellText, so a subclass that overrides only that one is followed
    // here too.
    return GetCellText(row, column);
}

void ZTableSection::SetCellText(int row, int column, const QString& text)
{
    if (RefuseColumn(column, "SetCellText"))
        return;
    CellRecordAt(row, column).text = text;
    RepaintCell(row, column);
    if (GetCellFormat(row, column).decimalAlignment)
        UpdateDecimalAlignment(column);
}

void ZTableSection::ClearCell(int row, int column)
{
    const auto found = mCells.find(Cell(row, column));
    if (found == mCells.end())
        return;
    // The record itself stays in the table, with an empty text; a cell without a record is left
    // without one.
    ZTableSupport::DropRecord(*found);
    found->text = QString();
    RepaintCell(row, column);
    AutoSizeRows();
}

QGraphicsWidget* ZTableSection::GetCellWidget(int row, int column) const
{
    const auto found = mCells.constFind(Cell(row, column));
    return found == mCells.constEnd() ? nullptr : found->widget;
}

void ZTableSection::SetCellWidget(int row, int column, QGraphicsWidget* widget, bool owned)
{
    if (!widget || RefuseColumn(column, "SetCellWidget"))
        return;
    widget->setParentItem(this);
    // Set before NoteRowResizeIdle, which reads it: from here on row resizes take the full path,
    // which the cell widgets need.
    mHasCellWidgets = true;
    NoteRowResizeIdle();
    CellRecord& record = CellRecordAt(row, column);
    record.widget = widget;
    record.ownsWidget = owned;
    // Comes after the record is filled, because the layout looks the widget up in the table.
    LayoutCellWidget(row, column);
}

QObject* ZTableSection::GetCellObject(int row, int column) const
{
    const auto found = mCells.constFind(Cell(row, column));
    return found == mCells.constEnd() ? nullptr : found->object;
}

void ZTableSection::SetCellObject(int row, int column, QObject* object, bool owned)
{
    if (!object || RefuseColumn(column, "SetCellObject"))
        return;
    CellRecord& record = CellRecordAt(row, column);
    record.object = object;
    record.ownsObject = owned;
}

void ZTableSection::SetCellOwnsObject(int row, int column, bool owns)
{
    if (!RefuseColumn(column, "SetCellOwnsObject"))
        CellRecordAt(row, column).ownsObject = owns;
}

void ZTableSection::SetCellOwnsWidget(int row, int column, bool owns)
{
    if (!RefuseColumn(column, "SetCellOwnsWidget"))
        CellRecordAt(row, column).ownsWidget = owns;
}

void ZTableSection::DeleteCellObject(int row, int column)
{
    const auto found = mCells.find(Cell(row, column));
    if (found == mCells.end())
        return;
    if (found->ownsObject)
        delete found->object;
    // Cleared for an object owned elsewhere as well; that object is only forgotten, not deleted.
    found->object = nullptr;
    found->ownsObject = false;
}

CellInfo ZTableSection::GetCellInfo(int row, int column) const
{
    const auto found = mCells.constFind(Cell(row, column));
    return found == mCells.constEnd() ? CellInfo() : found->info;
}

void ZTableSection::SetCellInfo(int row, int column, const CellInfo& info)
{
    if (RefuseColumn(column, "SetCellInfo"))
        return;
    CellRecordAt(row, column).info = info;
    // Handlers run before this returns and already read the new info.
    CellInfoChangedEvent.Raise(*this, Cell(row, column));
}

void ZTableSection::RestoreCells(const CellTable& table)
{
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        // A restored record replaces the one under the same key; cells missing from `table` keep
        // theirs.
        mCells.insert(it.key(), it.value());
        mHasCellWidgets = mHasCellWidgets || it->widget;
    }
    NoteRowResizeIdle();
    update();
}

bool ZTableSection::IsCellEditable(int row, int column) const
{
    return GetCellFormat(row, column).editable;
}

// ---- column and row records ----

ColumnRecord& ZTableSection::OwnColumnRecord(int column)
{
    // Every column record is keyed with row -2, so each lookup in mColumns must use the same key.
    // A missing record is created with defaults.
    return mColumns[Cell(-2, column)];
}

void ZTableSection::SetColumnFormat(int column, const CellFormat& format)
{
    if (!RefuseColumn(column, "SetColumnFormat"))
        OwnColumnRecord(column).format = format;
}

CellFormat ZTableSection::GetColumnFormat(int column) const
{
    const auto found = mColumns.constFind(Cell(-2, column));
    return found == mColumns.constEnd() ? CellFormat() : found->format;
}

CellFormat ZTableSection::GetCellFormat(int, int column) const
{
    // The row is ignored: formats belong to columns here, and cell-specific ones need an override.
    return GetColumnFormat(column);
}

CellInfo ZTableSection::GetColumnInfo(int column) const
{
    // Infos are shared along the links, unlike formats and whole column records, which each
    // section reads from its own table.
    if (mColumnNeighbour)
        return mColumnNeighbour->GetColumnInfo(column);
    const auto found = mColumns.constFind(Cell(-2, column));
    return found == mColumns.constEnd() ? CellInfo() : found->info;
}

void ZTableSection::SetColumnInfo(int column, const CellInfo& info)
{
    if (!RefuseColumn(column, "SetColumnInfo"))
        ColumnOwner()->OwnColumnRecord(column).info = info;
}

int ZTableSection::FindColumnByInputIndex(int inputIndex) const
{
    const int count = GetColumnCount();
    // The lowest column wins among duplicates: with input indexes 4, 7, 7, asking for 7 gives
    // column 1 and asking for 5 gives -1.
    for (int column = 0; column < count; ++column) {
        if (GetColumnInfo(column).inputIndex == inputIndex)
            return column;
    }
    return -1;
}

CellInfo ZTableSection::GetRowInfo(int row) const
{
    if (mRowNeighbour)
        return mRowNeighbour->GetRowInfo(row);
    return mRows.GetInfo(row);
}

void ZTableSection::SetRowInfo(int row, const CellInfo& info)
{
    ZTableSection* owner = RowOwner();
    // Asked before the store, since afterwards the row would have a record in either case.
    const bool existed = owner->mRows.Contains(row);
    owner->mRows.SetInfo(row, info);
    // A new record starts at its own default height, which the height sums must see.
    if (!existed)
        owner->InvalidateRowSums();
}

ColumnRecord ZTableSection::GetColumnRecord(int column) const
{
    return mColumns.value(Cell(-2, column));
}

void ZTableSection::SetColumnRecord(int column, const ColumnRecord& record)
{
    if (!RefuseColumn(column, "SetColumnRecord"))
        OwnColumnRecord(column) = record;
}

RowRecord ZTableSection::GetRowRecord(int row) const
{
    return mRows.Get(row);
}

bool ZTableSection::IsColumnUserSized(int column) const
{
    const auto found = mColumns.constFind(Cell(-2, column));
    return found != mColumns.constEnd() && found->userSized;
}

bool ZTableSection::IsAnyColumnUserSized() const
{
    const ColumnTable& columns = GetColumnLayoutOwner()->mColumns;
    for (const ColumnRecord& record : columns) {
        if (record.userSized)
            return true;
    }
    return false;
}

// ---- mementos ----

ZTableSupport::ColumnMemento* ZTableSection::GetColumnMemento(int column)
{
    ColumnRecord& record = OwnColumnRecord(column);
    // Refreshed in the stored record before the memento is built from it. The memento is handed
    // over with new and not kept here, so the caller has to delete it.
    record.info.RefreshSourceToken();
    return new ZTableSupport::ColumnMemento(column, record);
}

void ZTableSection::SetColumnMemento(const ZTableSupport::ColumnMemento& memento)
{
    if (RefuseColumn(memento.column, "SetColumnMemento"))
        return;
    ColumnRecord record = memento.record;
    // A restored column keeps the bundle input it is bound to now.
    record.info.inputIndex = GetColumnRecord(memento.column).info.inputIndex;
    // Written only now, because the input index above is read from the record this replaces.
    OwnColumnRecord(memento.column) = record;
    // Both widths are the same because the section keeps its size; only the column's record has
    // changed.
    StretchColumnsToWidth(size().width(), size().width());
}

// ---- font ----

void ZTableSection::UpdateDefaultRowHeight()
{
    // "Mj" reaches both above and below the usual letter body. A box 11 high gives a default row
    // of 21 with the margin of 10.
    mDefaultRowHeight = QFontMetricsF(mFont).boundingRect(QStringLiteral("Mj")).height() + RowTextMargin;
    // Rows without a height of their own count by the default height, so the old sums no longer
    // hold.
    InvalidateRowSums();
}

void ZTableSection::SetFont(const QFont& font)
{
    mFont = font;
    // The default height follows the new font first, so that the sizing and fitting after it do
    // not work with the old one.
    UpdateDefaultRowHeight();
    AutoSizeRows();
    FitHeightToRows();
    FitWidthToColumns();
    if (mCellEditor)
        mCellEditor->setFont(font);
    AfterFontChanged();
}

// ---- cell widgets ----

void ZTableSection::NoteRowResizeIdle()
{
    // mRepaintAsked is among the conditions because the short path asks for no repaint itself.
    const bool idle = !mRowNeighbour && !mFitHeightToRows && !mHasCellWidgets && mScrollBar.isNull()
        && mVariableRowHeights && mRepaintAsked;
    // With 200 idle rows, SetRowHeight takes the short path for rows 0 to 199. Row 200 goes to
    // ResizeRow, and so does -1, which becomes a huge number as unsigned; a count of 0 sends every
    // row there.
    mIdleRows = idle ? mRowCount : 0;
}

void ZTableSection::LayoutEveryCellWidget()
{
    for (auto it = mCells.constBegin(); it != mCells.constEnd(); ++it) {
        // Visibility is judged relative to this section, so hiding the section itself does not
        // make its widgets count as hidden.
        if (it->widget && (mLayoutHiddenCellWidgets || it->widget->isVisibleTo(this)))
            LayoutCellWidget(it.key().row, it.key().column);
    }
}

void ZTableSection::LayoutCellWidget(int row, int column)
{
    QGraphicsWidget* widget = GetCellWidget(row, column);
    if (!widget)
        return;
    const QRectF cell = ComputeCellRect(row, column);
    const QSizeF size = widget->size();
    // Centres the widget without resizing it: in a cell at (100, 40) of 60 x 20, a 16 x 16 widget
    // goes to (122, 42). A larger one overhangs equally on opposite sides.
    widget->setPos(cell.center() - QPointF(size.width() / 2.0, size.height() / 2.0));
}

// ---- hooks ----

void ZTableSection::AfterRowsInserted(int, int)
{
}
void ZTableSection::AfterRowsRemoved(int, int)
{
}
void ZTableSection::AfterColumnsInserted(int, int)
{
}
void ZTableSection::AfterColumnResized(int, double, bool)
{
}
void ZTableSection::BeforeColumnsRemoved(int, int)
{
}
void ZTableSection::AfterColumnsRemoved(int, int)
{
}
void ZTableSection::AfterColumnsMoved(int, int, int)
{
}
void ZTableSection::AfterColumnNeighbourSet(ZTableSection*)
{
}
void ZTableSection::AfterRowNeighbourSet(ZTableSection*)
{
}
// SetFont calls this last, when the row heights, the fitted size and an open editor already follow
// the new font.
void ZTableSection::AfterFontChanged()
{
}

double ZTableSection::GetMinimumColumnWidth(int) const
{
    return 5.0;
}

void ZTableSection::SetMinimumRowHeight(int height)
{
    // Rows keep their present heights; the minimum applies when a height is next stored. With a
    // minimum of 12, a row asked to be 8 is stored as 12, while AfterRowResized is still told 8.
    mMinimumRowHeight = height < 0 ? 0 : height;
}
