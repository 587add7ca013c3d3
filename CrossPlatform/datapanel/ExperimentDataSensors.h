#pragma once
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"

#include <QList>
#include <QMap>
#include <QUuid>

class QContextMenuEvent;
class QSignalMapper;
class ZMenu;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZDataSelector;
namespace Korvel {
class ChannelEventArgs;
class CustomerTimerEventArgs;
class IKorvel;
class InterfaceEventArgs;
class ISensor;
class SensorEventArgs;
} // namespace Korvel
namespace ZData {
class ISensorMeasurement;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZMeasurementShowUnitsArgs;
class ZNameChangedEventArgs;
class ZNamingConventionEventArgs;
class ZSensorMeasurementEventArgs;
class ZShowMeasurementSymbolArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// The sensors page of the experiment data panel: one group per sensor (in port order on its
// interface, above the time group), a shared group for the sensors of an expansion port, and the time
// group; runs are rows under their measurement. It follows the repository, each shown measurement's
// events and the hub's sensor, channel, custom-timer and interface events. A reset removes every row,
// selector, subscription and map entry of the old experiment before it rebuilds. Main thread only.
class ExperimentDataSensors : public ExperimentDataTreeWidget, public ZData::IDataBundleOwner
{
    Q_OBJECT
public:
    static constexpr int SpacerHeight = 10;
    static constexpr int RowHeight = 25;
    static constexpr int ItemRole = Qt::UserRole + 10;
    // Sensors with no rows, sensors without a group, the sensor whose rows hide one by one.
    static constexpr int HiddenSensorA = 1129;
    static constexpr int HiddenSensorB = 221;
    static constexpr int UngroupedSensor = 22128;
    static constexpr int SingleRowSensor = 21000;
    static constexpr int ExpansionPortSensor = 33002;

    explicit ExperimentDataSensors(QWidget* parent);
    ~ExperimentDataSensors() override;

    void UnusedHook() override { }
    QByteArray UnusedDataHook() override { return QByteArray(); }
    void ResetPage() override;
    void UpdateItemVisibility() override;
    void SetShowMeasurementUnits(bool show) override;
    void SetShowChannelName(bool show) override;
    void AddDataSource(ZData::IDataSource* source) override;
    void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) override;
    void HideDataSource(ZData::IDataSource* source) override;
    void RestoreDataSource(ZData::IDataSource* source) override;
    void StartItemDrag(QTreeWidgetItem* item, bool flag) override;
    bool GetItemSourceType(QTreeWidgetItem* item, int& type) override;
    bool WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime) override;
    void ShowItemContextMenu(const QPoint& point) override;

    virtual QTreeWidgetItem* GetSensorMeasurementItem(ZData::IDataSource* source) const;
    void LoadSensorItems();
    void LoadTimeItems();
    void SetSpacersHidden(QTreeWidgetItem* header, bool hidden);
    void SetSensorGroupVisible(Korvel::ISensor* sensor, bool visible);
    void UpdateSensorMeasurementIcons(Korvel::ISensor* sensor);
    void UpdateMeasurementIcon(ZData::ISensorMeasurement* measurement);
    void ReplaceItemUnit(QTreeWidgetItem* item, const QString& identifier, const QString& unitName);
    bool AreExpansionPortMeasurementsHidden() const;

    // Row accessors for the item delegate.
    bool IsMeasurementItem(QTreeWidgetItem* item) const { return mItemMeasurements.contains(item); }
    bool IsTimeMeasurementItem(QTreeWidgetItem* item) const { return mItemTimeMeasurements.contains(item); }
    bool IsRunItem(QTreeWidgetItem* item) const { return IsDataSetItem(item); }
    ZData::ISensorMeasurement* GetItemMeasurement(QTreeWidgetItem* item) const
    {
        return mItemMeasurements.value(item);
    }
    ZData::IDataSource* GetItemSourceForEditor(QTreeWidgetItem* item) const;
    Korvel::ISensor* GetItemSensor(QTreeWidgetItem* item) const { return mItemSensors.value(item); }
    ZData::IDataInfo* GetItemRun(QTreeWidgetItem* item) const { return GetItemDataInfo(item); }
    QTreeWidgetItem* GetSensorItem(Korvel::ISensor* sensor) const { return mSensorItems.value(sensor); }
    QTreeWidgetItem* GetTimeGroupItem() const { return mTimeGroupItem; }
    QTreeWidgetItem* GetExpansionPortItem() const { return mExpansionPortItem; }
    QList<QTreeWidgetItem*> GetGroupSpacers(QTreeWidgetItem* header) const
    {
        return mGroupSpacers.value(header);
    }
    // Measurement and hub subscriptions held now, for leak checks.
    int SubscribedMeasurementCount() const { return mSubscribed.size(); }

    // The open visibility menu of a group, null while none is open.
    ZMenu* GetVisibilityPopup() const { return mVisibilityPopup; }
    QMenu* GetSwitchMenu() const { return mSwitchMenu; }
    bool CanDeleteCurrentRun() const { return mCanDeleteCurrentRun; }
    QToolButton* GetVisibilityButton(QTreeWidgetItem* header) const;
    // Whether the sensor's port can be switched off and on again from its group's menu.
    static bool CanRestartSensor(Korvel::ISensor* sensor);
    // Switches the sensor's port off; it comes back on from the event loop a moment later.
    bool RestartSensor(Korvel::ISensor* sensor);
    static constexpr int RestartOffMs = 500;

    // IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataSensors"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

public slots:
    void SlotItemClicked(QTreeWidgetItem* item, int column);
    void SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void SlotPropertyButtonClicked(bool clicked);
    void SlotEditAll(ZCommand cmd);
    void SlotShowRunsTriggered(bool checked);
    void VisibleToolButtonHit();
    void VisibleExpansionPortToolButtonHit();
    void SlotSwitchMeasurement(ZData::IDataSource* dataSource);
    void SlotMeasurementSelected(const QString& dataSourceIdStr);

protected slots:
    void SlotItemChanged(QTreeWidgetItem* item, int column) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);
    void UpdateSourceTexts(ZData::IDataSource& source);
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    void OnNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs& args);
    void OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs& args);
    void OnShowSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs& args);
    void OnSensorAvailabilityChanged(
        ZData::ISensorMeasurement& measurement, ZData::ZSensorMeasurementEventArgs& args);

    void OnSensorNameChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRestored(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorTurnedOff(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorMeasurementsAnnounced(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnCustomTimerAdded(Korvel::IKorvel& hub, Korvel::CustomerTimerEventArgs& args);
    void OnChannelConnected(Korvel::IKorvel& hub, Korvel::ChannelEventArgs& args);
    void OnChannelDisconnected(Korvel::IKorvel& hub, Korvel::ChannelEventArgs& args);
    void OnInterfaceNameChanged(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);

private:
    void SubscribeHub(bool subscribe);
    // The twelve events of a sensor measurement, or the ten of a time measurement.
    void SubscribeMeasurement(ZData::IDataMeasurement* measurement, bool sensorEvents, bool subscribe);
    void AddSensorMeasurementItems(ZData::ISensorMeasurement* measurement);
    void AddSensor(Korvel::ISensor* sensor, bool channelIdFlag);
    QTreeWidgetItem* FindSensorInsertPosition(Korvel::ISensor* sensor) const;
    QTreeWidgetItem* InsertSpacerItem(int type, QTreeWidgetItem* before);
    QTreeWidgetItem* InsertHeaderItem(QTreeWidgetItem* before);
    void AddVisibilityButton(QTreeWidgetItem* header, Korvel::ISensor* sensor);
    QTreeWidgetItem* AddMeasurementItem(ZData::ISensorMeasurement* measurement, QTreeWidgetItem* header);
    QTreeWidgetItem* AddTimeMeasurementItem(ZData::IDataMeasurement* measurement, QTreeWidgetItem* header);
    void AddTimeGroup();
    void AddTimeRunItems(ZData::IDataMeasurement* measurement);
    void AddExpansionPortMeasurement(ZData::ISensorMeasurement* measurement);
    ZDataSelector* MakeItemSelector(QTreeWidgetItem* row, const SelectorLook& look) override;
    QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const override;
    // The row's selector is made when first asked for, with the page's settings for the measurement.
    void EnterMeasurementSelector(QTreeWidgetItem* row, ZData::IDataSource* measurement);
    void RefreshMeasurementItemLabel(QTreeWidgetItem* item, ZData::IDataSource* measurement);
    void RefreshSensorHeader(Korvel::ISensor* sensor);
    void RemoveSensorMeasurement(ZData::ISensorMeasurement* measurement);
    void RemoveTimeMeasurement(ZData::IDataMeasurement* measurement);
    void SetCustomTimerIcon(ZData::IDataSource* source, bool warning);
    // Every row, selector, subscription and map entry of the page goes.
    // Dying, the page leaves its run rows' subscriptions to its listener base, which drops them all at once.
    void ClearPage(bool dying = false);
    // The row of a sensor or time measurement.
    QTreeWidgetItem* MeasurementRow(ZData::IDataSource* source) const;
    void FitHeight();
    void ConnectRowSignals(bool connectThem);
    ZMenu* NewVisibilityPopup();
    void AddVisibilityEntry(ZData::IDataSource* source, const QString& text);
    // Shows the popup inside the button's menu until the menu closes, then drops it.
    void RunVisibilityPopup(QToolButton* button);
    void OnRestartElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    QMap<QTreeWidgetItem*, QList<QTreeWidgetItem*>> mGroupSpacers;
    QMap<QTreeWidgetItem*, Korvel::ISensor*> mItemSensors;
    QMap<Korvel::ISensor*, QTreeWidgetItem*> mSensorItems;
    QMap<QTreeWidgetItem*, ZData::ISensorMeasurement*> mItemMeasurements;
    QMap<ZData::ISensorMeasurement*, QTreeWidgetItem*> mMeasurementItems;
    QList<ZData::ISensorMeasurement*> mMeasurements;
    QMap<QTreeWidgetItem*, ZData::IDataMeasurement*> mItemTimeMeasurements;
    QMap<ZData::IDataMeasurement*, QTreeWidgetItem*> mTimeMeasurementItems;
    QTreeWidgetItem* mTimeSpacer = nullptr;
    QTreeWidgetItem* mTimeGroupItem = nullptr;
    QToolButton* mTimeVisibilityButton = nullptr;
    QMap<QToolButton*, Korvel::ISensor*> mButtonSensors;
    QMap<QToolButton*, QMenu*> mButtonMenus;
    ExperimentDataItemDelegate* mSensorDelegate = nullptr;
    QTreeWidgetItem* mExpansionPortItem = nullptr;
    QToolButton* mExpansionPortButton = nullptr;
    QList<ZData::ISensorMeasurement*> mExpansionPortMeasurements;
    // Measurements whose events the page holds, by the identifier they had then.
    QMap<ZData::IDataMeasurement*, QUuid> mSubscribed;
    bool mCanDeleteCurrentRun = true;
    ZMenu* mVisibilityPopup = nullptr;
    QMenu* mSwitchMenu = nullptr;
    QSignalMapper* mSwitchMapper = nullptr;
    ZData::IDataSource* mSwitchedMeasurement = nullptr;
    // Looked up again when an entry is chosen: the measurement may go while the menu is open.
    QUuid mSwitchedId;
    // The port switched off for a restart, by its interface, until the timer switches it on again.
    ZTimer* mRestartTimer = nullptr;
    QUuid mRestartInterface;
    int mRestartPort = -1;
};
