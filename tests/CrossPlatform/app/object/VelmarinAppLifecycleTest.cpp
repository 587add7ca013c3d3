/*
 * Checks the application's start-up and shut-down as ordered tables of named steps, then runs them
 * and looks at the services they make and remove. Some tests compare the tables' names alone,
 * others run StartUp and ShutDown as a whole, and a few walk the steps one at a time to find the
 * step at which an object appears or disappears. The fixture leaves making the application to each
 * test through Make, because settings and arguments have to be in place before it is built. The
 * services are process-wide instances and the settings files outlast a test, so what a test
 * registers or stores has to be removed again.
 */
#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/TextCodecForTr.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/avdevices/AVDeviceInfo.h"
#include "framework/constants/DateTables.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/update/ZUpdateManager.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/ZVideoServices.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMetaType>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <map>

namespace {

// The program's own settings files in the test profile, named as the program names them.
QSettings UserSettings()
{
    // QSettings can be neither copied nor moved; returning the temporary works through C++17's
    // guaranteed elision. Each call makes a short-lived object on the same file, so a later call
    // sees what an earlier one wrote.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, ProgramIdentity::OrganisationName,
        ProgramIdentity::SettingsName);
}

QSettings MachineSettings()
{
    // The system scope is a separate file from the user's. Tests that write to it remove the
    // Application group at their end, so that later applications do not start with their choice.
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, ProgramIdentity::OrganisationName,
        ProgramIdentity::SettingsName);
}

// Turns table rows into comparable lines: the name, " (empty)" if the row has no function, and ":
// reason" if it waits for something. The two marks are independent: "MeasurementLabelFormats: the
// units' ..." has a reason and a function, "PostStartStatus (empty): none: ..." has a reason and
// no function.
template <typename Row> QStringList Golden(const std::vector<Row>& rows, bool (*empty)(const Row&))
{
    QStringList lines;
    for (const Row& row : rows)
        lines << QString::fromLatin1(row.mName) + (empty(row) ? QStringLiteral(" (empty)") : QString())
                + (row.mWaitsFor ? QStringLiteral(": ") + QString::fromUtf8(row.mWaitsFor) : QString());
    return lines;
}

bool EmptyStep(const VelmarinApp::Step& step)
{
    // An empty step keeps its place and name in the table with a null member pointer, so code that
    // walks the table has to test mRun before the call.
    return !step.mRun;
}

// The application's hub on the simulated buses; the application itself is made by each test, so
// it may prepare the settings first.
class VelmarinAppLifecycleTest : public HardwareFixture
{
protected:
    // A scripted asker ends before the application it stands in front of.
    void Make(const QStringList& arguments = {})
    {
        mAsker.reset();
        // The old application must be destroyed before the next is constructed. Assigning the new
        // one directly would build it while the old is still alive, and Qt allows a single
        // application object at a time.
        mApp.reset();
        mApp = std::make_unique<AppUnderTest>(arguments);
        // Made after the application but before StartUp, which then finds this hub and keeps it.
        CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
    }
    void TearDown() override
    {
        // Also covers tests that did not call ShutDown themselves: destroying the application ends
        // what it started, and it has to happen while the simulated hardware still exists.
        mAsker.reset();
        mApp.reset();
        HardwareFixture::TearDown();
    }

    std::unique_ptr<AppUnderTest> mApp;
    std::unique_ptr<ScriptedAsker> mAsker;
};

} // namespace

TEST(VelmarinAppTables, StartUpAndShutDownRunTheirStepsInOrder)
{
    // The order is part of the contract: the hardware manager comes after the video services it is
    // given, the calculation manager after the repository, and the first experiment after all of
    // them. A new step has to be added here at its place.
    EXPECT_EQ(Golden(VelmarinApp::StartUpSteps(), &EmptyStep),
        QStringList({ "CreateMainMessageQueue", "LoadLanguageAndResources", "CreateNameSpaceFactory",
            "ResetSymbolTable", "RefreshNumberFormatter", "LoadDatasheetCatalog", "NameLinearConversion",
            "InstallNativeEventFilter", "SetApplicationFont", "LoadStyleSheet", "CheckExternalSettingsFile",
            "CreateUndoGroup", "CreateBLEScanner", "SetVersionText", "SetApplicationIcon",
            "CreatePageToolManager", "LogMainWindowCreation", "CreateMainWindow", "ShowSplashScreen",
            "PostStartStatus (empty): none: this platform has no broadcast window message",
            "RegisterMetaTypes", "InitializeAudioVideoDefaults",
            "SetDeviceNotificationWindow (empty): "
            "none: the Qt Multimedia device enumerator takes no notification window",
            "CreateVideoServices", "CreateHardwareManager", "SubscribeMainWindowToEvents",
            "GiveVideoServicesToHardware", "CreateRepository", "CreateCalculationManager",
            "InitializeExperimentControl", "SetLocalizedDefaults", "SizeMainWindow", "NewFirstExperiment",
            "CheckForUpdates", "RestoreLastInterface", "ShowMainWindow", "StartStartupTimer" }));
    // Nearly the start-up in reverse: the window goes before the page tools, the experiment
    // control is stopped before it is cleaned up, and the application paths and the message queue
    // go at the end.
    EXPECT_EQ(Golden(VelmarinApp::ShutDownSteps(), &EmptyStep),
        QStringList({ "AnnounceExit", "HideMainWindow", "DiscardRecoveryCopy", "SaveInterfaceList",
            "ClearClipboardTarget", "DestroyUndoGroup", "DeleteMainWindow", "DestroyClipboardAndPageTools",
            "StopExperimentControl", "DestroyBLEScannerAndVideoAnalysis", "CleanupExperimentControl",
            "DestroyDataServices", "DestroyVideoServices", "DeleteApplicationPaths", "DeleteMainMessageQueue",
            "PostExitStatus (empty): none: this platform has no broadcast window message" }));
}

TEST(VelmarinAppTables, LocalizedDefaultsAndMetaTypesFollowTheirOrder)
{
    const auto emptyRow = [](const VelmarinApp::LocalizedDefaultsRow& row) { return !row.mFill; };
    // The row type is spelled out because a lambda does not take part in deducing a function
    // pointer parameter; with Row known, the captureless lambda converts to one.
    EXPECT_EQ(Golden<VelmarinApp::LocalizedDefaultsRow>(VelmarinApp::LocalizedDefaultsRows(), emptyRow),
        QStringList({ "MeasurementLabelFormats: "
                      "the units' opening character of the data selectors (issue 62)",
            "DataParameterTexts", "DateNames", "NumberFormatNames",
            "FormatterProgramTexts (empty): two program-wide texts the number formatter does not keep yet",
            "CalculatorMessages", "BuiltInConstants", "CalculationNameTable", "SummaryTexts",
            "QuickCalcTexts", "SamplingRateTexts", "RepositoryDefaultNames", "RunParameterNames",
            "TextImportTexts", "ImportTexts: the older desktop files' importer (import of older files)",
            "HardwareTexts", "WizardButtonTexts", "RenderSetAndTextEditTexts", "PropertyTexts",
            "VideoPlayerTexts", "AudioVideoDefaults" }));

    QStringList names;
    for (const VelmarinApp::MetaTypeRow& row : VelmarinApp::MetaTypeRows())
        names << QString::fromLatin1(row.mTypeName);
    // ZPhysicalQuantity has to stay last, since the id that RegisterMetaTypes returns is compared
    // with that type's id in a test below.
    EXPECT_EQ(names,
        QStringList({ "ZCommand", "AVDeviceInfo", "QtMmlDocument", "QDir", "ZListType", "ZButtonGroupType",
            "ZListWithStateType", "ZPixmapListType", "ZCheckListType", "ZCheckListWithStateType",
            "ZIntMinMaxType", "ZIntRangeButtonType", "ZIntRangeSliderType", "ZIntRangeWithStateType",
            "ZDoubleRangeType", "ZDoubleType", "ZDataTokenProperty", "ZPhysicalQuantity" }));
}

TEST_F(VelmarinAppLifecycleTest, StartUpMakesTheServicesAndShutDownRemovesThem)
{
    Make({ QStringLiteral("NoSplash") });
    // Remembered before StartUp, so that the comparison afterwards can tell a kept hub from one
    // that the start-up put in its place.
    OrvikHardware* hub = OrvikHardware::Instance();
    mApp->StartUp();

    // The hub made on the simulated buses stays the program's, and has the video services.
    EXPECT_EQ(OrvikHardware::Instance(), hub);
    ASSERT_NE(OrvikVideo::ZVideoServices::Instance(), nullptr);
    EXPECT_EQ(hub->GetVideoServices(), OrvikVideo::ZVideoServices::Instance());
    ZDataRepository* repository = ZDataRepository::Instance();
    ASSERT_NE(repository, nullptr);
    EXPECT_TRUE(ZExperimentControl::Instance()->IsInitialized());
    EXPECT_TRUE(ZExperimentControl::Instance()->IsIdle());
    EXPECT_TRUE(repository->TrialExists(1));
    EXPECT_EQ(repository->GetCurrentTrialNumber(), 1u);
    EXPECT_NE(PageToolManager::Instance(), nullptr);
    EXPECT_NE(ExperimentSetupBLEScanner::Instance(), nullptr);
    EXPECT_TRUE((*mApp)->GetDocument()->IsUntitled());

    const ApplicationPaths& paths = GetApplicationPaths();
    EXPECT_EQ(paths.GetFolder(ApplicationPaths::Themes),
        QDir::toNativeSeparators(
            QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Themes/")));
    EXPECT_EQ(paths.GetFolder(ApplicationPaths::Help), QStringLiteral("/Help/"));
    EXPECT_EQ(paths.GetApplicationVersion(), QCoreApplication::applicationVersion());
    // Two dots mean a version of three parts, such as 1.2.3.
    EXPECT_EQ(QCoreApplication::applicationVersion().count(QLatin1Char('.')), 2);
    // The shipped style sheet, with the menu rule of a left-to-right layout.
    EXPECT_TRUE((*mApp)->styleSheet().contains(QStringLiteral("QToolBar QToolButton")));
    // The layout rule is added behind the shipped sheet, so it is looked for at the very end; in a
    // style sheet a later rule wins over an earlier one of equal weight.
    EXPECT_TRUE((*mApp)->styleSheet().endsWith(QStringLiteral("border: 1px solid transparent; }")));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
    // The string has a place for the number: filled with 1 it reads "Trial 1", which also shows
    // that the language table was loaded.
    EXPECT_EQ(ZResourceManager::GetString(10166).arg(1), QStringLiteral("Trial 1"));
    // The NoSplash argument given to Make keeps the splash screen step from leaving a window.
    EXPECT_EQ((*mApp)->GetSplashScreen(), nullptr);
    // The calculation manager came after the repository, which holds its services.
    ZCalcManager* calculations = ZCalcManager::Instance();
    ASSERT_NE(calculations, nullptr);
    EXPECT_EQ(repository->GetCalculationServices(), calculations->GetCalculationServices());
    // A user's fit function takes its formula from that manager, through the repository.
    EXPECT_EQ(
        IDataSourceServices::Current()->GetCalculationServices(), calculations->GetCalculationServices());
    EXPECT_NE(CreateUserCurveFitFunction()->GetExpression(), nullptr);
    EXPECT_EQ(calculations->GetDisplayText(0), ZResourceManager::GetString(9072));
    EXPECT_EQ(calculations->GetDisplayText(1), ZResourceManager::GetString(15001));

    // The main window is shown with a fresh untitled workbook, is the workspace and waits to start.
    MainWindow* window = (*mApp)->GetMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window is compared through its IWorkspace part, because that is the type under which the
    // workspace is kept.
    EXPECT_EQ(GetCurrentWorkspace(), static_cast<IWorkspace*>(window));
    ASSERT_NE(window->GetWorkbook(), nullptr);
    EXPECT_EQ(window->centralWidget(), window->GetWorkbook());
    EXPECT_EQ(window->GetWorkbook()->count(), 1);
    EXPECT_NE(window->GetJournal(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] - Velmarin"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->IsStartupTimerActive());
    EXPECT_EQ((*mApp)->GetActivePage(), window->GetWorkbook()->GetActivePage());

    mApp->ShutDown();
    EXPECT_EQ(ExperimentSetupBLEScanner::Instance(), nullptr);
    // The application object itself outlives ShutDown and may still be asked; it must not hand out
    // the deleted window.
    EXPECT_EQ((*mApp)->GetMainWindow(), nullptr);
    EXPECT_EQ(GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(OrvikHardware::Instance(), nullptr);
    EXPECT_EQ(OrvikVideo::ZVideoServices::Instance(), nullptr);
    EXPECT_EQ(ZCalcManager::Instance(), nullptr);
    EXPECT_EQ(ZDataRepository::Instance(), nullptr);
    EXPECT_EQ(PageToolManager::Instance(), nullptr);
    // GetApplicationPaths returns a reference even after the shut-down deleted the paths, but with
    // no folder in it. The paths are deleted once more below, so that nothing of it reaches the
    // next test.
    EXPECT_TRUE(GetApplicationPaths().GetFolder(ApplicationPaths::Themes).isEmpty());
    DeleteApplicationPaths();
    // Nothing was connected: the interface kind saved is 1.
    EXPECT_EQ(UserSettings().value(QStringLiteral("InterfaceList/InterfaceType")).toInt(), 1);
}

// The program ends while an interface's firmware upgrade step waits for its device: the step is stopped
// at its wait and ends before the hardware manager goes, so it never writes through a torn-down hub.
TEST_F(VelmarinAppLifecycleTest, TheExitStopsARunningUpgradeStepBeforeTheHardwareGoes)
{
    constexpr uint32_t UniversalInterfaceProduct = 12;
    Make({ QStringLiteral("NoSplash") });
    mApp->StartUp();
    OrvikHardware* hub = OrvikHardware::Instance();
    ASSERT_NE(hub, nullptr);
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), UniversalInterfaceProduct);
    target->SetInfo(2, 0, "running");
    // The simulated driver belongs to the test and lives to its end, beyond the ShutDown in which
    // the upgrade step still serves the device.
    std::unique_ptr<SimulatedUsbDriver> usb = Attach(target);
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    ASSERT_TRUE(firmware->RegisterDevice(usb.get(), nullptr));
    OrvikFirmwareDevice* device = firmware->FindDeviceByInterface(usb.get());
    ASSERT_NE(device, nullptr);
    // Forced and waiting to be requested, so that the next Poll asks for the upgrade without
    // comparing versions that the test would have to arrange.
    device->SetForced(true);
    device->SetState(OrvikFirmwareDevice::ToBeRequested);
    struct Answerer : ZEventHandlerHost
    {
        void On(FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& request)
        {
            // Accepting the request is what lets the manager go on to run the registered step.
            request.mAccepted = true;
        }
    } answerer;
    firmware->UpgradeRequest.AddHandler(ZTwoArgDelegate(&answerer, &Answerer::On));
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
    // -1 says that the step never got past its wait, 0 that the hub was already gone then, and 1
    // that it was still there. Both variables are atomic because the step runs beside the test's
    // own thread.
    std::atomic<int> hubAtTheStop { -1 };
    std::atomic<bool> waiting { false };
    // The step waits for the device until the program asks it to stop (bounded, should no stop come).
    FirmwareProcedureTable::Register(
        UniversalInterfaceProduct, [&hubAtTheStop, &waiting](OrvikFirmwareDevice& served) {
            waiting = true;
            // Twenty seconds of real time: if no stop were ever requested, the step would still
            // end and the test would fail on a check and not hang.
            QDeadlineTimer bound(20000);
            while (!FirmwareStepWait::IsStopRequested() && !bound.hasExpired())
                std::this_thread::yield();
            hubAtTheStop = OrvikHardware::Instance() != nullptr ? 1 : 0;
            FirmwareStepWait::SleepMs(0);
            served.ReportResult(false);
            return true;
        });
    firmware->Poll(*hub);
    ASSERT_TRUE(firmware->IsStepRunning());
    // Poll only starts the step. The test waits, for up to five seconds, until the step has
    // reached its loop, so that the shut-down meets it in the middle of its wait and not before it
    // began.
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting.load(); }, 5000));

    mApp->ShutDown();
    EXPECT_EQ(hubAtTheStop.load(), 1) << "the step ended under a living hardware manager";
    EXPECT_EQ(OrvikHardware::Instance(), nullptr);
    // Existing reports null once the manager is gone, while Instance is the call that the test
    // used above to get hold of one.
    EXPECT_EQ(FirmwareUpgradeManager::Existing(), nullptr);
    // The table is shared by the whole process and the registered step refers to this test's
    // locals, so it must not stay behind.
    FirmwareProcedureTable::Unregister(UniversalInterfaceProduct);
    DeleteApplicationPaths();
}

TEST_F(VelmarinAppLifecycleTest, TheScannerLivesFromItsStartUpStepToItsShutDownStep)
{
    Make({ QStringLiteral("NoSplash") });
    VelmarinApp& app = **mApp;
    ASSERT_EQ(ExperimentSetupBLEScanner::Instance(), nullptr);
    // The steps one by one, as StartUp runs them; the scanner is made at its step, under the application.
    RegisterDisplays();
    for (const VelmarinApp::Step& step : VelmarinApp::StartUpSteps()) {
        // The scanner's presence is sampled on both sides of each step, so a step that makes it
        // too early or too late is named in the failure.
        const bool before = ExperimentSetupBLEScanner::Instance() != nullptr;
        if (step.mRun)
            (app.*step.mRun)();
        const bool after = ExperimentSetupBLEScanner::Instance() != nullptr;
        // Holds for every step in both directions: the scanner has to appear at CreateBLEScanner
        // and must not appear at any other step. The next check adds that no start-up step takes
        // it away again.
        EXPECT_EQ(!before && after, qstrcmp(step.mName, "CreateBLEScanner") == 0) << step.mName;
        EXPECT_FALSE(before && !after) << step.mName;
    }
    ExperimentSetupBLEScanner* scanner = ExperimentSetupBLEScanner::Instance();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->parent(), &app);

    // A window's request at shut-down: the scan is stopped on the hub before the hub goes.
    BLEScanRequest window(scanner);
    window.Start();
    for (const VelmarinApp::Step& step : VelmarinApp::ShutDownSteps()) {
        const bool before = ExperimentSetupBLEScanner::Instance() != nullptr;
        if (step.mRun)
            (app.*step.mRun)();
        const bool after = ExperimentSetupBLEScanner::Instance() != nullptr;
        EXPECT_EQ(before && !after, qstrcmp(step.mName, "DestroyBLEScannerAndVideoAnalysis") == 0)
            << step.mName;
        // Checked after the scanner's own step and after each later one: once the scanner is gone,
        // the request must no longer count as held.
        if (!after)
            EXPECT_FALSE(window.IsHeld());
    }
    EXPECT_EQ(ExperimentSetupBLEScanner::Instance(), nullptr);
    // One start and one stop on the dongle: the stop reached the hardware while the hub still
    // existed, and it was not sent twice.
    EXPECT_EQ(mDongleScanner.GetStartCount(), 1);
    EXPECT_EQ(mDongleScanner.GetStopCount(), 1);
    EXPECT_EQ(mBridgeScanner.GetStopCount(), 1);
    DeleteApplicationPaths();
}

// The output parameters' memento manager goes in the data services' step: after the main window,
// while the calculation manager and the repository it listens to still exist.
// The overlay library reaches the application's analysis services from the start-up on; they go at
// shut-down. The application switches its active page through the window.
TEST_F(VelmarinAppLifecycleTest, TheVideoAnalysisServicesServeTheOverlaysUntilShutDown)
{
    Make({ QStringLiteral("NoSplash") });
    // Asked for after Make and before StartUp, so the services can only come from a start-up step.
    EXPECT_EQ(GetVideoAnalysisServices(), nullptr);
    mApp->StartUp();
    ASSERT_TRUE(VNVideoAnalysisApplicationServices::Exists());
    EXPECT_EQ(GetVideoAnalysisServices(), VNVideoAnalysisApplicationServices::Instance());
    WorkbookPage* page = (*mApp)->GetActivePage();
    // The enabled state is read from the page itself, so a missing page has to end the test before
    // it is used.
    ASSERT_NE(page, nullptr);
    (*mApp)->SetActivePageEnabled(false);
    EXPECT_FALSE(page->isEnabled());
    (*mApp)->SetActivePageEnabled(true);
    EXPECT_TRUE(page->isEnabled());

    mApp->ShutDown();
    EXPECT_FALSE(VNVideoAnalysisApplicationServices::Exists());
    EXPECT_EQ(GetVideoAnalysisServices(), nullptr);
    DeleteApplicationPaths();
}

TEST_F(VelmarinAppLifecycleTest, TheExpressionMementosGoBeforeTheRepository)
{
    Make({ QStringLiteral("NoSplash") });
    VelmarinApp& app = **mApp;
    mApp->StartUp();
    ASSERT_NE(VNExpressionMementoManager::Instance(), nullptr);
    for (const VelmarinApp::Step& step : VelmarinApp::ShutDownSteps()) {
        // The three states are taken before the step runs. DestroyDataServices removes the
        // repository as well, so asking afterwards could not show that it was still there when the
        // memento manager went.
        const bool before = VNExpressionMementoManager::Exists();
        const bool windowGone = app.GetMainWindow() == nullptr;
        const bool repository = ZDataRepository::Instance() != nullptr;
        if (step.mRun)
            (app.*step.mRun)();
        const bool after = VNExpressionMementoManager::Exists();
        const bool destroyedHere = before && !after;
        // A check in both directions: the manager must go in DestroyDataServices and must survive
        // every step before it.
        EXPECT_EQ(destroyedHere, qstrcmp(step.mName, "DestroyDataServices") == 0) << step.mName;
        if (destroyedHere) {
            // The window was already deleted in an earlier step, while the repository still
            // existed when this step began.
            EXPECT_TRUE(windowGone);
            EXPECT_TRUE(repository);
        }
    }
    EXPECT_FALSE(VNExpressionMementoManager::Exists());
    DeleteApplicationPaths();
}

TEST_F(VelmarinAppLifecycleTest, TextCodecIsMadeButFileNamesKeepTheirTexts)
{
    Make();
    mApp->StartUp();
    TextCodecForTr* codec = (*mApp)->GetTextCodec();
    ASSERT_NE(codec, nullptr);
    // Qt finds the codec by its name, so it is registered and usable even though it is not
    // installed as the locale's codec.
    EXPECT_EQ(QTextCodec::codecForName("velmarin-tr"), codec);
    // The locale codec also decodes file names here: a file named "True" keeps its name.
    EXPECT_NE(QTextCodec::codecForLocale(), codec);
    // "True" and "False" make the round trip through a real folder and through decodeName; a codec
    // that replaced such words would change the name of a file.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("True")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({ QStringLiteral("True") }));
    EXPECT_EQ(QFile::decodeName(QByteArray("False")), QStringLiteral("False"));
}

TEST_F(VelmarinAppLifecycleTest, EveryLocalizedDefaultComesFromTheShippedTable)
{
    Make();
    mApp->StartUp();
    QList<int> asked;
    // Wraps the real lookup and notes each id, so the rows do their normal work while the test
    // learns which strings they depend on. StartUp has filled the defaults once already, so
    // filling them again must give the same texts.
    const TextLookup recording = [&asked](int id) {
        asked << id;
        return ZResourceManager::GetString(id);
    };
    for (const VelmarinApp::LocalizedDefaultsRow& row : VelmarinApp::LocalizedDefaultsRows()) {
        if (row.mFill)
            row.mFill(recording);
    }
    // A lower bound, so that the loop below cannot pass merely because the rows asked for little
    // or nothing.
    ASSERT_GT(asked.size(), 150);
    for (int id : asked)
        EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
    EXPECT_EQ(UnitTemplate, ZResourceManager::GetString(10153));
    EXPECT_EQ(
        TwoLineLabelTemplate, ZResourceManager::GetString(13234) + '\n' + ZResourceManager::GetString(13235));
    EXPECT_EQ(AllTrialsDataSetName, QStringLiteral("All Trials"));
    QStringList wizard;
    for (const QString& text : WizardButtonTexts)
        wizard << text;
    // The expected ids are not in ascending order: the position in WizardButtonTexts decides which
    // button gets a text, so the first two, 5022 and 5021, must not be sorted.
    EXPECT_EQ(wizard,
        QStringList({ ZResourceManager::GetString(5022), ZResourceManager::GetString(5021),
            ZResourceManager::GetString(5024), ZResourceManager::GetString(5025),
            ZResourceManager::GetString(5023) }));
    EXPECT_EQ(TextEditUndoName, ZResourceManager::GetString(10759));
    // The data selectors start from the units' template, so both have to change together when the
    // language table is loaded.
    EXPECT_EQ(DataSelectorPatternSource, UnitTemplate);
    EXPECT_EQ(MonthNames.value(11), ZResourceManager::GetString(36032));
}

TEST_F(VelmarinAppLifecycleTest, TheThirteenConstantsReachTheRepository)
{
    Make();
    mApp->StartUp();
    // The map finds a constant by its type, and the list beside it keeps the order of
    // registration, which the map would lose. Constants made by a user are left out.
    std::map<int, ZExperimentalConstant*> constants;
    QList<int> order;
    for (ZDataSource* source : ZDataRepository::Instance()->GetSources()) {
        auto* constant = dynamic_cast<ZExperimentalConstant*>(source);
        if (constant && !constant->IsUserDefined()) {
            constants[constant->GetConstantType()] = constant;
            order << constant->GetConstantType();
        }
    }
    ASSERT_EQ(constants.size(), 13u);
    // Thirteen entries in the list as in the map, so no type was registered twice. The order
    // starts 3, 6, 5, 4 and is not ascending.
    EXPECT_EQ(order, QList<int>({ 3, 6, 5, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15 }));
    const std::map<int, double> values { { 4, 9.80665 }, { 5, 6.673e-11 }, { 10, 6.02214199e23 },
        { 15, 1.67492716e-27 } };
    for (const auto& [type, expected] : values) {
        ZDataValue registered;
        constants.at(type)->GetValue(registered);
        // Exact equality is right here: the value is stored and read back without arithmetic, so
        // the same decimal literal gives the same double.
        EXPECT_EQ(registered.GetValue(), expected) << type;
    }
    EXPECT_EQ(constants.begin()->first, 3);
    // With lowest type 3 and highest type 15, thirteen distinct types leave no gap, as 15 - 3 + 1
    // = 13.
    EXPECT_EQ(constants.rbegin()->first, 15);
    // The speed of light in the catalog's metres per second; the elementary charge's coulomb is no unit
    // of the catalog and stays text.
    ZExperimentalConstant* light = constants.at(3);
    EXPECT_EQ(light->GetLongName(), ZResourceManager::GetString(11829));
    EXPECT_EQ(light->GetSymbolName(), ZResourceManager::GetString(11830));
    EXPECT_FALSE(light->HasCustomUnitString());
    EXPECT_EQ(light->GetDefaultUnit(), 2304);
    ZDataValue value;
    light->GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 299792458.0);
    ZExperimentalConstant* charge = constants.at(6);
    // A constant whose unit is not in the catalog carries the unit as its own text, so its name
    // must come straight from the language table.
    EXPECT_TRUE(charge->HasCustomUnitString());
    EXPECT_EQ(charge->GetUnitName(), ZResourceManager::GetString(11852));
}

TEST_F(VelmarinAppLifecycleTest, MetaTypesAreKnownAndQuantitiesCompare)
{
    Make();
    // Registration works on the application class itself, so no StartUp is needed. It returns the
    // id of the last row in the table.
    EXPECT_EQ(VelmarinApp::RegisterMetaTypes(), qMetaTypeId<ZPhysicalQuantity>());
    EXPECT_EQ(QMetaType::type("ZPhysicalQuantity"), qMetaTypeId<ZPhysicalQuantity>());
    EXPECT_NE(QMetaType::type("AVDeviceInfo"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("QDir"), int(QMetaType::UnknownType));
    // Registering twice gives the same ids.
    EXPECT_EQ(VelmarinApp::RegisterMetaTypes(), qMetaTypeId<ZPhysicalQuantity>());
    const ZPhysicalQuantity small(1.0, 256);
    const ZPhysicalQuantity large(2.0, 256);
    const int id = qMetaTypeId<ZPhysicalQuantity>();
    int order = 0;
    // The generic comparison needs comparators registered for the type and returns false without
    // them. The sign of order then tells which is smaller: 1.0 against 2.0 in the same unit gives
    // a negative number.
    ASSERT_TRUE(QMetaType::compare(&small, &large, id, &order));
    EXPECT_LT(order, 0);
    ASSERT_TRUE(QMetaType::compare(&large, &small, id, &order));
    EXPECT_GT(order, 0);
    // Two separately made variants are equal only if the registered comparison looks at the
    // quantities; they hold different objects.
    EXPECT_TRUE(QVariant::fromValue(small) == QVariant::fromValue(ZPhysicalQuantity(1.0, 256)));
}

TEST_F(VelmarinAppLifecycleTest, AFirstStartTakesTheUpdateCheckFromTheMachine)
{
    // A missing user key is what makes this a first start. The application then copies the
    // machine's choice into the user's settings.
    UserSettings().remove(QStringLiteral("AutoCheckForUpdates"));
    MachineSettings().setValue(QStringLiteral("Application/DisableSoftwareUpdates"), true);
    Make();
    EXPECT_TRUE((*mApp)->IsSoftwareUpdatesDisabled());
    EXPECT_TRUE((*mApp)->property("VNTag_DisableSoftwareUpdates").toBool());
    ASSERT_NE(ZUpdateManager::Instance(), nullptr);
    const SoftwareUpdateState::Enum before = ZUpdateManager::Instance()->GetState();
    mApp->StartUp();
    // The default given here is true, so the check fails if the key was not written at all, and
    // not only if it holds the wrong value.
    EXPECT_FALSE(UserSettings().value(QStringLiteral("AutoCheckForUpdates"), true).toBool());
    // An unchanged state shows that the start-up began no update check while updates are switched
    // off.
    EXPECT_EQ(ZUpdateManager::Instance()->GetState(), before);

    // Once the key exists, the machine's choice no longer rewrites it.
    MachineSettings().setValue(QStringLiteral("Application/DisableSoftwareUpdates"), false);
    mApp.reset();
    // The same argument does have an effect in installer mode, where it is written to the machine
    // settings; here it stands without INSTALL and must be ignored.
    Make({ QStringLiteral("disable-software-updates") });
    // Outside installer mode the machine-wide setting decides.
    EXPECT_FALSE((*mApp)->IsSoftwareUpdatesDisabled());
    mApp->StartUp();
    // The machine now allows updates but the user's key from the first start exists, so it stays
    // false.
    EXPECT_FALSE(UserSettings().value(QStringLiteral("AutoCheckForUpdates"), true).toBool());
    EXPECT_EQ(ZUpdateManager::Instance()->GetState(), before);
    // Removes the whole group from the machine file, since later tests read the same settings.
    MachineSettings().remove(QStringLiteral("Application"));
}

TEST_F(VelmarinAppLifecycleTest, AMissingExternalSettingsFileIsReported)
{
    // Written before Make, so that the application finds the path from its construction on.
    UserSettings().setValue(QStringLiteral("UseExternalIni"), true);
    UserSettings().setValue(QStringLiteral("ExternalIniPath"), QStringLiteral("/nonexistent/settings"));
    Make();
    // The asker exists only after Make, and the question comes from a step inside StartUp, so the
    // answer has to be scripted between the two.
    mAsker->Answer(QStringLiteral("ExternalSettingsMissing"), ZAskButton::Ok);
    mApp->StartUp();
    const QList<ScriptedAsker::Request> requests
        = mAsker->RequestsOf(QStringLiteral("ExternalSettingsMissing"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().mQuestion.mKind, ZAskKind::Critical);
    EXPECT_EQ(requests.first().mTitle, ZResourceManager::GetString(12107));
    EXPECT_TRUE(requests.first().mText.contains(QStringLiteral("/nonexistent/settings")));
    // Left in place, these two keys would make each later start-up raise the same question.
    UserSettings().remove(QStringLiteral("UseExternalIni"));
    UserSettings().remove(QStringLiteral("ExternalIniPath"));
}

TEST_F(VelmarinAppLifecycleTest, TheLastInterfaceKindIsChosenAgainAndANonNumberIsZero)
{
    const struct
    {
        // A QVariant, so that one table can hold a number and a text. "abc" does not convert to a
        // number and has to be read as 0, not keep an earlier kind.
        QVariant stored;
        int kind;
    } cases[] = { { 2, 2 }, { QStringLiteral("abc"), 0 } };
    for (const auto& c : cases) {
        UserSettings().setValue(QStringLiteral("InterfaceList/InterfaceType"), c.stored);
        Make();
        // Capturing starts before StartUp because the line is logged by one of its steps. The
        // capture ends with each pass, so the second kind cannot be found in the first one's log.
        LogCapture log;
        mApp->StartUp();
        EXPECT_TRUE(
            log.Contains(QStringLiteral("no hardware connected: last used interface: %1").arg(c.kind)))
            << c.kind;
        // The shut-down saves the kind in use: it goes before the next value is stored.
        mAsker.reset();
        mApp.reset();
    }
}

TEST_F(VelmarinAppLifecycleTest, InstallerModeWritesTheDefaultsAndEndsAtOnce)
{
    // The key is removed first, so that the 0 read back was written by this run; toInt alone would
    // also give 0 for a missing key, and the other values below help to tell the two apart.
    UserSettings().remove(QStringLiteral("WorkbookEntryButtonMode"));
    Make({ QStringLiteral("INSTALL"), QStringLiteral("disable-software-updates") });
    EXPECT_TRUE((*mApp)->IsInstallMode());
    // Installer mode builds no document, so code that runs in this mode must not count on one.
    EXPECT_EQ((*mApp)->GetDocument(), nullptr);
    QSettings user = UserSettings();
    EXPECT_EQ(user.value(QStringLiteral("WorkbookEntryButtonMode")).toInt(), 0);
    EXPECT_EQ(user.value(QStringLiteral("VideoRecordingBackend")).toInt(), 0);
    EXPECT_EQ(user.value(QStringLiteral("VideoRenderingMethod")).toInt(), 0);
    EXPECT_EQ(user.value(QStringLiteral("VideoPlayerBackend")).toInt(), 3);
    EXPECT_FALSE(user.value(QStringLiteral("AutoCheckForUpdates"), true).toBool());
    EXPECT_TRUE(MachineSettings().value(QStringLiteral("Application/DisableSoftwareUpdates")).toBool());

    // The loop ends 20 ms of test time after it starts, with 0; a guard in real time ends it otherwise.
    int armedAfter19 = -1;
    int armedAfter20 = -1;
    // A zero timer fires once exec is running, so the test clock is moved from inside the loop. At
    // 19 ms the one timer that ends the loop is still armed, and the last millisecond fires it,
    // leaving none.
    QTimer::singleShot(0, &**mApp, [this, &armedAfter19, &armedAfter20] {
        mClock->AdvanceMs(19);
        armedAfter19 = mClock->ArmedTimerCount();
        mClock->AdvanceMs(1);
        armedAfter20 = mClock->ArmedTimerCount();
    });
    // Ends the loop with 1 after two real seconds, so a missing exit shows as a wrong result and
    // not as a test that hangs.
    QTimer::singleShot(2000, &**mApp, [this] { (*mApp)->exit(1); });
    EXPECT_EQ((*mApp)->exec(), 0);
    EXPECT_EQ(armedAfter19, 1);
    EXPECT_EQ(armedAfter20, 0);
    MachineSettings().remove(QStringLiteral("Application"));
}

TEST(VelmarinAppTables, TheCalculatorTextsReachTheManager)
{
    // No application runs in this test, so it makes the manager itself. It has to exist before the
    // rows are filled, because they put their texts into it.
    ZCalcManager::CreateInstance();
    // Knows three ids and gives an empty text for the rest, which shows both cases: a translated
    // name is taken over, and a function without a text keeps the name it had.
    const TextLookup lookup = [](int id) {
        switch (id) {
        case 9000:
            return QStringLiteral("sen");
        case 9072:
            return QStringLiteral("indefinido");
        case 9073:
            return QStringLiteral("alfa");
        default:
            return QString();
        }
    };
    for (const VelmarinApp::LocalizedDefaultsRow& row : VelmarinApp::LocalizedDefaultsRows()) {
        const QString name = QString::fromLatin1(row.mName);
        // Limits the run to the two rows that fill the calculator. The others write program-wide
        // texts, which this lookup would replace with empty ones for the tests that follow.
        if (row.mFill
            && (name == QStringLiteral("CalculationNameTable")
                || name == QStringLiteral("CalculatorMessages")))
            row.mFill(lookup);
    }
    ZCalcManager* calculations = ZCalcManager::Instance();
    EXPECT_EQ(calculations->GetFunctionTokens().GetName(11), QByteArray("sen"));
    // The neighbour of the translated function: the lookup had no text for it, so "cos" stays
    // while 11 has become "sen".
    EXPECT_EQ(calculations->GetFunctionTokens().GetName(12), QByteArray("cos"));
    EXPECT_EQ(calculations->GetDisplayText(0), QStringLiteral("indefinido"));
    QString letter;
    QString lower;
    QString capital;
    ASSERT_TRUE(calculations->GetFunctionTokens().GetGreekLetterAt(0, letter, lower, capital));
    EXPECT_EQ(letter, QStringLiteral("alfa"));
    // The manager is a process-wide instance. The application tests make their own at start-up and
    // expect none to be left over.
    ZCalcManager::DestroyInstance();
}
