#include "CrossPlatform/datapanel/VideoSummaryDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "CrossPlatform/movie/VNRenameAnalysisObjectUndoCommand.h"
#include "CrossPlatform/propertyadapters/AnalysisObjectInfoLineEdit.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "CrossPlatform/propertyadapters/VideoSensorItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIVideoSensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IVideoSensor.h"

#include <QDebug>
#include <QEvent>
#include <QRegularExpressionValidator>

VideoSummaryDelegate::VideoSummaryDelegate(QObject* parent)
    : ExperimentDataItemDelegate(parent)
    , mRunNameExpression(QStringLiteral("[^,()\\[\\]]*"))
    , mPage(qobject_cast<ExperimentDataVideoAnalysis*>(parent))
{
    qRegisterMetaType<QWidget*>("QWidget*");
    connect(this, &QAbstractItemDelegate::closeEditor, this, &VideoSummaryDelegate::SlotCloseEditor);
}

bool VideoSummaryDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    mDoubleClicked = event && event->type() == QEvent::MouseButtonDblClick;
    return false;
}

QWidget* VideoSummaryDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* row = mPage ? dynamic_cast<DataTreeWidgetItem*>(mPage->ItemOfIndex(index)) : nullptr;
    if (!row)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (!mDoubleClicked) {
        if (mPage->GetVideoAnalysisMeasurementOfItem(row))
            return CreateMeasurementEditor(parent, row);
        // Without a double click only the menu's rename entry opens a run's name.
        if (!mRenameRequested || !mPage->IsDataSetItem(row))
            return nullptr;
    }
    return CreateNameEditor(parent, row);
}

QWidget* VideoSummaryDelegate::CreateNameEditor(QWidget* parent, DataTreeWidgetItem* row) const
{
    if (Korvel::IVideoSensor* sensor = mPage->GetVideoSensorOfItem(row)) {
        auto* editor = new VideoSensorItemLineEdit(parent);
        editor->mEdited = sensor;
        connect(editor, &QLineEdit::editingFinished, this, &VideoSummaryDelegate::commitAndCloseEditor);
        return editor;
    }
    if (ZData::IAnalysisObjectInfo* object = mPage->GetObjectOfItem(row)) {
        auto* editor = new AnalysisObjectInfoLineEdit(parent);
        // The same characters as the object's name in its properties.
        editor->setValidator(new QRegularExpressionValidator(mRunNameExpression, editor));
        editor->mEdited = object;
        editor->setText(object->GetName());
        connect(editor, &QLineEdit::editingFinished, this, &VideoSummaryDelegate::commitAndCloseEditor);
        return editor;
    }
    ZData::IDataInfo* dataSet = mPage->IsDataSetItem(row) ? mPage->GetItemDataInfo(row) : nullptr;
    if (!dataSet)
        return nullptr;
    auto* editor = new RunItemLineEdit(parent);
    if (!mRunNameExpression.pattern().isEmpty())
        editor->setValidator(new QRegularExpressionValidator(mRunNameExpression, editor));
    connect(editor, &QLineEdit::editingFinished, this, &VideoSummaryDelegate::commitAndCloseEditor);
    editor->mEdited = dataSet;
    editor->setText(dataSet->GetName());
    return editor;
}

QWidget* VideoSummaryDelegate::CreateMeasurementEditor(QWidget* parent, DataTreeWidgetItem* row) const
{
    ZData::IDataSource* source = mPage->GetRowSource(row);
    ZDataSelector* model = mPage->FindTreeItemEntry(row);
    if (!source || !model)
        return nullptr;
    // A copy of the row's own selector (its editing modes, display settings and margins).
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

void VideoSummaryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* sensorEditor = qobject_cast<VideoSensorItemLineEdit*>(editor);
    if (!sensorEditor || !mPage)
        return;
    if (Korvel::IVideoSensor* sensor = mPage->GetVideoSensorOfItem(mPage->ItemOfIndex(index)))
        sensorEditor->setText(sensor->GetName());
}

void VideoSummaryDelegate::setModelData(QWidget*, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (model)
        model->setData(index, index.data(Qt::EditRole).toString(), Qt::EditRole);
}

QString VideoSummaryDelegate::ChangedName(
    const QString& typed, const QString& current, const QRegularExpression& pattern)
{
    const QString name = typed.trimmed();
    if (name.isEmpty() || name == current)
        return QString();
    // The validator keeps typed text to the pattern; a pasted or set text is checked again here.
    if (!pattern.pattern().isEmpty()) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != name.size()) {
            qDebug() << "VideoSummaryDelegate: refused a name outside the pattern";
            return QString();
        }
    }
    return name;
}

void VideoSummaryDelegate::commitAndCloseEditor()
{
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (!editor || !mPage)
        return;
    // Losing the focus as it closes finishes the edit once more; one rename is enough.
    disconnect(editor, &QLineEdit::editingFinished, this, &VideoSummaryDelegate::commitAndCloseEditor);
    const QString typed = editor->text();
    QUndoCommand* rename = nullptr;
    // The edited object is used only while the page still lists it.
    if (auto* sensorEditor = qobject_cast<VideoSensorItemLineEdit*>(editor)) {
        Korvel::IVideoSensor* sensor = sensorEditor->mEdited;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (!sensor || !mPage->GetSensorRow(sensor))
            return;
        const QString name = ChangedName(typed, sensor->GetName(), QRegularExpression());
        if (!name.isEmpty())
            rename = new ZDataUndoRenameIVideoSensor(
                ZResourceManager::GetString(RenameCameraTextId), name, sensor);
    } else if (auto* objectEditor = qobject_cast<AnalysisObjectInfoLineEdit*>(editor)) {
        ZData::IAnalysisObjectInfo* object = objectEditor->mEdited;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (!object || !mPage->FindProxyByObject(object))
            return;
        const QString name = ChangedName(typed, object->GetName(), mRunNameExpression);
        if (!name.isEmpty())
            rename = new VNRenameAnalysisObjectUndoCommand(object, name);
    } else if (auto* runEditor = qobject_cast<RunItemLineEdit*>(editor)) {
        ZData::IDataInfo* dataSet = runEditor->mEdited;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (!dataSet || !mPage->GetDataSetItem(dataSet))
            return;
        const QString name = ChangedName(typed, dataSet->GetName(), mRunNameExpression);
        if (!name.isEmpty())
            rename
                = new VNDataUndoRenameIDataInfo(ZResourceManager::GetString(RenameRunTextId), name, dataSet);
    }
    if (!rename)
        return;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(rename);
    else
        delete rename;
}

void VideoSummaryDelegate::SlotCloseEditor(QWidget* widget)
{
    auto* selector = qobject_cast<DefaultUnitDataSelector*>(widget);
    if (!selector || !selector->GiveTextBackToRow())
        return;
    emit commitData(selector);
}
