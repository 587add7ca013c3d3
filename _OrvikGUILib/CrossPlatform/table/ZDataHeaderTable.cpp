/*
 * Keeps the selector cells of a table header in step with the columns and the bundle. Inserting
 * columns or attaching the content section creates selectors through CreateColumnSelectors; later
 * label, font and width changes end in FitSelector. Bundle events and SetAutoTime decide which
 * inputs are locked and which run selectors are visible, with the height of the run row as the
 * shared shown-or-hidden state. For undo, GetColumnMemento has to run while the column still
 * exists, followed by SetColumnMemento or ReleaseColumnMemento. Drag events record a target that
 * PaintOverlay draws and dropEvent clears.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderMemento.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QGraphicsSceneDragDropEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>

namespace {
// Compared with the source types reported by the bundle and by data sources; 0 means "no source"
// in these comparisons.
constexpr int TimeSourceType = 1002;
constexpr int IndexSourceType = 1006;

// The lock mark, loaded again when the program's image folder has changed since.
QSvgRenderer& LockMark()
{
    static QSvgRenderer renderer;
    static QString loaded;
    const QString path = ZResourceManager::GetImagePath(QStringLiteral("general_Lock.svg"));
    if (path != loaded) {
        // Remembered before loading, so a file that fails to load is reported once and not tried
        // again on each paint until the path changes.
        loaded = path;
        if (!renderer.load(path))
            qWarning().noquote() << "ZDataHeaderTable: no lock mark in" << path;
    }
    return renderer;
}
} // namespace

ZDataHeaderTable::ZDataHeaderTable(QGraphicsItem* parent, ZData::IDataBundle* bundle)
    : ZTableSection(parent, true, false)
    , mBundle(bundle)
{
    setFocusPolicy(Qt::NoFocus);
    // Matches the default row numbers: 0 for run selectors, 1 for measurement selectors.
    AppendRows(2);
    if (mBundle)
        mBundle->InputDataSourceChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataHeaderTable::OnInputDataSourceChanged));
    // The run row is hidden by giving it height 0, so the minimum must allow that.
    SetMinimumRowHeight(0);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    setAcceptDrops(true);
}

ZDataHeaderTable::~ZDataHeaderTable()
{
    // The selectors go with the graphics base after this, and their last resizes would reach this
    // header half destroyed.
    for (int column = 0; column < GetColumnCount(); ++column) {
        for (ZDataSelectorGraphicsItem* selector : { GetMeasurementSelector(column), GetRunSelector(column) })
            if (selector)
                selector->disconnect(this);
        // Column objects live in the run row's cells even when no run selector is shown there.
        DeleteCellObject(mRunSelectorRow, column);
    }
    // The bundle is not owned and may be gone before the header, so it is touched only while the
    // repository still holds it. The delegate must name the same object and method as the one
    // added in the constructor.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mBundle && repository && repository->HoldsBundle(mBundle))
        mBundle->InputDataSourceChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataHeaderTable::OnInputDataSourceChanged));
}

// Only changes the row numbers; selectors already placed are not moved, so call it before columns
// get their selectors.
void ZDataHeaderTable::SetSelectorRows(int runRow, int measurementRow)
{
    mRunSelectorRow = runRow;
    mMeasurementRow = measurementRow;
}

// Writes nothing: auto time and the run row's visibility are not stored by this class. Load
// likewise restores nothing.
void ZDataHeaderTable::Save(QDomElement&)
{
}

void ZDataHeaderTable::Load(QDomElement&)
{
}

// ---- cells ----

int ZDataHeaderTable::InputOf(int column) const
{
    const ZTableSupport::CellInfo info = GetColumnInfo(column);
    // A column without a source counts as having no input, whatever its inputIndex says.
    return info.source ? info.inputIndex : -1;
}

int ZDataHeaderTable::SourceTypeOf(int column) const
{
    const int input = InputOf(column);
    return input < 0 || !mBundle ? 0 : mBundle->GetInputDataSourceType(input);
}

bool ZDataHeaderTable::HidesRunSelector(int column) const
{
    const int type = SourceTypeOf(column);
    // With auto time on, a column of type 1002 hides its run selector; with it off, the same
    // column shows one. Type 1006 hides it in both cases.
    return (type == TimeSourceType && mAutoTime) || type == IndexSourceType;
}

// Null for an empty cell and also for a cell holding some other kind of widget.
ZDataSelectorGraphicsItem* ZDataHeaderTable::GetMeasurementSelector(int column) const
{
    return qobject_cast<ZDataSelectorGraphicsItem*>(GetCellWidget(mMeasurementRow, column));
}

// Returning null when both rows coincide keeps one widget from being handled as two selectors, for
// instance being recorded twice in a memento and then deleted twice.
ZDataSelectorGraphicsItem* ZDataHeaderTable::GetRunSelector(int column) const
{
    return HasRunRow() ? qobject_cast<ZDataSelectorGraphicsItem*>(GetCellWidget(mRunSelectorRow, column))
                       : nullptr;
}

QObject* ZDataHeaderTable::GetColumnObject(int column) const
{
    return GetCellObject(mRunSelectorRow, column);
}

void ZDataHeaderTable::SetColumnObject(int column, QObject* object, bool owned)
{
    SetCellObject(mRunSelectorRow, column, object, owned);
}

// Compares pointers only and leaves row and column untouched when the selector is in no cell.
bool ZDataHeaderTable::FindSelectorCell(
    const ZDataSelectorGraphicsItem* selector, int& row, int& column) const
{
    if (!selector)
        return false;
    for (auto it = GetCells().constBegin(); it != GetCells().constEnd(); ++it) {
        if (it.value().widget == selector) {
            row = it.key().row;
            column = it.key().column;
            return true;
        }
    }
    return false;
}

// Matches on inputIndex alone, unlike InputOf, so a column whose source is currently null is still
// found. The first matching column from the left decides, even if its run selector is null.
ZDataSelectorGraphicsItem* ZDataHeaderTable::FindRunSelectorByInput(int inputIndex) const
{
    for (int column = 0; column < GetColumnCount(); ++column)
        if (GetColumnInfo(column).inputIndex == inputIndex)
            return GetRunSelector(column);
    return nullptr;
}

void ZDataHeaderTable::FitSelectorRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // A hidden run row must not be fitted: that would give it a height, and IsDataSetRowShown
    // would then report it as shown.
    if (row == mMeasurementRow || IsDataSetRowShown())
        FitRowToContents(row, RowMargin);
}

// ---- selectors ----

void ZDataHeaderTable::PlaceSelector(ZDataSelectorGraphicsItem* selector, int row, int column)
{
    // The font comes before the size is computed below, since the label's preferred size depends
    // on it.
    selector->SetLabelFont(GetFont());
    // A label wider than its column is shortened inside it, never drawn over the next column: the
    // selector may be narrower than its label, which it would otherwise hold as its least width.
    selector->SetElide(true);
    selector->setMinimumWidth(0);
    const ZTableSupport::CellInfo info = GetColumnInfo(column);
    selector->SetData(info.inputIndex, info.source);
    selector->show();
    selector->resize(SelectorSize(*selector, column));
    // A selector coming back from a memento may still be connected from its first placement; the
    // unique connection keeps it from reporting each resize twice.
    connect(selector, &ZDataSelectorGraphicsItem::SizeChanged, this, &ZDataHeaderTable::OnSelectorSizeChanged,
        Qt::UniqueConnection);
    // From here the cell owns the selector. Size changes reported earlier find no cell in
    // OnSelectorSizeChanged and are dropped.
    SetCellWidget(row, column, selector, true);
}

// A selector sizes itself to its label on every relabel; in the header it keeps that size, centred,
// while its column has room for it, and else the column's width less the margins.
QSizeF ZDataHeaderTable::SelectorSize(ZDataSelectorGraphicsItem& selector, int column) const
{
    const QSizeF label = selector.effectiveSizeHint(Qt::PreferredSize);
    // With a margin of 2, a column 50 wide leaves 46: a label of 60 is cut to 46, one of 30 keeps
    // 30. A column 3 wide would give -1, which becomes 0.
    const double room = std::max(0.0, GetColumnWidth(column) - 2 * SelectorMargin);
    return QSizeF(std::min(label.width(), room), label.height());
}

void ZDataHeaderTable::FitSelector(ZDataSelectorGraphicsItem* selector, int row, int column)
{
    const QSizeF wanted = SelectorSize(*selector, column);
    // Resizing can lead back here through SizeChanged and OnSelectorSizeChanged; skipping an equal
    // size ends that loop.
    if (selector->size() != wanted)
        selector->resize(wanted);
    LayoutCellWidget(row, column);
}

// Does nothing for a column without a source, so the source must be set before this runs. Either
// factory may return null, which leaves that cell without a selector.
void ZDataHeaderTable::CreateColumnSelectors(int column)
{
    if (!GetColumnInfo(column).source)
        return;
    if (ZDataSelectorGraphicsItem* measurement = CreateMeasurementSelector()) {
        PlaceSelector(measurement, mMeasurementRow, column);
        FitSelectorRow(mMeasurementRow);
    }
    if (!HasRunRow())
        return;
    if (ZDataSelectorGraphicsItem* run = CreateRunSelector()) {
        PlaceSelector(run, mRunSelectorRow, column);
        // PlaceSelector has just shown the selector, so hiding must come after it.
        if (!IsDataSetRowShown() || HidesRunSelector(column))
            run->hide();
        if (IsDataSetRowShown())
            FitSelectorRow(mRunSelectorRow);
    }
}

// Passes the column's current input index and source to its selectors again without creating or
// moving them.
void ZDataHeaderTable::BindSelectors(int column)
{
    const ZTableSupport::CellInfo info = GetColumnInfo(column);
    for (ZDataSelectorGraphicsItem* selector : { GetMeasurementSelector(column), GetRunSelector(column) })
        if (selector)
            selector->SetData(info.inputIndex, info.source);
}

void ZDataHeaderTable::RefreshSelectors()
{
    for (int column = 0; column < GetColumnCount(); ++column)
        BindSelectors(column);
}

// The reported size is ignored; the wanted size is worked out afresh from the label and the column
// width.
void ZDataHeaderTable::OnSelectorSizeChanged(ZDataSelectorGraphicsItem* selector, QSizeF)
{
    int row = -1;
    int column = -1;
    if (GetRowCount() == 0 || !FindSelectorCell(selector, row, column))
        return;
    FitSelector(selector, row, column);
    FitSelectorRow(row);
}

void ZDataHeaderTable::OnColumnsInserted(int position, int count)
{
    // The base goes first so that the new columns and their cells exist when selectors are put
    // into them.
    ZTableSection::OnColumnsInserted(position, count);
    for (int column = position; column < position + count; ++column)
        CreateColumnSelectors(column);
}

void ZDataHeaderTable::AfterColumnNeighbourSet(ZTableSection* section)
{
    ZTableSection::AfterColumnNeighbourSet(section);
    // Columns that were there before the content section was attached had no chance to get
    // selectors on insertion, so they are covered here.
    for (int column = 0; column < GetColumnCount(); ++column)
        CreateColumnSelectors(column);
}

void ZDataHeaderTable::OnColumnLayoutChanged(int column)
{
    ZTableSection::OnColumnLayoutChanged(column);
    // When both rows coincide, the same selector is visited twice; the second pass finds the size
    // already right.
    for (int row : { mMeasurementRow, mRunSelectorRow }) {
        auto* selector = qobject_cast<ZDataSelectorGraphicsItem*>(GetCellWidget(row, column));
        if (selector)
            FitSelector(selector, row, column);
    }
    update();
}

// Selectors handed to a memento are no longer owned by their cells and outlive the removal. They
// are hidden while the cells can still be used to find them, or they would stay visible over the
// remaining columns.
void ZDataHeaderTable::OnColumnsAboutToBeRemoved(int position, int count)
{
    for (int column = position; column < position + count; ++column)
        for (ZDataSelectorGraphicsItem* selector : { GetMeasurementSelector(column), GetRunSelector(column) })
            if (selector)
                selector->hide();
    ZTableSection::OnColumnsAboutToBeRemoved(position, count);
}

void ZDataHeaderTable::OnColumnsRemoved(int position, int count)
{
    ZTableSection::OnColumnsRemoved(position, count);
    // Columns to the right have moved, so each remaining selector is bound again to what its
    // column now reports.
    RefreshSelectors();
}

void ZDataHeaderTable::AfterFontChanged()
{
    ZTableSection::AfterFontChanged();
    for (int column = 0; column < GetColumnCount(); ++column) {
        for (int row : { mMeasurementRow, mRunSelectorRow }) {
            if (auto* selector = qobject_cast<ZDataSelectorGraphicsItem*>(GetCellWidget(row, column))) {
                // Font before fit, because the fit reads the label's new preferred size. The rows
                // are fitted after the loop, once every selector has its final height.
                selector->SetLabelFont(GetFont());
                FitSelector(selector, row, column);
            }
        }
    }
    FitSelectorRow(mMeasurementRow);
    if (HasRunRow())
        FitSelectorRow(mRunSelectorRow);
}

void ZDataHeaderTable::CollectPropertyObjects(QList<QObject*>&)
{
}

// Hook for subclasses, called by dropEvent. With replace false, column is the border to insert at;
// with replace true, it is the column that was hit.
void ZDataHeaderTable::OnDataTokenDropped(const ZDataToken&, int, bool)
{
}

// Hook for subclasses, called by SetColumnMemento when the saved object had to be put back into
// the cell, not when it was still there.
void ZDataHeaderTable::OnColumnObjectRestored(int, QObject*)
{
}

// ---- run-selector row and auto time ----

void ZDataHeaderTable::ShowDataSetRow(bool show)
{
    // With a single shared row there is nothing to hide: collapsing it would take the measurement
    // selectors away too.
    if (!HasRunRow())
        return;
    if (!show)
        SetRowHeight(mRunSelectorRow, 0, false);
    // Showing the row does not show every selector; time columns under auto time and index columns
    // stay hidden.
    for (int column = 0; column < GetColumnCount(); ++column)
        if (ZDataSelectorGraphicsItem* run = GetRunSelector(column))
            run->setVisible(show && !HidesRunSelector(column));
    if (show)
        FitRowToContents(mRunSelectorRow, RowMargin);
}

// There is no separate flag: the row counts as shown exactly when it exists, is not shared and has
// a height above 0.
bool ZDataHeaderTable::IsDataSetRowShown() const
{
    return HasRunRow() && GetRowCount() > mRunSelectorRow && GetRowHeight(mRunSelectorRow) > 0;
}

void ZDataHeaderTable::SetAutoTime(bool on)
{
    // Repeating the current state must not assign data sets again. As the flag starts true, the
    // first call that has an effect is one with false.
    if (on == mAutoTime)
        return;
    // Set before the bundle is changed, since OnInputDataSourceChanged and HidesRunSelector read
    // it. Without a bundle, only the flag changes.
    mAutoTime = on;
    if (!mBundle)
        return;
    // From the right: a time column without auto time shows the run of the nearest run-based column
    // to its right.
    QUuid carried;
    for (int column = GetColumnCount() - 1; column >= 0; --column) {
        const int input = InputOf(column);
        if (input < 0)
            continue;
        const int type = mBundle->GetInputDataSourceType(input);
        if (type == TimeSourceType) {
            ZDataSelectorGraphicsItem* run = GetRunSelector(column);
            if (on) {
                mBundle->SetInputDataSet(input, DataModelIdentifiers::AutoRunDataSetId);
                mBundle->LockInput(input);
                if (run)
                    run->hide();
            } else {
                // For columns time A, time B, and a measurement of run R, the loop meets R first,
                // so B and then A both receive R. A time column with no run-based column to its
                // right receives a null id.
                mBundle->SetInputDataSet(input, carried);
                mBundle->UnlockInput(input);
                if (run && IsDataSetRowShown())
                    run->show();
            }
        } else if (type != 0 && type != IndexSourceType) {
            // Index columns and columns without a source are passed over, so they do not interrupt
            // the run carried to the left.
            carried = mBundle->GetInputToken(input).GetDataSetID();
        }
    }
    update();
}

void ZDataHeaderTable::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    // A null source counts as type 0, so both clearing and first setting an input pass through the
    // same tests.
    const int newType = args.mNewSource ? args.mNewSource->GetSourceType() : 0;
    const int oldType = args.mPreviousSource ? args.mPreviousSource->GetSourceType() : 0;
    if (ZDataSelectorGraphicsItem* run = FindRunSelectorByInput(args.mInput)) {
        // The same rule as HidesRunSelector, but taken from the type in the event rather than
        // looked up through the column.
        const bool hide
            = (newType == TimeSourceType && mAutoTime) || newType == IndexSourceType || !IsDataSetRowShown();
        run->setVisible(!hide);
    }
    if (!mAutoTime || !mBundle)
        return;
    // Changing a time source for another time source takes this branch and keeps the input locked.
    // The unlock below runs only when a time source gives way to something else, such as 1002 to
    // 0.
    if (newType == TimeSourceType) {
        mBundle->SetInputDataSet(args.mInput, DataModelIdentifiers::AutoRunDataSetId);
        mBundle->LockInput(args.mInput);
    } else if (oldType == TimeSourceType) {
        mBundle->UnlockInput(args.mInput);
    }
}

// ---- mementos ----

ZTableSupport::ColumnMemento* ZDataHeaderTable::GetColumnMemento(int column)
{
    auto* memento = new ZDataHeaderMemento(
        column, GetMeasurementSelector(column), GetRunSelector(column), GetColumnObject(column));
    // Taking ownership from the cells keeps the items alive when the column is removed. Until
    // SetColumnMemento or ReleaseColumnMemento is called, nothing here will delete them.
    SetCellOwnsWidget(mMeasurementRow, column, false);
    SetCellOwnsWidget(mRunSelectorRow, column, false);
    SetCellOwnsObject(mRunSelectorRow, column, false);
    return memento;
}

void ZDataHeaderTable::SetColumnMemento(const ZTableSupport::ColumnMemento& memento)
{
    // A memento of another type holds no header items and is left to the base class.
    const auto* header = dynamic_cast<const ZDataHeaderMemento*>(&memento);
    if (!header) {
        ZTableSection::SetColumnMemento(memento);
        return;
    }
    const int column = header->column;
    // If the object is still in its cell, the column was not rebuilt and only ownership has to be
    // returned. Otherwise the object now in the cell is deleted and the saved one takes its place.
    if (GetColumnObject(column) == header->columnObject) {
        SetCellOwnsObject(mRunSelectorRow, column, true);
    } else {
        DeleteCellObject(mRunSelectorRow, column);
        SetColumnObject(column, header->columnObject, true);
        OnColumnObjectRestored(column, header->columnObject);
    }
    auto restore = [&](ZDataSelectorGraphicsItem* selector, int row, bool visible) {
        if (!selector)
            return;
        if (GetCellWidget(row, column) == selector) {
            SetCellOwnsWidget(row, column, true);
        } else {
            // Re-inserting the column can have created a new selector through OnColumnsInserted;
            // it gives way to the saved one.
            delete GetCellWidget(row, column);
            PlaceSelector(selector, row, column);
        }
        // PlaceSelector shows what it places, so the wanted visibility is applied afterwards, and
        // the row is fitted last.
        selector->setVisible(visible);
        FitSelectorRow(row);
    };
    if (HasRunRow())
        restore(header->runSelector, mRunSelectorRow, IsDataSetRowShown() && !HidesRunSelector(column));
    restore(header->measurementSelector, mMeasurementRow, true);
}

// With deleteItems false, ownership returns to the cells, so the column must still be in place at
// its saved number. With deleteItems true, the items must be out of the table: once
// SetColumnMemento has restored them, the cells own them and deleting them here would leave the
// cells with dead pointers.
void ZDataHeaderTable::ReleaseColumnMemento(ZDataHeaderMemento& memento, bool deleteItems)
{
    if (!deleteItems) {
        SetCellOwnsWidget(mMeasurementRow, memento.column, true);
        SetCellOwnsWidget(mRunSelectorRow, memento.column, true);
        SetCellOwnsObject(mRunSelectorRow, memento.column, true);
        return;
    }
    delete memento.columnObject;
    delete memento.measurementSelector;
    delete memento.runSelector;
    // Cleared so that a second release deletes null pointers, which has no effect.
    memento.columnObject = nullptr;
    memento.measurementSelector = nullptr;
    memento.runSelector = nullptr;
}

// ---- painting ----

void ZDataHeaderTable::PaintRowBackground(
    QPainter* painter, int row, int column, const QRectF& cellRect, const ZTableSupport::CellFormat& format)
{
    // The base background is painted first; the highlight is translucent (alpha 100 of 255) and
    // lets it show through.
    ZTableSection::PaintRowBackground(painter, row, column, cellRect, format);
    ZTableSection* content = GetColumnNeighbour();
    if (content && content->hasFocus() && IsColumnSelected(column)) {
        // The gradient spans the height of the whole header, not of the cell, so both rows of a
        // selected column form one continuous shade.
        QLinearGradient gradient(0, 0, 0, size().height());
        gradient.setColorAt(0, QColor(255, 255, 255, 100));
        gradient.setColorAt(1, QColor(150, 150, 150, 100));
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRect(cellRect);
    }
    const int input = InputOf(column);
    // An input that does not follow the current run gets the lock mark in its run cell. Time
    // columns under auto time are left out, because SetAutoTime locks them itself. For a cell
    // starting at (50, 0) the mark is drawn at (53, 3).
    if (row == mRunSelectorRow && HasRunRow() && input >= 0 && mBundle && !mBundle->IsInputTracking(input)
        && !(SourceTypeOf(column) == TimeSourceType && mAutoTime) && LockMark().isValid()) {
        const QSizeF size = LockMark().defaultSize();
        LockMark().render(painter, QRectF(cellRect.topLeft() + QPointF(3, 3), size));
    }
}

void ZDataHeaderTable::PaintOverlay(QPainter* painter)
{
    ZTableSection::PaintOverlay(painter);
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // A highlighted target column takes precedence over the insertion mark; dragMoveEvent empties
    // the rectangle over a border so that the mark is drawn instead.
    if (mDropHighlight && !mTargetColumnRect.isEmpty()) {
        painter->setPen(appearance ? appearance->GetHighlightPen() : QPen(Qt::blue));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(mTargetColumnRect.adjusted(1, 1, -1, -1));
        return;
    }
    if (!mInsertionMarkShown || mInsertionColumn == -1)
        return;
    const int columns = GetColumnCount();
    // An insertion number equal to the column count means "after the last column", which has no
    // rectangle of its own, so the right edge of the last one is used.
    const double x = mInsertionColumn >= columns ? GetColumnRect(columns - 1).right()
                                                 : GetColumnRect(mInsertionColumn).left() + 1;
    const double top = 0;
    const double bottom = size().height();
    const QBrush marker = appearance ? appearance->GetHighlightBrush() : QBrush(Qt::blue);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(marker);
    // For a column starting at 50, x is 51 and the bar covers 49 to 52, across the border.
    painter->drawRect(QRectF(x - 2, top, 3, bottom - top));
    painter->setPen(appearance ? appearance->GetHighlightPen() : QPen(Qt::blue));
    auto triangle = [&](QPointF origin, QPointF a, QPointF b, QPointF c) {
        const QPointF points[] = { origin + a, origin + b, origin + c };
        painter->drawPolygon(points, 3);
    };
    // At the outer edges the arrowheads point inwards with half their shape, since the other half
    // would fall outside the header and be clipped.
    if (mInsertionColumn == 0) {
        triangle({ x, top }, { 6, 0 }, { 6, 12 }, { 0, 6 });
        triangle({ x, bottom }, { 6, -12 }, { 6, 0 }, { 0, -6 });
    } else if (mInsertionColumn >= columns) {
        triangle({ x, top }, { -6, 0 }, { -6, 12 }, { 0, 6 });
        triangle({ x, bottom }, { -6, -12 }, { 0, -6 }, { -6, 0 });
    } else {
        triangle({ x, top }, { -6, 0 }, { 6, 0 }, { 0, 6 });
        triangle({ x, bottom }, { -6, 0 }, { 0, -6 }, { 6, 0 });
    }
    painter->restore();
}

// ---- drag and drop ----

int ZDataHeaderTable::GetInsertionColumnAt(const QPointF& position) const
{
    const ZTableSupport::Cell cell = GetCellAt(position);
    if (!cell.IsValid())
        return -1;
    const QRectF rect = GetColumnRect(cell.column);
    // The result is a gap, from 0 to the column count. In column 2 spanning 100 to 150, a position
    // of 130 gives 3, while 125 or less gives 2.
    return position.x() > rect.center().x() ? cell.column + 1 : cell.column;
}

void ZDataHeaderTable::ShowInsertionMark()
{
    // HideInsertionMark keeps the old column number, so it is reset here; nothing is drawn until
    // SetInsertionMark supplies a new one.
    if (!mInsertionMarkShown)
        mInsertionColumn = -1;
    mInsertionMarkShown = true;
    update();
}

void ZDataHeaderTable::HideInsertionMark()
{
    mInsertionMarkShown = false;
    update();
}

void ZDataHeaderTable::SetInsertionMark(int column, const QPointF& position)
{
    mInsertionColumn = column;
    mDragPosition = position;
    mInsertionMarkShown = true;
    update();
}

bool ZDataHeaderTable::IsOwnColumnMove(const QGraphicsSceneDragDropEvent* event) const
{
    const ZTableSection* source = ZTableSupport::GetColumnDragSource();
    // The drag may start in this header or in the content section next to it, as both share the
    // same columns.
    if (!event->mimeData()->hasFormat(ZTableSupport::ColumnMoveFormat()) || !source
        || (source != this && source != GetColumnNeighbour()))
        return false;
    QPair<int, int> block;
    // The block is checked against this table's column count, so stale or malformed data is not
    // taken for a move.
    return ZTableSupport::ReadColumnMoveData(*event->mimeData(), block, GetColumnCount());
}

void ZDataHeaderTable::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Moves are tested before measurements, so data that qualifies as both is treated as a move.
    // Anything else is ignored and raises no highlight.
    if (IsOwnColumnMove(event)) {
        event->setDropAction(Qt::MoveAction);
    } else if (ZDataToken::CanDecodeMeasurement(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
    } else {
        event->ignore();
        return;
    }
    mDropHighlight = true;
    event->accept();
    update();
}

void ZDataHeaderTable::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (IsOwnColumnMove(event)) {
        event->setDropAction(Qt::MoveAction);
        const int column = GetInsertionColumnAt(event->pos());
        if (column < 0)
            HideInsertionMark();
        else
            SetInsertionMark(column, event->pos());
        mDragPosition = event->pos();
    } else if (ZDataToken::CanDecodeMeasurement(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        int border = -1;
        // Near a border the data would become a new column, so the mark is shown; inside a cell it
        // would go to that column, so the column is outlined. The two are kept exclusive here.
        if (HitColumnBorder(event->pos(), border)) {
            mTargetColumnRect = QRectF();
            SetInsertionMark(border, event->pos());
        } else {
            HideInsertionMark();
            const ZTableSupport::Cell cell = GetCellAt(event->pos());
            mTargetColumnRect = cell.IsValid() ? GetColumnRect(cell.column) : QRectF();
        }
    } else {
        event->ignore();
        return;
    }
    update();
    event->accept();
}

// Clears everything the drag has set, so no outline or mark remains once the pointer is outside.
void ZDataHeaderTable::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    mDropHighlight = false;
    mTargetColumnRect = QRectF();
    HideInsertionMark();
    update();
    event->accept();
}

void ZDataHeaderTable::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // A move from another table is no move here: its column numbers are that table's.
    if (IsOwnColumnMove(event)) {
        const int target = GetInsertionColumnAt(event->pos());
        QPair<int, int> block;
        // Dropping a block into itself or at its own edges changes nothing. For block 2 to 4,
        // targets 2 to 5 are skipped, while 1 or 6 are passed on.
        if (target >= 0 && ZTableSupport::ReadColumnMoveData(*event->mimeData(), block, GetColumnCount())
            && (target < block.first || target > block.second + 1))
            OnColumnsDropped(block.first, block.second, target);
    } else {
        ZDataToken token;
        // Data that cannot be read as a token is dropped without calling the hook, but the drag
        // state below is still cleared.
        if (token.ReadFromMimeData(*event->mimeData())) {
            int border = -1;
            if (HitColumnBorder(event->pos(), border)) {
                OnDataTokenDropped(token, border, false);
            } else {
                const ZTableSupport::Cell cell = GetCellAt(event->pos());
                if (cell.IsValid())
                    OnDataTokenDropped(token, cell.column, true);
            }
        }
    }
    mTargetColumnRect = QRectF();
    mDropHighlight = false;
    HideInsertionMark();
    event->accept();
}
