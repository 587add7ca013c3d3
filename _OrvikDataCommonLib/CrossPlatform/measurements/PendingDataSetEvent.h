#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>
#include <memory>

namespace ZData {
class IDataInfo;
}

// A data-set notice that a measurement holds back while its notices are deferred: kind 0 added, 1
// deleted, 2 undeleted, each with its owned argument object; kinds 3 and above are actions of
// measurement kinds, whose own argument object says what to do. Main thread only.
class PendingDataSetEvent
{
public:
    static constexpr int32_t Added = 0;
    static constexpr int32_t Deleted = 1;
    static constexpr int32_t Undeleted = 2;
    static constexpr int32_t FirstAction = 3;

    PendingDataSetEvent(int32_t kind, std::unique_ptr<ZEventArgs> args);

    int32_t GetKind() const { return mKind; }
    ZEventArgs* GetArgs() const { return mArgs.get(); }
    bool IsNotice() const { return mKind >= Added && mKind < FirstAction; }
    // The data set a notice is about: its id and its information face; null for actions.
    const QUuid& GetDataSetId() const { return mDataSetId; }
    ZData::IDataInfo* GetDataSet() const { return mDataSet; }

private:
    int32_t mKind;
    std::unique_ptr<ZEventArgs> mArgs;
    QUuid mDataSetId;
    ZData::IDataInfo* mDataSet = nullptr;
};
