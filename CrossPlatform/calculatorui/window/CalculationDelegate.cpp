/*
 * Chooses the in-place editor for a row of the calculations tree. A calculation row with a data
 * source gets a selector modelled on its own, a run row gets a name field after a double-click or
 * a rename request, and other rows get none. Results bypass the model: a new run name becomes an
 * undo step through SlotCommitAndCloseEditor, and a closing selector hands the text back to its
 * row.
 */
#include "CrossPlatform/calculatorui/window/CalculationDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"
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

// With a parent of another type mTree is null; RowOf then finds no row, and createEditor stops
// before using the tree. The name pattern refuses commas, round brackets and square brackets: "Run
// 1" passes, "f(x)" does not.
CalculationDelegate::CalculationDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mTree(qobject_cast<ExperimentDataCalculations*>(parent))
    , mNameValidatorExpression(QStringLiteral("[^,()\\[\\]]*"))
{
    // Lets QWidget pointers travel as arguments of queued signals.
    qRegisterMetaType<QWidget*>("QWidget*");
    connect(this, &QAbstractItemDelegate::closeEditor, this, &CalculationDelegate::SlotCloseEditor);
}

DataTreeWidgetItem* CalculationDelegate::RowOf(const QModelIndex& index) const
{
    return mTree ? dynamic_cast<DataTreeWidgetItem*>(mTree->ItemOfIndex(index)) : nullptr;
}

bool CalculationDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    // createEditor is not given the event, so it is noted here. Each later event overwrites the
    // flag, and returning false leaves the event to normal handling.
    mDoubleClicked = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* CalculationDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    DataTreeWidgetItem* row = RowOf(index);
    if (!row)
        return nullptr;
    // Checked before the run case, so a calculation row with a source never gets the name field.
    if (mTree->IsCalculationItem(row) && mTree->GetCalculationItemSource(row))
        return CreateSourceEditor(parent, row);
    if ((mDoubleClicked || mRenameRequested) && mTree->IsRunItem(row)) {
        auto* editor = new RunItemLineEdit(parent);
        if (!mNameValidatorExpression.pattern().isEmpty())
            editor->setValidator(new QRegularExpressionValidator(mNameValidatorExpression, editor));
        connect(editor, &QLineEdit::editingFinished, this, &CalculationDelegate::SlotCommitAndCloseEditor);
        ZData::IDataInfo* run = mTree->GetItemDataInfo(row);
        // The slot finds the run through this field, and a null run makes it do nothing.
        editor->mEdited = run;
        editor->setText(run ? run->GetName() : QString());
        return editor;
    }
    return nullptr;
}

QWidget* CalculationDelegate::CreateSourceEditor(QWidget* parent, DataTreeWidgetItem* row) const
{
    ZData::IDataSource* source = mTree->GetCalculationItemSource(row);
    // The caller has already checked the source, but the row may still have no selector to copy.
    ZDataSelector* display = mTree->FindTreeItemEntry(row);
    if (!display)
        return nullptr;
    // A copy of the row's own selector (its editing modes, text settings and margins), standing in
    // the row's place while it is open.
    auto* editor = new DefaultUnitDataSelector(row, display, parent);
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->mDrawEmptyBevel = false;
    ZDataRepository* repository = ZDataRepository::Instance();
    // createEditor is const, while the bundle needs a non-const owner.
    auto* owner = const_cast<CalculationDelegate*>(this);
    // Without a repository or a bundle the editor still opens, only without data.
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(owner) : nullptr) {
        bundle->SetInput(display->GetInputIndex(), source->GetDataToken());
        editor->SetDataBundle(display->GetInputIndex(), bundle);
    }
    editor->SetEditPart(display->GetEditPart());
    // Taken from the row before its own text is hidden below; otherwise both would be drawn in the
    // same place.
    editor->SetDisplayText(row->text(0));
    connect(mTree, &ExperimentDataTreeWidget::SignalUpdateDataSelectorText, editor,
        &DefaultUnitDataSelector::SlotUpdateDataSelectorText);
    connect(mTree, &ExperimentDataTreeWidget::SignalUpdateUnitsVisible, editor,
        &DefaultUnitDataSelector::SlotUpdateUnitsVisible);
    row->SetTextShown(false);
    row->SyncText(false);
    row->AddUnique(editor);
    return editor;
}

// Empty on purpose for the view's commit step: nothing is written through the model.
void CalculationDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
}

void CalculationDelegate::SlotCommitAndCloseEditor()
{
    // sender() is the name field whose editingFinished called this slot; a direct call finds no
    // editor and ends here.
    auto* editor = qobject_cast<RunItemLineEdit*>(sender());
    ZData::IDataInfo* run = editor ? editor->mEdited : nullptr;
    if (!run)
        return;
    const QString newName = editor->text();
    // An emptied name would leave the run without one: it counts as no change.
    if (newName == run->GetName() || newName.trimmed().isEmpty())
        return;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(
            new VNDataUndoRenameIDataInfo(ZResourceManager::GetString(RunRenameTextId), newName, run));
}

void CalculationDelegate::SlotCloseEditor(QWidget* widget)
{
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(widget);
    // The call inside the condition does the work, whatever it returns. A run's name field fails
    // the cast and needs nothing here.
    if (!selector || !selector->GiveTextBackToRow())
        return;
}
