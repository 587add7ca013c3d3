/*
 * Turns clicks, drags and button presses on the video-analysis tree into dialogs, deletions and
 * undoable commands. Selecting a row paints its option and delete icons and records whether its
 * run may be deleted, and a later click on that row reads the result. Buttons and menu entries
 * hold an id instead of a pointer, and each slot looks the id up among the current rows before it
 * acts. Visibility slots change no state themselves but push a command to the undo stack. The
 * check marks of an open menu are brought up to date separately, so undo and redo reach them too.
 */
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"

#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "CrossPlatform/datapanel/PropertyAnalysisObjectAdapter.h"
#include "CrossPlatform/datapanel/SetVideoAnalysisMeasurementsVisibilityCommand.h"
#include "CrossPlatform/datapanel/SetVideoAnalysisObjectVisibilityCommand.h"
#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyVideoSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "CrossPlatform/propertyadapters/sensors/VideoPropertyAdapters.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/datasources/IVideoDataSource.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// SlotCurrentItemChanged paints icons into these columns and SlotItemClicked tests the same ones,
// so the clickable cell and the drawn icon stay together.
constexpr int VideoActionsOptionsColumn = 2;
constexpr int VideoActionsRunDeleteColumn = 3;
constexpr int VideoActionsPanelMode = 1;
constexpr int VideoActionsOptionsTooltipTextId = 10510;
constexpr int VideoActionsDeleteDataSetTooltipTextId = 10038;
constexpr int VideoActionsDeleteCameraTitleTextId = 10526;
constexpr int VideoActionsDeleteCameraQuestionTextId = 12732;
// Dynamic property on the two group entries of an object's menu: 0 for the first group, 1 for the
// second. Entries without it stand for a whole object or a single source.
const char* const VideoActionsGroupProperty = "MeasurementGroup";
constexpr int VideoActionsMovieLabelFlags = 13;
constexpr int VideoActionsMeasurementLabelFlags = 1;

} // namespace

// ---- rows and clicks ----

void ExperimentDataVideoAnalysis::SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    // Reset ahead of the early returns, so that a row without a data set does not inherit a false
    // left by the row before it.
    mCurrentRunDeletable = true;
    if (previous && (mRowSources.contains(previous) || IsDataSetItem(previous))) {
        previous->setIcon(VideoActionsOptionsColumn, QIcon());
        previous->setIcon(VideoActionsRunDeleteColumn, QIcon());
    }
    if (!current)
        return;
    // A measurement row gets the options icon alone. A data set row gets options and, if its run
    // may go, delete. Other rows get neither.
    const bool measurementRow = GetVideoAnalysisMeasurementOfItem(current) != nullptr;
    ZData::IDataInfo* dataSet = GetItemDataInfo(current);
    if (!measurementRow && !dataSet)
        return;
    current->setIcon(VideoActionsOptionsColumn,
        PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
    current->setToolTip(
        VideoActionsOptionsColumn, ZResourceManager::GetString(VideoActionsOptionsTooltipTextId));
    if (!dataSet)
        return;
    // Both tests must hold to block deletion. If run 4 is current and collecting, its row shows no
    // delete icon, while a data set of run 3, or one of run 4 that is no longer collecting, keeps
    // it. Without an experiment control nothing is blocked.
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The run being recorded cannot be deleted from here.
    if (control && dataSet->IsCollecting()
        && int(dataSet->GetDataGroupNumber()) == control->GetCurrentRunId().GetNumber())
        mCurrentRunDeletable = false;
    current->setIcon(VideoActionsRunDeleteColumn,
        mCurrentRunDeletable ? PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico")))
                             : QIcon());
    // Leaving a row clears its icons but not its tooltips, so the empty string is needed to
    // overwrite a delete tooltip from an earlier selection.
    current->setToolTip(VideoActionsRunDeleteColumn,
        mCurrentRunDeletable ? ZResourceManager::GetString(VideoActionsDeleteDataSetTooltipTextId)
                             : QString());
}

void ExperimentDataVideoAnalysis::SlotItemClicked(QTreeWidgetItem* item, int column)
{
    if (!AcceptItemClick(item, mLastClicked))
        return;
    ZData::IDataInfo* dataSet = GetItemDataInfo(item);
    const bool measurementRow = GetVideoAnalysisMeasurementOfItem(item) != nullptr;
    if (column == VideoActionsOptionsColumn && (measurementRow || dataSet)) {
        ShowItemPropertyDialog(item, VideoActionsPanelMode);
    } else if (column == VideoActionsRunDeleteColumn && dataSet) {
        // The flag was worked out for the current row only, so it may not block a click on another
        // one.
        if (!mCurrentRunDeletable && item == currentItem())
            return;
        // The data group picks the path: a run's data set is deleted as a run, one from another
        // group on its own.
        if (dataSet->GetDataGroup() == RunDataGroup)
            DeleteRunWithConfirm(this, dataSet);
        else
            DeleteDataSetWithConfirm(this, dataSet);
    }
}

void ExperimentDataVideoAnalysis::StartItemDrag(QTreeWidgetItem* item, bool flag)
{
    if (flag || !item)
        return;
    // A row found in mRowSources drags its source's token; all others are handed on as data set
    // rows.
    if (ZData::IDataSource* source = mRowSources.value(item))
        StartTokenDrag(source->GetDataToken());
    else
        StartDataSetItemDrag(item);
}

// ---- buttons ----

Korvel::IVideoSensor* ExperimentDataVideoAnalysis::SensorOfButton(QObject* button) const
{
    if (!button)
        return nullptr;
    // The property holds the id as text. A missing or malformed one parses to a null id. The
    // search covers only sensors that still have an entry in mSensorRows, so the button of a
    // dropped sensor finds nothing and its slots return early.
    const QUuid euid(button->property("SensorID").toString());
    for (Korvel::IVideoSensor* sensor : mSensorRows.keys()) {
        if (sensor && sensor->GetEUID() == euid)
            return sensor;
    }
    return nullptr;
}

// Searches the proxies that have an object row and returns null for any other id. Callers keep
// just the id and need not know whether the proxy still exists.
ExperimentDataVideoAnalysisObjectProxy* ExperimentDataVideoAnalysis::ProxyOfId(const QUuid& id) const
{
    for (ExperimentDataVideoAnalysisObjectProxy* proxy : mObjectRows.keys()) {
        if (proxy->mEUID == id)
            return proxy;
    }
    return nullptr;
}

void ExperimentDataVideoAnalysis::SlotPropertyButtonClicked(bool)
{
    // sender() is null outside a signal activation, so calling this slot directly ends at the
    // check below without a dialog.
    Korvel::IVideoSensor* sensor = SensorOfButton(sender());
    SensorPropertyAdapterManager* manager = SensorPropertyAdapterManager::Instance();
    VideoPropertyAdapters* adapters = sensor && manager ? manager->GetVideoAdapters(sensor) : nullptr;
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!adapters || !workspace)
        return;
    QList<QPair<QObject*, int>> shown;
    // No recorder adapters exist yet: the sensor's adapter stands alone.
    if (adapters->mSensorAdapter)
        shown.append({ adapters->mSensorAdapter, 1 });
    if (!shown.isEmpty())
        workspace->ShowWidgetPropertyDialog(
            this, shown, QRectF(visualItemRect(mSensorRows.value(sensor))), QUuid());
}

void ExperimentDataVideoAnalysis::SlotObjectPropertyButtonClicked(bool)
{
    QObject* button = sender();
    ExperimentDataVideoAnalysisObjectProxy* proxy
        = button ? ProxyOfId(QUuid(button->property("ObjectID").toString())) : nullptr;
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!proxy || !proxy->mObject || !workspace)
        return;
    // The reference points into the map: operator[] inserts a null pointer on first use, and the
    // assignment below fills that entry. Later clicks on the same object then reuse the adapter.
    // Nothing may be inserted into the map while the reference is in use.
    PropertyAnalysisObjectAdapter*& adapter = mObjectAdapters[proxy->mObject];
    if (!adapter)
        adapter = new PropertyAnalysisObjectAdapter(proxy->mObject, nullptr);
    workspace->ShowWidgetPropertyDialog(
        this, { { adapter, 1 } }, QRectF(visualItemRect(mObjectRows.value(proxy))), QUuid());
}

void ExperimentDataVideoAnalysis::SlotDeleteVideoSensorButtonClicked(bool)
{
    Korvel::IVideoSensor* sensor = SensorOfButton(sender());
    if (!sensor)
        return;
    // Read once, so that the question and the undo text show the same name.
    const QString name = sensor->GetDeviceDisplayName();
    if (!AskDeletion(this, QStringLiteral("DeleteVideoSensor"), VideoActionsDeleteCameraTitleTextId,
            VideoActionsDeleteCameraQuestionTextId, name))
        return;
    // The macro gives the single command a title with the camera's name. BeginMacro and EndMacro
    // must stay paired, or later commands would be collected into this step.
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(RemoveVideoSensorCommand::Text).arg(name));
    stack->Push(new RemoveVideoSensorCommand(sensor));
    stack->EndMacro();
}

// ---- visibility menus ----

ZMenu* ExperimentDataVideoAnalysis::GetPopupMenu() const
{
    // The cast holds because VisibleToolButtonHit stores a ZMenu here. Check mPopupAction first,
    // as OnVisibilityChanged does.
    return static_cast<ZMenu*>(mPopupMenu.data());
}

void ExperimentDataVideoAnalysis::VisibleToolButtonHit()
{
    // One slot serves camera and object buttons; which map holds the button decides what is
    // listed. The content is rebuilt at each press, so its checks start from the current state.
    auto* button = qobject_cast<QToolButton*>(sender());
    QMenu* menu = button ? mButtonMenus.value(button) : nullptr;
    if (!menu)
        return;
    menu->clear();
    // Clearing the menu deleted the old action, and with it the old content.
    mPopupAction = nullptr;
    auto* content = new ZMenu(nullptr);
    mPopupMenu = content;
    content->SetKeepOpen(true);
    if (mSensorButtons.contains(button)) {
        // The camera's movies, then every tracked object once, also those of other cameras.
        Korvel::IVideoSensor* sensor = mSensorButtons.value(button);
        // An object with three measurements is met three times in the loop; the first meeting adds
        // the entry and the name set drops the other two. The match is by name, so objects that
        // share a name also share one entry.
        QSet<QString> objectNames;
        for (ZData::IDataSource* source : mShownSources) {
            if (auto* video = dynamic_cast<ZData::IVideoDataSource*>(source)) {
                if (video->GetVideoSensor() == sensor)
                    AddSourceVisibilityEntry(content, source, VideoActionsMovieLabelFlags);
                // Movies of other cameras stop here as well, since a movie row has no tracked
                // object to look up.
                continue;
            }
            // The way from a measurement to its object leads over the tree: source, its row, the
            // parent row, that row's proxy. A source without a row or at top level gives null.
            QTreeWidgetItem* row = mSourceRows.value(source);
            ExperimentDataVideoAnalysisObjectProxy* proxy
                = row && row->parent() ? mRowProxies.value(row->parent()) : nullptr;
            // mFlag is set while the tracked object is removed, see SetTrackedObjectRemoved, so
            // such an object is not offered until it is restored.
            if (!proxy || proxy->mFlag || !proxy->mObject)
                continue;
            const QString name = proxy->mObject->GetName();
            if (objectNames.contains(name))
                continue;
            objectNames.insert(name);
            QAction* entry = content->addAction(name);
            entry->setCheckable(true);
            entry->setChecked(proxy->mObjectVisible);
            entry->setData(proxy->mEUID.toString());
            connect(entry, &QAction::triggered, this,
                &ExperimentDataVideoAnalysis::SlotObjectVisibilityTriggered);
        }
    } else if (ExperimentDataVideoAnalysisObjectProxy* proxy = mObjectButtons.value(button)) {
        const int texts[2] = { SetVideoAnalysisMeasurementsVisibilityCommand::FirstGroupTextId,
            SetVideoAnalysisMeasurementsVisibilityCommand::SecondGroupTextId };
        for (int group = 0; group < 2; ++group) {
            QAction* entry = content->addAction(ZResourceManager::GetString(texts[group]));
            entry->setCheckable(true);
            entry->setChecked(group == 0 ? proxy->mFirstGroupVisible : proxy->mSecondGroupVisible);
            entry->setData(proxy->mEUID.toString());
            // Both entries carry the same object id as data; only this index tells them apart.
            entry->setProperty(VideoActionsGroupProperty, group);
            connect(entry, &QAction::triggered, this,
                &ExperimentDataVideoAnalysis::SlotShowMeasurementTypesTriggered);
        }
        content->addSeparator();
        // The object's measurements one by one.
        QTreeWidgetItem* objectRow = mObjectRows.value(proxy);
        for (ZData::IDataSource* source : mShownSources) {
            QTreeWidgetItem* row = mSourceRows.value(source);
            // Without the test on objectRow, a top-level source row, whose parent is null too,
            // would match a missing object row.
            if (row && objectRow && row->parent() == objectRow)
                AddSourceVisibilityEntry(content, source, VideoActionsMeasurementLabelFlags);
        }
    }
    // The action takes ownership of the content and the menu owns the action, so the clear() at
    // the next press frees both.
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(content);
    menu->addAction(action);
    // Must be set before the menu runs, because RefreshPopupChecks and OnVisibilityChanged update
    // the entries only while it is non-null.
    mPopupAction = action;
    IUserAsker::Instance().ExecMenu(menu, button->mapToGlobal(QPoint(0, button->height())));
}

void ExperimentDataVideoAnalysis::SlotObjectVisibilityTriggered(bool checked)
{
    auto* entry = qobject_cast<QAction*>(sender());
    // A row that went while its menu was open leaves the entry acting on nothing.
    ExperimentDataVideoAnalysisObjectProxy* proxy
        = entry ? ProxyOfId(QUuid(entry->data().toString())) : nullptr;
    if (proxy)
        ZUndoStack::Instance()->Push(new SetVideoAnalysisObjectVisibilityCommand(checked, proxy));
}

void ExperimentDataVideoAnalysis::SlotShowMeasurementTypesTriggered(bool checked)
{
    auto* entry = qobject_cast<QAction*>(sender());
    ExperimentDataVideoAnalysisObjectProxy* proxy
        = entry ? ProxyOfId(QUuid(entry->data().toString())) : nullptr;
    // The slot is connected to the group entries alone. That matters because a missing property
    // would also convert to 0 and be taken for the first group.
    if (proxy)
        ZUndoStack::Instance()->Push(new SetVideoAnalysisMeasurementsVisibilityCommand(
            checked, proxy, entry->property(VideoActionsGroupProperty).toInt() == 0));
}

// Copies the current state into the open menu after a change that did not come from a click there,
// such as an undo. setChecked does not emit triggered, so no new command is pushed from here.
void ExperimentDataVideoAnalysis::RefreshPopupChecks(ExperimentDataVideoAnalysisObjectProxy* proxy)
{
    if (!mPopupAction || !mPopupMenu || !proxy)
        return;
    const QString id = proxy->mEUID.toString();
    ZDataRepository* repository = ZDataRepository::Instance();
    for (QAction* entry : mPopupMenu->actions()) {
        if (entry->isSeparator())
            continue;
        if (entry->data().toString() != id) {
            // A measurement's or movie's entry follows that source; one no longer found stays.
            ZData::IDataSource* source
                = repository ? repository->GetDataSource(QUuid(entry->data().toString())) : nullptr;
            if (source)
                entry->setChecked(source->IsVisible());
            continue;
        }
        // Validity is tested before the number, since an invalid value converts to 0 and an
        // object's own entry would show the first group's state.
        const QVariant group = entry->property(VideoActionsGroupProperty);
        if (!group.isValid())
            entry->setChecked(proxy->mObjectVisible);
        else
            entry->setChecked(group.toInt() == 0 ? proxy->mFirstGroupVisible : proxy->mSecondGroupVisible);
    }
}

// Used for movies and measurements alike; the flags only shape the label. The source id stored as
// data is what RefreshPopupChecks and OnVisibilityChanged compare to find the entry again.
void ExperimentDataVideoAnalysis::AddSourceVisibilityEntry(
    QMenu* content, ZData::IDataSource* source, int flags)
{
    QAction* entry = content->addAction(source->GetDisplayLabel(source->GetNamingConvention(), flags));
    entry->setCheckable(true);
    entry->setChecked(source->IsVisible());
    entry->setData(source->GetEUID().toString());
    connect(entry, &QAction::triggered, this, &ExperimentDataVideoAnalysis::SlotVisibilityTriggered);
}
