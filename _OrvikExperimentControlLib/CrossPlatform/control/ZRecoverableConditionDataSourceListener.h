#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

#include <cstdint>

class IRecoverableConditionDataSourceListenerOwner;

namespace ZData {
class IDataSource;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
} // namespace ZData

// Remembers a condition's settings when the data source it followed was deleted, follows the deleted
// source and gives the settings back to the condition when the deletion is undone. A source deleted
// for good leaves the listener unsubscribed with a null source. Main thread only.
class ZRecoverableConditionDataSourceListener : public ZEventHandlerHost
{
public:
    ZRecoverableConditionDataSourceListener(const QUuid& sourceId,
        IRecoverableConditionDataSourceListenerOwner* owner, int32_t behavior, double threshold,
        bool keepPreData, double dataLength);
    ~ZRecoverableConditionDataSourceListener() override;
    ZRecoverableConditionDataSourceListener(const ZRecoverableConditionDataSourceListener&) = delete;
    ZRecoverableConditionDataSourceListener& operator=(const ZRecoverableConditionDataSourceListener&)
        = delete;

    // Both do nothing when the source is found neither live nor kept for undo.
    void Subscribe();
    void Unsubscribe();
    bool IsSubscribed() const { return mSubscribed; }
    const QUuid& GetDataSourceId() const { return mDataSourceId; }

private:
    ZData::IDataSource* FindSource() const;
    void OnSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnSourceUndeleted(ZData::IDataSource& sender, ZData::ZDataSourceUndeletedEventArgs& args);

    bool mSubscribed = false;
    QUuid mDataSourceId;
    int32_t mBehavior;
    double mThreshold;
    bool mKeepPreData;
    double mDataLength;
    IRecoverableConditionDataSourceListenerOwner* mOwner;
};
