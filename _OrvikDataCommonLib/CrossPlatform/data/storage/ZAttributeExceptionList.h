/*
 * Declares a sparse list of attribute flags, so that only the indexes that carry some take up
 * room. Flags travel both ways: the Record methods take them in, and the const Apply methods write
 * them into values the caller passes by reference. ExcludeRange and IncludeRange hand back changes
 * through the caller's vector. Bounds and preview count are kept beside the entries, so the inline
 * getters answer without a search.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZSelectionChangeRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/xml/ISavable.h"

#include <QVector>

// The attribute flags of the few indexes of a computed storage that have any (exclusions, previews):
// a list sorted by index. Belongs to one storage; used under the owning data set's lock.
class ZAttributeExceptionList : public ISavable
{
public:
    struct Entry
    {
        uint32_t mIndex = 0;
        uint32_t mAttributes = 0;
    };

    ZAttributeExceptionList() = default;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    void RecordValue(uint32_t index, uint32_t attribute);
    void RecordValues(uint32_t first, const QVector<ZDataValue>& values);
    void RecordRange(uint32_t first, uint32_t last, uint32_t attribute);
    void ApplyToValue(uint32_t index, uint32_t& attribute) const;
    void ApplyToValues(uint32_t first, QVector<ZDataValue>& values) const;
    void ShiftIndices(uint32_t from, int32_t delta);
    void RemoveRange(uint32_t first, uint32_t last);
    void Clear();
    void RemoveEmptyEntries();
    void ExcludeRange(uint32_t first, uint32_t last, QVector<ZSelectionChangeRecord>& changes);
    void IncludeRange(uint32_t first, uint32_t last, QVector<ZSelectionChangeRecord>& changes);
    bool HasExclusionsIn(uint32_t first, uint32_t last) const;
    bool HasInclusionsIn(uint32_t first, uint32_t last) const;
    void TakeFirstPreviewRun(uint32_t& first, uint32_t& last);

    bool IsEmpty() const { return mEntries.isEmpty(); }
    int GetEntryCount() const { return mEntries.size(); }
    // The reference is to the live list, so a caller that goes on changing the list while reading
    // must take a copy of the vector first.
    const QVector<Entry>& GetEntries() const { return mEntries; }
    uint32_t GetFirstIndex() const { return mFirstIndex; }
    uint32_t GetLastIndex() const { return mLastIndex; }
    int32_t GetPreviewCount() const { return mPreviewCount; }

private:
    int LowerBound(uint32_t index) const;
    void SetAttributes(int position, uint32_t index, uint32_t attributes);
    void Refresh();

    QVector<Entry> mEntries;
    // NoIndex marks the bounds of a list without entries, since 0 is itself a usable index.
    uint32_t mFirstIndex = ZData::NoIndex;
    uint32_t mLastIndex = ZData::NoIndex;
    int32_t mPreviewCount = 0;
};
