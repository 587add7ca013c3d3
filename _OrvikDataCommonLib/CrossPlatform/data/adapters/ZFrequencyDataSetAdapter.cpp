/*
 * Presents a measurement as the source end of an adapter chain that can be read but not edited.
 * Each read shown here goes to the measurement when there is one and otherwise to the base class,
 * so an adapter without a source behaves like a plain ZDataAdapter. The edits overridden here do
 * not look at the measurement at all: they end in RefuseEdit, whose result goes back to the
 * caller. The measurement is borrowed, so it must outlive any read made through this adapter.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZFrequencyDataSetAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

using namespace ZData;

// Only stores the pointer; null is allowed and selects the base-class answers. No event handlers
// are registered here.
ZFrequencyDataSetAdapter::ZFrequencyDataSetAdapter(IDataRead* measurement)
    : ZDataAdapter(0)
    , mSourceMeasurement(measurement)
{
}

ZFrequencyDataSetAdapter::~ZFrequencyDataSetAdapter()
{
    // Drops the borrowed pointer without deleting the measurement, which belongs to someone else.
    mSourceMeasurement = nullptr;
}

IDataInfo* ZFrequencyDataSetAdapter::GetDataInfo()
{
    // The base call is qualified with the class name on purpose. An unqualified call would be
    // dispatched back to this override and never end. The same holds for the other fallbacks
    // below.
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
    // Calls the adapter's own method instead of asking the measurement, so the pair follows
    // whatever rule the single count uses, including an override in a derived class.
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
    // The index is an output of whichever side answers, so its meaning comes from the measurement
    // or from the base class, never from this adapter.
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
    // Mapping uses the same source as the reads, so a mapped value and a read value follow the
    // same rules.
    return mSourceMeasurement ? mSourceMeasurement->MapValue(in, out) : ZDataAdapter::MapValue(in, out);
}

void ZFrequencyDataSetAdapter::GetAdapterToken(ZAdapterToken& token)
{
    // Identifies this adapter as a source, since it reads a measurement and not another adapter.
    FillSourceToken(token);
}

void ZFrequencyDataSetAdapter::RemoveFromChain()
{
    // Releases only the downstream side. The measurement pointer is kept, so direct reads still
    // work after removal.
    DetachDownstream();
}

uint32_t ZFrequencyDataSetAdapter::SetVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    // The parameters are unnamed because nothing is read from them: the edit is refused whatever
    // the index or value. The text names the refused method and has to be kept in step if a method
    // is renamed or copied.
    return RefuseEdit("ZFrequencyDataSetAdapter::SetVariantAt");
}

uint32_t ZFrequencyDataSetAdapter::SetValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::SetValueAt");
}

uint32_t ZFrequencyDataSetAdapter::AppendTextValue(const ZDataValue&, const ZTextValue&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::AppendTextValue");
}

uint32_t ZFrequencyDataSetAdapter::AppendValue(const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::AppendValue");
}

uint32_t ZFrequencyDataSetAdapter::WriteVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::WriteVariantAt");
}

uint32_t ZFrequencyDataSetAdapter::WriteValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::WriteValueAt");
}

uint32_t ZFrequencyDataSetAdapter::WriteBlocks(
    uint32_t, const QVector<ZDataValue>&, const QVector<ZDataValue>&)
{
    // A block is refused as a whole, even an empty one, so no part of it reaches the measurement.
    return RefuseEdit("ZFrequencyDataSetAdapter::WriteBlocks");
}

uint32_t ZFrequencyDataSetAdapter::ReplaceVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::ReplaceVariantAt");
}

uint32_t ZFrequencyDataSetAdapter::ReplaceValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::ReplaceValueAt");
}

uint32_t ZFrequencyDataSetAdapter::ClearValueAt(uint32_t)
{
    return RefuseEdit("ZFrequencyDataSetAdapter::ClearValueAt");
}

uint32_t ZFrequencyDataSetAdapter::DeleteValueAt(uint32_t)
{
    // Deleting is refused like writing, so no edit in this group can change the number of points
    // the measurement reports.
    return RefuseEdit("ZFrequencyDataSetAdapter::DeleteValueAt");
}
