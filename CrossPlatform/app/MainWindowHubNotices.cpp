#include "CrossPlatform/app/MainWindow.h"

#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"

#include <QDebug>

namespace {

const QString HardwareErrorQuestionId = QStringLiteral("HardwareError");
const QString AddSensorQuestionId = QStringLiteral("AddSensor");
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

// The entry buttons whose experiments show live sensor data: their sensors come without a question.
bool IsDisplayEntryButton(int id)
{
    return (id >= 6 && id <= 9) || id == 14;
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
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub)
        return;
    const ZTwoArgDelegate onError(this, &MainWindow::OnHardwareError);
    const ZTwoArgDelegate onSensorQuery(this, &MainWindow::OnSensorAddQuery);
    if (subscribe) {
        hub->OnError.AddHandler(onError);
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
    if (modeless)
        ShowHardwareWarning(title, text);
    else
        AskCritical(this, HardwareErrorQuestionId, title, text);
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
    if (!IsDisplayEntryButton(mEntryButtonId)) {
        OrvikHardware* hub = OrvikHardware::Instance();
        // No poll may add or drop hardware under the open question.
        if (hub)
            hub->StopTimers();
        ZAskRequest request;
        request.mId = AddSensorQuestionId;
        request.mKind = ZAskKind::Question;
        request.mTitle = ZResourceManager::GetString(10484);
        request.mText = ZResourceManager::GetString(10487).arg(
            arguments.mSensor ? arguments.mSensor->GetName() : QString());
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
    // No datasheet of the catalog lists parts, so a sensor of several queries never sets the count.
    SetEntryButtonId(0);
}
