#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"

#include <cstdint>

class ZDataValue;

// Gathers the runs of rows whose values carry the exclusion mark, from rows handed in ascending, block
// by block: a run that goes on from one block (or storage) into the next stays one run, and a gap
// between two blocks ends it. The runs go to the end of the list given. A plain helper of one reader.
class ZExcludedRuns
{
public:
    explicit ZExcludedRuns(ZIndexRanges& runs)
        : mRuns(runs)
    {
    }

    // The values of rows row ... row + count - 1.
    void AddValues(uint32_t row, const ZDataValue* values, uint32_t count);
    // The stored records (ZDataValue::StoredSize bytes each) of rows row ... row + count - 1: only the
    // state words are read, a large block by a few threads at once.
    void AddRecords(uint32_t row, const unsigned char* records, uint32_t count);
    // Ends the open run at the last row handed in.
    void Finish();

private:
    // Closes the open run when the block does not follow the last row handed in.
    void StartBlock(uint32_t row);
    void AddRecordsHere(uint32_t row, const unsigned char* records, uint32_t count);
    template <typename Excluded, typename NoneOfEight>
    void Add(uint32_t row, uint32_t count, Excluded excluded, NoneOfEight noneOfEight);

    ZIndexRanges& mRuns;
    int64_t mOpen = -1;
    // The row after the last one handed in.
    uint64_t mNext = 0;
};
