/*
 * Builds the hardware set-up page and keeps one wireless scan in step with the page's visibility,
 * data collection and firmware upgrades. The widgets are made before any events are subscribed to,
 * since several handlers use the buttons without a null check. Clicks, show and hide events,
 * repository events, upgrade status and scanner time-outs all end in StartScanning or
 * StopScanning, which set the button, the scan request, the view and the animation together. The
 * checked state of the scan button is the record of whether a scan is on, and mCollecting and
 * mUpgrading decide when a new one may begin.
 */
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/OrvikHardware.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int ToolIconSize = 24;
constexpr int ToolBarSlack = 20;
constexpr int UpgradeDone = 100;

// Null when there is no application object or it is of another class; callers test the result and
// then do nothing.
VelmarinApp* Application()
{
    return qobject_cast<VelmarinApp*>(QCoreApplication::instance());
}

// The tool tip is a string resource id, not text, and the icon is an image file name. The fixed
// size policy keeps the buttons from stretching when the page is widened, so the spacer in the bar
// takes up the extra width.
QPushButton* MakeToolButton(QWidget* parent, int toolTip, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setToolTip(ZResourceManager::GetString(toolTip));
    button->setIcon(ZImageIcon::Load(QString::fromLatin1(icon)));
    button->setIconSize(QSize(ToolIconSize, ToolIconSize));
    // Makes the layout use the widget's real rectangle instead of the one the style reports, so
    // that spacing between the buttons is the same under styles that report a different one.
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

// InitializeFrame is virtual, but during construction the call runs this class's version, not that
// of a class derived from it. Subscribe comes last because an event arriving earlier would find
// null buttons.
HardwareSetupTool::HardwareSetupTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("HardwareSetupTool"));
    InitializeFrame();
    Subscribe(true);
}

// Handlers are removed first so that no scanner or repository event arrives while the scan is
// being ended. The child widgets still exist here, as QWidget deletes them only after this body,
// so StopScanning may still use them.
HardwareSetupTool::~HardwareSetupTool()
{
    Subscribe(false);
    StopScanning();
}

// With true it adds the handlers and makes the scan request; with false it removes those of the
// repository and the scanner. Both ways build equal delegates from the same object and method, so
// a handler added here needs its matching line in the removal half.
void HardwareSetupTool::Subscribe(bool subscribe)
{
    if (subscribe) {
        SubscribeToRepository();
        // Made on first use, so only asked for here: the handler host takes this one back.
        if (FirmwareUpgradeManager* upgrades = FirmwareUpgradeManager::Instance()) {
            upgrades->UpgradeRequest.AddHandler(
                ZTwoArgDelegate(this, &HardwareSetupTool::OnFirmwareUpgradeRequest));
            upgrades->UpgradeStatus.AddHandler(
                ZTwoArgDelegate(this, &HardwareSetupTool::OnFirmwareUpgradeStatus));
        }
        // The request is made even when there is no scanner, so mScanRequest is set from here on
        // and only the handlers depend on mScanner.
        mScanner = ExperimentSetupBLEScanner::Instance();
        mScanRequest = std::make_unique<BLEScanRequest>(mScanner.data());
        if (mScanner) {
            mScanner->ScanRefresh.AddHandler(ZOneArgDelegate(this, &HardwareSetupTool::OnScanRefresh));
            mScanner->ScanTimeout.AddHandler(ZOneArgDelegate(this, &HardwareSetupTool::OnScanTimeout));
        }
        return;
    }
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        repository->DataCollectionStarted.RemoveHandler(
            ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStarted));
        repository->DataCollectionStopped.RemoveHandler(
            ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStopped));
    }
    // The guarded pointer turns null if the scanner was destroyed before this tool, in which case
    // there is nothing left to unsubscribe from.
    if (mScanner) {
        mScanner->ScanRefresh.RemoveHandler(ZOneArgDelegate(this, &HardwareSetupTool::OnScanRefresh));
        mScanner->ScanTimeout.RemoveHandler(ZOneArgDelegate(this, &HardwareSetupTool::OnScanTimeout));
    }
}

void HardwareSetupTool::InitializeFrame()
{
    // The title label and the layout used below are inherited, so the base part has to run first.
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(10006));

    mAddSensorButton = MakeToolButton(this, 10478, "addsensor.png");
    mAddSensorButton->setObjectName(QStringLiteral("addSensorButton"));
    connect(mAddSensorButton, &QPushButton::clicked, this, &HardwareSetupTool::SlotAddSensorOrInstrument);
    mChooseInterfaceButton = MakeToolButton(this, 10479, "chooseinterface.png");
    mChooseInterfaceButton->setObjectName(QStringLiteral("chooseInterfaceButton"));
    connect(mChooseInterfaceButton, &QPushButton::clicked, this, &HardwareSetupTool::SlotChooseInterface);
    // Without the application object the page still works, but it does not follow interface
    // changes made elsewhere.
    if (VelmarinApp* app = Application()) {
        connect(app, &VelmarinApp::SensorOrInstrumentChanged, this,
            &HardwareSetupTool::SlotSensorOrInstrumentChanged);
        connect(app, &VelmarinApp::InterfaceChanged, this, &HardwareSetupTool::SlotInterfaceChanged);
    }

    mToolBar = new QFrame(this);
    mToolBar->setObjectName(QStringLiteral("hardwareSetupToolBar"));
    mToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mScanningLabel = new QLabel(ZResourceManager::GetString(12983), mToolBar);
    mScanningLabel->setObjectName(QStringLiteral("WirelessScanningLabel"));
    mScanningLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The text and the animation are shown only during a scan; StartScanning and StopScanning
    // switch them.
    mScanningLabel->hide();
    mScanningMovie = new QMovie(this);
    mScanningMovie->setFileName(ZResourceManager::GetImagePath(QStringLiteral("wait.gif")));
    mScanningMovie->setScaledSize(QSize(ToolIconSize, ToolIconSize));
    mScanningMovieLabel = new QLabel(mToolBar);
    mScanningMovieLabel->setMargin(0);
    mScanningMovieLabel->setContentsMargins(0, 0, 0, 0);
    mScanningMovieLabel->setFrameShape(QFrame::NoFrame);
    mScanningMovieLabel->setMovie(mScanningMovie);
    mScanButton = MakeToolButton(mToolBar, 12982, "bluetooth.png");
    mScanButton->setObjectName(QStringLiteral("scanButton"));
    // A checkable button flips its state before it emits clicked, so SlotScanningClicked reads the
    // state the user has just chosen.
    mScanButton->setCheckable(true);

    auto* bar = new QHBoxLayout(mToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    // Adding a widget to this layout also moves it under the tool bar, which is how the two
    // buttons created with the page as parent end up owned by the bar.
    bar->addWidget(mScanningLabel);
    bar->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
    bar->addWidget(mScanningMovieLabel);
    bar->addWidget(mScanButton);
    bar->addWidget(mChooseInterfaceButton);
    bar->addWidget(mAddSensorButton);
    connect(mScanButton, &QPushButton::clicked, this, &HardwareSetupTool::SlotScanningClicked);

    mExperimentSetupView = new ExperimentSetupView(this);

    mLayout->setSpacing(1);
    mLayout->addWidget(mToolBar);
    mLayout->addWidget(mExperimentSetupView);
    // Takes the spare height below the view, so that the bar and the view stay at the top of the
    // page.
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Expanding));
    setLayout(mLayout);
}

void HardwareSetupTool::ResetTool()
{
    Reset();
}

void HardwareSetupTool::Reset()
{
    if (mExperimentSetupView)
        mExperimentSetupView->Reset();
}

void HardwareSetupTool::ReconnectToExperiment()
{
    SubscribeToRepository();
}

// Does nothing when there is no repository. It is shared by construction and by
// ReconnectToExperiment, so both follow the same pair of events.
void HardwareSetupTool::SubscribeToRepository()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository == nullptr)
        return;
    repository->DataCollectionStarted.AddHandler(
        ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStarted));
    repository->DataCollectionStopped.AddHandler(
        ZTwoArgDelegate(this, &HardwareSetupTool::OnDataCollectionStopped));
}

// The scanning text is measured by its font because a hidden label is skipped by the layout and
// its width would not match its text. With three buttons of 30 pixels, an animation of 24 and a
// text of 100, the result is 90 + 24 + 20 + 100 = 234.
int HardwareSetupTool::GetToolBarWidth() const
{
    return mAddSensorButton->width() + mScanButton->width() + mScanningMovieLabel->width()
        + mChooseInterfaceButton->width() + ToolBarSlack
        + mScanningLabel->fontMetrics().horizontalAdvance(mScanningLabel->text());
}

void HardwareSetupTool::SlotSensorOrInstrumentChanged()
{
}

void HardwareSetupTool::SlotInterfaceChanged()
{
    if (mExperimentSetupView)
        mExperimentSetupView->RefreshHardware();
}

void HardwareSetupTool::SlotAddSensorOrInstrument()
{
    if (VelmarinApp* app = Application())
        app->SlotAddSensorOrInstrument();
}

void HardwareSetupTool::SlotChooseInterface()
{
    if (VelmarinApp* app = Application())
        app->SlotChooseInterface();
}

void HardwareSetupTool::SlotAddInterface()
{
}

void HardwareSetupTool::SlotWirelessDeviceSelected(QAction*)
{
}

// The click has already changed the check state, so this only carries it out. The data collection
// handlers come through here as well, by clicking the button in code.
void HardwareSetupTool::SlotScanningClicked()
{
    if (IsScanChecked())
        StartScanning();
    else
        StopScanning();
}

bool HardwareSetupTool::IsScanChecked() const
{
    return mScanButton && mScanButton->isChecked();
}

// Brings every part of the scan display to the running state, whether it was called by a click or
// by code. It does not test for a scan that is already on; callers in this class that are not
// answering a click check IsScanChecked first.
void HardwareSetupTool::StartScanning()
{
    if (mScanButton) {
        // Setting the state in code would emit toggled; blocking the signals keeps the change to
        // the button's look alone.
        const QSignalBlocker quiet(mScanButton);
        mScanButton->setChecked(true);
    }
    if (mScanRequest)
        mScanRequest->Start();
    if (mExperimentSetupView)
        mExperimentSetupView->ScanningStarted();
    if (mScanningLabel)
        mScanningLabel->show();
    if (mScanningMovieLabel)
        mScanningMovieLabel->show();
    if (mScanningMovie)
        mScanningMovie->start();
}

// May be called when no scan is on, as hiding the page and destroying it both do: the request is
// guarded by IsHeld and the rest only sets the idle state again.
void HardwareSetupTool::StopScanning()
{
    if (mScanButton) {
        const QSignalBlocker quiet(mScanButton);
        mScanButton->setChecked(false);
    }
    // Only the tool's own request ends; one that a time-out already ended is not ended twice.
    if (mScanRequest && mScanRequest->IsHeld())
        mScanRequest->Stop();
    if (mExperimentSetupView)
        mExperimentSetupView->ScanningStopped();
    if (mScanningLabel)
        mScanningLabel->hide();
    if (mScanningMovie)
        mScanningMovie->stop();
    if (mScanningMovieLabel)
        mScanningMovieLabel->hide();
}

// The flag covers collections whose start event reached this tool. The control's state adds those
// it has not been told of, and the wait for a start condition, which counts as collecting too.
// Without a control the state is taken as idle.
bool HardwareSetupTool::IsCollecting() const
{
    if (mCollecting)
        return true;
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control ? control->GetState() : ExperimentControls::Idle;
    return state == ExperimentControls::Recording || state == ExperimentControls::WaitingForStart;
}

void HardwareSetupTool::showEvent(QShowEvent* event)
{
    WorkbookPageTool::showEvent(event);
    // The radio belongs to a running upgrade: the disabled button must not show a scan.
    if (!IsCollecting() && !mUpgrading && isVisible() && !IsScanChecked())
        StartScanning();
}

void HardwareSetupTool::hideEvent(QHideEvent* event)
{
    WorkbookPageTool::hideEvent(event);
    StopScanning();
}

// The flag is set before the scan is ended, so that anything asking IsCollecting meanwhile gets
// the new answer.
void HardwareSetupTool::OnDataCollectionStarted(ZData::IRepository&, ZData::DataCollectionEventArgs&)
{
    mCollecting = true;
    mChooseInterfaceButton->setEnabled(false);
    mAddSensorButton->setEnabled(false);
    // The click must come before the button is disabled, because Qt ignores click() on a disabled
    // button and the scan would go on.
    if (IsScanChecked())
        mScanButton->click();
    mScanButton->setEnabled(false);
}

void HardwareSetupTool::OnDataCollectionStopped(ZData::IRepository&, ZData::DataCollectionEventArgs&)
{
    mCollecting = false;
    mChooseInterfaceButton->setEnabled(true);
    mAddSensorButton->setEnabled(true);
    // A running upgrade keeps the scan button disabled even though collection has ended;
    // OnFirmwareUpgradeStatus enables it when the upgrade ends.
    if (mUpgrading)
        return;
    // Enabled first, since the click below has no effect on a disabled button. The scan comes back
    // only when the hardware has a standard BLE interface.
    mScanButton->setEnabled(true);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && hub->HasStandardBLEInterface() && !IsScanChecked())
        mScanButton->click();
}

void HardwareSetupTool::OnFirmwareUpgradeRequest(
    FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs&)
{
}

// Acts on the start and the end of an upgrade only. A report of progress 37 that is neither
// cancelled nor failed matches no branch, so the button and mUpgrading stay as they were.
void HardwareSetupTool::OnFirmwareUpgradeStatus(
    FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& args)
{
    if (!mScanButton)
        return;
    if (args.mProgress == 0 && !args.mFinished) {
        // The radio belongs to the upgrade until it ends, whether or not a scan ran.
        mUpgrading = true;
        if (IsScanChecked())
            StopScanning();
        mScanButton->setEnabled(false);
    } else if (args.mProgress == UpgradeDone && args.mFinished) {
        mUpgrading = false;
        mScanButton->setEnabled(true);
        // mUpgrading is already false here, so a scan can start at once if the page is visible; if
        // it is hidden, showEvent starts it later.
        if (isVisible() && !IsCollecting() && !IsScanChecked())
            StartScanning();
    } else if (args.mCancel || args.mFailed) {
        mUpgrading = false;
        mScanButton->setEnabled(true);
    }
}

void HardwareSetupTool::OnScanRefresh(ExperimentSetupBLEScanner&)
{
    if (mExperimentSetupView)
        mExperimentSetupView->RefreshWirelessSensors();
}

// Goes through the same path as a user's stop, so the button is unchecked and one click starts a
// new scan.
void HardwareSetupTool::OnScanTimeout(ExperimentSetupBLEScanner&)
{
    StopScanning();
}
