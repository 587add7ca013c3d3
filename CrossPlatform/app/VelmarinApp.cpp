#include "CrossPlatform/app/VelmarinApp.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/ITextDataImport.h"
#include "CrossPlatform/app/KeyboardStateSource.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/TextCodecForTr.h"
#include "CrossPlatform/app/VNPreferencesDerivatives.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/sensorsetup/AddSensorDialog.h"
#include "CrossPlatform/sensorsetup/ChooseInterfaceDialog.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZWidgetAsker.h"
#include "framework/constants/CommandLineSwitches.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/FileError.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/threads/_ThreadWithMessageQueueQT.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/update/ZUpdateManager.h"
#include "framework/core/version/ProgramVersion.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/VideoBackendSettings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QSplashScreen>
#include <QSysInfo>
#include <QTranslator>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

const QString SystemErrorQuestionId = QStringLiteral("SystemError");
// The maker's update server; the request-update-url switch replaces it.
const QString UpdateServerAddress = QStringLiteral("https://updates.durozidozo.example/velmarin/");
const QString UpdateDescriptionName = QStringLiteral("SoftwareUpdates.xml");
const QString UpdatePlatformPrefix = QStringLiteral("Linux-");
constexpr int InstallModeEndMs = 20;

// Interface types that do not count when the kind of interface in use is saved.
constexpr int UncountedInterfaceTypes[] = { 1, 14, 11, 18 };
constexpr int HL450InterfaceType = 9;
constexpr int HL300InterfaceType = 10;
enum InterfaceKind { OtherInterfaceKind = 0, TolvaneInterfaceKind = 1, HL300Kind = 2, HL450Kind = 3 };

constexpr double MainWindowScreenShare = 0.8;
constexpr int MainWindowMinimumWidth = 1024;
constexpr int MainWindowMinimumHeight = 576;

QString FocusName(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral(" ");
}

} // namespace

VelmarinApp::VelmarinApp(int& argc, char** argv, bool interactive)
    : QApplication(argc, argv)
    , mInteractive(interactive)
    , mAsker(std::make_unique<ZWidgetAsker>())
{
    // Message boxes and file dialogs go through the one asker from the start.
    mPreviousAsker = IUserAsker::Install(mAsker.get());
    // The libraries below ask which keys are held through it (Shift at a connection, the
    // spectrometer's diagnostic chords).
    new KeyboardStateSource(this);
    mTextCodec = TextCodecForTr::Instance();
    SetIdentityAndPaths();
    ParseCommandLine();
    if (mCommandLine.mInstallMode) {
        CreateUpdateSettings();
        ZSettings settings;
        if (!settings.contains(ApplicationSettingsKeys::WorkbookEntryButtonMode))
            settings.setValue(ApplicationSettingsKeys::WorkbookEntryButtonMode, 0);
        OrvikVideo::WriteDefaultVideoBackendSettings();
        // Nothing else runs: the event loop ends as soon as it turns.
        mInstallTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
        mInstallTimer->SetInterval(InstallModeEndMs);
        mInstallTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &VelmarinApp::OnInstallTimerElapsed));
        mInstallTimer->Start();
        return;
    }
    mDocument = std::make_unique<VelmarinDocument>();
    ReadUpdateSettings();
    InitializeUpdateManager();
}

VelmarinApp::~VelmarinApp()
{
    if (mTranslator) {
        removeTranslator(mTranslator);
        delete mTranslator;
    }
    if (mQtTranslator) {
        removeTranslator(mQtTranslator);
        delete mQtTranslator;
    }
    delete mSplashScreen;
    // It writes from the document.
    mRecoveryKeeper.reset();
    mDocument.reset();
    mInstallTimer.reset();
    if (&IUserAsker::Instance() == mAsker.get())
        IUserAsker::Install(mPreviousAsker);
}

void VelmarinApp::SetIdentityAndPaths()
{
    ApplyProgramIdentity(applicationDirPath());
    // Only its folder is wanted: the machine-wide store is read, never created here.
    const ZSettings machine(QSettings::SystemScope);
    SetCommonAppPath(QDir(QFileInfo(machine.fileName()).absolutePath()));
}

void VelmarinApp::ParseCommandLine()
{
    const QString line = mCommandLine.Parse(arguments());
    qDebug().noquote() << line;
}

void VelmarinApp::PrintHelp()
{
    const QStringList lines = HelpLines();
    qDebug().noquote() << lines.value(0);
    // A tab, then the switch: the debug stream puts its blank between them.
    for (int i = 1; i < lines.size(); ++i)
        qDebug().noquote() << lines.at(i).left(1) << lines.at(i).mid(1);
}

void VelmarinApp::PrintVersion()
{
    qDebug().noquote() << ProgramVersion.ToString();
}

void VelmarinApp::OnInstallTimerElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    exit(0);
}

void VelmarinApp::ReadUpdateSettings()
{
    ZSettings machine(QSettings::SystemScope);
    machine.beginGroup(ZSettingsKeys::ApplicationGroup);
    mCommandLine.mDisableSoftwareUpdates = machine.ReadBool(ZSettingsKeys::DisableSoftwareUpdates, false);
    qDebug().noquote() << "VelmarinApp::ReadUpdateSettings" << ZSettingsKeys::DisableSoftwareUpdates
                       << mCommandLine.mDisableSoftwareUpdates;
}

void VelmarinApp::CreateUpdateSettings()
{
    const QString& autoCheck = ApplicationSettingsKeys::AutoCheckForUpdates;
    const bool disable = mCommandLine.mDisableSoftwareUpdates;
    if (disable) {
        ZSettings user;
        qDebug().noquote() << "VelmarinApp::CreateUpdateSettings" << autoCheck
                           << user.ReadBool(autoCheck, true);
        user.setValue(autoCheck, false);
        qDebug().noquote() << "VelmarinApp::CreateUpdateSettings" << autoCheck
                           << user.ReadBool(autoCheck, true);
    }
    // The machine-wide store is written only where the installer may write.
    ZSettings machine(QSettings::SystemScope);
    bool written = false;
    if (machine.isWritable()) {
        machine.beginGroup(ZSettingsKeys::ApplicationGroup);
        machine.setValue(ZSettingsKeys::DisableSoftwareUpdates, disable);
        machine.endGroup();
        machine.sync();
        written = machine.status() == QSettings::NoError;
    }
    if (!written)
        qWarning().noquote() << "VelmarinApp::CreateUpdateSettings : cannot write"
                             << ZSettingsKeys::DisableSoftwareUpdates << "into" << machine.fileName();
    qDebug().noquote() << "VelmarinApp::CreateUpdateSettings" << autoCheck
                       << machine.ReadBool(autoCheck, true);
}

void VelmarinApp::InitializeUpdateManager()
{
    const QString platform = UpdatePlatformPrefix + QSysInfo::buildCpuArchitecture();
    const QString base
        = mCommandLine.mUpdateUrlOverride.isEmpty() ? UpdateServerAddress : mCommandLine.mUpdateUrlOverride;
    ZUpdateManager::Initialize(QUrl(base + UpdateDescriptionName), ProgramIdentity::SettingsName, platform,
        ProgramVersion, arguments().value(0));
}

namespace {
// The archive's codes for a file that is cut short, altered or no archive at all (not one that could
// not be read): data not recorded (CRC 7, zlib 13, end of file 17, not a zip 19, inconsistent 21,
// compressed data 31).
bool IsDamagedArchive(const FileError& error)
{
    if (error.mOrigin != FileError::Zip)
        return false;
    for (int code : { 7, 13, 17, 19, 21, 31 }) {
        if (error.mCode == code)
            return true;
    }
    return false;
}
} // namespace

void VelmarinApp::ShowSystemError(const FileError& error, const QString& path)
{
    const QString reason = error.Reason();
    if (reason.isEmpty())
        return;
    ZAskRequest request;
    request.mId = SystemErrorQuestionId;
    request.mKind = ZAskKind::Critical;
    request.mTitle = ZResourceManager::GetString(SystemErrorTitleText);
    if (!path.isEmpty() && IsDamagedArchive(error)) {
        // The archive's own words tell a teacher nothing; they stay in the log.
        qWarning().noquote() << "VelmarinApp : the experiment file" << path
                             << "is damaged or incomplete:" << error.ToString();
        request.mText
            = ZResourceManager::GetString(DamagedExperimentText).arg(QDir::toNativeSeparators(path));
    } else {
        request.mText
            = path.isEmpty() ? reason : reason + QStringLiteral(":\n") + QDir::toNativeSeparators(path);
    }
    IUserAsker::Instance().Ask(request);
}

bool VelmarinApp::FileSave()
{
    return mMainWindow && mMainWindow->FileSave();
}

WorkbookPage* VelmarinApp::GetActivePage() const
{
    Workbook* workbook = mMainWindow ? mMainWindow->GetWorkbook() : nullptr;
    return workbook ? workbook->GetActivePage() : nullptr;
}

void VelmarinApp::SetActivePageEnabled(bool enabled)
{
    if (mMainWindow)
        mMainWindow->SetActivePageEnabled(enabled);
}

void VelmarinApp::ApplyDerivativeSettings()
{
    const VNPreferencesDerivatives preferences;
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->SetDerivativeSettings(preferences);
}

void VelmarinApp::RestoreLastInterface()
{
    ZSettings settings;
    settings.beginGroup(ApplicationSettingsKeys::InterfaceListGroup);
    const int kind = settings.ReadInt(ApplicationSettingsKeys::InterfaceType, 0);
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->ChooseInterfaces(kind);
    ApplyDerivativeSettings();
}

int VelmarinApp::InterfaceKindOf(const QVector<int>& interfaceTypes)
{
    QVector<int> counted;
    for (int type : interfaceTypes) {
        if (std::find(std::begin(UncountedInterfaceTypes), std::end(UncountedInterfaceTypes), type)
            == std::end(UncountedInterfaceTypes))
            counted << type;
    }
    if (counted.size() != 1)
        return TolvaneInterfaceKind;
    const int type = counted.first();
    if (type == HL300InterfaceType)
        return HL300Kind;
    if (type == HL450InterfaceType)
        return HL450Kind;
    return OrvikHardware::IsTolvaneInterfaceType(type) ? TolvaneInterfaceKind : OtherInterfaceKind;
}

void VelmarinApp::SaveInterfaceList()
{
    QVector<int> types;
    if (OrvikHardware* hardware = OrvikHardware::Instance()) {
        for (Korvel::IInterface* iface : hardware->GetInterfaces()) {
            if (iface)
                types << iface->GetType();
        }
    }
    ZSettings settings;
    settings.remove(ApplicationSettingsKeys::InterfaceListGroup);
    settings.beginGroup(ApplicationSettingsKeys::InterfaceListGroup);
    settings.setValue(ApplicationSettingsKeys::InterfaceType, InterfaceKindOf(types));
    settings.endGroup();
    settings.sync();
}

QRect VelmarinApp::MainWindowGeometry(const QRect& screen, QSize* minimumSize)
{
    const int width = int(screen.width() * MainWindowScreenShare);
    const int height = int(screen.height() * MainWindowScreenShare);
    QRect window(0, 0, width, height);
    window.moveCenter(screen.center());
    if (minimumSize)
        *minimumSize = QSize(qMin(MainWindowMinimumWidth, width), qMin(MainWindowMinimumHeight, height));
    return window;
}

void VelmarinApp::SizeMainWindow(QWidget* window)
{
    if (!window || !window->screen())
        return;
    QSize minimum;
    const QRect geometry = MainWindowGeometry(window->screen()->geometry(), &minimum);
    window->setMinimumSize(minimum);
    window->setGeometry(geometry);
}

bool VelmarinApp::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ZNumberFormatter::RefreshLocaleTexts();
    return QApplication::event(event);
}

void VelmarinApp::SlotAddSensorOrInstrument()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    AddSensorDialog dialog(hub ? hub->GetAddSensorMode() : AddSensorDialog::SensorBusMode, nullptr);
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted)
        emit SensorOrInstrumentChanged();
}

void VelmarinApp::SlotChooseInterface()
{
    ChooseInterfaceDialog dialog(nullptr);
    // The main window's save answers whether the experiment was saved before the family changes.
    QPointer<MainWindow> window(mMainWindow);
    dialog.SetSaver([window] { return window && window->FileSave(); });
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted)
        emit InterfaceChanged();
}

void VelmarinApp::SlotSamplingOptions()
{
    emit SamplingOptionsChanged();
}

void VelmarinApp::FocusChanged(QWidget* oldWidget, QWidget* newWidget)
{
    qDebug().noquote() << QStringLiteral("%1 %2").arg(FocusName(oldWidget), FocusName(newWidget));
}
