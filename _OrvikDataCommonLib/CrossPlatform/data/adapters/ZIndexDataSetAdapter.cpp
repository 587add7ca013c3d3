/*
 * Stands at the source end of an adapter chain and answers from a measurement's reading face
 * instead of an upstream adapter. Each read checks the pointer: when it is set the call goes to
 * the measurement with the same arguments, and when it is null the base class gives its own
 * answer. Value edits take neither path; they end in RefuseEdit, which is handed the name of the
 * refused method. The measurement is borrowed, so it has to outlive the reads made through this
 * adapter.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZIndexDataSetAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

using namespace ZData;

// A null measurement is accepted: the reads below then use the base class. The base is built with
// rank 0.
ZIndexDataSetAdapter::ZIndexDataSetAdapter(IDataRead* measurement)
    : ZDataAdapter(0)
    , mSourceMeasurement(measurement)
{
}

ZIndexDataSetAdapter::~ZIndexDataSetAdapter()
{
    // Only the pointer is dropped. The measurement is not owned, so deleting it here would destroy
    // an object its owner still uses.
    mSourceMeasurement = nullptr;
}

IDataInfo* ZIndexDataSetAdapter::GetDataInfo()
{
    // The fallback names the base class explicitly, which switches off virtual dispatch; a plain
    // GetDataInfo() would call this same method again without end.
    return mSourceMeasurement ? mSourceMeasurement->GetDataInfo() : ZDataAdapter::GetDataInfo();
}

uint32_t ZIndexDataSetAdapter::GetCount()
{
    return mSourceMeasurement ? mSourceMeasurement->GetCount() : ZDataAdapter::GetCount();
}

uint32_t ZIndexDataSetAdapter::GetUsableCount()
{
    return mSourceMeasurement ? mSourceMeasurement->GetUsableCount() : ZDataAdapter::GetUsableCount();
}

void ZIndexDataSetAdapter::GetCounts(uint32_t& count, uint32_t& usable)
{
    // The same answers as the two single counts, so a caller sees one column whichever it asks.
    count = GetCount();
    // Both numbers come from this class's own overrides, so the null check and its fallback apply
    // here without being repeated.
    usable = GetUsableCount();
}

uint32_t ZIndexDataSetAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetDisplayValue(index, out)
                              : ZDataAdapter::GetDisplayValue(index, out);
}

uint32_t ZIndexDataSetAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetValue(index, out) : ZDataAdapter::GetValue(index, out);
}

uint32_t ZIndexDataSetAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // The caller's count and vector are handed on by reference, so what the measurement writes
    // into them reaches the caller directly, and its result code is returned as it is.
    return mSourceMeasurement ? mSourceMeasurement->GetValues(first, count, out)
                              : ZDataAdapter::GetValues(first, count, out);
}

uint32_t ZIndexDataSetAdapter::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetDisplayValueAt(x, index, out)
                              : ZDataAdapter::GetDisplayValueAt(x, index, out);
}

uint32_t ZIndexDataSetAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    // The index is an output here: it is filled by whichever side answers, not by this adapter.
    return mSourceMeasurement ? mSourceMeasurement->GetValueAt(x, index, out)
                              : ZDataAdapter::GetValueAt(x, index, out);
}

uint32_t ZIndexDataSetAdapter::GetLastDisplayValue(ZTextValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetLastDisplayValue(out)
                              : ZDataAdapter::GetLastDisplayValue(out);
}

uint32_t ZIndexDataSetAdapter::GetLastValue(ZDataValue& out)
{
    return mSourceMeasurement ? mSourceMeasurement->GetLastValue(out) : ZDataAdapter::GetLastValue(out);
}

uint32_t ZIndexDataSetAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    // Nothing is converted at this level, so adapters further down the chain start from the
    // measurement's own mapping.
    return mSourceMeasurement ? mSourceMeasurement->MapValue(in, out) : ZDataAdapter::MapValue(in, out);
}

uint32_t ZIndexDataSetAdapter::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    // Rounding and range checks are left to the measurement, which knows the values of its column;
    // both flags pass through unaltered.
    return mSourceMeasurement ? mSourceMeasurement->FindIndex(x, roundUp, mustBeInRange)
                              : ZDataAdapter::FindIndex(x, roundUp, mustBeInRange);
}

void ZIndexDataSetAdapter::GetAdapterToken(ZAdapterToken& token)
{
    FillSourceToken(token);
}

void ZIndexDataSetAdapter::RemoveFromChain()
{
    // Only the downstream side has to be detached, since AddUpstreamAdapter does nothing and this
    // adapter is where the chain begins.
    DetachDownstream();
}

uint32_t ZIndexDataSetAdapter::SetVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    // The parameters are unnamed because they are not looked at: the edit is refused whatever
    // index or value is given.
    return RefuseEdit("ZIndexDataSetAdapter::SetVariantAt");
}

uint32_t ZIndexDataSetAdapter::SetValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZIndexDataSetAdapter::SetValueAt");
}

uint32_t ZIndexDataSetAdapter::AppendTextValue(const ZDataValue&, const ZTextValue&)
{
    return RefuseEdit("ZIndexDataSetAdapter::AppendTextValue");
}

uint32_t ZIndexDataSetAdapter::AppendValue(const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZIndexDataSetAdapter::AppendValue");
}

uint32_t ZIndexDataSetAdapter::WriteVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZIndexDataSetAdapter::WriteVariantAt");
}

uint32_t ZIndexDataSetAdapter::WriteValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZIndexDataSetAdapter::WriteValueAt");
}

uint32_t ZIndexDataSetAdapter::WriteBlocks(uint32_t, const QVector<ZDataValue>&, const QVector<ZDataValue>&)
{
    // The block is refused as a whole, so no part of it is written before the error is returned.
    return RefuseEdit("ZIndexDataSetAdapter::WriteBlocks");
}

uint32_t ZIndexDataSetAdapter::ReplaceVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZIndexDataSetAdapter::ReplaceVariantAt");
}

uint32_t ZIndexDataSetAdapter::ReplaceValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZIndexDataSetAdapter::ReplaceValueAt");
}

uint32_t ZIndexDataSetAdapter::ClearValueAt(uint32_t)
{
    return RefuseEdit("ZIndexDataSetAdapter::ClearValueAt");
}

uint32_t ZIndexDataSetAdapter::DeleteValueAt(uint32_t)
{
    return RefuseEdit("ZIndexDataSetAdapter::DeleteValueAt");
}

uint32_t ZIndexDataSetAdapter::ExcludeRange(QUuid&, uint32_t, uint32_t)
{
    // The QUuid reference is left untouched, so the caller must not take an identifier from it
    // after this call.
    return RefuseEdit("ZIndexDataSetAdapter::ExcludeRange");
}

uint32_t ZIndexDataSetAdapter::IncludeRange(QUuid&, uint32_t, uint32_t)
{
    return RefuseEdit("ZIndexDataSetAdapter::IncludeRange");
}

uint32_t ZIndexDataSetAdapter::RecoverExclusion(const QUuid&)
{
    return RefuseEdit("ZIndexDataSetAdapter::RecoverExclusion");
}
