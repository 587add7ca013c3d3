/*
 * Connects the current page's displays to sensor or video data that arrives after a document was
 * loaded through an entry button. The loaded event sorts the button id into one of two waits,
 * which share the list of pending ids. A sensor wait ends once a suitable sensor reports and there
 * are displays to connect. A source wait gathers the ids of two video analysis sources and then
 * ends; the axes are set later, when OnVideoAnalysisCreated is called. StopWaiting gives up either
 * wait early.
 */
#include "CrossPlatform/pages/VNEntryButtonListener.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/app/ZDocumentLoadEventArgs.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QCoreApplication>

namespace {
constexpr int VideoAnalysisSourceType = 1009;
constexpr int VideoAnalysisGenericType = 6;

VelmarinDocument* ApplicationDocument()
{
    // Null under another kind of application object; the listener then has no document and hears
    // of no load.
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app ? app->GetDocument() : nullptr;
}
} // namespace

VNEntryButtonListener::VNEntryButtonListener(Workbook* workbook)
    : mWorkbook(workbook)
    , mDocument(ApplicationDocument())
{
    if (mDocument)
        mDocument->mLoaded.AddHandler(ZTwoArgDelegate(this, &VNEntryButtonListener::OnDocumentLoaded));
}

VNEntryButtonListener::~VNEntryButtonListener()
{
    // The host's destruction takes the remaining subscriptions away.
    mPendingIds.clear();
}

void VNEntryButtonListener::OnDocumentLoaded(VelmarinDocument&, ZDocumentLoadEventArgs& args)
{
    const int id = args.mEntryButtonID;
    // An id of neither kind starts no wait.
    if (IsDisplayEntryButtonId(id))
        ArmSensorWait(id);
    else if (IsVideoEntryButtonId(id))
        ArmSourcesWait(id);
}

void VNEntryButtonListener::BeginSensorWait(int entryId)
{
    mWaitingForSensor = true;
    mPendingIds.append(entryId);
}

void VNEntryButtonListener::ListenForSensors()
{
    if (OrvikHardware* hardware = OrvikHardware::AvailableInstance())
        hardware->OnSensorMeasurementsAdded.AddHandler(
            ZTwoArgDelegate(this, &VNEntryButtonListener::OnSensorReady));
}

void VNEntryButtonListener::StopListeningForSensors()
{
    if (OrvikHardware* hardware = OrvikHardware::AvailableInstance())
        hardware->OnSensorMeasurementsAdded.RemoveHandler(
            ZTwoArgDelegate(this, &VNEntryButtonListener::OnSensorReady));
    mWaitingForSensor = false;
}

void VNEntryButtonListener::ArmSensorWait(int entryId)
{
    BeginSensorWait(entryId);
    ListenForSensors();
}

void VNEntryButtonListener::ArmSourcesWait(int entryId)
{
    mWaitingForSources = true;
    mPendingIds.append(entryId);
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DataSourceAdded.AddHandler(
            ZTwoArgDelegate(this, &VNEntryButtonListener::OnDataSourceAdded));
}

void VNEntryButtonListener::StopListeningForSources()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DataSourceAdded.RemoveHandler(
            ZTwoArgDelegate(this, &VNEntryButtonListener::OnDataSourceAdded));
    mWaitingForSources = false;
}

void VNEntryButtonListener::OnSensorReady(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    HandleSensorReady(args.mSensor);
}

void VNEntryButtonListener::HandleSensorReady(Korvel::ISensor* sensor)
{
    // Sensors that are not the primary one on a wireless device are passed over, and the wait goes
    // on.
    if (!mWaitingForSensor || !sensor || !sensor->IsPrimaryOnWirelessDevice())
        return;
    // Video ids may be pending in the same list, so the first display id is searched for instead
    // of taking the front one.
    int taken = -1;
    for (int i = 0; i < mPendingIds.size() && taken < 0; ++i) {
        if (IsDisplayEntryButtonId(mPendingIds.at(i)))
            taken = i;
    }
    if (taken < 0)
        return;
    // Starts true so that a sensor with no default measurement still ends the wait, with no axis
    // changed.
    bool connected = true;
    for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
        if (measurement && measurement->IsDefaultMeas()) {
            connected = ConnectDisplays(measurement->GetEUID().toString(), QString());
            break;
        }
    }
    // With no page or no items to connect, the wait stays armed and a later sensor gets another
    // try.
    if (!connected)
        return;
    StopListeningForSensors();
    const int id = mPendingIds.takeAt(taken);
    RemoveFirstPending(id);
}

void VNEntryButtonListener::OnDataSourceAdded(ZData::IRepository&, ZData::ZDataSourceEventArgs& args)
{
    ZData::IDataSource* source = args.mSource;
    if (!mWaitingForSources || !source || source->GetSourceType() != VideoAnalysisSourceType
        || source->GetGenericType() != VideoAnalysisGenericType)
        return;
    mCollectedSources.append(source->GetEUID());
    // The first source is merely noted; with the second the count is 2 and the wait can end.
    if (mCollectedSources.size() != 2)
        return;
    for (int i = 0; i < mPendingIds.size(); ++i) {
        if (IsVideoEntryButtonId(mPendingIds.at(i))) {
            StopListeningForSources();
            mPendingIds.removeAt(i);
            return;
        }
    }
}

// A source removed since it was collected gives a null string, which makes ConnectDisplays leave
// that axis alone.
QString VNEntryButtonListener::LiveSourceId(const QUuid& euid) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->GetDataSource(euid) ? euid.toString() : QString();
}

void VNEntryButtonListener::OnVideoAnalysisCreated(IEmbeddableContent* movieDisplay)
{
    if (mCollectedSources.size() != 2)
        return;
    // Order of arrival decides the axis: the source added first goes to the horizontal axis, the
    // second to the vertical.
    const QString vertical = LiveSourceId(mCollectedSources.at(1));
    const QString horizontal = LiveSourceId(mCollectedSources.at(0));
    // The advisee is cleared only when the page had items to connect; otherwise the movie display
    // is not touched.
    if (ConnectDisplays(vertical, horizontal) && movieDisplay)
        movieDisplay->SetVideoAnalysisAdvisee(nullptr);
}

bool VNEntryButtonListener::StopWaiting(int entryId)
{
    // Display ids belong to the sensor wait and video ids to the source wait; an id of neither
    // kind, or a wait that is not running, answers false and changes nothing.
    if (IsDisplayEntryButtonId(entryId)) {
        if (!mWaitingForSensor)
            return false;
        StopListeningForSensors();
    } else {
        if (!IsVideoEntryButtonId(entryId) || !mWaitingForSources)
            return false;
        StopListeningForSources();
    }
    RemoveFirstPending(entryId);
    return true;
}

void VNEntryButtonListener::RemoveFirstPending(int entryId)
{
    const int index = mPendingIds.indexOf(entryId);
    if (index >= 0)
        mPendingIds.removeAt(index);
}

// Offers the sources to each item on the current page, a null id skipping its axis. True means
// that the page had items, not that one of them accepted a source.
bool VNEntryButtonListener::ConnectDisplays(const QString& verticalId, const QString& horizontalId)
{
    WorkbookPageContentScene* scene = mWorkbook ? mWorkbook->GetCurrentPageScene() : nullptr;
    if (!scene)
        return false;
    const QList<WorkbookItem*> items = scene->GetItems(Qt::AscendingOrder);
    for (WorkbookItem* item : items) {
        if (!verticalId.isNull())
            item->SetVerticalAxisSource(verticalId);
        if (!horizontalId.isNull())
            item->SetHorizontalAxisSource(horizontalId);
    }
    return !items.isEmpty();
}
