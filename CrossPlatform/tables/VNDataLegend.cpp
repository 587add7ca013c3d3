/*
 * Shows which data sets are on display as a grid: one column per measurement and key, one row per
 * data set name, a symbol item in each filled cell. Add calls find or create a column, then a row
 * sorted by data group and number, and finally store token and key in the cell. Those stored
 * tokens are the state that searching, removal and selection read back, with data sources looked
 * up afresh through the repository. Row and column changes are made on the content section, whose
 * neighbours are the header and the index table. Notices from data sets and measurements refresh
 * texts and symbols in place, while selection changes go out through DataSetsActivated.
 */
#include "CrossPlatform/tables/VNDataLegend.h"

#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendHeader.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "CrossPlatform/tables/ZDataSymbolDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsProxyWidget>
#include <QScrollBar>

namespace {

// Flag sets for the repository's token match. 0x30 contains the 0x10 bit plus 0x20: columns are
// looked up with 0x10 alone, cells of one data set with both bits.
constexpr int32_t MatchSource = 0x10;
constexpr int32_t MatchSourceAndDataSet = 0x30;

// Columns whose header token has one of these types have no data set per row; ShowDataSetInColumn
// repeats their one symbol in each new row.
bool IsSingleValueType(int32_t type)
{
    return type == 100 || type == 101;
}

bool IsMeasurementType(int32_t type)
{
    // Both ends belong to the range, so 1000 and 1017 pass and 1018 does not.
    return type >= 1000 && type <= 1017;
}

// The first name that is not empty wins, in the order listed. With an empty display symbol name
// and the short name "T", the result is "T"; with all four empty the header cell stays blank.
QString MeasurementName(ZData::IDataMeasurement& measurement)
{
    for (const QString& name : { measurement.GetDisplaySymbolName(), measurement.GetShortName(),
             measurement.GetLongName(), measurement.GetGenericTypeName() }) {
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

// Without a repository nothing matches, so searches come back empty instead of failing.
bool TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t flags)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->TokensMatch(first, second, flags);
}

QPair<int, int> DataGroupOf(const ZDataToken& token)
{
    // These values remain when there is no repository. GetRowRunKey returns the same pair for a
    // row without a measurement cell, so both cases order alike.
    int32_t group = 4095;
    int32_t number = -1;
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->GetDataGroupOfToken(token, group, number);
    return qMakePair(int(group), int(number));
}

// Gives null for a null id as well as for a missing repository; callers pass the result straight
// to dynamic_cast, which accepts null.
ZData::IDataSource* FindSource(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() ? repository->FindDataSource(euid) : nullptr;
}

const QString ScrollBarStyleSheet = QStringLiteral(
    "QScrollBar:vertical { background: #f4f4f4; width: 15px; margin: 15px 0 15px 0;"
    " border: 1px solid #d0d0d0; }"
    "QScrollBar::handle:vertical { background: #a6a6a6; min-height: 20px; margin: 1px 2px;"
    " border-radius: 4px; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
    "QScrollBar::add-line:vertical { height: 15px; subcontrol-position: bottom; subcontrol-origin: margin; }"
    "QScrollBar::sub-line:vertical { height: 15px; subcontrol-position: top; subcontrol-origin: margin; }");

// Null when the source is gone, is not a measurement or no longer has the data set, so a cell's
// token may outlive what it refers to.
ZDataSet* FindDataSet(const ZDataToken& token)
{
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource(token.GetEUID()));
    return measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
}

} // namespace

VNDataLegend::VNDataLegend(QGraphicsItem* parent, VNPlotArea* plotArea)
    : QGraphicsWidget(parent)
    , mPlotArea(plotArea)
{
    setObjectName(QStringLiteral("VNDataLegend"));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_WindowPropagation);

    // Created without a parent because the proxy's setWidget takes ownership below. It has to
    // exist before CreateSections, which hands it to the content section.
    mScrollBar = new QScrollBar(Qt::Vertical);
    mScrollBar->setObjectName(QStringLiteral("EmbeddedVerticalScrollBar"));
    mScrollBar->setFocusPolicy(Qt::NoFocus);
    // One grey thumb on a light track: the platform's light thumb between grey pages reads as two.
    mScrollBar->setStyleSheet(ScrollBarStyleSheet);
    mScrollBar->hide();
    mScrollBarProxy = new QGraphicsProxyWidget(this);
    mScrollBarProxy->setWidget(mScrollBar);
    mScrollBarProxy->setFocusPolicy(Qt::NoFocus);
    mScrollBarProxy->hide();
    // The width equals the 15px of the style sheet; change the two together.
    mScrollBarProxy->resize(15.0, 0.0);
    connect(mScrollBar, &QScrollBar::rangeChanged, this, &VNDataLegend::OnVerticalScrollRangeChanged);
    connect(mScrollBar, &QScrollBar::valueChanged, this, &VNDataLegend::OnVerticalScrollValueChanged);

    CreateSections();
    setAcceptHoverEvents(false);
    setMinimumHeight(mMinimumHeight);
    setMinimumWidth(mMinimumWidth);
}

VNDataLegend::~VNDataLegend()
{
    // Goes from the last column to the first so that the remaining indices stay valid. This needs
    // live sections, since RemoveColumn works on all three, and it detaches the legend from the
    // data sets it can still resolve from the cells.
    for (int column = GetColumnCount() - 1; column >= 0; --column)
        RemoveColumn(column);
    // Must come before the deletes, because it dereferences each section. The header and the index
    // table then go before the content they were linked to.
    WatchSections(false);
    delete mIndexTable;
    mIndexTable = nullptr;
    delete mHeader;
    mHeader = nullptr;
    delete mContent;
    mContent = nullptr;
    // The proxy owns the scroll bar and goes with the legend's children.
}

void VNDataLegend::CreateSections()
{
    mContent = new VNDataLegendContent(this);
    mContent->hide();
    mContent->SetSelectionMode(2);
    mContent->setCursor(Qt::ArrowCursor);
    mContent->setFocusPolicy(Qt::NoFocus);
    mContent->SetScrollBar(mScrollBar);

    mHeader = new VNDataLegendHeader(this);
    mHeader->hide();
    mHeader->AppendRows(1);

    mIndexTable = new VNDataLegendIndexTable(this);
    mIndexTable->hide();
    mIndexTable->AppendColumns(1);

    // AddDataSource inserts a column into the content only and then writes the header cell of the
    // same index; ShowDataSetInColumn does likewise with rows and the index table. Both rely on
    // these links to keep the sections in step.
    mHeader->SetColumnNeighbour(mContent, true);
    mIndexTable->SetRowNeighbour(mContent, true);
    WatchSections(true);
}

void VNDataLegend::WatchSections(bool watch)
{
    // The delegates are built anew on each call, so removal depends on naming the same object and
    // method as when adding. A handler added in one branch needs its counterpart in the other.
    const ZOneArgDelegate contentSize(this, &VNDataLegend::OnContentSizeChanged);
    const ZOneArgDelegate headerSize(this, &VNDataLegend::OnHeaderSizeChanged);
    const ZOneArgDelegate indexSize(this, &VNDataLegend::OnIndexSizeChanged);
    const ZOneArgDelegate selection(this, &VNDataLegend::OnContentSelectionChanged);
    const ZTwoArgDelegate cellEvent(this, &VNDataLegend::OnSectionCellEvent);
    if (watch) {
        mContent->SizeChangedEvent.AddHandler(contentSize);
        mContent->SelectionChangedEvent.AddHandler(selection);
        mContent->CellPressedEvent.AddHandler(cellEvent);
        mHeader->SizeChangedEvent.AddHandler(headerSize);
        mHeader->CellPressedEvent.AddHandler(cellEvent);
        mIndexTable->SizeChangedEvent.AddHandler(indexSize);
        mIndexTable->CellPressedEvent.AddHandler(cellEvent);
    } else {
        mContent->SizeChangedEvent.RemoveHandler(contentSize);
        mContent->SelectionChangedEvent.RemoveHandler(selection);
        mContent->CellPressedEvent.RemoveHandler(cellEvent);
        mHeader->SizeChangedEvent.RemoveHandler(headerSize);
        mHeader->CellPressedEvent.RemoveHandler(cellEvent);
        mIndexTable->SizeChangedEvent.RemoveHandler(indexSize);
        mIndexTable->CellPressedEvent.RemoveHandler(cellEvent);
    }
}

// The null check covers the time before the content is created and after it is deleted.
int VNDataLegend::GetColumnCount() const
{
    return mContent ? mContent->GetColumnCount() : 0;
}

int VNDataLegend::GetRowCount() const
{
    return mContent ? mContent->GetRowCount() : 0;
}

ZDataToken VNDataLegend::GetHeaderToken(int column) const
{
    return mHeader->GetCellInfo(0, column).token;
}

// The key is the tag of the header cell. Together with the measurement it identifies a column, so
// one measurement shown under keys 1 and 2 has two columns.
int VNDataLegend::GetHeaderKey(int column) const
{
    return mHeader->GetCellInfo(0, column).tag;
}

// ---- columns ----

QVector<int> VNDataLegend::FindColumnsMatchingMeasurement(ZData::IDataMeasurement* measurement) const
{
    QVector<int> columns;
    if (!measurement)
        return columns;
    const ZDataToken own = measurement->GetDataToken();
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (TokensMatch(GetHeaderToken(column), own, MatchSource))
            columns << column;
    }
    return columns;
}

// Compares the resolved source object itself, where FindColumnsMatchingMeasurement leaves the
// decision to the repository's token match. Either can return several columns, one per key.
QVector<int> VNDataLegend::FindColumnsOfMeasurement(ZData::IDataMeasurement* measurement) const
{
    QVector<int> columns;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (measurement && FindSource(GetHeaderToken(column).GetEUID()) == measurement)
            columns << column;
    }
    return columns;
}

int VNDataLegend::FindColumn(ZData::IDataMeasurement* measurement, int key) const
{
    for (int column : FindColumnsMatchingMeasurement(measurement)) {
        if (GetHeaderKey(column) == key)
            return column;
    }
    return -1;
}

// Null for an index out of range, for a source that cannot be resolved and for one that is not a
// measurement.
ZData::IDataMeasurement* VNDataLegend::GetColumnMeasurement(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(FindSource(GetHeaderToken(column).GetEUID()));
}

ZDataSymbol VNDataLegend::GetColumnSymbol(int column) const
{
    if (column >= 0 && column < GetColumnCount()) {
        ZDataRepository* repository = ZDataRepository::Instance();
        const QUuid euid = GetHeaderToken(column).GetEUID();
        auto* source = dynamic_cast<ZData::ISingleValueDataSource*>(
            repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr);
        if (source)
            return source->GetDataSymbol();
    }
    // Fixed fallback for a column out of range or one whose source is not a single-value source,
    // so callers get a drawable symbol in every case.
    ZDataSymbol symbol;
    symbol.Set(4, 17, QColor(QStringLiteral("mediumorchid")).rgba());
    return symbol;
}

void VNDataLegend::AddDataSource(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key)
{
    if (!measurement)
        return;
    // Adding the same measurement and key twice leaves one column and only refreshes the
    // visibility. A new column goes to the end, so existing column indices do not shift.
    if (FindColumn(measurement, key) == -1) {
        const int column = GetColumnCount();
        mHeader->show();
        mContent->InsertColumns(column, 1);
        mHeader->SetCellInfo(0, column, ZTableSupport::CellInfo(token, key));
        mHeader->SetCellText(0, column, MeasurementName(*measurement));
        WatchMeasurement(measurement, true);
    }
    UpdateSectionVisibility();
}

void VNDataLegend::RemoveDataSource(ZData::IDataMeasurement* measurement, const ZDataToken&, int key)
{
    if (!measurement)
        return;
    WatchMeasurement(measurement, false);
    const int column = FindColumn(measurement, key);
    if (column != -1)
        RemoveColumn(column);
}

// The measurement must not be null, as its token is read here; both callers check first. A new
// column's header gets the measurement's own token, not the data set token passed in, because the
// column stands for the whole measurement.
int VNDataLegend::FindOrAddColumn(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key)
{
    int column = FindColumn(measurement, key);
    if (column == -1) {
        AddDataSource(measurement, measurement->GetDataToken(), key);
        column = FindColumn(measurement, key);
    }
    // Adding can fail to give a usable column, for instance when the repository is missing or
    // cannot resolve the header token; callers then drop the request.
    if (column == -1 || !GetColumnMeasurement(column))
        return -1;
    Q_UNUSED(token);
    return column;
}

void VNDataLegend::AddDataSet(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key)
{
    if (!measurement)
        return;
    const int column = FindOrAddColumn(measurement, token, key);
    if (column == -1)
        return;
    AddDataSetToColumn(column, token);
}

void VNDataLegend::AddDataSetToColumn(int column, const ZDataToken& token)
{
    if (!token.GetEUID().isNull())
        ShowDataSetInColumn(column, token, false);
    // Reports the selection explicitly, even when the token was null and no cell was filled.
    // SetDataSetLocked shows its data set the same way but neither makes this call nor hides the
    // cell items.
    OnContentSelectionChanged(*mContent);
    HideCellItems();
}

void VNDataLegend::SetDataSetLocked(
    ZData::IDataMeasurement* measurement, const ZDataToken& token, int key, bool locked)
{
    if (!measurement)
        return;
    const int column = FindOrAddColumn(measurement, token, key);
    if (column != -1 && !token.GetEUID().isNull())
        ShowDataSetInColumn(column, token, locked);
}

void VNDataLegend::RemoveDataSet(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key)
{
    if (!measurement)
        return;
    const int column = FindColumn(measurement, key);
    if (column != -1)
        RemoveDataSetFromColumn(column, token);
}

void VNDataLegend::RemoveColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // A default token stands for every data set of the column. The cells are emptied while the
    // column index is still valid, since their tokens are needed to detach from the data sets.
    RemoveDataSetFromColumn(column, ZDataToken());
    mContent->RemoveColumns(column, 1);
    // Rows mean nothing without columns; clearing any left over brings the row count to 0, and
    // UpdateSectionVisibility then hides the content and the index table.
    if (GetColumnCount() == 0 && GetRowCount() > 0)
        mContent->RemoveRows(0, GetRowCount());
    UpdateSectionVisibility();
}

// ---- rows and cells ----

QPair<int, int> VNDataLegend::GetRowRunKey(int row) const
{
    // The first measurement cell from the left speaks for the whole row. Single-value cells are
    // passed over because their token is the column's and says nothing about the row.
    for (int column = 0; column < GetColumnCount(); ++column) {
        const ZDataToken token = mContent->GetCellInfo(row, column).token;
        if (!token.GetEUID().isNull() && IsMeasurementType(token.GetDataSourceType()))
            return DataGroupOf(token);
    }
    // A row without a measurement cell sorts behind any group below 4095.
    return qMakePair(4095, -1);
}

void VNDataLegend::PlaceDelegate(
    int row, int column, const ZDataSymbol& symbol, const ZDataToken& token, bool locked)
{
    // An item already in the cell is reused, including one that RemoveDataSetFromColumn or
    // HideCellItems only hid. A new one is made when the cell has none of this type.
    auto* delegate = qobject_cast<ZDataSymbolDelegate*>(mContent->GetCellWidget(row, column));
    if (delegate) {
        delegate->mSymbolRenderer.Symbol() = symbol;
        // The symbol is assigned through a reference, so the renderer has to be told that what it
        // drew before is out of date.
        delegate->mSymbolRenderer.MarkDirty();
        delegate->mSourceType = token.GetDataSourceType();
        // A hidden item was left behind when the cells moved.
        if (!delegate->isVisibleTo(mContent))
            mContent->LayoutCellWidget(row, column);
        delegate->show();
    } else {
        delegate = new ZDataSymbolDelegate(symbol, mContent, token.GetDataSourceType());
        mContent->SetCellWidget(row, column, delegate, true);
    }
    // Set for reused and new items alike, so that a reused one does not keep the token or lock
    // state of its former data set.
    delegate->mToken = token;
    delegate->mLocked = locked;
    delegate->update();
}

// Updates the item and the cell info together: the item draws the symbol, while searches and
// KeepsRow read only the cell info.
void VNDataLegend::SetCellSymbol(int row, int column, const ZDataSymbol& symbol, const ZDataToken& token)
{
    PlaceDelegate(row, column, symbol, token, false);
    mContent->SetCellInfo(row, column, ZTableSupport::CellInfo(token, GetHeaderKey(column)));
}

void VNDataLegend::ShowDataSetInColumn(int column, const ZDataToken& token, bool locked)
{
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource(token.GetEUID()));
    ZDataSet* dataSet = measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
    // An unresolved data set leaves the table untouched, so no row appears without a name or
    // symbol.
    if (!dataSet)
        return;
    WatchDataSet(dataSet, true);

    const QString name = dataSet->GetName();
    const int rows = GetRowCount();
    // Starts as an append and is replaced by the first row that either has the same name or sorts
    // at or after the new key. With rows keyed (1, 3) and (1, 7), key (1, 5) fails 5 <= 3, passes
    // 5 <= 7 and is inserted at row 1.
    int row = rows;
    bool newRow = true;
    if (rows > 0) {
        const QPair<int, int> key = DataGroupOf(token);
        for (int i = 0; i < rows; ++i) {
            if (mIndexTable->GetCellText(i, 0) == name) {
                row = i;
                newRow = false;
                break;
            }
            const QPair<int, int> rowKey = GetRowRunKey(i);
            // Run numbers compare unsigned, so a row without number (-1) sorts last in its group.
            if (key.first < rowKey.first
                || (key.first == rowKey.first && uint32_t(key.second) <= uint32_t(rowKey.second))) {
                row = i;
                break;
            }
        }
    }

    if (newRow) {
        mIndexTable->show();
        mContent->show();
        mContent->InsertRows(row, 1);
        PlaceDelegate(row, column, dataSet->GetSymbol(), token, locked);
        mIndexTable->SetCellText(row, 0, name);
        // Fills the single-value columns of the new row with their column symbol. Their cells
        // carry the header token, which KeepsRow treats differently from a data set's token.
        for (int i = 0; i < GetColumnCount(); ++i) {
            const ZDataToken header = GetHeaderToken(i);
            if (IsSingleValueType(header.GetDataSourceType()))
                SetCellSymbol(row, i, GetColumnSymbol(i), header);
        }
        UpdateSectionVisibility();
    } else {
        PlaceDelegate(row, column, dataSet->GetSymbol(), token, locked);
    }
    mContent->SetCellInfo(row, column, ZTableSupport::CellInfo(token, GetHeaderKey(column)));
    mContent->EnsureCellVisible(row, column);
    // This selected cell is what AddDataSetToColumn reports to the listeners right afterwards.
    mContent->SelectCell(row, column, false);
}

void VNDataLegend::RemoveDataSetFromColumn(int column, const ZDataToken& token)
{
    // Mutes OnContentSelectionChanged while cells and rows go, so listeners do not get
    // half-updated selections. It must be reset before the single report at the end.
    mSuppressActivation = true;
    const bool every = token.GetEUID().isNull();
    bool clearedSelected = false;
    for (int row = 0; row < GetRowCount(); ++row) {
        const ZDataToken cellToken = mContent->GetCellInfo(row, column).token;
        if (!every && !TokensMatch(cellToken, token, MatchSourceAndDataSet))
            continue;
        if (cellToken.GetEUID().isNull())
            continue;
        if (ZDataSet* dataSet = FindDataSet(cellToken))
            WatchDataSet(dataSet, false);
        // Only hidden, not deleted: if the row survives, PlaceDelegate finds the item in its cell
        // and shows it again.
        if (QGraphicsWidget* item = mContent->GetCellWidget(row, column))
            item->hide();
        mContent->SetCellInfo(row, column, ZTableSupport::CellInfo());
        // Asked before any row is removed, because removal shifts the row indices.
        clearedSelected = clearedSelected || mContent->IsCellSelected(row, column);
    }
    // From the last row up, each row judged with the rows above it and those kept below; neighbouring
    // rows that go are removed together.
    int keptBelow = 0;
    for (int row = GetRowCount() - 1; row >= 0;) {
        if (KeepsRow(row, row + 1 + keptBelow)) {
            ++keptBelow;
            --row;
            continue;
        }
        // Extends the block upwards over rows that also go. With rows 0 and 3 kept and 1 and 2
        // empty, keptBelow is 1 at row 2; row 1 fails, row 0 is kept, so first is 1 and
        // RemoveRows(1, 2) takes both. The scan resumes at row 0.
        int first = row;
        while (first > 0 && !KeepsRow(first - 1, first + keptBelow))
            --first;
        mContent->RemoveRows(first, row + 1 - first);
        UpdateSectionVisibility();
        row = first - 1;
    }
    mSuppressActivation = false;
    if (clearedSelected) {
        OnContentSelectionChanged(*mContent);
        HideCellItems();
    }
}

// A cell with a data set id keeps its row; a single-value symbol does so only if the row would be
// the last one. With two rows holding nothing but such symbols, row 1 is judged with rowCount 2
// and goes, then row 0 with rowCount 1 and stays.
bool VNDataLegend::KeepsRow(int row, int rowCount) const
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        const ZDataToken cellToken = mContent->GetCellInfo(row, i).token;
        if (!cellToken.GetEUID().isNull()
            && (!cellToken.GetDataSetID().isNull()
                || (rowCount == 1 && IsSingleValueType(cellToken.GetDataSourceType()))))
            return true;
    }
    return false;
}

void VNDataLegend::HideCellItems()
{
    // Hides the items but leaves tokens, tags and selection alone, so the cells still count as
    // filled. PlaceDelegate lays a hidden item out again before showing it.
    const ZTableSection::CellTable& cells = mContent->GetCells();
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        if (it->widget && it->widget->isVisibleTo(mContent))
            it->widget->hide();
    }
    mContent->update();
}

// The text lasts until the measurement's next name or display text notice, when
// RefreshMeasurementName writes the measurement's own name.
void VNDataLegend::SetHeaderText(int column, const QString& text)
{
    mHeader->SetCellText(0, column, text);
}

void VNDataLegend::SetFont(const QFont& font)
{
    mContent->SetFont(font);
    mHeader->SetFont(font);
    mIndexTable->SetFont(font);
}

void VNDataLegend::UpdateSectionVisibility()
{
    // The header depends on columns and the other two on rows, so a measurement without data sets
    // shows only its header. A choice made through SetHeaderVisible or SetIndexVisible is
    // overwritten on the next call.
    mHeader->setVisible(GetColumnCount() > 0);
    mContent->setVisible(GetRowCount() > 0);
    mIndexTable->setVisible(GetRowCount() > 0);
}

void VNDataLegend::SetHeaderVisible(bool visible)
{
    mHeader->setVisible(visible);
}

void VNDataLegend::SetIndexVisible(bool visible)
{
    mIndexTable->setVisible(visible);
}

void VNDataLegend::ClearHeaderHighlight()
{
    if (mHeader)
        mHeader->ClearHighlight();
}

// ---- selection ----

void VNDataLegend::OnContentSelectionChanged(ZTableSection&)
{
    if (mSuppressActivation)
        return;
    QVector<VNDataSetActivationItem> items;
    const QVector<ZTableSupport::CellRange>& ranges = mContent->GetSelectionRanges();
    // Only the first range is read. The counts are checked because a range may still be set when
    // the table has become empty.
    if (!ranges.isEmpty() && GetRowCount() > 0 && GetColumnCount() > 0) {
        ZTableSupport::Cell a = ranges.first().anchor;
        ZTableSupport::Cell b = ranges.first().far;
        // The ends are ordered by row only, and the columns are walked in whichever direction
        // leads to b. Anchor (3, 1) and far end (1, 2) become a = (1, 2) and b = (3, 1) with step
        // -1, so each of the rows 1 to 3 visits column 2, then 1.
        if (a.row > b.row)
            std::swap(a, b);
        const int step = a.column <= b.column ? 1 : -1;
        for (int row = a.row; row <= b.row; ++row) {
            for (int column = a.column;; column += step) {
                const ZTableSupport::CellInfo info = mContent->GetCellInfo(row, column);
                if (!info.token.GetEUID().isNull() && !info.token.GetDataSetID().isNull())
                    items << VNDataSetActivationItem(info.token, info.tag);
                // Tested after the cell is handled, so the end column is included and a range one
                // column wide still yields its cell.
                if (column == b.column)
                    break;
            }
        }
    }
    // Raised with an empty list too, which tells listeners that no data set is selected any more.
    DataSetsActivated.Raise(items);
}

void VNDataLegend::SelectDataSetCells(const ZDataToken& token, int key, bool select)
{
    ClearHeaderHighlight();
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (GetHeaderKey(column) != key)
            continue;
        for (int row = 0; row < GetRowCount(); ++row) {
            const ZDataToken cellToken = mContent->GetCellInfo(row, column).token;
            if (cellToken.GetEUID().isNull() || !TokensMatch(cellToken, token, MatchSourceAndDataSet))
                continue;
            // Selecting touches the matching cell, whereas ClearSelection names no cell and is not
            // limited to the match.
            if (select)
                mContent->SelectCell(row, column, false);
            else
                mContent->ClearSelection(true);
        }
    }
}

void VNDataLegend::ActivateDataSet(const ZDataToken& token, int key)
{
    mContent->ClearSelection(true);
    SelectDataSetCells(token, key, true);
    // Built from the arguments rather than the selection, so listeners hear of the data set even
    // if no cell matches it.
    DataSetsActivated.Raise({ VNDataSetActivationItem(token, key) });
}

void VNDataLegend::OnSectionCellEvent(ZTableSection&, const ZTableSupport::Cell&)
{
    LegendPressed.Raise(*this);
}

// ---- data model notices ----

void VNDataLegend::WatchDataSet(ZData::IDataInfo* dataSet, bool watch)
{
    const ZTwoArgDelegate name(this, &VNDataLegend::OnDataSetNameChanged);
    const ZTwoArgDelegate symbol(this, &VNDataLegend::OnDataSetSymbolChanged);
    // Removing before adding keeps one registration per data set, although ShowDataSetInColumn
    // calls this each time the same set is shown or its lock changes. Otherwise one rename would
    // be handled several times.
    dataSet->NameChanged.RemoveHandler(name);
    dataSet->SymbolChanged.RemoveHandler(symbol);
    if (watch) {
        dataSet->NameChanged.AddHandler(name);
        dataSet->SymbolChanged.AddHandler(symbol);
    }
}

void VNDataLegend::WatchMeasurement(ZData::IDataMeasurement* measurement, bool watch)
{
    const ZTwoArgDelegate name(this, &VNDataLegend::OnMeasurementNameChanged);
    const ZOneArgDelegate changed(this, &VNDataLegend::OnMeasurementChanged);
    measurement->NameChanged.RemoveHandler(name);
    measurement->DisplayTextChanged.RemoveHandler(changed);
    if (watch) {
        measurement->NameChanged.AddHandler(name);
        measurement->DisplayTextChanged.AddHandler(changed);
    }
}

void VNDataLegend::OnDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs&)
{
    // Rows are found by group and number, since the index text still shows the previous name.
    // Updating it also matters later, because ShowDataSetInColumn finds existing rows by that
    // text.
    const QPair<int, int> key = DataGroupOf(dataSet.GetToken());
    for (int row = 0; row < GetRowCount(); ++row) {
        if (GetRowRunKey(row) == key)
            mIndexTable->SetCellText(row, 0, dataSet.GetName());
    }
}

void VNDataLegend::OnDataSetSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args)
{
    // The measurement can have several columns, one per key, and each may show this data set, so
    // the search does not stop at the first hit.
    for (int column : FindColumnsOfMeasurement(dataSet.GetMeasurement())) {
        for (int row = 0; row < GetRowCount(); ++row) {
            if (mContent->GetCellInfo(row, column).token.GetDataSetID() != dataSet.GetID())
                continue;
            auto* delegate = qobject_cast<ZDataSymbolDelegate*>(mContent->GetCellWidget(row, column));
            if (!delegate)
                continue;
            delegate->mSymbolRenderer.Symbol() = args.mSymbol;
            delegate->mSymbolRenderer.MarkDirty();
            delegate->update();
        }
    }
    // Qt ignores update() on an item that HideCellItems has hidden, so the content is asked to
    // repaint as well.
    mContent->update();
}

void VNDataLegend::OnMeasurementNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs&)
{
    RefreshMeasurementName(source);
}

void VNDataLegend::OnMeasurementChanged(ZData::IDataSource& source)
{
    RefreshMeasurementName(source);
}

// Serves both measurement notices, since the header text can come from any of several names. It is
// recomputed from the measurement, not taken from the event, and goes to each matching column;
// sources that are not measurements are ignored.
void VNDataLegend::RefreshMeasurementName(ZData::IDataSource& source)
{
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    if (!measurement)
        return;
    for (int column : FindColumnsMatchingMeasurement(measurement))
        mHeader->SetCellText(0, column, MeasurementName(*measurement));
}
