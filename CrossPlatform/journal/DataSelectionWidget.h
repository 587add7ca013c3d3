#pragma once
#include "CrossPlatform/journal/DataSelectionItemInfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QTreeWidget>

#include <cstdint>

class DataSelectionWidgetItem;
class ZDataToken;

// The measurements of the experiment and their runs, each with a check box: the checked runs are
// what the data export previews and writes. Built once; it does not follow the experiment while open.
class DataSelectionWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DataSelectionWidget(QWidget* parent);

    // Rows whose check box is not clear, in tree order.
    QList<QTreeWidgetItem*> GetCheckedItems() const;
    // The tokens of the checked runs, in tree order; measurement rows add none.
    void GetSelectedDataTokens(QList<ZDataToken>& tokens) const;
    // The row's record; the default record for a row without one.
    DataSelectionItemInfo GetItemInfo(QTreeWidgetItem* item) const;
    // The run numbers the tree shows, in order of appearance.
    const QList<uint32_t>& GetRunNumbers() const { return mRunNumbers; }
    // The data set IDs of the checked runs, in the order of their tokens.
    void GetSelectedDataSetIDs(QList<QUuid>& ids) const;
    // Wide enough for every measurement's and run's name whole, beside its check box.
    QSize sizeHint() const override;

    // Run number to measurements, and measurement to data sets; each list in order of addition,
    // each entry once. The shape of the run map is that of IExportDataPreview::SetData.
    using RunMap = QMap<int, QList<QUuid>>;
    using DataSetMap = QMap<QUuid, QList<QUuid>>;
    // Adds the checked rows to both maps (neither is emptied first).
    void GetSelectionMaps(RunMap& runs, DataSetMap& dataSets) const;
    static void AddRunMeasurement(RunMap& runs, const DataSelectionItemInfo& info);
    static void AddMeasurementDataSet(DataSetMap& dataSets, const DataSelectionItemInfo& info);
    void AddChildRunMeasurements(RunMap& runs, QTreeWidgetItem* row, const QUuid& measurementId) const;
    void AddChildDataSets(
        DataSetMap& dataSets, QTreeWidgetItem* row, const QUuid& measurementId, bool runRow) const;

signals:
    void DataSelectionsChanged(DataSelectionWidgetItem* item, bool dataSelected);

public slots:
    void OnSelectRun(uint32_t dataGroupNumber);
    void onDatasetItemCheckStateChanged(DataSelectionWidgetItem* item, bool selected);
    void onMeasurementItemCheckStateChanged(DataSelectionWidgetItem* item, bool selected);
    void OnSelectAll();
    void OnDeselectAll();
    void OnTreeSelectionChanged();

private:
    void BuildTree();
    void SetAllCheckable(Qt::CheckState state);

    QHash<QTreeWidgetItem*, DataSelectionItemInfo> mItemInfo;
    bool mSuppressChanges = false;
    QList<uint32_t> mRunNumbers;
};
