#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"

#include <algorithm>

ZDataTransactionHolder::~ZDataTransactionHolder()
{
    while (!mRecords.empty())
        mRecords.pop_back();
}

void ZDataTransactionHolder::SetRecords(Records records)
{
    mRecords = std::move(records);
    mRestoreSize = 0;
}

ZDataTransactionHolder::Records ZDataTransactionHolder::TakeRecords()
{
    Records records = std::move(mRecords);
    mRecords.clear();
    mRestoreSize = 0;
    return records;
}

uint32_t ZDataTransactionHolder::GetRestoreSize()
{
    if (mRestoreSize != 0)
        return mRestoreSize;
    // 64-bit sums: counts read from a document must not wrap into a small size. Each record's indexes
    // count the values left by the deletions before it, so those are added back.
    uint64_t needed = 1;
    uint64_t shift = 0;
    for (const auto& record : mRecords) {
        if (const ZDeletionTransaction* deletion = record->GetDeletion()) {
            const uint64_t end = uint64_t(deletion->GetRestoreIndex()) + shift + deletion->GetRestoreCount();
            shift += deletion->GetRestoreCount();
            needed = std::max(needed, end);
        } else if (const ZExclusionTransaction* exclusion = record->GetExclusion()) {
            for (const ZSelectionChangeRecord& entry : exclusion->GetEntries())
                needed = std::max(needed, uint64_t(entry.mLast) + shift + 1);
        }
    }
    mRestoreSize = uint32_t(std::min<uint64_t>(needed, 0xFFFFFFFEu));
    return mRestoreSize;
}
