/*
 * Declares a read access that overrides counting, reading and searching so they cover the whole
 * stored data, while its constructors are inherited from the base.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetReadAccess.h"

// Reads every stored value, whatever position a running replay has reached. Threading: as its base.
class ZFullReplayDataAccess : public ZDataSetReadAccess
{
public:
    using ZDataSetReadAccess::ZDataSetReadAccess;

    uint32_t GetCount() override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    // The count is a non-const reference, as in the other block reads, so pass a variable and read
    // it again after the call.
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    uint32_t GetIndexOf(const ZDataValue& x) override;
    // Lets code that holds a base pointer tell this access from the other modes.
    int32_t GetAccessMode() override { return FullReplay; }
};
