#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"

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
    if (result != ZData::NoError)
        return result;
    out.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        out[i].SetFromDataValue(values[i]);
    return ZData::NoError;
}
