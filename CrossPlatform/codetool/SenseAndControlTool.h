#pragma once
#include "CrossPlatform/codetool/RunJavaScriptCallback.h"
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareConstructor.h"
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "framework/core/events/ZEventHandlerHostInterface.h"
#include "framework/core/events/ZOneArgEventBase.h"
#include "framework/core/xml/ISavableInterface.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <functional>

class OrvcodeThread;
class QDomElement;
class QWidget;
class ZBlocklyXMLImportMatchVariableEventArgs;
class ZBlocklyXMLImportVersionWarningEventArgs;
class ZHardwareMatcher;
class ZHardwareMatcherErrorEventArgs;
class ZHardwareMatcherRenameEventArgs;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class AccessoryChangedEventArgs;
class IInterface;
class IKorvel;
class IOutput;
class ISensor;
class InterfaceEventArgs;
class InterfaceMatchFailedEventArgs;
class InterfaceRemovedEventArgs;
class OrvcodeStatusChangedEventArgs;
class OutputChangedEventArgs;
class OutputNameChangedEventArgs;
class ProbeEventArgs;
class SensorEventArgs;
} // namespace Korvel
namespace ZData {
class IDataMeasurement;
class IDataSource;
class IRepository;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceEventArgs;
class ZDataSourceUndeletedEventArgs;
class ZNameChangedEventArgs;
class ZNamingConventionEventArgs;
class ZUnitChangedEventArgs;
class ZVisibilityChangedEventArgs;
} // namespace ZData

// The code tool, one per process (the page tool manager makes it on first use, without a parent): keeps
// the experiment's block program with its sprites and images, talks to its block page by numbered
// requests and script calls, runs the page's program with each recording (Lua, or the device code on
// the computer while Control with F6 or U is held at the start) and saves it all as "SenseAndControl".
// The page is outside input: requests are checked before anything runs. Main thread only; the runners
// reach it through queued signals.
class SenseAndControlTool : public QObject, public ISavable, public ZEventHandlerHost
{
    Q_OBJECT
    Q_INTERFACES(ISavable ZEventHandlerHost)

public:
    using Handler = std::function<void(const QJsonObject& params, QJsonObject& result)>;

    struct Sprite
    {
        QString mName;
        qint64 mId = 0;
        bool operator==(const Sprite& other) const { return mName == other.mName && mId == other.mId; }
    };

    static constexpr int HandlerCount = 76;
    // A blocking page call gives up after this long, with an empty answer.
    static constexpr int PageCallTimeoutMs = 5000;
    // The previous program may take this long to end before a new recording starts its own.
    static constexpr int PreviousRunWaitMs = 2000;
    static constexpr int RecordingState = 2;
    static constexpr int FastMonitorMode = 3;
    // Data source types the page uses.
    static constexpr int SensorMeasurementType = 1000;
    static constexpr int UserEnteredDataType = 1001;
    static constexpr int CalculationType = 1007;
    static constexpr int VideoAnalysisType = 1009;
    static constexpr int CodeMeasurementType = 1013;
    // The coding boards, the other interfaces that take device code, and the cart accessories the
    // page can fire.
    static constexpr int KiwetType = 1056;
    static constexpr int ActuvoType = 1057;
    static constexpr int CodableInterfaceType = 1073;
    static constexpr int LauncherAccessory = 2;
    static constexpr int DropperAccessory = 5;
    // The catalog's output groups: driven by a program, with a frequency, with a waveform choice.
    static constexpr int DrivableOutputGroup = 2;
    static constexpr int FrequencyOutputGroup = 3;
    static constexpr int WaveformOutputGroup = 1;

    static constexpr int FastMonitorWarningText = 13559;
    static constexpr int FastMonitorTitleText = 5035;
    static constexpr int OkButtonText = 5012;
    static constexpr int LuaErrorText = 42048;
    static constexpr int ErrorTitleText = 42104;
    static constexpr int HardwareErrorText = 42105;
    static constexpr int HardwareErrorHintText = 42106;
    static constexpr int IgnoreHardwareErrorsText = 42107;
    static constexpr int VersionWarningTitleText = 42194;
    static constexpr int VersionWarningFirstText = 42195;
    static constexpr int VersionWarningSecondText = 42196;
    static constexpr int VersionWarningThirdText = 42197;
    static constexpr int VariableMatchTitleText = 42198;
    static constexpr int VariableMatchFirstText = 42199;
    static constexpr int VariableMatchSecondText = 42200;
    static constexpr int InterfaceMatchFirstText = 42367;
    static constexpr int InterfaceMatchSecondText = 42368;
    static constexpr int InterfaceMatchThirdText = 42369;
    static constexpr int ApplicationNameText = 10399;
    static constexpr int SaveBlocksCaptionText = 42114;
    static constexpr int OpenBlocksCaptionText = 42115;
    static constexpr int ImportRenamedText = 42118;
    static constexpr int ImportRenamedLineText = 42119;
    static constexpr int InvalidMeasurementsFirstText = 42122;
    static constexpr int InvalidMeasurementsSecondText = 42123;
    static constexpr int InvalidMeasurementsThirdText = 42141;
    static constexpr int ChooseImageCaptionText = 10133;
    static constexpr int RecordingRunsText = 42099;
    // The tool's message line on the program's run: its end, and what kept it from running.
    static constexpr int ProgramEndedText = 42027;
    static constexpr int PageSilentText = 42028;
    static constexpr int PreviousRunText = 42029;
    static constexpr int RecordingEndedFirstText = 42030;
    static constexpr int SwitchedOffText = 42041;
    static constexpr int FileNotSavedTitleText = 13580;
    static constexpr int FileNotSavedText = 13581;
    static constexpr int FileNotSavedHintText = 13582;

    explicit SenseAndControlTool(QObject* parent = nullptr);
    ~SenseAndControlTool() override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    // The experiment closed.
    void Reset();
    // An experiment was created or opened.
    void Refresh();
    // The workspace closed: nothing of it is held between experiments.
    void DropWorkspaceTies() { }

    void SetCodeExecutionEnabled(bool enabled);
    void SetHasBlocks(bool hasBlocks);
    // The import references of the tool's import helper, as the import summary gives them to the page.
    void AddImportSummaryToJson(QJsonObject& object);
    bool HasBlocks() const { return mHasBlocks; }
    bool IsCodeExecutionEnabled() const { return mCodeExecutionEnabled; }
    bool IsPageReady() const { return mPageReady != 0; }

    // One line "(new EventManager()).Raise(...)" to the page, not waited for.
    void RaisePageEvent(const QUuid& target, const QString& eventName, const QString& payload);

    // The page's script calls: CallPage does not wait; CallPageAndWait runs a local loop (no user input)
    // until this call's answer came, at most PageCallTimeoutMs, and answers it as text ("" without a
    // page or on time-out).
    void CallPage(const QString& js);
    QString CallPageAndWait(const QString& js);
    // The same with the answer as it came: invalid without a page, on time-out or a failed script.
    QVariant CallPageAndWaitForValue(const QString& js);

    // The text for between the apostrophes of a script: the page reads back exactly this text.
    static QString EscapeForApostrophes(const QString& text);
    // The text for between the quotes (double or single) of a script string: every quote, backslash,
    // control character and line separator escaped, so that the page reads back exactly this text.
    static QString EscapeForJavaScript(const QString& text);

    // The device-code image of the text (with the board's 10-byte upload header when asked); false with
    // the assembler's error text, or when the code is longer than the header can count.
    static bool AssembleOrvcode(const QString& text, bool withHeader, QByteArray& image, QString& error);

    // The page's forms of single objects: bodies of script object literals (without their braces),
    // every outside text escaped.
    static QString BuildStringListText(const QStringList& list);
    static QString BuildInvalidMeasurementText(const QUuid& euid, const QStringList& blockIds);
    // With the status, an Actuvo's device-code status is read from the board (up to a second).
    static QString BuildInterfaceText(Korvel::IInterface& iface, bool qualified, bool withStatus);
    static QString BuildMeasurementText(ZData::IDataSource& source);
    static QString BuildMeasurementRefText(ZData::IDataSource& source, bool hidden);
    static QString BuildOutputText(
        Korvel::IOutput& output, Korvel::IInterface* iface, bool withDetails, bool qualified);
    static QString BuildSensorText(Korvel::ISensor& sensor, bool qualified);
    static QString BuildDataSetListText(ZData::IDataMeasurement& measurement);
    static QString BuildAccessoryText(Korvel::IInterface& iface, int kind);
    // The sprite lists and the images (PNG data URLs of the staging files) as the page takes them.
    void AddSpritesToJson(QJsonObject& object) const;
    void AddImagesToJson(QJsonObject& object) const;

    // The block undo command's hooks, and the names the block import renamed.
    void RaisePageUndo();
    void RaisePageRedo();
    void RaiseImportRenames();

    // Raised with true when the page's program cannot run (no blocks, or execution switched off).
    ZOneArgEventBase<bool> mCodeAvailabilityChanged;

    // The import notifications (the block import subscribes them for its time).
    void OnHardwareMatcherError() { }
    void OnHardwareMatcherRename(const QString& oldName, const QString& newName);
    // True: cancel the import.
    bool OnImportVersionWarning();
    // True: the user chose Yes.
    bool OnImportVariableMatch(const QString& firstName, const QString& secondName);
    void OnInterfaceMatchFailed(Korvel::IKorvel& hub, Korvel::InterfaceMatchFailedEventArgs& args);

    // The code library's choice: the chosen add-ins' paths, existing files only; empty when nothing was
    // chosen.
    QStringList ChooseCodeAddInFiles();
    // The page's answer to the add-in request for those paths.
    static QJsonObject BuildCodeAddInsAnswer(const QStringList& paths);
    // The block file chooser, starting in the block-file folder; "" when cancelled.
    QString ChooseBlocksFile(bool save);
    // Converts a block file for the page with a helper of its own, asking about a newer version and
    // clashing variables (the code library's add-ins merge them silently), making missing hardware
    // without undo steps, telling the page about the measurements it lacks and the user about renamed
    // names; remembers the folder of a user's file. The block XML; "" when nothing was imported.
    QString ConvertImportedBlocks(const QString& fileName, const QString& workspaceXml,
        const QString& variableInfo, bool fromCodeLibrary, const QRect& target);
    const QStringList& GetImportOldNames() const { return mImportOldNames; }
    const QStringList& GetImportNewNames() const { return mImportNewNames; }

    // Tests: the handler of a key.
    void BindHandlerForTest(int key, Handler handler) { mHandlers.insert(key, std::move(handler)); }
    const QHash<int, Handler>& GetHandlers() const { return mHandlers; }
    LuaThread* GetLuaThread() const { return mLuaThread; }
    OrvcodeThread* GetOrvcodeThread() const { return mOrvcodeThread; }
    const QVector<Sprite>& GetSprites() const { return mSprites; }
    const QVector<Sprite>& GetGroupSprites() const { return mGroupSprites; }
    const QVector<QString>& GetSpriteImageFiles() const { return mSpriteImageFiles; }
    const QString& GetPendingBlockXml() const { return mPendingBlockXml; }
    const QUuid& GetViewModelId() const { return mViewModelId; }
    const QUuid& GetSecondViewModelId() const { return mSecondViewModelId; }
    void SetViewModelIdsForTest(const QUuid& first, const QUuid& second)
    {
        mViewModelId = first;
        mSecondViewModelId = second;
    }
    void SetPageCallTimeoutForTest(int milliseconds) { mPageCallTimeoutMs = milliseconds; }

    Q_INVOKABLE QString GetLanguageCode();
    Q_INVOKABLE QString BuildStringJSONObject();
    Q_INVOKABLE QString BuildRotationalUnitStringJSONObject();

signals:
    void quitEventLoop();
    void signalEnableCodeExecutionChanged(bool enabled);
    void runJavaScript(QString js, RunJavaScriptCallback completionCallback);
    void warningMessage(QString messsage);

public slots:
    void sendMessage(QString value);
    void LanguageLoaded();

private slots:
    void ExecutionError(LuaThread::Error error);
    void WriteTextValueToUED(QString measurementUUID, QString value);
    void WriteNumericValueToUED(QString measurementUUID, double value, double time);
    void ProgramFinsished();

private:
    // The import helper's events on the import notifications.
    void OnImportMatcherError(ZHardwareMatcher&, const ZHardwareMatcherErrorEventArgs&)
    {
        OnHardwareMatcherError();
    }
    void OnImportMatcherRename(ZHardwareMatcher&, const ZHardwareMatcherRenameEventArgs& args);
    void OnImportVersionWarningEvent(
        BlocklyXMLExportImportHelper&, ZBlocklyXMLImportVersionWarningEventArgs& args);
    void OnImportMatchVariableEvent(
        BlocklyXMLExportImportHelper&, ZBlocklyXMLImportMatchVariableEventArgs& args);
    void SubscribeImport(BlocklyXMLExportImportHelper& helper);
    void UnsubscribeImport(BlocklyXMLExportImportHelper& helper);
    void ShowImportWarning(const QString& id, const QString& text);
    // The code tool's window, when it is open.
    QWidget* FindToolDialog() const;

    void BuildHandlerTable();
    void SubscribeHub();
    void SubscribeRepositoryAndControl();
    void HandSpritesAndXmlToPage(bool evenWhenEmpty);
    QString BuildSpritesJson() const;
    // The object's JSON text as a script argument.
    static QString JsonForScript(const QJsonObject& object);
    void StopRecording();
    bool IsLatestRun(quint64 finishedRun) const;
    void WaitForPreviousRun();
    void StartRecordingProgram();
    void EndRecordingProgram();

    void OnStateChanging(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnRecordingModeChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

public:
    // The handlers that a data source known to the page gets, and loses again when it goes.
    void SubscribeDataSource(ZData::IDataSource& source);
    void UnsubscribeDataSource(ZData::IDataSource& source);

private:
    // The page's model of the hardware and the data follows these events.
    void OnHubInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args);
    void OnHubInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args);
    void OnHubInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args);
    void OnHubInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args);
    void OnHubInterfaceChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args);
    void OnHubSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& args);
    void OnHubInterfaceSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args)
    {
        OnHubSensorAdded(hub, args);
    }
    void OnHubSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& args);
    void OnHubSensorChanged(Korvel::IKorvel&, Korvel::ProbeEventArgs& args);
    void OnHubSensorNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args);
    void OnHubSensorDescriptionChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args)
    {
        OnHubSensorNameChanged(hub, args);
    }
    void OnHubSensorZeroed(Korvel::IKorvel&, Korvel::SensorEventArgs& args);
    void OnHubSensorZeroCleared(Korvel::IKorvel&, Korvel::SensorEventArgs& args);
    void OnHubOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnHubOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnHubOutputChanged(Korvel::IOutput&, Korvel::OutputChangedEventArgs&) { }
    void OnHubOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs&);
    void OnHubAccessoryAdded(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args);
    void OnHubAccessoryRemoved(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args);
    void OnHubAccessoryNameChanged(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args);
    void OnHubOrvcodeStatusChanged(Korvel::IKorvel&, Korvel::OrvcodeStatusChangedEventArgs& args);
    void OnDataSourceAdded(ZData::IRepository&, ZData::ZDataSourceEventArgs& args);
    void OnDataSourceDeleted(ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args);
    void OnDataSourceUndeleted(ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& args);
    void OnSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs&)
    {
        OnSourceDescriptionChanged(source);
    }
    void OnSourceNamingConventionChanged(ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
    {
        OnSourceDescriptionChanged(source);
    }
    void OnSourceBaseUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&);
    void OnSourceDescriptionChanged(ZData::IDataSource& source);
    void OnSourceVisibilityChanged(ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs&)
    {
        DataSetListUpdated(measurement, false);
    }
    void OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs&)
    {
        DataSetListUpdated(measurement, true);
    }
    void OnDataSetUndeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs&)
    {
        DataSetListUpdated(measurement, false);
    }
    void OnDataSetRestored(ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs&)
    {
        DataSetListUpdated(measurement, false);
    }

    // The steps the events share.
    void AnnounceInterface(Korvel::IInterface& iface, const QString& addedEvent, const QString& othersEvent);
    void WithdrawInterface(
        Korvel::IInterface& iface, const QString& removedEvent, const QString& othersEvent);
    void AnnounceActuvo(Korvel::IInterface& iface);
    void AnnounceActuvoStatus(Korvel::IInterface& iface);
    void RenameSensorSiblings(Korvel::ISensor& sensor);
    void RenameOutputSiblings(const QVector<Korvel::IOutput*>& siblings,
        const QVector<Korvel::IInterface*>& interfaces, Korvel::IOutput* output);
    void DataSetListUpdated(ZData::IDataMeasurement& measurement, bool always);
    void RaiseMeasurementEvent(const QString& eventName, ZData::IDataSource& source);

    // Hub facts that the description and the events share.
    static QString InterfaceLabel(Korvel::IInterface& iface);
    static QString InterfaceDisplayName(Korvel::IInterface& iface, bool qualified);
    static bool HasOtherInterfaceOfType(Korvel::IInterface& iface);
    static bool IsSensorQualified(Korvel::ISensor& sensor);
    static int ActuvoConfigFlags(Korvel::IInterface& iface);
    // One status exchange with the board (up to a second); false when no status came.
    static bool ReadCodeStatus(Korvel::IInterface& iface, bool& uploaded, bool& executing);
    static QString FrequencyRangeText(Korvel::IOutput& output);

    // The page commands of the data sets, use counts, measurements, outputs and boards.
    void CreateTextData(const QJsonObject& params, QJsonObject& result);
    void WriteTextValue(const QJsonObject& params, QJsonObject& result);
    void CreateNumericData(const QJsonObject& params, QJsonObject& result);
    void WriteNumericValue(const QJsonObject& params, QJsonObject& result);
    void RenameData(const QJsonObject& params, QJsonObject& result);
    void DeleteData(const QJsonObject& params, QJsonObject& result);
    void UseMeasurement(const QJsonObject& params, QJsonObject& result)
    {
        ChangeMeasurementUse(params, result, true);
    }
    void ReleaseMeasurement(const QJsonObject& params, QJsonObject& result)
    {
        ChangeMeasurementUse(params, result, false);
    }
    void UseSensor(const QJsonObject& params, QJsonObject& result) { ChangeSensorUse(params, result, true); }
    void ReleaseSensor(const QJsonObject& params, QJsonObject& result)
    {
        ChangeSensorUse(params, result, false);
    }
    void UseOutput(const QJsonObject& params, QJsonObject& result) { ChangeOutputUse(params, result, true); }
    void ReleaseOutput(const QJsonObject& params, QJsonObject& result)
    {
        ChangeOutputUse(params, result, false);
    }
    void UseAccessory(const QJsonObject& params, QJsonObject& result)
    {
        ChangeAccessoryUse(params, result, true);
    }
    void ReleaseAccessory(const QJsonObject& params, QJsonObject& result)
    {
        ChangeAccessoryUse(params, result, false);
    }
    void UseInterface(const QJsonObject& params, QJsonObject& result)
    {
        ChangeInterfaceUse(params, result, true);
    }
    void ReleaseInterface(const QJsonObject& params, QJsonObject& result)
    {
        ChangeInterfaceUse(params, result, false);
    }
    void UseSteppers(const QJsonObject& params, QJsonObject& result)
    {
        ChangeStepperUse(params, result, true);
    }
    void ReleaseSteppers(const QJsonObject& params, QJsonObject& result)
    {
        ChangeStepperUse(params, result, false);
    }
    void UsePortPair(const QJsonObject& params, QJsonObject& result)
    {
        ChangePortUse(params, result, true, true);
    }
    void ReleasePortPair(const QJsonObject& params, QJsonObject& result)
    {
        ChangePortUse(params, result, false, true);
    }
    void UsePort(const QJsonObject& params, QJsonObject& result)
    {
        ChangePortUse(params, result, true, false);
    }
    void ReleasePort(const QJsonObject& params, QJsonObject& result)
    {
        ChangePortUse(params, result, false, false);
    }
    // Kept free for commands to come: they answer nothing.
    void Reserved24(const QJsonObject&, QJsonObject&) { }
    void Reserved26(const QJsonObject&, QJsonObject&) { }
    void Reserved27(const QJsonObject&, QJsonObject&) { }
    void Reserved28(const QJsonObject&, QJsonObject&) { }
    void Reserved29(const QJsonObject&, QJsonObject&) { }
    void Reserved36(const QJsonObject&, QJsonObject&) { }
    void Reserved62(const QJsonObject&, QJsonObject&) { }
    void ReadMeasurement(const QJsonObject& params, QJsonObject& result);
    void SetOutputVoltage(const QJsonObject& params, QJsonObject& result);
    void SetOutputFrequency(const QJsonObject& params, QJsonObject& result);
    void SetOutputWaveform(const QJsonObject& params, QJsonObject& result);
    void EnableOutput(const QJsonObject& params, QJsonObject& result);
    void ZeroSensor(const QJsonObject& params, QJsonObject& result);
    void FireBallisticCart(const QJsonObject& params, QJsonObject& result);
    void FireTriggerDropper(const QJsonObject& params, QJsonObject& result);
    void LightKiwetLED(const QJsonObject& params, QJsonObject& result);
    void LightKiwetLEDList(const QJsonObject& params, QJsonObject& result);
    void LightKiwetLEDMask(const QJsonObject& params, QJsonObject& result);
    void SetKiwetColor(const QJsonObject& params, QJsonObject& result);
    void SwitchActuvoExecution(const QJsonObject& params, QJsonObject& result);
    void DriveActuvoServo(const QJsonObject& params, QJsonObject& result);
    void DriveActuvoSteppers(const QJsonObject& params, QJsonObject& result);
    void DriveActuvoDCMotor(const QJsonObject& params, QJsonObject& result);
    void SwitchActuvoSignal(const QJsonObject& params, QJsonObject& result);
    void DriveActuvoGrowLight(const QJsonObject& params, QJsonObject& result);
    void UnavailableCommand(const QJsonObject& params, QJsonObject& result);
    void UploadOrvcode(const QJsonObject& params, QJsonObject& result);
    void StartOrvcode(const QJsonObject& params, QJsonObject& result);
    void ClearOrvcode(const QJsonObject& params, QJsonObject& result);

    void CreateCodeData(const QJsonObject& params, QJsonObject& result, bool numeric);
    void ChangeMeasurementUse(const QJsonObject& params, QJsonObject& result, bool use);
    void ChangeSensorUse(const QJsonObject& params, QJsonObject& result, bool use);
    void ChangeOutputUse(const QJsonObject& params, QJsonObject& result, bool use);
    void ChangeAccessoryUse(const QJsonObject& params, QJsonObject& result, bool use);
    void ChangeInterfaceUse(const QJsonObject& params, QJsonObject& result, bool use);
    // The stepper motors on ports 0 and 1.
    void ChangeStepperUse(const QJsonObject& params, QJsonObject& result, bool use);
    // The sensor, or else the output, of the port; a pair's port index is halved.
    void ChangePortUse(const QJsonObject& params, QJsonObject& result, bool use, bool pair);
    void FireCartAccessory(const QJsonObject& params, QJsonObject& result);

    // The page commands of files, images, boxes, block files, sprites and switches, by key.
    void CopyFile(const QJsonObject& params, QJsonObject& result);
    void ChooseFile(const QJsonObject& params, QJsonObject& result);
    void GetImageData(const QJsonObject& params, QJsonObject& result);
    void GetSpriteFolder(const QJsonObject& params, QJsonObject& result);
    void ShowMessageBox(const QJsonObject& params, QJsonObject& result);
    void CreateViewModelId(const QJsonObject& params, QJsonObject& result);
    void GetHardware(const QJsonObject&, QJsonObject& result);
    void ChooseCodeAddIns(const QJsonObject& params, QJsonObject& result);
    void StopDataCollection(const QJsonObject& params, QJsonObject& result);
    void CheckBlocksForExport(const QJsonObject& params, QJsonObject& result);
    void WriteBlocksFile(const QJsonObject& params, QJsonObject& result);
    void CheckBlocksFile(const QJsonObject& params, QJsonObject& result);
    void ImportBlocks(const QJsonObject& params, QJsonObject& result);
    void ResolveImportVariable(const QJsonObject& params, QJsonObject& result);
    void GetImportSummary(const QJsonObject& params, QJsonObject& result);
    void SetCodeExecutionEnabled(const QJsonObject& params, QJsonObject& result);
    void GetCodeExecutionEnabled(const QJsonObject& params, QJsonObject& result);
    void AddSpriteImage(const QJsonObject& params, QJsonObject& result);
    void GetSpriteImages(const QJsonObject& params, QJsonObject& result);
    void RecordUndo(const QJsonObject& params, QJsonObject& result);
    void SetHasBlocks(const QJsonObject& params, QJsonObject& result);
    void AddSprite(const QJsonObject& params, QJsonObject& result);
    void AddGroupSprite(const QJsonObject& params, QJsonObject& result);
    void GetSprites(const QJsonObject& params, QJsonObject& result);
    void WarnIfRecording(const QJsonObject& params, QJsonObject& result);

    // The page renders block files of others: it reads and writes only files the user chose here, and
    // pictures of the staging "sprites" folder.
    bool IsChosenOrSpriteFile(const QString& path) const;
    // The form in which chosen paths are kept and compared.
    static QString ChosenKey(const QString& path);
    static bool IsInSpriteFolder(const QString& path);
    static QString ImageDataUrl(const QString& path);
    void AskExportFailed(const QString& fileName);

    QSet<QString> mChosenFiles;
    QSet<QString> mChosenSaveBlockFiles;
    QSet<QString> mChosenOpenBlockFiles;

    QString mExportBlocklyXml;
    QVector<QString> mSpriteImageFiles;
    qint16 mPageReady = 0;
    bool mOrvcodeSimulatorArmed = false;
    QString mOrvcodeText;
    // Block files: the export's scan and writing, the version check of a file to import, and what an
    // import makes that is missing.
    BlocklyXMLExportImportHelper mExportHelper;
    BlocklyXMLExportImportHelper mImportHelper;
    BlocklyXMLHardwareConstructor mHardwareConstructor;
    LuaThread* mLuaThread = nullptr;
    bool mLuaProgramRunning = false;
    // The last run that the end of its recording stopped.
    quint64 mStoppedRun = 0;
    OrvcodeThread* mOrvcodeThread = nullptr;
    QStringList mImportOldNames;
    QStringList mImportNewNames;
    QString mPendingBlockXml;
    // The block program the page last had: what it delivered, or what it was handed.
    QString mPageBlockXml;
    bool mOrvcodeSimulatorRunning = false;
    bool mHasBlocks = false;
    bool mCodeExecutionEnabled = true;
    QUuid mSecondViewModelId;
    QUuid mViewModelId;
    QHash<int, Handler> mHandlers;
    QVector<Sprite> mSprites;
    QVector<Sprite> mGroupSprites;
    int mPageCallTimeoutMs = PageCallTimeoutMs;
};
