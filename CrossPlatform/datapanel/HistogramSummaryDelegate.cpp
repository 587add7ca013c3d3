#include "CrossPlatform/datapanel/HistogramSummaryDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QEvent>
#include <QRegularExpressionValidator>

HistogramSummaryDelegate::HistogramSummaryDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mNamePattern(QStringLiteral("[^,()\\[\\]]*"))
    , mPage(qobject_cast<ExperimentDataHistogram*>(parent))
{
    qRegisterMetaType<QWidget*>("QWidget*");
    connect(this, &QAbstractItemDelegate::closeEditor, this, &HistogramSummaryDelegate::SlotCloseEditor);
}

bool HistogramSummaryDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    mDoubleClicked = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* HistogramSummaryDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* row = mPage ? dynamic_cast<DataTreeWidgetItem*>(mPage->ItemOfIndex(index)) : nullptr;
    if (!row)
        return nullptr;
    if (mPage->IsSourceRow(row))
        return CreateMeasurementEditor(parent, row);
    if (!(mDoubleClicked || mRenameRequested) || !mPage->IsDataSetItem(row))
        return nullptr;
    auto* editor = new RunItemLineEdit(parent);
    if (!mNamePattern.pattern().isEmpty())
        editor->setValidator(new QRegularExpressionValidator(mNamePattern, editor));
    connect(editor, &QLineEdit::editingFinished, this, &HistogramSummaryDelegate::SlotCommitAndCloseEditor);
    ZData::IDataInfo* dataSet = mPage->GetItemDataInfo(row);
    editor->mEdited = dataSet;
    editor->setText(dataSet ? dataSet->GetName() : QString());
    return editor;
}

QWidget* HistogramSummaryDelegate::CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const
{
    ZData::IDataSource* source = mPage->GetRowSource(row);
    ZDataSelector* model = mPage->FindTreeItemEntry(row);
    if (!source || !model)
        return nullptr;
    auto* editor = new DefaultUnitDataSelector(row, model, parent);
    row->SetTextShown(false);
    row->SyncText(false);
    row->AddUnique(editor);
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->mDrawEmptyBevel = false;
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* owner = static_cast<ZData::IDataBundleOwner*>(editor);
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(owner) : nullptr) {
        bundle->SetDataDisconnected(true);
        bundle->SetInput(model->GetInputIndex(), source->GetDataToken());
        bundle->SetTrackNewDataSets(false);
        editor->SetDataBundle(model->GetInputIndex(), bundle);
    }
    editor->SetDisplayText(row->GetName());
    connect(mPage, &ExperimentDataTreeWidget::SignalUpdateDataSelectorText, editor,
        &DefaultUnitDataSelector::SlotUpdateDataSelectorText);
    connect(mPage, &ExperimentDataTreeWidget::SignalUpdateUnitsVisible, editor,
        &DefaultUnitDataSelector::SlotUpdateUnitsVisible);
    return editor;
}

void HistogramSummaryDelegate::setModelData(
    QWidget*, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (model)
        model->setData(index, index.data(Qt::EditRole).toString(), Qt::EditRole);
}

void HistogramSummaryDelegate::SlotCommitAndCloseEditor()
{
    auto* editor = qobject_cast<RunItemLineEdit*>(sender());
    ZData::IDataInfo* dataSet = editor ? editor->mEdited : nullptr;
    if (!dataSet)
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QString newName = editor->text();
    const QRegularExpressionMatch match = mNamePattern.match(newName);
    if (newName == dataSet->GetName() || match.capturedLength() != newName.size())
        return;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(
            new VNDataUndoRenameIDataInfo(ZResourceManager::GetString(RenameTextId), newName, dataSet));
}

void HistogramSummaryDelegate::SlotCloseEditor(QWidget* widget)
{
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(widget);
    if (!selector || !selector->GiveTextBackToRow())
        return;
    emit commitData(selector);
}
