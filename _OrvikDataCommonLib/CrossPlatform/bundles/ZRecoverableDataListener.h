#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

#include <cstdint>

class IRecoverableDataListenerOwner;
class QDomDocument;

namespace ZData {
class IDataMeasurement;
class IDataSource;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceTypeChangingArgs;
class ZDataSourceUndeletedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// Keeps one bundle input's saved state while the data it showed is deleted in a way that can be
// undone, or while its source changes type or unit, and calls the bundle back when the data comes
// back or is gone for good. Main thread only; the watched source's events arrive there.
class ZRecoverableDataListener : public ZEventHandlerHost
{
public:
    enum Kind : int32_t {
        NoKind = 0,
        DataSetKind = 1,
        DataSourceKind = 2,
        TypeChangeKind = 3,
        UnitChangeKind = 4
    };

    ZRecoverableDataListener(IRecoverableDataListenerOwner* owner, int inputIndex);
    ZRecoverableDataListener(const ZRecoverableDataListener&) = delete;
    ZRecoverableDataListener& operator=(const ZRecoverableDataListener&) = delete;
    ~ZRecoverableDataListener() override;

    // Each Listen stores its kind first and ends an earlier listening; a null source stops there. The
    // listener takes the document.
    void ListenForDataSet(ZData::IDataSource* source, const QUuid& dataSetId, QDomDocument* document);
    void ListenForDataSource(ZData::IDataSource* source, const QUuid& dataSetId, QDomDocument* document);
    void ListenForTypeChange(ZData::IDataSource* source, QDomDocument* document);
    void ListenForUnitChange(ZData::IDataSource* source, int32_t unit);
    // Ends every subscription the listener may hold on its source; keeps what it remembers.
    void StopListening();
    // Kinds 3 and 4: only the newest listener of an input hears the change being taken back.
    void Suspend();
    void Resume();

    int32_t GetKind() const { return mKind; }
    int GetInputIndex() const { return mInputIndex; }
    ZData::IDataSource* GetWatchedSource() const { return mWatchedSource; }
    QUuid GetWatchedDataSetId() const { return mWatchedDataSetId; }
    QDomDocument* GetSavedState() const { return mSavedState; }
    int32_t GetWatchedUnit() const { return mWatchedUnit; }

private:
    void Listen(int32_t kind, ZData::IDataSource* source, const QUuid& dataSetId, QDomDocument* document,
        int32_t unit);
    void OnDataSetUndeleted(ZData::IDataMeasurement& sender, ZData::ZDataSetUndeletedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& sender, ZData::ZDataSetDeletedEventArgs& args);
    void OnSourceUndeleted(ZData::IDataSource& sender, ZData::ZDataSourceUndeletedEventArgs& args);
    void OnSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnTypeChanging(ZData::IDataSource& sender, ZData::ZDataSourceTypeChangingArgs& args);
    void OnUnitChanged(ZData::IDataSource& sender, ZData::ZUnitChangedEventArgs& args);

    IRecoverableDataListenerOwner* mOwner; // not owned
    int32_t mKind = NoKind;
    int mInputIndex;
    ZData::IDataSource* mWatchedSource = nullptr; // not owned
    QUuid mWatchedDataSetId;
    QDomDocument* mSavedState = nullptr; // owned
    int32_t mWatchedUnit = -1;
};
