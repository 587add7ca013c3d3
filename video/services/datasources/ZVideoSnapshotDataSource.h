#pragma once

#include "video/services/datasources/ZVideoSourceBase.h"

// The data source of camera snapshots taken during runs: a source made for a snapshot camera, or one
// without a camera. It holds no pictures.
class ZVideoSnapshotDataSource : public ZVideoSourceBase
{
public:
    static constexpr int32_t SourceType = 202;

    explicit ZVideoSnapshotDataSource(const QUuid& euid, bool noSensor = false)
        : ZVideoSourceBase(euid)
        , mHasSensor(!noSensor)
    {
    }

    int32_t GetDataSourceType() const override { return SourceType; }
    bool HasSensor() const { return mHasSensor; }

private:
    bool mHasSensor;
};
