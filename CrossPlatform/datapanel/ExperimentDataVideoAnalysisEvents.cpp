/*
 * Keeps the tree in step with the hardware hub, the overlays and the data sources by handling
 * their events. Each Subscribe method attaches or detaches one publisher's handlers and remembers
 * the state, so repeated calls do nothing. Source and sensor handlers look up the row of the
 * object concerned and skip the row work if there is none. Overlay events take a detour: they set
 * the proxy's fields and emit its signal, and the object-row slots then hide or show the row and
 * refresh an open menu. Changes that can alter the tree's height end with a deferred refit.
 */
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/IVideoSnapshotDataSource.h"

#include <QAction>

using VideoPage = ExperimentDataVideoAnalysis;

// ---- subscriptions ----

void ExperimentDataVideoAnalysis::SubscribeHub(bool subscribe)
{
    // mHub doubles as the subscribed mark: non-null means the handlers are attached. If no hub is
    // available yet it stays null, and a later call can try again. When unsubscribing, the stored
    // pointer is only compared, not dereferenced, until it is known to be the hub still available.
    if (subscribe) {
        if (mHub)
            return;
        mHub = OrvikHardware::AvailableInstance();
    } else if (!mHub || mHub != OrvikHardware::AvailableInstance()) {
        // A hub that went before the page took its events with it.
        mHub = nullptr;
        return;
    }
    if (!mHub)
        return;
    // The same list of calls serves both directions, so whatever is attached here is also
    // detached. A new event belongs in this list, not in a branch of its own.
    const ZSubscriptionSwitch apply(subscribe);
    apply(mHub->OnVideoSensorNameChanged, ZTwoArgDelegate(this, &VideoPage::OnVideoSensorChanged));
    apply(mHub->OnVideoSensorAdded, ZTwoArgDelegate(this, &VideoPage::OnVideoSensorAdded));
    apply(mHub->OnVideoSensorConnected, ZTwoArgDelegate(this, &VideoPage::OnVideoSensorConnected));
    apply(mHub->OnVideoSensorDisconnected, ZTwoArgDelegate(this, &VideoPage::OnVideoSensorDisconnected));
    apply(mHub->OnVideoSensorRemoved, ZTwoArgDelegate(this, &VideoPage::OnVideoSensorRemoved));
    // Cleared last, because the calls above still reach the events through it.
    if (!subscribe)
        mHub = nullptr;
}

void ExperimentDataVideoAnalysis::SubscribeServices(bool subscribe)
{
    // A flag is enough here, since the services are fetched through Instance() at each call and no
    // pointer has to be kept.
    if (mServicesFollowed == subscribe)
        return;
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    const ZSubscriptionSwitch apply(subscribe);
    apply(services->OverlayRegistered, ZOneArgDelegate(this, &VideoPage::OnOverlayRegistered));
    apply(services->OverlayUnregistered, ZOneArgDelegate(this, &VideoPage::OnOverlayUnregistered));
    mServicesFollowed = subscribe;
}

void ExperimentDataVideoAnalysis::SubscribeOverlay(IVideoOverlay* overlay, bool subscribe)
{
    // One comparison covers both needless calls: subscribing an overlay already in the set (true
    // == true) and unsubscribing one that is not (false == false).
    if (!overlay || mOverlays.contains(overlay) == subscribe)
        return;
    const ZSubscriptionSwitch apply(subscribe);
    // Removal and deletion share a handler, as the row is hidden either way until
    // TrackedObjectRestored arrives.
    apply(overlay->TrackedObjectRemoved, ZOneArgDelegate(this, &VideoPage::OnTrackedObjectRemoved));
    apply(overlay->TrackedObjectDeleted, ZOneArgDelegate(this, &VideoPage::OnTrackedObjectRemoved));
    apply(overlay->TrackedObjectRestored, ZOneArgDelegate(this, &VideoPage::OnTrackedObjectRestored));
    if (subscribe)
        mOverlays.insert(overlay);
    else
        mOverlays.remove(overlay);
}

void ExperimentDataVideoAnalysis::SubscribeSource(ZData::IDataSource* source, bool subscribe)
{
    // The source must still be alive when it is unsubscribed, because its events and its dynamic
    // type are used below. The set keeps a handler from being attached twice, which would run it
    // twice for each event.
    if (!source || mSubscribedSources.contains(source) == subscribe)
        return;
    const ZSubscriptionSwitch apply(subscribe);
    apply(source->NameChanged, ZTwoArgDelegate(this, &VideoPage::OnNameChanged));
    apply(source->DefaultUnitChanged, ZTwoArgDelegate(this, &VideoPage::OnUnitChanged));
    apply(source->VisibilityChanged, ZTwoArgDelegate(this, &VideoPage::OnVisibilityChanged));
    apply(source->NamingConventionChanged, ZTwoArgDelegate(this, &VideoPage::OnNamingConventionChanged));
    apply(source->ShowSymbolChanged, ZTwoArgDelegate(this, &VideoPage::OnShowMeasurementSymbolChanged));
    if (auto* video = dynamic_cast<ZData::IVideoDataSource*>(source)) {
        // File and snapshot movies name their events differently but lead to the same three
        // handlers. A video source that is neither gets the common events only.
        if (ZData::IVideoFileDataSource* file = video->AsVideoFileDataSource()) {
            apply(file->FileSetAdded, ZTwoArgDelegate(this, &VideoPage::OnVideoDataSetAdded));
            apply(file->FileSetDeleted, ZTwoArgDelegate(this, &VideoPage::OnVideoDataSetDeleted));
            apply(file->FileSetUndeleted, ZTwoArgDelegate(this, &VideoPage::OnVideoDataSetUndeleted));
        } else if (ZData::IVideoSnapshotDataSource* snapshots = video->AsVideoSnapshotDataSource()) {
            apply(snapshots->SnapshotSetAdded, ZTwoArgDelegate(this, &VideoPage::OnVideoDataSetAdded));
            apply(snapshots->SnapshotSetDeleted, ZTwoArgDelegate(this, &VideoPage::OnVideoDataSetDeleted));
            apply(
                snapshots->SnapshotSetUndeleted, ZTwoArgDelegate(this, &VideoPage::OnVideoDataSetUndeleted));
        }
    } else if (auto* measurement = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source)) {
        apply(measurement->DataSetAdded, ZTwoArgDelegate(this, &VideoPage::OnMeasurementDataSetAdded));
        // Followed for measurements only: their display text can carry a new object name, which
        // OnSourceChanged passes on to the object and its row.
        apply(source->DisplayTextChanged, ZOneArgDelegate(this, &VideoPage::OnSourceChanged));
        apply(measurement->DataSetDeleted, ZTwoArgDelegate(this, &VideoPage::OnMeasurementDataSetDeleted));
        // Measurements use the base widget's undelete handler, whereas movies have
        // OnVideoDataSetUndeleted on this page.
        apply(measurement->DataSetUndeleted,
            ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetUndeleted));
        apply(source->ShowUnitsChanged, ZTwoArgDelegate(this, &VideoPage::OnShowUnitsChanged));
    }
    if (subscribe)
        mSubscribedSources.insert(source);
    else
        mSubscribedSources.remove(source);
}

// ---- cameras ----

void ExperimentDataVideoAnalysis::OnVideoSensorChanged(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    // The cast relies on camera rows being created as DataTreeWidgetItem. A sensor without a row
    // gives null, which the cast leaves null.
    auto* row = static_cast<DataTreeWidgetItem*>(mSensorRows.value(args.mSensor));
    if (!row)
        return;
    const QString name = args.mSensor->GetDeviceDisplayName();
    row->setText(0, name);
    row->SetPlainToolTip(0, name);
}

void ExperimentDataVideoAnalysis::OnVideoSensorAdded(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    // No row is created here. The handler acts on a sensor whose row was kept, as when an undo
    // brings the same object back, and shows its spacers again.
    if (QTreeWidgetItem* row = mSensorRows.value(args.mSensor))
        SetGroupSpacersHidden(row, false);
}

void ExperimentDataVideoAnalysis::OnVideoSensorConnected(
    Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs& args)
{
    if (QTreeWidgetItem* row = mSensorRows.value(args.mSensor))
        row->setText(0, args.mSensor->GetDeviceDisplayName());
}

void ExperimentDataVideoAnalysis::OnVideoSensorDisconnected(
    Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs& args)
{
    if (QTreeWidgetItem* row = mSensorRows.value(args.mSensor))
        row->setText(0, args.mSensor->GetDeviceDisplayName());
}

void ExperimentDataVideoAnalysis::OnVideoSensorRemoved(
    Korvel::IKorvel&, Korvel::VideoSensorRemovedEventArgs& args)
{
    // A sensor the hub keeps comes back on undo, the same object; one it deletes leaves no key
    // behind, so that its row's buttons do nothing and a later sensor at that address is new.
    if (args.mFlag || !args.mSensor)
        return;
    // The sensor has to leave mSensorRows, mRowSensors and mSensorButtons together, or a lookup in
    // one of them would still return the old pointer. The tree row itself is not deleted here.
    QTreeWidgetItem* row = mSensorRows.take(args.mSensor);
    if (!row)
        return;
    mRowSensors.remove(row);
    // erase() already returns the next position, so the iterator is advanced only when nothing was
    // erased. The loop runs to the end and drops every button mapped to this sensor.
    for (auto it = mSensorButtons.begin(); it != mSensorButtons.end();) {
        if (it.value() == args.mSensor)
            it = mSensorButtons.erase(it);
        else
            ++it;
    }
}

// ---- overlays and their tracked objects ----

void ExperimentDataVideoAnalysis::OnOverlayRegistered(IVideoOverlay* overlay)
{
    SubscribeOverlay(overlay, true);
    SetOverlayObjectsShown(overlay, true);
}

void ExperimentDataVideoAnalysis::OnOverlayUnregistered(IVideoOverlay* overlay)
{
    // An overlay that was not subscribed hides nothing. For a known one the objects are hidden
    // first and the handlers detached afterwards.
    if (!mOverlays.contains(overlay))
        return;
    SetOverlayObjectsShown(overlay, false);
    SubscribeOverlay(overlay, false);
}

void ExperimentDataVideoAnalysis::SetOverlayObjectsShown(IVideoOverlay* overlay, bool shown)
{
    // While its overlay is away an object cannot be edited: its row goes with the overlay.
    if (!overlay)
        return;
    // The dynamic_cast leads from the overlay's interface to the data-side interface by which
    // proxies are looked up.
    for (IOverlayTrackedObject* object : overlay->GetTrackedObjects()) {
        ExperimentDataVideoAnalysisObjectProxy* proxy
            = FindProxyByObject(dynamic_cast<ZData::IAnalysisObjectInfo*>(object));
        // An object removed before its overlay went away stays hidden when the overlay is
        // registered again; only a restore clears mFlag.
        if (!proxy || proxy->mFlag)
            continue;
        proxy->mObjectVisible = shown;
        // mObjectVisible is a plain field, so listeners learn of the change only through this
        // signal.
        emit proxy->SignalObjectVisibilityChanged(proxy);
    }
}

void ExperimentDataVideoAnalysis::SetTrackedObjectRemoved(IOverlayTrackedObject* object, bool removed)
{
    ExperimentDataVideoAnalysisObjectProxy* proxy
        = FindProxyByObject(dynamic_cast<ZData::IAnalysisObjectInfo*>(object));
    if (!proxy)
        return;
    // Both fields are set before the signal, so a listener sees the final state. Restoring shows
    // the object whatever its visibility was before the removal.
    proxy->mFlag = removed;
    proxy->mObjectVisible = !removed;
    emit proxy->SignalObjectVisibilityChanged(proxy);
}

void ExperimentDataVideoAnalysis::OnTrackedObjectRemoved(IOverlayTrackedObject* object)
{
    SetTrackedObjectRemoved(object, true);
}

void ExperimentDataVideoAnalysis::OnTrackedObjectRestored(IOverlayTrackedObject* object)
{
    SetTrackedObjectRemoved(object, false);
}

// ---- sources ----

void ExperimentDataVideoAnalysis::OnNameChanged(
    ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    // The row shows the name that the naming convention selects, so a change to another kind of
    // name leaves the label as it is. If the convention changes later, OnNamingConventionChanged
    // builds the label anew.
    if (args.mNameKind != source.GetNamingConvention())
        return;
    if (QTreeWidgetItem* row = RowOfSource(source))
        RefreshItemLabel(row, &source);
}

void ExperimentDataVideoAnalysis::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    if (QTreeWidgetItem* row = RowOfSource(source))
        RefreshItemLabel(row, &source);
}

void ExperimentDataVideoAnalysis::OnNamingConventionChanged(
    ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
{
    if (QTreeWidgetItem* row = RowOfSource(source))
        RefreshItemLabel(row, &source);
}

void ExperimentDataVideoAnalysis::OnShowMeasurementSymbolChanged(
    ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs&)
{
    if (QTreeWidgetItem* row = RowOfSource(source))
        RefreshItemLabel(row, &source);
}

void ExperimentDataVideoAnalysis::OnShowUnitsChanged(
    ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs&)
{
    if (QTreeWidgetItem* row = RowOfSource(source))
        RefreshItemLabel(row, mRowSources.value(row));
}

void ExperimentDataVideoAnalysis::OnVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    if (QTreeWidgetItem* row = RowOfSource(source))
        row->setHidden(!args.mNewVisible);
    // The source's entry in an open visibility menu follows it, through undo too.
    if (ZMenu* menu = mPopupAction ? GetPopupMenu() : nullptr) {
        // More than one entry may match, so the loop does not stop at the first. setChecked emits
        // no triggered signal and so starts no new visibility command.
        const QString id = source.GetEUID().toString();
        for (QAction* entry : menu->actions()) {
            if (entry->data().toString() == id)
                entry->setChecked(args.mNewVisible);
        }
    }
    // A hidden or shown row changes the height the tree needs, so the layout is told and a refit
    // requested.
    updateGeometry();
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::OnSourceChanged(ZData::IDataSource& source)
{
    QTreeWidgetItem* row = RowOfSource(source);
    if (!row)
        return;
    RefreshItemLabel(row, &source);
    QTreeWidgetItem* objectRow = row->parent();
    // A source row at top level has no parent, so the lookup finds no proxy and the handler stops
    // after refreshing the label.
    ExperimentDataVideoAnalysisObjectProxy* proxy = mRowProxies.value(objectRow);
    auto* measurement = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(&source);
    if (!proxy || !measurement)
        return;
    const QString channelName = measurement->GetObjectName();
    const QString objectName = proxy->mObject ? proxy->mObject->GetName() : QString();
    // If a measurement says "Cart" and the object is still "Ball", the object is renamed and its
    // row updated. When a second measurement then reports "Cart", the names agree, and the row is
    // updated again only if the proxy's text is not "Cart" yet. A proxy without an object counts
    // as having an empty name.
    if (channelName != objectName) {
        if (proxy->mObject)
            proxy->mObject->SetName(channelName);
    } else if (proxy->mText == objectName) {
        return;
    }
    UpdateObjectItem(objectRow, proxy);
}

void ExperimentDataVideoAnalysis::OnVideoDataSetAdded(
    ZData::IVideoDataSource& video, ZData::ZDataSetAddedEventArgs& args)
{
    // mSourceRows is keyed by the data source pointer, so the video interface has to be converted
    // before the lookup.
    QTreeWidgetItem* row = mSourceRows.value(video.GetVideoDataSourceInterface());
    if (row && args.mDataSet)
        AddDataSetItem(args.mDataSet, row, true);
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::OnMeasurementDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    QTreeWidgetItem* row = mSourceRows.value(&measurement);
    // A data set that already has a row must not get a second one when its event arrives.
    if (row && args.mDataSet && !GetDataSetItem(args.mDataSet))
        AddDataSetItem(args.mDataSet, row, true);
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::OnVideoDataSetDeleted(
    ZData::IVideoDataSource& video, ZData::ZDataSetDeletedEventArgs& args)
{
    // OnVideoDataSetUndeleted can only unhide a row that still exists, so the removal has to be
    // told whether the deletion can be undone.
    if (mSourceRows.contains(video.GetVideoDataSourceInterface()) && args.mDataInfo)
        RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::OnMeasurementDataSetDeleted(
    ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    // The measurement is not consulted: whether the data set has a row on this page decides alone.
    if (args.mDataInfo && GetDataSetItem(args.mDataInfo))
        RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::OnVideoDataSetUndeleted(
    ZData::IVideoDataSource&, ZData::ZDataSetUndeletedEventArgs& args)
{
    // Only an existing row is shown again; a data set whose row is gone is ignored and gets no new
    // one.
    if (QTreeWidgetItem* row = args.mDataSet ? GetDataSetItem(args.mDataSet) : nullptr)
        row->setHidden(false);
    FitHeightLater();
}

// ---- object rows ----

void ExperimentDataVideoAnalysis::SlotObjectVisibilityChanged(ExperimentDataVideoAnalysisObjectProxy* proxy)
{
    // The proxy's field is the source of truth and the row merely follows it, so this works the
    // same for commands, undo and overlay events.
    if (QTreeWidgetItem* row = mObjectRows.value(proxy))
        row->setHidden(!proxy->mObjectVisible);
    RefreshPopupChecks(proxy);
    FitHeightLater();
}

void ExperimentDataVideoAnalysis::SlotMeasurementVisibilityChanged(
    ExperimentDataVideoAnalysisObjectProxy* proxy)
{
    // A proxy without an object row is ignored, and neither the menu nor the height is touched.
    if (!mObjectRows.contains(proxy))
        return;
    // The sources' own visibility events hide and show their rows.
    RefreshPopupChecks(proxy);
    FitHeightLater();
}
