/*
 * Holds the behaviour that the data trees share: confirmed deletions, the rename and colour menu,
 * dragging rows out, dropping display kinds or page templates onto rows, and showing row
 * properties. Data set, run, colour and visibility changes are pushed to the ZUndoStack as
 * commands. A drag out starts from the press position that SlotItemPressed stores and
 * mouseMoveEvent uses up, or from startDrag. A drop turns the row under the cursor into token data
 * and hands it, with the dropped kind or template, to the current page scene. Questions, menus,
 * the colour dialog and drags run through IUserAsker.
 */
#include "CrossPlatform/datapanel/ChangeRunColorUndoCommand.h"
#include "CrossPlatform/datapanel/DataSourceVisibilityChange.h"
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DeleteRunNumberCommand.h"
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "CrossPlatform/datapanel/GeneralDataSetDeletion.h"

#include "CrossPlatform/controlbar/DeleteRunCommand.h"
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyTrialAdapter.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QAction>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>

namespace {

constexpr int DeleteDataSetTitleTextId = 10038;
constexpr int DeleteQuestionTextId = 10039;
constexpr int DeleteRunTitleTextId = 11825;
constexpr int DeleteRunMacroTextId = 12225;
constexpr int DeleteTrialTitleTextId = 13393;
constexpr int DeleteTrialTextId = 13394;
constexpr int RenameEntryTextId = 10533;
constexpr int ColourEntryTextId = 10534;

// A format that is listed but carries no bytes counts as absent, and so does a missing mime
// object.
bool HasPayload(const QMimeData* mime, const QString& format)
{
    return mime && !mime->data(format).isEmpty();
}

} // namespace

// ---- deletions ----

bool ExperimentDataTreeWidget::DeleteDataSetWithConfirm(QWidget* parent, ZData::IDataInfo* dataSet)
{
    if (!dataSet
        || !AskDeletion(parent, QStringLiteral("DeleteDataSet"), DeleteDataSetTitleTextId,
            DeleteQuestionTextId, dataSet->GetName()))
        return false;
    ZUndoStack::Instance()->Push(new GeneralDataSetDeletion(dataSet->GetDataGroup(), dataSet->GetID()));
    return true;
}

// Deletes a whole run, found from one of its data sets: the data set's group number serves as the
// run number. Returns true once a command is pushed, false for a null data set or an answer other
// than Yes.
bool ExperimentDataTreeWidget::DeleteRunWithConfirm(QWidget* parent, ZData::IDataInfo* dataSet)
{
    if (!dataSet
        || !AskDeletion(parent, QStringLiteral("DeleteRun"), DeleteRunTitleTextId, DeleteQuestionTextId,
            dataSet->GetName()))
        return false;
    const int runNumber = int(dataSet->GetDataGroupNumber());
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without an experiment control the map stays empty, so the lookup below takes the plain
    // number path and control isn't dereferenced there.
    const QMap<int, ZNumberedObjectID> runs = control ? control->GetRuns() : QMap<int, ZNumberedObjectID>();
    ZUndoStack* stack = ZUndoStack::Instance();
    // A run the control knows is deleted through its object id, inside a macro that carries the
    // run's shown name. For example, with runs 1 and 2 listed, run 2 goes this way, while group
    // number 7 ends in DeleteRunNumberCommand(7).
    if (runs.contains(runNumber)) {
        const QString name = control->GetRunName(ZNumberedObjectID(runNumber, RunNamespaceName));
        // BeginMacro and EndMacro must stay paired around the push, or later commands would be
        // gathered into this run's step.
        stack->BeginMacro(
            ZResourceManager::GetString(DeleteRunMacroTextId).arg(DeleteRunCommand::ShownRunName(name)));
        stack->Push(new DeleteRunCommand(runs.value(runNumber)));
        stack->EndMacro();
    } else {
        stack->Push(new DeleteRunNumberCommand(runNumber));
    }
    return true;
}

bool ExperimentDataTreeWidget::DeleteTrialWithConfirm(QWidget* parent, ZData::ITrialInfo* trial)
{
    auto* info = dynamic_cast<ZData::IDataInfo*>(trial);
    if (!info
        || !AskDeletion(parent, QStringLiteral("DeleteTrial"), DeleteTrialTitleTextId, DeleteTrialTextId,
            info->GetName()))
        return false;
    // Stand-in until the trial deletion command arrives (issue 198): nothing is deleted.
    qWarning().noquote() << "ExperimentDataTreeWidget: no trial deletion command for" << info->GetName();
    return false;
}

// Runs for a menu entry whose data holds the source's id as text; sender() tells which entry it
// was, so the call must come from a signal of that action. The id is looked up again because the
// source may have gone since the menu was filled. The command gets the new check state as the
// wanted visibility.
void ExperimentDataTreeWidget::SlotVisibilityTriggered(bool checked)
{
    auto* action = qobject_cast<QAction*>(sender());
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!action || !repository || !repository->GetDataSource(QUuid(action->data().toString())))
        return;
    ZUndoStack::Instance()->Push(new DataSourceVisibilityChange(QUuid(action->data().toString()), checked));
}

// ---- context menu ----

void ExperimentDataTreeWidget::ShowDataSetContextMenu(
    ExperimentDataItemDelegate* delegate, QContextMenuEvent* event)
{
    if (!event)
        return;
    QTreeWidgetItem* row = itemAt(event->pos());
    ZData::IDataInfo* dataSet = mDataSetRows.DataSetOf(row);
    if (!dataSet)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DataSetContextMenu"));
    QAction* rename = menu.addAction(ZResourceManager::GetString(RenameEntryTextId));
    rename->setData(1);
    QAction* colour = menu.addAction(ZResourceManager::GetString(ColourEntryTextId));
    colour->setData(2);
    QAction* chosen = IUserAsker::Instance().ExecMenu(&menu, event->globalPos());
    if (chosen == rename) {
        // The flag is up just for the edit() call, so that the delegate can tell a rename asked
        // for in the menu from an edit started otherwise; it must be lowered again afterwards.
        if (delegate)
            delegate->mRenameRequested = true;
        edit(indexAt(event->pos()), QAbstractItemView::AllEditTriggers, event);
        if (delegate)
            delegate->mRenameRequested = false;
    } else if (chosen == colour) {
        QColorDialog dialog(QColor::fromRgb(dataSet->GetSymbol().GetColor()), this);
        dialog.setObjectName(QStringLiteral("RunColourDialog"));
        dialog.setWindowTitle(QString());
        if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted
            || !dialog.selectedColor().isValid())
            return;
        ZUndoStack::Instance()->Push(new ChangeRunColorUndoCommand(dataSet, dialog.selectedColor()));
    }
}

void ExperimentDataTreeWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (itemAt(event->pos()))
        ShowItemContextMenu(event->pos());
}

// ---- dragging ----

void ExperimentDataTreeWidget::SlotItemPressed(QTreeWidgetItem* item, int column)
{
    // A first press on a row's column 0 arms a drag; pressing the same row again, or another
    // column, clears the position and leaves mouse moves to the base class. mLastPressedItem
    // outlives the press, because the click handling compares against it.
    if (column == 0 && item && item != mLastPressedItem) {
        mLastPressedItem = item;
        mPressPosition = mapFromGlobal(QCursor::pos());
        // A press always lies inside the tree; (0, 0) stays the idle mark.
        if (mPressPosition.isNull())
            mPressPosition = QPoint(0, 1);
        return;
    }
    mPressPosition = QPoint();
}

void ExperimentDataTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Distance is horizontal plus vertical travel, so a move of 3 right and 4 down counts as 7 and
    // must exceed DragDistance.
    if (mLastPressedItem && !mPressPosition.isNull()
        && (event->pos() - mPressPosition).manhattanLength() > DragDistance) {
        // Cleared before the drag starts, so moves that arrive during or after it can't start a
        // second one.
        mPressPosition = QPoint();
        StartItemDrag(mLastPressedItem, false);
        return;
    }
    ZTreeWidget::mouseMoveEvent(event);
}

void ExperimentDataTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    mPressPosition = QPoint();
    ZTreeWidget::mouseReleaseEvent(event);
}

void ExperimentDataTreeWidget::startDrag(Qt::DropActions)
{
    StartItemDrag(currentItem(), false);
}

void ExperimentDataTreeWidget::StartTokenDrag(const ZDataToken& token)
{
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    token.WriteToMimeData(*mime);
    // The drag takes over the mime object, and is itself released with deleteLater once ExecDrag
    // has returned.
    drag->setMimeData(mime);
    IUserAsker::Instance().ExecDrag(drag, Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
}

bool ExperimentDataTreeWidget::StartDataSetItemDrag(QTreeWidgetItem* item)
{
    ZData::IDataInfo* dataSet = mDataSetRows.DataSetOf(item);
    if (!dataSet)
        return false;
    StartTokenDrag(dataSet->GetToken());
    return true;
}

// Writes type only when it returns true, so callers must test the result first.
bool ExperimentDataTreeWidget::GetItemSourceType(QTreeWidgetItem* item, int& type)
{
    ZData::IDataInfo* dataSet = mDataSetRows.DataSetOf(item);
    if (!dataSet)
        return false;
    type = dataSet->GetToken().GetDataSourceType();
    return true;
}

bool ExperimentDataTreeWidget::WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime)
{
    ZData::IDataInfo* dataSet = mDataSetRows.DataSetOf(item);
    if (!dataSet)
        return false;
    dataSet->GetToken().WriteToMimeData(mime);
    return true;
}

// ---- dropping a display kind or a page template on a row ----

void ExperimentDataTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Tests for the presence of a format and looks at no row; dragMoveEvent parses the payload and
    // checks it against the row under the cursor.
    const QMimeData* mime = event->mimeData();
    if (HasPayload(mime, DisplayMimeFormats::DisplayPluginSpecFormat)
        || HasPayload(mime, DisplayMimeFormats::DisplayPluginTemplateSpecFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ExperimentDataTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* row = itemAt(event->pos());
    int type = 0;
    bool accepted = false;
    if (row && event->mimeData() && GetItemSourceType(row, type)) {
        DisplayPluginInfo kind;
        DisplayPageTemplate pageTemplate;
        // A display kind is tried first, so a payload that parses as both counts as a kind.
        // dropEvent keeps the same order.
        if (kind.FromMimeData(*event->mimeData()))
            accepted = kind.AcceptsSourceType(type);
        else if (pageTemplate.FromMimeData(*event->mimeData()))
            accepted = pageTemplate.AcceptsSourceType(type);
    }
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ExperimentDataTreeWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void ExperimentDataTreeWidget::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* row = itemAt(event->pos());
    PageToolManager* manager = PageToolManager::Instance();
    Workbook* workbook = manager ? manager->GetWorkbook() : nullptr;
    WorkbookPageContentScene* scene = workbook ? workbook->GetCurrentPageScene() : nullptr;
    const QMimeData* dropped = event->mimeData();
    if (!row || !scene || !dropped) {
        event->ignore();
        return;
    }
    // Lives on the stack, so the scene has to finish reading it before AddDisplay or AddTemplate
    // returns.
    QMimeData tokenData;
    if (!WriteItemMimeData(row, tokenData)) {
        event->ignore();
        return;
    }
    DisplayPluginInfo kind;
    DisplayPageTemplate pageTemplate;
    if (kind.FromMimeData(*dropped)) {
        scene->AddDisplay(kind, &tokenData);
    } else if (pageTemplate.FromMimeData(*dropped)) {
        scene->AddTemplate(pageTemplate, &tokenData, QRectF());
    } else {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

// Tells a first click on a row from a click on a row already in use. With lastClicked and the last
// press both on row A, a click on B gives false and moves lastClicked to B; the next click on B
// gives true.
bool ExperimentDataTreeWidget::AcceptItemClick(QTreeWidgetItem* item, QTreeWidgetItem*& lastClicked) const
{
    if (!item)
        return false;
    const bool accepted = item == lastClicked || item == mLastPressedItem;
    lastClicked = item;
    return accepted;
}

void ExperimentDataTreeWidget::GiveRunRowItsAdapter(DataTreeWidgetItem& row)
{
    // Made when first asked for: a long experiment lists thousands of runs, and an adapter draws its
    // nine symbol pictures as it is made.
    if (row.HasPropertyObjects())
        return;
    const bool editable = (row.flags() & Qt::ItemIsEditable) != 0;
    // The trial test comes first, so a row that yields a trial gets the trial adapter even if it
    // also yields a data info.
    if (ZData::ITrialInfo* trial = GetItemTrialInfo(&row)) {
        auto* adapter = new PropertyTrialAdapter(dynamic_cast<ZData::IDataInfo*>(trial));
        adapter->SetNameEditable(editable);
        row.SetPropertyObjects({ { adapter, true } });
    } else if (ZData::IDataInfo* dataSet = GetItemDataInfo(&row)) {
        auto* adapter = new PropertyDataSetAdapter(dataSet);
        adapter->SetNameEditable(editable);
        row.SetPropertyObjects({ { adapter, true } });
    }
}

void ExperimentDataTreeWidget::ShowItemPropertyDialog(QTreeWidgetItem* item, int mode)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    if (row && (IsDataSetItem(row) || IsTrialItem(row)))
        GiveRunRowItsAdapter(*row);
    // Other kinds of row must already carry their objects. A null or foreign item gives an empty
    // list, and the method returns before visualItemRect is asked about it.
    const DataTreeWidgetItem::PropertyObjects objects
        = row ? row->GetPropertyObjects(mode) : DataTreeWidgetItem::PropertyObjects();
    IWorkspace* workspace = GetCurrentWorkspace();
    if (objects.isEmpty() || !workspace)
        return;
    QList<QPair<QObject*, int>> shown;
    for (const auto& entry : objects)
        shown.append({ entry.first, 0 });
    workspace->ShowWidgetPropertyDialog(this, shown, QRectF(visualItemRect(item)), QUuid());
}

bool ExperimentDataTreeWidget::AskDeletion(
    QWidget* parent, const QString& id, int titleId, int textId, const QString& name)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(titleId);
    // Names come from files and users: the asker shows them as plain text.
    request.mText = ZResourceManager::GetString(textId).arg(name);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    // Escape counts as No; nothing but an explicit Yes lets the deletion go on.
    request.mEscapeButton = ZAskButton::No;
    request.mParent = parent;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}
