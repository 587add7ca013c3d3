/*
 * Builds a two-level check box tree from the repository and reports ticks through one signal. The
 * constructor asks for a summary of the data sources, makes a row for each measurement of the two
 * accepted source types, and groups the trials by value text into child rows. Ticking a parameter
 * row passes its state down to its values, while a flag mutes the signals those values would
 * cause. The signal carries no result, so a listener reads the check states and stored records
 * from the rows.
 */
#include "CrossPlatform/controlbar/TrialSelectionWidget.h"

#include "CrossPlatform/controlbar/TrialFilterRecord.h"
#include "CrossPlatform/controlbar/TrialSelectionWidgetItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMap>
#include <QTreeWidgetItemIterator>
#include <QVariant>

#include <algorithm>

namespace {
constexpr int32_t SourcesSummaryKind = 11;
constexpr int32_t TrialParameterSourceType = 1015;
constexpr int32_t TrialCalculationSourceType = 1017;
constexpr int NoValuesTooltipId = 13505;
} // namespace

TrialSelectionWidget::TrialSelectionWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ExportDataSelectionTreeWidget"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setItemsExpandable(true);
    setRootIsDecorated(true);
    setIndentation(indentation() / 2);
    BuildTree();
}

void TrialSelectionWidget::BuildTree()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    // Without a repository or a parameter manager the tree stays empty.
    if (repository == nullptr || manager == nullptr)
        return;
    const QVector<uint32_t> trials = manager->GetTrialNumbers();

    ZDataSummaryDefinition definition;
    definition.Create(SourcesSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, {});
    for (int i = 0; i < summary.GetCount(); ++i) {
        const auto* entry = dynamic_cast<const ZDataSummary*>(summary.EntryAt(i));
        if (entry == nullptr || entry->GetKind() != SourcesSummaryKind)
            continue;
        // Entries without a measurement behind them, or of another source type, get no row.
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(entry->GetDataSource());
        if (measurement == nullptr
            || (measurement->GetSourceType() != TrialParameterSourceType
                && measurement->GetSourceType() != TrialCalculationSourceType))
            continue;
        const QString name = measurement->GetLongName();
        TrialFilterRecord parameter;
        parameter.mKind = TrialFilterRecord::ParameterKind;
        parameter.mId = measurement->GetDataToken().GetEUID();

        auto* row = new TrialSelectionWidgetItem;
        row->setText(0, name);
        row->setData(0, Qt::UserRole, parameter.ToBytes());
        // The row joins the tree first, since setExpanded has no effect on an item outside a tree.
        addTopLevelItem(row);
        connect(row, &TrialSelectionWidgetItem::trialCheckStateChanged, this,
            &TrialSelectionWidget::onTrialParameterCheckStateChanged);
        // Shows the expand arrow even for a row that ends up without children.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        row->setExpanded(measurement->IsVisible());

        const QMap<QString, TrialFilterRecord> groups
            = GroupTrialsByValue(*measurement, parameter.mId, trials);
        // Without values there is nothing to filter on. Clearing the checkable flag also makes
        // SetAllCheckable pass the row over, so selecting everything does not tick it.
        if (groups.isEmpty()) {
            row->setFlags(row->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
            row->setCheckState(0, Qt::Unchecked);
            row->setToolTip(0, ZResourceManager::GetString(NoValuesTooltipId));
            continue;
        }
        // Tool tips are rich text when they look like markup; a name is shown as it is.
        row->setToolTip(0, QStringLiteral("?Filter on %1?").arg(name.toHtmlEscaped()));
        row->setCheckState(0, Qt::Unchecked);
        for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
            auto* value = new TrialSelectionWidgetItem;
            value->setText(0, group.key());
            // The value's record carries its parameter's id, by which the filter tells whose value
            // it is.
            value->setData(0, Qt::UserRole, group->ToBytes());
            value->setToolTip(0, TrialFilterRecord::TrialListText(group->mTrials));
            value->setFlags((value->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
            value->setCheckState(0, Qt::Unchecked);
            connect(value, &TrialSelectionWidgetItem::trialCheckStateChanged, this,
                &TrialSelectionWidget::onTrialParameterValueCheckStateChanged);
            row->addChild(value);
        }
    }
}

// Values 5, 7, 5 for trials 1, 2, 3 give "5" with trials 1, 3 and "7" with trial 2.
QMap<QString, TrialFilterRecord> TrialSelectionWidget::GroupTrialsByValue(
    ZData::IDataMeasurement& measurement, const QUuid& parameterId, const QVector<uint32_t>& trials)
{
    // A QMap keeps plain string order, so "10" comes before "2".
    QMap<QString, TrialFilterRecord> groups;
    auto add = [&groups, &parameterId](const QString& text, uint32_t trial) {
        // A trial 0 would read as the end of the list once the record is turned into bytes.
        if (text.isEmpty() || trial == 0)
            return;
        auto group = groups.find(text);
        if (group == groups.end()) {
            // A new record already has the value kind, so only the id has to be set.
            group = groups.insert(text, TrialFilterRecord());
            group->mId = parameterId;
        }
        group->mTrials.append(int(trial));
    };
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    QVariant probe;
    // Asking for the first trial shows whether the manager knows the parameter at all; if not, or
    // if there are no trials, the measurement's data set is used.
    if (manager != nullptr && !trials.isEmpty()
        && manager->GetTrialParameterValue(probe, trials.first(), parameterId)
            != DataParameterCodes::NoSuchParameter) {
        // The manager pairs each value with its own trial; the data set leaves out trials without one.
        for (uint32_t trial : trials) {
            QVariant value;
            if (manager->GetTrialParameterValue(value, trial, parameterId) == DataParameterCodes::Done)
                add(value.toString(), trial);
        }
        return groups;
    }
    ZDataSet* values = measurement.GetDataSet(ZDataMeasurement::AllTrialsParameterDataSetId());
    const uint32_t valueCount = values != nullptr ? values->GetCount() : 0;
    // Value and trial are matched by index here, so the shorter of the two sets the limit: 5
    // values and 3 trials read 3. A missing data set counts as 0 values.
    const uint32_t count = std::min(valueCount, uint32_t(trials.size()));
    for (uint32_t index = 0; index < count; ++index) {
        ZTextValue text;
        if (values->GetDisplayValue(index, text) == 0)
            add(text.GetText(), trials[int(index)]);
    }
    return groups;
}

// A child that changes calls the value slot from within setCheckState, and that slot stays quiet
// while the flag is set; ten values thus lead to one signal, not eleven.
void TrialSelectionWidget::onTrialParameterCheckStateChanged(TrialSelectionWidgetItem* item, bool selected)
{
    if (item == nullptr)
        return;
    mBulkChange = true;
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, selected ? Qt::Checked : Qt::Unchecked);
    emit DataSelectionsChanged(item, false);
    mBulkChange = false;
}

void TrialSelectionWidget::onTrialParameterValueCheckStateChanged(TrialSelectionWidgetItem* item, bool)
{
    // Silent while a parameter row passes its state down, since that row's slot sends the signal
    // itself.
    if (!mBulkChange)
        emit DataSelectionsChanged(item, false);
}

void TrialSelectionWidget::SetAllCheckable(Qt::CheckState state)
{
    mBulkChange = true;
    // Parents come before their children; a parameter row that changes sets its values itself.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
        if (((*it)->flags() & Qt::ItemIsUserCheckable) != 0)
            (*it)->setCheckState(0, state);
    mBulkChange = false;
    // A null item stands for the tree as a whole; this is sent even when no box changed.
    emit DataSelectionsChanged(nullptr, false);
}

void TrialSelectionWidget::OnSelectAll()
{
    SetAllCheckable(Qt::Checked);
}

void TrialSelectionWidget::OnDeselectAll()
{
    SetAllCheckable(Qt::Unchecked);
}
