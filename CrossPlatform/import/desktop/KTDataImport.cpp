/*
 * Reads one data source of an older file: the definition child gives the name and columns, then
 * each value set gives a run with its colour, symbol and rows. ImportData keeps to that order
 * because the column count fixes how many doubles a row holds. The base class only parses; it
 * passes the results to AddDataSet, then AppendRow or AppendRows, then FinishDataSet, which
 * derived kinds override to store them. The base AddDataSet refuses every value set, so without an
 * override no rows are read and mValueSets stays empty.
 */
#include "CrossPlatform/import/desktop/KTDataImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/RecordEntry.h"
#include "CrossPlatform/import/container/ZString.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QColor>
#include <QDebug>
#include <QtEndian>

namespace {

enum KtSourceRecord : uint16_t { KtDefinitionChild = 14 };
enum KtDefinitionRecord : uint16_t {
    KtNameRecord = 1,
    KtUnitOverrideRecord = 3,
    KtColumnCountRecord = 4,
    KtValueSetChild = 5,
    KtRunNumberRecord = 6,
    KtColumnNameRecord = 8,
    KtColumnUnitsRecord = 9,
    KtHeaderNumberRecord = 14
};
enum KtValueSetRecord : uint16_t {
    KtColorIndexRecord = 3,
    KtSymbolRecord = 4,
    KtValueSetNameRecord = 5,
    KtRowRecord = 11,
    KtRedRecord = 12,
    KtGreenRecord = 13,
    KtBlueRecord = 14
};
constexpr int32_t KtLongestName = 256;

} // namespace

KTDataImport::KTDataImport(int32_t kind, const QString& keyName, KT19ImportContext& context)
    : mKind(kind)
    , mKeyName(keyName)
    , mContext(context)
{
}

KTDataImport::~KTDataImport() = default;

int32_t KTDataImport::ImportData(Compartment& source)
{
    std::unique_ptr<Compartment> definition;
    const int32_t result = source.GetChild(KtDefinitionChild, definition, 1);
    if (result != Compartment::Ok || !definition) {
        qDebug().noquote() << "KTDataImport::ImportData : data source" << mKeyName << "has no definition";
        KTRead::Clear(source);
        // An Ok result without a child still has to reach the caller as a failure, so
        // ChildNotConstructed takes its place.
        return result != Compartment::Ok ? result : int32_t(Compartment::ChildNotConstructed);
    }
    ReadDefinition(*definition);
    ReadValueSets(*definition);
    return 0;
}

bool KTDataImport::ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>&)
{
    return true;
}

void KTDataImport::WriteDataSource(QDomElement&)
{
}

int32_t KTDataImport::GetUnitId(int32_t) const
{
    return -1;
}

QUuid KTDataImport::GetAxisSourceEuid(int32_t) const
{
    return QUuid();
}

bool KTDataImport::AddDataSet(ValueSet&)
{
    return false;
}

void KTDataImport::AppendRow(int32_t, const double*, int32_t, int32_t)
{
}

// Splits the block into single AppendRow calls, so a kind that overrides only AppendRow still
// receives rows read in stretches. The stride counts doubles and may exceed count, which skips
// what lies between two rows.
void KTDataImport::AppendRows(
    int32_t index, const double* values, int32_t count, int32_t stride, int32_t rows, int32_t row)
{
    for (int32_t r = 0; r < rows; ++r)
        AppendRow(index, values + ptrdiff_t(r) * stride, count, row + r);
}

void KTDataImport::FinishDataSet(int32_t, int32_t)
{
}

void KTDataImport::ReadDefinition(Compartment& definition)
{
    mName = KTRead::TextOr(definition, KtNameRecord, 1, KtLongestName);
    mUnitOverride = KTRead::IntOr(definition, KtUnitOverrideRecord) != 0;
    const int32_t count = KTRead::Clamp(
        KTRead::IntOr(definition, KtColumnCountRecord), KT19ImportContext::MaximumColumns, "columns");
    const int32_t header = KTRead::IntOr(definition, KtHeaderNumberRecord);
    mColumns.reserve(size_t(count));
    // Column records are numbered from 1, mColumns from 0. All columns get the definition's one
    // header number, and mUnitId stays -1 here.
    for (int32_t i = 1; i <= count; ++i) {
        Column column;
        column.mName = KTRead::TextOr(definition, KtColumnNameRecord, i, KtLongestName);
        column.mUnits = KTRead::TextOr(definition, KtColumnUnitsRecord, i, KtLongestName);
        column.mHeaderNumber = header;
        mColumns.push_back(column);
    }
}

uint32_t KTDataImport::ColorOfIndex(int32_t index)
{
    static const QRgb table[9] = { qRgb(222, 0, 0), qRgb(0, 171, 0), qRgb(0, 0, 222), qRgb(255, 102, 51),
        qRgb(150, 0, 200), qRgb(125, 0, 0), qRgb(0, 80, 0), qRgb(0, 0, 85), qRgb(224, 0, 224) };
    // Widening to 64 bits first decides where negative indexes land: -1 becomes 2^64 - 1, which
    // leaves 6 modulo 9, while 32 bits would leave 3. Index 10 gives entry 1.
    return table[uint64_t(int64_t(index)) % 9u];
}

// Components that are all present and not all 0 are used directly. If one is missing, the colour
// index decides. If all three are 0, or there is no index either, the next automatic colour is
// taken, so a stored 0, 0, 0 does not come out as black even when an index is present.
void KTDataImport::ReadColor(Compartment& valueSet, ValueSet& values)
{
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    const bool all = KTRead::Int(valueSet, KtRedRecord, red) && KTRead::Int(valueSet, KtGreenRecord, green)
        && KTRead::Int(valueSet, KtBlueRecord, blue);
    int32_t index = 0;
    if (all && (red != 0 || green != 0 || blue != 0))
        values.mColor = qRgb(red & 0xFF, green & 0xFF, blue & 0xFF);
    else if (!all && KTRead::Int(valueSet, KtColorIndexRecord, index))
        values.mColor = ColorOfIndex(index);
    else
        values.mColor = ZDataSymbol::NextAutomaticColor();
}

void KTDataImport::ReadValueSets(Compartment& definition)
{
    int32_t index = 0;
    for (int32_t a = 1;; ++a) {
        std::unique_ptr<Compartment> valueSet = KTRead::Child(definition, KtValueSetChild, a);
        if (!valueSet)
            break;
        if (a > KT19ImportContext::MaximumValueSets) {
            qDebug().noquote() << "KTDataImport::ReadValueSets : more than"
                               << KT19ImportContext::MaximumValueSets << "value sets in" << mKeyName
                               << "; the rest are left out";
            break;
        }
        ValueSet values;
        // The run numbers are held by the definition, not by the value set: instance a belongs to
        // value set a, counting refused sets too.
        values.mRunNumber = KTRead::IntOr(definition, KtRunNumberRecord, 0, a);
        int16_t letter = 0;
        QString text;
        // The symbol may be stored as a number or as text; only the first character of a text
        // counts.
        if (KTRead::Short(*valueSet, KtSymbolRecord, letter))
            values.mSymbol = char16_t(letter);
        else if (KTRead::Text(*valueSet, KtSymbolRecord, text) && !text.isEmpty())
            values.mSymbol = text.at(0).unicode();
        values.mName = KTRead::TextOr(*valueSet, KtValueSetNameRecord, 1, KtLongestName);
        ReadColor(*valueSet, values);
        // Passed by reference so that an override can set mRunEuid before the copy goes into
        // mValueSets. A refused set uses up no index: if the second of three is refused, the
        // others get 0 and 1.
        if (!AddDataSet(values))
            continue;
        // The rows are delivered before the set is added, so while AppendRow and FinishDataSet
        // run, mValueSets does not yet hold the entry for this index.
        ReadRows(*valueSet, index);
        mValueSets.push_back(values);
        ++index;
    }
}

void KTDataImport::ReadRows(Compartment& valueSet, int32_t index)
{
    int32_t rows = 0;
    // A false return leaves rows at 0, so the loop below starts with the first row.
    if (!ReadRowsAtOnce(valueSet, index, rows)) {
        const uint32_t count = uint32_t(mColumns.size());
        std::vector<double> row(std::max<uint32_t>(count, 1u));
        while (rows < KT19ImportContext::MaximumRows
            && valueSet.GetDoubleArray(KtRowRecord, count, row.data(), rows + 1) == Compartment::Ok) {
            AppendRow(index, row.data(), int32_t(count), rows);
            ++rows;
        }
    }
    if (rows == KT19ImportContext::MaximumRows)
        qDebug().noquote() << "KTDataImport::ReadValueSets : rows of" << mKeyName << "cut at" << rows;
    KTRead::Clear(valueSet);
    FinishDataSet(index, rows);
}

// Works in two passes. The first collects the position of every row and gives up, before anything
// is appended, if a row entry has another type or length or is kept. The second joins neighbouring
// rows and reads them together.
bool KTDataImport::ReadRowsAtOnce(Compartment& valueSet, int32_t index, int32_t& rows)
{
    // One read for each stretch of rows that lie one after another in the file, instead of a seek
    // and a read for every row. Anything unusual goes row by row.
    const uint32_t count = uint32_t(mColumns.size());
    const uint32_t rowBytes = count * uint32_t(sizeof(double));
    // The next row's header lies between two rows: with two columns a row is 16 bytes and the
    // stride 24.
    const uint32_t stride = rowBytes + Compartment::RecordHeaderLength;
    if (count < 2 || valueSet.GetStatus() != Compartment::Ok)
        return false;
    std::vector<uint32_t> positions;
    for (size_t i = 0; i < valueSet.GetEntryCount(); ++i) {
        const RecordEntry entry = valueSet.GetEntry(i);
        if (entry.mId != int16_t(KtRowRecord))
            continue;
        if (entry.mType != Compartment::TypeDoubleArray || entry.mLength != rowBytes || entry.IsKept())
            return false;
        // One entry can stand for mExtra further rows behind its first, each one stride on; an
        // mExtra of 0 means a single row.
        for (uint32_t k = 0; k <= entry.mExtra; ++k)
            positions.push_back(uint32_t(entry.GetDataPosition() + uint64_t(k) * stride));
    }
    if (positions.size() > size_t(KT19ImportContext::MaximumRows))
        positions.resize(size_t(KT19ImportContext::MaximumRows));
    constexpr size_t LargestStretch = 4096;
    static_assert(Compartment::RecordHeaderLength == sizeof(double), "rows are read as doubles");
    std::vector<double> numbers;
    std::vector<double> row(count);
    rows = 0;
    for (size_t first = 0; first < positions.size();) {
        size_t last = first;
        // The cap on joined rows bounds the buffer: with two columns a full stretch is 4095 * 24 +
        // 16 = 98296 bytes.
        while (last + 1 < positions.size() && last + 1 - first < LargestStretch
            && positions[last + 1] == positions[last] + stride)
            ++last;
        // No header follows the last row, hence rowBytes and not another stride: three rows of two
        // columns span 2 * 24 + 16 = 64 bytes, or 8 doubles.
        const uint32_t span = uint32_t(last - first) * stride + rowBytes;
        if (span <= RecordEntry::MaximumKeptLength) {
            // Too short to be read as a stretch: the row on its own.
            if (valueSet.GetDoubleArray(KtRowRecord, count, row.data(), rows + 1) != Compartment::Ok)
                return true;
            AppendRow(index, row.data(), int32_t(count), rows);
            ++rows;
            first = last + 1;
            continue;
        }
        RecordEntry stretch;
        stretch.mLength = span;
        stretch.mType = Compartment::TypeDoubleArray;
        stretch.SetDataPosition(positions[first]);
        // A record header is as long as a double: row r starts r * (count + 1) doubles in.
        numbers.resize((span + sizeof(double) - 1) / sizeof(double));
        if (valueSet.CopyEntryData(stretch, numbers.data(), span) != Compartment::Ok) {
            // The rows read so far stay, as they would one by one.
            if (rows > 0)
                return true;
            // Nothing has been appended yet, so the caller can start over row by row.
            KTRead::Clear(valueSet);
            return false;
        }
        // The file's doubles are little-endian. The loop also converts the header slots, which no
        // row includes.
        for (double& number : numbers)
            number = qFromLittleEndian<double>(&number);
        const int32_t stretchRows = int32_t(last - first + 1);
        // A stride of count + 1 steps over the header slot behind each row: with two columns the
        // rows start at doubles 0, 3 and 6.
        AppendRows(index, numbers.data(), int32_t(count), int32_t(count) + 1, stretchRows, rows);
        rows += stretchRows;
        first = last + 1;
    }
    return true;
}

// The run EUID is copied as it stands at the call, so it has to be set on values first.
std::unique_ptr<ImportHelper::DataSetRecord> KTDataImport::NewDataSetRecord(
    int32_t kind, const ValueSet& values)
{
    auto record = std::make_unique<ImportHelper::DataSetRecord>(kind);
    record->mDataSetId = values.mRunEuid;
    record->mDataGroupNumber = values.mRunNumber;
    record->mName = values.mName;
    record->SetColorAndMarker(values.mColor, int32_t(values.mSymbol));
    return record;
}
