#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <algorithm>

// The exclusion marks of a number cache: changing them, and what the cache knows of them.

bool ZDataCache::AnyExcluded(const ZDataValue* values, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
        if (values[i].GetFlags() & ZData::AttributeExclusion)
            return true;
    return false;
}

bool ZDataCache::AnyExcludedRecords(const unsigned char* records, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
        if (ZDataValue::ReadRecordAttribute(records + i * ZDataValue::StoredSize) & ZData::AttributeExclusion)
            return true;
    return false;
}

uint32_t ZDataCache::ChangeExclusion(
    uint32_t first, uint32_t count, bool exclude, QVector<ZSelectionChangeRecord>& changes)
{
    if (first >= GetCount())
        return ZData::InvalidIndex;
    const uint64_t end = std::min<uint64_t>(uint64_t(first) + count, GetCount());
    const int32_t kind = exclude ? ZSelectionChangeRecord::Excluded : ZSelectionChangeRecord::Included;
    int64_t runStart = -1;
    for (uint64_t i = first; i < end; ++i) {
        unsigned char* slot = Record(i);
        const uint32_t attribute = ZDataValue::ReadRecordAttribute(slot);
        const bool flagged = (attribute & ZData::AttributeExclusion) != 0;
        const bool changesHere = exclude ? !flagged : flagged;
        if (changesHere && runStart < 0)
            runStart = int64_t(i);
        if (!changesHere && runStart >= 0) {
            changes.append({ kind, uint32_t(runStart), uint32_t(i - 1) });
            runStart = -1;
        }
        ZDataValue::WriteRecordAttribute(
            slot, exclude ? attribute | ZData::AttributeExclusion : attribute & ~ZData::AttributeExclusion);
    }
    if (runStart >= 0)
        changes.append({ kind, uint32_t(runStart), uint32_t(end - 1) });
    if (exclude)
        NoteAdded(end > first);
    else
        NoteRemoved();
    return Checked(ZData::NoError);
}

uint32_t ZDataCache::ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    return ChangeExclusion(first, count, true, changes);
}

uint32_t ZDataCache::IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    return ChangeExclusion(first, count, false, changes);
}

bool ZDataCache::HasExclusions()
{
    if (mExclusions == Exclusions::Unknown) {
        const bool any = GetCount() > 0 && AnyExcludedRecords(Record(0), GetCount());
        mExclusions = any ? Exclusions::Some : Exclusions::None;
    }
    return mExclusions == Exclusions::Some;
}

bool ZDataCache::HasExclusionsIn(uint32_t first, uint32_t last)
{
    if (last < first || last == ZData::NoIndex || GetCount() == 0 || mExclusions == Exclusions::None)
        return false;
    const uint32_t end = std::min(last, GetCount() - 1);
    return first <= end && AnyExcludedRecords(Record(first), uint64_t(end) - first + 1);
}

bool ZDataCache::HasInclusionsIn(uint32_t first, uint32_t last)
{
    if (last < first || last == ZData::NoIndex || GetCount() == 0)
        return false;
    const uint32_t end = std::min(last, GetCount() - 1);
    for (uint64_t i = first; i <= end; ++i)
        if (!(ZDataValue::ReadRecordAttribute(Record(i)) & ZData::AttributeExclusion))
            return true;
    return false;
}
