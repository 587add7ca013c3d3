#pragma once
#include <cstdint>
#include <cstring>

// One entry of a compartment's index: the header of a record, or of a run of records that form an
// array, with a record's data when it is short enough to be kept in memory, otherwise the file
// position of its data. A plain value; any thread.
struct RecordEntry
{
    static constexpr uint32_t MaximumKeptLength = 32;

    uint32_t mLength = 0; // the data length N of one record (of one element for an array)
    uint16_t mType = 0;
    int16_t mId = 0;
    // The record's data when it is kept, otherwise the data position in its first four bytes.
    uint8_t mData[MaximumKeptLength] = {};
    // Elements after the first; 0 for a record that stands alone.
    uint32_t mExtra = 0;

    bool IsArray() const { return mExtra != 0; }
    // Whether the data is in mData rather than in the file.
    bool IsKept() const { return mLength <= MaximumKeptLength && mType != 18 && mExtra == 0; }
    uint32_t GetDataPosition() const
    {
        uint32_t position;
        std::memcpy(&position, mData, sizeof position);
        return position;
    }
    void SetDataPosition(uint32_t position) { std::memcpy(mData, &position, sizeof position); }
};
