#pragma once
#include <QMap>
#include <QPair>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>

class KTSensorDataImport;

// What the steps of an older desktop import hand one another: the hardware step fills the sensor
// maps, sample periods and measurement EUIDs, the data sources the calibrations, runs and constants.
// A plain value owned by the importer; main thread.
struct KT19ImportContext
{
    // Bounds of what one file may make the importer create.
    static constexpr int32_t MaximumColumns = 256;
    static constexpr int32_t MaximumValueSets = 4096;
    static constexpr int32_t MaximumItems = 4096; // sensors, timers, parameters per compartment
    static constexpr int32_t MaximumRows = 10000000; // per value set

    struct Constant
    {
        QString mName;
        QString mUnits;
        double mValue = 0.0;
    };
    // (older sensor type, name): two sensors never share an entry, whatever their names hash to.
    using NameKey = QPair<int32_t, QString>;

    static int64_t MeasurementKey(int32_t sensorType, int32_t measurementId)
    {
        return int64_t(sensorType) * 65536 + measurementId;
    }

    // Every map emptied and the first user-entered source cleared; the target interface type stays.
    void Reset()
    {
        const int32_t target = mTargetInterfaceType;
        *this = KT19ImportContext();
        mTargetInterfaceType = target;
    }

    QMap<int32_t, int32_t> mSensorIds;
    QMap<int32_t, int32_t> mOrdinalSensorIds;
    QMap<int32_t, int32_t> mTimerKinds;
    QMap<NameKey, std::array<double, 4>> mCalibrations;
    QMap<int32_t, KTSensorDataImport*> mRawDataImports;
    QMap<NameKey, double> mSensorParameters;
    QMap<int64_t, QUuid> mSensorEuids;
    QMap<int32_t, QUuid> mRunEuids;
    QMap<int32_t, QString> mRunNames;
    QMap<int32_t, double> mSamplePeriods;
    QMap<QString, Constant> mConstants;
    QMap<QString, QUuid> mTimerMeasurements;
    bool mFirstUserSourcePresent = false;
    int32_t mFirstUserSourceKind = -1;
    QString mFirstUserSourceName;
    bool mFirstRunTaken = false;
    QUuid mFirstRunEuid;
    // The interface that the older analog set-up is written as; 0 when none was chosen.
    int32_t mTargetInterfaceType = 0;
};
