#pragma once
#include <QMap>
#include <QString>
#include <QUuid>

#include <cstdint>

// What the steps of a handheld import hand one another: the hardware step fills the sensor maps, the
// data sources the run and source maps. A plain value owned by the importer; main thread.
struct HVXImportContext
{
    // Bounds of what one file may make the importer create.
    static constexpr int32_t MaximumItems = 4096; // sensors, timers, data sources, runs
    static constexpr int32_t MaximumDataLists = 256; // per measurement
    static constexpr int32_t MaximumManualRows = 1000000;
    static constexpr int32_t MaximumScaleOffsetInfos = 256;
    // Experiment settings made of the window counts: each repeats every sensor's rate.
    static constexpr int32_t MaximumSettings = 16;

    static int64_t MeasurementKey(int32_t number, int32_t measurementId)
    {
        return int64_t(number) * 65536 + measurementId;
    }

    // Sensor or timer number → the EUID of its sensor record.
    QMap<int32_t, QUuid> mSensorEuids;
    // Sensor or timer number × 65536 + datasheet measurement id → the measurement's EUID. Kept apart
    // from mSensorEuids, so that the probes (number 0) never replace the record of a sensor.
    QMap<int64_t, QUuid> mMeasurementEuids;
    QMap<int32_t, int32_t> mTimerTypes;
    QMap<int32_t, int32_t> mSensorIds;
    QMap<int32_t, QUuid> mRunEuids;
    QMap<int32_t, QUuid> mSourceEuids;
    QMap<int32_t, QString> mRunNames;
};
