/*
 * Carries a block of data-set rows out as text and back in. The exporting constructor runs Export,
 * which turns mCount from the rows asked for into the rows encoded, and then
 * ReadFirstIndependentValue. WriteToDataSet goes the other way: it checks the block's shape,
 * writes the rows and then sets the first independent value if one came along. The data set is
 * looked up by its ids at each use, so no pointer to it is kept between calls.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMeasurementDataTransport.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

// Only the pointer to the import text is kept, so the caller's buffer has to last until
// WriteToDataSet has run.
ZMeasurementDataTransport::ZMeasurementDataTransport(int32_t kind, const QUuid& measurementId,
    const QUuid& dataSetId, int32_t startIndex, int32_t count, const char* importText,
    double firstIndependentValue)
    : mKind(kind)
    , mMeasurementId(measurementId)
    , mDataSetId(dataSetId)
    , mStartIndex(startIndex)
    , mCount(count)
    , mFirstIndependentValue(firstIndependentValue)
    , mImportText(importText)
{
}

ZMeasurementDataTransport::ZMeasurementDataTransport(const QUuid& measurementId, const QUuid& dataSetId,
    int32_t startIndex, int32_t limit, int32_t count, int32_t kind)
    : mKind(kind)
    , mMeasurementId(measurementId)
    , mDataSetId(dataSetId)
    , mStartIndex(startIndex)
    , mLimit(limit)
    , mCount(count)
{
    Export();
    ReadFirstIndependentValue();
}

ZMeasurementDataTransport::~ZMeasurementDataTransport() = default;

int64_t ZMeasurementDataTransport::BlockLength(int32_t kind, int64_t count)
{
    // Three rows take 16 * 3 = 48 characters, or 96 with independent values. The 64-bit product
    // holds even the largest int32_t count.
    return CharactersPerValue * count * (kind == WithIndependent ? 2 : 1);
}

ZData::IDataSource* ZMeasurementDataTransport::GetMeasurement() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataSource* source = repository ? repository->FindMeasurement(mMeasurementId) : nullptr;
    return source ? source->GetDataSourceInterface() : nullptr;
}

const char* ZMeasurementDataTransport::GetExportedText() const
{
    // Without an export the answer is an empty text, not null, so a caller can measure it
    // directly.
    return mExportedText ? mExportedText.get() : "";
}

ZDataSet* ZMeasurementDataTransport::FindDataSet() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The cast gives null both for an id not found and for a source that is not a
    // ZDataMeasurement, so callers have a single case to test.
    auto* measurement
        = dynamic_cast<ZDataMeasurement*>(repository ? repository->FindMeasurement(mMeasurementId) : nullptr);
    return measurement ? measurement->LookupDataSet(mDataSetId) : nullptr;
}

void ZMeasurementDataTransport::Export()
{
    mExportedText.reset();
    ZDataSet* dataSet = FindDataSet();
    const bool withIndependent = mKind == WithIndependent;
    char* text = nullptr;
    if (dataSet && mStartIndex >= 0) {
        const int64_t start = mStartIndex;
        const int64_t rows = dataSet->GetCount();
        if (mLimit <= 0) {
            if (start < rows) {
                // A count of 0 or less asks for all remaining rows, and a larger one is cut to
                // them: of 100 rows, start 90 and count 50 give 10.
                int64_t count = mCount;
                if (count <= 0 || count > rows - start)
                    count = rows - start;
                dataSet->EncodeValues(uint32_t(start), uint32_t(count), 0, withIndependent, &text);
            }
        } else {
            // Window mode: the rows up to the filled position, then at most the limit of those after it.
            const int64_t filled = std::min<int64_t>(dataSet->GetUsableCount(), rows);
            // With 100 rows, 40 of them filled, and limit 20, start 30 gives before = 10 and after
            // = 20. Start 50 gives before = 0, and the last 20 rows go, from row 80 whatever the
            // start. The requested count plays no part in this mode.
            const int64_t before = filled > start ? filled - start : 0;
            const int64_t after = std::min<int64_t>(rows - filled, mLimit);
            if (after == 0 && before > 0)
                dataSet->EncodeValues(uint32_t(start), uint32_t(before), 0, withIndependent, &text);
            else if (before == 0 && after > 0)
                dataSet->EncodeValues(uint32_t(rows - after), uint32_t(after), 0, withIndependent, &text);
            else if (before > 0)
                dataSet->EncodeValues(
                    uint32_t(start), uint32_t(before), uint32_t(after), withIndependent, &text);
        }
    }
    // The member takes over the buffer EncodeValues filled in and releases it with std::free; text
    // still points at it for the length below.
    mExportedText.reset(text);
    // The rows the text holds, whatever the data set cut off.
    const int64_t length = text ? int64_t(std::strlen(text)) : 0;
    // 320 characters are 20 rows of dependent values, or 10 with independent ones; no text gives
    // 0.
    mCount = int32_t(length / BlockLength(mKind, 1));
    if (mCount == 0)
        mExportedText.reset();
}

void ZMeasurementDataTransport::ReadFirstIndependentValue()
{
    mFirstIndependentValue = 0.0;
    // The value is needed only for a block that starts at row 0 and travels without independent
    // values; otherwise it stays 0.0, which WriteToDataSet takes as nothing to set.
    ZDataSet* dataSet = mStartIndex == 0 && mKind == DependentOnly ? FindDataSet() : nullptr;
    if (!dataSet || !dataSet->IsIndependentEvenlySpaced())
        return;
    ZDataValue first;
    if (dataSet->GetIndependentValue(0, first) == ZData::NoError)
        mFirstIndependentValue = first.GetValue();
}

uint32_t ZMeasurementDataTransport::WriteToDataSet()
{
    ZDataSet* dataSet = FindDataSet();
    if (!dataSet)
        return ZData::InvalidIndex;
    const int64_t maximum = ZDataSet::MaxEncodedBlockRows;
    const int64_t rows = dataSet->GetCount();
    // This may be negative here, but it is used only in the last condition, once mCount is known
    // to be in range. There strnlen looks at most one character past the expected length, enough
    // to tell a longer text from a fitting one.
    const int64_t expected = BlockLength(mKind, mCount);
    // A received block is checked whole before the data set allocates anything for it.
    if ((mKind != DependentOnly && mKind != WithIndependent) || mCount < 0 || mCount > maximum
        || mStartIndex < 0 || mStartIndex > rows + maximum || !mImportText
        || int64_t(strnlen(mImportText, size_t(expected) + 1)) != expected) {
        qDebug() << "ZMeasurementDataTransport::WriteToDataSet : a block of kind" << mKind << "from row"
                 << mStartIndex << "of" << mCount << "rows does not fit; nothing is written";
        return ZData::InvalidValue;
    }
    const uint32_t result = dataSet->WriteEncodedBlock(
        uint32_t(mStartIndex), uint32_t(mCount), mKind == WithIndependent, mImportText);
    if (result != ZData::NoError)
        return result;
    // SetValueAt takes both values of the row, so the dependent one is read back and passed along.
    // This follows the block write so that a row 0 just imported keeps its new value.
    if (mFirstIndependentValue != 0.0 || std::isnan(mFirstIndependentValue)) {
        ZDataValue dependent;
        dataSet->GetValue(0, dependent);
        return dataSet->SetValueAt(
            0, ZDataValue::MakeSet(mFirstIndependentValue), dependent, ZDataSet::EditPolicy::Forced);
    }
    return ZData::NoError;
}
