/*
 * Declares a tree page that ties snapshot sources to rows through two inverse maps, mSourceRows
 * and mRowSources, and keeps a fixed pair of Group records picked by kind. Sources come and go
 * through the four data-source overrides, measurement events arrive at the private handlers, and
 * clicks and button presses enter through the public slots. The page also implements
 * IDataBundleOwner, so it can be named as the owner of data bundles and answers their queries with
 * constants.
 */
#pragma once
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"

#include <QList>
#include <QMap>

class DataTreeWidgetItem;
class DefaultUnitDataSelector;
class HistogramSummaryDelegate;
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

// The snapshots page of the data panel: histogram and FFT snapshot measurements under one group row
// per kind, each with its data sets, a delete button and a visibility menu per group. Groups come with
// their first source and go with the last one; while every source of a group is hidden the group is
// hidden too, and an empty-page row shows while no source row does. Main thread only.
class ExperimentDataHistogram : public ExperimentDataTreeWidget, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(ZData::IDataBundleOwner)
public:
    // A source type, although TopSpacerItemType has the same value 1010. The two number different
    // things, so neither may stand in for the other.
    static constexpr int SnapshotSourceType = 1010;
    static constexpr int HistogramKind = 1;
    static constexpr int FFTKind = 2;
    // The row types repeat values of ExperimentDataItemType: 1022 is NoSnapshotsMessageItemType,
    // and 1010 to 1013 are the spacer, group close, group header and measurement types. The tree
    // draws a row by this number, so a value changed here alone would change how the row is
    // painted.
    static constexpr int EmptyPageItemType = 1022;
    static constexpr int TopSpacerItemType = 1010;
    static constexpr int BottomSpacerItemType = 1011;
    static constexpr int GroupItemType = 1012;
    static constexpr int SourceItemType = 1013;
    static constexpr int SpacerHeight = 10;
    static constexpr int SourceRowHeight = 25;

    explicit ExperimentDataHistogram(QWidget* parent);
    ~ExperimentDataHistogram() override;

    void UnusedHook() override { }
    QByteArray UnusedDataHook() override { return QByteArray(); }
    void ResetPage() override;
    void UpdateItemVisibility() override { }
    void SetShowMeasurementUnits(bool show) override;
    void SetShowChannelName(bool show) override;
    void AddDataSource(ZData::IDataSource* source) override;
    void RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args) override;
    void HideDataSource(ZData::IDataSource* source) override;
    void RestoreDataSource(ZData::IDataSource* source) override;
    void StartItemDrag(QTreeWidgetItem* item, bool flag) override;

    // QMap::value gives null for a row that was never entered, so a caller may pass a group or
    // spacer row and test the result.
    ZData::IDataSource* GetRowSource(QTreeWidgetItem* row) const { return mRowSources.value(row); }
    bool IsSourceRow(QTreeWidgetItem* row) const { return mRowSources.contains(row); }
    QTreeWidgetItem* GetSourceRow(ZData::IDataSource* source) const { return mSourceRows.value(source); }
    // Null until the first source of the kind (1 histogram, 2 FFT).
    QTreeWidgetItem* GetGroupRow(int kind) const;
    QTreeWidgetItem* GetEmptyPageRow() const;
    QMenu* GetGroupMenu(int kind) const;
    HistogramSummaryDelegate* GetDelegate() const { return mDelegate; }

    QString GetOwnerName() const override { return QStringLiteral("ExperimentDataHistogram"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // The menu of the last opened visibility button, with one entry per source of its group.
    ZMenu* GetPopupMenu() const { return mPopupMenu; }
    // Every listed source, in the order of addition.
    const QList<ZData::IDataSource*>& GetSources() const { return mSources; }

public slots:
    void SlotItemClicked(QTreeWidgetItem* item, int column);
    void SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void SlotPropertyButtonClicked(bool clicked);
    void VisibleToolButtonHit();

protected slots:
    // The body is empty, so item changes on this page start no work through this slot.
    void SlotItemChanged(QTreeWidgetItem*, int) override { }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The pointers start null and mKind starts at 0, which is neither HistogramKind nor FFTKind,
    // so an unfilled record can be told from a filled one.
    struct Group
    {
        DataTreeWidgetItem* mRow = nullptr;
        DataTreeWidgetItem* mBottomSpacer = nullptr;
        QMenu* mMenu = nullptr;
        QToolButton* mButton = nullptr;
        int mKind = 0;
    };
    // FFTKind (2) gives 1 and HistogramKind (1) gives 0. Any other number gives 0 as well, so the
    // result is a valid index into mGroups but does not prove that the kind was valid.
    static int KindIndex(int kind) { return kind == FFTKind ? 1 : 0; }
    static int SnapshotKind(ZData::IDataSource* source);

    void CreateGroup(int kind);
    QTreeWidgetItem* RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const override;
    bool ListsRun(ZData::IDataInfo* dataSet) const override;
    void DeleteGroups();
    void UpdateSourceRow(QTreeWidgetItem* row, ZData::IDataSource* source);
    DefaultUnitDataSelector* CreateSummarySelector(ZData::IDataSource* source);
    bool IsGroupEmpty(int kind) const;
    void UpdateGroups();
    void UpdateEmptyRow();
    void Subscribe(ZData::IDataMeasurement* measurement, bool subscribe);
    void DeleteSourceRow(ZData::IDataSource* source);
    void AskDeleteSource(ZData::IDataSource* source);

    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnLabelChanged(ZData::IDataSource& source);
    void RefreshRow(ZData::IDataSource& source);
    void OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs& args);
    void OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs& args);
    void OnShowSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs& args);
    void OnVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);

    // This map and mRowSources hold the same pairs in opposite directions. An entry must be added
    // to or removed from both together, or GetSourceRow and IsSourceRow would disagree about a
    // row.
    QMap<ZData::IDataSource*, QTreeWidgetItem*> mSourceRows;
    QMap<QTreeWidgetItem*, ZData::IDataSource*> mRowSources;
    QList<ZData::IDataSource*> mSources;
    QMap<QToolButton*, int> mButtonKinds;
    QList<ZData::IDataMeasurement*> mSubscribed;
    DataTreeWidgetItem* mEmptyRow = nullptr;
    // Indexed by KindIndex, which yields 0 or 1. A third kind would need a larger array and
    // another branch there.
    Group mGroups[2];
    QList<DataTreeWidgetItem*> mTopSpacers;
    bool mDeletable = true;
    // Points to a row that the tree owns, so it has to be cleared before that row is deleted.
    QTreeWidgetItem* mLastClicked = nullptr;
    ZMenu* mPopupMenu = nullptr;
    HistogramSummaryDelegate* mDelegate = nullptr;
    QWidgetAction* mPopupAction = nullptr;
};
