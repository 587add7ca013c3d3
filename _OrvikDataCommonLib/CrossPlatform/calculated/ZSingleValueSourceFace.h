/*
 * Passes the face's calls straight down to the implementation and sends the implementation's value
 * and symbol notices back up as events. It keeps no state of its own, so return values are those
 * of the implementation. A notice is raised with the face object itself as the sender.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"

#include <cstdint>

// Joins the single-value implementation to a face derived from ZData::ISingleValueDataSource: each
// single-value operation is one override calling the implementation, and the notices go to the face's
// events while they have subscribers. Main thread only.
template <class Face> class ZSingleValueSourceFace : public ZDataSourceFace<ZSingleValueDataSource, Face>
{
public:
    using ZDataSourceFace<ZSingleValueDataSource, Face>::ZDataSourceFace;

    // Naming the class in the call switches off virtual dispatch. A plain SetValue(value) would
    // call this override again and recurse without end; the same holds for the other forwarding
    // methods.
    int32_t SetValue(const ZDataValue& value) override { return ZSingleValueDataSource::SetValue(value); }
    int32_t SetValueInDisplayUnit(const ZDataValue& value) override
    {
        return ZSingleValueDataSource::SetValueInDisplayUnit(value);
    }
    int32_t SetValueInUnit(const ZDataValue& value, int32_t unit) override
    {
        return ZSingleValueDataSource::SetValueInUnit(value, unit);
    }
    void GetValue(ZDataValue& out) const override { ZSingleValueDataSource::GetValue(out); }
    void GetValueInDisplayUnit(ZDataValue& out) const override
    {
        ZSingleValueDataSource::GetValueInDisplayUnit(out);
    }
    int32_t GetValueInUnit(ZDataValue& out, int32_t unit) const override
    {
        return ZSingleValueDataSource::GetValueInUnit(out, unit);
    }
    void SetDataSymbol(const ZDataSymbol& symbol) override { ZSingleValueDataSource::SetDataSymbol(symbol); }
    ZDataSymbol GetDataSymbol() override { return ZSingleValueDataSource::GetDataSymbol(); }
    ZDataAdapter* CreateDataAdapter() override { return ZSingleValueDataSource::CreateDataAdapter(); }
    ZData::ISingleValueDataSource* GetSingleValueInterface() override { return this; }
    void RaiseValueChanged(ZData::ZSingleValueChangedEventArgs& args) override
    {
        // The event lives in a base class that depends on the template parameter, so the compiler
        // looks it up only through this->.
        if (this->ValueChanged.HandlerCount() > 0)
            this->ValueChanged.Raise(*this, args);
    }
    void RaiseDataSymbolChanged(ZData::ZDataSymbolChangedEventArgs& args) override
    {
        if (this->DataSymbolChanged.HandlerCount() > 0)
            this->DataSymbolChanged.Raise(*this, args);
    }
};
