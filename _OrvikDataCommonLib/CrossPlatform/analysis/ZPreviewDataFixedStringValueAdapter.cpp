/*
 * Shows upstream texts for the rows before mStart and one stored text for the rows from there up
 * to mTotal. The text is flagged as a placeholder on its way in, so reads hand it out as it is. A
 * change of text swaps it and the total under the chain's lock, then announces the change with the
 * total from before.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedStringValueAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include <QVariant>

namespace {
// Works on a copy, so the caller's text keeps its attributes; an unset record gets no flag, and
// other attribute bits stay.
ZTextValue WithPlaceholderFlag(const ZTextValue& text)
{
    ZTextValue flagged(text);
    if (!flagged.IsEmptyRecord())
        flagged.SetAttribute(flagged.GetAttribute() | ZData::AttributePreview);
    return flagged;
}
} // namespace

ZPreviewDataFixedStringValueAdapter::ZPreviewDataFixedStringValueAdapter()
    : ZPreviewFixedRowsAdapter(AdapterRank, 0, 0)
{
}

ZPreviewDataFixedStringValueAdapter::ZPreviewDataFixedStringValueAdapter(
    uint32_t start, uint32_t count, const ZTextValue& text)
    : ZPreviewFixedRowsAdapter(AdapterRank, start, count)
    , mFixedText(WithPlaceholderFlag(text))
{
    // Needs mFixedText in place, and during the base constructor a call to HasFixedValue would not
    // reach this class yet.
    RecomputeTotal();
}

void ZPreviewDataFixedStringValueAdapter::SetFixedText(const ZTextValue& text)
{
    // Only the text and its set state count here; a text that differs in its attributes alone is
    // dropped.
    if (text.GetText() == mFixedText.GetText() && text.IsEmptyRecord() == mFixedText.IsEmptyRecord())
        return;
    const uint32_t oldTotal = mTotal;
    {
        ChainChangeGuard guard(GetChainLock());
        mFixedText = WithPlaceholderFlag(text);
        RecomputeTotal();
    }
    // Raised after the guard's block has ended, so that a handler reading rows does not meet the
    // change lock still held.
    AnnounceFixedValue(oldTotal);
}

ZDataAdapter* ZPreviewDataFixedStringValueAdapter::Clone()
{
    auto* copy = new ZPreviewDataFixedStringValueAdapter(mStart, mFixedCount, mFixedText);
    copy->SetRank(mRank);
    return copy;
}

void ZPreviewDataFixedStringValueAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypePreviewFixedStringValue, int32_t(mRank), QVariant(int(mStart)),
        QVariant(int(mFixedCount)), QVariant(mFixedText.GetText()));
}

void ZPreviewDataFixedStringValueAdapter::SetParameter3(const QVariant& value)
{
    // Takes the same path as a direct change, so an equal text raises nothing.
    SetFixedText(ZTextValue(value.toString()));
}

uint32_t ZPreviewDataFixedStringValueAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    out.Clear();
    if (index < mStart)
        return ZDataAdapter::GetDisplayValue(index, out);
    if (index >= mTotal)
        return ZData::InvalidIndex;
    out = mFixedText;
    return ZData::NoError;
}

uint32_t ZPreviewDataFixedStringValueAdapter::GetDisplayValues(
    uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadFixedRows(
        first, count, out, mFixedText, [this](uint32_t f, uint32_t& n, QVector<ZTextValue>& run) {
            return ZDataAdapter::GetDisplayValues(f, n, run);
        });
}

uint32_t ZPreviewDataFixedStringValueAdapter::GetDisplayValueAt(const ZDataValue&, uint32_t&, ZTextValue& out)
{
    out.Clear();
    // A lookup by x is refused for the whole adapter, upstream rows included, and index stays as
    // the caller passed it.
    return ZData::InvalidOperation;
}

uint32_t ZPreviewDataFixedStringValueAdapter::GetLastValidDisplayValue(ZTextValue& out)
{
    out = mFixedText;
    return ZData::NoError;
}
