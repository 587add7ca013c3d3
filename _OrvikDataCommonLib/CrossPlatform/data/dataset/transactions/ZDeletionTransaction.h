#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZStorageCopy.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"

#include <memory>

class QDomElement;

// A recorded deletion: where the deleted block began, how many values it held, and the copies of its
// independent and dependent side (either may be missing when the deletion was re-applied). A deletion of
// several ranges at once keeps them (in the indexes they had before the deletion) and the values of all
// of them one after another in each copy; the restore index is then the first range's, the restore
// count their total. Main thread.
class ZDeletionTransaction
{
public:
    ZDeletionTransaction(uint32_t restoreIndex, uint32_t restoreCount);

    uint32_t GetRestoreIndex() const { return mRestoreIndex; }
    uint32_t GetRestoreCount() const { return mRestoreCount; }
    // Index of the last deleted value; false when the block runs past the largest index.
    bool GetLastIndex(uint32_t& last) const;
    // The deleted ranges, ascending and apart: the one block unless several were set.
    ZIndexRanges GetRanges() const;
    bool HasSeveralRanges() const { return mRanges.size() > 1; }
    // Ranges that do not start at the restore index or do not add up to the restore count are refused.
    bool SetRanges(const ZIndexRanges& ranges);
    ZStorageCopy* GetIndependentCopy() const { return mIndependentCopy.get(); }
    ZStorageCopy* GetDependentCopy() const { return mDependentCopy.get(); }
    void SetIndependentCopy(std::unique_ptr<ZStorageCopy> copy) { mIndependentCopy = std::move(copy); }
    void SetDependentCopy(std::unique_ptr<ZStorageCopy> copy) { mDependentCopy = std::move(copy); }
    // A deletion from sides that shared one storage keeps one copy, the dependent one, for both.
    void SetOneCopyForBothSides() { mOneCopy = true; }
    bool HasOneCopyForBothSides() const { return mOneCopy; }
    // The copy that gives the independent side back.
    ZStorageCopy* GetIndependentSideCopy() const
    {
        return mOneCopy ? mDependentCopy.get() : mIndependentCopy.get();
    }

    // Writes the "DeletionTransaction" child of the record's element.
    void Save(QDomElement& recordElement) const;
    // From a "DeletionTransaction" element; null when a storage child is missing.
    static std::unique_ptr<ZDeletionTransaction> Load(const QDomElement& element);

private:
    uint32_t mRestoreIndex;
    uint32_t mRestoreCount;
    ZIndexRanges mRanges;
    std::unique_ptr<ZStorageCopy> mIndependentCopy;
    std::unique_ptr<ZStorageCopy> mDependentCopy;
    bool mOneCopy = false;
};
