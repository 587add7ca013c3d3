/*
 * Chooses and feeds the in-place editors of the sense-and-control page's rows. createEditor asks
 * the page what kind of row an index stands for, then builds either a unit selector with its own
 * data bundle or a line edit for a run name. Neither passes its result through setModelData: the
 * selector hands its text back to the row in SlotCloseEditor, and a run name goes to the undo
 * stack in SlotCommitAndCloseEditor. editorEvent has to run before createEditor, because it
 * records the double click that lets a run row open its editor.
 */
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControlDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QEvent>
#include <QRegularExpressionValidator>

ExperimentDataSenseAndControlDelegate::ExperimentDataSenseAndControlDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mPage(qobject_cast<ExperimentDataSenseAndControl*>(parent))
{
    connect(this, &QAbstractItemDelegate::closeEditor, this,
        &ExperimentDataSenseAndControlDelegate::SlotCloseEditor);
}

bool ExperimentDataSenseAndControlDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    // Rewritten on each event, so a later press or release clears an earlier double click.
    // Returning false leaves the event unhandled, and the view goes on to its own edit triggers.
    mDoubleClickSeen = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* ExperimentDataSenseAndControlDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QTreeWidgetItem* item = mPage ? mPage->ItemOfIndex(index) : nullptr;
    if (!item)
        return nullptr;
    // Measurement rows are the page's own rows; data-set rows are the base's plain ones.
    if (auto* row = dynamic_cast<DataTreeWidgetItem*>(item); row && mPage->IsMeasurementItem(row)) {
        ZData::IDataMeasurement* measurement = mPage->GetItemMeasurement(row);
        ZDataSelector* summary = mPage->FindTreeItemEntry(row);
        if (!measurement || !summary)
            return nullptr;
        auto* editor = new DefaultUnitDataSelector(row, summary, parent);
        // The row stops showing its own label while the editor covers it, otherwise both texts
        // would appear on top of each other.
        row->SetTextShown(false);
        row->SyncText(false);
        row->AddUnique(editor);
        editor->setFocusPolicy(Qt::StrongFocus);
        ZDataRepository* repository = ZDataRepository::Instance();
        // Qt declares createEditor const, while the repository is given a non-const owner for the
        // bundle.
        auto* owner = const_cast<ExperimentDataSenseAndControlDelegate*>(this);
        // Unlike the row's own summary bundle, the editor's counts as a use of the measurement.
        if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(owner) : nullptr) {
            bundle->SetDataDisconnected(true);
            bundle->SetInput(summary->GetInputIndex(), measurement->GetDataToken());
            bundle->SetTrackNewDataSets(false);
            editor->SetDataBundle(summary->GetInputIndex(), bundle);
        }
        // The name and unit settings come from the measurement, the symbol and channel settings
        // from the row's summary selector, so the editor opens in line with both.
        editor->SetShowName(measurement->GetNamingConvention());
        editor->SetShowUnits(measurement->GetShowUnits());
        editor->SetShowMeasurementSymbol(summary->GetShowMeasurementSymbol());
        editor->SetShowChannelIDName(summary->GetShowChannelIDName());
        // Qt drops these connections by itself when the editor or the page is destroyed, so
        // closing the editor needs no disconnect.
        connect(mPage, &ExperimentDataTreeWidget::SignalUpdateDataSelectorText, editor,
            &DefaultUnitDataSelector::SlotUpdateDataSelectorText);
        connect(mPage, &ExperimentDataTreeWidget::SignalUpdateUnitsVisible, editor,
            &DefaultUnitDataSelector::SlotUpdateUnitsVisible);
        return editor;
    }
    // A request to edit a run row that comes from neither a double click nor a rename request
    // falls through to null, so no editor opens.
    if ((mDoubleClickSeen || mRenameRequested) && mPage->IsDataSetItem(item)) {
        ZData::IDataInfo* run = mPage->GetItemDataInfo(item);
        auto* editor = new RunItemLineEdit(parent);
        if (!mNamePattern.pattern().isEmpty())
            editor->setValidator(new QRegularExpressionValidator(mNamePattern, editor));
        connect(editor, &QLineEdit::editingFinished, this,
            &ExperimentDataSenseAndControlDelegate::SlotCommitAndCloseEditor);
        editor->mEdited = run;
        editor->setText(run ? run->GetName() : QString());
        return editor;
    }
    return nullptr;
}

void ExperimentDataSenseAndControlDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The unit selector changes its measurement through undo steps and hands its text to the row
    // when it goes; the button's checked state is nothing to write into the row.
    if (qobject_cast<DefaultUnitDataSelector*>(editor) || qobject_cast<RunItemLineEdit*>(editor))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void ExperimentDataSenseAndControlDelegate::SlotCommitAndCloseEditor()
{
    auto* editor = qobject_cast<RunItemLineEdit*>(sender());
    // editingFinished can come twice, on Enter and again when focus leaves. Once the run carries
    // the new name the texts are equal, and the test below stops a second undo step.
    ZData::IDataInfo* run = editor ? editor->mEdited : nullptr;
    // The run may have gone while its editor was open: its row is then no longer the page's.
    if (!run || !mPage || !mPage->GetDataSetItem(run) || editor->text() == run->GetName())
        return;
    ZUndoStack::Instance()->Push(
        new VNDataUndoRenameIDataInfo(ZResourceManager::GetString(RunRenameTextId), editor->text(), run));
}

void ExperimentDataSenseAndControlDelegate::SlotCloseEditor(QWidget* editor)
{
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(editor);
    if (!selector || !selector->GiveTextBackToRow())
        return;
}
