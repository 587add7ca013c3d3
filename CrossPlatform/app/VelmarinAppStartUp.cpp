/*
 * Brings the program up by running a fixed table of member functions in order, after installing a
 * few factories that pages need. Language and resources load near the top, because later steps
 * take their texts, layout direction and folders from them. The main window is created before the
 * hardware, repository and calculation layers, and is subscribed to events, sized and shown by
 * later steps of its own. The parsed command line in mCommandLine is shared by many steps and
 * decides on language, splash screen, run mode and updates. Most objects made here have a matching
 * step in the shut-down table.
 */
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/StyleSheetText.h"
#include "CrossPlatform/app/TextFileDataImport.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/app/VelmarinNameSpaceFactory.h"
#include "CrossPlatform/calculatorui/editors/ICalculatorEditServices.h"
#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "CrossPlatform/controlbar/TrialTableActions.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/import/handheld/HVXCalcDataImport.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/video/VideoDisplayAdapterFactory.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/avdevices/AVDefaults.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZAvailableLanguageResource.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/threads/_ThreadWithMessageQueueQT.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/update/ZUpdateManager.h"
#include "framework/core/version/ProgramVersion.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceSupportQueryEventArgs.h"
#include "video/backends/ZVideoRecorderFactory.h"
#include "video/services/ZVideoServices.h"
#include "video/services/player/ZVideoPlayer.h"

#include <QDebug>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QTextStream>
#include <QTranslator>

namespace {

const QString ExternalSettingsQuestionId = QStringLiteral("ExternalSettingsMissing");
const QString ApplicationFontFamily = QStringLiteral("DejaVu Sans");
const QString StyleSheetName = QStringLiteral("DarkGrayTheme.css");
const QString ApplicationIconName = QStringLiteral("Velmarin.ico");
const QString SplashImageName = QStringLiteral("VelmarinSplash.jpg");
const QString SplashTitle = QStringLiteral("Orvik Velmarin");
const QString SplashYears = QStringLiteral("2012-2025");
const QString LinearConversionTag = QStringLiteral("LinearConversionValue");
// The locale name is appended to this prefix to form the translation's file name.
const QString QtTranslationPrefix = QStringLiteral("qt_");
// Qt's own dialogs and buttons (file dialogs, Save / Discard / Cancel), from the system's translations.
const QString QtBaseTranslationPrefix = QStringLiteral("qtbase_");
const QString HelpFolder = QStringLiteral("/Help/");

// Languages whose style sheet wants larger fonts, by the first two letters of their abbreviation.
struct StyleSheetScale
{
    // Compared exactly with the first two letters of the abbreviation, so the case has to match.
    const char* mLanguage;
    double mFactor;
};
// A language without a row gets the style sheet unscaled. One row per language is assumed, because
// a match hands the file's stream over for reading.
constexpr StyleSheetScale StyleSheetScales[] = { { "ch", 1.5 }, { "ar", 1.333 } };

// CheckSeparatorConflicts accepts this character as a decimal point beside the full stop and the
// comma.
const QChar ArabicDecimalSeparator(0x066B);

// These texts fill the third member of rows that have no function, and say why the step does
// nothing.
const char* const NoNotificationWindowHere
    = "none: the Qt Multimedia device enumerator takes no notification window";
const char* const NoBroadcastHere = "none: this platform has no broadcast window message";

} // namespace

// Several rows depend on earlier ones. SetVersionText precedes ShowSplashScreen, which paints the
// version; CreateVideoServices and CreateHardwareManager precede GiveVideoServicesToHardware,
// which joins the two; LoadLanguageAndResources precedes LoadStyleSheet, which reads the language
// and the theme folder. Check these links before moving a row.
const std::vector<VelmarinApp::Step>& VelmarinApp::StartUpSteps()
{
    static const std::vector<Step> steps = {
        { "CreateMainMessageQueue", &VelmarinApp::CreateMainMessageQueue, nullptr },
        { "LoadLanguageAndResources", &VelmarinApp::LoadLanguageAndResources, nullptr },
        { "CreateNameSpaceFactory", &VelmarinApp::CreateNameSpaceFactory, nullptr },
        { "ResetSymbolTable", &VelmarinApp::ResetSymbolTable, nullptr },
        { "RefreshNumberFormatter", &VelmarinApp::RefreshNumberFormatter, nullptr },
        { "LoadDatasheetCatalog", &VelmarinApp::LoadDatasheetCatalog, nullptr },
        { "NameLinearConversion", &VelmarinApp::NameLinearConversion, nullptr },
        { "InstallNativeEventFilter", &VelmarinApp::InstallNativeEventFilter, nullptr },
        { "SetApplicationFont", &VelmarinApp::SetApplicationFont, nullptr },
        { "LoadStyleSheet", &VelmarinApp::LoadStyleSheet, nullptr },
        { "CheckExternalSettingsFile", &VelmarinApp::CheckExternalSettingsFile, nullptr },
        { "CreateUndoGroup", &VelmarinApp::CreateUndoGroup, nullptr },
        { "CreateBLEScanner", &VelmarinApp::CreateBLEScanner, nullptr },
        { "SetVersionText", &VelmarinApp::SetVersionText, nullptr },
        { "SetApplicationIcon", &VelmarinApp::SetApplicationIcon, nullptr },
        { "CreatePageToolManager", &VelmarinApp::CreatePageToolManager, nullptr },
        { "LogMainWindowCreation", &VelmarinApp::LogMainWindowCreation, nullptr },
        { "CreateMainWindow", &VelmarinApp::CreateMainWindow, nullptr },
        { "ShowSplashScreen", &VelmarinApp::ShowSplashScreen, nullptr },
        { "PostStartStatus", nullptr, NoBroadcastHere },
        { "RegisterMetaTypes", &VelmarinApp::RegisterProgramMetaTypes, nullptr },
        { "InitializeAudioVideoDefaults", &VelmarinApp::InitializeAudioVideoDefaults, nullptr },
        { "SetDeviceNotificationWindow", nullptr, NoNotificationWindowHere },
        { "CreateVideoServices", &VelmarinApp::CreateVideoServices, nullptr },
        { "CreateHardwareManager", &VelmarinApp::CreateHardwareManager, nullptr },
        { "SubscribeMainWindowToEvents", &VelmarinApp::SubscribeMainWindowToEvents, nullptr },
        { "GiveVideoServicesToHardware", &VelmarinApp::GiveVideoServicesToHardware, nullptr },
        { "CreateRepository", &VelmarinApp::CreateRepository, nullptr },
        { "CreateCalculationManager", &VelmarinApp::CreateCalculationManager, nullptr },
        { "InitializeExperimentControl", &VelmarinApp::InitializeExperimentControl, nullptr },
        { "SetLocalizedDefaults", &VelmarinApp::SetLocalizedDefaults, nullptr },
        { "SizeMainWindow", &VelmarinApp::SizeTheMainWindow, nullptr },
        { "NewFirstExperiment", &VelmarinApp::NewFirstExperiment, nullptr },
        { "CheckForUpdates", &VelmarinApp::CheckForUpdatesAtStart, nullptr },
        { "RestoreLastInterface", &VelmarinApp::RestoreLastInterface, nullptr },
        { "ShowMainWindow", &VelmarinApp::ShowMainWindow, nullptr },
        { "StartStartupTimer", &VelmarinApp::StartStartupTimer, nullptr },
    };
    return steps;
}

// The steps return nothing, so none can report a failure through this loop, and the result is 0
// whenever the loop completes. A step that cannot do its work has to cope with that itself, as
// LoadStyleSheet does.
int VelmarinApp::StartUp()
{
    // The display kinds are known before any step can make a page.
    RegisterDisplays();
    ITrialTableActions::Install(&TrialTableActions::Instance());
    // The movie displays' property rows live above the displays' library.
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    for (const Step& step : StartUpSteps()) {
        // Rows without a function are skipped.
        if (step.mRun)
            (this->*step.mRun)();
    }
    return 0;
}

void VelmarinApp::CreateMainMessageQueue()
{
    mMainMessageQueue = std::make_unique<_ThreadWithMessageQueueQT>();
    // The queue is bound to the thread the application object lives in.
    mMainMessageQueue->Attach(thread());
}

void VelmarinApp::LoadLanguageAndResources()
{
    // A language given on the command line wins over the saved one. The saved code is written into
    // mCommandLine, so later readers find the language in one place.
    if (mCommandLine.mLanguageCode.isEmpty())
        mCommandLine.mLanguageCode = ZSettings().ReadText(ApplicationSettingsKeys::Language);
    // The number format flag is passed inverted: when the command line does not ask for the
    // language's format, the second argument is true.
    ZLocaleSettings::LoadLanguages(mCommandLine.mLanguageCode, !mCommandLine.mUseLanguageNumberFormat);
    // Works on the separators ZLocaleSettings holds now, so it has to follow the loading of the
    // language.
    ResolveSeparatorConflicts();
    // Both display flags are set before this method fetches its first string.
    ZResourceManager::SetShowSymbolicNames(mCommandLine.mShowStringIds);
    ZResourceManager::SetShowIdentifiers(mCommandLine.mShowStringNumbers);
    ZResourceManager::LoadStrings(ProgramIdentity::SettingsName);
    ZResourceManager::LoadCalculatorTokens(ProgramIdentity::SettingsName);
    // The wizards' buttons in the loaded language.
    for (const auto& [kind, text] : { std::pair(ZNonModalWizard::BackButton, 5022),
             std::pair(ZNonModalWizard::NextButton, 5021), std::pair(ZNonModalWizard::CancelButton, 5024),
             std::pair(ZNonModalWizard::HelpButton, 5025), std::pair(ZNonModalWizard::FinishText, 5023) })
        ZNonModalWizard::SetDefaultButtonText(kind, ZResourceManager::GetString(text));
    // Handheld files name a calculation's range and unnamed calculations in the loaded language.
    HVXCalcDataImport::SetRangeName(ZResourceManager::GetString(11820));
    HVXCalcDataImport::SetCalcName(ZResourceManager::GetString(10170));

    ApplicationPaths& paths = GetApplicationPaths();
    // These folders are given relative to the program and end in a slash. LoadStyleSheet, for one,
    // appends its file name to the theme folder without adding a separator.
    paths.SetFolderBesideProgram(
        ApplicationPaths::UserDefinedTemplates, QStringLiteral("Resources/Templates/UserDefined/"));
    paths.SetFolderBesideProgram(
        ApplicationPaths::PreDefinedTemplates, QStringLiteral("Resources/Templates/PreDefined/"));
    paths.SetFolderBesideProgram(
        ApplicationPaths::EntryButtons, QStringLiteral("Resources/Templates/EntryButtons/"));
    paths.SetFolderBesideProgram(
        ApplicationPaths::QuickStarts, QStringLiteral("Resources/Templates/QuickStart/"));
    paths.SetFolderBesideProgram(ApplicationPaths::CodeAddIns, QStringLiteral("Resources/CodeAddIns/"));
    paths.SetFolderBesideProgram(ApplicationPaths::Themes, QStringLiteral("Resources/Themes/"));
    paths.SetFolderBesideProgram(ApplicationPaths::Images, QStringLiteral("Resources/Images/"));
    paths.SetHelpFolder(HelpFolder);

    // The translation codec is not made the locale codec: here the locale codec also decodes file
    // names, which it would change.

    if (mTranslator) {
        // A translator left by an earlier call is taken out of the application before it is
        // deleted, so a repeated call does not stack two of them.
        removeTranslator(mTranslator);
        delete mTranslator;
    }
    mTranslator = new QTranslator;
    mTranslator->load(QtTranslationPrefix + ZLocaleSettings::GetQtLocaleName(),
        GetBaseDir().absoluteFilePath(QStringLiteral("Strings")), QLatin1String(""), QLatin1String(""));
    installTranslator(mTranslator);
    if (mQtTranslator) {
        removeTranslator(mQtTranslator);
        delete mQtTranslator;
        // Cleared because the code below may assign nothing, for English or when loading fails; a
        // stale pointer would be deleted again on the next call. mTranslator needs no such line,
        // as it is replaced at once.
        mQtTranslator = nullptr;
    }
    // An empty locale name is treated like English: Qt's texts stay untranslated.
    const QString qtLocale = ZLocaleSettings::GetQtLocaleName();
    // English is Qt's own language: it has no translation to load.
    if (!qtLocale.isEmpty() && !qtLocale.startsWith(QLatin1String("en"), Qt::CaseInsensitive)) {
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        auto* translator = new QTranslator;
        // With its default delimiters QTranslator shortens the name until a file fits, so
        // qtbase_de_at can fall back to qtbase_de. The member is set only after a successful load.
        if (translator->load(QtBaseTranslationPrefix + qtLocale.toLower(), folder)) {
            mQtTranslator = translator;
            installTranslator(mQtTranslator);
        } else {
            qWarning() << "VelmarinApp: no Qt translation" << QtBaseTranslationPrefix + qtLocale.toLower()
                       << "in" << folder << "; Qt's dialogs stay English";
            // This translator was never installed, so deleting it is enough.
            delete translator;
        }
    }
    // LoadStyleSheet later adapts the sheet to this direction, so it has to be set by then.
    if (ZLocaleSettings::IsRightToLeft())
        setLayoutDirection(Qt::RightToLeft);
}

void VelmarinApp::CreateNameSpaceFactory()
{
    // After the language: the factory takes its name formats in the language of start-up.
    InstallVelmarinNameSpaceFactory();
}

// Returns a sum of bits: 1 for an unusable decimal point, 2 for an unusable argument separator, 4
// for two equal characters. A full stop with a comma gives 0, two commas give 4, and a blank with
// a full stop gives 3. Only the first character of each text counts.
int VelmarinApp::CheckSeparatorConflicts(const QString& decimalPoint, const QString& argumentSeparator)
{
    // An empty text becomes the null character, which is not an accepted separator. Two empty
    // texts are therefore equal and unusable, and give 7.
    const QChar decimal = decimalPoint.isEmpty() ? QChar() : decimalPoint.at(0);
    const QChar argument = argumentSeparator.isEmpty() ? QChar() : argumentSeparator.at(0);
    const bool badDecimal
        = decimal != QLatin1Char('.') && decimal != QLatin1Char(',') && decimal != ArabicDecimalSeparator;
    // Equality is tested first, because two equal characters conflict even if each is acceptable
    // alone. If the shared character is no decimal point either, all three bits are set (1 + 2 + 4
    // = 7), so that both separators are replaced.
    if (decimal == argument)
        return badDecimal ? 7 : 4;
    // A full stop is a valid decimal point but not a valid argument separator.
    const bool badArgument = argument != QLatin1Char(',') && argument != QLatin1Char(';');
    return (badDecimal ? 1 : 0) | (badArgument ? 2 : 0);
}

// Replaces conflicting separators with those of the loaded language, and only the ones at fault.
// With two commas the result is 4: the decimal comma stays and the argument separator is taken
// from the language's entry.
void VelmarinApp::ResolveSeparatorConflicts()
{
    int conflicts = CheckSeparatorConflicts(
        ZLocaleSettings::GetDecimalPoint(), ZLocaleSettings::GetFunctionArgumentSeparator());
    // For right-to-left languages with their own digits the decimal point becomes a comma whatever
    // was set before. The check is then repeated, since an argument separator that was fine until
    // now may also be a comma.
    if (ZLocaleSettings::IsRightToLeft() && !ZLocaleSettings::UsesWesternDigits()) {
        ZLocaleSettings::SetDecimalPoint(QStringLiteral(","));
        conflicts = CheckSeparatorConflicts(
            ZLocaleSettings::GetDecimalPoint(), ZLocaleSettings::GetFunctionArgumentSeparator());
    }
    // Filled by FindLanguage, which is reached only when there is a conflict. If the language is
    // not found, the separators stay as they are.
    ZAvailableLanguageResource own;
    if (conflicts == 0
        || !ZLocaleSettings::FindLanguage(
            ZLocaleSettings::GetPrimaryLanguageId(), ZLocaleSettings::GetSubLanguageId(), own))
        return;
    if (conflicts & 1)
        ZLocaleSettings::SetDecimalPoint(own.mDecimalPoint);
    // Either a bad argument separator or equality leads here, so for equal characters it is the
    // argument separator that gives way.
    if (conflicts & (2 | 4))
        ZLocaleSettings::SetFunctionArgumentSeparator(own.mFunctionArgumentSeparator);
}

void VelmarinApp::ResetSymbolTable()
{
    ZDataSymbol::InitAutomaticColors();
}

void VelmarinApp::RefreshNumberFormatter()
{
    ZNumberFormatter::RefreshLocaleTexts();
    // The texts for infinities and not-a-number come from the string table, so this step needs the
    // language loaded.
    ZNumberFormatter::SetSpecialValueTexts(ZResourceManager::GetString(PositiveInfinityTextId),
        ZResourceManager::GetString(NegativeInfinityTextId), ZResourceManager::GetString(NotANumberTextId));
}

void VelmarinApp::LoadDatasheetCatalog()
{
    ZDatasheetCatalog::Instance().Load();
    // The catalog's names in the language just chosen, whatever language they were first read in.
    ZHWResourceInfo::Instance().BuildStringMaps();
}

void VelmarinApp::NameLinearConversion()
{
    // Runs after LoadDatasheetCatalog has called BuildStringMaps, so the text goes into maps that
    // are already built.
    ZHWResourceInfo::Instance().SetMeasurementString(
        LinearConversionTag, ZResourceManager::GetString(LinearConversionText));
}

void VelmarinApp::InstallNativeEventFilter()
{
    // Qt stores only the address and takes no ownership; the filter is a member and so lives with
    // the application object.
    installNativeEventFilter(&mNativeEventFilter);
}

void VelmarinApp::SetApplicationFont()
{
    // Starting from a copy of the current font keeps its size and weight; only family and kerning
    // change.
    QFont applicationFont = font();
    applicationFont.setFamily(ApplicationFontFamily);
    applicationFont.setKerning(false);
    setFont(applicationFont);
}

void VelmarinApp::LoadStyleSheet()
{
    const QString path = GetApplicationPaths().GetFolder(ApplicationPaths::Themes) + StyleSheetName;
    qDebug().noquote() << "Loading style sheet: " + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Loading style sheet: FAILED! Using built-in defaults";
        // A missing sheet does not stop the start: the program goes on with the look it has.
        return;
    }
    QTextStream stream(&file);
    // Set before the first read, so that decoding does not depend on the system's locale.
    stream.setCodec("UTF-8");
    const QString language = ZLocaleSettings::GetLanguageAbbreviation().left(2);
    // Stays null until a row of the scale table matches; that null is the sign below that the
    // sheet is still to be read.
    QString sheet;
    for (const StyleSheetScale& scale : StyleSheetScales) {
        if (language == QLatin1String(scale.mLanguage))
            sheet = ScaleStyleSheetFontSizes(stream, scale.mFactor);
    }
    if (sheet.isNull())
        sheet = stream.readAll();
    file.close();
    // The whole sheet is in memory by now, so the file can be closed before it is applied.
    setStyleSheet(AdjustStyleSheetForLayout(sheet, layoutDirection()));
}

// Tells the user when settings should come from an external file that cannot be found. The answer
// is not used, and the start goes on with the default file.
void VelmarinApp::CheckExternalSettingsFile()
{
    const ZSettings settings;
    if (!settings.ReadBool(ZSettingsKeys::UseExternalIni, false))
        return;
    QString path;
    // On failure the path is still used, to name the file looked for in the message.
    if (GetExternalIniFilePath(path))
        return;
    ZAskRequest request;
    request.mId = ExternalSettingsQuestionId;
    request.mKind = ZAskKind::Critical;
    request.mTitle = ZResourceManager::GetString(ExternalSettingsTitleText);
    // The path is inserted before the second text is joined on, so only the first text's place
    // marker is filled.
    request.mText = ZResourceManager::GetString(ExternalSettingsMissingText).arg(path)
        + QStringLiteral("\n\n") + ZResourceManager::GetString(ExternalSettingsDefaultText);
    IUserAsker::Instance().Ask(request);
    qDebug().noquote() << "Settings file not found, using default file:" << settings.fileName();
}

void VelmarinApp::CreateUndoGroup()
{
    ZUndoStack::Initialize(true);
}

void VelmarinApp::CreateBLEScanner()
{
    ExperimentSetupBLEScanner::CreateInstance(this);
}

void VelmarinApp::SetVersionText()
{
    // Major 3, minor 2 and build 15 would give 3.2.15. The splash screen reads this text back
    // through applicationVersion.
    setApplicationVersion(QStringLiteral("%1.%2.%3")
                              .arg(ProgramVersion.mMajor)
                              .arg(ProgramVersion.mMinor)
                              .arg(ProgramVersion.mBuild));
}

void VelmarinApp::SetApplicationIcon()
{
    setWindowIcon(ZImageIcon::WindowIcon(ApplicationIconName));
    ZImageIcon::UseFallbackIconTheme();
}

void VelmarinApp::CreatePageToolManager()
{
    PageToolManager::Create();
    // The expression editors' commands reach the calculator window only through this lookup.
    ICalculatorEditServices::RegisterLookup(&CalculatorTool::FindWindowServices);
}

void VelmarinApp::LogMainWindowCreation()
{
    qDebug().noquote() << "Creating mainwindow with file to open:" << mCommandLine.mFileToOpen;
}

void VelmarinApp::CreateMainWindow()
{
    // The window has no parent, so this class owns it and deletes it in DeleteMainWindow.
    mMainWindow = new MainWindow(mCommandLine.mFileToOpen, nullptr, Qt::Window);
    if (mDocument)
        mDocument->SetMainWindow(mMainWindow);
    // The importer is made once and kept by this class. The window gets only a bare pointer, so
    // the importer has to outlive the window.
    if (!mTextDataImport)
        mTextDataImport = std::make_unique<TextFileDataImport>();
    mMainWindow->SetTextDataImport(mTextDataImport.get());
    // Block programs draw on the graph canvases of the main window's workbook.
    LuaThread::SetCanvasServiceProvider([this]() -> ICanvasListenerService* {
        // The member is read at each call and not captured, so the answer is null once the window
        // is gone.
        Workbook* workbook = mMainWindow ? mMainWindow->GetWorkbook() : nullptr;
        return workbook;
    });
}

void VelmarinApp::SubscribeMainWindowToEvents()
{
    if (mMainWindow)
        mMainWindow->SubscribeToEvents();
}

void VelmarinApp::SizeTheMainWindow()
{
    // In run mode ShowMainWindow goes to full screen, so a stored or computed size is not needed.
    if (mMainWindow && !mCommandLine.mRunMode)
        SizeMainWindow(mMainWindow);
}

void VelmarinApp::ShowMaximized(QWidget& window)
{
    // Without a window manager nothing carries out the maximized state: the window takes the screen's
    // free area itself, and a window manager then maximizes it as usual.
    if (QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    // Comes after the geometry is set, so the window already has a full-size area if the maximized
    // state has no effect.
    window.showMaximized();
}

void VelmarinApp::ShowMainWindow()
{
    if (!mMainWindow)
        return;
    // Run mode wins over the saved preference. Without a saved preference the window starts
    // maximized.
    if (mCommandLine.mRunMode)
        mMainWindow->showFullScreen();
    else if (ZSettings().ReadBool(ApplicationSettingsKeys::StartMaximized, true))
        ShowMaximized(*mMainWindow);
    else
        mMainWindow->show();
    // QSplashScreen::finish waits for the given window to appear before it closes the splash, so
    // it has to follow the show calls.
    if (mSplashScreen)
        mSplashScreen->finish(mMainWindow);
}

void VelmarinApp::StartStartupTimer()
{
    if (mMainWindow)
        mMainWindow->StartStartupTimer();
}

void VelmarinApp::ShowSplashScreen()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // Nothing is shown if the command line turns the splash off, if no appearance exists to supply
    // pen and fonts, or if a splash is already there.
    if (!mCommandLine.mShowSplash || !appearance || mSplashScreen)
        return;
    QPixmap pixmap(ZResourceManager::GetSplashImagePath(SplashImageName));
    if (!pixmap.isNull()) {
        // The painter lives only in this block, so it has finished with the pixmap before the
        // splash screen takes it. A picture that failed to load is not painted on at all.
        QPainter painter(&pixmap);
        painter.setPen(appearance->GetCaptionPen());
        painter.setFont(appearance->GetLargeCaptionFont());
        painter.drawText(QPoint(270, 100), SplashTitle);
        painter.setFont(appearance->GetMediumCaptionFont());
        painter.drawText(
            QPoint(270, 120), ZResourceManager::GetString(SplashVersionText).arg(applicationVersion()));
        painter.setFont(appearance->GetSmallCaptionFont());
        // The lower edge is raised by 10 pixels, so on a picture 400 pixels high the text is
        // aligned to the bottom of the upper 390.
        painter.drawText(pixmap.rect().adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom,
            ZResourceManager::GetString(SplashCopyrightText).arg(SplashYears));
    }
    mSplashScreen = new QSplashScreen(pixmap);
    mSplashScreen->show();
    // The application's event loop is not running yet, so the splash needs this call to be painted
    // before the following steps occupy the thread.
    processEvents();
}

void VelmarinApp::RegisterProgramMetaTypes()
{
    // The steps of the table return nothing, so the id is dropped here.
    RegisterMetaTypes();
}

void VelmarinApp::InitializeAudioVideoDefaults()
{
    AVDefaults::Initialize();
}

void VelmarinApp::CreateVideoServices()
{
    // The two sources set below are called only when a player asks, and look up the control and
    // the appearance then. They can therefore be set before InitializeExperimentControl has run.
    OrvikVideo::ZVideoServices* services = OrvikVideo::ZVideoServices::CreateInstance();
    // The overlay library asks the application for its texts, adapters and dialog through these.
    InstallVideoAnalysisServices(VNVideoAnalysisApplicationServices::Instance());
    // The cameras are recorded by this platform's back end, through its one shared list.
    services->SetSharedRecorderList(std::make_unique<OrvikVideo::ZVideoRecorderFactory>());
    // A movie follows the run the controller records or shows, and paints its range texts in the
    // displays' font; the player's library knows neither the controller nor the appearance.
    OrvikVideo::ZVideoPlayer::SetCurrentRunNumberSource(
        [] { return ZExperimentControl::Instance()->GetCurrentRun().GetNumber(); });
    OrvikVideo::ZVideoPlayer::SetAppearanceFontSource([](QFont& font) {
        IGUIAppearance* appearance = VelmarinAppearance::Instance();
        // Without an appearance the font is left untouched and false tells the player that none
        // was supplied.
        if (appearance)
            font = appearance->GetDisplayFont();
        return appearance != nullptr;
    });
}

void VelmarinApp::CreateHardwareManager()
{
    OrvikHardware::Create(true);
    // The program offers the computer's own sensors: the hub's offer of them is accepted.
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceSupportQuery.AddHandler(ZTwoArgDelegate(this, &VelmarinApp::OnInterfaceSupportQuery));
}

// Answers only for the on-board sensors. For other interface types the event is left unchanged, so
// an answer already in it stands.
void VelmarinApp::OnInterfaceSupportQuery(Korvel::IKorvel&, Korvel::InterfaceSupportQueryEventArgs& query)
{
    if (query.mInterfaceType == OrvikHardware::OnBoardSensorInterfaceType)
        query.mSupported = true;
}

void VelmarinApp::GiveVideoServicesToHardware()
{
    // Runs once both sides exist. DestroyVideoServices takes the pointer back if the hub is still
    // there.
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->SetVideoServices(OrvikVideo::ZVideoServices::Instance());
}

void VelmarinApp::CreateRepository()
{
    ZDataRepository::CreateInstance();
}

void VelmarinApp::CreateCalculationManager()
{
    // Created after the repository and destroyed before it, because the manager withdraws its
    // services from the repository on the way out.
    ZCalcManager::CreateInstance();
}

void VelmarinApp::InitializeExperimentControl()
{
    ZExperimentControl::Instance()->Initialize();
}

void VelmarinApp::NewFirstExperiment()
{
    NewExperiment(true);
}

void VelmarinApp::CheckForUpdatesAtStart()
{
    ZUpdateManager* updates = ZUpdateManager::Instance();
    if (!updates)
        return;
    const QString& autoCheck = ApplicationSettingsKeys::AutoCheckForUpdates;
    ZSettings settings;
    // The command line option counts only while no choice is saved. A first start with updates
    // disabled stores false and skips the check; a later start without the option still reads
    // false and skips it too.
    if (!settings.allKeys().contains(autoCheck))
        settings.setValue(autoCheck, !mCommandLine.mDisableSoftwareUpdates);
    if (settings.ReadBool(autoCheck, true))
        updates->CheckForUpdates();
}
