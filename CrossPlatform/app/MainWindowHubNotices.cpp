#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinButtonPropertySplitDialog.h"

#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/RepositoryErrorEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"

#include <QDebug>
#include <QProgressDialog>

namespace {

const QString HardwareErrorQuestionId = QStringLiteral("HardwareError");
const QString AddSensorQuestionId = QStringLiteral("AddSensor");
const QString RepositoryErrorQuestionId = QStringLiteral("RepositoryError");
const QString FirmwareUpgradeQuestionId = QStringLiteral("FirmwareUpgrade");
const QString FirmwareUpgradeFailedId = QStringLiteral("FirmwareUpgradeFailed");
const QString FirmwareWhileRecordingId = QStringLiteral("FirmwareUpgradeWhileRecording");
constexpr int FirmwareWhileRecordingText = 11741;
constexpr int SensorDetectedText = 10487;
// A sensor of an interface that is not connected comes from the opened file's set-up, not a device.
constexpr int SensorOfTheFileText = 10488;
// The controller's state while it records.
constexpr int RecordingState = 2;
constexpr int GeneralErrorKind = 1;
constexpr int DataReadErrorKind = 2;
constexpr int DataOverflowErrorKind = 3;
constexpr int OutOfRangeLowKind = 7;
constexpr int OutOfRangeHighKind = 8;
constexpr int LostDataKind = 9;
// An overflow leaves this in the event's interface code for the raiser to read back.
constexpr int OverflowReportedCode = 1059;
// The wireless range, in metres, that the lost-data warning names.
constexpr int WirelessRangeMetres = 3;

int FirmwareVersionOrder(int major, int minor)
{
    return major * 65536 + minor;
}

void AskCritical(QObject* parent, const QString& id, const QString& title, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Critical;
    request.mTitle = title;
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    request.mParent = parent;
    IUserAsker::Instance().Ask(request);
}

} // namespace

void MainWindow::WireHardwareEvents(bool subscribe)
{
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    const ZTwoArgDelegate onRequest(this, &MainWindow::OnFirmwareUpgradeRequest);
    const ZTwoArgDelegate onStatus(this, &MainWindow::OnFirmwareUpgradeStatus);
    if (subscribe) {
        firmware->UpgradeRequest.AddHandler(onRequest);
        firmware->UpgradeStatus.AddHandler(onStatus);
    } else {
        firmware->UpgradeRequest.RemoveHandler(onRequest);
        firmware->UpgradeStatus.RemoveHandler(onStatus);
    }
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub)
        return;
    const ZTwoArgDelegate onError(this, &MainWindow::OnHardwareError);
    const ZTwoArgDelegate onSensorQuery(this, &MainWindow::OnSensorAddQuery);
    if (subscribe) {
        // The controller ends a run on a stop request as soon as it hears of it; the window must
        // judge the error while the run still records.
        hub->OnError.AddHandlerFirst(onError);
        hub->OnSensorAddQuery.AddHandler(onSensorQuery);
    } else {
        hub->OnError.RemoveHandler(onError);
        hub->OnSensorAddQuery.RemoveHandler(onSensorQuery);
    }
}

void MainWindow::OnHardwareError(Korvel::IKorvel&, Korvel::ErrorEventArgs& arguments)
{
    const int kind = arguments.mErrorCode;
    const bool outOfRange = kind == OutOfRangeLowKind || kind == OutOfRangeHighKind;
    // Out-of-range and lost data concern a sensor on the air whether or not a run records.
    if (!outOfRange && kind != LostDataKind && ZExperimentControl::Instance()->GetState() != RecordingState)
        return;
    qDebug().noquote() << "MainWindow::OnHardwareError : kind" << kind << "stop" << arguments.mStopSampling;

    QString title;
    QString text;
    bool modeless = false;
    if (kind == GeneralErrorKind) {
        title = ZResourceManager::GetString(11872);
        text = ZResourceManager::GetString(12141);
    } else if (kind == DataReadErrorKind) {
        title = ZResourceManager::GetString(11872);
        text = ZResourceManager::GetString(11873).arg(ZResourceManager::GetString(10399))
            + QStringLiteral("\n\n") + ZResourceManager::GetString(11874);
    } else if (kind == DataOverflowErrorKind) {
        title = ZResourceManager::GetString(11869);
        text = ZResourceManager::GetJoinedStrings(11870, 13584, true);
        arguments.mInterfaceType = OverflowReportedCode;
    } else if (outOfRange) {
        title = ZResourceManager::GetString(42226);
        text = ZResourceManager::GetJoinedStrings(42227, 42228, true);
        modeless = true;
    } else if (kind == LostDataKind) {
        title = ZResourceManager::GetString(42438);
        text = ZResourceManager::GetString(42439).arg(WirelessRangeMetres);
        modeless = true;
    }

    if (arguments.mStopSampling)
        StopSamplingIfRunning();
    if (modeless) {
        ShowHardwareWarning(title, text);
        return;
    }
    // The box's own event loop waits for the next turn, so the hub's other listeners hear the
    // error before the user answers.
    QMetaObject::invokeMethod(
        this, [this, title, text] { AskCritical(this, HardwareErrorQuestionId, title, text); },
        Qt::QueuedConnection);
}

void MainWindow::ShowHardwareWarning(const QString& title, const QString& text)
{
    if (mHardwareWarning)
        mHardwareWarning->SetTitleAndText(title, text);
    else
        mHardwareWarning = new VelmarinModelessWarningDialog(title, text, this);
    mHardwareWarning->show();
    mHardwareWarning->raise();
    mHardwareWarning->activateWindow();
}

void MainWindow::OnSensorAddQuery(Korvel::IKorvel&, Korvel::SensorQueryEventArgs& arguments)
{
    if (!IsDisplayEntryButtonId(mEntryButtonId)) {
        OrvikHardware* hub = OrvikHardware::Instance();
        // No poll may add or drop hardware under the open question.
        if (hub)
            hub->StopTimers();
        ZAskRequest request;
        request.mId = AddSensorQuestionId;
        request.mKind = ZAskKind::Question;
        request.mTitle = ZResourceManager::GetString(10484);
        Korvel::IInterface* device = arguments.mSensor ? arguments.mSensor->GetInterface() : nullptr;
        const bool fromTheFile = device && !device->IsConnected();
        request.mText = ZResourceManager::GetString(fromTheFile ? SensorOfTheFileText : SensorDetectedText)
                            .arg(arguments.mSensor ? arguments.mSensor->GetName() : QString());
        request.mButtons = ZAskButton::Yes | ZAskButton::No;
        request.mEscapeButton = ZAskButton::No;
        request.mParent = this;
        const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
        if (hub)
            hub->StartTimers();
        arguments.mAllowed = answer.mButton == ZAskButton::Yes;
        return;
    }
    // The sensors that a display entry button's experiment brings are its own.
    arguments.mAllowed = true;
    if (mSensorsToAccept >= 2) {
        --mSensorsToAccept;
        return;
    }
    if (mSensorsToAccept == 0) {
        // A sensor of several parts raises one query per part: the rest are its own too.
        auto* own = dynamic_cast<OrvikSensor*>(arguments.mSensor);
        const int parts = own ? ZDatasheetCatalog::Instance().GetSensorPartCount(own->GetDatasheetId()) : 0;
        if (parts > 0) {
            mSensorsToAccept = parts - 1;
            return;
        }
    }
    SetEntryButtonId(0);
}

void MainWindow::OnFirmwareUpgradeRequest(
    FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& arguments)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    OrvikInterface* iface = hub ? hub->FindInterface(arguments.mDeviceIdentifier) : nullptr;
    if (iface && !iface->IsFirmwareUpgradeAllowed()) {
        arguments.mAccepted = false;
        return;
    }
    // A device reset into its boot loader would end the recording run's data.
    if (ZExperimentControl::Instance()->GetState() == RecordingState) {
        qDebug()
            << "MainWindow::OnFirmwareUpgradeRequest : a run records; the firmware upgrade is not started";
        arguments.mAccepted = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                ZAskRequest request;
                request.mId = FirmwareWhileRecordingId;
                request.mKind = ZAskKind::Warning;
                request.mTitle = ZResourceManager::GetString(11743);
                request.mText = ZResourceManager::GetString(FirmwareWhileRecordingText);
                request.mButtons = ZAskButton::Ok;
                request.mParent = this;
                IUserAsker::Instance().Ask(request);
            },
            Qt::QueuedConnection);
        return;
    }
    QString text = ZResourceManager::GetString(11742) + QLatin1Char('\n');
    for (const FirmwareInfo& record : arguments.mRecords) {
        const int installed = FirmwareVersionOrder(record.mCurrentVersion[0], record.mCurrentVersion[1]);
        const int offered = FirmwareVersionOrder(record.mShippedVersion[0], record.mShippedVersion[1]);
        if (installed >= offered && !arguments.mMandatory)
            continue;
        text += QLatin1Char('\n');
        if (offered != 0) {
            text += ZResourceManager::GetString(11945)
                        .arg(record.mName)
                        .arg(record.mCurrentVersion[0])
                        .arg(record.mCurrentVersion[1])
                        .arg(record.mShippedVersion[0])
                        .arg(record.mShippedVersion[1]);
        } else {
            text += ZResourceManager::GetString(11946).arg(record.mName).arg(0).arg(0);
        }
    }
    text += QStringLiteral("\n\n") + ZResourceManager::GetString(12985);

    ZAskRequest request;
    request.mId = FirmwareUpgradeQuestionId;
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(11743);
    request.mText = text;
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mEscapeButton = ZAskButton::No;
    // The question is asked from inside the hub's poll: a poll in its loop would re-enter the interface.
    if (hub)
        hub->StopTimers();
    arguments.mAccepted = IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
    if (hub)
        hub->StartTimers();
}

void MainWindow::OnFirmwareUpgradeStatus(
    FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& arguments)
{
    auto* dialog = qobject_cast<QProgressDialog*>(GetProgressDialog());
    if (arguments.mProgress >= 0 && !dialog) {
        dialog = qobject_cast<QProgressDialog*>(
            ShowProgress(false, ZResourceManager::GetString(11744), ZResourceManager::GetString(11745)));
        if (dialog) {
            dialog->setRange(0, 100);
            dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setMinimumDuration(0);
            dialog->show();
        }
    }
    if (dialog && arguments.mProgress >= 0) {
        dialog->setValue(arguments.mProgress);
        dialog->setLabelText(ZResourceManager::GetString(11746) + QLatin1Char(' ') + arguments.mMessage
            + QStringLiteral("\n\n") + ZResourceManager::GetString(12984));
    }
    if (dialog)
        arguments.mCancel = dialog->wasCanceled();
    if (!arguments.mFinished)
        return;
    if (mPropertyDialog != nullptr)
        mPropertyDialog->reject();
    const bool cancelled = dialog && dialog->wasCanceled();
    HideProgress();
    if (arguments.mFailed) {
        ZAskRequest request;
        request.mId = FirmwareUpgradeFailedId;
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(11743);
        request.mText = ZResourceManager::GetString(cancelled ? 11747 : 11748);
        request.mButtons = ZAskButton::Ok;
        request.mParent = this;
        IUserAsker::Instance().Ask(request);
    }
    mSpotlightOverlay->FadeOut();
}

void MainWindow::SubscribeToRepositoryErrors()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mRepositoryErrorsSubscribed || !repository)
        return;
    mRepositoryErrorsSubscribed = true;
    repository->RepositoryError.AddHandler(ZTwoArgDelegate(this, &MainWindow::OnRepositoryError));
}

void MainWindow::OnRepositoryError(ZData::IRepository&, ZData::RepositoryErrorEventArgs&)
{
    if (ZExperimentControl::Instance()->GetState() == 0)
        return;
    StopSamplingIfRunning();
    AskCritical(this, RepositoryErrorQuestionId, ZResourceManager::GetString(11875),
        ZResourceManager::GetJoinedStrings(11876, 11877, true));
}
