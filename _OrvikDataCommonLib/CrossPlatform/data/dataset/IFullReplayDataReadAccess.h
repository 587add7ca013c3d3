/*
 * Offers reads of single values, of blocks and of the value at an x, as numbers or display texts,
 * which come back through reference parameters.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

#include <QVector>

namespace ZData {
// Reads that look past a replay limit: every stored value.
class IFullReplayDataReadAccess
{
public:
    virtual uint32_t GetFullCount() = 0;
    virtual uint32_t GetDisplayValueFull(uint32_t index, ZTextValue& out) = 0;
    virtual uint32_t GetValueFull(uint32_t index, ZDataValue& out) = 0;
    // count is a reference, so the caller's variable may change; set it again before another block
    // read.
    virtual uint32_t GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) = 0;
    virtual uint32_t GetValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) = 0;
    virtual uint32_t GetValueAtFull(const ZDataValue& x, uint32_t& index, ZDataValue& out) = 0;
    virtual uint32_t GetIndependentValueFull(uint32_t index, ZDataValue& out) = 0;
    virtual uint32_t GetIndependentValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) = 0;

protected:
    // Protected and not virtual, so no object can be deleted through a pointer to this interface.
    ~IFullReplayDataReadAccess() = default;
};
} // namespace ZData
