#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class ZDataSet;

namespace ZData {
class IAnalysisObjectInfo;
class IDataMeasurement;
class IDataSource;
class IRepository;
class IUserEnteredDataMeasurement;
class IVideoAnalysisMeasurement;
class ZDataChangedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class IDataInfo;
} // namespace ZData

// One measured quantity of one overlay object in one run, bound to a measurement of the repository
// and to its data set of that run: a video-analysis measurement, or user-entered data for run -1.
// Writes, reads and deletes the points and passes on what others change in the data set. Two
// process-wide counts tie the storages of every overlay to their measurements: the last storage
// of a measurement to go deletes it for good, the last live one to be deleted deletes it for undo.
// Unbound, every operation does nothing. Main thread.
class ZDepositoryDataStorage : public ZEventHandlerHost
{
public:
    static constexpr uint32_t UserEnteredRun = 0xffffffffu;
    static constexpr int32_t VideoAnalysisType = 1009;
    static constexpr int32_t UserEnteredType = 1001;

    // Makes the measurement and its data set of the run.
    ZDepositoryDataStorage(uint32_t run, int unit, int genericType, const QString& name,
        const QString& shortName, const QString& symbolName, const QString& label, void* videoSource,
        ZData::IAnalysisObjectInfo* object, bool flag);
    // Binds to a measurement and data set that exist (a loaded document).
    ZDepositoryDataStorage(
        const QUuid& measurementId, const QUuid& dataSetId, ZData::IAnalysisObjectInfo* object);
    // The data set of another run of the source's video-analysis measurement.
    ZDepositoryDataStorage(uint32_t run, ZDepositoryDataStorage& source);
    ~ZDepositoryDataStorage() override;

    ZEvent<const QMap<double, bool>&> ExclusionChanged;
    ZEvent<const QMap<double, double>&> PointsModified;
    ZEvent<const QMap<double, double>&> PointsAdded;
    ZEvent<unsigned int, unsigned int> PointsDeleted;
    ZEvent<unsigned int, unsigned int> DataReplaced;
    ZEvent<ZDepositoryDataStorage*, const QString&> LabelChanged;
    ZEvent<const QColor&> ColorChanged;
    ZEvent<const QUuid&> MeasurementReleased;

    void Undelete();
    void Delete();
    void SetMuteModified(bool mute) { mMuteModified = mute; }
    QUuid GetMeasurementId() const { return mMeasurementId; }
    QUuid GetDataSetId() const { return mDataSetId; }
    bool IsBound() const { return mMeasurement != nullptr; }
    uint32_t GetRunNumber();
    void SetName(const QString& name) { mName = name; }
    QString GetName() const { return mName; }
    QString GetLabel();
    void SetLabel(const QString& label);
    unsigned int GetCount();
    void SetPointAt(unsigned int index, double time, double value);
    void GetValueAt(unsigned int index, double& value);
    void ClearData();
    int GetUnit() const { return mUnit; }
    void SetUnit(int unit);
    void AppendUserValue(double value);
    void AddPoint(double time, double value);
    // Appends the row when the last stored time lies before it (beyond the tolerance), reading only
    // that row: AddPoint's result for rows kept in time order. False, nothing written, otherwise.
    bool AppendAfterLast(double time, double value);
    // The same for rows sorted by time: the stored rows are read once, not once a row.
    void AddPoints(const QVector<double>& times, const QVector<double>& values);
    void RemovePointAt(double time);
    // The rows at these times (sorted), each stretch of neighbouring rows taken out at once.
    void RemovePointsAt(const QVector<double>& times);
    void DeleteRange(QUuid& id, unsigned int first, unsigned int last);
    void ReplaceData(const QVector<double>& times, const QVector<double>& values);
    void WriteValues(const QVector<double>& times, const QVector<double>& values, bool withTimes);
    // Writes the rows from the first on over what is there and deletes the rows after them, so that
    // an edit near the end touches only the rows it changes.
    void ReplaceRowsFrom(unsigned int first, const QVector<double>& times, const QVector<double>& values);
    void GetValues(QVector<double>& values);
    void GetTimesAndValuesForFrames(QVector<double>& times, QVector<double>& values);
    void GetAllValues(QVector<double>& values) { GetValues(values); }
    void GetTimesAndValues(QVector<double>& times, QVector<double>& values);
    void DeletePointAt(QUuid& id, double time);
    void DeleteAllPoints(QUuid& id);
    void UndoDelete(const QUuid& id);
    QColor GetColor();
    // Whether each row is excluded, by its time; empty when none is.
    void GetExclusionMap(QMap<double, bool>& map);

    // The storages of each measurement, and the live ones among them, in every overlay.
    static int CountReferences(const QUuid& measurementId);
    static int CountLive(const QUuid& measurementId);

private:
    void Bind(const QUuid& id);
    void Release();
    void Rebind();
    void Subscribe();
    void UnsubscribeMeasurement();
    void SubscribeDataSet();
    void UnsubscribeDataSet();
    // Views the source as the measurement of the type; false when it is neither kind.
    bool Attach(ZData::IDataSource* source);
    ZDataSet* DataSet();
    bool IsVideo() const { return mVideoAnalysisMeasurement != nullptr; }
    // The index of the point of that time, or -1.
    int IndexOfTime(double time);
    void ReadAll(QVector<double>& times, QVector<double>& values);
    QMap<double, double> ReadMap(int first, int last);
    // The rows first to last (clipped to those stored) as times and values.
    void ReadRows(int first, int last, QVector<double>& times, QVector<double>& values);

    void OnMeasurementDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    void OnDataSetUndeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args);
    void OnDisplayTextChanged(ZData::IDataSource& source);
    void OnDataChanged(ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args);
    void OnSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void OnMeasurementReleased(const QUuid& id);

    int mUnit = 0;
    QString mName;
    ZData::IDataMeasurement* mMeasurement = nullptr;
    ZData::IVideoAnalysisMeasurement* mVideoAnalysisMeasurement = nullptr;
    ZData::IUserEnteredDataMeasurement* mUserEnteredMeasurement = nullptr;
    QUuid mDataSetId;
    bool mDataSetDeleted = false;
    QUuid mMeasurementId;
    QUuid mCountedId;
    bool mMuteModified = false;
    bool mCounted = false;
    bool mLive = false;
    // The repository and the measurement object the storage was bound in: the final deletion goes
    // only to that measurement, never to one of a later experiment with the same identifier.
    ZData::IRepository* mRepository = nullptr;
    ZData::IDataSource* mBoundSource = nullptr;
    ZDataSet* mSubscribedDataSet = nullptr;
};
