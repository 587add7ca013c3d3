/*
 * Base versions of the text, packed-text, range-delete and stepped-read calls, each built on the
 * value, text or delete calls that a storage must implement, with their error codes passed back
 * unchanged.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

uint32_t IDataStorage::GetTextAt(uint32_t index, ZTextValue& out)
{
    ZDataValue value;
    const uint32_t result = GetValueAt(index, value);
    out.SetFromDataValue(value);
    return result;
}

uint32_t IDataStorage::GetTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    QVector<ZDataValue> values;
    const uint32_t result = GetValues(first, count, values);
    // On an error out keeps what it held, as it is resized only after a successful read.
    if (result != ZData::NoError)
        return result;
    out.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        out[i].SetFromDataValue(values[i]);
    return ZData::NoError;
}

uint32_t IDataStorage::AppendPackedTexts(const ZPackedTexts& texts)
{
    QVector<ZTextValue> values(texts.Count());
    for (int i = 0; i < values.size(); ++i) {
        if (texts.Size(i) > 0)
            values[i].SetText(QString(reinterpret_cast<const QChar*>(texts.Data(i)), texts.Size(i)));
    }
    return AppendTexts(values);
}

uint32_t IDataStorage::DeleteRanges(const ZIndexRanges& ranges)
{
    // Going from the last range keeps the positions of the earlier ones valid: with 2..3 and 7..8,
    // deleting 2..3 first would move the second range to 5..6.
    for (int i = ranges.size() - 1; i >= 0; --i) {
        const uint32_t result = DeleteRange(ranges[i].mFirst, ranges[i].mLast);
        if (result != ZData::NoError)
            return result;
    }
    return ZData::NoError;
}

uint32_t IDataStorage::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    const uint32_t result = GetValues(first, count, out);
    if (result == ZData::NoError)
        steps.Apply(out.data(), out.size());
    return result;
}
