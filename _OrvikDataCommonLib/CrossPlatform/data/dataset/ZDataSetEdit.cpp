// Editing a data set: appends, writes, replacements, clearing and deleting values. The edits in stored
// blocks are in ZDataSetEditBlocks.cpp.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataAnnouncement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZChangedRowsRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"

#include <QDebug>

#include <memory>
#include <typeinfo>
#include <utility>

using namespace ZData;

// The edit face: its operations honour the read-only flag

uint32_t ZDataSet::SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return SetVariantAt(index, independent, value, EditPolicy::Checked);
}

uint32_t ZDataSet::SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return SetValueAt(index, independent, dependent, EditPolicy::Checked);
}

uint32_t ZDataSet::SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent)
{
    return SetValueAtIndependent(independent, dependent, EditPolicy::Checked);
}

uint32_t ZDataSet::AppendTextValue(const ZDataValue& independent, const ZTextValue& text)
{
    return AppendTextValue(independent, text, EditPolicy::Checked);
}

uint32_t ZDataSet::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return AppendValue(independent, dependent, EditPolicy::Checked);
}

uint32_t ZDataSet::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return AppendValues(independents, dependents, EditPolicy::Checked);
}

uint32_t ZDataSet::WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return WriteVariantAt(index, independent, value, EditPolicy::Checked);
}

uint32_t ZDataSet::WriteValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return WriteValueAt(index, independent, dependent, EditPolicy::Checked);
}

uint32_t ZDataSet::WriteBlocks(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return WriteBlocks(index, independents, dependents, EditPolicy::Checked);
}

uint32_t ZDataSet::ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return ReplaceVariantAt(index, independent, value, EditPolicy::Checked);
}

uint32_t ZDataSet::ReplaceValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return ReplaceValueAt(index, independent, dependent, EditPolicy::Checked);
}

uint32_t ZDataSet::WriteValues(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return WriteValues(index, independents, dependents, false, EditPolicy::Checked);
}

uint32_t ZDataSet::WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents)
{
    return WriteValues(index, QVector<ZDataValue>(), dependents, false, EditPolicy::Checked);
}

uint32_t ZDataSet::ClearValueAt(uint32_t index)
{
    return ClearValueAt(index, EditPolicy::Checked);
}

uint32_t ZDataSet::ClearRange(uint32_t first, uint32_t last)
{
    return ClearRange(first, last, EditPolicy::Checked);
}

uint32_t ZDataSet::DeleteValueAt(uint32_t index)
{
    return DeleteValueAt(index, EditPolicy::Checked);
}

uint32_t ZDataSet::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record)
{
    return DeleteData(id, first, last, record, false);
}

uint32_t ZDataSet::DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record)
{
    return DeleteRanges(id, ranges, record, false);
}

uint32_t ZDataSet::ExcludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return ExcludeRange(id, first, last, false);
}

uint32_t ZDataSet::IncludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return IncludeRange(id, first, last, false);
}

// Appends: edits and the live samples of the hardware stream take one road

namespace {
// Whether a full read of the independent values of rows first ... last gives back, bit for bit, the
// values the segment stored there as they were given: the segment is the only one, those rows are its
// last, and its independent side is a plain number cache without an offset.
bool ReadsBackAsStored(const QList<ZDataSegment*>& segments, uint32_t first, uint32_t last, int stored)
{
    if (segments.size() != 1 || last == NoIndex || last < first || int64_t(last - first) + 1 != stored)
        return false;
    const ZDataSegment* segment = segments.constFirst();
    const IDataStorage* independent = segment->GetIndependentStorage();
    return segment->GetStartIndex() == 0 && segment->GetEndIndex() == last && independent
        && typeid(*independent) == typeid(ZDataCache) && independent->GetOffset() == 0.0;
}
} // namespace

uint32_t ZDataSet::AppendThrough(ZFunctionRef<uint32_t(ZDataSegment&)> append, EditPolicy policy,
    bool fromStream, const QVector<ZDataValue>* const* asStored)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    uint32_t countBefore = 0;
    uint32_t end = NoIndex;
    uint32_t result = NoError;
    const QVector<ZDataValue>* kept = nullptr;
    uint64_t turns = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "AppendThrough"))
            return InvalidOperation;
        if (mSegments.isEmpty()) {
            qDebug() << "ZDataSet::AppendThrough : no segment to append to";
            return InvalidOperation;
        }
        ZDataSegment* segment = mSegments.constLast();
        countBefore = TotalCount();
        result = append(*segment);
        end = segment->GetEndIndex();
        if (result == NoError && asStored && *asStored
            && ReadsBackAsStored(mSegments, countBefore, end, (*asStored)->size())) {
            kept = *asStored;
            turns = mLock.GetWriteTurns();
        }
    }
    if (result != NoError)
        ReportStorageFailure(result);
    // A segment appends both sides or neither: what lies past the old count was stored.
    if (end != NoIndex && end >= countBefore) {
        ZDataChangedEventArgs args(
            int32_t(countBefore), int32_t(end), ChangeAppended, fromStream, ContainerCollecting());
        if (kept) {
            // What the first follower's read would give, kept as that read keeps it for the others.
            auto read = std::make_shared<ZChangedRowsRead>();
            read->mSource = this;
            read->mWriteTurns = turns;
            read->mFirst = countBefore;
            read->mRequested = end - countBefore + 1;
            read->mValues = *kept;
            args.mIndependentsRead = std::move(read);
        }
        RaiseChange(args);
    }
    return result;
}

uint32_t ZDataSet::AppendValue(const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy)
{
    return AppendThrough(
        [&](ZDataSegment& s) { return s.AppendValue(independent.PlusDouble(StoredTimeShift(s)), dependent); },
        policy);
}

uint32_t ZDataSet::AppendTextValue(const ZDataValue& independent, const ZTextValue& text, EditPolicy policy)
{
    return AppendThrough(
        [&](ZDataSegment& s) { return s.AppendTextValue(independent.PlusDouble(StoredTimeShift(s)), text); },
        policy);
}

uint32_t ZDataSet::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents, EditPolicy policy)
{
    const QVector<ZDataValue>* asStored = nullptr;
    return AppendThrough(
        [&](ZDataSegment& s) {
            const double shift = StoredTimeShift(s);
            if (shift == 0.0) {
                asStored = &independents;
                return s.AppendValues(independents, dependents);
            }
            QVector<ZDataValue> shifted = independents;
            for (ZDataValue& value : shifted)
                value = value.PlusDouble(shift);
            return s.AppendValues(shifted, dependents);
        },
        policy, false, &asStored);
}

uint32_t ZDataSet::AppendTextValues(const QVector<ZTextValue>& texts, EditPolicy policy)
{
    return AppendThrough([&](ZDataSegment& s) { return s.AppendTextValues(texts); }, policy);
}

uint32_t ZDataSet::AppendPackedTexts(const ZPackedTexts& texts, EditPolicy policy)
{
    return AppendThrough([&](ZDataSegment& s) { return s.AppendPackedTexts(texts); }, policy);
}

// Writes and replacements

uint32_t ZDataSet::SetVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value, EditPolicy policy)
{
    if (HoldsIndex(index))
        return ReplaceVariantAt(index, independent, value, policy);
    return WriteVariantAt(index, independent, value, policy);
}

uint32_t ZDataSet::SetValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy)
{
    if (HoldsIndex(index))
        return ReplaceValueAt(index, independent, dependent, policy);
    return WriteValueAt(index, independent, dependent, policy);
}

bool ZDataSet::HoldsIndex(uint32_t index) const
{
    ReadLocker lock(mLock);
    return FindSegment(index) != nullptr;
}

uint32_t ZDataSet::SetValueAtIndependent(
    const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    uint32_t position = NoIndex;
    bool exact = false;
    {
        ReadLocker lock(mLock);
        IDataStorage* storage = mSegments.isEmpty() ? nullptr : mSegments.first()->GetIndependentStorage();
        if (storage)
            position = storage->FindSortedPosition(independent, exact);
    }
    if (position == NoIndex)
        return StorageBufferError;
    if (exact)
        return ReplaceValueAt(position, independent, dependent, policy);
    return WriteValueAt(position, independent, dependent, policy);
}

uint32_t ZDataSet::WriteThrough(
    uint32_t index, ZFunctionRef<uint32_t(ZDataSegment&)> insert, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    uint32_t countBefore = 0;
    uint32_t countAfter = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteThrough"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment && !mSegments.isEmpty())
            segment = mSegments.last();
        if (!segment)
            return InvalidOperation;
        countBefore = TotalCount();
        const uint32_t result = insert(*segment);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        RenumberSegments();
        countAfter = TotalCount();
    }
    UpdateReplayCount();
    if (countAfter > countBefore)
        Announce(index, index, index + 1 == countAfter ? ChangeAppended : ChangeInserted);
    return NoError;
}

uint32_t ZDataSet::WriteVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value, EditPolicy policy)
{
    const ZTextValue text(value.toString());
    return WriteThrough(
        index, [&](ZDataSegment& s) { return s.InsertTextValue(index, independent, text); }, policy);
}

uint32_t ZDataSet::WriteValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy)
{
    return WriteThrough(
        index, [&](ZDataSegment& s) { return s.InsertValue(index, independent, dependent); }, policy);
}

uint32_t ZDataSet::WriteBlocks(uint32_t index, const QVector<ZDataValue>& independents,
    const QVector<ZDataValue>& dependents, EditPolicy policy, WrittenTail* tail)
{
    if (tail)
        tail->mValid = false;
    if (Refuses(policy))
        return DataIsReadOnly;
    if (dependents.isEmpty())
        return NoError;
    const uint32_t n = uint32_t(dependents.size());
    if (uint64_t(index) + n - 1 >= NoIndex)
        return InvalidIndex;
    bool append = false;
    uint32_t result = NoError;
    uint64_t turns = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteBlocks"))
            return InvalidOperation;
        if (mSegments.isEmpty())
            return InvalidOperation;
        const uint32_t count = TotalCount();
        ZDataSegment* segment = mSegments.constLast();
        append = index >= count;
        if (!append) {
            for (int i = mSegments.size() - 1; i >= 0; --i) {
                if (mSegments.at(i)->GetStartIndex() <= index) {
                    segment = mSegments.at(i);
                    break;
                }
            }
        }
        // Fewer independent values than dependent ones would leave a stored side behind.
        const IDataStorage* independentStorage = segment->GetIndependentStorage();
        if (independents.size() != dependents.size()
            && !(independents.isEmpty() && independentStorage && independentStorage->IsComputed())) {
            qDebug() << "ZDataSet::WriteBlocks :" << independents.size() << "independent values for" << n
                     << "values; refused";
            return InvalidOperation;
        }
        result = segment->InsertValues(index, independents, dependents);
        // The tidy-up is a no-op when no segment is to go and every start index is what renumbering
        // gives; a block per append (a live merge) then does not take the lock twice more.
        bool tidy = true;
        uint32_t next = 0;
        const bool several = mSegments.size() > 1;
        for (const ZDataSegment* each : qAsConst(mSegments)) {
            const uint32_t held = each->GetCount();
            if ((several && held == 0) || each->GetStartIndex() != next) {
                tidy = false;
                break;
            }
            next += held;
        }
        if (!tidy)
            RemoveEmptySegments();
        if (tail && result == NoError) {
            if (tidy) {
                // Numbered as renumbering numbers them and none empty beside others: the last segment
                // holds the last index, where a read of the full scope finds it. A block that went
                // whole to the end of a plain number cache without an offset reads back as it was.
                tail->mCount = next;
                tail->mLastValue.Reset();
                const IDataStorage* stored = segment->GetDependentStorage();
                if (append && next == count + n && stored && typeid(*stored) == typeid(ZDataCache)
                    && stored->GetOffset() == 0.0)
                    tail->mLastValue = dependents.constLast();
                else if (next > 0)
                    mSegments.constLast()->GetValue(next - 1, tail->mLastValue);
            } else {
                LastValueIn(ViewOf(ReadScope::Full), tail->mLastValue, &tail->mCount);
            }
            turns = mLock.GetWriteTurns();
        }
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    // Values inserted inside the data move the ones behind them: announced as inserted.
    Announce(index, index + n - 1, append ? ChangeAppended : ChangeInserted);
    // A follower that wrote to the data set in between spoils the tail read under the lock.
    if (tail)
        tail->mValid = mLock.GetWriteTurns() == turns;
    return NoError;
}

uint32_t ZDataSet::ReplaceThrough(
    uint32_t index, ZFunctionRef<uint32_t(ZDataSegment&)> replace, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    bool changed = false;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ReplaceThrough"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment)
            return InvalidIndex;
        const bool text = segment->GetDependentStorage() && segment->GetDependentStorage()->IsText();
        ZTextValue oldText;
        ZDataValue oldValue;
        ZDataValue oldIndependent;
        if (text)
            segment->GetTextValue(index, oldText);
        else
            segment->GetValue(index, oldValue);
        segment->GetIndependentValue(index, oldIndependent);
        const uint32_t result = replace(*segment);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        // Compared as stored: a text written into a number storage is judged by the number it became.
        ZTextValue newText;
        ZDataValue newValue;
        ZDataValue newIndependent;
        const uint32_t read
            = text ? segment->GetTextValue(index, newText) : segment->GetValue(index, newValue);
        segment->GetIndependentValue(index, newIndependent);
        changed = read != NoError || newIndependent.NotEqualsWithTolerance(oldIndependent)
            || (text ? newText.GetText() != oldText.GetText() : newValue.NotEqualsWithTolerance(oldValue));
        RenumberSegments();
    }
    UpdateReplayCount();
    if (changed)
        Announce(index, index, ChangeModified);
    return NoError;
}

uint32_t ZDataSet::ReplaceVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value, EditPolicy policy)
{
    const ZTextValue text(value.toString());
    return ReplaceThrough(
        index, [&](ZDataSegment& s) { return s.ReplaceTextValue(index, independent, text); }, policy);
}

uint32_t ZDataSet::ReplaceTextValues(uint32_t first, const QVector<ZDataValue>& independents,
    const QVector<ZTextValue>& texts, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    if (texts.isEmpty())
        return NoError;
    if (independents.size() != texts.size() || uint64_t(first) + uint64_t(texts.size()) > 0xFFFFFFFFu)
        return InvalidOperation;
    const uint32_t last = first + uint32_t(texts.size()) - 1;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ReplaceTextValues"))
            return InvalidOperation;
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        if (segments.size() != 1 || last > segments.first()->GetEndIndex())
            return segments.isEmpty() ? uint32_t(InvalidIndex) : uint32_t(InvalidOperation);
        const uint32_t result = segments.first()->ReplaceTextValues(first, independents, texts);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        RenumberSegments();
    }
    UpdateReplayCount();
    Announce(first, last, ChangeModified);
    return NoError;
}

uint32_t ZDataSet::ReplaceValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy)
{
    return ReplaceThrough(
        index, [&](ZDataSegment& s) { return s.ReplaceValue(index, independent, dependent); }, policy);
}

uint32_t ZDataSet::WriteValues(uint32_t index, const QVector<ZDataValue>& independents,
    const QVector<ZDataValue>& dependents, bool truncate, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    if (dependents.isEmpty())
        return NoError;
    if (independents.isEmpty() && truncate)
        return InvalidOperation;
    if (!independents.isEmpty() && independents.size() != dependents.size()) {
        qDebug() << "ZDataSet::WriteValues :" << independents.size() << "independent values for"
                 << dependents.size() << "values; refused";
        return InvalidOperation;
    }
    const uint32_t n = uint32_t(dependents.size());
    if (index == NoIndex || uint64_t(index) + n - 1 >= NoIndex)
        return InvalidIndex;
    const uint32_t d = index + n - 1;
    uint32_t result = NoError;
    int32_t kind = ChangeUndefined;
    uint32_t announcedLast = d;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteValues"))
            return InvalidOperation;
        if (mSegments.isEmpty())
            return InvalidOperation;
        const uint32_t total = TotalCount();
        const uint32_t oldLast = total == 0 ? NoIndex : total - 1;
        QList<ZDataSegment*> segments;
        if (oldLast != NoIndex && index <= oldLast)
            segments = SegmentsOf(index, d);
        if (segments.isEmpty()) {
            segments.append(mSegments.last());
            kind = ChangeAppended;
        }
        uint32_t current = index;
        uint32_t offset = 0;
        for (int i = 0; i < segments.size() && offset < n; ++i) {
            ZDataSegment* segment = segments.at(i);
            const bool last = i == segments.size() - 1;
            if (!last && segment->GetCount() == 0)
                continue;
            if (kind == ChangeUndefined)
                kind = ChangeModified;
            const uint32_t k = last ? n - offset : qMin(n - offset, segment->GetEndIndex() - current + 1);
            const QVector<ZDataValue> block = dependents.mid(int(offset), int(k));
            if (independents.isEmpty())
                result = segment->SetDependentValues(current, block);
            else if (segment->Holds(current))
                result = segment->ReplaceValues(current, independents.mid(int(offset), int(k)), block);
            else
                result = segment->InsertValues(current, independents.mid(int(offset), int(k)), block);
            if (result != NoError)
                break;
            current += k;
            offset += k;
        }
        if (result == NoError && truncate && oldLast != NoIndex && d < oldLast) {
            // Start indexes stay as they were until the renumbering, so each segment's part is found by them.
            for (ZDataSegment* segment : SegmentsOf(d + 1, oldLast)) {
                if (segment->GetCount() == 0)
                    continue;
                const uint32_t from = qMax(d + 1, segment->GetStartIndex());
                const uint32_t to = qMin(oldLast, segment->GetEndIndex());
                result = segment->DeleteRange(from, to);
                if (result != NoError)
                    break;
            }
            announcedLast = oldLast;
        }
        RemoveEmptySegments();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    Announce(index, announcedLast, kind, independents.isEmpty());
    return NoError;
}

// Clearing and deleting

uint32_t ZDataSet::ClearValueAt(uint32_t index, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    if (ClearsThroughReferences())
        return ClearReferencedRange(index, index);
    bool wasEmpty = false;
    uint32_t start = 0;
    uint32_t countBefore = 0;
    uint32_t countAfter = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ClearValueAt"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment)
            return InvalidIndex;
        const bool text = segment->GetDependentStorage() && segment->GetDependentStorage()->IsText();
        if (text) {
            ZTextValue old;
            segment->GetTextValue(index, old);
            wasEmpty = old.IsEmptyRecord() || old.GetText().isEmpty();
        } else {
            ZDataValue old;
            segment->GetValue(index, old);
            wasEmpty = old.IsUnset();
        }
        start = segment->GetStartIndex();
        countBefore = segment->GetCount();
        const uint32_t result = text ? segment->ReplaceTextValue(index, ZDataValue(), ZTextValue())
                                     : segment->ReplaceValue(index, ZDataValue(), ZDataValue());
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        countAfter = segment->GetCount();
        RenumberSegments();
    }
    UpdateReplayCount();
    if (wasEmpty)
        return NoError;
    // A storage that drops trailing unset values shrinks: those indexes are gone.
    if (countAfter >= countBefore)
        Announce(index, index, ChangeModified);
    else
        Announce(start + countAfter, start + countBefore - 1, ChangeDeleted);
    return NoError;
}

uint32_t ZDataSet::ClearRange(uint32_t first, uint32_t last, EditPolicy policy)
{
    static constexpr uint32_t Chunk = 100000;
    if (Refuses(policy))
        return DataIsReadOnly;
    if (last == 0xFFFFFFFFu || last < first)
        return InvalidIndex;
    if (ClearsThroughReferences())
        return ClearReferencedRange(first, last);
    uint32_t result = NoError;
    uint32_t countBefore = 0;
    uint32_t countAfter = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ClearRange"))
            return InvalidOperation;
        countBefore = TotalCount();
        if (countBefore == 0 || first > countBefore - 1)
            return InvalidIndex;
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        const bool texts = !segments.isEmpty() && segments.first()->GetDependentStorage()
            && segments.first()->GetDependentStorage()->IsText();
        uint32_t h = first;
        for (ZDataSegment* segment : segments) {
            const uint32_t end = qMin(last, segment->GetEndIndex());
            while (result == NoError && h <= end) {
                const uint32_t k = qMin(Chunk, end - h + 1);
                const auto unsetIndependents = QVector<ZDataValue>(int(k));
                if (texts)
                    result = segment->ReplaceTextValues(h, unsetIndependents, QVector<ZTextValue>(int(k)));
                else
                    result = segment->ReplaceValues(h, unsetIndependents, QVector<ZDataValue>(int(k)));
                h += k;
            }
            if (result != NoError || h > last)
                break;
        }
        RemoveEmptySegments();
        countAfter = TotalCount();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), countAfter == countBefore ? ChangeModified : ChangeDeleted);
    RaiseChange(args);
    return NoError;
}

bool ZDataSet::ClearsThroughReferences() const
{
    ReadLocker lock(mLock);
    const IDataStorage* values = mSegments.isEmpty() ? nullptr : mSegments.first()->GetDependentStorage();
    return values && values->GetStorageType() == IDataStorage::RunParameterReferenceCache;
}

uint32_t ZDataSet::ClearReferencedRange(uint32_t first, uint32_t last)
{
    uint32_t result = NoError;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ClearRange"))
            return InvalidOperation;
        const uint32_t count = TotalCount();
        if (count == 0 || first > count - 1)
            return InvalidIndex;
        last = qMin(last, count - 1);
        // The row keeps its run or trial and its index value; the unset value goes to the parameter.
        for (uint32_t index = first; result == NoError && index <= last; ++index) {
            ZDataSegment* segment = FindSegment(index);
            if (!segment) {
                result = InvalidIndex;
                break;
            }
            ZDataValue independent;
            segment->GetIndependentValue(index, independent);
            result = segment->GetDependentStorage()->IsText()
                ? segment->ReplaceTextValue(index, independent, ZTextValue())
                : segment->ReplaceValue(index, independent, ZDataValue());
        }
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    Announce(first, last, ChangeModified);
    return NoError;
}

uint32_t ZDataSet::Clear()
{
    uint32_t total = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "Clear", Borrowed::Emptied))
            return InvalidOperation;
        total = TotalCount();
        ResetSegments();
    }
    if (total > 0 && DataCleared.HandlerCount() > 0) {
        ZDataChangedEventArgs args(0, int32_t(total - 1), ChangeDeleted);
        const ZDataAnnouncement::Scope announcing;
        DataCleared.Raise(*this, args);
    }
    return NoError;
}

uint32_t ZDataSet::DeleteValueAt(uint32_t index, EditPolicy policy)
{
    if (Refuses(policy))
        return DataIsReadOnly;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "DeleteValueAt"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment)
            return InvalidIndex;
        if (!MaterializeForDelete(*segment, index, index))
            return StorageBufferError;
        const uint32_t result = segment->DeleteValue(index);
        if (result != NoError)
            return result;
        RenumberSegments();
    }
    UpdateReplayCount();
    Announce(index, index, ChangeDeleted);
    return NoError;
}

void ZDataSet::ResetSegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "ResetSegments", Borrowed::Emptied))
        return;
    while (mSegments.size() > 1) {
        ZDataSegment* segment = mSegments.takeLast();
        if (segment == mReadSegment)
            mReadSegment = nullptr;
        delete segment;
    }
    if (mSegments.isEmpty())
        return;
    ZDataSegment* remaining = mSegments.first();
    remaining->Clear();
    if (mReadSegment && mReadSegment != mWriteSegment && mReadSegment != remaining)
        delete mReadSegment;
    remaining->SetStartIndex(0);
    mWriteSegment = mReadSegment = remaining;
    mDataHasBeenDeleted = false;
}

void ZDataSet::RemoveEmptySegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "RemoveEmptySegments", Borrowed::Kept))
        return;
    for (int i = 0; i < mSegments.size() && mSegments.size() > 1;) {
        ZDataSegment* segment = mSegments.at(i);
        if (segment->GetCount() != 0) {
            ++i;
            continue;
        }
        mSegments.removeAt(i);
        if (segment == mWriteSegment) {
            const bool same = mReadSegment == mWriteSegment;
            mWriteSegment = mSegments.last();
            if (same)
                mReadSegment = mWriteSegment;
        }
        delete segment;
    }
    RenumberSegments();
}

bool ZDataSet::MaterializeSide(ZDataSegment& segment, bool dependent)
{
    auto* interval = dynamic_cast<ZIntervalCache*>(
        dependent ? segment.GetDependentStorage() : segment.GetIndependentStorage());
    if (!interval)
        return true;
    std::unique_ptr<ZDataCache> cache = interval->MaterializeIntervalCache();
    if (!cache) {
        qDebug() << "ZDataSet::MaterializeSide : the interval storage could not be turned into values";
        return false;
    }
    if (dependent)
        segment.ReplaceDependentStorage(cache.release());
    else
        segment.ReplaceIndependentStorage(cache.release());
    return true;
}

void ZDataSet::MaterializeIntervalStorages()
{
    // The storages are swapped for others holding the same values: a reader on another thread (a
    // statistics pass) must not read the one that goes.
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "MaterializeIntervalStorages", Borrowed::Kept))
        return;
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        MaterializeSide(*segment, false);
        MaterializeSide(*segment, true);
    }
}

bool ZDataSet::MaterializeForDelete(ZDataSegment& segment, uint32_t first, uint32_t last)
{
    // An interval storage loses only values at its start or its end; a hole needs the values themselves.
    for (const bool dependent : { false, true }) {
        const IDataStorage* storage
            = dependent ? segment.GetDependentStorage() : segment.GetIndependentStorage();
        if (!storage || storage->GetStorageType() != IDataStorage::IntervalCache)
            continue;
        const uint32_t from = first - segment.GetStartIndex();
        const uint32_t to = last - segment.GetStartIndex();
        if (from != 0 && storage->GetCount() != to + 1 && !MaterializeSide(segment, dependent))
            return false;
    }
    return true;
}
