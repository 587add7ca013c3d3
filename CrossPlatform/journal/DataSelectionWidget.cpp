/*
 * Shows the measurements of the repository as top rows with their runs as child rows, each with a
 * check box, and answers what is ticked. BuildTree runs once in the constructor and records for
 * each row what it stands for in mItemInfo; run rows also carry their data token, which the export
 * reads. Ticking a measurement passes the state on to its runs under a suppress flag, so that
 * listeners hear of the change as a whole. Check boxes decide what is exported, while the tree's
 * selection is separate from them and matters only to GetSelectionMaps and OnSelectRun.
 */
#include "CrossPlatform/journal/DataSelectionWidget.h"

#include "CrossPlatform/journal/DataSelectionWidgetItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

namespace {
constexpr int32_t SourcesSummaryKind = 11;
constexpr int32_t DataTimerSourceType = 1004;
constexpr int32_t IndexSourceType = 1006;
constexpr int32_t RunParameterSourceType = 1014;
constexpr int NoValuesTooltipId = 13505;
// Run numbers from here up are reserved for the data model's own runs.
constexpr uint32_t FirstReservedRunNumber = 4294967292u;

QString LabelOf(const ZData::IDataSource& source)
{
    // A naming convention other than 0 prefers the display name; the return at the end takes the
    // other name when the preferred one is empty.
    const QString label
        = source.GetNamingConvention() != 0 ? source.GetDisplayLongName() : source.GetLongName();
    // A row without a name could not be told from the next one.
    if (!label.isEmpty())
        return label;
    return source.GetNamingConvention() != 0 ? source.GetLongName() : source.GetDisplayLongName();
}

// Whether a measurement gets a data set of its own for every run: only user tables may not.
bool FollowsRuns(ZData::IDataMeasurement& measurement)
{
    // A source that is not a user table fails the cast and counts as following runs.
    const auto* table = dynamic_cast<const ZUserEnteredDataMeasurement*>(&measurement);
    return !table || table->TracksRuns();
}

// A run's parameter (its name, number, comment): one value per run, each run a record of it.
bool IsRunParameter(ZData::IDataMeasurement& measurement)
{
    return measurement.GetSourceType() == RunParameterSourceType && measurement.GetDataParameterPart();
}

// The runs of a measurement; a user table's own data sets (typed or imported, off the runs) too, so
// that a ticked table has something to export; a run parameter's records of the runs recorded (a run
// number the parameters know without a recording has nothing to stand beside). The automatic run of
// the clock measurements holds no recorded rows and writes no column: it is not offered.
QList<ZData::IDataInfo*> RunDataSets(ZData::IDataMeasurement& measurement, const QSet<uint32_t>& recorded)
{
    QList<ZData::IDataInfo*> runs;
    // A parameter is asked for ids and readers rather than data sets, and a record counts only if
    // its run number is in the recorded set. The caller must therefore have completed that set
    // before asking for a parameter.
    if (IsRunParameter(measurement)) {
        QList<QUuid> ids;
        measurement.GetDataSetIds(ids, ZData::IDataMeasurement::SelectRecorded);
        for (const QUuid& id : qAsConst(ids)) {
            ZData::IDataRead* read = measurement.GetDataRead(id);
            ZData::IDataInfo* record = read ? read->GetDataInfo() : nullptr;
            if (record && record->GetDataGroup() == ZDataSet::DataGroupRun
                && recorded.contains(record->GetDataGroupNumber()))
                runs.append(record);
        }
    } else {
        QList<ZDataSet*> all;
        measurement.GetDataSets(all, ZData::IDataMeasurement::SelectRecorded);
        // For a table that does not follow runs every data set is accepted, whatever its group;
        // for the others only those of the run group.
        const bool ownSets = !FollowsRuns(measurement);
        for (ZDataSet* dataSet : qAsConst(all)) {
            if (dataSet && (dataSet->GetDataGroup() == ZDataSet::DataGroupRun || ownSets))
                runs.append(dataSet);
        }
    }
    // Sorted by number, with equal numbers left in the order they came: 3, 1, 1 becomes 1, 1, 3
    // without swapping the two ones.
    std::stable_sort(runs.begin(), runs.end(), [](const ZData::IDataInfo* a, const ZData::IDataInfo* b) {
        return a->GetDataGroupNumber() < b->GetDataGroupNumber();
    });
    return runs;
}
} // namespace

DataSelectionWidget::DataSelectionWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ExportDataSelectionTreeWidget"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Comes before the connection, as the tree is complete from here on and is not rebuilt by any
    // method of this class.
    BuildTree();
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DataSelectionWidget::OnTreeSelectionChanged);
    OnTreeSelectionChanged();
}

void DataSelectionWidget::BuildTree()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Without a repository the tree stays empty, and the query methods return empty results.
    if (!repository)
        return;
    // Kept to recognise the date and time measurement below, which starts unticked.
    const QUuid dateTimeId = repository->GetMasterDateTimeToken().GetEUID();
    setItemsExpandable(true);
    setRootIsDecorated(true);
    setIndentation(indentation() / 2);

    ZDataSummaryDefinition definition;
    definition.Create(SourcesSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    QList<ZData::IDataMeasurement*> measurements;
    for (int i = 0; i < summary.GetCount(); ++i) {
        const auto* entry = dynamic_cast<const ZDataSummary*>(summary.EntryAt(i));
        // Summary entries of another kind carry no source that is wanted here and are passed over.
        if (!entry || entry->GetKind() != SourcesSummaryKind)
            continue;
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(entry->GetDataSource());
        // Sources of these two types are left out of the tree entirely, rather than shown
        // unticked.
        if (measurement && measurement->GetSourceType() != DataTimerSourceType
            && measurement->GetSourceType() != IndexSourceType)
            measurements.append(measurement);
    }
    // A first pass gathers the numbers of the runs that really hold recordings. It has to finish
    // before rows are made, since a run parameter may be listed ahead of the measurements that
    // prove its runs.
    QSet<uint32_t> recorded;
    for (ZData::IDataMeasurement* measurement : qAsConst(measurements)) {
        // Parameters are skipped because their records are what the set is meant to filter; they
        // cannot vouch for a run themselves.
        if (IsRunParameter(*measurement) || !measurement->HasData())
            continue;
        for (ZData::IDataInfo* run : RunDataSets(*measurement, recorded)) {
            if (run->GetDataGroup() == ZDataSet::DataGroupRun)
                recorded.insert(run->GetDataGroupNumber());
        }
    }
    for (ZData::IDataMeasurement* measurement : qAsConst(measurements)) {
        const bool visible = measurement->IsVisible();
        const QUuid measurementId = measurement->GetDataToken().GetEUID();
        const QString label = LabelOf(*measurement);

        auto* row = new DataSelectionWidgetItem;
        row->setText(0, label);
        addTopLevelItem(row);
        // Connected while the row has no children, so setting its first state below finds no runs
        // to pass it on to. They get the same state when they are made.
        connect(row, &DataSelectionWidgetItem::checkStateChanged, this,
            &DataSelectionWidget::onMeasurementItemCheckStateChanged);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        row->setExpanded(visible);
        DataSelectionItemInfo info;
        info.mMeasurementId = measurementId;
        // The data group number stays at its default of 0, which is how GetSelectionMaps tells a
        // measurement row from a run row.
        info.mRun = FollowsRuns(*measurement);
        mItemInfo.insert(row, info);

        // A measurement without values remains listed but greyed out, with the reason as its
        // tooltip. Without the checkable flag SetAllCheckable passes it by, and it gets no child
        // rows.
        if (!measurement->HasData()) {
            row->setFlags(row->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
            row->setCheckState(0, Qt::Unchecked);
            row->setToolTip(0, ZResourceManager::GetString(NoValuesTooltipId));
            continue;
        }
        // A measurement starts ticked when it is visible, except the date and time one. Its runs
        // take over the same state, so a row and its children agree at the start.
        const Qt::CheckState state = visible && measurementId != dateTimeId ? Qt::Checked : Qt::Unchecked;
        row->setToolTip(0, label);
        row->setCheckState(0, state);
        for (ZData::IDataInfo* dataSet : RunDataSets(*measurement, recorded)) {
            auto* run = new DataSelectionWidgetItem;
            // Only run rows get this byte array; the token queries recognise a run by it and skip
            // measurement rows.
            run->setData(0, Qt::UserRole, dataSet->GetToken().ToByteArray());
            run->setText(0, dataSet->GetName());
            run->setToolTip(0, dataSet->GetName());
            run->setFlags((run->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
            run->setCheckState(0, state);
            // Connected after the first state is set, so building the tree does not announce each
            // run.
            connect(run, &DataSelectionWidgetItem::checkStateChanged, this,
                &DataSelectionWidget::onDatasetItemCheckStateChanged);
            row->addChild(run);
            DataSelectionItemInfo runInfo;
            runInfo.mMeasurementId = measurementId;
            runInfo.mDataSetId = dataSet->GetID();
            runInfo.mDataGroup = dataSet->GetDataGroup();
            // Held as an int, so a number above 2147483647 does not keep its value here.
            // Comparisons with run numbers must use the unsigned form, as below and in
            // OnSelectRun.
            runInfo.mDataGroupNumber = static_cast<int>(dataSet->GetDataGroupNumber());
            runInfo.mRun = dataSet->GetDataGroup() == ZDataSet::DataGroupRun;
            mItemInfo.insert(run, runInfo);
            const uint32_t number = dataSet->GetDataGroupNumber();
            // Each number is listed once, at the first measurement that has it: runs 1, 2 of one
            // and 2, 3 of another give 1, 2, 3. The reserved numbers, 4294967292 and up, keep
            // their rows but are not offered as runs to select.
            if (runInfo.mRun && !mRunNumbers.contains(number) && number < FirstReservedRunNumber)
                mRunNumbers.append(number);
        }
    }
}

int DataSelectionWidget::WholeNamesWidth() const
{
    // The widest row as the view lays it out (indented, with its check box), of every row rather than
    // of those in view, in the frame, beside the scroll bar.
    const QStyleOptionViewItem option = viewOptions();
    int widest = 0;
    // Rows still to measure, each with its depth. The list serves as a stack in place of
    // recursion, and the order does not matter as only the maximum is kept.
    QList<QPair<QTreeWidgetItem*, int>> rows;
    for (int top = 0; top < topLevelItemCount(); ++top)
        rows.append({ topLevelItem(top), rootIsDecorated() ? 1 : 0 });
    while (!rows.isEmpty()) {
        const QPair<QTreeWidgetItem*, int> row = rows.takeLast();
        const int width = itemDelegate()->sizeHint(option, indexFromItem(row.first)).width();
        // With an indentation of 10 and a decorated root, a top row adds 10 and a run row 20 to
        // the width of its text and check box.
        widest = std::max(widest, width + indentation() * row.second);
        for (int child = 0; child < row.first->childCount(); ++child)
            rows.append({ row.first->child(child), row.second + 1 });
    }
    // The scroll bar's width is counted even while it is hidden, so its appearance does not cut a
    // name.
    return widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

DataSelectionItemInfo DataSelectionWidget::GetItemInfo(QTreeWidgetItem* item) const
{
    // A row that is not in the map gives a default record: null ids, group number 0 and no run.
    return mItemInfo.value(item);
}

QList<QTreeWidgetItem*> DataSelectionWidget::GetCheckedItems() const
{
    QList<QTreeWidgetItem*> checked;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        // Partly checked counts as checked. Parent and children are tested separately, so a ticked
        // run is found under an unticked measurement; the result runs from top to bottom, each
        // measurement ahead of its runs.
        if (row->checkState(0) != Qt::Unchecked)
            checked.append(row);
        for (int j = 0; j < row->childCount(); ++j) {
            if (row->child(j)->checkState(0) != Qt::Unchecked)
                checked.append(row->child(j));
        }
    }
    return checked;
}

void DataSelectionWidget::GetSelectedDataTokens(QList<ZDataToken>& tokens) const
{
    // The list is emptied first, so the caller gets just the present ticks. A ticked measurement
    // without run rows adds nothing, which is how the export dialog can end up with no tokens.
    tokens.clear();
    for (QTreeWidgetItem* row : GetCheckedItems()) {
        const QVariant data = row->data(0, Qt::UserRole);
        if (data.type() == QVariant::ByteArray)
            tokens.append(ZDataToken(data.toByteArray()));
    }
}

void DataSelectionWidget::GetSelectedDataSetIDs(QList<QUuid>& ids) const
{
    ids.clear();
    for (QTreeWidgetItem* row : GetCheckedItems()) {
        const QVariant data = row->data(0, Qt::UserRole);
        if (data.type() == QVariant::ByteArray)
            ids.append(ZDataToken(data.toByteArray()).GetDataSetID());
    }
}

// Sorts the ticked rows into two maps: run number to measurements, and measurement to data sets
// outside the runs. Ticked run 3 of A and of B gives runs[3] = {A, B}; two sets of a table T off
// the runs give dataSets[T] with both. The maps are added to, not cleared.
void DataSelectionWidget::GetSelectionMaps(RunMap& runs, DataSetMap& dataSets) const
{
    for (QTreeWidgetItem* row : GetCheckedItems()) {
        const DataSelectionItemInfo info = GetItemInfo(row);
        // A row under a selected measurement row is counted with its measurement.
        const bool underSelected = row->parent() && row->parent()->isSelected();
        // A measurement row that follows runs: its run children go to the first map and its other
        // children to the second.
        if (info.mRun && info.mDataGroupNumber == 0) {
            AddChildRunMeasurements(runs, row, info.mMeasurementId);
            AddChildDataSets(dataSets, row, info.mMeasurementId, true);
        } else if (info.mRun) {
            if (!underSelected)
                AddRunMeasurement(runs, info);
        } else if (info.mDataGroupNumber == 0) {
            // The row of a table that does not follow runs puts all its numbered children into the
            // second map.
            AddChildDataSets(dataSets, row, info.mMeasurementId, false);
        } else if (!underSelected) {
            AddMeasurementDataSet(dataSets, info);
        }
    }
}

void DataSelectionWidget::AddRunMeasurement(RunMap& runs, const DataSelectionItemInfo& info)
{
    QList<QUuid>& measurements = runs[info.mDataGroupNumber];
    // The same run can arrive through its measurement's row and through its own, so it is added
    // only if it is not there yet. The order of first arrival is kept.
    if (!measurements.contains(info.mMeasurementId))
        measurements.append(info.mMeasurementId);
}

void DataSelectionWidget::AddMeasurementDataSet(DataSetMap& dataSets, const DataSelectionItemInfo& info)
{
    QList<QUuid>& ids = dataSets[info.mMeasurementId];
    if (!ids.contains(info.mDataSetId))
        ids.append(info.mDataSetId);
}

void DataSelectionWidget::AddChildRunMeasurements(
    RunMap& runs, QTreeWidgetItem* row, const QUuid& measurementId) const
{
    // Goes by the children's records, not by their check boxes.
    for (int i = 0; i < row->childCount(); ++i) {
        const DataSelectionItemInfo info = GetItemInfo(row->child(i));
        if (info.mRun && info.mMeasurementId == measurementId && info.mDataGroupNumber != 0)
            AddRunMeasurement(runs, info);
    }
}

void DataSelectionWidget::AddChildDataSets(
    DataSetMap& dataSets, QTreeWidgetItem* row, const QUuid& measurementId, bool runRow) const
{
    for (int i = 0; i < row->childCount(); ++i) {
        const DataSelectionItemInfo info = GetItemInfo(row->child(i));
        if (info.mMeasurementId == measurementId && info.mDataGroupNumber != 0
            && (!runRow || info.mDataGroup != ZDataSet::DataGroupRun))
            AddMeasurementDataSet(dataSets, info);
    }
}

void DataSelectionWidget::onDatasetItemCheckStateChanged(DataSelectionWidgetItem* item, bool)
{
    // Quiet while a measurement is passing its state on, because that measurement sends its own
    // signal afterwards.
    if (!mSuppressChanges)
        emit DataSelectionsChanged(item, false);
}

void DataSelectionWidget::onMeasurementItemCheckStateChanged(DataSelectionWidgetItem* item, bool selected)
{
    qDebug().noquote() << "DataSelectionWidget::onMeasurementItemCheckStateChanged" << item->text(0) << "="
                       << (selected ? "true" : "false");
    // Ticking a measurement with 10 runs changes 10 child rows; with their signals held back,
    // listeners get the one sent below, when all rows already have their new state.
    mSuppressChanges = true;
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, selected ? Qt::Checked : Qt::Unchecked);
    emit DataSelectionsChanged(item, false);
    mSuppressChanges = false;
}

void DataSelectionWidget::SetAllCheckable(Qt::CheckState state)
{
    // Works on every row of the tree, as the wildcard matches any text and the search goes into
    // the children. The closing signal carries no item, since the change belongs to no single row.
    mSuppressChanges = true;
    const QList<QTreeWidgetItem*> rows
        = findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive, 0);
    for (QTreeWidgetItem* row : rows) {
        // Rows without values have lost this flag and stay unticked through a select-all.
        if (row->flags() & Qt::ItemIsUserCheckable)
            row->setCheckState(0, state);
    }
    mSuppressChanges = false;
    emit DataSelectionsChanged(nullptr, false);
}

void DataSelectionWidget::OnSelectAll()
{
    SetAllCheckable(Qt::Checked);
}

void DataSelectionWidget::OnDeselectAll()
{
    SetAllCheckable(Qt::Unchecked);
}

void DataSelectionWidget::OnTreeSelectionChanged()
{
    bool dataSelected = false;
    for (QTreeWidgetItem* row : GetCheckedItems()) {
        const auto found = mItemInfo.constFind(row);
        // A ticked row counts as data if it is numbered itself or has runs below it. One is
        // enough, so the search stops at the first.
        if (found != mItemInfo.constEnd() && (found->mDataGroupNumber != 0 || row->childCount() > 0)) {
            dataSelected = true;
            break;
        }
    }
    emit DataSelectionsChanged(nullptr, dataSelected);
}

void DataSelectionWidget::OnSelectRun(uint32_t dataGroupNumber)
{
    // Works on the selection and leaves the check boxes alone, so the tokens to export are
    // unaffected. Nothing is deselected first.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        for (int j = 0; j < row->childCount(); ++j) {
            QTreeWidgetItem* child = row->child(j);
            const auto found = mItemInfo.constFind(child);
            if (found != mItemInfo.constEnd() && found->mRun
                && static_cast<uint32_t>(found->mDataGroupNumber) == dataGroupNumber)
                child->setSelected(true);
        }
    }
}
