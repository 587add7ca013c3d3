#include "CrossPlatform/datapanel/ExperimentDataUEDDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataUED.h"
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

ExperimentDataUEDDelegate::ExperimentDataUEDDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mNamePattern(QStringLiteral("[^,()\\[\\]]*"))
    , mTree(qobject_cast<ExperimentDataUED*>(parent))
{
    qRegisterMetaType<QWidget*>("QWidget*");
    connect(this, &QAbstractItemDelegate::closeEditor, this, &ExperimentDataUEDDelegate::SlotCloseEditor);
}

bool ExperimentDataUEDDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    mDoubleClicked = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* ExperimentDataUEDDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* row = mTree ? dynamic_cast<DataTreeWidgetItem*>(mTree->ItemOfIndex(index)) : nullptr;
    if (!row)
        return nullptr;
    if (mTree->IsMeasurementRow(row))
        return CreateMeasurementEditor(parent, row);
    if (!(mDoubleClicked || mRenameRequested) || !mTree->IsDataSetItem(row))
        return nullptr;
    auto* editor = new RunItemLineEdit(parent);
    if (!mNamePattern.pattern().isEmpty())
        editor->setValidator(new QRegularExpressionValidator(mNamePattern, editor));
    connect(editor, &QLineEdit::editingFinished, this, &ExperimentDataUEDDelegate::SlotCommitAndCloseEditor);
    ZData::IDataInfo* dataSet = mTree->GetItemDataInfo(row);
    editor->mEdited = dataSet;
    editor->setText(dataSet ? dataSet->GetName() : QString());
    return editor;
}

QWidget* ExperimentDataUEDDelegate::CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const
{
    ZData::IDataMeasurement* measurement = mTree->GetRowMeasurement(row);
    ZDataSelector* model = mTree->FindTreeItemEntry(row);
    if (!measurement || !model)
        return nullptr;
    // A copy of the row's own selector (its editing modes, display settings and margins).
    auto* editor = new DefaultUnitDataSelector(row, model, parent);
    row->SetTextShown(false);
    row->SyncText(false);
    row->AddUnique(editor);
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->mDrawEmptyBevel = false;
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* owner = const_cast<ExperimentDataUEDDelegate*>(this);
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(owner) : nullptr) {
        bundle->SetDataDisconnected(true);
        bundle->SetInput(model->GetInputIndex(), measurement->GetDataToken());
        bundle->SetTrackNewDataSets(false);
        editor->SetDataBundle(model->GetInputIndex(), bundle);
    }
    editor->SetDisplayText(row->GetName());
    connect(mTree, &ExperimentDataTreeWidget::SignalUpdateDataSelectorText, editor,
        &DefaultUnitDataSelector::SlotUpdateDataSelectorText);
    connect(mTree, &ExperimentDataTreeWidget::SignalUpdateUnitsVisible, editor,
        &DefaultUnitDataSelector::SlotUpdateUnitsVisible);
    return editor;
}

void ExperimentDataUEDDelegate::SlotCommitAndCloseEditor()
{
    auto* editor = qobject_cast<RunItemLineEdit*>(sender());
    ZData::IDataInfo* dataSet = editor ? editor->mEdited : nullptr;
    if (!dataSet)
        return;
    const QString newName = editor->text();
    // The validator keeps typed text to the pattern; a pasted or set text is checked again here.
    if (newName == dataSet->GetName() || !mNamePattern.match(newName).hasMatch()
        || mNamePattern.match(newName).capturedLength() != newName.size())
        return;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(
            new VNDataUndoRenameIDataInfo(ZResourceManager::GetString(RenameTextId), newName, dataSet));
}

void ExperimentDataUEDDelegate::SlotCloseEditor(QWidget* widget)
{
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(widget);
    if (!selector || !selector->GiveTextBackToRow())
        return;
}
