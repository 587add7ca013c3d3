// ZIndependentMeasurement: filling a data set from the followed ones (copy, interval range, merge of
// several sources in blocks) and updating it block by block as they grow.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr double RangeTolerance = 1e-9;

QString ErrorText(const char* text, uint32_t error)
{
    return QString::fromLatin1(text).arg(ZData::DataErrorName(error)).arg(error);
}

// One source of a merge: the block read last and where the next one starts.
struct MergeSource
{
    ZDataSet* mDataSet = nullptr;
    uint32_t mNext = 0;
    uint32_t mTotal = 0;
    QVector<ZDataValue> mBlock;
    int mCursor = 0;
};

uint32_t ReadBlock(MergeSource& source)
{
    uint32_t count = std::min(ZIndependentMeasurement::BlockSize, source.mTotal - source.mNext);
    const uint32_t result = source.mDataSet->GetIndependentValuesFull(source.mNext, count, source.mBlock);
    source.mCursor = 0;
    if (result == ZData::NoError)
        source.mNext += count;
    else
        source.mBlock.clear();
    return result;
}

// 1 when the real values are equal, as GetRealValue() == GetRealValue() (imaginary values read as NaN),
// else 0; without a branch.
int SameRealValue(const ZDataValue& a, const ZDataValue& b)
{
    return int(a.GetValue() == b.GetValue()) & int(!a.IsImaginary()) & int(!b.IsImaginary());
}

// How many of the n values from a equal those from b, counted from the first.
int SameRealValues(const ZDataValue* a, const ZDataValue* b, int n)
{
    int same = 0;
    // Eight at a time while all match, without a branch per value; then one by one.
    while (same + 8 <= n) {
        int all = 1;
        for (int k = same; k < same + 8; ++k)
            all &= SameRealValue(a[k], b[k]);
        if (!all)
            break;
        same += 8;
    }
    while (same < n && SameRealValue(a[same], b[same]))
        ++same;
    return same;
}

// How many of the n values from a, counted from the first, equal themselves: no NaN, no imaginary value.
int NumbersAhead(const ZDataValue* a, int n)
{
    int same = 0;
    while (same + 8 <= n) {
        int all = 1;
        for (int k = same; k < same + 8; ++k) {
            const double value = a[k].GetValue();
            all &= int(value == value) & int(!a[k].IsImaginary());
        }
        if (!all)
            break;
        same += 8;
    }
    while (same < n && SameRealValue(a[same], a[same]))
        ++same;
    return same;
}

// How many values from the cursors on every source that has values left holds exactly the values of
// the first one; 0 when they differ at the cursors. The first one's values equal themselves up to its
// first NaN or imaginary value; a source holding the same bits up to there holds the same values.
int SameValuesAhead(const std::vector<MergeSource>& work, const MergeSource& first)
{
    int run = first.mBlock.size() - first.mCursor;
    for (const MergeSource& record : work) {
        if (record.mCursor < record.mBlock.size())
            run = std::min(run, record.mBlock.size() - record.mCursor);
    }
    const ZDataValue* const firstValues = first.mBlock.constData() + first.mCursor;
    // Interleaved sources part at once: one comparison each tells.
    if (run == 0 || !SameRealValue(firstValues[0], firstValues[0]))
        return 0;
    for (const MergeSource& record : work) {
        if (record.mCursor < record.mBlock.size()
            && !SameRealValue(record.mBlock.constData()[record.mCursor], firstValues[0]))
            return 0;
    }
    // In growing stretches, so that a call costs about as much as the values it finds: interleaved
    // sources part after a few values, and a source that shares a long stretch with the first is not
    // compared past where another one parts.
    int same = 0;
    for (int stretch = 8; same < run; stretch = std::min(2 * stretch, 4096)) {
        const int end = std::min(run, same + stretch);
        int agreed = end;
        for (const MergeSource& record : work) {
            if (&record == &first || record.mCursor >= record.mBlock.size())
                continue;
            const ZDataValue* const values = record.mBlock.constData() + record.mCursor + same;
            if (std::memcmp(values, firstValues + same, size_t(agreed - same) * sizeof(ZDataValue)) != 0)
                agreed = same + SameRealValues(values, firstValues + same, agreed - same);
            if (agreed == same)
                return same;
        }
        agreed = same + NumbersAhead(firstValues + same, agreed - same);
        if (agreed < end)
            return agreed;
        same = end;
    }
    return same;
}

// Whether the n stored records from a hold numbers only, as NumbersAhead asks of values.
bool RecordsHoldNumbers(const unsigned char* records, uint32_t n)
{
    // Without branches, in one pass: a record is its attribute's word and its number's eight bytes.
    constexpr int Size = ZDataValue::StoredSize;
    const unsigned char* slot = records;
    const unsigned char* const end = records + size_t(n) * Size;
    uint32_t parted = 0;
#if defined(__SSE2__)
    // Two records at a time: their attributes in lanes 0 and 3 of their first 16 bytes.
    const __m128i stateMask
        = _mm_setr_epi32(int(ZData::AttributeStateMask), 0, 0, int(ZData::AttributeStateMask));
    const __m128i imaginary = _mm_set1_epi32(int(ZDataValue::StateImaginary));
    __m128i states = _mm_setzero_si128();
    __m128d nans = _mm_setzero_pd();
    for (; end - slot >= 2 * Size; slot += 2 * Size) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot));
        states = _mm_or_si128(states, _mm_cmpeq_epi32(_mm_and_si128(head, stateMask), imaginary));
        const __m128d numbers = _mm_loadh_pd(_mm_load_sd(reinterpret_cast<const double*>(slot + 4)),
            reinterpret_cast<const double*>(slot + Size + 4));
        nans = _mm_or_pd(nans, _mm_cmpunord_pd(numbers, numbers));
    }
    parted = uint32_t(_mm_movemask_epi8(states) | _mm_movemask_pd(nans));
#endif
    for (; slot != end; slot += Size) {
        const uint32_t attribute = ZDataValue::ReadRecordAttribute(slot);
        const quint64 bits = qFromLittleEndian<quint64>(slot + 4);
        double number;
        std::memcpy(&number, &bits, sizeof number);
        parted |= uint32_t(number != number)
            | uint32_t((attribute & ZData::AttributeStateMask) == ZDataValue::StateImaginary);
    }
    return parted == 0;
}

enum class RecordCopy { Copied, NotStored, Failed };

// The block of count values from position on appended record for record from the first source when
// every source stores it so and holds the same records (numbers only, where numbersOnly), and the data
// set is stored so too. NotStored, with the data set as it was, where one is not or they part: the
// values decide then. Failed with the write's result.
RecordCopy CopySharedRecords(ZDataSet* dataSet, const QList<ZDataSet*>& sources, uint32_t position,
    uint32_t count, bool numbersOnly, std::vector<unsigned char>& records, uint32_t& result)
{
    result = ZData::NoError;
    if (!sources.first()->GetIndependentRecordsFull(position, count, records)
        || (numbersOnly && !RecordsHoldNumbers(records.data(), count)))
        return RecordCopy::NotStored;
    for (int i = 1; i < sources.size(); ++i) {
        if (!sources.at(i)->HoldsIndependentRecordsFull(position, count, records.data()))
            return RecordCopy::NotStored;
    }
    bool written = false;
    result = dataSet->AppendSharedRecords(
        position, records.data(), count, ZDataSet::EditPolicy::Forced, written);
    if (!written)
        return RecordCopy::NotStored;
    return result == ZData::NoError ? RecordCopy::Copied : RecordCopy::Failed;
}

// An empty data set whose fill would copy the first source's stored records (from every source, where
// there are several, the same numbers only) takes the stored column of one of the holders that holds
// them already: the same times are not written twice. False, with the data set as it was, where none
// does.
bool ShareStoredTimes(ZDataSet* dataSet, const QList<ZDataSet*>& holders, const QList<ZDataSet*>& sources)
{
    ZDataSet* const first = sources.first();
    const uint32_t total = first->GetFullCount();
    // A run being recorded would copy the column on its next sample.
    if (total == 0 || dataSet->GetFullCount() != 0 || dataSet->IsCollecting())
        return false;
    for (ZDataSet* source : sources) {
        if (source->GetFullCount() != total)
            return false;
    }
    for (ZDataSet* other : holders) {
        if (other == dataSet || other->GetFullCount() != total || other->IsCollecting())
            continue;
        const uint64_t writes = other->GetWriteCount();
        // Not stored so, or a value no number: no holder holds the fill.
        bool hopeless = false;
        // Compared where they are stored: nothing is read out.
        const auto holds = [&](uint32_t position, uint32_t count) {
            hopeless = true;
            return first->LookAtIndependentRecordsFull(position, count, [&](const unsigned char* records) {
                hopeless = sources.size() > 1 && !RecordsHoldNumbers(records, count);
                if (hopeless || !other->HoldsIndependentRecordsFull(position, count, records))
                    return false;
                for (int i = 1; i < sources.size(); ++i) {
                    if (!sources.at(i)->HoldsIndependentRecordsFull(position, count, records))
                        return false;
                }
                return true;
            });
        };
        // The last time first: columns that part mostly end apart.
        bool same = holds(total - 1, 1);
        for (uint32_t position = 0; same && position < total; position += ZIndependentMeasurement::BlockSize)
            same = holds(position, std::min(ZIndependentMeasurement::BlockSize, total - position));
        if (hopeless)
            return false;
        bool shared = false;
        if (same
            && dataSet->ShareStoredColumnOf(*other, writes, ZIndependentMeasurement::BlockSize, shared)
                == ZData::NoError
            && shared)
            return true;
    }
    return false;
}

// Sources recorded together hold the same times, and their merge is the first one's values: those
// are written to the empty data set block by block while every other source holds the same ones,
// compared without reading them out. False, with the data set left empty, where they part, a read
// or write fails or a value is no number: the merge decides then.
bool CopySharedValues(
    ZDataSet* dataSet, const QList<ZDataSet*>& sources, uint32_t rowLimit, const std::function<bool()>& goOn)
{
    ZDataSet* const first = sources.first();
    const uint32_t total = std::min(first->GetFullCount(), rowLimit);
    if (total == 0)
        return false;
    for (ZDataSet* source : sources) {
        if (std::min(source->GetFullCount(), rowLimit) != total)
            return false;
    }
    QVector<ZDataValue> block;
    // The block's stored form, made once for all the others.
    std::vector<unsigned char> records;
    const auto encode = [&]() {
        records.resize(size_t(block.size()) * ZDataValue::StoredSize);
        ZDataCache::WriteRecords(records.data(), block.constData(), uint64_t(block.size()));
    };
    // The last values first: sources that part mostly end apart, and nothing is written then.
    uint32_t count = 1;
    if (first->GetIndependentValuesFull(total - 1, count, block) != ZData::NoError || count != 1)
        return false;
    encode();
    for (ZDataSet* source : sources) {
        if (source != first && !source->HoldsIndependentValuesFull(total - 1, block, records.data()))
            return false;
    }
    for (uint32_t position = 0; position < total;) {
        // Stopped, the fill is left as far as it came: nothing is merged instead.
        if (goOn && !goOn())
            return true;
        count = std::min(ZIndependentMeasurement::BlockSize, total - position);
        // Stored columns are compared and copied as their records: no value is read out or encoded.
        // Where one is not stored so, the block's values decide as below.
        uint32_t result = ZData::NoError;
        const RecordCopy copied = CopySharedRecords(dataSet, sources, position, count, true, records, result);
        if (copied == RecordCopy::Copied) {
            position += count;
            continue;
        }
        if (copied == RecordCopy::Failed) {
            qDebug().noquote() << ErrorText(
                "ZIndependentMeasurement::FillDataSet: Error writing shared times "
                "as stored records, error = %1(%2); they are merged instead",
                result);
            dataSet->Clear();
            return false;
        }
        bool same = first->GetIndependentValuesFull(position, count, block) == ZData::NoError && count > 0
            && NumbersAhead(block.constData(), block.size()) == block.size();
        if (same)
            encode();
        for (int i = 1; same && i < sources.size(); ++i)
            same = sources.at(i)->HoldsIndependentValuesFull(position, block, records.data());
        const bool lastBlock = position + count >= total;
        if (same)
            same = dataSet->WriteValues(position, block, block, lastBlock, ZDataSet::EditPolicy::Forced)
                == ZData::NoError;
        if (!same) {
            if (dataSet->GetFullCount() != 0)
                dataSet->Clear();
            return false;
        }
        position += count;
    }
    return true;
}

// The index of a value in the data set, 0 when it is not there.
uint32_t IndexOrZero(ZDataSet* dataSet, const ZDataValue& value)
{
    const uint32_t index = dataSet->GetIndexOf(value);
    return index == ZData::NoIndex ? 0 : index;
}

// The first index of an increasing data set whose independent value is not below the value; the count
// when every value is below it (or a read fails there).
uint32_t FirstIndexNotBelow(ZDataSet* dataSet, const ZDataValue& value, double tolerance)
{
    uint32_t low = 0;
    uint32_t high = dataSet->GetFullCount();
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        ZDataValue probe;
        if (dataSet->GetIndependentValueFull(middle, probe) != ZData::NoError)
            return high;
        if (CompareWithTolerance(probe.GetRealValue(), value.GetRealValue(), tolerance) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
} // namespace

void ZIndependentMeasurement::RefillDataSet(const QUuid& dataSetId)
{
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    if (!dataSet)
        return;
    dataSet->Clear();
    ResetCache(dataSetId);
    ZDataValue start;
    FillDataSet(dataSet, start);
}

void ZIndependentMeasurement::FillDataSet(ZDataSet* dataSet, ZDataValue& start)
{
    if (!dataSet)
        return;
    if (const std::shared_ptr<DataSetCache> cache = mCaches.value(dataSet->GetID()))
        cache->Flush();
    // The subclass keeps a master's current data set itself.
    if (IsMaster() && IsCurrentDataSet(dataSet))
        return;
    const bool replay = IsReplayAttached();
    if (!replay)
        dataSet->SetMonitoring(true);
    const QList<ZDataSet*> sources = SourcesFor(*dataSet);
    QString message;
    const bool copy = dataSet->GetRecordingMode() == ManualMode
        || (IsCurrentDataSet(dataSet) && sources.size() == 1
            && sources.first()->GetRecordingMode() == ManualMode)
        || dataSet->GetDataGroup() == DataGroupNumbered;
    if (copy) {
        ZDataSet* source = nullptr;
        for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
            // The first copy source that holds this data set: another one's values are not its own.
            if (association->GetRelayAllDataChanges()) {
                source = SourceFor(*association, dataSet->GetID());
                if (source)
                    break;
            }
        }
        if (source)
            CopyFromSource(dataSet, source);
    } else if (dataSet->IsIndependentEvenlySpaced()) {
        FillIntervalRange(dataSet, sources);
    } else {
        if (IsChangingCollection())
            dataSet->Clear();
        // A follower's times are mostly the master's again, the same run's first. Neither saves its
        // values, which come back from the associations.
        QList<ZDataSet*> holders;
        if (!start.IsSet() && !sources.isEmpty() && !IsMaster()) {
            if (mReference) {
                mReference->GetDataSets(holders, ZData::IDataMeasurement::SelectAll);
                if (ZDataSet* same = mReference->LookupDataSet(dataSet->GetID()))
                    holders.move(holders.indexOf(same), 0);
            }
            QList<ZDataSet*> own;
            GetDataSets(own, ZData::IDataMeasurement::SelectAll);
            holders.append(own);
        }
        // A fill of the first rows only shares no whole column.
        const bool limited = mFilledRowLimit != 0xFFFFFFFFu;
        if (!limited && !holders.isEmpty() && ShareStoredTimes(dataSet, holders, sources)) {
            // Held by another data set already.
        } else if (sources.size() == 1) {
            ZDataSet* source = sources.first();
            const uint32_t total = std::min(source->GetFullCount(), mFilledRowLimit);
            const uint32_t from = start.IsSet() ? IndexOrZero(source, start) : 0;
            if (total == 0 && !start.IsSet())
                dataSet->Clear();
            // One buffer for every block: a read into a vector of its size constructs no values.
            QVector<ZDataValue> block;
            std::vector<unsigned char> records;
            for (uint32_t position = from; position < total;) {
                if (mFillWatch && !mFillWatch())
                    break;
                uint32_t count = std::min(BlockSize, total - position);
                // Appended after the last value, a stored block is copied as its records.
                uint32_t result = ZData::NoError;
                const RecordCopy copied
                    = CopySharedRecords(dataSet, sources, position, count, false, records, result);
                if (copied == RecordCopy::NotStored) {
                    result = source->GetIndependentValuesFull(position, count, block);
                    // Only the last block cuts off what lies past the source's end: a cut after every
                    // block would copy out and write back the whole rest of the data set once per block.
                    const bool lastBlock = position + count >= total;
                    if (result == ZData::NoError && count > 0)
                        result = dataSet->WriteValues(
                            position, block, block, lastBlock, ZDataSet::EditPolicy::Forced);
                }
                if (result != ZData::NoError || count == 0) {
                    // The blocks written before it end the data set, as a cut after each would have.
                    if (position > from && position < dataSet->GetFullCount()) {
                        QUuid none;
                        dataSet->DeleteData(none, position, dataSet->GetFullCount() - 1, false);
                    }
                    message
                        = ErrorText("ZIndependentMeasurement::UpdateDataSet: Error reading data set from one "
                                    "and only association's set, error = %1(%2)",
                            result == ZData::NoError ? uint32_t(ZData::StorageBufferError) : result);
                    break;
                }
                position += count;
            }
        } else if (!sources.isEmpty()) {
            if (start.IsSet() || dataSet->GetFullCount() != 0
                || !CopySharedValues(dataSet, sources, mFilledRowLimit, mFillWatch))
                MergeSources(dataSet, sources, start, message);
        }
    }
    if (!replay)
        dataSet->SetMonitoring(false);
    ResetCache(dataSet->GetID());
    if (!message.isEmpty())
        qDebug().noquote() << message;
}

uint32_t ZIndependentMeasurement::CopyFromSource(ZDataSet* dataSet, ZDataSet* source)
{
    const uint32_t total = std::min(source->GetFullCount(), mFilledRowLimit);
    if (total == 0)
        return dataSet->Clear();
    QVector<ZDataValue> values;
    uint32_t count = total;
    uint32_t result = source->GetIndependentValuesFull(0, count, values);
    if (result != ZData::NoError)
        return result;
    return dataSet->WriteValues(0, values, values, true, ZDataSet::EditPolicy::Forced);
}

void ZIndependentMeasurement::FillIntervalRange(ZDataSet* dataSet, const QList<ZDataSet*>& sources)
{
    ZDataValue first;
    ZDataValue last;
    for (ZDataSet* source : sources) {
        const uint32_t count = source->GetFullCount();
        ZDataValue sourceFirst;
        ZDataValue sourceLast;
        if (count == 0 || source->GetIndependentValueFull(0, sourceFirst) != ZData::NoError
            || source->GetIndependentValueFull(count - 1, sourceLast) != ZData::NoError)
            continue;
        if (!first.IsSet()
            || CompareWithTolerance(sourceFirst.GetRealValue(), first.GetRealValue(), mValueTolerance) < 0)
            first = sourceFirst;
        if (!last.IsSet()
            || CompareWithTolerance(sourceLast.GetRealValue(), last.GetRealValue(), mValueTolerance) > 0)
            last = sourceLast;
    }
    if (!first.IsSet()
        || CompareWithTolerance(first.GetRealValue(), last.GetRealValue(), mValueTolerance) > 0) {
        dataSet->Clear();
        return;
    }
    const bool mark = last.HasFlags(ZData::AttributePreview);
    ZDataValue ownFirst;
    if (dataSet->GetFullCount() > 0 && dataSet->GetIndependentValueFull(0, ownFirst) == ZData::NoError
        && CompareWithTolerance(ownFirst.GetRealValue(), first.GetRealValue(), mValueTolerance) == 0
        && !IsChangingCollection()) {
        dataSet->ExtendClockData(last, mark, ZDataSet::EditPolicy::Forced);
        return;
    }
    dataSet->StartClockData(first, last, mark, ZDataSet::EditPolicy::Forced);
}

uint32_t ZIndependentMeasurement::MergeSources(
    ZDataSet* dataSet, const QList<ZDataSet*>& sources, ZDataValue& start, QString& message)
{
    if (dataSet->GetFullCount() > 0) {
        ZDataValue ownLast;
        if (dataSet->GetLastValueFull(ownLast) != ZData::NoError) {
            message = QStringLiteral(
                "ZIndependentMeasurement::UpdateDataSet: Error getting my last independent value.");
        } else if (!start.IsSet()) {
            start = ownLast;
            for (ZDataSet* source : sources) {
                const uint32_t count = source->GetFullCount();
                if (count == 0)
                    continue;
                ZDataValue sourceLast;
                if (source->GetIndependentValueFull(count - 1, sourceLast) != ZData::NoError) {
                    if (message.isEmpty())
                        message = QStringLiteral("ZIndependentMeasurement::UpdateDataSet: Error getting work "
                                                 "set last independent value.");
                    continue;
                }
                if (sourceLast.GetRealValue() < start.GetRealValue())
                    start = sourceLast;
            }
        } else if (ownLast.GetRealValue() < start.GetRealValue()) {
            start = ownLast;
        }
    }

    std::vector<MergeSource> work;
    for (ZDataSet* source : sources) {
        MergeSource record;
        record.mDataSet = source;
        record.mTotal = std::min(source->GetFullCount(), mFilledRowLimit);
        if (record.mTotal == 0)
            continue;
        // From the first value not below the start: a source that lacks the start value itself must not
        // be read from its beginning, or the merge would write over later values with earlier ones.
        record.mNext = start.IsSet() ? FirstIndexNotBelow(source, start, mValueTolerance) : 0;
        if (record.mNext >= record.mTotal)
            continue;
        const uint32_t result = ReadBlock(record);
        if (result != ZData::NoError) {
            // That source is left out; the merge goes on with the others.
            qDebug().noquote() << ErrorText(
                "ZIndependentMeasurement::FillDataSet: Error loading first block of data "
                "into work buffer, error = %1(%2)",
                result);
            continue;
        }
        work.push_back(std::move(record));
    }

    QVector<ZDataValue> output;
    output.reserve(int(BlockSize));
    uint32_t outputIndex = ZData::NoIndex;
    uint32_t result = ZData::NoError;
    // keepSize: the written buffer keeps its size for a read that sets it again; else it is emptied.
    const auto writeOutput = [&](bool last, bool keepSize) {
        // Stopped, the merge is left as far as it came.
        if (!last && mFillWatch && !mFillWatch())
            return false;
        if (outputIndex == ZData::NoIndex)
            outputIndex = FirstIndexNotBelow(dataSet, output.first(), mValueTolerance);
        result = dataSet->WriteValues(outputIndex, output, output, last, ZDataSet::EditPolicy::Forced);
        if (result != ZData::NoError) {
            message = ErrorText(
                "ZIndependentMeasurement::FillDataSet: Error modifying data in my data set, error = %1(%2)",
                result);
            return false;
        }
        outputIndex += uint32_t(output.size());
        if (!keepSize)
            output.resize(0);
        return true;
    };

    for (;;) {
        const MergeSource* smallest = nullptr;
        for (MergeSource& record : work) {
            if (record.mCursor == record.mBlock.size() && record.mNext < record.mTotal) {
                result = ReadBlock(record);
                if (result != ZData::NoError) {
                    message = ErrorText(
                        "ZIndependentMeasurement::UpdateDataSet: Error loading subsequent block of "
                        "data into work buffer, error = %1(%2)",
                        result);
                    return result;
                }
            }
            if (record.mCursor == record.mBlock.size())
                continue;
            if (!smallest
                || CompareWithTolerance(record.mBlock.at(record.mCursor).GetRealValue(),
                       smallest->mBlock.at(smallest->mCursor).GetRealValue(), mValueTolerance)
                    < 0)
                smallest = &record;
        }
        if (!smallest)
            break;
        // Sources recorded together hold the same times: while every one has the very value of the
        // first, that value is the merged one and they all move on together.
        int run = SameValuesAhead(work, *smallest);
        if (run > 0 && smallest->mCursor == 0 && run == smallest->mBlock.size()
            && (output.isEmpty() || uint32_t(output.size()) == BlockSize)) {
            // A whole block of the first source is the merged block: it becomes the output (after the
            // full one waiting), and the source reads its next block into the written buffer, whose
            // size it keeps, so that the read constructs no values.
            if (!output.isEmpty() && !writeOutput(false, true))
                return result;
            MergeSource& whole = work[size_t(smallest - work.data())];
            output.swap(whole.mBlock);
            whole.mCursor = whole.mBlock.size();
            for (MergeSource& record : work) {
                if (record.mCursor < record.mBlock.size())
                    record.mCursor += run;
            }
            continue;
        }
        if (run > 0) {
            // Copied in stretches that fill the buffer, each full buffer written before the next.
            const ZDataValue* from = smallest->mBlock.constData() + smallest->mCursor;
            for (int i = 0; i < run;) {
                if (uint32_t(output.size()) == BlockSize && !writeOutput(false, false))
                    return result;
                const int take = std::min(run - i, int(BlockSize) - output.size());
                const int at = output.size();
                output.resize(at + take);
                std::copy(from + i, from + i + take, output.begin() + at);
                i += take;
            }
            for (MergeSource& record : work) {
                if (record.mCursor < record.mBlock.size())
                    record.mCursor += run;
            }
            continue;
        }
        const ZDataValue value = smallest->mBlock.at(smallest->mCursor);
        // Equal values of several sources become one.
        for (MergeSource& record : work) {
            if (record.mCursor < record.mBlock.size()
                && CompareWithTolerance(
                       record.mBlock.at(record.mCursor).GetRealValue(), value.GetRealValue(), mValueTolerance)
                    == 0)
                ++record.mCursor;
        }
        // A full buffer waits for the next value, so that the last write is always the one that cuts.
        if (uint32_t(output.size()) == BlockSize && !writeOutput(false, false))
            return result;
        output.append(value);
    }
    if (!output.isEmpty())
        writeOutput(true, false);
    else if (!start.IsSet())
        dataSet->Clear();
    return result;
}

// Updating

void ZIndependentMeasurement::WidenIntervalRange(
    ZDataSet* dataSet, ZDataSet* source, uint32_t first, uint32_t last)
{
    ZDataValue sourceFirst;
    ZDataValue sourceLast;
    if (source->GetIndependentValueFull(first, sourceFirst) != ZData::NoError
        || source->GetIndependentValueFull(last, sourceLast) != ZData::NoError)
        return;
    const bool mark = sourceLast.HasFlags(ZData::AttributePreview);
    const uint32_t count = dataSet->GetFullCount();
    ZDataValue ownFirst;
    ZDataValue ownLast;
    if (count == 0 || dataSet->GetIndependentValueFull(0, ownFirst) != ZData::NoError
        || dataSet->GetIndependentValueFull(count - 1, ownLast) != ZData::NoError) {
        dataSet->StartClockData(sourceFirst, sourceLast, mark, ZDataSet::EditPolicy::Forced);
        return;
    }
    const bool earlier
        = CompareWithTolerance(sourceFirst.GetRealValue(), ownFirst.GetRealValue(), RangeTolerance) < 0;
    const bool later
        = CompareWithTolerance(sourceLast.GetRealValue(), ownLast.GetRealValue(), RangeTolerance) > 0;
    if (earlier)
        dataSet->StartClockData(
            sourceFirst, later ? sourceLast : ownLast, mark, ZDataSet::EditPolicy::Forced);
    else if (later)
        dataSet->ExtendClockData(sourceLast, mark, ZDataSet::EditPolicy::Forced);
}

void ZIndependentMeasurement::UpdateDataSet(
    ZDataSet* dataSet, ZDataSet* source, uint32_t first, uint32_t last, ZData::ZDataChangedEventArgs* change)
{
    if (!dataSet || !source || first == ZData::NoIndex || last == ZData::NoIndex || last < first)
        return;
    // A numbered data set and a manually sampled run take the values at their end as they come; others
    // place them. A run's mode is a parameter look-up, so it is asked only where it decides: a block
    // whose first value follows the last one goes to the end either way, as the search finds it there
    // and appends the block from there.
    enum class Mode { Unknown, Append, Place };
    Mode mode = dataSet->GetDataGroup() == DataGroupNumbered ? Mode::Append : Mode::Unknown;
    const auto appends = [&]() {
        if (mode == Mode::Unknown)
            mode = dataSet->GetRecordingMode() == ManualMode ? Mode::Append : Mode::Place;
        return mode == Mode::Append;
    };
    if (mode == Mode::Unknown && dataSet->IsIndependentEvenlySpaced() && !appends()) {
        WidenIntervalRange(dataSet, source, first, last);
        return;
    }
    const std::shared_ptr<DataSetCache> held = CacheFor(dataSet);
    DataSetCache& cache = *held;
    // A write announces the change, and a listener may end the run: its trim refills the data set
    // whole and drops the cache, whose block is then no longer the data set's to write.
    const uint64_t dropsBefore = mCacheDrops;
    // Its pending values go unwritten: the refill holds the data set's values.
    const auto dropped = [&] {
        if (mCacheDrops == dropsBefore || mCaches.value(dataSet->GetID()) == held)
            return false;
        held->Reset();
        return true;
    };
    uint32_t error = ZData::NoError;
    // The first search bisects: where the last update ended is no place to scan from.
    uint32_t searchFrom = ZData::NoIndex;
    for (uint32_t position = first; position <= last && error == ZData::NoError;) {
        if (dropped())
            return;
        QVector<ZDataValue> block;
        uint32_t count = std::min(BlockSize, last - position + 1);
        error = change ? source->GetChangedIndependentValues(*change, position, count, block)
                       : source->GetIndependentValuesFull(position, count, block);
        if (error != ZData::NoError || count == 0) {
            qDebug().noquote() << ErrorText(
                "ZIndependentMeasurement::UpdateDataSet: Error loading subsequent block "
                "of data into work buffer, error = %1(%2)",
                error == ZData::NoError ? uint32_t(ZData::StorageBufferError) : error);
            // A source cut short under the change (the end of a timed run) still held the rows read
            // so far: they go to the data set now rather than whenever the cache is next written.
            cache.Flush();
            return;
        }
        const bool follows
            = mode != Mode::Append && cache.FollowsLastValue(block.constFirst(), mValueTolerance);
        const bool append = mode == Mode::Append || (!follows && appends());
        if (position == first && !append && !follows) {
            // New values land near the end: only the tail from the first of them is read. Values
            // after the last one go to the end at once, with no window to search.
            error = cache.LoadTail(block.constFirst());
            if (error != ZData::NoError)
                break;
        }
        position += count;
        if (append) {
            error = cache.AppendValues(block, 0);
            continue;
        }
        for (int i = 0; i < block.size() && error == ZData::NoError && !dropped(); ++i) {
            const ZDataValue& value = block.at(i);
            if (cache.GetCount() == 0) {
                error = cache.Append(value);
                continue;
            }
            bool found = false;
            bool atEnd = false;
            const uint32_t index = FindInsertPosition(cache, value, searchFrom, found, atEnd, error);
            if (error != ZData::NoError || index == ZData::NoIndex)
                break;
            searchFrom = index;
            if (found) {
                // Times another source brought already: one comparison each instead of a search.
                i += cache.SkipFoundRun(block, i + 1, searchFrom, mValueTolerance);
                continue;
            }
            if (atEnd) {
                // The source grows in order: the rest of the block follows the last value.
                error = cache.AppendValues(block, i);
                break;
            }
            error = cache.InsertAt(index, value);
        }
    }
    if (dropped())
        return;
    if (error == ZData::NoError)
        error = cache.Flush();
    if (error != ZData::NoError)
        qDebug().noquote() << ErrorText(
            "ZIndependentMeasurement::UpdateDataSet: Error modifying data in my data set, error = %1(%2)",
            error);
}
