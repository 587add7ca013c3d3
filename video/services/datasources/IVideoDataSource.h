#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QList>
#include <QString>

namespace Korvel {
class IVideoMeasurement;
class IVideoSensor;
} // namespace Korvel

namespace ZData {
class IDataInfo;
class IVideoFileDataSource;
class IVideoSnapshotDataSource;

// What the movie displays and the experiment-file writer ask of a camera's data source, movie or
// snapshot alike; they tell the two apart by the As operations. Main thread only.
class IVideoDataSource
{
public:
    // The measurement name's kind in the measurement-name event.
    static constexpr int32_t MeasurementNameKind = 4;

    virtual ~IVideoDataSource() = default;

    virtual void SetMeasurementName(const QString& name) = 0;
    // One set per run number, in ascending run-number order.
    virtual void GetAllDataSets(QList<IDataInfo*>& sets) = 0;
    // None without an attached measurement.
    virtual Korvel::IVideoSensor* GetVideoSensor() const = 0;
    virtual Korvel::IVideoMeasurement* GetVideoMeasurement() const = 0;
    virtual IVideoFileDataSource* AsVideoFileDataSource() = 0;
    virtual IVideoSnapshotDataSource* AsVideoSnapshotDataSource() = 0;
    // The source as a data source of the repository.
    virtual IDataSource* GetVideoDataSourceInterface() = 0;

    ZEvent<IDataSource&, ZNameChangedEventArgs&> MeasurementNameChanged;
};
} // namespace ZData
