/*
 * Declares a tree page that pairs each measurement with one row and answers lookups in either
 * direction from two maps, which have to change together whenever a row comes or goes. Calls such
 * as AddDataSource and RemoveDataSource bring sources in and out, while the private On handlers
 * receive the events of single measurements. The delegate relies on the public row accessors to
 * tell a measurement row from a run row before it opens an editor. Objects held here are raw
 * pointers, so a removed row or measurement must leave every map, list and last-clicked field that
 * names it.
 */
#pragma once
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QMap>

class DataTreeWidgetItem;
class DefaultUnitDataSelector;
class ExperimentDataSenseAndControlDelegate;
class QWidgetAction;
class ZMenu;
namespace ZData {
class IDataMeasurement;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZMeasurementShowUnitsArgs;
class ZNameChangedEventArgs;
class ZNamingConventionEventArgs;
class ZShowMeasurementSymbolArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// The sense-and-control page of the data panel: the measurements that block-coding programs write,
// under one heading row, each with its runs. The current row shows an options and a delete icon; the
// heading row's button opens a menu that shows or hides each measurement; the delegate opens the unit
// selector over a measurement row and a name editor over a run row. Main thread only.
class ExperimentDataSenseAndControl : public ExperimentDataTreeWidget, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    static constexpr int SenseAndControlSourceType = 1013;
    static constexpr int SpacerHeight = 10;
    static constexpr int RowHeight = 25;

    explicit ExperimentDataSenseAndControl(QWidget* parent);
    ~ExperimentDataSenseAndControl() override;

    void UnusedHook() override { }
    QByteArray UnusedDataHook() override { return QByteArray(); }
    // A visibility refresh asked for through the base class leaves this page's rows as they are; a
    // measurement's own visibility event has its own handler, OnVisibilityChanged.
    void UpdateItemVisibility() override { }
    void SetShowMeasurementUnits(bool show) override;
    void AddDataSource(ZData::IDataSource* source) override;
    void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) override;
    void HideDataSource(ZData::IDataSource* source) override;
    void RestoreDataSource(ZData::IDataSource*) override { }
    void StartItemDrag(QTreeWidgetItem* item, bool flag) override;

    void FillFromRepository();
    QTreeWidgetItem* AddMeasurementItem(ZData::IDataMeasurement* measurement, bool withDataSets);
    void RemoveMeasurementItem(ZData::IDataMeasurement* measurement);
    void UpdateMeasurementItem(QTreeWidgetItem* row, ZData::IDataMeasurement* measurement);

    // Row accessors for the delegate and the tests.
    ZData::IDataMeasurement* GetItemMeasurement(QTreeWidgetItem* row) const
    {
        // QMap::value gives null for a key it lacks and, unlike operator[], adds no entry, so
        // asking about a row without a measurement yields null. The delegate tests the result
        // before it builds an editor.
        return mRowMeasurements.value(row);
    }
    bool IsMeasurementItem(QTreeWidgetItem* row) const { return mRowMeasurements.contains(row); }
    QTreeWidgetItem* GetMeasurementItem(ZData::IDataMeasurement* measurement) const
    {
        return mMeasurementRows.value(measurement);
    }
    QTreeWidgetItem* GetHeadingItem() const;
    QMenu* GetVisibilityMenu() const { return mVisibilityMenu; }
    // The entries of the last opened visibility menu.
    ZMenu* GetPopupMenu() const { return mPopupMenu; }
    ExperimentDataSenseAndControlDelegate* GetDelegate() const { return mDelegate; }
    // Measurements whose events the page holds, for leak checks.
    int SubscribedMeasurementCount() const { return mSubscribed.size(); }

    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataSenseAndControl"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

public slots:
    void SlotItemClicked(QTreeWidgetItem* item, int column);
    void SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void VisibleToolButtonHit();

protected slots:
    void SlotItemChanged(QTreeWidgetItem* item, int column) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DefaultUnitDataSelector* CreateMeasurementSelector(ZData::IDataMeasurement* measurement);
    // The return value is the row that the run rows hang under, and listing is an output that
    // tells the caller which list of data sets those rows follow.
    QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const override;
    bool ListsRun(ZData::IDataInfo* dataSet) const override;
    void SetMeasurementItemProperties(DataTreeWidgetItem* row);
    void SubscribeMeasurementEvents(ZData::IDataMeasurement* measurement, bool subscribe);
    QString MeasurementLabel(ZData::IDataSource& source) const;
    void AskDeleteMeasurement(ZData::IDataMeasurement* measurement);
    void AskDeleteDataSet(ZData::IDataInfo* dataSet);
    void RefreshRow(ZData::IDataSource& source);

    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    void OnNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs& args);
    void OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs& args);
    void OnShowMeasurementSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs& args);

    DataTreeWidgetItem* mHiddenFirstRow = nullptr;
    DataTreeWidgetItem* mHeadingRow = nullptr;
    DataTreeWidgetItem* mTopSpacer = nullptr;
    DataTreeWidgetItem* mBottomSpacer = nullptr;
    // The two maps mirror each other: a row entered in one has to be entered in the other, and
    // both entries must go when the row is deleted, since the accessors would otherwise hand out a
    // stale pointer.
    QMap<ZData::IDataMeasurement*, QTreeWidgetItem*> mMeasurementRows;
    QMap<QTreeWidgetItem*, ZData::IDataMeasurement*> mRowMeasurements;
    // The size of this list is what SubscribedMeasurementCount reports, so a measurement must be
    // entered once when its handlers are added and taken out when they are removed, or the leak
    // check counts wrong.
    QList<ZData::IDataMeasurement*> mSubscribed;
    QMenu* mVisibilityMenu = nullptr;
    ZMenu* mPopupMenu = nullptr;
    QWidgetAction* mPopupAction = nullptr;
    bool mDeletable = true;
    // Holds a bare row pointer that Qt doesn't clear when the row is deleted, so it has to be
    // reset along with the row.
    QTreeWidgetItem* mLastClicked = nullptr;
    ExperimentDataSenseAndControlDelegate* mDelegate = nullptr;
};
