#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceGenericTypeUnitChangedArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataSourceColorChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ManualSamplingTargetsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/RepositoryErrorEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceReplacedEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class ZDataToken;

namespace ZCalculationSupport {
class ICalculationServices;
}

namespace ZData {
class IDataSource;
class IVisitableEntries;

// The experiment's data store as the rest of the program sees it: its sources, its well-known names
// and its events. Each event is raised only while it has a handler, with the repository as sender.
// Main thread only.
class IRepository : public ISavable
{
public:
    ~IRepository() override = default;

    virtual void SetIndexGroupName(const QString& text) = 0;
    virtual void SetFrequencyGroupName(const QString& text) = 0;
    virtual void SetClockGroupName(const QString& text) = 0;
    virtual void SetUserEnteredDataGroupName(const QString& text) = 0;
    virtual void SetSenseAndControlGroupName(const QString& text) = 0;
    virtual void SetCalculationsGroupName(const QString& text) = 0;
    virtual void SetExperimentConstantsGroupName(const QString& text) = 0;
    virtual void SetVideoGroupName(const QString& text) = 0;
    virtual void SetSpareGroupName(const QString& text) = 0;
    virtual void SetPreviewDataSetName(const QString& text) = 0;
    virtual void SetCrossRunName(const QString& text) = 0;
    virtual void SetCrossRunStandardDeviationName(const QString& text) = 0;
    virtual void SetCalibrationRunName(const QString& text) = 0;
    virtual void SetVideoAnalysisGroupName(const QString& text) = 0;
    virtual void SetBinsNamePattern(const QString& text) = 0;
    virtual void SetCountsNamePattern(const QString& text) = 0;
    virtual void SetFFTNamePattern(const QString& text) = 0;
    virtual void SetFrequencyNamePattern(const QString& text) = 0;
    virtual void SetUserClockTimeNamePattern(const QString& text) = 0;
    virtual void SetPredictionSetNamePattern(const QString& text) = 0;
    virtual void SetPreparingDataText(const QString& text) = 0;
    // 0 and 1 choose between a catalog's two default units of a sensor, -1 neither.
    virtual void SetUnitSystem(int32_t unitSystem) = 0;
    virtual int32_t GetUnitSystem() const = 0;
    // Empties the experiment.
    virtual void Reset() = 0;
    // Visits each entry of the object with the two values; false.
    virtual bool VisitEntries(IVisitableEntries* entries, int32_t first, int32_t second) = 0;
    // The live source with that EUID, respectively the one marked deleted; null for a null EUID.
    virtual IDataSource* GetDataSource(const QUuid& euid) = 0;
    virtual IDataSource* GetDeletedDataSource(const QUuid& euid) = 0;
    // Registers the source unless a live source has its EUID already.
    virtual void AddDataSource(IDataSource* source) = 0;
    virtual void SetCalculationServices(ZCalculationSupport::ICalculationServices* services) = 0;
    virtual void ClearCalculationServices() = 0;
    // The row id of the preview run (run number -4); the null id when it has none.
    virtual QUuid GetPreviewRunId() = 0;
    // The name of the run whose id the token's data set carries, else the name of that data set of the
    // token's measurement; false, with the text empty, when there is neither.
    virtual bool GetRunName(QString& text, const ZDataToken& token) = 0;

    ZEvent<IRepository&, ZDataSourceEventArgs&> DataSourceAdded;
    ZEvent<IRepository&, ZDataSourceDeletedEventArgs&> DataSourceDeleted;
    ZEvent<IRepository&, ZDataSourceUndeletedEventArgs&> DataSourceUndeleted;
    ZEvent<IRepository&, DataCollectionEventArgs&> DataCollectionStarted;
    ZEvent<IRepository&, DataCollectionEventArgs&> DataCollectionStopped;
    ZEvent<IRepository&, const ManualSamplingTargetsChangedEventArgs&> ManualSamplingTargetsChanged;
    ZEvent<IRepository&, RepositoryErrorEventArgs&> RepositoryError;
    ZEvent<IRepository&, ZDataSourceReplacedEventArgs&> DataSourceReplaced;
    ZEvent<IRepository&, ZDataSourceGenericTypeUnitChangedArgs&> DataSourceGenericTypeUnitChanged;
    ZEvent<IRepository&, ZDataSourceColorChangedEventArgs&> DataSourceColorChanged;
};
} // namespace ZData
