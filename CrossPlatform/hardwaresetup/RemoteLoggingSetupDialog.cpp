/*
 * Runs two device lists side by side and carries a chosen device from the click to its
 * configuration or to the harvest. A list first reports that it is about to connect, which records
 * the pending name and kind and pauses the scan; the hub's announcement is then matched against
 * that record. A configurable device goes on to SlotLaunchConfigDialog through a queued signal,
 * while a downloadable one ends the dialog. The pending record, mConnectedInterface and
 * mConfiguredInterface are the state these handlers share, and a disconnection may empty them
 * while the configuration is open.
 */
#include "CrossPlatform/hardwaresetup/RemoteLoggingSetupDialog.h"

#include "CrossPlatform/hardwaresetup/RemoteLoggingConfigDialog.h"
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/BleSensorListWidget.h"
#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"
#include "CrossPlatform/sensorsetup/SensorSettingSnapshot.h"
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int SetupOkText = 10072;
constexpr int SetupTitleText = 13336;
constexpr int SetupConfigurableTitle = 42004;
constexpr int SetupDownloadableTitle = 42005;
constexpr int SetupConfigurableEmpty = 42006;
constexpr int SetupDownloadableEmpty = 42007;
// The text holds a place for the device's name, filled in by FinishUnavailable.
constexpr int SetupUnavailableText = 42036;
constexpr int SetupNoticeTitleText = 13032;
constexpr int SetupWidth = 400;
constexpr int SetupHeight = 300;
constexpr int SetupSpacing = 12;

} // namespace

RemoteLoggingSetupDialog::RemoteLoggingSetupDialog(QWidget* parent)
    : QDialog(parent)
    , mScanner(ExperimentSetupBLEScanner::Instance())
    , mScan(std::make_unique<BLEScanRequest>(ExperimentSetupBLEScanner::Instance()))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RemoteLoggingSetupDialog"));
    resize(SetupWidth, SetupHeight);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mButtonBox = new QDialogButtonBox(Qt::Horizontal, this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setCenterButtons(true);
    mButtonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    mButtonBox->setStandardButtons(QDialogButtonBox::Ok);
    mButtonBox->button(QDialogButtonBox::Ok)->setText(ZResourceManager::GetString(SetupOkText));
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &RemoteLoggingSetupDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &RemoteLoggingSetupDialog::SlotReject);

    mConfigurableList = new BleSensorListWidget(
        this, BleSensorListWidget::IncludeConnectedDevices | BleSensorListWidget::IncludeLoggingInterfaces);
    mConfigurableList->SetTitleText(ZResourceManager::GetString(SetupConfigurableTitle));
    mConfigurableList->SetEmptyText(ZResourceManager::GetString(SetupConfigurableEmpty));
    connect(mConfigurableList, &BleSensorListWidget::AboutToConnect, this,
        &RemoteLoggingSetupDialog::OnConfigurableAboutToConnect);
    connect(mConfigurableList, &BleSensorListWidget::ConnectFinished, this,
        &RemoteLoggingSetupDialog::OnConfigurableConnectFinished);
    connect(mConfigurableList, &BleSensorListWidget::Clicked, this,
        &RemoteLoggingSetupDialog::OnConfigurableClicked);
    // Queued, so the list's or the hub's handler returns before the configuration opens its own
    // event loop. The queue also keeps its own copy of the name, which stays good when the pending
    // name is cleared meanwhile.
    connect(this, &RemoteLoggingSetupDialog::LaunchConfigDialog, this,
        &RemoteLoggingSetupDialog::SlotLaunchConfigDialog, Qt::QueuedConnection);

    mDownloadableList = new BleSensorListWidget(
        this, BleSensorListWidget::IncludeConnectedDevices | BleSensorListWidget::LoggedDataDevicesOnly);
    mDownloadableList->SetTitleText(ZResourceManager::GetString(SetupDownloadableTitle));
    mDownloadableList->SetEmptyText(ZResourceManager::GetString(SetupDownloadableEmpty));
    connect(mDownloadableList, &BleSensorListWidget::AboutToConnect, this,
        &RemoteLoggingSetupDialog::OnDownloadableAboutToConnect);
    connect(mDownloadableList, &BleSensorListWidget::ConnectFinished, this,
        &RemoteLoggingSetupDialog::OnDownloadableConnectFinished);
    connect(mDownloadableList, &BleSensorListWidget::Clicked, this,
        &RemoteLoggingSetupDialog::OnDownloadableClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(SetupSpacing);
    layout->addWidget(mConfigurableList);
    layout->addWidget(mDownloadableList);
    layout->addWidget(mButtonBox);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    Subscribe(true);
    setWindowTitle(ZResourceManager::GetString(SetupTitleText));
}

// The lists are child widgets, deleted by the base class only after this class's members are gone.
// Cutting their connections here keeps a late signal from reaching a half-destroyed dialog.
RemoteLoggingSetupDialog::~RemoteLoggingSetupDialog()
{
    Subscribe(false);
    disconnect(mConfigurableList, nullptr, this, nullptr);
    disconnect(mDownloadableList, nullptr, this, nullptr);
}

// Adding and removing build the same delegates from the same object and methods, so a handler
// added in one branch needs its counterpart in the other. The scanner is held by a QPointer and
// may already be gone when the destructor comes here.
void RemoteLoggingSetupDialog::Subscribe(bool subscribe)
{
    const ZTwoArgDelegate connected(this, &RemoteLoggingSetupDialog::OnInterfaceConnected);
    const ZTwoArgDelegate disconnected(this, &RemoteLoggingSetupDialog::OnInterfaceDisconnected);
    const ZOneArgDelegate timeout(this, &RemoteLoggingSetupDialog::OnScanTimeout);
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        if (subscribe) {
            hub->OnInterfaceConnected.AddHandler(connected);
            hub->OnInterfaceDisconnected.AddHandler(disconnected);
        } else {
            hub->OnInterfaceConnected.RemoveHandler(connected);
            hub->OnInterfaceDisconnected.RemoveHandler(disconnected);
        }
    }
    if (mScanner) {
        if (subscribe)
            mScanner->ScanTimeout.AddHandler(timeout);
        else
            mScanner->ScanTimeout.RemoveHandler(timeout);
    }
}

// Forgets the awaited device and lets the scan go on. It leaves mConnectedInterface alone, so
// callers that give up the device empty that themselves. The name is wiped too: whoever still
// needs it must copy it first.
void RemoteLoggingSetupDialog::ClearPending()
{
    mPendingKind = NoPending;
    mPendingDeviceName.clear();
    mScan->Resume();
}

void RemoteLoggingSetupDialog::SlotAccept()
{
    accept();
}

void RemoteLoggingSetupDialog::SlotReject()
{
    reject();
}

// The scan request follows visibility, not lifetime: each hide() in this class also stops the scan
// through hideEvent.
void RemoteLoggingSetupDialog::showEvent(QShowEvent*)
{
    mScan->Start();
}

void RemoteLoggingSetupDialog::hideEvent(QHideEvent*)
{
    mScan->Stop();
}

// Tries three sources in turn: the pending row's interface if it is the announced one, then the
// announced interface if its name matches, then a connected logger of the pending name. The last
// step can succeed even when the announcement was for another device.
Korvel::IInterface* RemoteLoggingSetupDialog::PendingInterface(Korvel::IInterface* announced) const
{
    BleSensorListWidget* list = mPendingKind == DownloadablePending ? mDownloadableList : mConfigurableList;
    BleSensorListItem* row = list->FindRow(mPendingDeviceName);
    Korvel::IInterface* iface = row ? row->GetInterface() : nullptr;
    if (iface && iface == announced)
        return iface;
    if (announced && GetDeviceDisplayName(announced) == mPendingDeviceName)
        return announced;
    return FindLoggingInterfaceByName(mPendingDeviceName);
}

void RemoteLoggingSetupDialog::FinishUnavailable(const QString& deviceName)
{
    qWarning().noquote() << "RemoteLoggingSetupDialog : no connected logging device" << deviceName
                         << "to configure; the set-up ends";
    ZAskRequest notice;
    notice.mId = QStringLiteral("RemoteLoggingDeviceUnavailable");
    notice.mKind = ZAskKind::Warning;
    notice.mTitle = ZResourceManager::GetString(SetupNoticeTitleText);
    notice.mText = ZResourceManager::GetString(SetupUnavailableText).arg(deviceName);
    notice.mButtons = ZAskButton::Ok;
    // The notice does not take this dialog as its parent, since SlotLaunchConfigDialog has hidden
    // it before coming here.
    notice.mParent = GetDialogParent();
    IUserAsker::Instance().Ask(notice);
    // Ends only after the notice is answered, so the owner hears of the end once the user has read
    // why.
    done(0);
}

// Reached by a click on a list row or by the hub's announcement. Only the announcement sets
// mConnectedInterface; after a plain click the interface is looked up by name.
void RemoteLoggingSetupDialog::SlotLaunchConfigDialog(const QString& deviceName)
{
    hide();
    // The device this dialog just connected, else the connected logger of that name.
    Korvel::IInterface* iface
        = mConnectedInterface ? mConnectedInterface : FindLoggingInterfaceByName(deviceName);
    const QVector<OrvikSensor*> sensors = LoggingSensorsOf(iface);
    if (!iface || sensors.isEmpty()) {
        mConnectedInterface = nullptr;
        ClearPending();
        FinishUnavailable(deviceName);
        return;
    }
    // Taken before the configuration opens, because the user's changes there must be undone if it
    // is cancelled or the logging does not start.
    const SensorSettingSnapshot snapshot = SensorSettingSnapshot::Take(sensors);
    // Serves as a sign of life while the configuration runs its own event loop:
    // OnInterfaceDisconnected empties it when this device goes. The local iface would still hold
    // the old address then, so the member is what must be tested afterwards.
    mConfiguredInterface = iface;
    int result = 0;
    {
        // The inner block destroys the configuration dialog before done() tells the owner that the
        // set-up has finished.
        RemoteLoggingConfigDialog dialog(iface, GetDialogParent());
        result = IUserAsker::Instance().RunDialog(&dialog);
        if (!mConfiguredInterface) {
            // The device went while its configuration was open: nothing to restore or disconnect.
            result = -1;
        } else if (result == QDialog::Accepted) {
            hide();
            // Starting needs the configuration dialog still alive, as it does the work. A failed
            // start puts the sensor settings back but, unlike a cancelled configuration, does not
            // touch the connection.
            result = dialog.StartLogging() ? 1 : 0;
            if (!result)
                SensorSettingSnapshot::Restore(LoggingSensorsOf(iface), snapshot);
        } else {
            result = 0;
            SensorSettingSnapshot::Restore(LoggingSensorsOf(iface), snapshot);
            // Set only when this dialog made the connection, so a device that was connected before
            // the user chose it is left as it was.
            if (mConnectedInterface) {
                mConnectedInterface->Connect(QString());
                mConnectedInterface = nullptr;
            }
        }
    }
    mConfiguredInterface = nullptr;
    // After an accepted configuration this still names the device. Emptying it makes a later
    // launch look up its device by name instead of taking this one.
    if (mConnectedInterface) {
        mConnectedInterface = nullptr;
        ClearPending();
    }
    // Only a started logging reports 1. A cancelled configuration or failed start (0) and a lost
    // device (-1) both become 0.
    done(result == 1 ? 1 : 0);
}

void RemoteLoggingSetupDialog::OnConfigurableAboutToConnect(const QString& deviceName)
{
    // Name and kind must be recorded before the connection is announced, since
    // OnInterfaceConnected ignores announcements while nothing is pending.
    mPendingDeviceName = deviceName;
    mPendingKind = ConfigurablePending;
    // The radio stays quiet while the device connects.
    mScan->Pause();
}

void RemoteLoggingSetupDialog::OnConfigurableConnectFinished(bool ok)
{
    // Success changes nothing here: the pending record must survive until the hub announces the
    // interface, which carries the set-up on.
    if (!ok)
        ClearPending();
}

void RemoteLoggingSetupDialog::OnConfigurableClicked(const QString& deviceName)
{
    emit LaunchConfigDialog(deviceName);
}

void RemoteLoggingSetupDialog::OnDownloadableAboutToConnect(const QString& deviceName)
{
    mPendingKind = DownloadablePending;
    mPendingDeviceName = deviceName;
    mScan->Pause();
}

void RemoteLoggingSetupDialog::OnDownloadableConnectFinished(bool ok)
{
    // Hiding does not end the dialog; that is left to OnInterfaceConnected. On failure the window
    // stays open and the scan resumes, so another device can be chosen.
    if (ok)
        hide();
    else
        ClearPending();
}

// A click alone does nothing in this list; its work hangs on the connection signals and the hub's
// announcement.
void RemoteLoggingSetupDialog::OnDownloadableClicked(const QString&)
{
}

void RemoteLoggingSetupDialog::OnRemoteDataLoggingDialogFinished(int result)
{
    done(result);
}

void RemoteLoggingSetupDialog::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    // Only the connection the dialog waits for counts.
    if (mPendingKind == NoPending)
        return;
    Korvel::IInterface* iface = PendingInterface(args.mInterface);
    // Another device's announcement is passed over and the wait goes on. Waiting for A while B is
    // announced gives no interface, and B's name differs from A, so the pending record stays.
    if (!iface && args.mInterface && GetDeviceDisplayName(args.mInterface) != mPendingDeviceName)
        return;
    if (mPendingKind == DownloadablePending) {
        // The harvest now asks about the device's logged data and takes over.
        ClearPending();
        // Ends even when already hidden, so that its owner hears it finished.
        done(QDialog::Rejected);
        return;
    }
    // Comes here only when the announcement carried no interface and no connected logger has the
    // pending name, as a matching announced interface would have been returned above.
    if (!iface) {
        // Copied because ClearPending empties the member before the notice needs it.
        const QString name = mPendingDeviceName;
        ClearPending();
        FinishUnavailable(name);
        return;
    }
    // Must be set before the queued launch runs, which prefers it to a search by name.
    mConnectedInterface = iface;
    emit LaunchConfigDialog(mPendingDeviceName);
}

void RemoteLoggingSetupDialog::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    Korvel::IInterface* iface = args.mInterface;
    // Worked out before the member is emptied, because the branches below still need the answer. A
    // device connected by this dialog can match both pointers, one that was connected earlier only
    // mConfiguredInterface. If the device drops between the announcement and the queued launch,
    // the launch falls back to the search by name and, finding none, shows the notice.
    const bool configured = iface && iface == mConfiguredInterface;
    if (configured)
        mConfiguredInterface = nullptr;
    if (iface && iface == mConnectedInterface) {
        mConnectedInterface = nullptr;
        ClearPending();
    } else if (configured) {
        ClearPending();
    }
}

void RemoteLoggingSetupDialog::OnScanTimeout(ExperimentSetupBLEScanner&)
{
    qDebug() << "Wireless Devices Scan Timed Out, closing Remote Data Logging Setup Dialog...";
    done(QDialog::Rejected);
}
