#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZFrequencyDataSetAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

using namespace ZData;

ZFrequencyDataSetAdapter::ZFrequencyDataSetAdapter(IDataRead* measurement)
    : ZDataAdapter(0)
    , mSourceMeasurement(measurement)
{
}

ZFrequencyDataSetAdapter::~ZFrequencyDataSetAdapter()
{
    mSourceMeasurement = nullptr;
}

IDataInfo* ZFrequencyDataSetAdapter::GetDataInfo()
{
    return mSourceMeasurement ? mSourceMeasurement->GetDataInfo() : ZDataAdapter::GetDataInfo();
}

uint32_t ZFrequencyDataSetAdapter::GetCount()
{
    return mSourceMeasurement ? mSourceMeasurement->GetCount() : ZDataAdapter::GetCount();
}

void ZFrequencyDataSetAdapter::GetCounts(uint32_t& count, uint32_t& usable)
{
    // The same answers as the two single counts, so a caller sees one column whichever it asks.
    count = GetCount();
    usable = GetUsableCount();
}

uint32_t ZFrequencyDataSetAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetDisplayValue(index, out)
                              : ZDataAdapter::GetDisplayValue(index, out);
}

uint32_t ZFrequencyDataSetAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetValue(index, out) : ZDataAdapter::GetValue(index, out);
}

uint32_t ZFrequencyDataSetAdapter::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetDisplayValueAt(x, index, out)
                              : ZDataAdapter::GetDisplayValueAt(x, index, out);
}

uint32_t ZFrequencyDataSetAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetValueAt(x, index, out)
                              : ZDataAdapter::GetValueAt(x, index, out);
}

uint32_t ZFrequencyDataSetAdapter::GetLastDisplayValue(ZTextValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetLastDisplayValue(out)
                              : ZDataAdapter::GetLastDisplayValue(out);
}

uint32_t ZFrequencyDataSetAdapter::GetLastValue(ZDataValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetLastValue(out) : ZDataAdapter::GetLastValue(out);
}

uint32_t ZFrequencyDataSetAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->MapValue(in, out) : ZDataAdapter::MapValue(in, out);
}

void ZFrequencyDataSetAdapter::GetAdapterToken(ZAdapterToken& token)
{
    FillSourceToken(token);
}

void ZFrequencyDataSetAdapter::RemoveFromChain()
{
    DetachDownstream();
}
