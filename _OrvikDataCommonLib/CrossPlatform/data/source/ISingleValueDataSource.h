#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <cstdint>

class ZDataAdapter;
class ZDataSymbol;
class ZDataValue;

namespace ZData {
// The face of a data source that holds one value instead of data sets: constants and immediate
// calculations. The value is kept in the base unit; the unit forms answer 10 when the units do not
// convert. The events are raised only while they have subscribers, with this face as sender.
// Main thread only.
class ISingleValueDataSource : public IDataSource
{
public:
    ~ISingleValueDataSource() override = default;

    // Unusable or unchanged values are ignored; 0.
    virtual int32_t SetValue(const ZDataValue& value) = 0;
    virtual int32_t SetValueInDisplayUnit(const ZDataValue& value) = 0;
    virtual int32_t SetValueInUnit(const ZDataValue& value, int32_t unit) = 0;
    virtual void GetValue(ZDataValue& out) const = 0;
    virtual void GetValueInDisplayUnit(ZDataValue& out) const = 0;
    virtual int32_t GetValueInUnit(ZDataValue& out, int32_t unit) const = 0;
    virtual void SetDataSymbol(const ZDataSymbol& symbol) = 0;
    // The first call takes the next automatic symbol.
    virtual ZDataSymbol GetDataSymbol() = 0;
    // A new adapter that presents the value as a column of one row, for a bundle input's chain; the
    // caller owns it.
    virtual ZDataAdapter* CreateDataAdapter() = 0;

    ZEvent<ISingleValueDataSource&, ZSingleValueChangedEventArgs&> ValueChanged;
    ZEvent<ISingleValueDataSource&, ZDataSymbolChangedEventArgs&> DataSymbolChanged;
};
} // namespace ZData
