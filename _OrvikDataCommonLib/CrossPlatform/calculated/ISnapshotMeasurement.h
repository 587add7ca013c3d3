#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
// Frozen copies of what an FFT or histogram display showed: one data set per snapshot, written once
// by the bundle that took it. Main thread only.
class ISnapshotMeasurement : public IDataMeasurement
{
public:
    static constexpr int32_t HistogramSnapshot = 1;
    static constexpr int32_t FFTSnapshot = 2;

    ~ISnapshotMeasurement() override = default;

    // An empty data set of that name and number; a null id receives a new one.
    virtual void CreateSnapshotDataSet(const QString& name, QUuid& dataSetId, int32_t number) = 0;
    virtual void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) = 0;
    virtual void UndeleteDataSet(const QUuid& dataSetId) = 0;
    // 1 histogram, 2 FFT.
    virtual int32_t GetSnapshotType() const = 0;
};
} // namespace ZData
