#pragma once
#include "CrossPlatform/app/VNNativeEventFilter.h"
#include "CrossPlatform/app/VelmarinCommandLine.h"
#include "framework/constants/TextLookup.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QApplication>
#include <QString>

#include <memory>
#include <vector>

class ITextDataImport;
class IUserAsker;
class QDomDocument;
class MainWindow;
class QRect;
class QSize;
class QSplashScreen;
class QTranslator;
class QWidget;
class RecoveryCopyKeeper;
class TextCodecForTr;
class VelmarinDocument;
class WorkbookPage;
class ZTimer;
class ZTimerElapsedEventArgs;
class _ThreadWithMessageQueueQT;
struct FileError;

namespace Korvel {
class IKorvel;
class InterfaceSupportQueryEventArgs;
} // namespace Korvel

// The program's one application object: it gives the process its identity, reads the command line,
// creates the process-wide services in a fixed order at start-up and destroys them in a fixed order at
// shut-down, owns the experiment document and runs the new, open and save commands. In installer mode
// it only writes the default settings and ends the event loop as soon as it runs.
// Main thread only; nothing here is locked.
class VelmarinApp : public QApplication, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool VNTag_DisableSoftwareUpdates READ IsSoftwareUpdatesDisabled)

public:
    // One step of the start-up or the shut-down, in the order they run. A step without a routine is
    // empty; mWaitsFor names what its work waits for (a class and the issue that builds it), also for a
    // step that runs but still misses a part of its work.
    struct Step
    {
        const char* mName;
        void (VelmarinApp::*mRun)();
        const char* mWaitsFor;
    };
    // One receiver of the localised defaults, in the order they are filled.
    struct LocalizedDefaultsRow
    {
        const char* mName;
        void (*mFill)(const TextLookup& lookup);
        const char* mWaitsFor;
    };
    // One registration of a program type with Qt's meta-types, in order; answers the type's id.
    struct MetaTypeRow
    {
        const char* mTypeName;
        int (*mRegister)();
    };

    static const std::vector<Step>& StartUpSteps();
    static const std::vector<Step>& ShutDownSteps();
    static const std::vector<LocalizedDefaultsRow>& LocalizedDefaultsRows();
    static const std::vector<MetaTypeRow>& MetaTypeRows();

    // interactive is false when main found the install switch. Qt 5's application object has no
    // interactive switch (its third argument is the build's version), so it is only recorded.
    VelmarinApp(int& argc, char** argv, bool interactive = true);
    ~VelmarinApp() override;

    // Always 0; no step is left out because an earlier one failed.
    int StartUp();
    void ShutDown();

    // The experiment commands.
    void NewExperiment(bool firstExperiment);
    // True when the file was read; false when there is no such file, or its reading was cancelled or
    // failed (the user is told; a fresh experiment is open then).
    bool OpenExperiment(const QString& path, bool quickStart, qint32 entryButtonId);
    bool SaveExperiment();
    void SavePageTemplate();
    // Writes the template as UTF-16 little-endian text behind a byte-order mark, replacing the file
    // only once all of it is written; a failure is reported to the user. True when written.
    bool WritePageTemplate(const QString& path, const QDomDocument& document);
    // False when the user cancelled; otherwise fileName is the experiment's file, empty when untitled.
    bool QueryCloseExperiment(QString& fileName);
    bool FileSave();
    // After the start-up questions: offers the recovery copy a program that did not end normally left,
    // opens it when the teacher accepts, and from then on keeps the copy of the open experiment. True
    // when a copy was opened. A second running copy of the program leaves the first one's copy alone.
    bool OfferRecoveryCopy();
    // Null before the offer and in a second running copy.
    RecoveryCopyKeeper* GetRecoveryKeeper() const { return mRecoveryKeeper.get(); }

    // The main window, while there is one.
    MainWindow* GetMainWindow() const { return mMainWindow; }
    VelmarinDocument* GetDocument() const { return mDocument.get(); }
    WorkbookPage* GetActivePage() const;
    void SetActivePageEnabled(bool enabled);

    void ApplyDerivativeSettings();
    void RestoreLastInterface();
    void SaveInterfaceList();
    void ReadUpdateSettings();
    void CreateUpdateSettings();
    // Shows the reason of the failure as an error over the main window; nothing when it has none.
    // With a path, the message names that file.
    void ShowSystemError(const FileError& error, const QString& path = QString());
    // The registrations of MetaTypeRows in order; answers the id of the last row.
    static int RegisterMetaTypes();
    void SetLocalizedDefaults();
    static void CreateBuiltInConstants(const TextLookup& lookup);
    // Adds the constant with the catalog's unit of that name, or with the name as free text.
    static void CreateBuiltInConstant(
        int index, const QString& name, const QString& symbol, const QString& unitName, double value);

    // Writes the switches, one per debug message; main calls it before any application object exists.
    static void PrintHelp();
    static void PrintVersion();

    // The main window's rectangle on a screen: 80 % of each side, centred, with its minimum size.
    static QRect MainWindowGeometry(const QRect& screen, QSize* minimumSize);
    static void SizeMainWindow(QWidget* window);
    // Which kind of interface a list of connected interface types saves: 0 to 3.
    static int InterfaceKindOf(const QVector<int>& interfaceTypes);
    // Bit 1: the decimal point is none of ".", "," and U+066B; bit 2: the argument separator is
    // neither "," nor ";"; 7 or 4 instead when the two are the same character.
    static int CheckSeparatorConflicts(const QString& decimalPoint, const QString& argumentSeparator);
    static void ResolveSeparatorConflicts();

    // The command line's switches and strings (DisableSoftwareUpdates as the machine-wide settings
    // left it).
    const VelmarinCommandLine& GetCommandLine() const { return mCommandLine; }
    bool IsRunMode() const { return mCommandLine.mRunMode; }
    // Also the main window's theme reload.
    void LoadStyleSheet();
    bool IsSoftwareUpdatesDisabled() const { return mCommandLine.mDisableSoftwareUpdates; }
    bool IsInstallMode() const { return mCommandLine.mInstallMode; }
    bool IsInteractive() const { return mInteractive; }
    QSplashScreen* GetSplashScreen() const { return mSplashScreen; }
    // The program's text codec; Qt owns it.
    TextCodecForTr* GetTextCodec() const { return mTextCodec; }

    bool event(QEvent* event) override;

signals:
    void SensorOrInstrumentChanged();
    void InterfaceChanged();
    void TimersChanged();
    void CalibrationChanged();
    void SamplingOptionsChanged();
    void ExitVelmarin();

public slots:
    void SlotAddSensorOrInstrument();
    void SlotChooseInterface();
    void SlotSamplingOptions();
    void FocusChanged(QWidget* oldWidget, QWidget* newWidget);

private:
    void SetIdentityAndPaths();
    void ParseCommandLine();
    void InitializeUpdateManager();
    void OnInstallTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    // Start-up steps.
    void CreateMainMessageQueue();
    void LoadLanguageAndResources();
    void CreateNameSpaceFactory();
    void ResetSymbolTable();
    void RefreshNumberFormatter();
    void LoadDatasheetCatalog();
    void NameLinearConversion();
    void InstallNativeEventFilter();
    void SetApplicationFont();
    void CheckExternalSettingsFile();
    void CreateUndoGroup();
    void CreateBLEScanner();
    void SetVersionText();
    void SetApplicationIcon();
    void CreatePageToolManager();
    void LogMainWindowCreation();
    void CreateMainWindow();
    // Only with the splash wanted and an appearance to paint it with.
    void ShowSplashScreen();
    void RegisterProgramMetaTypes();
    void InitializeAudioVideoDefaults();
    void CreateVideoServices();
    // Also accepts the hub's offer of the computer's own sensors.
    void CreateHardwareManager();
    void SubscribeMainWindowToEvents();
    void GiveVideoServicesToHardware();
    void CreateRepository();
    void CreateCalculationManager();
    void InitializeExperimentControl();
    void SizeTheMainWindow();
    void NewFirstExperiment();
    void CheckForUpdatesAtStart();
    void ShowMainWindow();
    static void ShowMaximized(QWidget& window);
    void StartStartupTimer();

    // Shut-down steps.
    void AnnounceExit();
    void HideMainWindow();
    void DiscardRecoveryCopy();
    void ClearClipboardTarget();
    void DestroyUndoGroup();
    void DeleteMainWindow();
    void DestroyClipboardAndPageTools();
    void StopExperimentControl();
    // Waits for the scan's workers, which end the hub's scan, before the hub goes.
    void DestroyBLEScanner();
    void CleanupExperimentControl();
    void DestroyDataServices();
    void DestroyVideoServices();
    void DeleteFolderTable();
    void DeleteMainMessageQueue();

    // Type 23, the computer's on-board sensors, is supported; other types keep their answer.
    void OnInterfaceSupportQuery(Korvel::IKorvel& hub, Korvel::InterfaceSupportQueryEventArgs& query);

    // The experiment's file could not be read: the user is told, a fresh experiment replaces it.
    // A failed open leaves a new experiment; the message names the file.
    void EndFailedOpen(const FileError* error, const QString& path);
    // Folds the rows a recording appended beside the offered copy into it; true when there were none.
    bool FoldRecordedRows();
    // Opens a recovery copy untitled and modified, so that saving asks for a name.
    bool OpenRecoveredExperiment(const QString& path);
    // The recovered experiment's newest run closes as a Stop closes it: every page's timer shows its end.
    void ShowTheRecoveredRunsEnd();

    MainWindow* mMainWindow = nullptr;
    TextCodecForTr* mTextCodec = nullptr;
    std::unique_ptr<_ThreadWithMessageQueueQT> mMainMessageQueue;
    QSplashScreen* mSplashScreen = nullptr;
    std::unique_ptr<VelmarinDocument> mDocument;
    QTranslator* mTranslator = nullptr;
    QTranslator* mQtTranslator = nullptr;
    VNNativeEventFilter mNativeEventFilter;
    VelmarinCommandLine mCommandLine;
    bool mInteractive = true;
    std::unique_ptr<IUserAsker> mAsker;
    IUserAsker* mPreviousAsker = nullptr;
    std::unique_ptr<ZTimer> mInstallTimer;
    // Behind the main window's import command; outlives the window.
    std::unique_ptr<ITextDataImport> mTextDataImport;
    std::unique_ptr<RecoveryCopyKeeper> mRecoveryKeeper;
};
