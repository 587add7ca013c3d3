/*
 * Turns the hardware's query about logged data into a posted event, so that the dialogs open after
 * the query has been answered and not inside it. The event finds the device again by name, asks
 * the user, then erases, disconnects or harvests; both kinds of harvest destination end in
 * StartHarvest. mState and mDeviceName hold the conversation from the query until
 * ResetConversation, which lets the next waiting device in. mInterface can become null whenever a
 * dialog runs, because ForgetInterface answers disconnections and removals meanwhile, so it is
 * tested again after the dialogs.
 */
#include "CrossPlatform/hardwaresetup/RemoteDataController.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/hardwaresetup/HarvestDataUndoCommand.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingDestinationDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingImportWarningDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingSetupDialog.h"
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/RegisteredEventTypes.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/WirelessDeviceInfo.h"
#include "hardware/manager/events/ConnectAndHarvestDataQueryEventArgs.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

namespace {
constexpr int HarvestProgressLabelText = 13049;
constexpr int HarvestProgressKeepConnectedText = 12984;
constexpr int HarvestProgressCancelText = 11745;
constexpr int HarvestHarvestedTitleText = 13050;
constexpr int HarvestHarvestedText = 13051;
constexpr int HarvestHarvestedRunText = 13052;
constexpr int HarvestStartTimeText = 13053;
constexpr int HarvestFailedTitleText = 13055;
constexpr int HarvestFailedText = 13056;
constexpr int HarvestFailedDetailText = 13057;
constexpr int HarvestCancelledTitleText = 13058;
constexpr int HarvestCancelledText = 13059;
constexpr int HarvestCancelledDetailText = 13060;
constexpr int HarvestDataKeptText = 42071;
constexpr int HarvestRunNameText = 10164;
constexpr int HarvestOpenCaptionText = 10402;
constexpr int HarvestOpenFilterText = 10404;
constexpr int HarvestQuickStartOrigin = 4;
constexpr int HarvestRemoteLoggingEntry = 10;
// How long a device let go by the opening of another experiment may take to be back.
constexpr int HarvestReconnectMs = 10000;

QString HarvestText(int id)
{
    return ZResourceManager::GetString(id);
}

// Carries the full name of the device, never its interface: the interface may be gone on delivery.
class HarvestDataEvent : public QEvent
{
public:
    // The type id is the one RemoteDataController::event tests before its static cast, so no other
    // event class may be posted to the controller under that id.
    explicit HarvestDataEvent(const QString& deviceName)
        : QEvent(RegisteredEventTypes::HarvestDataEvent())
        , mDeviceName(deviceName)
    {
    }

    QString mDeviceName;
};

// The device's own full name; the interface's device name is only its model for some kinds.
QString FullName(Korvel::IInterface* iface)
{
    // No interface gives an empty name, which FindByFullName and the query handler both treat as
    // no device.
    if (!iface)
        return QString();
    const QString name = GetDeviceDisplayName(iface);
    return name.isEmpty() ? iface->GetDeviceName() : name;
}

// One file however its path is written: "./", "..", links and doubled separators aside.
bool IsSameFile(const QString& first, const QString& second)
{
    // An empty path matches nothing, not even another empty one, so a document without a path is
    // not taken for the file asked for.
    if (first.isEmpty() || second.isEmpty())
        return false;
    const QFileInfo a(first);
    const QFileInfo b(second);
    const QString canonicalA = a.canonicalFilePath();
    const QString canonicalB = b.canonicalFilePath();
    // A canonical path is empty for a file that does not exist, so links are resolved only when
    // both files are there. Otherwise the cleaned absolute paths are compared as text:
    // "/data/a/../run" and "/data/run" still match, two links to one place do not.
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// The connected interface of a device by its full name.
Korvel::IInterface* FindByFullName(const QString& name)
{
    // Searches the hub's present list on each call, so the result is current but must not be kept
    // across an event loop without ForgetInterface watching it. The first match wins.
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub || name.isEmpty())
        return nullptr;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (iface && FullName(iface) == name)
            return iface;
    }
    return nullptr;
}

// The name the scan lists the device under; empty for a device without a radio link.
QString ScanName(Korvel::IInterface* iface)
{
    // This name serves the scan and Connect, while the full name serves FindByFullName; the two
    // may differ, so Reconnect needs both.
    OrvikBLEDriver* driver = iface ? iface->GetBleDriver() : nullptr;
    return driver ? driver->GetCachedName() : QString();
}

// The wireless device of the full name connected again through the scan, its sensors in place: the
// opening of another experiment resets the hardware, and only USB devices are bound again by the load.
// Null when the scan no longer lists it or it is not back in time.
Korvel::IInterface* Reconnect(const QString& name, const QString& scanName)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub || name.isEmpty())
        return nullptr;
    // A device the hub still lists, or has bound again itself, is returned at once without a scan.
    if (Korvel::IInterface* iface = FindByFullName(name))
        return iface;
    // Without a scan name the list stays empty, so the search below fails and the result is null.
    QVector<WirelessDeviceInfo> devices;
    if (!scanName.isEmpty())
        hub->GetAvailableDevices(nullptr, devices);
    // The scan may still count it as connected: no interface holds it any more.
    const auto found = std::find_if(devices.cbegin(), devices.cend(),
        [&scanName](const WirelessDeviceInfo& device) { return device.mName == scanName; });
    if (found == devices.cend()) {
        qWarning().noquote() << "RemoteDataController :" << name << "is not in range after the open";
        return nullptr;
    }
    Korvel::IInterface* iface
        = hub->CreateWirelessInterface(found->mType, found->mSubtype, scanName, true, true);
    if (!iface || !iface->Connect(scanName)) {
        qWarning().noquote() << "RemoteDataController : could not connect" << name << "again";
        // An interface that is already in use is left to the hub; one created in vain is taken out
        // again, so that it does not stay listed without a link.
        if (iface && !iface->IsInUse())
            hub->RemoveInterface(iface, true, true);
        return nullptr;
    }
    // Its sensors come with the connection polls; the device's answers arrive meanwhile.
    const QDeadlineTimer deadline(HarvestReconnectMs);
    while (!deadline.hasExpired()) {
        hub->PollForConnections();
        // Looked up afresh in each round, because polling may remove or replace the interface; the
        // pointer from before the loop is not used again.
        Korvel::IInterface* back = FindByFullName(name);
        // Being listed is not enough: StartHarvest hands GetSensors() to the transfer, so the
        // device must be connected and have its sensors first.
        if (back && back->IsConnected() && !back->GetSensors().isEmpty())
            return back;
        // Lets pending events run for up to 50 ms a round. User input is held back, not lost, so
        // that no click starts another action halfway through the reconnection.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
    qWarning().noquote() << "RemoteDataController :" << name << "was not back in" << HarvestReconnectMs
                         << "ms";
    return nullptr;
}

// The logging start is read as milliseconds since the epoch and shown in local time; 86400000
// stands for one day after the start of 1970 UTC.
QString StartTimeOf(Korvel::IInterface* iface)
{
    const qint64 ms = iface ? qint64(iface->GetLoggingStartTime()) : 0;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(ZResourceManager::GetLongDateTimeFormat());
}

// Drops the device's link now; an interface without one of its own is left to its next poll.
void Disconnect(Korvel::IInterface* iface)
{
    // The cast of a null pointer gives null, so a call without an interface falls through both
    // branches and does nothing.
    if (auto* wireless = dynamic_cast<BLEInterface*>(iface))
        wireless->ConnectToHardware(QString());
    else if (iface)
        iface->RequestDisconnect();
}

// Offers only Ok and ignores the answer. The device may leave while the message is open, so a
// caller that goes on using mInterface must test it again.
void Tell(const QString& id, ZAskKind::Enum kind, const QString& title, const QString& text, QObject* parent)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = kind;
    request.mTitle = title;
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    request.mParent = parent;
    IUserAsker::Instance().Ask(request);
}
} // namespace

// Hardware events do not arrive until SubscribeHardwareEvents is called; the constructor only
// remembers the window.
RemoteDataController::RemoteDataController(QObject* parent)
    : QObject(parent)
    , mMainWindow(qobject_cast<MainWindow*>(parent))
{
}

MainWindow* RemoteDataController::GetMainWindow() const
{
    // The static cast holds because the constructor stores nothing but the result of a cast to
    // MainWindow; the pointer turns null by itself when the window is destroyed.
    return static_cast<MainWindow*>(mMainWindow.data());
}

RemoteDataController::~RemoteDataController()
{
    // The hub's handlers point at this object, so they must be gone before it is, or the next
    // hardware event would call into freed memory.
    UnsubscribeHardwareEvents();
    SubscribeProgress(false);
    // The dialogs are not children of the controller, so they are removed here. Deletion is
    // deferred because a dialog may still be inside its own event loop.
    for (QDialog* dialog :
        std::initializer_list<QDialog*> { mSetupDialog, mImportWarningDialog, mDestinationDialog }) {
        if (dialog)
            dialog->deleteLater();
    }
}

void RemoteDataController::SubscribeHardwareEvents()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    // The flag makes repeated calls harmless: a second one adds no second set of handlers, which
    // would answer each query twice.
    if (!hub || mSubscribed)
        return;
    hub->OnConnectAndHarvestDataQuery.AddHandler(
        ZTwoArgDelegate(this, &RemoteDataController::OnConnectAndHarvestDataQuery));
    hub->OnInterfaceDisconnected.AddHandler(
        ZTwoArgDelegate(this, &RemoteDataController::OnInterfaceDisconnected));
    hub->OnInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &RemoteDataController::OnInterfaceRemoved));
    mSubscribed = true;
}

void RemoteDataController::UnsubscribeHardwareEvents()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    // The delegates are not kept, so equal ones are built from the same object and methods to name
    // the handlers to remove.
    if (hub && mSubscribed) {
        hub->OnConnectAndHarvestDataQuery.RemoveHandler(
            ZTwoArgDelegate(this, &RemoteDataController::OnConnectAndHarvestDataQuery));
        hub->OnInterfaceDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &RemoteDataController::OnInterfaceDisconnected));
        hub->OnInterfaceRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &RemoteDataController::OnInterfaceRemoved));
    }
    mSubscribed = false;
}

void RemoteDataController::SubscribeProgress(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    // A request for the present state does nothing. EndProgress relies on this, as it can run from
    // the progress handler and again when StartHarvest returns from the transfer.
    if (!hub || subscribe == mProgressSubscribed)
        return;
    const ZTwoArgDelegate progress(this, &RemoteDataController::OnHarvestDataProgress);
    if (subscribe)
        hub->OnHarvestDataProgress.AddHandler(progress);
    else
        hub->OnHarvestDataProgress.RemoveHandler(progress);
    mProgressSubscribed = subscribe;
}

void RemoteDataController::ShowSetupDialog()
{
    // Only one set-up dialog exists at a time; an earlier one is deleted at once, and deleting a
    // null pointer is harmless.
    delete mSetupDialog.data();
    auto* dialog = new RemoteLoggingSetupDialog(GetDialogParent());
    mSetupDialog = dialog;
    connect(dialog, &QDialog::finished, this, &RemoteDataController::OnRemoteLoggingConfigDialogFinished);
    // Returns immediately, unlike the dialogs run through IUserAsker; the end is reported by the
    // finished signal connected above.
    dialog->open();
}

void RemoteDataController::OnRemoteLoggingConfigDialogFinished(int)
{
    // This runs inside the dialog's own signal, so the dialog may only be deleted later. The
    // pointer is cleared now, so that it no longer counts as open.
    if (mSetupDialog)
        mSetupDialog->deleteLater();
    mSetupDialog = nullptr;
}

void RemoteDataController::OnConnectAndHarvestDataQuery(
    Korvel::IKorvel&, Korvel::ConnectAndHarvestDataQueryEventArgs& args)
{
    const QString name = FullName(args.mInterface);
    // Keep the connection in every case: the harvest itself runs from the posted conversation.
    const bool erase = args.mOption;
    args.mConnect = true;
    args.mHarvest = false;
    args.mOption = false;
    // A device without a name could not be found again when the event is delivered, so no
    // conversation starts, though the connection is still kept.
    if (name.isEmpty()) {
        qWarning().noquote() << "RemoteDataController : logged data on a device without a name";
        return;
    }
    if (mState == Idle) {
        // Set before the event is posted, so that a query arriving before its delivery joins the
        // waiting list instead of starting a second conversation.
        mState = QueryPending;
        mDeviceName = name;
        // Holds only until the destination dialog is accepted, whose own erase choice replaces it.
        mEraseLoggedData = erase;
        QCoreApplication::postEvent(this, new HarvestDataEvent(name));
        return;
    }
    // The same device again (a reconnection during the conversation) is already being asked about.
    if (name != mDeviceName && !mWaitingDevices.contains(name)) {
        qDebug().noquote() << "RemoteDataController : logged data on" << name << "asked about later";
        // Each device waits at most once: while A is asked about, queries of B, C and B again
        // leave the list at B, C.
        mWaitingDevices.append(name);
    }
}

bool RemoteDataController::event(QEvent* event)
{
    if (event->type() != RegisteredEventTypes::HarvestDataEvent())
        return QObject::event(event);
    // Returns only when the whole conversation is over, harvest included. mState stays
    // QueryPending until near its end, so no second conversation event is posted from the loops
    // within.
    AskAboutLoggedData(static_cast<HarvestDataEvent*>(event)->mDeviceName);
    if (mSetupDialog)
        mSetupDialog->deleteLater();
    mSetupDialog = nullptr;
    // Must come after AskAboutLoggedData, which has set the state back to Idle; otherwise the next
    // device would not be taken.
    AskAboutWaitingDevice();
    return true;
}

// Runs one conversation from the device's name to the reset. Both early returns reset as well,
// because a state left at QueryPending would make all later queries wait without end.
void RemoteDataController::AskAboutLoggedData(const QString& deviceName)
{
    mInterface = FindByFullName(deviceName);
    if (!mInterface) {
        qDebug().noquote() << "RemoteDataController :" << deviceName << "left before it was asked about";
        ResetConversation();
        return;
    }
    auto* dialog = new RemoteLoggingImportWarningDialog(StartTimeOf(mInterface), GetMainWindow());
    mImportWarningDialog = dialog;
    // Runs a nested event loop, during which ForgetInterface may clear mInterface and end the
    // dialog; hence the second test below.
    const int result = IUserAsker::Instance().RunDialog(dialog);
    if (mImportWarningDialog)
        mImportWarningDialog->deleteLater();
    mImportWarningDialog = nullptr;
    if (!mInterface) {
        qDebug().noquote() << "RemoteDataController :" << deviceName << "left while asked about";
        ResetConversation();
        return;
    }
    switch (result) {
    case RemoteLoggingImportWarningDialog::DownloadData:
        ChooseDestinationAndHarvest();
        break;
    case RemoteLoggingImportWarningDialog::EraseData:
        EraseLoggedData();
        break;
    // Leaving the data and closing the dialog both end here: the query kept the connection, so it
    // is given up now and the data stay on the device.
    default:
        mInterface->RequestDisconnect();
        break;
    }
    // Cleared before the reset, so that a later disconnection of this device is no longer taken as
    // part of a conversation.
    mInterface = nullptr;
    ResetConversation();
}

void RemoteDataController::EraseLoggedData()
{
    // StopDataLogging is the step that erases; the calibration is restored with true only after it
    // has succeeded. On failure the user is told that the data are still there.
    if (mInterface && mInterface->StopDataLogging()) {
        mInterface->RestoreUserCalibration(true);
        return;
    }
    qWarning().noquote() << "RemoteDataController : the logged data of" << mDeviceName << "were not erased";
    ReportDataKept(HarvestFailedTitleText);
}

// Puts mDeviceName into the text, so it has to be called before ResetConversation clears the name.
void RemoteDataController::ReportDataKept(int titleId)
{
    Tell(QStringLiteral("LoggedDataKept"), ZAskKind::Warning, HarvestText(titleId),
        HarvestText(HarvestDataKeptText).arg(mDeviceName), GetMainWindow());
}

void RemoteDataController::ChooseDestinationAndHarvest()
{
    auto* dialog = new RemoteLoggingDestinationDialog(GetDialogParent());
    mDestinationDialog = dialog;
    // Quick starts are offered only while the current page shows a start screen; without a
    // workbook, scene or start screen the dialog keeps its own entries.
    if (mMainWindow && GetMainWindow()->GetWorkbook()) {
        WorkbookPageContentScene* scene = GetMainWindow()->GetWorkbook()->GetCurrentPageScene();
        if (WorkbookPageEmptyStartup* start = scene ? scene->GetStartScreen() : nullptr) {
            QVector<QuickStartEntry> quickStarts;
            start->CollectQuickStartEntries(quickStarts);
            dialog->AddQuickStarts(quickStarts);
        }
    }
    const int result = IUserAsker::Instance().RunDialog(dialog);
    // The selection is copied out while the dialog still exists, since the dialog is given up just
    // below. If the dialog or the device has gone, a default entry stands in and is not used.
    const bool present = mDestinationDialog && mInterface;
    const RemoteDestinationEntry selection = present
        ? static_cast<RemoteLoggingDestinationDialog*>(mDestinationDialog.data())->GetSelection()
        : RemoteDestinationEntry();
    if (mDestinationDialog)
        mDestinationDialog->deleteLater();
    mDestinationDialog = nullptr;
    if (!present) {
        qDebug().noquote() << "RemoteDataController :" << mDeviceName << "left during the destination choice";
        return;
    }
    // Stays false after a cancelled dialog, an empty path, a failed open or a broken transfer; in
    // these cases the device is disconnected at the end.
    bool ok = false;
    if (result == QDialog::Accepted) {
        mEraseLoggedData = selection.mEraseLoggedData;
        switch (selection.mType) {
        case DestinationType::CurrentExperiment:
            ok = StartHarvest(mEraseLoggedData);
            break;
        case DestinationType::OpenFile: {
            ZFileRequest request;
            request.mId = QStringLiteral("HarvestIntoFile");
            request.mTitle = HarvestText(HarvestOpenCaptionText);
            request.mFilter = HarvestText(HarvestOpenFilterText);
            request.mParent = GetMainWindow();
            ok = HarvestIntoFile(IUserAsker::Instance().ChooseOpenFile(request));
            break;
        }
        case DestinationType::QuickStart:
            ok = HarvestIntoFile(selection.mPath);
            break;
        }
    }
    if (!ok && mInterface)
        Disconnect(mInterface);
}

// The result tells the caller whether the device is dealt with, not whether data arrived: false
// asks it to disconnect.
bool RemoteDataController::HarvestIntoFile(const QString& path)
{
    if (path.isEmpty() || !mMainWindow)
        return false;
    const QString name = mDeviceName;
    // Has to be read before the file is opened, because the opening can take away the interface
    // that knows this name.
    const QString scanName = ScanName(mInterface);
    GetMainWindow()->DoFileOpen(path, HarvestQuickStartOrigin, HarvestRemoteLoggingEntry);
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    const VelmarinDocument* document = app ? app->GetDocument() : nullptr;
    // Success is judged by the file the application now holds: if the current document is still
    // another one, nothing is harvested into it.
    if (!document || !IsSameFile(document->GetFilePath(), path)) {
        qWarning().noquote() << "RemoteDataController : could not open" << path << "for the logged data";
        return false;
    }
    // Opening an experiment lets the wireless devices go: the harvested one is connected again.
    mInterface = Reconnect(name, scanName);
    if (!mInterface) {
        ReportDataKept(HarvestFailedTitleText);
        // True although nothing was harvested: the user has been told and there is no interface
        // left to disconnect.
        return true;
    }
    return StartHarvest(mEraseLoggedData);
}

// Transfers into a new run and then settles the device. False means that no run was kept; true
// means the run is there, even if the erasing afterwards failed.
bool RemoteDataController::StartHarvest(bool erase)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control || !mInterface)
        return false;
    SubscribeProgress(true);
    ZNumberedObjectID run;
    // Returns when the transfer is over; until then OnHarvestDataProgress is called from within it
    // and can cancel it. The number of the run comes back in run.
    const bool ok = control->StartHarvestingData(mInterface->GetSensors(), run, false);
    // Called whatever the result, so that neither the progress dialog nor the subscription
    // outlives the transfer.
    EndProgress();
    if (!ok) {
        // A cancelled or failed transfer may leave its run behind, partly filled: nothing of it is kept.
        if (run.GetNumber() > 0 && control->GetRuns().contains(run.GetNumber())) {
            qDebug().noquote() << "RemoteDataController : run" << run.GetNumber()
                               << "of a broken harvest removed";
            control->DeleteRun(run, false, 0, QUuid());
        }
        return false;
    }
    const QString runName = HarvestText(HarvestRunNameText).arg(QString::number(run.GetNumber()));
    // Pushed only after a complete transfer, so that a deleted run leaves no undo step behind.
    ZUndoStack::PushOn(ZUndoStack::Instance(), new HarvestDataUndoCommand(run));
    const QString message = HarvestText(HarvestHarvestedText) + QLatin1Char('\n')
        + HarvestText(HarvestHarvestedRunText).arg(runName) + QLatin1Char('\n')
        + HarvestText(HarvestStartTimeText).arg(StartTimeOf(mInterface));
    Tell(QStringLiteral("LoggedDataHarvested"), ZAskKind::Information, HarvestText(HarvestHarvestedTitleText),
        message, GetMainWindow());
    if (!mInterface) {
        qDebug().noquote() << "RemoteDataController :" << mDeviceName << "left after the harvest";
        return true;
    }
    if (!erase) {
        // The data stay on the device, so logging is not stopped and the calibration is restored
        // with false; after an erase it is restored with true.
        mInterface->RestoreUserCalibration(false);
        return true;
    }
    if (mInterface->StopDataLogging()) {
        mInterface->RestoreUserCalibration(true);
        return true;
    }
    qWarning().noquote() << "RemoteDataController : the logged data of" << mDeviceName << "were not erased";
    ReportDataKept(HarvestFailedTitleText);
    return true;
}

void RemoteDataController::OnHarvestDataProgress(Korvel::IKorvel&, Korvel::HarvestDataProgressEventArgs& args)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    // The hub reports for any device, so notices of one other than the conversation's are ignored.
    if (!workspace || !mInterface || args.mInterface != mInterface)
        return;
    // A negative percentage marks the start and opens the dialog; values from 0 upwards move it,
    // so 40 sets the bar to 40 of 100.
    if (args.mPercent < 0) {
        mProgress = workspace->ShowProgress(
            true, HarvestText(HarvestProgressLabelText), HarvestText(HarvestProgressCancelText));
        if (auto* progress = qobject_cast<QProgressDialog*>(mProgress.data())) {
            progress->setRange(0, 100);
            progress->setWindowFlags(progress->windowFlags() | Qt::WindowStaysOnTopHint);
            // By default the dialog would reset and hide itself at 100. Both are switched off, so
            // that EndProgress alone decides when it goes.
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            // Shown at once instead of after Qt's default delay of four seconds.
            progress->setMinimumDuration(0);
        }
    }
    auto* progress = qobject_cast<QProgressDialog*>(mProgress.data());
    if (!progress)
        return;
    if (args.mPercent >= 0) {
        progress->setValue(args.mPercent);
        progress->setLabelText(HarvestText(HarvestProgressLabelText) + QStringLiteral("\n\n")
            + HarvestText(HarvestProgressKeepConnectedText));
        progress->adjustSize();
        // The transfer holds the main thread: show each step now.
        progress->repaint();
    }
    // Cancelling is tested first, so that a transfer that is cancelled and reported as failed
    // gives one message, not two. The answer goes back through mCancel.
    if (progress->wasCanceled()) {
        args.mCancel = true;
        // Ends the subscription before the warning opens its loop, so that no further notice
        // reaches this handler for the same transfer.
        EndProgress();
        ShowWarning(HarvestCancelledTitleText, HarvestCancelledText, HarvestCancelledDetailText);
    } else if (args.mFailed) {
        EndProgress();
        ShowWarning(HarvestFailedTitleText, HarvestFailedText, HarvestFailedDetailText);
    } else if (args.mFinished) {
        EndProgress();
    }
}

void RemoteDataController::EndProgress()
{
    SubscribeProgress(false);
    // The workspace's progress is hidden only if this harvest has shown one. A second call finds
    // mProgress null and does nothing.
    if (mProgress)
        if (IWorkspace* workspace = GetCurrentWorkspace())
            workspace->HideProgress();
    mProgress = nullptr;
}

void RemoteDataController::ShowWarning(int titleId, int textId, int detailId)
{
    Tell(QStringLiteral("LoggedDataNotHarvested"), ZAskKind::Warning, HarvestText(titleId),
        HarvestText(textId) + QLatin1Char(' ') + HarvestText(detailId), GetMainWindow());
}

// If a removal follows for the same device, ForgetInterface finds mInterface already null and
// returns.
void RemoteDataController::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    ForgetInterface(args.mInterface);
}

void RemoteDataController::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    ForgetInterface(args.mInterface);
}

void RemoteDataController::ForgetInterface(Korvel::IInterface* iface)
{
    if (!iface || iface != mInterface)
        return;
    // Cleared before the dialogs are ended, so that all code running because of done() already
    // sees the device as gone.
    mInterface = nullptr;
    // Ends the open question; the waiting step then finds the device gone.
    if (mImportWarningDialog)
        mImportWarningDialog->done(RemoteLoggingImportWarningDialog::LeaveData);
    if (mDestinationDialog)
        mDestinationDialog->done(QDialog::Rejected);
}

// Leaves mWaitingDevices alone, because those devices are still to be asked about.
void RemoteDataController::ResetConversation()
{
    mState = Idle;
    mDeviceName.clear();
    mEraseLoggedData = false;
}

void RemoteDataController::AskAboutWaitingDevice()
{
    // Posting sets the state to QueryPending and so ends the loop after one device. With B and C
    // waiting and B gone, B is dropped, C gets its event and the list is empty.
    while (mState == Idle && !mWaitingDevices.isEmpty()) {
        const QString name = mWaitingDevices.takeFirst();
        if (!FindByFullName(name))
            continue;
        mState = QueryPending;
        mDeviceName = name;
        QCoreApplication::postEvent(this, new HarvestDataEvent(name));
    }
}
