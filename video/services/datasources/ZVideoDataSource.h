#pragma once

#include "video/services/datasources/ZVideoSourceBase.h"

// The data source of one camera's movies, one per run. It holds no video.
class ZVideoDataSource : public ZVideoSourceBase
{
public:
    static constexpr int32_t SourceType = 200;

    explicit ZVideoDataSource(const QUuid& euid)
        : ZVideoSourceBase(euid)
    {
    }

    int32_t GetDataSourceType() const override { return SourceType; }
};
