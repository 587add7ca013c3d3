/*
 * Presents one parameter value as a source column of a single row. The public reads check that a
 * measurement access is bound, then go through the ReadParameterInfo, ReadParameterValue and
 * ReadParameterText hooks, which derived adapters direct at a run or a trial. Row indexes and
 * independent values are ignored, so the numeric reads here all end in GetValue and give the same
 * answer for any position. The edits overridden here are refused instead of being forwarded
 * upstream.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterBaseAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDebug>
#include <limits>

using namespace ZData;

namespace {
// Copies of the one value that a vector can still take: a caller asking for "all" with a huge count
// must get an error, not an exhausted heap.
uint32_t CopiesThatFit(const QVector<ZDataValue>& out)
{
    // Computed in 64 bits so that a vector already past the limit gives a negative difference,
    // which is raised to 0 instead of wrapping to a huge unsigned count. If a value took 16 bytes,
    // the limit would be 134217727, and a vector holding 10 values could take 134217717 more.
    const int64_t limit = int64_t(std::numeric_limits<int>::max()) / int64_t(sizeof(ZDataValue));
    return uint32_t(std::max<int64_t>(0, limit - out.size()));
}
} // namespace

ZDataParameterBaseAdapter::ZDataParameterBaseAdapter(IDataParameterReferenceMeasurementAccess* access)
    : ZDataAdapter(0)
    , mParameterAccess(access)
{
}

ZDataParameterBaseAdapter::~ZDataParameterBaseAdapter()
{
    // The access object is only referenced, not owned, so it is dropped here without being
    // deleted.
    mParameterAccess = nullptr;
}

IDataInfo* ZDataParameterBaseAdapter::GetDataInfo()
{
    // The hooks dereference the access without a check of their own, so the test for null has to
    // come first; an unbound adapter has no info object.
    return mParameterAccess ? ReadParameterInfo() : nullptr;
}

uint32_t ZDataParameterBaseAdapter::GetCount()
{
    // One row, bound or not.
    return 1;
}

uint32_t ZDataParameterBaseAdapter::GetUsableCount()
{
    // The row counts as usable even while unbound; a caller learns of the missing connection only
    // from the result code of a read.
    return GetCount();
}

void ZDataParameterBaseAdapter::GetCounts(uint32_t& count, uint32_t& usable)
{
    // The same row that GetCount reports.
    count = GetCount();
    usable = GetUsableCount();
}

uint32_t ZDataParameterBaseAdapter::GetDisplayValue(uint32_t, ZTextValue& out)
{
    if (!mParameterAccess)
        return NoDataConnection;
    QVariant text;
    const uint32_t result = ReadParameterText(text);
    // The caller's text is replaced only on success; after a failed read it keeps its previous
    // content.
    if (result == NoError)
        out = ZTextValue(text.toString());
    return result;
}

uint32_t ZDataParameterBaseAdapter::GetValue(uint32_t, ZDataValue& out)
{
    return mParameterAccess ? ReadParameterValue(out) : uint32_t(NoDataConnection);
}

// Appends count copies of the one value, whatever the first row asked for, and keeps what the
// vector already holds: with 2 values in it and a count of 3 it ends with 5. On an error nothing
// is appended, and count is never changed.
uint32_t ZDataParameterBaseAdapter::GetValues(uint32_t, uint32_t& count, QVector<ZDataValue>& out)
{
    ZDataValue value;
    const uint32_t result = GetValue(0, value);
    if (result != NoError)
        return result;
    // Must precede the reserve, whose int arithmetic relies on a count that is known to fit.
    if (count > CopiesThatFit(out)) {
        qDebug() << "ZDataParameterBaseAdapter::GetValues : count too large:" << count;
        return InputValueOutOfRange;
    }
    out.reserve(out.size() + int(count));
    for (uint32_t i = 0; i < count; ++i)
        out.append(value);
    return NoError;
}

uint32_t ZDataParameterBaseAdapter::GetValueAt(const ZDataValue&, uint32_t& index, ZDataValue& out)
{
    // Set before the read, so the caller gets row 0 even when the read then fails.
    index = 0;
    return GetValue(0, out);
}

uint32_t ZDataParameterBaseAdapter::GetLastDisplayValue(ZTextValue& out)
{
    return GetDisplayValue(0, out);
}

uint32_t ZDataParameterBaseAdapter::GetLastValue(ZDataValue& out)
{
    return GetValue(0, out);
}

// Acts as a constant function: every input maps to the current parameter value.
uint32_t ZDataParameterBaseAdapter::MapValue(const ZDataValue&, ZDataValue& out)
{
    return GetValue(0, out);
}

void ZDataParameterBaseAdapter::GetAdapterToken(ZAdapterToken& token)
{
    FillSourceToken(token);
}

void ZDataParameterBaseAdapter::RemoveFromChain()
{
    DetachDownstream();
}

uint32_t ZDataParameterBaseAdapter::SetVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::SetVariantAt");
}

uint32_t ZDataParameterBaseAdapter::SetValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::SetValueAt");
}

uint32_t ZDataParameterBaseAdapter::AppendTextValue(const ZDataValue&, const ZTextValue&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::AppendTextValue");
}

uint32_t ZDataParameterBaseAdapter::AppendValue(const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::AppendValue");
}

uint32_t ZDataParameterBaseAdapter::WriteVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::WriteVariantAt");
}

uint32_t ZDataParameterBaseAdapter::WriteValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::WriteValueAt");
}

uint32_t ZDataParameterBaseAdapter::WriteBlocks(
    uint32_t, const QVector<ZDataValue>&, const QVector<ZDataValue>&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::WriteBlocks");
}

uint32_t ZDataParameterBaseAdapter::ReplaceVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::ReplaceVariantAt");
}

uint32_t ZDataParameterBaseAdapter::ReplaceValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::ReplaceValueAt");
}

uint32_t ZDataParameterBaseAdapter::ClearValueAt(uint32_t)
{
    return RefuseEdit("ZDataParameterBaseAdapter::ClearValueAt");
}

uint32_t ZDataParameterBaseAdapter::DeleteValueAt(uint32_t)
{
    return RefuseEdit("ZDataParameterBaseAdapter::DeleteValueAt");
}

uint32_t ZDataParameterBaseAdapter::ExcludeRange(QUuid&, uint32_t, uint32_t)
{
    return RefuseEdit("ZDataParameterBaseAdapter::ExcludeRange");
}

uint32_t ZDataParameterBaseAdapter::IncludeRange(QUuid&, uint32_t, uint32_t)
{
    return RefuseEdit("ZDataParameterBaseAdapter::IncludeRange");
}

uint32_t ZDataParameterBaseAdapter::RecoverExclusion(const QUuid&)
{
    return RefuseEdit("ZDataParameterBaseAdapter::RecoverExclusion");
}
