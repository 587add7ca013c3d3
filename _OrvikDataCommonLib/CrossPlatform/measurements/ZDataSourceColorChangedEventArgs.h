#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataSource;

// A measurement gave one of its data sets its preferred colour; raised on the repository's event.
class ZDataSourceColorChangedEventArgs : public ZEventArgs
{
public:
    ZDataSourceColorChangedEventArgs(IDataSource* source, const QUuid& dataSetId, int32_t color)
        : mSource(source)
        , mDataSetId(dataSetId)
        , mColor(color)
    {
    }

    IDataSource* mSource;
    QUuid mDataSetId;
    int32_t mColor;
};
} // namespace ZData
