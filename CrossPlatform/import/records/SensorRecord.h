#pragma once
#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

namespace ImportHelper {

// A sensor of an older file with the defaults its catalog datasheet gives, written as a Sensor element
// of the Hardware section. A copy shares the datasheet element and its document with the original, as
// DOM handles do. Owned by its interface record or importer; main thread.
class SensorRecord
{
public:
    static constexpr uint32_t RotarySensorId = 1131;
    static constexpr uint32_t StampedRotarySensorId = 21131;
    static constexpr uint32_t CustomTimerId = 21000;
    static constexpr int ProbeGroup = 7;

    // Id 0 makes a record without a datasheet.
    explicit SensorRecord(uint32_t sensorId = 0);

    void SetMeasurementEUID(int32_t measurementId, const QUuid& euid)
    {
        mMeasurementEuids[measurementId] = euid;
    }
    void SetMeasurementValue(int32_t measurementId, double value)
    {
        mMeasurementValues[measurementId] = value;
    }
    // Event types 0, 1 and 2 of a timer's input.
    void AddTimerEvent(int32_t channelIndex, int32_t eventType)
    {
        mTimerEvents.append(qMakePair(channelIndex, eventType));
    }
    bool HasNumInputs() const;
    // 0 without a datasheet or its "NumInputs"; a value that is no number or below 0 also gives 0.
    int GetNumInputs() const;

    uint32_t mSensorId = 0;
    // -1: not connected.
    int32_t mChannelIndex = -1;
    double mSamplePeriod = 1.0;
    int32_t mGainCode = 0;
    QDomDocument mDatasheetDocument;
    // Null when the catalog has no datasheet of the id.
    QDomElement mDatasheet;
    QString mNameSuffix;
    QString mNameId;
    QUuid mEuid;
    QMap<int32_t, QUuid> mMeasurementEuids;
    QMap<int32_t, double> mMeasurementValues;
    uint32_t mResolution = 0;
    double mDistanceForFullRotation = 0.0;
    bool mZeroOnStart = false;
    bool mInProbeGroup = false;
    // (channel index, event type)
    QVector<QPair<int32_t, int32_t>> mTimerEvents;
};

// The gain code of a gain factor as the older files store it: 10, 100 and 1000 give 1, 2 and 3.
int32_t GainCodeFromFactor(int32_t factor);

} // namespace ImportHelper
