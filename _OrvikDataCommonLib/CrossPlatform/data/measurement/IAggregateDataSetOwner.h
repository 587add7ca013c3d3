#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataMeasurement;

// The face of measurements that own aggregate data sets, each joining several runs or trials (its
// members) as one. An id that names no aggregate data set of the measurement answers 16 and changes
// nothing; 15 means nothing to add, 17 an empty request. Main thread only.
class IAggregateDataSetOwner
{
public:
    virtual IDataMeasurement* GetDataMeasurement() = 0;
    // The empty token when none was made.
    virtual uint32_t CreateAggregateDataSet(ZDataToken& token, const QUuid& dataSetId, bool flag) = 0;
    virtual uint32_t DeleteAggregateDataSet(const QUuid& dataSetId) = 0;
    virtual uint32_t SetLayoutOption(const QUuid& dataSetId, bool option) = 0;
    virtual uint32_t AddMember(const QUuid& dataSetId, const QUuid& memberId) = 0;
    virtual uint32_t AddMembers(const QUuid& dataSetId, const QList<QUuid>& memberIds) = 0;
    virtual uint32_t AddAllMembers(const QUuid& dataSetId, int32_t dataGroup) = 0;
    virtual uint32_t RemoveMember(const QUuid& dataSetId, const QUuid& memberId, bool keepForUndo) = 0;
    virtual uint32_t RemoveMembers(const QUuid& dataSetId, const QList<QUuid>& memberIds, bool keepForUndo)
        = 0;
    virtual uint32_t ClearMembers(const QUuid& dataSetId) = 0;
    virtual uint32_t RestoreMember(const QUuid& dataSetId, const QUuid& memberId) = 0;
    virtual uint32_t RefreshMember(const QUuid& dataSetId, const QUuid& memberId) = 0;
    virtual uint32_t SetAggregateFlag(const QUuid& dataSetId, bool flag) = 0;
    virtual uint32_t ContainsMember(const QUuid& dataSetId, const QUuid& memberId) = 0;
    virtual uint32_t GetMembers(const QUuid& dataSetId, QList<QUuid>& memberIds) = 0;

protected:
    // Never deleted through this face.
    ~IAggregateDataSetOwner() = default;
};
} // namespace ZData
