/*
 * Stands in a chain of adapters without altering what passes through. Reads are not overridden
 * here and so take the base class's way, even when a refusal is set. Each overridden edit first
 * looks at the one refusal code: nonzero, it is returned at once and the base class is never
 * called; otherwise the base class's result is returned.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QVariant>

// A link of a chain that the chain owns: it passes everything on, or refuses the guarded edits of a
// bundle input with one code.
class PassThroughTestAdapter : public ZDataAdapter
{
public:
    // The defaults give a link that refuses nothing, as ParkedReadAdapter uses it.
    explicit PassThroughTestAdapter(uint32_t rank = 50, uint32_t refusal = ZData::NoError)
        : ZDataAdapter(rank)
        , mRefusal(refusal)
    {
    }
    // Makes no copy: a caller that clones this link gets null.
    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeOffset; }
    // Leaves the token just as the caller passed it.
    void GetAdapterToken(ZAdapterToken&) override { }
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }

    uint32_t SetVariantAt(uint32_t i, const ZDataValue& x, const QVariant& v) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::SetVariantAt(i, x, v);
    }
    uint32_t SetValueAt(uint32_t i, const ZDataValue& x, const ZDataValue& v) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::SetValueAt(i, x, v);
    }
    uint32_t WriteVariantAt(uint32_t i, const ZDataValue& x, const QVariant& v) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::WriteVariantAt(i, x, v);
    }
    uint32_t WriteValueAt(uint32_t i, const ZDataValue& x, const ZDataValue& v) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::WriteValueAt(i, x, v);
    }
    uint32_t ClearRange(uint32_t first, uint32_t last) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::ClearRange(first, last);
    }
    // A refused deletion leaves id untouched, because only the base class call could set it. The
    // same holds for ExcludeRange and IncludeRange.
    uint32_t DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::DeleteData(id, first, last, record);
    }
    uint32_t RecoverDeletion(const QUuid& id) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::RecoverDeletion(id);
    }
    uint32_t ExcludeRange(QUuid& id, uint32_t first, uint32_t last) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::ExcludeRange(id, first, last);
    }
    uint32_t IncludeRange(QUuid& id, uint32_t first, uint32_t last) override
    {
        return mRefusal ? mRefusal : ZDataAdapter::IncludeRange(id, first, last);
    }

private:
    // Set once by the constructor, so a link either refuses all of these edits or none during its
    // life.
    uint32_t mRefusal;
};
