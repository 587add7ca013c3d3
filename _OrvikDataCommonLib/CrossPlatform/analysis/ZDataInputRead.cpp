/*
 * Answers reads of an input's column, as numbers or as display texts. Each public read takes the
 * read lock and then chooses between the aligned cache and the adapter chain. For texts there is a
 * further choice, made by TextReadRoute: texts of text and mixed sources come from the upstream as
 * they are, while numbers are read as values and formatted with the input's own format. Results
 * are ZData codes, and the tests of the form "if refused" rely on NoError being zero.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"

// Every read holds the read lock until it returns, so that the chain it walks cannot change under it.
// While the column is aligned, the counts and row reads answer from the aligned cache, which resolves
// its references through the upstream under the same lock.

using ReadLocker = ZRecursiveReadWriteLock::ReadLocker;

namespace {
// Value kinds of a source: numbers are formatted here, texts are read as the source stores them.
constexpr int32_t InputNumberValueKind = 1;
constexpr int32_t InputTextValueKind = 2;
constexpr int32_t InputMixedValueKind = 3;

// An unset value is an empty text; any other is formatted, its flags kept under the text state.
void InputValueToText(const ZDataValue& value, ZNumberFormatter& formatter, ZTextValue& out)
{
    if (value.IsUnset()) {
        out = ZTextValue();
        return;
    }
    out.SetText(formatter.FormatValue(value.GetValue()));
    out.SetAttribute(value.GetFlags() | ZDataValue::StateText);
}

// Formats with a copy of the input's format: a formatter keeps the text of its last value.
template <typename Read> uint32_t ReadFormatted(const ZNumberFormatter& shown, ZTextValue& out, Read read)
{
    ZDataValue value;
    // The code is tested before any formatting, so a failed read leaves out as it was.
    const uint32_t result = read(value);
    if (result != ZData::NoError)
        return result;
    ZNumberFormatter formatter(shown);
    InputValueToText(value, formatter, out);
    return ZData::NoError;
}
} // namespace

ZData::IDataInfo* ZDataInput::GetDataInfo()
{
    // The lock covers fetching the pointer, not what the caller does with it afterwards. The data
    // set stays owned elsewhere.
    ReadLocker lock(mLock);
    return mDataSet;
}

uint32_t ZDataInput::GetCount()
{
    ReadLocker lock(mLock);
    return mAlignedCache ? mAlignedCache->GetCount() : ZDataAdapter::GetCount();
}

uint32_t ZDataInput::GetUsableCount()
{
    ReadLocker lock(mLock);
    // While aligned, the committed rows are the usable ones; GetCount may report more.
    return mAlignedCache ? mAlignedCache->GetCommittedCount() : ZDataAdapter::GetUsableCount();
}

// Gets both counts under one lock, so they describe the same state. Separate calls to GetCount and
// GetUsableCount could have a writer between them.
void ZDataInput::GetCounts(uint32_t& count, uint32_t& usable)
{
    ReadLocker lock(mLock);
    if (!mAlignedCache) {
        ZDataAdapter::GetCounts(count, usable);
        return;
    }
    count = mAlignedCache->GetCount();
    usable = mAlignedCache->GetCommittedCount();
}

// Decides how a text read is served when there is no aligned cache. It takes no lock, so the
// caller must hold it. The parameter forward is written only once an upstream and a source exist,
// which is why callers start it at false. Kind 1 gives NoError with forward false, kinds 2 and 3
// give NoError with forward true, and another kind, such as 4, gives InvalidIndex.
uint32_t ZDataInput::TextReadRoute(bool& forward) const
{
    if (!mUpstream)
        return ZData::NoDataConnection;
    if (!mSource)
        return ZData::InvalidIndex;
    const int32_t kind = mSource->GetDataValueType();
    forward = kind == InputTextValueKind || kind == InputMixedValueKind;
    return forward || kind == InputNumberValueKind ? uint32_t(ZData::NoError) : uint32_t(ZData::InvalidIndex);
}

uint32_t ZDataInput::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    ReadLocker lock(mLock);
    // The aligned cache is asked first and delivers values, so an aligned column is formatted here
    // whatever the source's value kind is.
    if (mAlignedCache)
        return ReadFormatted(mNumberFormatter, out,
            [&](ZDataValue& value) { return mAlignedCache->GetValueAt(index, value); });
    bool forward = false;
    if (const uint32_t refused = TextReadRoute(forward))
        return refused;
    // Stored texts pass through without the input's number format.
    if (forward)
        return mUpstream->GetDisplayValue(index, out);
    return ReadFormatted(
        mNumberFormatter, out, [&](ZDataValue& value) { return mUpstream->GetValue(index, value); });
}

uint32_t ZDataInput::GetValue(uint32_t index, ZDataValue& out)
{
    ReadLocker lock(mLock);
    return mAlignedCache ? mAlignedCache->GetValueAt(index, out) : ZDataAdapter::GetValue(index, out);
}

uint32_t ZDataInput::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    ReadLocker lock(mLock);
    bool forward = false;
    if (!mAlignedCache) {
        if (const uint32_t refused = TextReadRoute(forward))
            return refused;
        if (forward)
            return mUpstream->GetDisplayValues(first, count, out);
    }
    // Reached with an aligned cache or with a number source. In the second case TextReadRoute has
    // already confirmed that mUpstream is set.
    QVector<ZDataValue> values;
    const uint32_t result = mAlignedCache ? mAlignedCache->GetValues(first, count, values)
                                          : mUpstream->GetValues(first, count, values);
    if (result != ZData::NoError)
        return result;
    // One copy serves the whole block instead of one for each row.
    ZNumberFormatter formatter(mNumberFormatter);
    // The result gets as many entries as values came back, whatever count was asked for, so that
    // out[i] below exists for each of them.
    out.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        InputValueToText(values.at(i), formatter, out[i]);
    return ZData::NoError;
}

// Same choice of route as the overload above, but the texts are added behind those already in out,
// which is not cleared here.
uint32_t ZDataInput::GetDisplayValues(uint32_t first, uint32_t& count, ZPackedTexts& out)
{
    ReadLocker lock(mLock);
    bool forward = false;
    if (!mAlignedCache) {
        if (const uint32_t refused = TextReadRoute(forward))
            return refused;
        if (forward) {
            QVector<ZTextValue> texts;
            const uint32_t result = mUpstream->GetDisplayValues(first, count, texts);
            for (const ZTextValue& text : qAsConst(texts))
                out.Append(text.GetText().constData(), text.GetText().size());
            return result;
        }
    }
    QVector<ZDataValue> values;
    const uint32_t result = mAlignedCache ? mAlignedCache->GetValues(first, count, values)
                                          : mUpstream->GetValues(first, count, values);
    if (result != ZData::NoError)
        return result;
    AppendFormatted(values, mNumberFormatter, out);
    return ZData::NoError;
}

// Formats a block into packed texts. It takes no lock and reads no member: the caller passes the
// format and holds the lock that protects it.
void ZDataInput::AppendFormatted(
    const QVector<ZDataValue>& values, const ZNumberFormatter& format, ZPackedTexts& out)
{
    // Room is needed for the old entries too: 200 present and 50 new ones reserve 250.
    out.Reserve(out.Count() + values.size());
    // One text for the whole block: formatting over it reuses its room.
    QString text;
    for (const ZDataValue& value : values) {
        if (value.IsUnset()) {
            // An unset value still takes an entry, so the entries stay in step with the rows of
            // the block.
            out.AppendUnset();
            continue;
        }
        format.FormatValueInto(value.GetValue(), text);
        out.Append(text.constData(), text.size());
    }
}

uint32_t ZDataInput::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    ReadLocker lock(mLock);
    return mAlignedCache ? mAlignedCache->GetValues(first, count, out)
                         : ZDataAdapter::GetValues(first, count, out);
}

// Walks from the upstream to the end of the chain and answers true only if each adapter is a data
// set or a unit converter. One adapter of another type makes it false; an input without an
// upstream gets true.
bool ZDataInput::ReadsBlocksAsRows()
{
    ReadLocker lock(mLock);
    for (ZDataAdapter* adapter = mUpstream; adapter; adapter = adapter->GetUpstream()) {
        const int32_t type = adapter->GetAdapterType();
        if (type != TypeDataSet && type != TypeUnitConverter)
            return false;
    }
    return true;
}

// Tells whether GetDisplayValue would format a number rather than pass on a stored text, by the
// same tests in the same order. A refused route also gives false, so false alone does not mean
// that texts are available.
bool ZDataInput::DisplaysFormattedValues()
{
    ReadLocker lock(mLock);
    if (mAlignedCache)
        return true;
    bool forward = false;
    return TextReadRoute(forward) == ZData::NoError && !forward;
}

uint32_t ZDataInput::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::AreValuesUnset(first, count, allUnset);
}

uint32_t ZDataInput::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    ReadLocker lock(mLock);
    // Aligned rows are not found by their independent value.
    if (mAlignedCache)
        return ZData::InvalidOperation;
    bool forward = false;
    if (const uint32_t refused = TextReadRoute(forward))
        return refused;
    // The upstream also fills in index, the row that it found for x.
    if (forward)
        return mUpstream->GetDisplayValueAt(x, index, out);
    return ReadFormatted(
        mNumberFormatter, out, [&](ZDataValue& value) { return mUpstream->GetValueAt(x, index, value); });
}

uint32_t ZDataInput::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    ReadLocker lock(mLock);
    return mAlignedCache ? uint32_t(ZData::InvalidOperation) : ZDataAdapter::GetValueAt(x, index, out);
}

// Needs the read lock held and mAlignedCache set; it checks neither.
uint32_t ZDataInput::LastAlignedValue(ZDataValue& out)
{
    const uint32_t count = mAlignedCache->GetCount();
    // An empty cache must be caught first: count is unsigned, so 0 - 1 would wrap to 4294967295.
    // With 5 rows, row 4 is read.
    return count == 0 ? uint32_t(ZData::InvalidIndex) : mAlignedCache->GetValueAt(count - 1, out);
}

uint32_t ZDataInput::GetLastDisplayValue(ZTextValue& out)
{
    ReadLocker lock(mLock);
    if (mAlignedCache)
        return ReadFormatted(
            mNumberFormatter, out, [&](ZDataValue& value) { return LastAlignedValue(value); });
    bool forward = false;
    if (const uint32_t refused = TextReadRoute(forward))
        return refused;
    if (forward)
        return mUpstream->GetLastDisplayValue(out);
    return ReadFormatted(
        mNumberFormatter, out, [&](ZDataValue& value) { return mUpstream->GetLastValue(value); });
}

uint32_t ZDataInput::GetLastValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    return mAlignedCache ? LastAlignedValue(out) : ZDataAdapter::GetLastValue(out);
}

uint32_t ZDataInput::GetLastValidDisplayValue(ZTextValue& out)
{
    ReadLocker lock(mLock);
    // This read does not go through TextReadRoute, so it has to test the upstream itself. The
    // value is formatted for every kind of source.
    if (!mUpstream)
        return ZData::NoDataConnection;
    return ReadFormatted(
        mNumberFormatter, out, [&](ZDataValue& value) { return mUpstream->GetLastValidValue(value); });
}

uint32_t ZDataInput::GetLastValidValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::GetLastValidValue(out);
}

uint32_t ZDataInput::GetCurrentValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::GetCurrentValue(out);
}

uint32_t ZDataInput::MapValue(const ZDataValue& in, ZDataValue& out)
{
    ReadLocker lock(mLock);
    // Mapping a value through the chain is refused while the column is aligned, like the lookups
    // by independent value.
    return mAlignedCache ? uint32_t(ZData::InvalidOperation) : ZDataAdapter::MapValue(in, out);
}

uint32_t ZDataInput::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    ReadLocker lock(mLock);
    // From here on the reads go to the base whether or not an aligned cache exists; these
    // overrides add only the read lock. An index given to them is therefore not looked up among
    // the aligned rows.
    return ZDataAdapter::GetIndependentValue(index, out);
}

uint32_t ZDataInput::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::GetIndependentValues(first, count, out);
}

uint32_t ZDataInput::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::FindIndex(x, roundUp, mustBeInRange);
}

uint32_t ZDataInput::GetIndexOf(const ZDataValue& x)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::GetIndexOf(x);
}

void ZDataInput::AdjustValue(ZDataValue& value)
{
    // Changes the value in place and has no result code, so a caller cannot learn from it whether
    // anything was adjusted.
    ReadLocker lock(mLock);
    ZDataAdapter::AdjustValue(value);
}

uint32_t ZDataInput::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    ReadLocker lock(mLock);
    return ZDataAdapter::GetRawIndependentValue(index, out);
}
