#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionRecord.h"

#include <memory>
#include <vector>

// The edit transactions taken out of a data set while its owner recomputes it, oldest first, with the
// number of values the data set must hold before they can be applied again. Main thread.
class ZDataTransactionHolder
{
public:
    using Records = std::vector<std::unique_ptr<ZDataTransactionRecord>>;

    ZDataTransactionHolder() = default;
    ~ZDataTransactionHolder();
    ZDataTransactionHolder(const ZDataTransactionHolder&) = delete;
    ZDataTransactionHolder& operator=(const ZDataTransactionHolder&) = delete;

    Records& GetRecords() { return mRecords; }
    const Records& GetRecords() const { return mRecords; }
    void SetRecords(Records records);
    // Moves the records out; the holder is empty afterwards.
    Records TakeRecords();
    bool IsEmpty() const { return mRecords.empty(); }

    // The smallest count of values over which every record can be applied again (computed once).
    uint32_t GetRestoreSize();

private:
    uint32_t mRestoreSize = 0;
    Records mRecords;
};
