/*
 * Keeps attribute words for single row indexes as a sparse list: an index without an entry has no
 * flags of its own here. The entries are sorted by index, one per index, and the lookups depend on
 * that order because they start from a binary search. Ranges are inclusive at both ends. The first
 * index, last index and preview count are derived from the entries, so a method that changes
 * entries ends with Refresh or leaves it to its caller. Save and Load carry the entries through
 * XML, and Load restores the order itself.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZAttributeExceptionList.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <algorithm>

namespace {
// The bits outside the state mask. The Apply methods add only these to a value, so state bits held
// in an entry do not reach it.
constexpr uint32_t kFlagsMask = ~ZData::AttributeStateMask;
} // namespace

// Position of the first entry whose index is not below the wanted one, or the list's size when
// there is none, so callers check the position before reading. With entries at 3 and 8, index 5
// gives 1 and index 9 gives 2.
int ZAttributeExceptionList::LowerBound(uint32_t index) const
{
    const auto found = std::lower_bound(mEntries.cbegin(), mEntries.cend(), index,
        [](const Entry& entry, uint32_t wanted) { return entry.mIndex < wanted; });
    return int(found - mEntries.cbegin());
}

// Rebuilds the derived fields from the entries. It scans the whole list for the preview count, so
// the batch methods call it once after their loop and not per entry.
void ZAttributeExceptionList::Refresh()
{
    mFirstIndex = mEntries.isEmpty() ? ZData::NoIndex : mEntries.first().mIndex;
    mLastIndex = mEntries.isEmpty() ? ZData::NoIndex : mEntries.last().mIndex;
    mPreviewCount = int32_t(std::count_if(mEntries.cbegin(), mEntries.cend(),
        [](const Entry& entry) { return (entry.mAttributes & ZData::AttributePreview) != 0; }));
}

// Sets, inserts or (for attributes 0) removes the entry of an index found at a lower-bound position.
void ZAttributeExceptionList::SetAttributes(int position, uint32_t index, uint32_t attributes)
{
    // The position must be the lower bound of the index, or an insert would break the order.
    // Refresh is left to the caller.
    const bool present = position < mEntries.size() && mEntries[position].mIndex == index;
    if (attributes == 0) {
        if (present)
            mEntries.remove(position);
        return;
    }
    if (present)
        mEntries[position].mAttributes = attributes;
    else
        mEntries.insert(position, Entry { index, attributes });
}

// The new word replaces the old entry and is not merged with it. A word below 256 has no bit above
// its lowest eight and removes the entry.
void ZAttributeExceptionList::RecordValue(uint32_t index, uint32_t attribute)
{
    SetAttributes(LowerBound(index), index, attribute >= 256 ? attribute & kFlagsMask : 0);
    Refresh();
}

// Does for a block of consecutive rows what RecordValue does for one, with a single search: the
// position moves forward along with the index.
void ZAttributeExceptionList::RecordValues(uint32_t first, const QVector<ZDataValue>& values)
{
    int position = LowerBound(first);
    for (int k = 0; k < values.size(); ++k) {
        // Counted in 64 bits, so a block reaching the top of the index range stops at NoIndex
        // instead of wrapping round to row 0.
        const uint64_t index = uint64_t(first) + uint64_t(k);
        if (index >= ZData::NoIndex)
            break;
        while (position < mEntries.size() && mEntries[position].mIndex < index)
            ++position;
        const uint32_t word = values[k].GetAttribute();
        SetAttributes(position, uint32_t(index), word >= 256 ? word & kFlagsMask : 0);
        // A stored entry now sits at the position and is stepped over; after a removal the
        // position already names the following entry.
        if (word >= 256)
            ++position;
    }
    Refresh();
}

void ZAttributeExceptionList::RecordRange(uint32_t first, uint32_t last, uint32_t attribute)
{
    if (last < first)
        return;
    // Attribute 0 drops the entries of the range but leaves later indexes where they are, unlike
    // RemoveRange.
    if (attribute == 0) {
        const int begin = LowerBound(first);
        int end = begin;
        while (end < mEntries.size() && mEntries[end].mIndex <= last)
            ++end;
        mEntries.remove(begin, end - begin);
        Refresh();
        return;
    }
    // The list is rebuilt once, as inserting row by row would move the tail each time. Every row
    // of the range gets an entry with exactly the given word, and what its old entry held is lost.
    QVector<Entry> merged;
    const int begin = LowerBound(first);
    // The range's part of the reservation is capped at 1048576 entries, so a very wide range does
    // not claim all its memory up front.
    merged.reserve(mEntries.size() + int(std::min<uint64_t>(uint64_t(last) - first + 1, 1u << 20)));
    merged.append(mEntries.mid(0, begin));
    // A 32-bit counter could never pass a last of 0xFFFFFFFF, and the loop would not end.
    for (uint64_t index = first; index <= last; ++index)
        merged.append(Entry { uint32_t(index), attribute });
    int end = begin;
    while (end < mEntries.size() && mEntries[end].mIndex <= last)
        ++end;
    merged.append(mEntries.mid(end));
    mEntries = merged;
    Refresh();
}

// Flags are only added to the caller's word, never cleared. The cached bounds spare the search for
// an index outside the entries.
void ZAttributeExceptionList::ApplyToValue(uint32_t index, uint32_t& attribute) const
{
    if (mEntries.isEmpty() || index < mFirstIndex || index > mLastIndex)
        return;
    const int position = LowerBound(index);
    if (position < mEntries.size() && mEntries[position].mIndex == index)
        attribute |= mEntries[position].mAttributes & kFlagsMask;
}

void ZAttributeExceptionList::ApplyToValues(uint32_t first, QVector<ZDataValue>& values) const
{
    if (mEntries.isEmpty() || values.isEmpty())
        return;
    const uint64_t last = uint64_t(first) + uint64_t(values.size()) - 1;
    if (last < mFirstIndex || first > mLastIndex)
        return;
    for (int position = LowerBound(first); position < mEntries.size() && mEntries[position].mIndex <= last;
         ++position) {
        // Entry index less first is the place in the block: with first 100, the entry of row 103
        // goes to values[3].
        ZDataValue& value = values[int(mEntries[position].mIndex - first)];
        value.SetAttribute(value.GetAttribute() | (mEntries[position].mAttributes & kFlagsMask));
    }
}

// Moves the entries at or after from by delta, and removes none. A negative delta needs the
// indexes it moves onto to be free of entries: with from 10 and delta -3, an entry at 8 would end
// up after the one moved from 10 to 7.
void ZAttributeExceptionList::ShiftIndices(uint32_t from, int32_t delta)
{
    if (mEntries.isEmpty())
        return;
    for (int position = LowerBound(from); position < mEntries.size(); ++position)
        mEntries[position].mIndex = uint32_t(int64_t(mEntries[position].mIndex) + delta);
    Refresh();
}

// For rows that are themselves deleted: their entries go, and later entries move down by the
// number of rows. Removing 5..7 moves an entry at 9 to 6.
void ZAttributeExceptionList::RemoveRange(uint32_t first, uint32_t last)
{
    if (mEntries.isEmpty() || mLastIndex < first || last < first)
        return;
    const int begin = LowerBound(first);
    int end = begin;
    while (end < mEntries.size() && mEntries[end].mIndex <= last)
        ++end;
    mEntries.remove(begin, end - begin);
    const uint64_t removed = uint64_t(last) - first + 1;
    for (int position = begin; position < mEntries.size(); ++position)
        mEntries[position].mIndex = uint32_t(mEntries[position].mIndex - removed);
    Refresh();
}

void ZAttributeExceptionList::Clear()
{
    mEntries.clear();
    Refresh();
}

void ZAttributeExceptionList::RemoveEmptyEntries()
{
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                       [](const Entry& entry) { return entry.mAttributes == 0; }),
        mEntries.end());
    Refresh();
}

// Adds the exclusion flag to each row of the range, keeping the other flags of existing entries.
// Only rows that were not yet excluded are reported, joined into runs and appended to changes:
// excluding 10..14 with 12 already excluded reports 10..11 and 13..14.
void ZAttributeExceptionList::ExcludeRange(
    uint32_t first, uint32_t last, QVector<ZSelectionChangeRecord>& changes)
{
    if (last < first || first == ZData::NoIndex || last == ZData::NoIndex)
        return;
    QVector<Entry> merged;
    int position = LowerBound(first);
    merged.append(mEntries.mid(0, position));
    int64_t runStart = -1;
    for (uint64_t index = first; index <= last; ++index) {
        bool wasExcluded = false;
        if (position < mEntries.size() && mEntries[position].mIndex == index) {
            wasExcluded = (mEntries[position].mAttributes & ZData::AttributeExclusion) != 0;
            merged.append(
                Entry { uint32_t(index), mEntries[position].mAttributes | ZData::AttributeExclusion });
            ++position;
        } else {
            merged.append(Entry { uint32_t(index), ZData::AttributeExclusion });
        }
        if (!wasExcluded && runStart < 0)
            runStart = int64_t(index);
        if (wasExcluded && runStart >= 0) {
            changes.append({ ZSelectionChangeRecord::Excluded, uint32_t(runStart), uint32_t(index - 1) });
            runStart = -1;
        }
    }
    // A run still open when the range ends is closed at last.
    if (runStart >= 0)
        changes.append({ ZSelectionChangeRecord::Excluded, uint32_t(runStart), last });
    merged.append(mEntries.mid(position));
    mEntries = merged;
    Refresh();
}

// Clears the exclusion flag in place. Rows without an entry are included already, so only entries
// are visited: with 4, 5 and 7 excluded, including 4..7 reports 4..5 and 7..7.
void ZAttributeExceptionList::IncludeRange(
    uint32_t first, uint32_t last, QVector<ZSelectionChangeRecord>& changes)
{
    if (last < first || last == ZData::NoIndex || mEntries.isEmpty() || last < mFirstIndex
        || first > mLastIndex)
        return;
    int64_t runStart = -1;
    uint32_t previous = 0;
    for (int position = LowerBound(first); position < mEntries.size() && mEntries[position].mIndex <= last;
         ++position) {
        Entry& entry = mEntries[position];
        const bool excluded = (entry.mAttributes & ZData::AttributeExclusion) != 0;
        // A run ends at an index without the flag, or at a gap in the indexes.
        if (runStart >= 0 && (!excluded || entry.mIndex != previous + 1)) {
            changes.append({ ZSelectionChangeRecord::Included, uint32_t(runStart), previous });
            runStart = -1;
        }
        if (excluded) {
            if (runStart < 0)
                runStart = entry.mIndex;
            previous = entry.mIndex;
            entry.mAttributes &= ~ZData::AttributeExclusion;
        }
    }
    if (runStart >= 0)
        changes.append({ ZSelectionChangeRecord::Included, uint32_t(runStart), previous });
    // Entries left without any bit are taken out only after the loop, which walks by position.
    RemoveEmptyEntries();
}

bool ZAttributeExceptionList::HasExclusionsIn(uint32_t first, uint32_t last) const
{
    if (last < first || last == ZData::NoIndex || mEntries.isEmpty() || last < mFirstIndex
        || first > mLastIndex)
        return false;
    for (int position = LowerBound(first); position < mEntries.size() && mEntries[position].mIndex <= last;
         ++position)
        if (mEntries[position].mAttributes & ZData::AttributeExclusion)
            return true;
    return false;
}

// True when at least one row of the range is not excluded, so a row without an entry counts as
// included.
bool ZAttributeExceptionList::HasInclusionsIn(uint32_t first, uint32_t last) const
{
    if (last < first || last == ZData::NoIndex)
        return false;
    if (mEntries.isEmpty() || last < mFirstIndex || first > mLastIndex)
        return true;
    // The next row that must have an excluded entry; an entry further on means that a row was
    // skipped.
    uint64_t expected = first;
    for (int position = LowerBound(first); position < mEntries.size() && mEntries[position].mIndex <= last;
         ++position) {
        const Entry& entry = mEntries[position];
        if (entry.mIndex != expected || !(entry.mAttributes & ZData::AttributeExclusion))
            return true;
        ++expected;
    }
    // Catches rows after the last entry: for 3..5 with 3 and 4 excluded, expected stops at 5 and
    // the answer is true.
    return expected <= last;
}

// Answers the lowest run of adjacent preview rows and clears their preview flag, so repeated calls
// yield one run after another until both outputs are NoIndex. Other flags of those rows stay.
void ZAttributeExceptionList::TakeFirstPreviewRun(uint32_t& first, uint32_t& last)
{
    first = ZData::NoIndex;
    last = ZData::NoIndex;
    int position = 0;
    while (position < mEntries.size() && !(mEntries[position].mAttributes & ZData::AttributePreview))
        ++position;
    if (position == mEntries.size())
        return;
    first = mEntries[position].mIndex;
    last = first;
    mEntries[position].mAttributes &= ~ZData::AttributePreview;
    for (++position; position < mEntries.size(); ++position) {
        Entry& entry = mEntries[position];
        if (entry.mIndex != last + 1 || !(entry.mAttributes & ZData::AttributePreview))
            break;
        entry.mAttributes &= ~ZData::AttributePreview;
        last = entry.mIndex;
    }
    RemoveEmptyEntries();
}

void ZAttributeExceptionList::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    for (const Entry& entry : qAsConst(mEntries)) {
        QDomElement record = document.createElement(ZStorageAttributeNames::AttributeExceptionRecord);
        XmlWriteUIntAttribute(record, ZStorageAttributeNames::AttributeExceptionIndex, entry.mIndex);
        XmlWriteUIntAttribute(
            record, ZStorageAttributeNames::AttributeExceptionAttributes, entry.mAttributes);
        element.appendChild(record);
    }
}

void ZAttributeExceptionList::Load(QDomElement& element)
{
    mEntries.clear();
    for (QDomElement record = element.firstChildElement(ZStorageAttributeNames::AttributeExceptionRecord);
         !record.isNull(); record = record.nextSiblingElement()) {
        // Each entry needs an XML element, so the count is bounded by the document itself.
        unsigned int index = 0;
        unsigned int attributes = 0;
        XmlReadUIntAttribute(record, ZStorageAttributeNames::AttributeExceptionIndex, index);
        XmlReadUIntAttribute(record, ZStorageAttributeNames::AttributeExceptionAttributes, attributes);
        mEntries.append(Entry { index, attributes });
    }
    // The sort must be stable: records of the same index keep their document order, which lets the
    // loop below keep the last one.
    std::stable_sort(
        mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) { return a.mIndex < b.mIndex; });
    // A repeated index keeps its last record, so lookups stay unambiguous.
    QVector<Entry> unique;
    unique.reserve(mEntries.size());
    for (const Entry& entry : qAsConst(mEntries)) {
        if (!unique.isEmpty() && unique.last().mIndex == entry.mIndex)
            unique.last() = entry;
        else
            unique.append(entry);
    }
    mEntries = unique;
    Refresh();
}
