#include "CrossPlatform/import/desktop/KTDataImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZString.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QColor>
#include <QDebug>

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
    return table[uint64_t(int64_t(index)) % 9u];
}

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
        values.mRunNumber = KTRead::IntOr(definition, KtRunNumberRecord, 0, a);
        int16_t letter = 0;
        QString text;
        if (KTRead::Short(*valueSet, KtSymbolRecord, letter))
            values.mSymbol = char16_t(letter);
        else if (KTRead::Text(*valueSet, KtSymbolRecord, text) && !text.isEmpty())
            values.mSymbol = text.at(0).unicode();
        values.mName = KTRead::TextOr(*valueSet, KtValueSetNameRecord, 1, KtLongestName);
        ReadColor(*valueSet, values);
        if (!AddDataSet(values))
            continue;
        ReadRows(*valueSet, index);
        mValueSets.push_back(values);
        ++index;
    }
}

void KTDataImport::ReadRows(Compartment& valueSet, int32_t index)
{
    const uint32_t count = uint32_t(mColumns.size());
    std::vector<double> row(std::max<uint32_t>(count, 1u));
    int32_t rows = 0;
    while (rows < KT19ImportContext::MaximumRows
        && valueSet.GetDoubleArray(KtRowRecord, count, row.data(), rows + 1) == Compartment::Ok) {
        AppendRow(index, row.data(), int32_t(count), rows);
        ++rows;
    }
    if (rows == KT19ImportContext::MaximumRows)
        qDebug().noquote() << "KTDataImport::ReadValueSets : rows of" << mKeyName << "cut at" << rows;
    KTRead::Clear(valueSet);
    FinishDataSet(index, rows);
}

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
