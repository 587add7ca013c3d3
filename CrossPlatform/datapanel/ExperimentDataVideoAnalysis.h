#pragma once
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QUuid>

class DataTreeWidgetItem;
class DefaultUnitDataSelector;
class ExperimentDataVideoAnalysisObjectProxy;
class IOverlayTrackedObject;
class IVideoOverlay;
class PropertyAnalysisObjectAdapter;
class QWidgetAction;
class VideoSummaryDelegate;
class ZMenu;
namespace Korvel {
class IKorvel;
class IVideoSensor;
class VideoSensorConnectionEventArgs;
class VideoSensorEventArgs;
class VideoSensorRemovedEventArgs;
} // namespace Korvel
namespace ZData {
class IAnalysisObjectInfo;
class IDataMeasurement;
class IVideoAnalysisMeasurement;
class IVideoDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZMeasurementShowUnitsArgs;
class ZNameChangedEventArgs;
class ZNamingConventionEventArgs;
class ZShowMeasurementSymbolArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// The video page of the data panel: cameras at the top level, each with its movies and the objects
// tracked on them, the objects with their measurements, and below every movie and measurement its
// runs. Movies without a camera get a group row each. A measurement whose object is not known yet
// waits for PostLoad. Rows follow the hub's cameras, the analysis overlays' tracked objects and the
// sources' own events; every register is pointer-keyed and emptied by Clear. Main thread only.
class ExperimentDataVideoAnalysis : public ExperimentDataTreeWidget, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    static constexpr int VideoFileSourceType = 200;
    static constexpr int VideoSnapshotSourceType = 202;
    static constexpr int AnalysisMeasurementType = 1009;
    static constexpr int TopSpacerItemType = 1010;
    static constexpr int BottomSpacerItemType = 1011;
    static constexpr int GroupItemType = 1012;
    static constexpr int SourceItemType = 1015;
    static constexpr int ObjectItemType = 1019;
    static constexpr int SpacerHeight = 10;
    static constexpr int RowHeight = 25;
    static constexpr int FirstGroupSize = 6;
    static constexpr int NoCameraTextId = 10502;
    static constexpr int ObjectTextId = 12947;
    static constexpr int NoCameraCatalogId = 33001;

    explicit ExperimentDataVideoAnalysis(QWidget* parent);
    ~ExperimentDataVideoAnalysis() override;

    void UnusedHook() override { }
    QByteArray UnusedDataHook() override { return QByteArray(); }
    // The repository is followed again; the rows of the old experiment go.
    void ResetPage() override;
    // Measurements that waited for their tracked object are tried once more.
    void PostLoad() override;
    void UpdateItemVisibility() override { }
    void SetShowMeasurementUnits(bool show) override;
    void AddDataSource(ZData::IDataSource* source) override;
    void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) override;
    void HideDataSource(ZData::IDataSource* source) override;
    void RestoreDataSource(ZData::IDataSource* source) override;
    void StartItemDrag(QTreeWidgetItem* item, bool flag) override;

    // Leaves every source, overlay and camera it follows, deletes every row, proxy and adapter it
    // made and empties every register.
    void Clear();

    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataVideoAnalysis"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // Lookups of the column-0 editors; null for rows of another kind.
    ZData::IAnalysisObjectInfo* GetObjectOfItem(QTreeWidgetItem* item) const;
    ZData::IVideoAnalysisMeasurement* GetVideoAnalysisMeasurementOfItem(QTreeWidgetItem* item) const;
    Korvel::IVideoSensor* GetVideoSensorOfItem(QTreeWidgetItem* item) const;

    QTreeWidgetItem* GetSensorRow(Korvel::IVideoSensor* sensor) const { return mSensorRows.value(sensor); }
    QTreeWidgetItem* GetSourceRow(ZData::IDataSource* source) const { return mSourceRows.value(source); }
    ZData::IDataSource* GetRowSource(QTreeWidgetItem* row) const { return mRowSources.value(row); }
    QTreeWidgetItem* GetObjectRow(ExperimentDataVideoAnalysisObjectProxy* proxy) const
    {
        return mObjectRows.value(proxy);
    }
    ExperimentDataVideoAnalysisObjectProxy* GetRowProxy(QTreeWidgetItem* row) const
    {
        return mRowProxies.value(row);
    }
    ExperimentDataVideoAnalysisObjectProxy* FindProxyByObject(const ZData::IAnalysisObjectInfo* object) const;
    const QList<ZData::IDataSource*>& GetShownSources() const { return mShownSources; }
    const QList<QUuid>& GetPendingMeasurements() const { return mPendingMeasurements; }
    bool IsFollowingOverlay(IVideoOverlay* overlay) const { return mOverlays.contains(overlay); }

    VideoSummaryDelegate* GetDelegate() const { return mDelegate; }

    // The content of the visibility menu opened last, null once its menu went.
    ZMenu* GetPopupMenu() const;
    // Spacer rows of a camera or group row, shown or hidden with it.
    void SetGroupSpacersHidden(QTreeWidgetItem* row, bool hidden);

public slots:
    void SlotItemClicked(QTreeWidgetItem* item, int column);
    void SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void SlotObjectVisibilityChanged(ExperimentDataVideoAnalysisObjectProxy* proxy);
    void SlotMeasurementVisibilityChanged(ExperimentDataVideoAnalysisObjectProxy* proxy);
    void SlotPropertyButtonClicked(bool checked);
    void SlotObjectPropertyButtonClicked(bool checked);
    void SlotDeleteVideoSensorButtonClicked(bool checked);
    void VisibleToolButtonHit();
    void SlotObjectVisibilityTriggered(bool checked);
    void SlotShowMeasurementTypesTriggered(bool checked);

protected slots:
    void SlotItemChanged(QTreeWidgetItem* item, int column) override;

private:
    void SubscribeHub(bool subscribe);
    void SubscribeServices(bool subscribe);
    void SubscribeOverlay(IVideoOverlay* overlay, bool subscribe);
    void SubscribeSource(ZData::IDataSource* source, bool subscribe);

    void AddSensor(Korvel::IVideoSensor* sensor);
    void AddVideoSourceItem(ZData::IVideoDataSource* video, ZData::IDataSource* source);
    void AddVideoRunItems(ZData::IDataSource* source);
    QTreeWidgetItem* FindOrAddObjectItem(ZData::IVideoAnalysisMeasurement* measurement, bool make);
    void AddMeasurementItem(ZData::IDataSource* source, QTreeWidgetItem* parent);
    void AddVisibilityButton(QTreeWidgetItem* row, int userId);
    DataTreeWidgetItem* NewGroupRow(
        QTreeWidgetItem* parent, int type, const QString& label, const QIcon& icon);
    DefaultUnitDataSelector* CreateMeasurementSelector(ZData::IDataSource* measurement);
    void RefreshItemLabel(QTreeWidgetItem* row, ZData::IDataSource* source);
    void UpdateObjectItem(QTreeWidgetItem* row, ExperimentDataVideoAnalysisObjectProxy* proxy);
    QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const override;
    void DeleteObjectRow(QTreeWidgetItem* row);
    void DeleteGroupRow(QTreeWidgetItem* row);
    void ForgetRow(QTreeWidgetItem* row);
    QTreeWidgetItem* RowOfSource(ZData::IDataSource& source) const { return mSourceRows.value(&source); }
    static bool IsPageType(int type);
    static Korvel::IVideoSensor* SensorOfSource(ZData::IDataSource* source);

    void OnVideoSensorChanged(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void OnVideoSensorAdded(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void OnVideoSensorConnected(Korvel::IKorvel& hub, Korvel::VideoSensorConnectionEventArgs& args);
    void OnVideoSensorDisconnected(Korvel::IKorvel& hub, Korvel::VideoSensorConnectionEventArgs& args);
    void OnVideoSensorRemoved(Korvel::IKorvel& hub, Korvel::VideoSensorRemovedEventArgs& args);
    void OnOverlayRegistered(IVideoOverlay* overlay);
    void OnOverlayUnregistered(IVideoOverlay* overlay);
    Korvel::IVideoSensor* SensorOfButton(QObject* button) const;
    ExperimentDataVideoAnalysisObjectProxy* ProxyOfId(const QUuid& id) const;
    void RefreshPopupChecks(ExperimentDataVideoAnalysisObjectProxy* proxy);
    void AddSourceVisibilityEntry(QMenu* content, ZData::IDataSource* source, int flags);
    void SetOverlayObjectsShown(IVideoOverlay* overlay, bool shown);
    void OnTrackedObjectRemoved(IOverlayTrackedObject* object);
    void OnTrackedObjectRestored(IOverlayTrackedObject* object);
    void SetTrackedObjectRemoved(IOverlayTrackedObject* object, bool removed);

    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);
    void OnNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs& args);
    void OnShowMeasurementSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs& args);
    void OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs& args);
    void OnSourceChanged(ZData::IDataSource& source);
    void OnVideoDataSetAdded(ZData::IVideoDataSource& video, ZData::ZDataSetAddedEventArgs& args);
    void OnVideoDataSetDeleted(ZData::IVideoDataSource& video, ZData::ZDataSetDeletedEventArgs& args);
    void OnVideoDataSetUndeleted(ZData::IVideoDataSource& video, ZData::ZDataSetUndeletedEventArgs& args);
    void OnMeasurementDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnMeasurementDataSetDeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);

    // The thirteen registers; none owns what it points to but the adapters.
    QMap<QToolButton*, Korvel::IVideoSensor*> mSensorButtons;
    QMap<QToolButton*, ExperimentDataVideoAnalysisObjectProxy*> mObjectButtons;
    QMap<QToolButton*, QMenu*> mButtonMenus;
    QMap<QTreeWidgetItem*, Korvel::IVideoSensor*> mRowSensors;
    QMap<Korvel::IVideoSensor*, QTreeWidgetItem*> mSensorRows;
    QMap<ZData::IDataSource*, QTreeWidgetItem*> mSourceRows;
    QMap<QTreeWidgetItem*, ZData::IDataSource*> mRowSources;
    QList<ZData::IDataSource*> mShownSources;
    QMap<ExperimentDataVideoAnalysisObjectProxy*, QTreeWidgetItem*> mObjectRows;
    QMap<QTreeWidgetItem*, ExperimentDataVideoAnalysisObjectProxy*> mRowProxies;
    QMap<ZData::IAnalysisObjectInfo*, PropertyAnalysisObjectAdapter*> mObjectAdapters;
    QMap<QTreeWidgetItem*, QList<QTreeWidgetItem*>> mGroupSpacers;
    QList<QUuid> mPendingMeasurements;

    // What the page follows, so that Clear and the destructor leave exactly that.
    QSet<ZData::IDataSource*> mSubscribedSources;
    QSet<IVideoOverlay*> mOverlays;
    Korvel::IKorvel* mHub = nullptr;
    bool mServicesFollowed = false;
    bool mCurrentRunDeletable = true;
    QTreeWidgetItem* mLastClicked = nullptr;
    VideoSummaryDelegate* mDelegate = nullptr;
    // The open visibility menu's content; its button's menu owns the action, the action the content.
    QPointer<QWidget> mPopupMenu;
    QPointer<QObject> mPopupAction;
};
