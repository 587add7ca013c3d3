/*
 * Opens the editor that fits a row of the sensors tree and turns a finished name edit into an undo
 * command. The view passes an event to editorEvent first, and createEditor then reads the
 * double-click flag to decide whether a name editor may open. Line edits carry the sensor or run
 * they rename in mEdited and report to SlotCommitAndCloseEditor, which finds them by sender().
 * Measurement rows get a copy of their selector instead, and SlotCloseEditor gives the row its
 * text back when that copy closes.
 */
#include "CrossPlatform/propertyadapters/editors/SensorItemDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "CrossPlatform/propertyadapters/SensorItemLineEdit.h"
#include "CrossPlatform/propertyadapters/VideoSensorItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameISensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/InputPatterns.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QEvent>
#include <QRegularExpressionValidator>
#include <QtDebug>

SensorItemDelegate::SensorItemDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mTree(qobject_cast<ExperimentDataSensors*>(parent))
    , mNamePattern(InputPatterns::NameFieldPattern)
{
    // Listens to the delegate's own signal, so closings that the base class starts, such as
    // Escape, are handled as well.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &SensorItemDelegate::SlotCloseEditor);
}

DataTreeWidgetItem* SensorItemDelegate::RowOf(const QModelIndex& index) const
{
    // Null for a parent of another type, too; createEditor relies on this test before it uses
    // mTree unchecked.
    return mTree ? dynamic_cast<DataTreeWidgetItem*>(mTree->ItemOfIndex(index)) : nullptr;
}

bool SensorItemDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    // An event of another type, or none, clears the flag, so a double click counts just for the
    // edit it triggers. Returning false leaves the event to the view, which can then open the
    // editor.
    mDoubleClickSeen = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* SensorItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    DataTreeWidgetItem* row = RowOf(index);
    if (!row)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (mTree->IsMeasurementItem(row) || mTree->IsTimeMeasurementItem(row))
        return CreateMeasurementEditor(parent, row);
    // Both outcomes return inside this block, so a sensor row never reaches the run test below.
    if (Korvel::ISensor* sensor = mTree->GetItemSensor(row)) {
        if (!mDoubleClickSeen && !mSensorRenameRequested)
            return nullptr;
        auto* editor = new SensorItemLineEdit(parent);
        editor->mEdited = sensor;
        connect(editor, &QLineEdit::editingFinished, this, &SensorItemDelegate::SlotCommitAndCloseEditor);
        return editor;
    }
    if (mTree->IsRunItem(row) && (mDoubleClickSeen || mRenameRequested)) {
        ZData::IDataInfo* run = mTree->GetItemRun(row);
        auto* editor = new RunItemLineEdit(parent);
        // With a validator set, QLineEdit holds editingFinished back while the text is not
        // acceptable, so a run name outside the pattern does not reach the rename.
        if (!mNamePattern.pattern().isEmpty())
            editor->setValidator(new QRegularExpressionValidator(mNamePattern, editor));
        editor->mEdited = run;
        // Filled here because setEditorData fills sensor editors only.
        editor->setText(run ? run->GetName() : QString());
        connect(editor, &QLineEdit::editingFinished, this, &SensorItemDelegate::SlotCommitAndCloseEditor);
        return editor;
    }
    return nullptr;
}

QWidget* SensorItemDelegate::CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const
{
    // Both are tested before the row is touched, so a row that lacks either keeps its own text and
    // gets no editor.
    ZData::IDataSource* source = mTree->GetItemSourceForEditor(row);
    ZDataSelector* model = mTree->FindTreeItemEntry(row);
    if (!source || !model)
        return nullptr;
    // A copy of the row's own selector, which stands in the row's place while it is open.
    auto* editor = new DefaultUnitDataSelector(row, model, parent);
    editor->setFocusPolicy(Qt::StrongFocus);
    row->AddUnique(editor);
    row->SyncText(false);
    row->SetTextShown(false);
    editor->SetDisplayText(model->text());
    // Unlike the row's own bundle, the editor's counts as a use of the measurement while it is open.
    ZDataRepository* repository = ZDataRepository::Instance();
    // Without a repository or a bundle the editor still opens, only without a bundle set here.
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(mTree) : nullptr) {
        bundle->SetInput(model->GetInputIndex(), source->GetDataToken());
        editor->SetDataBundle(model->GetInputIndex(), bundle);
    }
    // With the editor as receiver, Qt drops these connections when it is destroyed, so a closed
    // editor gets no more updates from the tree.
    connect(mTree, &ExperimentDataTreeWidget::SignalUpdateDataSelectorText, editor,
        &DefaultUnitDataSelector::SlotUpdateDataSelectorText);
    connect(mTree, &ExperimentDataTreeWidget::SignalUpdateUnitsVisible, editor,
        &DefaultUnitDataSelector::SlotUpdateUnitsVisible);
    // The page answers a switch request once it offers switching.
    if (mTree->metaObject()->indexOfSlot("SlotSwitchMeasurement(ZData::IDataSource*)") >= 0)
        connect(editor, SIGNAL(MeasurementSwitched(ZData::IDataSource*)), mTree,
            SLOT(SlotSwitchMeasurement(ZData::IDataSource*)));
    return editor;
}

void SensorItemDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    auto* sensorEditor = qobject_cast<SensorItemLineEdit*>(editor);
    if (mTree && sensorEditor && sensorEditor->mEdited)
        sensorEditor->setText(sensorEditor->mEdited->GetName());
}

void SensorItemDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The rename is a command of its own; writing the row's text back unchanged refreshes it.
    if (qobject_cast<VideoSensorItemLineEdit*>(editor) || !model)
        return;
    model->setData(index, model->data(index, Qt::EditRole).toString(), Qt::EditRole);
}

void SensorItemDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    qDebug() << "$$$$$ Inside SensorItemDelegate::updateEditorGeometry() with option.rect = " << option.rect;
    // A sensor measurement without live hardware shows no icon: its selector takes the whole cell.
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(editor);
    DataTreeWidgetItem* row = selector ? selector->GetAssociatedTreeItem() : nullptr;
    ZData::ISensorMeasurement* measurement = row && mTree ? mTree->GetItemMeasurement(row) : nullptr;
    // Other editors, and selectors whose measurement is available, fall through to Qt's geometry,
    // which covers the text area and leaves the icon visible.
    if (measurement && !measurement->IsAvailableForCollection()) {
        editor->setGeometry(option.rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void SensorItemDelegate::SlotCommitAndCloseEditor()
{
    if (auto* editor = qobject_cast<SensorItemLineEdit*>(sender())) {
        Korvel::ISensor* sensor = editor->mEdited;
        if (!sensor)
            return;
        const QString name = editor->text().trimmed();
        // Both sides are trimmed, so "Force " against "Force" is no change. Testing this before
        // the names in use keeps an unchanged name from being reported as taken.
        if (name == sensor->GetName().trimmed())
            return;
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
        // Without an available manager the test is skipped and the rename goes ahead.
        if (hub && hub->IsSensorNameInUse(name)) {
            ZAskRequest request;
            request.mId = QStringLiteral("SensorNameInUse");
            request.mKind = ZAskKind::Information;
            request.mTitle = ZResourceManager::GetString(NameInUseTitleText);
            request.mText = ZResourceManager::GetString(SensorNameInUseText).arg(name);
            request.mButtons = ZAskButton::Ok;
            IUserAsker::Instance().Ask(request);
            return;
        }
        // The command moves the name in the list of names in use with each step.
        ZUndoStack::PushOrRun(
            new ZDataUndoRenameISensor(ZResourceManager::GetString(SensorRenameText), name, sensor));
        return;
    }
    if (auto* editor = qobject_cast<RunItemLineEdit*>(sender())) {
        // The view answers with setModelData and then releases the editor through deleteLater, so
        // the text and mEdited can still be read below.
        emit commitData(editor);
        emit closeEditor(editor);
        ZData::IDataInfo* run = editor->mEdited;
        // Compared untrimmed, unlike a sensor's name: an added trailing space makes a rename
        // command here.
        if (run && editor->text() != run->GetName())
            ZUndoStack::PushOrRun(new VNDataUndoRenameIDataInfo(
                ZResourceManager::GetString(RunRenameText), editor->text(), run));
    }
}

void SensorItemDelegate::SlotCloseEditor(QWidget* editor)
{
    // Only a selector gives its row a text back; the line edits rename through commands.
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(editor);
    // The commit follows only when the selector reports that it gave a text back; it makes the
    // view call setModelData for the row.
    if (!selector || !selector->GiveTextBackToRow())
        return;
    emit commitData(selector);
}
