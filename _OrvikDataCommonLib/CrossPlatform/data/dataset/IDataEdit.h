#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

#include <QUuid>
#include <QVector>
#include <cstdint>

class QVariant;

namespace ZData {
class IDataInfo;

// Changing the values of a data set by index, by independent value and by range. Results are data error
// codes; a read-only data set answers DataIsReadOnly. Deletions, exclusions and inclusions can leave an edit
// transaction whose identifier is handed back; only the newest one can be recovered.
// Threading: main thread only.
class IDataEdit
{
public:
    virtual ~IDataEdit() = default;
    // The same operation as the read face's GetDataInfo.
    virtual IDataInfo* GetDataInfo() = 0;
    virtual uint32_t SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) = 0;
    virtual uint32_t SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
        = 0;
    virtual uint32_t SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent) = 0;
    virtual uint32_t AppendTextValue(const ZDataValue& independent, const ZTextValue& text) = 0;
    virtual uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent) = 0;
    virtual uint32_t AppendValues(
        const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
        = 0;
    virtual uint32_t WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) = 0;
    virtual uint32_t WriteValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
        = 0;
    virtual uint32_t WriteBlocks(
        uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
        = 0;
    virtual uint32_t ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
        = 0;
    virtual uint32_t ReplaceValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
        = 0;
    virtual uint32_t WriteValues(
        uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
        = 0;
    virtual uint32_t WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents) = 0;
    virtual uint32_t ClearValueAt(uint32_t index) = 0;
    virtual uint32_t ClearRange(uint32_t first, uint32_t last) = 0;
    virtual uint32_t Clear() = 0;
    virtual uint32_t DeleteValueAt(uint32_t index) = 0;
    // With record the deleted values are kept and id receives the transaction's identifier.
    virtual uint32_t DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record) = 0;
    virtual uint32_t RecoverDeletion(const QUuid& id) = 0;
    // Several ranges (ascending and apart) as one deletion under one identifier, which RecoverDeletion
    // takes back; InvalidOperation where that is not possible, and the caller deletes them one by one.
    virtual uint32_t DeleteRanges(QUuid& id, const ZIndexRanges&, bool)
    {
        id = QUuid();
        return ZData::InvalidOperation;
    }
    virtual uint32_t ExcludeRange(QUuid& id, uint32_t first, uint32_t last) = 0;
    virtual uint32_t IncludeRange(QUuid& id, uint32_t first, uint32_t last) = 0;
    virtual uint32_t RecoverExclusion(const QUuid& id) = 0;
};
} // namespace ZData
