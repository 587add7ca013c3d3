#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/OrvcodeThread.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int RecordingStartingState = 1;
constexpr int IdleState = 0;

ZData::IDataMeasurement* MeasurementOf(const QString& measurementUUID)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid id(measurementUUID);
    return repository != nullptr && !id.isNull() ? repository->GetMeasurement(id) : nullptr;
}

// The data set of the measurement's current run: the newest of its own data group.
QUuid CurrentRunDataSet(ZData::IDataMeasurement& measurement)
{
    return measurement.GetLastDataSetId(measurement.GetDataGroup());
}

} // namespace

void SenseAndControlTool::LanguageLoaded()
{
    SubscribeHub();
    SubscribeRepositoryAndControl();
    mPageReady = 1;
    HandSpritesAndXmlToPage(false);
}

void SenseAndControlTool::SubscribeHub()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return;
    // Adding a delegate that is already there does nothing, so a second call adds none.
    hub->OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubInterfaceAdded));
    hub->OnInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubInterfaceRemoved));
    hub->OnInterfaceConnected.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnHubInterfaceConnected));
    hub->OnInterfaceDisconnected.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnHubInterfaceDisconnected));
    hub->OnInterfaceNameChanged.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnHubInterfaceChanged));
    hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorAdded));
    hub->OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubInterfaceSensorAdded));
    hub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorRemoved));
    hub->OnProbeChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorChanged));
    hub->OnSensorZeroed.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorZeroed));
    hub->OnSensorZeroCleared.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorZeroCleared));
    hub->OnSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorNameChanged));
    hub->OnSensorDisplayNameChanged.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnHubSensorDescriptionChanged));
    hub->OnOutputAdded.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubOutputAdded));
    hub->OnOutputRemoved.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubOutputRemoved));
    hub->OnOutputEnabledChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubOutputChanged));
    hub->OnOutputNameChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubOutputNameChanged));
    hub->OnAccessoryAdded.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubAccessoryAdded));
    hub->OnAccessoryRemoved.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnHubAccessoryRemoved));
    hub->OnAccessoryDisplayNameChanged.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnHubAccessoryNameChanged));
    hub->OnOrvcodeStatusChanged.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnHubOrvcodeStatusChanged));
}

void SenseAndControlTool::SubscribeRepositoryAndControl()
{
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        repository->DataSourceAdded.AddHandler(
            ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSourceAdded));
        repository->DataSourceDeleted.AddHandler(
            ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSourceDeleted));
        repository->DataSourceUndeleted.AddHandler(
            ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSourceUndeleted));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        control->StateChanging.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnStateChanging));
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnStateChanged));
        control->RecordingModeChanged.AddHandler(
            ZTwoArgDelegate(this, &SenseAndControlTool::OnRecordingModeChanged));
    }
}

void SenseAndControlTool::SubscribeDataSource(ZData::IDataSource& source)
{
    source.NameChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceNameChanged));
    source.NamingConventionChanged.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceNamingConventionChanged));
    source.BaseUnitChanged.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceBaseUnitChanged));
    source.DisplayTextChanged.AddHandler(
        ZOneArgDelegate(this, &SenseAndControlTool::OnSourceDescriptionChanged));
    source.VisibilityChanged.AddHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceVisibilityChanged));
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    if (measurement == nullptr || source.GetSourceType() != UserEnteredDataType)
        return;
    measurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetAdded));
    measurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetDeleted));
    measurement->DataSetUndeleted.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetUndeleted));
    measurement->DataSetRenamed.AddHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetRestored));
}

void SenseAndControlTool::UnsubscribeDataSource(ZData::IDataSource& source)
{
    source.NameChanged.RemoveHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceNameChanged));
    source.NamingConventionChanged.RemoveHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceNamingConventionChanged));
    source.BaseUnitChanged.RemoveHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceBaseUnitChanged));
    source.DisplayTextChanged.RemoveHandler(
        ZOneArgDelegate(this, &SenseAndControlTool::OnSourceDescriptionChanged));
    source.VisibilityChanged.RemoveHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnSourceVisibilityChanged));
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    if (measurement == nullptr || source.GetSourceType() != UserEnteredDataType)
        return;
    measurement->DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetAdded));
    measurement->DataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetDeleted));
    measurement->DataSetUndeleted.RemoveHandler(
        ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetUndeleted));
    measurement->DataSetRenamed.RemoveHandler(ZTwoArgDelegate(this, &SenseAndControlTool::OnDataSetRestored));
}

void SenseAndControlTool::OnStateChanging(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    if (args.NewState == IdleState) {
        mOrvcodeSimulatorArmed = false;
        mOrvcodeText.clear();
        return;
    }
    if (args.NewState != RecordingStartingState && args.NewState != RecordingState)
        return;
    if (mOrvcodeSimulatorArmed || !IModifierSource::Current() || !IModifierSource::Current()->IsControlDown())
        return;
    if (!IModifierSource::IsKeyHeld(Qt::Key_F6, false) && !IModifierSource::IsKeyHeld(Qt::Key_U, false))
        return;
    mOrvcodeText = CallPageAndWait(QStringLiteral("app.GetOrvcode()"));
    mOrvcodeSimulatorArmed = true;
}

void SenseAndControlTool::OnStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // The runners go first when the tool goes.
    if (mLuaThread == nullptr || mOrvcodeThread == nullptr)
        return;
    if (args.NewState == RecordingState)
        StartRecordingProgram();
    else if (args.NewState == IdleState && args.OldState == RecordingState)
        EndRecordingProgram();
}

void SenseAndControlTool::StartRecordingProgram()
{
    if (mOrvcodeSimulatorArmed) {
        if (mOrvcodeText.isEmpty()) {
            qDebug() << "Failed to retrieve Orvcode for simulator";
        } else {
            mOrvcodeSimulatorRunning = true;
            mOrvcodeThread->LoadAndRun(mOrvcodeText);
        }
        return;
    }
    if (!mCodeExecutionEnabled) {
        if (mHasBlocks)
            emit warningMessage(ZResourceManager::GetString(SwitchedOffText));
        return;
    }
    const QVariant answer = CallPageAndWaitForValue(QStringLiteral("app.GetLua()"));
    const QString program = answer.toString();
    if (program.isEmpty()) {
        // A page without blocks has no program; one with blocks that gave none is said.
        if (!answer.isValid() && mHasBlocks) {
            qWarning() << "The block page gave no program for the recording";
            emit warningMessage(ZResourceManager::GetString(PageSilentText));
        }
        return;
    }
    WaitForPreviousRun();
    // Both waits let events through: the recording may have ended meanwhile, and then nothing would
    // stop the program.
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control == nullptr || control->GetState() != RecordingState) {
        qInfo() << "The recording ended before its block program could start";
        emit warningMessage(ZResourceManager::GetString(RecordingEndedFirstText));
        return;
    }
    if (!mLuaThread->Start(program)) {
        emit warningMessage(ZResourceManager::GetString(PreviousRunText));
        return;
    }
    emit warningMessage(QString());
    mLuaProgramRunning = true;
    RaisePageEvent(mSecondViewModelId, QStringLiteral("RecordingStarted"), QString());
}

void SenseAndControlTool::WaitForPreviousRun()
{
    // A stop does not wait for the program: the previous one may still be ending, and may be waiting
    // for a call on this thread, so events go on meanwhile.
    QDeadlineTimer deadline(PreviousRunWaitMs);
    while (mLuaThread->isRunning() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        mLuaThread->wait(10);
    }
    if (mLuaThread->isRunning())
        qWarning() << "The previous block program has not ended; the recording runs without a program";
}

void SenseAndControlTool::EndRecordingProgram()
{
    if (mOrvcodeSimulatorRunning) {
        mOrvcodeSimulatorRunning = false;
        mOrvcodeThread->Stop();
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            for (Korvel::IInterface* face : hub->GetInterfaces()) {
                auto* board = dynamic_cast<OrvikInterface*>(face);
                if (board != nullptr && board->GetType() == ActuvoType && board->IsConnected())
                    board->ResetActuvo();
            }
        }
    }
    if (!mLuaProgramRunning)
        return;
    // Its recording is over: what the stopped run reports later concerns no recording.
    mStoppedRun = mLuaThread->GetRunNumber();
    mLuaThread->Stop();
    mLuaProgramRunning = false;
    RaisePageEvent(mSecondViewModelId, QStringLiteral("RecordingStopped"), QStringLiteral("LastError:0"));
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    if (settings == nullptr || settings->GetRecordingMode() != FastMonitorMode)
        emit warningMessage(QString());
}

void SenseAndControlTool::OnRecordingModeChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    if (args.NewRecordingMode != FastMonitorMode) {
        emit warningMessage(QString());
        return;
    }
    emit warningMessage(ZResourceManager::GetString(FastMonitorWarningText));
    QPointer<SenseAndControlTool> tool(this);
    emit runJavaScript(
        QStringLiteral("app.HasCodeBlocks()"), RunJavaScriptCallback([tool](const QVariant& answer) {
            if (!tool || !answer.toBool())
                return;
            ZAskRequest request;
            request.mId = QStringLiteral("CodeFastMonitor");
            request.mKind = ZAskKind::Warning;
            request.mTitle = ZResourceManager::GetString(FastMonitorTitleText);
            request.mText = ZResourceManager::GetString(FastMonitorWarningText);
            request.mButtons = ZAskButton::Ok;
            request.mButtonTexts.insert(ZAskButton::Ok, ZResourceManager::GetString(OkButtonText));
            request.mParent = QApplication::activeWindow();
            IUserAsker::Instance().Ask(request);
        }));
}

bool SenseAndControlTool::IsLatestRun(quint64 finishedRun) const
{
    return mLuaThread != nullptr && finishedRun == mLuaThread->GetRunNumber() && finishedRun > mStoppedRun;
}

void SenseAndControlTool::StopRecording()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control != nullptr && control->IsAcquiring())
        control->Stop();
}

void SenseAndControlTool::ProgramFinsished()
{
    // The program's end is the recording's: said, so that a short program's run is seen.
    StopRecording();
    emit warningMessage(ZResourceManager::GetString(ProgramEndedText));
}

void SenseAndControlTool::ExecutionError(LuaThread::Error error)
{
    StopRecording();
    ZAskRequest request;
    request.mKind = ZAskKind::Critical;
    request.mTitle = ZResourceManager::GetString(ErrorTitleText);
    request.mButtons = ZAskButton::Ok;
    if (error == LuaThread::LuaError) {
        request.mId = QStringLiteral("CodeLuaError");
        request.mText = ZResourceManager::GetString(LuaErrorText) + mLuaThread->mErrorMessage;
    } else {
        request.mId = QStringLiteral("CodeHardwareError");
        request.mText = ZResourceManager::GetString(HardwareErrorText) + QLatin1Char('\n')
            + ZResourceManager::GetString(HardwareErrorHintText);
        request.mCheckBoxText = ZResourceManager::GetString(IgnoreHardwareErrorsText);
    }
    qWarning() << "The block program failed:" << request.mText;
    // The message line keeps saying it after the box.
    emit warningMessage(
        error == LuaThread::LuaError ? request.mText : ZResourceManager::GetString(HardwareErrorText));
    const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
    if (!request.mCheckBoxText.isEmpty())
        LuaThread::SetIgnoreHardwareErrors(answer.mChecked);
}

void SenseAndControlTool::WriteTextValueToUED(QString measurementUUID, QString value)
{
    ZData::IDataMeasurement* measurement = MeasurementOf(measurementUUID);
    if (measurement == nullptr)
        return;
    const QUuid dataSet = CurrentRunDataSet(*measurement);
    ZData::IDataEdit* edit = measurement->GetDataEdit(dataSet);
    ZData::IDataRead* read = measurement->GetDataRead(dataSet);
    if (edit == nullptr || read == nullptr)
        return;
    const uint32_t row = read->GetCount();
    edit->AppendTextValue(ZDataValue::MakeSet(double(row)), ZTextValue(value));
}

void SenseAndControlTool::WriteNumericValueToUED(QString measurementUUID, double value, double time)
{
    ZData::IDataMeasurement* measurement = MeasurementOf(measurementUUID);
    if (measurement == nullptr)
        return;
    if (ZData::IDataEdit* edit = measurement->GetDataEdit(CurrentRunDataSet(*measurement)))
        edit->AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(value));
    else
        qWarning() << "The block program's value has no data set of this run:" << measurementUUID;
}
