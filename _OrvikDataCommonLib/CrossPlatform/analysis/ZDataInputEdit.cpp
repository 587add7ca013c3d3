/*
 * Puts a checking layer in front of the ZDataAdapter editing calls. An edit first passes a guard
 * on connection, source type and rows, then, where a value is written, a check of that value, and
 * then goes to the base class method that does the work. The base class's result code comes back
 * to the caller unchanged, and most methods pass it through one logging helper on the way. The
 * order matters: the value checks read mSource, so they rely on the connection test having passed.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDebug>
#include <QVariant>

#include <cmath>

// Edits come from the display: rows, counts and texts that a person typed or a file held. A guard
// answers its code without touching the data set; what the upstream refuses is logged.

namespace {
// Sources whose values are made, not measured: never edited.
constexpr int32_t EditTimeSourceType = 1002;
constexpr int32_t EditIndexSourceType = 1006;
// A run's or a trial's parameter: an empty text is the parameter's empty value.
constexpr int32_t EditRunParameterSourceType = 1014;
constexpr int32_t EditTrialParameterSourceType = 1015;
// Value kind of sources that hold texts as they were typed.
constexpr int32_t EditTextValueKind = 2;
constexpr int32_t EditMixedValueKind = 3;

// The cast to a signed number shows in the log: a row of 2147483648 or more prints as negative, so
// 4294967295 reads as -1.
QString EditedRowText(uint32_t row)
{
    return QString::number(int32_t(row));
}

// One debug line: the pattern's %1 is the code's number, %2 its name, %3 and %4 the rows or the id.
uint32_t LogInputEditFailure(
    const char* pattern, uint32_t code, const QString& third, const QString& fourth = QString())
{
    // Success passes through silently, so callers can wrap the base call in this function and
    // return its result directly.
    if (code == ZData::NoError)
        return code;
    QString line = QString::fromLatin1(pattern);
    // The texts are filled in by one call, so a percent sign inside an error name is not taken for
    // a place marker. A null fourth text, the default, selects the three-text form; the row texts
    // come from QString::number and are not null.
    line = fourth.isNull() ? line.arg(QString::number(code), ZData::DataErrorName(code), third)
                           : line.arg(QString::number(code), ZData::DataErrorName(code), third, fourth);
    qDebug().noquote() << line;
    return code;
}
} // namespace

// Callers test the returned code as a condition, so NoError has to stay 0 and the refusing codes
// nonzero. A missing connection is answered before the source type is looked at.
uint32_t ZDataInput::ConnectionGuard()
{
    if (!IsConnected())
        return ZData::NoDataConnection;
    return IsEditRefusedBySource() ? uint32_t(ZData::InvalidOperation) : uint32_t(ZData::NoError);
}

bool ZDataInput::IsEditRefusedBySource() const
{
    const int32_t type = GetSourceType();
    return type == EditTimeSourceType || type == EditIndexSourceType;
}

// Row check for setting and inserting. With 5 rows, index 5 is accepted as an append and 6 is
// refused. NoIndex is turned away first, before the connection is tested.
uint32_t ZDataInput::EditGuard(uint32_t index)
{
    if (index == ZData::NoIndex)
        return ZData::InvalidIndex;
    if (const uint32_t refused = ConnectionGuard())
        return refused;
    // A row at the count appends; one further would leave a gap.
    return index > GetCount() ? uint32_t(ZData::InvalidIndex) : uint32_t(ZData::NoError);
}

// Both ends are inclusive and must exist already: with 5 rows, 0 to 4 passes and 0 to 5 is
// refused. Since first is not above last, testing last against the count covers both. An empty
// data set has no valid range.
uint32_t ZDataInput::RangeGuard(uint32_t first, uint32_t last)
{
    if (first == ZData::NoIndex || last == ZData::NoIndex || last < first)
        return ZData::InvalidIndex;
    if (const uint32_t refused = ConnectionGuard())
        return refused;
    return last >= GetCount() ? uint32_t(ZData::InvalidIndex) : uint32_t(ZData::NoError);
}

// An unset value passes, as it stands for a row without a value. Infinity and not-a-number are
// refused.
uint32_t ZDataInput::CheckEditedValue(const ZDataValue& value)
{
    if (value.IsUnset())
        return ZData::NoError;
    return std::isfinite(value.GetValue()) ? uint32_t(ZData::NoError) : uint32_t(ZData::InvalidValue);
}

// Uses mSource without a null test, so EditGuard has to run first, as both callers do. Sources of
// the text and mixed kinds take whatever comes, an empty text included; the rest need a finite
// number.
uint32_t ZDataInput::CheckEditedText(const QVariant& value) const
{
    const int32_t kind = mSource->GetDataValueType();
    if (kind == EditTextValueKind || kind == EditMixedValueKind)
        return ZData::NoError;
    // A variant that holds no text must convert to a number by itself. An invalid QVariant fails
    // that conversion and is refused.
    if (value.type() != QVariant::String) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && std::isfinite(number) ? uint32_t(ZData::NoError) : uint32_t(ZData::InvalidValue);
    }
    // A number must be there, written with the separators it is shown with: the data set would store
    // an empty text as 0.
    const QString text = value.toString();
    // Blanks alone count as empty. For the two parameter source types this is a legal value;
    // elsewhere it is refused here, before the number parser sees it.
    if (text.trimmed().isEmpty()) {
        const int32_t type = GetSourceType();
        return type == EditRunParameterSourceType || type == EditTrialParameterSourceType
            ? uint32_t(ZData::NoError)
            : uint32_t(ZData::InvalidValue);
    }
    double number = 0.0;
    return ZNumberFormatter::ParseTypedNumberText(text, number) && std::isfinite(number)
        ? uint32_t(ZData::NoError)
        : uint32_t(ZData::InvalidValue);
}

uint32_t ZDataInput::SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    if (const uint32_t refused = EditGuard(index))
        return refused;
    if (const uint32_t refused = CheckEditedText(value))
        return refused;
    // The base method is named in full because a plain SetVariantAt would call this method again.
    // The row goes to the log after the call, with the code it returned.
    return LogInputEditFailure(
        "ZDataInput::SetDataAtIndex: Error adding/modifying string data, error(%1) = %2, "
        "index = %3",
        ZDataAdapter::SetVariantAt(index, independent, value), EditedRowText(index));
}

// The dependent value is the one checked; the independent value is handed on as it came.
uint32_t ZDataInput::SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    if (const uint32_t refused = EditGuard(index))
        return refused;
    if (const uint32_t refused = CheckEditedValue(dependent))
        return refused;
    return LogInputEditFailure(
        "ZDataInput::SetDataAtIndex: Error adding/modifying data, error(%1) = %2, index = %3",
        ZDataAdapter::SetValueAt(index, independent, dependent), EditedRowText(index));
}

// Accepts the same rows and texts as SetVariantAt, so an index equal to the count is valid here
// too. The log line tells the two apart by its InsertDataAtIndex label.
uint32_t ZDataInput::WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    if (const uint32_t refused = EditGuard(index))
        return refused;
    if (const uint32_t refused = CheckEditedText(value))
        return refused;
    return LogInputEditFailure(
        "ZDataInput::InsertDataAtIndex: Error adding/modifying string data, error(%1) = %2, "
        "beforeIndex = %3",
        ZDataAdapter::WriteVariantAt(index, independent, value), EditedRowText(index));
}

uint32_t ZDataInput::WriteValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    if (const uint32_t refused = EditGuard(index))
        return refused;
    if (const uint32_t refused = CheckEditedValue(dependent))
        return refused;
    return LogInputEditFailure(
        "ZDataInput::InsertDataAtIndex: Error inserting data, error(%1) = %2, beforeIndex = %3",
        ZDataAdapter::WriteValueAt(index, independent, dependent), EditedRowText(index));
}

// Bounds are inclusive, as RangeGuard reads them, and are passed on unchanged.
uint32_t ZDataInput::ClearRange(uint32_t first, uint32_t last)
{
    if (const uint32_t refused = RangeGuard(first, last))
        return refused;
    return LogInputEditFailure(
        "ZDataInput::ClearDataRangeAtIndex: Error clearing data range, error(%1) = %2, "
        "begin index = %3, end index = %4",
        ZDataAdapter::ClearRange(first, last), EditedRowText(first), EditedRowText(last));
}

// When the guard refuses, the method returns before id is touched, so the caller must look at the
// code before using id.
uint32_t ZDataInput::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record)
{
    if (const uint32_t refused = RangeGuard(first, last))
        return refused;
    return LogInputEditFailure(
        "ZDataInput::DeleteDataRangeAtIndex: Error deleting data range, error(%1) = %2, "
        "begin index = %3, end index = %4",
        ZDataAdapter::DeleteData(id, first, last, record), EditedRowText(first), EditedRowText(last));
}

// The id is reset first, so an empty list or a refusal by the guard leaves it null. An empty list
// counts as success.
uint32_t ZDataInput::DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record)
{
    id = QUuid();
    if (ranges.isEmpty())
        return ZData::NoError;
    // One test covers the whole list, which holds only if the ranges are in ascending order.
    // Ranges 2 to 3 and 7 to 9 are tested as 2 to 9 and need at least 10 rows.
    if (const uint32_t refused = RangeGuard(ranges.first().mFirst, ranges.last().mLast))
        return refused;
    const uint32_t result = ZDataAdapter::DeleteRanges(id, ranges, record);
    // Refused as a whole, the ranges are the caller's to delete one by one: no failure yet.
    if (result == ZData::InvalidOperation)
        return result;
    return LogInputEditFailure("ZDataInput::DeleteRanges: Error deleting %3 data ranges, error(%1) = %2",
        result, QString::number(ranges.size()));
}

// There are no rows to check, as the id names the deletion to undo; the connection and source type
// tests still apply.
uint32_t ZDataInput::RecoverDeletion(const QUuid& id)
{
    if (const uint32_t refused = ConnectionGuard())
        return refused;
    return LogInputEditFailure(
        "ZDataInput::RecoverDeletedDataBlock: Error deleting data range, error(%1) = %2, "
        "transaction ID = %3",
        ZDataAdapter::RecoverDeletion(id), id.toString());
}

// Tests the connection but not the source type, and hands the base class's code back without a log
// line.
uint32_t ZDataInput::RecoverExclusion(const QUuid& id)
{
    if (!IsConnected())
        return ZData::NoDataConnection;
    return ZDataAdapter::RecoverExclusion(id);
}

// Goes through the same range test as a deletion, so time and index sources are refused here as
// well.
uint32_t ZDataInput::ExludeData(QUuid& id, uint32_t first, uint32_t last)
{
    if (const uint32_t refused = RangeGuard(first, last))
        return refused;
    return LogInputEditFailure("ZDataInput::ExludeData: Error excluding data range, error(%1) = %2, "
                               "begin index = %3, end index = %4",
        ZDataAdapter::ExcludeRange(id, first, last), EditedRowText(first), EditedRowText(last));
}

uint32_t ZDataInput::IncludeData(QUuid& id, uint32_t first, uint32_t last)
{
    if (const uint32_t refused = RangeGuard(first, last))
        return refused;
    // The line names the excluding operation, as the logs always have.
    return LogInputEditFailure("ZDataInput::ExludeData: Error including data range, error(%1) = %2, "
                               "begin index = %3, end index = %4",
        ZDataAdapter::IncludeRange(id, first, last), EditedRowText(first), EditedRowText(last));
}
