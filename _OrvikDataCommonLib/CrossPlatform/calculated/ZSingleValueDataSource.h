#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

class ZDataAdapter;

namespace ZData {
class ISingleValueDataSource;
class ZDataSymbolChangedEventArgs;
class ZSingleValueChangedEventArgs;
} // namespace ZData

// The implementation base of the data sources that hold one value: the value in the base unit, its
// conversions to the default unit and others, and a plot symbol taken from the automatic sequence the
// first time anybody asks for it. A kind derives from it and from its face of
// ZData::ISingleValueDataSource, whose operations share these signatures, and raises the face's events
// from the two raise hooks. Main thread only; no lock.
class ZSingleValueDataSource : public ZDataSource
{
public:
    explicit ZSingleValueDataSource(const QUuid& euid);

    // Unusable and unchanged values change nothing; a new value narrows the display range onto itself
    // and is announced. Always 0.
    virtual int32_t SetValue(const ZDataValue& value);
    virtual int32_t SetValueInDisplayUnit(const ZDataValue& value);
    // 10, storing nothing, when the unit does not convert to the base unit.
    virtual int32_t SetValueInUnit(const ZDataValue& value, int32_t unit);
    virtual void GetValue(ZDataValue& out) const;
    virtual void GetValueInDisplayUnit(ZDataValue& out) const;
    // 10, with the value unconverted, when the base unit does not convert to the unit.
    virtual int32_t GetValueInUnit(ZDataValue& out, int32_t unit) const;
    // Announced unless a symbol of the same shape and colour is assigned already.
    virtual void SetDataSymbol(const ZDataSymbol& symbol);
    virtual ZDataSymbol GetDataSymbol();
    // The constant data adapter over this source; the caller owns it.
    virtual ZDataAdapter* CreateDataAdapter();
    virtual ZData::ISingleValueDataSource* GetSingleValueInterface() = 0;
    virtual void RaiseValueChanged(ZData::ZSingleValueChangedEventArgs& args) = 0;
    virtual void RaiseDataSymbolChanged(ZData::ZDataSymbolChangedEventArgs& args) = 0;

    // The display range is the value itself; no accuracy.
    void InitDefaults() override;
    void SaveSourceSettings(QDomElement& element) override;
    // The value is taken as saved, without a notice.
    void LoadSourceSettings(QDomElement& element) override;

private:
    ZDataValue mValue;
    ZDataSymbol mDataSymbol;
    bool mDataSymbolAssigned = false;
};
