#pragma once
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QMap>

class DataTreeWidgetItem;
class DefaultUnitDataSelector;
class ExperimentDataUEDDelegate;
class QWidgetAction;
class ZMenu;
namespace ZData {
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZMeasurementShowUnitsArgs;
class ZNameChangedEventArgs;
class ZNamingConventionEventArgs;
class ZShowMeasurementSymbolArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// The user-entered data page of the experiment data panel: one group row with a row per user-entered
// data measurement and, under each, a row per data set. Each measurement is shown or hidden from the
// group's visibility menu, renamed in place, and deleted (or one of its data sets) as one undo step
// after a question. A measurement deleted with undo only hides its row, so that its undeletion shows
// the same row again. Names are plain text. Main thread only.
class ExperimentDataUED : public ExperimentDataTreeWidget, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    static constexpr int UserEnteredSourceType = 1001;
    static constexpr int GroupTextId = 10516;
    static constexpr int SpacerHeight = 10;
    static constexpr int RowHeight = 25;

    explicit ExperimentDataUED(QWidget* parent);
    ~ExperimentDataUED() override;

    void UnusedHook() override { }
    QByteArray UnusedDataHook() override { return QByteArray(); }
    void UpdateItemVisibility() override { }
    void SetShowMeasurementUnits(bool show) override;
    void AddDataSource(ZData::IDataSource* source) override;
    void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) override;
    void HideDataSource(ZData::IDataSource* source) override;
    void RestoreDataSource(ZData::IDataSource*) override { }
    void StartItemDrag(QTreeWidgetItem* item, bool flag) override;
    bool GetItemSourceType(QTreeWidgetItem* item, int& type) override;
    bool WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime) override;

    virtual QTreeWidgetItem* FindDataSourceItem(ZData::IDataSource* source) const;
    ZData::IDataMeasurement* GetRowMeasurement(QTreeWidgetItem* row) const { return mItemSources.value(row); }
    bool IsMeasurementRow(QTreeWidgetItem* row) const { return row && mItemSources.contains(row); }
    QTreeWidgetItem* GetGroupRow() const;
    QMenu* GetVisibilityMenu() const { return mVisibilityMenu; }
    ZMenu* GetEntryMenu() const { return mEntryMenu; }
    ExperimentDataUEDDelegate* GetDelegate() const { return mDelegate; }
    // Rebuilt from the listed measurements, as before the menu opens.
    void RebuildVisibilityMenu();

    // IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("ExperimentUserEnteredData"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

public slots:
    void SlotOnAddButton();
    // The current row's measurement, as one undo step, or its data set, kept for an undelete.
    void SlotOnRemoveButton();

private slots:
    void SlotItemClicked(QTreeWidgetItem* item, int column);
    void SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void SlotItemChanged(QTreeWidgetItem* item, int column) override;
    void VisibleToolButtonHit();
    // An entry of the visibility menu: an undoable visibility change of its measurement.
    void SlotVisibilityEntryTriggered(bool checked);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PopulateFromRepository();
    void AddSourceRow(ZData::IDataMeasurement* measurement, QTreeWidgetItem* parent, bool withDataSets);
    void RemoveSourceRow(ZData::IDataMeasurement* measurement);
    void SubscribeToSource(ZData::IDataMeasurement* measurement, bool subscribe);
    DefaultUnitDataSelector* CreateSourceSelector(ZData::IDataMeasurement* measurement);
    void AttachSourceAdapters(QTreeWidgetItem* row);
    void AddVisibilityButton(ZData::IDataMeasurement* measurement);
    void RefreshSourceRow(QTreeWidgetItem* row, ZData::IDataMeasurement* measurement);
    void ShowRowLabel(QTreeWidgetItem* row, const QString& label);
    QString BuildLabel(ZData::IDataMeasurement* measurement, bool units) const;
    QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const override;
    bool IsDeletable(ZData::IDataInfo* dataSet) const;
    void DeleteDataSetAfterQuestion(ZData::IDataInfo* dataSet);

    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs& args);
    void OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs& args);
    void OnShowSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    void RefreshSource(ZData::IDataSource& source);

    DataTreeWidgetItem* mGroupRow = nullptr;
    QMap<QTreeWidgetItem*, ZData::IDataMeasurement*> mItemSources;
    QMap<ZData::IDataMeasurement*, QTreeWidgetItem*> mSourceItems;
    QTreeWidgetItem* mSpacerRow = nullptr;
    QTreeWidgetItem* mCloseRow = nullptr;
    QMenu* mVisibilityMenu = nullptr;
    ZMenu* mEntryMenu = nullptr;
    QWidgetAction* mEntryAction = nullptr;
    ExperimentDataUEDDelegate* mDelegate = nullptr;
    QList<ZData::IDataMeasurement*> mSubscribed;
    bool mDeletable = true;
};
