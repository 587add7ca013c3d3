/*
 * Presents a source that holds one value as a column with a single row, at index 0 and key 0.
 * Reads end in ReadValue, and writes to row 0 go on to the source through WriteValue or WriteText;
 * operations that would change the rows themselves are refused. The adapter listens to the source
 * from construction until Detach, which runs when the source is deleted or the adapter is
 * destroyed. After that, value reads and writes of row 0 answer NoDataConnection, while the key
 * column can still be read.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZConstantDataAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QVariant>

#include <cmath>

namespace {
bool IsKeyZero(const ZDataValue& key)
{
    // Compared with a tolerance, so a computed key that misses zero by a rounding error still
    // finds the row.
    return key.EqualsWithTolerance(ZDataValue::MakeSet(0.0));
}
} // namespace

ZConstantDataAdapter::ZConstantDataAdapter(ZData::ISingleValueDataSource* source)
    : ZDataAdapter(AdapterRank)
    , mSource(source)
{
    if (!mSource)
        return;
    mSource->Deleted.AddHandler(ZTwoArgDelegate(this, &ZConstantDataAdapter::OnSourceDeleted));
    mSource->ValueChanged.AddHandler(ZTwoArgDelegate(this, &ZConstantDataAdapter::OnValueChanged));
}

// The handlers point at this object, so they must be gone before it is; otherwise the source would
// call into a destroyed adapter.
ZConstantDataAdapter::~ZConstantDataAdapter()
{
    Detach();
}

void ZConstantDataAdapter::Detach()
{
    // Makes a second call harmless: after the source's deletion the destructor comes here again
    // and finds nothing to undo.
    if (!mSource)
        return;
    mSource->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZConstantDataAdapter::OnSourceDeleted));
    mSource->ValueChanged.RemoveHandler(ZTwoArgDelegate(this, &ZConstantDataAdapter::OnValueChanged));
    // Readers test mSource and then use it, so the pointer changes only under the chain's guard.
    // The handlers are removed first, while the pointer is still there to reach them. The source
    // itself is not deleted here.
    ChainChangeGuard guard(GetChainLock());
    mSource = nullptr;
}

void ZConstantDataAdapter::OnSourceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&)
{
    Detach();
}

void ZConstantDataAdapter::OnValueChanged(
    ZData::ISingleValueDataSource&, ZData::ZSingleValueChangedEventArgs&)
{
    // With nobody listening, the event arguments need not be built.
    if (DataChanged.HandlerCount() == 0)
        return;
    ZData::ZDataChangedEventArgs change(0, 0, ZData::ChangeModified);
    DataChanged.Raise(*this, change);
}

void ZConstantDataAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeConstant, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

// Only a missing source is an error. Whatever the source hands out counts as a successful read, so
// callers must look at the value's own state.
uint32_t ZConstantDataAdapter::ReadValue(ZDataValue& out) const
{
    if (!mSource)
        return ZData::NoDataConnection;
    mSource->GetValue(out);
    return ZData::NoError;
}

uint32_t ZConstantDataAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    // The index is judged before the source: row 1 answers InvalidIndex whether or not a source is
    // attached.
    return index == 0 ? ReadValue(out) : uint32_t(ZData::InvalidIndex);
}

uint32_t ZConstantDataAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    ZDataValue value;
    const uint32_t result = GetValue(index, value);
    if (result == ZData::NoError)
        out = ZTextValue(value);
    return result;
}

uint32_t ZConstantDataAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (first != 0)
        return ZData::InvalidIndex;
    ZDataValue value;
    const uint32_t result = ReadValue(value);
    if (result != ZData::NoError)
        return result;
    // Set to the one row there is, whatever count held before. On the failures above, count and
    // out are left as they were.
    count = 1;
    out = { value };
    return ZData::NoError;
}

uint32_t ZConstantDataAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    if (!IsKeyZero(x))
        return ZData::InvalidIndex;
    // Set before the read, so a matching key reports row 0 even when the source is gone and the
    // read fails.
    index = 0;
    return ReadValue(out);
}

uint32_t ZConstantDataAdapter::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    ZDataValue value;
    const uint32_t result = GetValueAt(x, index, value);
    if (result == ZData::NoError)
        out = ZTextValue(value);
    return result;
}

uint32_t ZConstantDataAdapter::GetLastValue(ZDataValue& out)
{
    return ReadValue(out);
}

uint32_t ZConstantDataAdapter::GetLastDisplayValue(ZTextValue& out)
{
    return GetDisplayValue(0, out);
}

uint32_t ZConstantDataAdapter::MapValue(const ZDataValue&, ZDataValue&)
{
    return ZData::InvalidOperation;
}

// The key is the constant 0 and does not come from the source, so this succeeds after a detach as
// well.
uint32_t ZConstantDataAdapter::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    if (index != 0)
        return ZData::InvalidIndex;
    out = ZDataValue::MakeSet(0.0);
    return ZData::NoError;
}

uint32_t ZConstantDataAdapter::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (first != 0)
        return ZData::InvalidIndex;
    count = 1;
    out = { ZDataValue::MakeSet(0.0) };
    return ZData::NoError;
}

// No key leads to a row here, not even 0; the value is reached by key through GetValueAt.
uint32_t ZConstantDataAdapter::FindIndex(const ZDataValue&, bool, bool)
{
    return ZData::NoIndex;
}

uint32_t ZConstantDataAdapter::GetIndexOf(const ZDataValue&)
{
    // An index answer: a code would read as a row.
    return ZData::NoIndex;
}

// Rows other than 0 count as read-only, which is tested before the source. The source's own answer
// is passed back as the result. No change event is raised here; listeners hear of the write
// through OnValueChanged once the source announces it.
uint32_t ZConstantDataAdapter::WriteValue(uint32_t index, const ZDataValue& value)
{
    if (index != 0)
        return ZData::DataIsReadOnly;
    if (!mSource)
        return ZData::NoDataConnection;
    return uint32_t(mSource->SetValue(value));
}

uint32_t ZConstantDataAdapter::WriteText(uint32_t index, const QVariant& text)
{
    if (index != 0)
        return ZData::DataIsReadOnly;
    if (!mSource)
        return ZData::NoDataConnection;
    const ZDataValue value = ZDataValue::FromTextValue(ZTextValue(text.toString()));
    // Text that yields no usable number stops here and the source keeps its value. WriteValue has
    // no such test and hands its value on as it is.
    if (std::isnan(value.GetValue()) || !value.IsUsable())
        return ZData::InvalidValue;
    return uint32_t(mSource->SetValue(value));
}

// The key is ignored, here and in the three methods below: the row's key is fixed at 0, and
// setting and replacing come to the same with a single row.
uint32_t ZConstantDataAdapter::SetValueAt(uint32_t index, const ZDataValue&, const ZDataValue& dependent)
{
    return WriteValue(index, dependent);
}

uint32_t ZConstantDataAdapter::ReplaceValueAt(uint32_t index, const ZDataValue&, const ZDataValue& dependent)
{
    return WriteValue(index, dependent);
}

uint32_t ZConstantDataAdapter::SetVariantAt(uint32_t index, const ZDataValue&, const QVariant& value)
{
    return WriteText(index, value);
}

uint32_t ZConstantDataAdapter::ReplaceVariantAt(uint32_t index, const ZDataValue&, const QVariant& value)
{
    return WriteText(index, value);
}

// From here on the operations are refused without looking at index or source. The column has
// exactly one row, which can be neither joined by others nor removed.
uint32_t ZConstantDataAdapter::AppendTextValue(const ZDataValue&, const ZTextValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::AppendValue(const ZDataValue&, const ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::WriteVariantAt(uint32_t, const ZDataValue&, const QVariant&)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::WriteValueAt(uint32_t, const ZDataValue&, const ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::ClearValueAt(uint32_t)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::DeleteValueAt(uint32_t)
{
    return ZData::InvalidOperation;
}

// The id is not written, so the caller gets no exclusion to recover later.
uint32_t ZConstantDataAdapter::ExcludeRange(QUuid&, uint32_t, uint32_t)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::IncludeRange(QUuid&, uint32_t, uint32_t)
{
    return ZData::InvalidOperation;
}

uint32_t ZConstantDataAdapter::RecoverExclusion(const QUuid&)
{
    return ZData::InvalidOperation;
}
