#include "CrossPlatform/propertyadapters/editors/SensorItemDelegate.h"

#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "CrossPlatform/propertyadapters/SensorItemLineEdit.h"
#include "CrossPlatform/propertyadapters/VideoSensorItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataInfo.h"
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

namespace {

void PushRename(QUndoCommand* command)
{
    if (ZUndoStack* stack = ZUndoStack::Instance()) {
        stack->Push(command);
        return;
    }
    command->redo();
    delete command;
}

} // namespace

SensorItemDelegate::SensorItemDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mTree(qobject_cast<ExperimentDataSensors*>(parent))
    , mNamePattern(InputPatterns::NameFieldPattern)
{
    connect(this, &QAbstractItemDelegate::closeEditor, this, &SensorItemDelegate::SlotCloseEditor);
}

QTreeWidgetItem* SensorItemDelegate::RowOf(const QModelIndex& index) const
{
    // Stand-in until the data panel's own row class exists (issue 204 builds it): any row of the page.
    return mTree ? mTree->ItemOfIndex(index) : nullptr;
}

bool SensorItemDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    mDoubleClickSeen = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* SensorItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidgetItem* row = RowOf(index);
    if (!row)
        return QStyledItemDelegate::createEditor(parent, option, index);
    // Measurement rows get the unit-and-name selector (issue 204 builds it); none meanwhile.
    if (mTree->IsMeasurementItem(row) || mTree->IsTimeMeasurementItem(row))
        return nullptr;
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
        if (!mNamePattern.pattern().isEmpty())
            editor->setValidator(new QRegularExpressionValidator(mNamePattern, editor));
        editor->mEdited = run;
        editor->setText(run ? run->GetName() : QString());
        connect(editor, &QLineEdit::editingFinished, this, &SensorItemDelegate::SlotCommitAndCloseEditor);
        return editor;
    }
    return nullptr;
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
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void SensorItemDelegate::SlotCommitAndCloseEditor()
{
    if (auto* editor = qobject_cast<SensorItemLineEdit*>(sender())) {
        Korvel::ISensor* sensor = editor->mEdited;
        if (!sensor)
            return;
        const QString name = editor->text().trimmed();
        if (name == sensor->GetName().trimmed())
            return;
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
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
        PushRename(new ZDataUndoRenameISensor(ZResourceManager::GetString(SensorRenameText), name, sensor));
        return;
    }
    if (auto* editor = qobject_cast<RunItemLineEdit*>(sender())) {
        emit commitData(editor);
        emit closeEditor(editor);
        ZData::IDataInfo* run = editor->mEdited;
        if (run && editor->text() != run->GetName())
            PushRename(new ZDataUndoRenameIDataInfo(
                ZResourceManager::GetString(RunRenameText), editor->text(), run));
    }
}

void SensorItemDelegate::SlotCloseEditor(QWidget*)
{
    // Only the data panel's unit-and-name selector (issue 204 builds it) takes its text back into the row.
}
