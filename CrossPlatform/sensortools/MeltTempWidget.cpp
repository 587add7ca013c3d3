/*
 * Runs the panel that edits a heating profile and works with the apparatus that carries it out.
 * The step list is the profile itself: the text of a step sits in its item's Qt::UserRole, and
 * GetProfileString joins these for saving and sending. Commands from the apparatus arrive in
 * OnMeltTempCommand, which drives the prompt, the snapshots, the calibration dialog and the
 * highlighted step. The start of a recording locks the editing controls and its end frees them.
 * Handlers added in the constructor are taken back in the destructor.
 */
#include "CrossPlatform/sensortools/MeltTempWidget.h"

#include "CrossPlatform/movie/CameraSnapshotHelper.h"
#include "CrossPlatform/sensortools/MeltTempParameterWidget.h"
#include "CrossPlatform/sensortools/MeltTempStepKind.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>
#include <QDomElement>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int StepMenuText = 42233;
constexpr int StepMenuTip = 13595;
constexpr int DeleteTip = 13596;
constexpr int UpTip = 13597;
constexpr int DownTip = 13598;
constexpr int ChooseProfileText = 42229;
constexpr int ChooseProfileTip = 13594;
constexpr int LightText = 42377;
constexpr int CameraText = 10270;
constexpr int CameraButtonText = 13599;
constexpr int CameraPropertiesTip = 13600;
constexpr int CameraMessageText = 42376;
constexpr int CooldownText = 42346;
constexpr int CooldownTip = 42385;
constexpr int CalibrateText = 42347;
constexpr int CalibrateTip = 42386;
constexpr int CalibrationTitleText = 42348;
constexpr int CalibrationText = 42349;
constexpr int ElapsedText = 42350;
constexpr int SeparatorText = 7;
constexpr int CancelText = 5013;
constexpr int PromptTitleText = 42243;
constexpr int PromptText = 42244;
constexpr int TemperatureMeasurementId = 1;
// Shown only when no apparatus interface is there to read a level from.
constexpr int DefaultLightLevel = 30;
const char* const RunningBackground = "#b8860b";

QToolButton* IconButton(const char* icon, int tip)
{
    auto* button = new QToolButton();
    button->setObjectName(QStringLiteral("MeltTempIconButton"));
    button->setIcon(QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(icon))));
    button->setToolTip(ZResourceManager::GetString(tip));
    return button;
}

QToolButton* TextButton(int text, int tip)
{
    auto* button = new QToolButton();
    button->setObjectName(QStringLiteral("MeltTempToolButton"));
    button->setText(ZResourceManager::GetString(text));
    // A tip of 0 means that the button gets no tool tip.
    if (tip)
        button->setToolTip(ZResourceManager::GetString(tip));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QHBoxLayout* Row(int spacing)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->setAlignment(Qt::AlignLeft);
    return row;
}

QString TwoDigits(qint64 value)
{
    // Pads 0 to 9 only: 7 becomes "07" and 12 stays "12".
    return value <= 9 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}
} // namespace

MeltTempWidget::MeltTempWidget(QWidget* parent)
    : SensorToolWidget(ApparatusSensorId, parent)
    , mElapsedTimer(std::make_unique<ZTimer>())
    , mPromptTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
    , mApplyingUndoTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
    , mReadoutTimer(std::make_unique<ZTimer>())
{
    // The controls come first because the layout places them, and the handlers follow both, so an
    // event finds the controls in place.
    BuildControls();
    BuildLayout();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnMeltTempCommand.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnMeltTempCommand));
        hub->OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnApparatusConnected));
        hub->OnSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnApparatusDisconnected));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnExperimentStateChanged));
    // This only sets the one-second period; SlotDoCalibrate starts the timer.
    mElapsedTimer->SetInterval(1000);
    mElapsedTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnElapsedTimer));
    mPromptTimer->SetInterval(PromptTimeoutMs);
    mPromptTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnPromptTimer));
    mApplyingUndoTimer->SetInterval(ApplyingUndoMs);
    mApplyingUndoTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnApplyingUndoTimer));
    mReadoutTimer->SetInterval(ReadoutIntervalMs);
    mReadoutTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnReadoutTimer));
    // The readout timer runs for the whole life of the widget, also without an apparatus, when it
    // shows dashes.
    mReadoutTimer->Start();
    mSnapshotTimer = std::make_unique<ZTimer>();
    mSnapshotTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnSnapshotTimer));
    mCameraResumeTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
    mCameraResumeTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnCameraResumeTimer));

    Korvel::IInterface* iface = GetSelectedSensorInterface();
    {
        // Blocked, because the level just read from the apparatus would otherwise be sent back to
        // it by SlotLightLevelSliderValueChanged.
        const QSignalBlocker blocker(mLightSlider);
        // A negative reading is shown as 0.
        mLightSlider->setValue(iface ? qMax(0, iface->ReadMeltTempLightLevel()) : DefaultLightLevel);
    }
    SetApparatusButtons(IsApparatusConnected());
}

MeltTempWidget::~MeltTempWidget()
{
    // The timers stop before anything else is taken down, so no tick meets a half-dismantled
    // widget. The snapshots end before the camera is paused.
    mPromptTimer->Stop();
    mReadoutTimer->Stop();
    mElapsedTimer->Stop();
    mApplyingUndoTimer->Stop();
    StopSnapshots();
    mCameraResumeTimer->Stop();
    PauseCamera();
    mSnapshotTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnSnapshotTimer));
    mCameraResumeTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnCameraResumeTimer));
    mPromptTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnPromptTimer));
    mReadoutTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnReadoutTimer));
    mElapsedTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnElapsedTimer));
    mApplyingUndoTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnApplyingUndoTimer));
    // The dialogs are children of this widget and are deleted later, in the base destructor.
    // Cutting their signals keeps them from calling slots of an object that is already partly
    // gone.
    if (mPromptBox)
        disconnect(mPromptBox, nullptr, this, nullptr);
    if (mProgressDialog)
        disconnect(mProgressDialog, nullptr, this, nullptr);
    // The hub and the experiment control may be gone by now, hence the null checks before the
    // handlers are removed.
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnMeltTempCommand.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnMeltTempCommand));
        hub->OnSensorConnected.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnApparatusConnected));
        hub->OnSensorDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &MeltTempWidget::OnApparatusDisconnected));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnExperimentStateChanged));
    DisconnectDeviceEvents();
}

void MeltTempWidget::BuildControls()
{
    // The controls exist before the tool bar, whose building may already choose an apparatus.
    mStepMenuButton = TextButton(StepMenuText, StepMenuTip);
    mStepMenuButton->setPopupMode(QToolButton::InstantPopup);
    mStepMenu = new QMenu(mStepMenuButton);
    for (int kind : { MeltTempStepKind::HeatTo, MeltTempStepKind::Ramp, MeltTempStepKind::Hold,
             MeltTempStepKind::Prompt, MeltTempStepKind::SnapshotsOn, MeltTempStepKind::SnapshotsOff }) {
        // The menu is not in the order of the enum, so each action carries its kind as data.
        QAction* action = mStepMenu->addAction(StepKindName(kind));
        action->setData(kind);
    }
    mStepMenuButton->setMenu(mStepMenu);
    connect(mStepMenu, &QMenu::triggered, this, &MeltTempWidget::SlotMenuElementSelected);
    mDeleteButton = IconButton("general_Delete.ico", DeleteTip);
    mUpButton = IconButton("UpArrow.ico", UpTip);
    mDownButton = IconButton("DownArrow.ico", DownTip);
    connect(mDeleteButton, &QToolButton::clicked, this, &MeltTempWidget::SlotDeleteSelectedItem);
    connect(mUpButton, &QToolButton::clicked, this, &MeltTempWidget::SlotMoveSelectedItemUp);
    connect(mDownButton, &QToolButton::clicked, this, &MeltTempWidget::SlotMoveSelectedItemDown);
    mChooseProfileButton = new QPushButton(ZResourceManager::GetString(ChooseProfileText));
    mChooseProfileButton->setObjectName(QStringLiteral("MeltTempToolButton"));
    mChooseProfileButton->setToolTip(ZResourceManager::GetString(ChooseProfileTip));
    connect(mChooseProfileButton, &QPushButton::clicked, this, &MeltTempWidget::SlotChooseProfile);

    mStepList = new QListWidget();
    mStepList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A built-in profile shows whole.
    mStepList->setMinimumHeight(mStepList->fontMetrics().height() * 8);
    connect(mStepList, &QListWidget::itemClicked, this, &MeltTempWidget::SlotListItemClicked);

    mDescriptionFrame = new QFrame();
    mDescriptionFrame->setObjectName(QStringLiteral("MeltTempSectionFrame"));
    mDescriptionLabel = new QLabel(QStringLiteral("?Profile Description Label?"), mDescriptionFrame);
    mDescriptionLabel->setWordWrap(true);
    mDescriptionLabel->hide();
    auto* descriptionLayout = new QVBoxLayout(mDescriptionFrame);
    descriptionLayout->setContentsMargins(0, 0, 0, 0);
    descriptionLayout->addWidget(mDescriptionLabel);

    mParameterFrame = new QFrame();
    mParameterFrame->setObjectName(QStringLiteral("MeltTempSectionFrame"));
    auto* grid = new QGridLayout(mParameterFrame);
    grid->setContentsMargins(0, 0, 0, 0);
    ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    // This row works in minutes while the step text holds seconds: its limits are 60 / 60 = 1 and
    // 1800 / 60 = 30.
    mRows[DurationRow]
        = new MeltTempParameterWidget(grid, DurationRow, catalog.GetGenericMeasurementName(1), false,
            MinutesUnit, MeltTempProfile::LowestDurationS / 60, MeltTempProfile::HighestDurationS / 60, this);
    mRows[TemperatureRow]
        = new MeltTempParameterWidget(grid, TemperatureRow, catalog.GetGenericMeasurementName(5), true,
            DegreesUnit, MeltTempProfile::LowestTarget, MeltTempProfile::HighestTarget, this);
    mRows[IntervalRow] = new MeltTempParameterWidget(grid, IntervalRow, ZResourceManager::GetString(42240),
        false, SecondsUnit, MeltTempProfile::LowestIntervalS, MeltTempProfile::HighestIntervalS, this);
    // The rows share one slot, so a change in any of them is handled in the same place.
    for (MeltTempParameterWidget* row : mRows)
        connect(row, &MeltTempParameterWidget::parameterChanged, this, &MeltTempWidget::SlotParameterChanged);

    mLightLabel = new QLabel(ZResourceManager::GetString(LightText));
    mLightSlider = new ZSlider(Qt::Horizontal);
    mLightSlider->setObjectName(QStringLiteral("KobriFanThrustSlider"));
    // The same 0 to 100 that SlotLightLevelSliderValueChanged lets through.
    mLightSlider->setRange(0, 100);
    connect(mLightSlider, &QSlider::valueChanged, this, &MeltTempWidget::SlotLightLevelSliderValueChanged);

    mCameraLabel = new QLabel(ZResourceManager::GetString(CameraText));
    mCameraButton = TextButton(CameraButtonText, 0);
    mCameraButton->setEnabled(false);
    mCameraPropertiesButton = IconButton("general_Options.ico", CameraPropertiesTip);
    // No camera is known to the tool yet.
    mCameraPropertiesButton->setEnabled(false);
    connect(
        mCameraPropertiesButton, &QToolButton::clicked, this, &MeltTempWidget::SlotInvokeCameraProperties);
    mCameraMessageLabel = new QLabel(ZResourceManager::GetString(CameraMessageText));
    mCameraMessageLabel->setWordWrap(true);
    for (QWidget* widget : std::initializer_list<QWidget*> {
             mCameraLabel, mCameraButton, mCameraPropertiesButton, mCameraMessageLabel })
        widget->hide();

    mCooldownButton = TextButton(CooldownText, CooldownTip);
    // Checkable, so the button stays down while the apparatus cools; command 9 in
    // OnMeltTempCommand releases it.
    mCooldownButton->setCheckable(true);
    connect(mCooldownButton, &QToolButton::clicked, this, &MeltTempWidget::SlotDoCooldown);
    mCalibrateButton = TextButton(CalibrateText, CalibrateTip);
    mCalibrateButton->setCheckable(true);
    // The lambda drops the checked state that clicked passes, because SlotDoCalibrate sets the
    // button itself.
    connect(mCalibrateButton, &QToolButton::clicked, this, [this] { SlotDoCalibrate(); });
    mReadoutLabel = new QLabel(QStringLiteral("0 ") + ZHWResourceInfo::Instance().GetUnitName(DegreesUnit));
    mPreviewLabel = new QLabel();
    mPreviewLabel->setFixedSize(PreviewSize, PreviewSize);
    RedrawPreview();
}

void MeltTempWidget::BuildLayout()
{
    auto* toolFrame = new QFrame(this);
    toolFrame->setObjectName(QStringLiteral("TimerSetupToolsFrame"));
    auto* toolLayout = new QVBoxLayout(toolFrame);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(20);
    // Building the tool bar may already call OnSensorChosen, which reads the step list and the
    // light slider; both must exist by now.
    toolLayout->addWidget(CreateToolBar(toolFrame));

    auto* body = new QFrame(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QHBoxLayout* buttons = Row(1);
    for (QWidget* widget : std::initializer_list<QWidget*> {
             mStepMenuButton, mDeleteButton, mUpButton, mDownButton, mChooseProfileButton })
        buttons->addWidget(widget);
    layout->addLayout(buttons);
    layout->addWidget(mStepList);
    layout->addWidget(mDescriptionFrame);
    layout->addWidget(mParameterFrame);
    QHBoxLayout* light = Row(1);
    light->addWidget(mLightLabel);
    light->addWidget(mLightSlider);
    layout->addLayout(light);
    QHBoxLayout* camera = Row(5);
    for (QWidget* widget : std::initializer_list<QWidget*> {
             mCameraLabel, mCameraButton, mCameraPropertiesButton, mCameraMessageLabel })
        camera->addWidget(widget);
    layout->addLayout(camera);
    QHBoxLayout* actions = Row(5);
    actions->addWidget(mCooldownButton);
    actions->addWidget(mCalibrateButton);
    actions->addWidget(mReadoutLabel);
    layout->addLayout(actions);
    layout->addWidget(mPreviewLabel, 0, Qt::AlignLeft);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(toolFrame);
    outer->addWidget(body);
    // The stretch takes up the spare height, so the controls stay together at the top.
    outer->addStretch(1);
}

// False means that no ramp or heating step was counted: lowest and highest then hold their
// starting values 1000 and 0 and must not be used, while seconds is still filled in. "1:600;2"
// gives 600 seconds and false.
bool MeltTempWidget::EstimateProfile(const QString& profile, int stepCount, double startTemperature,
    int& seconds, double& lowest, double& highest)
{
    const MeltTempProfile::Estimate estimate
        = MeltTempProfile::EstimateSteps(MeltTempProfile::Steps(profile), stepCount, startTemperature);
    seconds = estimate.mSeconds;
    lowest = estimate.mLowest;
    highest = estimate.mHighest;
    return estimate.mHasTargets;
}

MeltTempProfile::StepInfo MeltTempWidget::GetStepInfo(const QString& step, double fromTemperature)
{
    return MeltTempProfile::GetStepInfo(step, fromTemperature);
}

MeltTempProfile::StepInfo MeltTempWidget::GetRowStepInfo(int row, double fromTemperature) const
{
    // A row outside the list has no item. Its empty text then reads as a step of kind 4 that takes
    // no time.
    QListWidgetItem* item = mStepList->item(row);
    return GetStepInfo(item ? item->data(Qt::UserRole).toString() : QString(), fromTemperature);
}

MeltTempParameterWidget* MeltTempWidget::GetParameterRow(int row) const
{
    // Anything but 0 to 2 gives null.
    return row >= 0 && row < 3 ? mRows[row] : nullptr;
}

QProgressDialog* MeltTempWidget::GetProgressDialog() const
{
    return mProgressDialog;
}

QMessageBox* MeltTempWidget::GetPromptBox() const
{
    return mPromptBox;
}

void MeltTempWidget::ActivateWidget()
{
    // While the panel is hidden the default stays pending, so that a later call, once it is
    // visible, can still install it.
    if (!mDefaultProfilePending || !isVisible())
        return;
    mDefaultProfilePending = false;
    // A true result means that the profile takes snapshots, and the camera row is then shown.
    const bool snapshots = BuildStepList(MeltTempProfile::BuiltIn(0));
    ProfileChanged();
    if (snapshots)
        ShowCameraRow();
    UpdateStepButtons();
}

// Returns the panel to the state before its first activation. The chosen apparatus and the
// remembered snapshot measurement are not touched.
void MeltTempWidget::ResetWidget()
{
    mStepList->clear();
    mRunningStep = -1;
    HideRows();
    if (mCameraRowShown)
        SetCameraRowShown(false);
    RedrawPreview();
    // Lets the next ActivateWidget fill the emptied list with the first built-in profile.
    mDefaultProfilePending = true;
    // With an interval of 0 the start of a recording does not resume the camera preview.
    mSnapshotInterval = 0;
    UpdateStepButtons();
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        // Subscribing twice would call the handler twice.
        control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnExperimentStateChanged));
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &MeltTempWidget::OnExperimentStateChanged));
    }
}

void MeltTempWidget::ResetCamera()
{
    // Snapshots, the delayed resume and the camera are stopped before mSnapshots is freed, so that
    // none of them works on the freed helper.
    StopSnapshots();
    mCameraResumeTimer->Stop();
    PauseCamera();
    mSnapshots.reset();
    ForgetCamera();
}

void MeltTempWidget::SaveItem(QDomElement& element) const
{
    SaveSelectedEUID(element);
    QDomElement item = element.ownerDocument().createElement(QStringLiteral("MeltTempItem"));
    item.setAttribute(QStringLiteral("SensorEUID"), GetSelectedEUID().toString());
    item.setAttribute(QStringLiteral("ProfileString"), GetProfileString());
    item.setAttribute(QStringLiteral("VideoMeasEUID"), mSnapshotMeasurement.toString());
    element.appendChild(item);
}

void MeltTempWidget::LoadItem(const QDomElement& element)
{
    const QDomElement item = element.firstChildElement(QStringLiteral("MeltTempItem"));
    // The chosen apparatus is restored even when the section has no profile item.
    LoadSelectedEUID(element);
    if (item.isNull())
        return;
    // A malformed text reads as the null EUID: no measurement.
    mSnapshotMeasurement = QUuid(item.attribute(QStringLiteral("VideoMeasEUID")));
    const QString profile = item.attribute(QStringLiteral("ProfileString"));
    // A refused profile leaves the present steps alone and a pending default still pending. The
    // snapshot measurement has already been taken over by then.
    if (!IsAcceptableProfile(profile, "the experiment"))
        return;
    // Without this the next ActivateWidget would replace the loaded profile with the built-in one.
    mDefaultProfilePending = false;
    const bool snapshots = BuildStepList(profile);
    ProfileChanged();
    if (snapshots)
        ShowCameraRow();
    UpdateStepButtons();
}

bool MeltTempWidget::SendProfileToApparatus()
{
    Korvel::IInterface* iface = GetSelectedSensorInterface();
    // GetProfileString already ends each step with ";", so the program goes out with one more:
    // "2;4;" is sent as "2;4;;", and an empty list as ";". Without an interface the result is
    // false.
    return iface && iface->SetMeltTempProgram(GetProfileString() + QLatin1Char(';'));
}

QString MeltTempWidget::GetProfileString() const
{
    QString profile;
    // The last step gets its ";" too. Reading the text back gives the same steps, since
    // MeltTempProfile::Steps skips empty parts.
    for (int i = 0; i < mStepList->count(); ++i)
        profile += mStepList->item(i)->data(Qt::UserRole).toString() + QLatin1Char(';');
    return profile;
}

QString MeltTempWidget::StepKindName(int kind)
{
    return MeltTempProfile::KindName(kind);
}

QString MeltTempWidget::FormatTextWithUnit(const QString& number, int unitId)
{
    return ZResourceManager::GetString(10126).arg(number, ZHWResourceInfo::Instance().GetUnitName(unitId));
}

QString MeltTempWidget::FormatIntWithUnit(int value, int unitId)
{
    return FormatTextWithUnit(QString::number(value), unitId);
}

QString MeltTempWidget::FormatDoubleWithUnit(double value, int unitId)
{
    return FormatTextWithUnit(ZNumberEdit::FormatNumber(value, ZNumberEdit::DefaultPlaces), unitId);
}

void MeltTempWidget::OnSensorChosen(const QUuid& euid)
{
    // The selection still names the previous apparatus here, so its program can be emptied before
    // the new one receives the profile. This happens even if the new apparatus has no interface.
    if (Korvel::IInterface* old = GetSelectedSensorInterface())
        old->SetMeltTempProgram(QString());
    Korvel::IInterface* iface = GetSensorInterface(euid);
    if (!iface)
        return;
    iface->SetMeltTempProgram(GetProfileString() + QLatin1Char(';'));
    if (mLightSlider) {
        // The slider takes over the level of the new apparatus without sending it back.
        const QSignalBlocker blocker(mLightSlider);
        mLightSlider->setValue(qMax(0, iface->ReadMeltTempLightLevel()));
    }
}

void MeltTempWidget::OnSelectedSensorConnected()
{
    // An apparatus that connects again is given the profile as it now stands in the list.
    SendProfileToApparatus();
}

void MeltTempWidget::SlotLightLevelSliderValueChanged(int value)
{
    Korvel::IInterface* iface = GetSelectedSensorInterface();
    // Without an apparatus the slider still moves, but nothing is sent.
    if (value >= 0 && value <= 100 && iface)
        iface->SetMeltTempLightLevel(value, 1);
}

// Connected to clicked, which Qt emits for a click but not for setChecked, so releasing the button
// from code sends no stop.
void MeltTempWidget::SlotDoCooldown(bool on)
{
    Korvel::IInterface* iface = GetSelectedSensorInterface();
    if (!iface)
        return;
    if (on)
        iface->StartMeltTempCooling();
    else
        iface->StopMeltTemp();
}

void MeltTempWidget::SlotDoCalibrate()
{
    Korvel::IInterface* iface = GetSelectedSensorInterface();
    if (!GetSelectedSensor() || !iface)
        return;
    // The click has already toggled the button. Setting it again keeps it down for the whole
    // calibration, even if it was down before.
    mCalibrateButton->setChecked(true);
    // A dialog left from an earlier calibration is disconnected before it is deleted, so it cannot
    // cancel the run that is about to start.
    if (mProgressDialog) {
        disconnect(mProgressDialog, nullptr, this, nullptr);
        delete mProgressDialog.data();
    }
    mCalibrationStartNs = ZTimeSource::NowNs();
    // Minimum and maximum are both 0, which makes Qt show a busy bar: the length of a calibration
    // is not known beforehand.
    auto* dialog = new QProgressDialog(
        ZResourceManager::GetString(CalibrationText), ZResourceManager::GetString(CancelText), 0, 0, this);
    dialog->setObjectName(QStringLiteral("MeltTempCalibrationDialog"));
    dialog->setWindowTitle(ZResourceManager::GetString(CalibrationTitleText));
    // Without the close button in the title bar, the Cancel button is the visible way for the user
    // to end the dialog.
    dialog->setWindowFlags(
        (dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint)
        | Qt::CustomizeWindowHint);
    // The dialog neither closes nor resets by itself; it goes away on cancel, on command 8 or when
    // the selected apparatus disconnects.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Stored before the first update, which does nothing while mProgressDialog is null. That
    // update puts a time into the dialog at once, not only after the first second.
    mProgressDialog = dialog;
    SlotUpdateElapsedTime();
    // Window-modal without a nested loop: polls and timers go on while it is shown.
    dialog->QDialog::open();
    // Queued, so that the slot, which disposes of the dialog, runs only after the dialog has
    // finished emitting the signal.
    connect(dialog, &QProgressDialog::canceled, this, &MeltTempWidget::SlotOnCancelCalibrate,
        Qt::QueuedConnection);
    mElapsedTimer->Start();
    iface->StartMeltTemp();
}

void MeltTempWidget::SlotUpdateElapsedTime()
{
    // The timer can tick when the dialog has already gone.
    if (!mProgressDialog)
        return;
    // For 125300 ms this gives 2 minutes and 125 - 120 = 5 seconds, shown as "02" and "05" around
    // the separator text. There are no hours: the minutes go on past 59.
    const qint64 elapsedMs = (ZTimeSource::NowNs() - mCalibrationStartNs) / 1000000;
    const qint64 minutes = elapsedMs / 60000;
    const qint64 seconds = elapsedMs / 1000 - minutes * 60;
    mProgressDialog->setLabelText(ZResourceManager::GetString(CalibrationText) + QStringLiteral("<br>")
        + ZResourceManager::GetString(ElapsedText)
              .arg(TwoDigits(minutes) + ZResourceManager::GetString(SeparatorText) + TwoDigits(seconds)));
}

// Serves both the Cancel button and the loss of the apparatus, so it copes with a missing
// interface and a missing dialog.
void MeltTempWidget::SlotOnCancelCalibrate()
{
    if (Korvel::IInterface* iface = GetSelectedSensorInterface())
        iface->StopMeltTemp();
    if (mProgressDialog) {
        disconnect(mProgressDialog, nullptr, this, nullptr);
        mProgressDialog->hide();
        // Deleted later rather than here, since an event of the dialog may still be in progress.
        mProgressDialog->deleteLater();
        mProgressDialog = nullptr;
    }
    mCalibrateButton->setChecked(false);
}

// Carries out a command that the apparatus sent while running its program. The highlight at the
// end is separate from the command, so an unhandled command can still move it.
void MeltTempWidget::OnMeltTempCommand(Korvel::IKorvel&, Korvel::MeltTempCommandEventArgs& arguments)
{
    switch (arguments.mCommand) {
    case 2:
        OpenPrompt(arguments.mInterface);
        break;
    case 3:
        StartSnapshots(arguments.mIntValue);
        break;
    case 4:
        StopSnapshots();
        break;
    case 8:
        // Closes the calibration dialog. Unlike SlotOnCancelCalibrate it sends no stop to the
        // apparatus, and the disconnect keeps the hiding from counting as a cancel.
        if (mProgressDialog) {
            disconnect(mProgressDialog, nullptr, this, nullptr);
            mProgressDialog->hide();
            mProgressDialog->deleteLater();
            mProgressDialog = nullptr;
        }
        break;
    case 9:
        mCooldownButton->setChecked(false);
        break;
    case 10:
        // Stops the experiment only if it is recording; at other times the command changes nothing
        // here.
        if (IsRecording()) {
            if (ZExperimentControl* control = ZExperimentControl::Instance())
                control->Stop();
        }
        break;
    default:
        break;
    }
    // A negative step means that the command names none, and the present highlight stays.
    if (arguments.mStep >= 0)
        HighlightRunningStep(arguments.mStep);
}

void MeltTempWidget::OpenPrompt(Korvel::IInterface* iface)
{
    // The apparatus is remembered by its EUID: the interface may be gone by the time of the answer.
    mPromptApparatus = QUuid();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        // The event brings only an interface, so the sensor that uses it is looked up. If none
        // matches, the EUID stays null and the answer finds no apparatus.
        for (Korvel::ISensor* sensor : hub->GetSensors()) {
            if (sensor && iface && sensor->GetInterface() == iface) {
                mPromptApparatus = sensor->GetEUID();
                break;
            }
        }
    }
    // A new prompt replaces one that is still open. The old box is disconnected first, so its
    // closing cannot be taken as the answer to the new one.
    if (mPromptBox) {
        disconnect(mPromptBox, nullptr, this, nullptr);
        mPromptBox->deleteLater();
    }
    auto* box = new QMessageBox(QMessageBox::Warning, ZResourceManager::GetString(PromptTitleText),
        ZResourceManager::GetString(PromptText), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("MeltTempPromptBox"));
    mPromptBox = box;
    // A click and a timeout both end in this signal, so the answer is handled in one place.
    connect(box, &QDialog::finished, this, &MeltTempWidget::OnPromptFinished);
    mPromptTimer->Start();
    box->QDialog::open();
}

void MeltTempWidget::OnPromptFinished()
{
    // Stopped at once, so that a timeout left over from this prompt cannot close the next one.
    mPromptTimer->Stop();
    if (mPromptBox) {
        disconnect(mPromptBox, nullptr, this, nullptr);
        mPromptBox->deleteLater();
        mPromptBox = nullptr;
    }
    // Takes the remembered apparatus and clears it in one step, so that one prompt is answered
    // once.
    const QUuid apparatus = std::exchange(mPromptApparatus, QUuid());
    // The apparatus is looked up anew by its EUID. As the warning shows, this call is what lets
    // its profile go on.
    if (Korvel::IInterface* iface = GetSensorInterface(apparatus))
        iface->PauseMeltTemp();
    else
        qWarning("MeltTempWidget: the prompt's apparatus is gone; its profile does not continue");
}

void MeltTempWidget::OnPromptTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    timer.Stop();
    // Closing the box with Ok emits finished, so an unanswered prompt continues the profile just
    // as a click would.
    if (mPromptBox)
        mPromptBox->done(QMessageBox::Ok);
}

void MeltTempWidget::OnApplyingUndoTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    // The flag drops on its own once ApplyingUndoMs has passed since the timer was started.
    timer.Stop();
    mApplyingUndo = false;
}

void MeltTempWidget::OnElapsedTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    SlotUpdateElapsedTime();
}

void MeltTempWidget::OnReadoutTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    Korvel::ISensor* sensor = GetSelectedSensor();
    // The temperature is read only from a connected sensor with the apparatus's own sensor ID; in
    // any other case the label shows dashes.
    Korvel::IMeasurement* measurement
        = sensor && sensor->IsConnected() && sensor->GetSensorID() == ApparatusSensorId
        ? sensor->FindMeasurement(TemperatureMeasurementId)
        : nullptr;
    if (!measurement) {
        mReadoutLabel->setText(QStringLiteral("-----"));
        return;
    }
    ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    // Six significant digits: 132.4567 is shown as 132.457.
    mReadoutLabel->setText(catalog.TranslateMeasurementName(measurement->GetName()) + QStringLiteral(": ")
        + QString::number(measurement->GetCurrentValue(), 'g', 6) + QLatin1Char(' ')
        + catalog.GetUnitName(measurement->GetUnitType()));
}

void MeltTempWidget::HighlightRunningStep(int index)
{
    // The old row loses its colours first, so at most one step is highlighted.
    ClearRunningStep();
    if (QListWidgetItem* item = mStepList->item(index)) {
        item->setBackground(QColor(QLatin1String(RunningBackground)));
        item->setForeground(Qt::white);
    }
    // Kept even when the list has no such row; ClearRunningStep then finds no item and only resets
    // the number.
    mRunningStep = index;
    RedrawPreview();
}

void MeltTempWidget::ClearRunningStep()
{
    // With -1, the value for no running step, the list returns no item and no colours change.
    if (QListWidgetItem* item = mStepList->item(mRunningStep)) {
        item->setBackground(Qt::transparent);
        item->setForeground(Qt::black);
    }
    mRunningStep = -1;
}

void MeltTempWidget::OnExperimentStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& arguments)
{
    // These are the same states that IsRecording tests, and the two must agree. A move between
    // them, such as 1 to 2, enters neither branch below, so the controls change only when a
    // recording starts or ends.
    const auto recording = [](int state) { return state == 1 || state == 2 || state == 4; };
    const bool was = recording(arguments.OldState);
    const bool is = recording(arguments.NewState);
    if (is && !was) {
        // The preview resumes only if a snapshot interval is set and the camera helper exists.
        if (mSnapshotInterval > 0 && mSnapshots)
            mSnapshots->ResumePreview();
        for (QWidget* widget : std::initializer_list<QWidget*> { mChooseProfileButton, mStepMenuButton,
                 mDeleteButton, mUpButton, mDownButton, mCameraPropertiesButton, GetPickerButton() }) {
            if (widget)
                widget->setEnabled(false);
        }
        for (MeltTempParameterWidget* row : mRows)
            row->SetEditEnabled(false);
        SetApparatusButtons(false);
        mDescriptionLabel->hide();
    } else if (was && !is) {
        // Snapshots end before the camera they use is paused.
        StopSnapshots();
        PauseCamera();
        mChooseProfileButton->setEnabled(true);
        mStepMenuButton->setEnabled(true);
        // The delete, up and down buttons are left to this call instead of simply being enabled,
        // since their use depends on the list.
        UpdateStepButtons();
        for (MeltTempParameterWidget* row : mRows)
            row->SetEditEnabled(true);
        if (QToolButton* picker = GetPickerButton())
            picker->setEnabled(true);
        // The apparatus may have disconnected during the recording, so its buttons come back only
        // if it is still there.
        SetApparatusButtons(IsApparatusConnected());
        mDescriptionLabel->show();
        // Cleared before the preview is redrawn, so that the picture no longer has a running step.
        ClearRunningStep();
        RedrawPreview();
    }
}

void MeltTempWidget::OnApparatusConnected(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    // The event may be about another sensor, so the state of the selected one decides.
    if (IsApparatusConnected())
        SetApparatusButtons(true);
}

void MeltTempWidget::OnApparatusDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    // Ignores other sensors, and also a selected apparatus that still reports itself as connected.
    if (!arguments.mSensor || arguments.mSensor->GetEUID() != GetSelectedEUID() || IsApparatusConnected())
        return;
    // Closes an open calibration dialog, which would otherwise go on counting for an apparatus
    // that is gone.
    SlotOnCancelCalibrate();
    SetApparatusButtons(false);
}

// Both buttons are released whichever way they are switched, so calling this with true also lifts
// a button that was held down.
void MeltTempWidget::SetApparatusButtons(bool enabled)
{
    mCooldownButton->setEnabled(enabled);
    mCalibrateButton->setEnabled(enabled);
    mCooldownButton->setChecked(false);
    mCalibrateButton->setChecked(false);
}

bool MeltTempWidget::IsApparatusConnected() const
{
    Korvel::ISensor* sensor = GetSelectedSensor();
    return sensor && sensor->IsConnected();
}

bool MeltTempWidget::IsRecording()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without an experiment control the state counts as 0, which is not recording.
    const int state = control ? control->GetState() : 0;
    return state == 1 || state == 2 || state == 4;
}

void MeltTempWidget::SetCameraRowShown(bool shown)
{
    // Remembered in a flag of its own, which ResetWidget checks before it hides the row.
    mCameraRowShown = shown;
    for (QWidget* widget : std::initializer_list<QWidget*> {
             mCameraLabel, mCameraButton, mCameraPropertiesButton, mCameraMessageLabel })
        widget->setVisible(shown);
}
