/*
 * Shows the inputs of a data bundle as table columns and writes typed values back to their
 * sources. Each bound column stores an input index, and InputOf turns a column into that index for
 * reading, writing, formats, locks and exclusion. Typed values go through SetCellValue, which
 * sends failures to ReportRefusedWrite and successes to AfterCellWritten; a bulk edit puts off
 * realignment until EndBulkEdit. Event handlers refit formats, rows and the scroll range when a
 * source, data set or data type changes. Inserting and removing columns must keep the stored
 * indices in step with the bundle.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMemento.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNoticeItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timers/ZTimerElapsedEventArgs.h"

#include <QApplication>
#include <QCursor>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(dataContentTableLog, "velmarin.table.content")

using ZTableSupport::Cell;
using ZTableSupport::CellFormat;
using ZTableSupport::CellInfo;
using ZTableSupport::CellRange;

namespace {
constexpr int ValueTypeNumber = 1;
constexpr int ValueTypeText = 2;
constexpr int AlignLeftVCentre = 0x81;
constexpr int AlignCentre = 0x84;
// A data parameter whose values may not be edited in a table.
constexpr int32_t ParameterReadOnlyInTables = 0x100;
// Why a cell refused what was typed into it.
constexpr int NotANumberText = 11541;
constexpr int RefusedText = 11542;
constexpr int NoRunText = 11543;
constexpr int NotEmptiedText = 11544;

// Both ends are included. A type accepted here is subscribed to through the data parameter
// interface and takes its editability from the parameter's attributes.
bool IsDataParameterType(int32_t type)
{
    return type >= 1014 && type <= 1017;
}

const char* const InputElement = "DataInput";

// A selection range with its -2 bounds resolved and its corners ordered.
struct Span
{
    int firstRow, lastRow, firstColumn, lastColumn;
};

// Columns are cut to the table: a range over columns 2 to 9 in a table of 5 gives 2 to 4, and a
// table without columns gives a last column of -1, so loops over the span do not run. The last row
// is not cut here, so callers that read data limit it by the number of values.
Span SpanOf(const CellRange& range, int rows, int columns)
{
    const CellRange resolved = range.Resolved(rows, columns);
    const auto r = resolved.GetRowSpan();
    const auto c = resolved.GetColumnSpan();
    return { std::max(0, r.first), r.second, std::max(0, c.first), std::min(columns - 1, c.second) };
}
} // namespace

ZDataContentTable::ZDataContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle)
    : ZMergeableTableSection(parent, false, false)
    , mBundle(bundle)
    , mRefreshTimer(std::make_unique<ZTimer>())
{
    mRefreshTimer->SetInterval(RefreshIntervalMs);
    mRefreshTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataContentTable::OnRefreshTick));
    Subscribe(true);
    Refresh();
}

ZDataContentTable::~ZDataContentTable()
{
    mRefreshTimer->Stop();
    // A bundle that the repository let go of before this section has no events left to leave.
    ZDataRepository* repository = ZDataRepository::Instance();
    // Asked before anything is called on mBundle, since a bundle that was let go of may leave this
    // pointer dangling. The order of the tests also covers a table made without a bundle and a
    // repository that no longer exists.
    if (!mBundle || !repository || !repository->HoldsBundle(mBundle))
        return;
    // The data type handlers sit on the sources and not on the bundle, so they are taken off
    // column by column; SubscribeDataType passes over a null source.
    for (int column = 0; column < GetColumnCount(); ++column)
        SubscribeDataType(Bundle()->GetInputDataSource(InputOf(column)), false);
    Subscribe(false);
}

ZData::IDataBundle* ZDataContentTable::Bundle() const
{
    return mBundle;
}

// Gives -1 for a missing bundle, a column outside the table and a column not bound to a source. A
// result of 0 or more therefore also proves that mBundle is set, and many methods here use the
// bundle after testing nothing but this index.
int ZDataContentTable::InputOf(int column) const
{
    if (!mBundle || column < 0 || column >= GetColumnCount())
        return -1;
    const CellInfo info = GetColumnInfo(column);
    return info.source ? info.inputIndex : -1;
}

ZDataContentTable::Bounds ZDataContentTable::BoundsOf(const CellRange& range) const
{
    const Span span = SpanOf(range, GetRowCount(), GetColumnCount());
    return { span.firstRow, span.lastRow, span.firstColumn, span.lastColumn };
}

// ---- reading ----

ZTextValue ZDataContentTable::GetCellValue(int row, int column) const
{
    ZTextValue value;
    const int input = InputOf(column);
    if (input < 0 || row < 0)
        return value;
    // On an error the value is cleared, so whatever the bundle may have written before failing
    // does not reach the cell.
    if (mBundle->GetCellText(input, row, value) != ZData::NoError)
        value.Clear();
    return value;
}

QString ZDataContentTable::GetCellText(int row, int column) const
{
    // A column without an input is an ordinary table column, whose text the base section holds.
    if (InputOf(column) < 0)
        return ZMergeableTableSection::GetCellText(row, column);
    return GetCellValue(row, column).GetText();
}

bool ZDataContentTable::IsColumnEditable(int column) const
{
    // Two parties must agree: the column's format, whose flag FormatColumnForItsSource sets from
    // the kind of source, and the bundle for this input.
    const int input = InputOf(column);
    return input >= 0 && GetColumnFormat(column).editable && mBundle->IsInputEditable(input);
}

// The row plays no part: editing is allowed or refused for a column as a whole.
bool ZDataContentTable::IsCellEditable(int, int column) const
{
    return IsColumnEditable(column);
}

bool ZDataContentTable::IsRemovableKindColumn(int column) const
{
    const int input = InputOf(column);
    // An unbound column takes type 0, which matches none of the listed kinds, so the answer is
    // false without asking the bundle.
    const int type = input < 0 ? 0 : mBundle->GetInputDataSourceType(input);
    return type == 1000 || type == 1001 || type == 1007 || type == 1010;
}

bool ZDataContentTable::IsUserEnteredColumn(int column) const
{
    const int input = InputOf(column);
    return input >= 0 && mBundle->GetInputDataSourceType(input) == SourceTypeCodes::UserEnteredData;
}

// Works from a binding and not from a column number, and leaves color untouched when it returns
// false.
bool ZDataContentTable::GetColumnColor(const CellInfo& binding, QColor& color) const
{
    if (!binding.source || binding.inputIndex < 0)
        return false;
    ZData::IDataInfo* info = binding.source->GetInputDataInfo(binding.inputIndex);
    if (!info)
        return false;
    color = QColor::fromRgba(info->GetColor());
    return true;
}

bool ZDataContentTable::HasData() const
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int input = InputOf(column);
        if (input >= 0 && mBundle->GetInputNumberOfValues(input) > 0)
            return true;
    }
    return false;
}

int ZDataContentTable::CreateCopyIndexInput()
{
    return -1;
}

// ---- writing ----

void ZDataContentTable::SetCellText(int row, int column, const QString& text)
{
    ZTextValue value;
    value.SetText(text);
    if (text.isEmpty())
        value.Clear();
    SetCellValue(row, column, value);
}

// Stores one value in the column's source. It finds the measurement and its data set, chooses the
// index value, fills any gap above the row, and then clears, writes a number or writes text,
// depending on the text and the column's format. Each failing step ends the call, so
// AfterCellWritten runs only for a write that the bundle accepted.
void ZDataContentTable::SetCellValue(int row, int column, const ZTextValue& value)
{
    if (!IsColumnEditable(column) || row < 0)
        return;
    const int input = InputOf(column);
    ZData::IDataMeasurement* measurement = mBundle->GetInputMeasurement(input);
    const ZDataToken token = mBundle->GetInputToken(input);
    if (!measurement || !measurement->GetDataSet(token.GetDataSetID())) {
        qCInfo(dataContentTableLog) << "column" << column << "has no data set for its run; nothing written";
        // Emptying a cell that has no data set loses nothing, so only typed text is reported to
        // the user.
        if (!value.GetText().isEmpty())
            ReportRefusedWrite(row, column, ZData::NoDataConnection, value.GetText());
        return;
    }
    // A data parameter keeps its index value from the run it belongs to.
    int indexValue = row;
    // The cast also tells the two kinds of source apart: access stays null for sources that are
    // not data parameters. For a parameter whose run value at row 3 is 12, the value goes to row 3
    // with index value 12; without a set run value the row number serves as the index.
    auto* access = dynamic_cast<ZData::IDataParameterReferenceMeasurementAccess*>(measurement);
    if (access) {
        ZDataValue runValue;
        if (access->GetRunValue(row, runValue) == ZData::NoError && runValue.IsSet())
            indexValue = int(runValue.GetValue());
    }
    int result = ZData::NoError;
    const QString& text = value.GetText();
    // Clearing needs no filled gap, since it adds no row, and a data parameter is written without
    // filling.
    if (!text.isEmpty() && !access)
        result = FillEmptyRowsUpTo(input, row);
    if (result != ZData::NoError) {
        ReportRefusedWrite(row, column, result, text);
        return;
    }
    // Empty text is a clear and not a write of an empty value, whatever the column's value type;
    // both ends of the range are the same row.
    if (text.isEmpty()) {
        result = mBundle->ClearInputDataRange(input, row, row);
    } else if (GetColumnFormat(column).decimalAlignment) {
        // Numbers are typed in the form they are shown in.
        bool error = false;
        const double number = ZNumberFormatter::ParseNumberText(text.trimmed(), &error);
        // A typed number past the range of numbers reads as infinity: refused like other non-numbers.
        if (error || !std::isfinite(number)) {
            ReportRefusedWrite(row, column, ZData::InvalidValue, text.trimmed());
            return;
        }
        // Typed data that find their own format keep the text as typed, so that "1" shows as "1" and
        // not as the stored number's every decimal place.
        auto* typed = dynamic_cast<ZUserEnteredDataMeasurement*>(measurement);
        if (typed && typed->GetUserDataType() == ZUserEnteredDataMeasurement::AutomaticType
            && typed->GetAutoDetectNumberFormat())
            result = mBundle->SetInputStringAtIndex(input, row, text.trimmed(), indexValue);
        else
            result = mBundle->SetInputDataAtIndex(input, row, ZDataValue::MakeSet(number), indexValue);
    } else {
        result = mBundle->SetInputStringAtIndex(input, row, text, indexValue);
    }
    if (result != ZData::NoError) {
        ReportRefusedWrite(row, column, result, text);
        return;
    }
    AfterCellWritten(row, column);
}

// With 3 values present and row 6 asked for, unset values go to rows 3, 4 and 5, and row 6 is left
// to the caller. A row inside the data needs no filling. The first error ends the loop, and the
// rows filled before it stay filled.
int ZDataContentTable::FillEmptyRowsUpTo(int input, int row)
{
    for (int empty = std::max(0, mBundle->GetInputNumberOfValues(input)); empty < row; ++empty) {
        const int result = mBundle->SetInputDataAtIndex(input, empty, ZDataValue(), empty);
        if (result != ZData::NoError)
            return result;
    }
    return ZData::NoError;
}

void ZDataContentTable::ReportRefusedWrite(int row, int column, int result, const QString& text)
{
    qCWarning(dataContentTableLog) << "the data of column" << column << "refused the value for row" << row
                                   << "- result" << result;
    // The cell shows what the data holds, and the person who typed is told why at the cell.
    const QRectF cell = ComputeCellRect(row, column);
    update(cell);
    // Made at the first refusal and used again afterwards, so a new message takes the place of the
    // last one. The font is set each time because the table's font may have changed in between.
    if (!mNotice)
        mNotice = new ZNoticeItem(this);
    mNotice->setFont(GetFont());
    // Inside the part of the table that its display shows.
    QRectF visible = boundingRect();
    // The display's rectangle is in its own coordinates, so it is mapped into the table's before
    // the two are intersected; cell is in table coordinates as well.
    if (const QGraphicsItem* display = parentItem())
        visible &= mapRectFromItem(display, display->boundingRect());
    mNotice->Show(RefusalText(result, text), cell, visible);
}

// Picks the message by result code first and by text second. An empty text with another code means
// that a clear was refused, which is why callers that clear a range can leave the text out.
QString ZDataContentTable::RefusalText(int result, const QString& text)
{
    if (result == ZData::InvalidValue) {
        ZNumberFormatter example;
        example.SetFixedDecimals(1);
        // The sample number goes through the formatter, so the message shows it as the application
        // writes numbers. Passing both strings to one arg call replaces the places in a single
        // pass, so typed text that contains %2 is not itself filled in.
        return ZResourceManager::GetString(NotANumberText).arg(text, example.FormatValue(12.5));
    }
    if (result == ZData::NoDataConnection)
        return ZResourceManager::GetString(NoRunText);
    if (text.isEmpty())
        return ZResourceManager::GetString(NotEmptiedText);
    return ZResourceManager::GetString(RefusedText).arg(text);
}

void ZDataContentTable::AfterCellWritten(int row, int column)
{
    // In a bulk edit only the column is noted. Pasting 500 numbers into one column then costs one
    // realignment in EndBulkEdit and not 500, and EndBulkEdit repaints the whole table.
    if (mBulkEdit) {
        mBulkEditColumns.insert(column);
        return;
    }
    update(ComputeCellRect(row, column));
    if (GetColumnFormat(column).decimalAlignment)
        UpdateDecimalAlignment(column);
}

// Both row bounds are included. Text is written row by row through SetCellValue, so each row gets
// the same parsing, filling and reporting as a typed one; an empty value clears the whole range
// with a single bundle call.
void ZDataContentTable::SetCellValueRange(int firstRow, int lastRow, int column, const ZTextValue& value)
{
    if (!IsColumnEditable(column) || firstRow < 0 || lastRow < firstRow)
        return;
    if (!value.GetText().isEmpty()) {
        for (int row = firstRow; row <= lastRow; ++row)
            SetCellValue(row, column, value);
        return;
    }
    const int result = mBundle->ClearInputDataRange(InputOf(column), firstRow, lastRow);
    // No text is passed on, so RefusalText can tell that emptying was refused and not a typed
    // value.
    if (result != ZData::NoError)
        ReportRefusedWrite(firstRow, column, result);
    else
        AfterCellWritten(firstRow, column);
    update();
}

void ZDataContentTable::ClearCell(int row, int column)
{
    // The row is tested against the largest number of values in the bundle and not against this
    // column's own, so a row below a shorter column's data still reaches the bundle.
    if (!IsColumnEditable(column) || row < 0 || row >= mBundle->GetMaxNumberOfValues(true))
        return;
    const int result = mBundle->ClearInputDataRange(InputOf(column), row, row);
    if (result != ZData::NoError) {
        ReportRefusedWrite(row, column, result);
        return;
    }
    ResizeChangedRows(row, row);
    update(ComputeCellRect(row, column));
}

// Starts a group of writes that EndBulkEdit must close, since it also opens an update on the
// bundle. The mode is a flag and not a count, so the pairs are not meant to be nested.
void ZDataContentTable::BeginBulkEdit()
{
    mBulkEdit = true;
    mBulkEditColumns.clear();
    if (mBundle)
        mBundle->BeginUpdate();
}

void ZDataContentTable::EndBulkEdit()
{
    // The flag goes down before the collected columns are realigned, so a later write is handled
    // cell by cell again.
    mBulkEdit = false;
    QList<int> columns = mBulkEditColumns.values();
    // QSet gives its values in no fixed order; sorting makes the columns realign from left to
    // right.
    std::sort(columns.begin(), columns.end());
    for (int column : columns)
        if (GetColumnFormat(column).decimalAlignment)
            UpdateDecimalAlignment(column);
    mBulkEditColumns.clear();
    if (mBundle)
        mBundle->EndUpdate();
    update();
}

void ZDataContentTable::CollectSelectedCells(CellTable& table)
{
    // Without a bundle the limit is -1, so no row is visited. The limit also keeps a selection of
    // whole columns from recording every empty row of the table.
    const int lastRow = mBundle ? mBundle->GetMaxNumberOfValues(true) : -1;
    for (const CellRange& range : GetSelectionRanges()) {
        const int firstColumn = SpanOf(range, GetRowCount(), GetColumnCount()).firstColumn;
        const int lastColumn = SpanOf(range, GetRowCount(), GetColumnCount()).lastColumn;
        const int firstRow = SpanOf(range, GetRowCount(), GetColumnCount()).firstRow;
        const int last = std::min(lastRow, SpanOf(range, GetRowCount(), GetColumnCount()).lastRow);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Read-only columns are left out because RestoreCells writes through SetCellValue,
            // which would turn them away.
            if (!IsColumnEditable(column))
                continue;
            for (int row = firstRow; row <= last; ++row) {
                ZTableSupport::CellRecord record;
                record.value = GetCellValue(row, column);
                table.insert(Cell(row, column), record);
            }
        }
    }
}

void ZDataContentTable::RestoreCells(const CellTable& table)
{
    ZMergeableTableSection::RestoreCells(table);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Row by row within each column: a value past the end of the data only lands right after it.
    QList<Cell> cells = table.keys();
    // Cells given as row and column (5, 1), (0, 1), (3, 0) are written as (3, 0), (0, 1), (5, 1).
    // The keys of a hash come in no useful order, so the sort is what makes each column grow from
    // the top.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    BeginBulkEdit();
    for (const Cell& cell : qAsConst(cells))
        SetCellValue(cell.row, cell.column, table.value(cell).value);
    EndBulkEdit();
    QApplication::restoreOverrideCursor();
    update();
}

void ZDataContentTable::FinishCellEdit(bool commit, bool moveDown)
{
    if (IsEditing()) {
        // Ending an edit stops following the newest row, whether the text is committed or dropped.
        mFollowNewestRow = false;
        // A number the column cannot read becomes no undo step that looks done.
        const Cell cell = GetEditedCell();
        // Without an editor the text is empty, so the number test is passed over and the base
        // section decides alone.
        const QString text = GetCellEditor() ? GetCellEditor()->GetText().trimmed() : QString();
        bool error = false;
        if (commit && cell.IsValid() && !text.isEmpty() && GetColumnFormat(cell.column).decimalAlignment) {
            // The same test as in SetCellValue, made here before the base section commits. Typing
            // "abc" in a number column shows the notice and ends the edit as if it had been
            // cancelled.
            const double number = ZNumberFormatter::ParseNumberText(text, &error);
            if (error || !std::isfinite(number)) {
                ReportRefusedWrite(cell.row, cell.column, ZData::InvalidValue, text);
                commit = false;
            }
        }
    }
    ZMergeableTableSection::FinishCellEdit(commit, moveDown);
}

// ---- columns ----

void ZDataContentTable::AfterColumnsInserted(int position, int count)
{
    ZMergeableTableSection::AfterColumnsInserted(position, count);
    if (!mBundle)
        return;
    for (int column = position; column < position + count; ++column) {
        // The column keeps whatever index AddInput returns, so a column's number and its input
        // index need not be equal. InputOf leads from column to input, and FindColumnByInputIndex
        // leads back.
        const int input = mBundle->AddInput(ZDataToken());
        SetColumnInfo(column, CellInfo(mBundle, input));
    }
}

// Unbinds each column while the table still has it. The columns are handled one at a time, and
// every removal changes the indices of the remaining inputs, so InputOf is asked afresh for each
// column and the indices may not be gathered beforehand.
void ZDataContentTable::BeforeColumnsRemoved(int position, int count)
{
    ZMergeableTableSection::BeforeColumnsRemoved(position, count);
    if (!mBundle)
        return;
    for (int column = position; column < position + count; ++column) {
        const int removed = InputOf(column);
        if (removed < 0)
            continue;
        // The handler has to come off while the input still leads to its source; after RemoveInput
        // the same index may mean another input.
        SubscribeDataType(mBundle->GetInputDataSource(removed), false);
        mBundle->RemoveInput(removed);
        for (int other = 0; other < GetColumnCount(); ++other) {
            CellInfo info = GetColumnInfo(other);
            if (other == column || !info.source)
                continue;
            // The inputs above the removed one move down by one. If input 1 goes, a column on
            // input 2 now reads input 1, and a column on input 0 stays as it is.
            if (info.inputIndex > removed) {
                --info.inputIndex;
                SetColumnInfo(other, info);
            }
        }
        CellInfo gone = GetColumnInfo(column);
        // With no source, InputOf gives -1 for this column until the base section drops it, and
        // the renumbering for the next removed column passes over it.
        gone.source = nullptr;
        SetColumnInfo(column, gone);
    }
}

void ZDataContentTable::AfterColumnsRemoved(int position, int count)
{
    ZMergeableTableSection::AfterColumnsRemoved(position, count);
    update();
    UpdateScrollBar();
}

ZTableSupport::ColumnMemento* ZDataContentTable::GetColumnMemento(int column)
{
    ZTableSupport::ColumnMemento* memento = ZMergeableTableSection::GetColumnMemento(column);
    const int input = InputOf(column);
    // Adds the saved input to what the base section recorded. An unbound column gets no such
    // element, and SetColumnMemento takes its absence to mean that there is no data to load.
    if (input >= 0) {
        QDomElement element = memento->document.createElement(InputElement);
        mBundle->SaveInput(input, element);
        memento->document.appendChild(element);
    }
    return memento;
}

void ZDataContentTable::SetColumnMemento(const ZTableSupport::ColumnMemento& memento)
{
    SetColumnMemento(memento, true);
}

void ZDataContentTable::SetColumnMemento(const ZTableSupport::ColumnMemento& memento, bool restoreData)
{
    // The base part is restored in either case; restoreData only decides whether the saved input
    // is loaded too.
    ZMergeableTableSection::SetColumnMemento(memento);
    if (!mBundle || !restoreData)
        return;
    QDomElement element = memento.document.firstChildElement(InputElement);
    // The input is looked up from the column's present binding and not taken from the memento,
    // because its index may have moved since the column was saved.
    const int input = InputOf(memento.column);
    if (!element.isNull() && input >= 0)
        mBundle->LoadInput(input, element);
}

void ZDataContentTable::Save(QDomElement&)
{
}

void ZDataContentTable::Load(QDomElement&)
{
}

// ---- binding to the data sources ----

void ZDataContentTable::ApplyValueType(CellFormat& format, const ZData::IDataSource* source)
{
    // No source counts as type 0, which is neither number nor text: no decimal alignment, no
    // wrapping, centred. The other members of the format, such as editable, are left alone.
    const int valueType = source ? source->GetDataValueType() : 0;
    format.decimalAlignment = valueType == ValueTypeNumber;
    format.wordWrap = valueType == ValueTypeText;
    format.alignment = valueType == ValueTypeText ? AlignLeftVCentre : AlignCentre;
}

void ZDataContentTable::SubscribeDataType(ZData::IDataSource* source, bool subscribe)
{
    if (!source)
        return;
    const int32_t type = source->GetSourceType();
    if (type == SourceTypeCodes::UserEnteredData) {
        if (auto* user = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(source)) {
            const ZTwoArgDelegate handler(this, &ZDataContentTable::OnUserEnteredDataTypeChanged);
            // Removing before adding keeps one handler per source however often this is called.
            // With subscribe false the removal is all that happens.
            user->DataTypeChanged.RemoveHandler(handler);
            if (subscribe)
                user->DataTypeChanged.AddHandler(handler);
        }
    } else if (IsDataParameterType(type)) {
        if (auto* access = dynamic_cast<ZData::IDataParameterReferenceMeasurementAccess*>(source)) {
            const ZTwoArgDelegate handler(this, &ZDataContentTable::OnParameterDataTypeChanged);
            access->DataTypeChanged.RemoveHandler(handler);
            if (subscribe)
                access->DataTypeChanged.AddHandler(handler);
        }
    }
}

void ZDataContentTable::UpdateAutoRowHeight(bool resetWhenNoneWraps)
{
    bool anyWraps = false;
    for (int column = 0; column < GetColumnCount() && !anyWraps; ++column)
        anyWraps = GetColumnFormat(column).wordWrap;
    // The heights go back only when the caller asks for it. OnDataTypeChanged passes false, having
    // already sized the rows itself if its column stopped wrapping.
    if (!anyWraps && resetWhenNoneWraps)
        ResetRowHeights();
    SetAutoRowHeight(anyWraps);
}

// Moves the type subscription from the previous source to the present one and derives the column's
// format from it. The previous source may be null when nothing was bound before.
ZTableSupport::CellFormat ZDataContentTable::FormatColumnForItsSource(
    int column, int input, ZData::IDataSource* previous)
{
    SubscribeDataType(previous, false);
    CellFormat format = GetColumnFormat(column);
    // Read-only is the starting point, so an input without a source, or with a kind not handled
    // below, cannot be edited.
    format.editable = false;
    ZData::IDataSource* source = mBundle->GetInputDataSource(input);
    if (source) {
        ApplyValueType(format, source);
        const int32_t type = source->GetSourceType();
        if (type == SourceTypeCodes::UserEnteredData
            && dynamic_cast<ZData::IUserEnteredDataMeasurement*>(source)) {
            format.editable = true;
        } else if (IsDataParameterType(type)) {
            // Starting from 0 leaves a parameter editable when there is no parameter manager.
            // Attributes of 0x104 contain the 0x100 bit and make the column read-only; 0x004 does
            // not.
            int32_t attributes = 0;
            ZDataParameterManager* parameters = ZDataParameterManager::Instance();
            if (parameters)
                parameters->GetParameterAttributes(source->GetEUID(), attributes);
            format.editable = (attributes & ParameterReadOnlyInTables) == 0;
        }
        SubscribeDataType(source, true);
    }
    SetColumnFormat(column, format);
    if (format.decimalAlignment)
        UpdateDecimalAlignment(column);
    return format;
}

void ZDataContentTable::FormatColumnsForTheirSources()
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int input = InputOf(column);
        if (input >= 0 && mBundle->GetInputDataSource(input))
            FormatColumnForItsSource(column, input, nullptr);
    }
    UpdateAutoRowHeight(true);
    // The bundle found its rows without a change to announce: a column alone, or beside columns of
    // no data, is not aligned again after the open, so nothing else grows the rows or the scroll range.
    GrowRowsToData();
    UpdateScrollBar();
}

void ZDataContentTable::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    // The event names an input, not a column; an input that no column shows needs no refresh.
    const int column = FindColumnByInputIndex(args.mInput);
    if (column < 0)
        return;
    const CellFormat format = FormatColumnForItsSource(column, args.mInput, args.mPreviousSource);
    UpdateAutoRowHeight(true);

    const Cell current = GetCurrentCell();
    ZDataToken target;
    // Chooses where the selection lands. A followed manual target in this column wins and goes to
    // the target's row; an editable column without values starts at row 0, ready for typing;
    // otherwise the current row is kept, with -1 raised to 0. Without rows, only the first case
    // can select anything.
    if (mFollowManualTarget && IsActiveTargetColumn(column) && FirstTarget(target)) {
        SelectCell(target.GetRowIndex(), column, false);
        mFollowNewestRow = true;
    } else if (format.editable && mBundle->GetInputNumberOfValues(args.mInput) == 0 && GetRowCount() > 0) {
        SelectCell(0, column, false);
        EnsureCellVisible(0, column);
    } else if (GetRowCount() > 0) {
        SelectCell(std::max(0, current.row), column, false);
    }
    update();
    GrowRowsToData();
    UpdateScrollBar();
}

void ZDataContentTable::OnDataTypeChanged(ZData::IDataSource* source)
{
    if (!source)
        return;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int input = InputOf(column);
        ZData::IDataSource* shown = input >= 0 ? mBundle->GetInputDataSource(input) : nullptr;
        // Sources are compared by identifier and not by address, because for a data parameter the
        // handler passes the measurement behind the access object, which need not be the object
        // that the column is bound to.
        if (!shown || shown->GetEUID() != source->GetEUID())
            continue;
        CellFormat format = GetColumnFormat(column);
        const bool wrapped = format.wordWrap;
        ApplyValueType(format, source);
        SetColumnFormat(column, format);
        if (format.decimalAlignment)
            UpdateDecimalAlignment(column);
        // Rows made tall by wrapped text are fitted again before UpdateAutoRowHeight, which may
        // switch automatic heights off.
        if (wrapped && !format.wordWrap)
            AutoSizeRows();
        UpdateAutoRowHeight(false);
        update();
        return;
    }
}

void ZDataContentTable::OnUserEnteredDataTypeChanged(
    ZData::IUserEnteredDataMeasurement& measurement, ZData::ZDataTypeChangedEventArgs&)
{
    OnDataTypeChanged(&measurement);
}

void ZDataContentTable::OnParameterDataTypeChanged(
    ZData::IDataParameterReferenceMeasurementAccess& access, ZData::ZDataTypeChangedEventArgs&)
{
    OnDataTypeChanged(access.GetDataMeasurement());
}

void ZDataContentTable::OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    // Another run's rows: none of the followed run's is a floor, and none of its late rows is awaited.
    mNewestFollowedRow = -1;
    // The flag is read and lowered in one step, so the timer is stopped only if it was waiting for
    // the end of the run.
    if (std::exchange(mFollowsRunEnd, false))
        mRefreshTimer->Stop();
    const int column = FindColumnByInputIndex(args.mInput);
    if (column >= 0 && GetColumnFormat(column).decimalAlignment)
        UpdateDecimalAlignment(column);
    update();
    GrowRowsToData();
    UpdateScrollBar();
    if (HasVariableRowHeights())
        AutoSizeRows();
}

void ZDataContentTable::OnInputNumberFormatterChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    update();
    const int column = FindColumnByInputIndex(args.mInputIndex);
    // A new format can change the number of decimals shown, and with it the place of the decimal
    // point.
    if (column >= 0 && GetColumnFormat(column).decimalAlignment)
        UpdateDecimalAlignment(column);
}

// ---- formats, alignment and locks of the selection ----

QList<int> ZDataContentTable::SelectedColumns(bool firstRangeOnly) const
{
    // Each column appears once, in ascending order, even when ranges overlap. Ranges over columns
    // 3 to 5 and 2 to 3 give 2, 3, 4, 5, or 3, 4, 5 when only the first range counts.
    QList<int> columns;
    const auto& ranges = GetSelectionRanges();
    for (int i = 0; i < ranges.size() && (!firstRangeOnly || i == 0); ++i) {
        const int first = SpanOf(ranges.at(i), GetRowCount(), GetColumnCount()).firstColumn;
        const int last = SpanOf(ranges.at(i), GetRowCount(), GetColumnCount()).lastColumn;
        for (int column = first; column <= last; ++column)
            if (!columns.contains(column))
                columns.append(column);
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

bool ZDataContentTable::HasSelectedDecimalColumn() const
{
    for (int column : SelectedColumns(false))
        if (GetColumnFormat(column).decimalAlignment)
            return true;
    return false;
}

// Adds to the caller's hash without emptying it, and passes over unbound columns. The return value
// is the table's column count and not the number of formats added.
int ZDataContentTable::GetColumnNumberFormats(QHash<Cell, QPair<ZNumberFormatter, bool>>& formats)
{
    for (int column : SelectedColumns(false)) {
        ZNumberFormatter formatter;
        bool useDefault = false;
        if (GetColumnNumberFormat(column, formatter, useDefault))
            formats.insert(Cell(-2, column), qMakePair(formatter, useDefault));
    }
    return GetColumnCount();
}

void ZDataContentTable::SetColumnNumberFormat(int column, const ZNumberFormatter& formatter, bool useDefault)
{
    const int input = InputOf(column);
    if (input < 0)
        return;
    // The formatter is ignored when useDefault is set. The undo of a format change passes the flag
    // recorded beforehand, so a column that followed its default follows it again and does not
    // keep a fixed copy.
    if (useDefault)
        mBundle->ResetInputNumberFormatter(input);
    else
        mBundle->SetColumnFormatter(input, formatter);
    UpdateDecimalAlignment(column);
}

bool ZDataContentTable::GetColumnNumberFormat(int column, ZNumberFormatter& formatter, bool& useDefault) const
{
    const int input = InputOf(column);
    if (input < 0)
        return false;
    formatter = mBundle->GetColumnFormatter(input);
    useDefault = mBundle->IsInputUsingDefaultNumberFormat(input);
    return true;
}

// This is the format the bundle shows the column in, which can differ from the column's own format
// returned by GetColumnNumberFormat.
ZNumberFormatter ZDataContentTable::GetColumnShownNumberFormat(int column) const
{
    const int input = InputOf(column);
    return input < 0 ? ZNumberFormatter() : mBundle->GetColumnShownFormatter(input);
}

void ZDataContentTable::SetSelectedColumnsAlignmentMode(int mode)
{
    // Alignment and locking work on the first selection range only, whereas number formats cover
    // all ranges.
    for (int column : SelectedColumns(true)) {
        CellFormat format = GetColumnFormat(column);
        format.alignmentMode = mode;
        SetColumnFormat(column, format);
    }
    update();
}

void ZDataContentTable::SetSelectedColumnsAlignmentModes(const QList<int>& modes)
{
    // Each selected column gets its own recorded mode back, in column order.
    const QList<int> columns = SelectedColumns(true);
    // Modes are matched to columns by position, so the selection must be the one
    // GetSelectedColumnsAlignmentModes saw. For columns 2 to 4 and modes 0, 1, 0, column 3 gets 1.
    // If the lists differ in length, the extra entries are ignored.
    for (int index = 0; index < columns.size() && index < modes.size(); ++index) {
        CellFormat format = GetColumnFormat(columns.at(index));
        format.alignmentMode = modes.at(index);
        SetColumnFormat(columns.at(index), format);
    }
    update();
}

QList<int> ZDataContentTable::GetSelectedColumnsAlignmentModes() const
{
    QList<int> modes;
    for (int column : SelectedColumns(true))
        modes.append(GetColumnFormat(column).alignmentMode);
    return modes;
}

void ZDataContentTable::LockColumnData(bool lock)
{
    for (int column : SelectedColumns(true)) {
        const int input = InputOf(column);
        if (input < 0)
            continue;
        if (lock)
            mBundle->LockInput(input);
        else
            mBundle->UnlockInput(input);
    }
    update();
}

// A column counts as locked unless its input is tracking, so an unbound column counts as locked
// too. All locked gives true; all tracking gives false; one of each gives false with mixed set.
// With no selected column, both answers are false.
bool ZDataContentTable::AreSelectedColumnsLocked(bool& mixed) const
{
    bool anyLocked = false;
    bool anyTracking = false;
    for (int column : SelectedColumns(true)) {
        const int input = InputOf(column);
        if (input >= 0 && mBundle->IsInputTracking(input))
            anyTracking = true;
        else
            anyLocked = true;
    }
    mixed = anyLocked && anyTracking;
    return anyLocked && !anyTracking;
}

// ---- exclusion, inclusion, removal ----

void ZDataContentTable::ForEachRangeInputs(const std::function<void(const QVector<int>&)>& action) const
{
    // The action runs once per range, not once for the whole selection: ranges over columns 1 to 2
    // and column 5 make two calls. It is not called for a range without bound columns, so the
    // actions can use mBundle without testing it.
    for (const CellRange& range : GetSelectionRanges()) {
        QVector<int> inputs;
        const int first = SpanOf(range, GetRowCount(), GetColumnCount()).firstColumn;
        const int last = SpanOf(range, GetRowCount(), GetColumnCount()).lastColumn;
        for (int column = first; column <= last; ++column)
            if (InputOf(column) >= 0)
                inputs.append(InputOf(column));
        if (!inputs.isEmpty())
            action(inputs);
    }
}

void ZDataContentTable::ExcludeCells(const QList<Cell>& cells)
{
    // The cells become ranges of one row each and go to the bundle in a single call. A filled list
    // means that InputOf found an input, so mBundle is set.
    QVector<ZData::IDataBundlenD::RowRange> ranges;
    for (const Cell& cell : cells)
        if (InputOf(cell.column) >= 0 && cell.row >= 0)
            ranges.append({ InputOf(cell.column), cell.row, cell.row });
    if (!ranges.isEmpty())
        mBundle->ExcludeDataRanges(ranges);
}

namespace {
// Copies the table's row records into the bundle's own range type; any type with input, first and
// last will do.
template <typename Rows> QVector<ZData::IDataBundlenD::RowRange> AsRowRanges(const QVector<Rows>& rows)
{
    QVector<ZData::IDataBundlenD::RowRange> ranges;
    for (const Rows& each : rows)
        ranges.append({ each.input, each.first, each.last });
    return ranges;
}
} // namespace

// Turns the selection into one row range per range and bound column, each cut to that input's own
// number of values. With 10 values, rows 4 to 20 become 4 to 9, and rows 12 to 20 give nothing.
// With wholeColumns the rows are 0 to 9, and an empty input, whose last row is -1, is left out.
QVector<ZDataContentTable::InputRows> ZDataContentTable::SelectedInputRows(bool wholeColumns) const
{
    QVector<InputRows> ranges;
    for (const CellRange& range : GetSelectionRanges()) {
        const Span span = SpanOf(range, GetRowCount(), GetColumnCount());
        for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
            const int input = InputOf(column);
            if (input < 0)
                continue;
            const int count = mBundle->GetInputNumberOfValues(input);
            const int firstRow = wholeColumns ? 0 : span.firstRow;
            const int lastRow = wholeColumns ? count - 1 : std::min(count - 1, span.lastRow);
            if (lastRow >= firstRow)
                ranges.append({ input, firstRow, lastRow });
        }
    }
    return ranges;
}

// Goes over the same rows that IncludeSelectedData would include with the same flag, so the list
// shows which cells that call would affect. Cells are appended, and the result is also true if the
// list already held some.
bool ZDataContentTable::CollectExcludedCells(QList<Cell>& cells, bool wholeColumns) const
{
    constexpr uint32_t Excluded = 0x20000;
    for (const auto& rows : SelectedInputRows(wholeColumns)) {
        const int column = FindColumnByInputIndex(rows.input);
        for (int row = rows.first; row <= rows.last; ++row)
            if (GetCellValue(row, column).GetAttribute() & Excluded)
                cells.append(Cell(row, column));
    }
    return !cells.isEmpty();
}

void ZDataContentTable::ExcludeSelectedData()
{
    // The rows come from the table's selection here, unlike in ExcludeAllHighlightedData.
    const QVector<ZData::IDataBundlenD::RowRange> ranges = AsRowRanges(SelectedInputRows(false));
    if (!ranges.isEmpty())
        mBundle->ExcludeDataRanges(ranges);
}

void ZDataContentTable::ExcludeAllHighlightedData()
{
    // The table supplies only the inputs; which of their values are selected is for the bundle to
    // decide.
    ForEachRangeInputs([this](const QVector<int>& inputs) { mBundle->ExcludeSelectedData(inputs); });
}

void ZDataContentTable::UndoExclusion()
{
    // The bundle keeps what is needed to undo, so the present table selection does not matter.
    if (mBundle)
        mBundle->UndoExcludeData();
}

void ZDataContentTable::IncludeSelectedData(bool wholeColumns)
{
    const QVector<ZData::IDataBundlenD::RowRange> ranges = AsRowRanges(SelectedInputRows(wholeColumns));
    if (!ranges.isEmpty())
        mBundle->IncludeDataRanges(ranges);
}

void ZDataContentTable::UndoInclusion()
{
    if (mBundle)
        mBundle->UndoIncludeData();
}

void ZDataContentTable::RemoveAllExcludedData()
{
    // The selected rows are not passed on, so a selection of a few cells stands for the whole
    // inputs of its columns.
    ForEachRangeInputs([this](const QVector<int>& inputs) { mBundle->DeleteExcludedData(inputs); });
}

void ZDataContentTable::RemoveAllHighlightedData()
{
    ForEachRangeInputs([this](const QVector<int>& inputs) { mBundle->DeleteSelectedData(inputs); });
}

bool ZDataContentTable::ConfirmRemoveData(const QString&)
{
    // Agrees without asking anyone, and the message goes unused.
    return true;
}

void ZDataContentTable::RecoverRemovedData()
{
    if (mBundle)
        mBundle->UndoDeleteData();
}

// ---- entry direction ----

void ZDataContentTable::OnCellTextEditEnterPressed()
{
    // Learns the direction of entry from two successive Enter presses. After (2, 1), an Enter at
    // (3, 1) means down, 1, and one at (2, 2) means across, 0. Any other step keeps the direction
    // in use.
    const Cell current = GetEditedCell().IsValid() ? GetEditedCell() : GetCurrentCell();
    // With one visible row there is nothing to go down to, so entry runs across whatever came
    // before.
    if (GetVisibleRowCount() == 1) {
        mEntryDirection = 0;
    } else if (mLastEnteredCell.IsValid()) {
        if (mLastEnteredCell.column == current.column && mLastEnteredCell.row < current.row)
            mEntryDirection = 1;
        else if (mLastEnteredCell.row == current.row && mLastEnteredCell.column < current.column)
            mEntryDirection = 0;
    }
    // Stored after the comparison, which needs the cell of the Enter before this one.
    mLastEnteredCell = current;
    ZMergeableTableSection::OnCellTextEditEnterPressed();
}

void ZDataContentTable::MoveToNextEntryCell()
{
    const Cell current = GetCurrentCell();
    if (!current.IsValid())
        return;
    // Going down takes the next row without looking at editability; only the way across searches
    // for a suitable column.
    Cell next(current.row + 1, current.column);
    if (mEntryDirection == 0) {
        const int columns = GetColumnCount();
        next = current;
        // The search wraps into the next row. With 4 columns and the current cell at (2, 3), step
        // 1 gives index 4, which is row 3, column 0. The last step is the same column one row
        // down, so each column is tried once.
        for (int step = 1; step <= columns; ++step) {
            const int index = current.column + step;
            const int row = current.row + index / columns;
            const int column = index % columns;
            // Read-only data columns are skipped, while columns without an input do count as
            // stops. If nothing qualifies, next is still the current cell.
            if (InputOf(column) < 0 || IsColumnEditable(column)) {
                next = Cell(row, column);
                break;
            }
        }
    }
    SelectCell(next.row, next.column, false);
    UpdateScrollBar();
    EnsureCellVisible(next.row, next.column);
}
