/*
 * Declares the abstract reading side of a data set, where values are reached by position or by
 * independent value, as text or as ZDataValue. The events are ordinary members, so handlers attach
 * to one particular object.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "framework/core/events/ZEvent.h"

#include <QVector>

namespace ZData {
class IDataInfo;
class ZDataStatsEventArgs;

// Reading values by index and by independent value; results are data error codes. Block reads take the
// wanted count and give back the delivered one.
class IDataRead
{
public:
    virtual ~IDataRead() = default;
    virtual IDataInfo* GetDataInfo() = 0;
    virtual uint32_t GetCount() = 0;
    virtual uint32_t GetUsableCount() = 0;
    virtual void GetCounts(uint32_t& count, uint32_t& usable) = 0;
    virtual uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) = 0;
    virtual uint32_t GetValue(uint32_t index, ZDataValue& out) = 0;
    // The count is input and output at once, so a loop that reuses its variable must set the
    // wanted count again before each call, or one short block would shrink the following requests
    // too.
    virtual uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) = 0;
    virtual uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) = 0;
    virtual uint32_t AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset) = 0;
    virtual uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) = 0;
    virtual uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) = 0;
    virtual uint32_t GetLastDisplayValue(ZTextValue& out) = 0;
    virtual uint32_t GetLastValue(ZDataValue& out) = 0;
    virtual uint32_t GetLastValidDisplayValue(ZTextValue& out) = 0;
    virtual uint32_t GetLastValidValue(ZDataValue& out) = 0;
    virtual uint32_t GetCurrentValue(ZDataValue& out) = 0;
    virtual uint32_t MapValue(const ZDataValue& in, ZDataValue& out) = 0;
    virtual uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) = 0;
    virtual uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) = 0;
    // There is no output parameter here or in GetIndexOf, so the return value is all the caller
    // gets; GetValueAt instead hands its index back through a reference beside the returned code.
    virtual uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) = 0;
    virtual uint32_t GetIndexOf(const ZDataValue& x) = 0;
    // Changes its argument in place and reports no result, so a caller that still needs the
    // original must copy it first.
    virtual void AdjustValue(ZDataValue& value) = 0;
    virtual uint32_t GetRawIndependentValue(uint32_t index, ZDataValue& out) = 0;

    ZEvent<IDataRead&, ZDataChangedEventArgs&> DataChanged;
    ZEvent<IDataRead&> FrameStarted;
    ZEvent<IDataRead&> FrameCompleted;
    ZEvent<IDataRead&, ZDataStatsEventArgs&> StatsChanged;
};
} // namespace ZData
