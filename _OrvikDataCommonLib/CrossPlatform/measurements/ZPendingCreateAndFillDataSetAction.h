#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

// What an independent measurement does once its held-back notices go out: make (or bring back) the
// data set of a run and fill it from the followed data sets. Queued as kind 3 for an undelete and as
// kind 4 for a collection start. A plain value.
class ZPendingCreateAndFillDataSetAction : public ZEventArgs
{
public:
    static constexpr int32_t UndeleteKind = 3;
    static constexpr int32_t CollectionStartKind = 4;

    ZPendingCreateAndFillDataSetAction(
        const QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, bool restore, bool manual)
        : mDataSetId(dataSetId)
        , mDataGroup(dataGroup)
        , mDataGroupNumber(dataGroupNumber)
        , mRestore(restore)
        , mManual(manual)
    {
    }

    QUuid mDataSetId;
    int32_t mDataGroup;
    int32_t mDataGroupNumber;
    bool mRestore;
    bool mManual;
};
