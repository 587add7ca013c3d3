#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/PreferenceKeys.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void AskSettingsFileCritical(const QString& id, int titleId, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Critical;
    request.mTitle = ZResourceManager::GetString(titleId);
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

// Writes the settings file anew through a temporary file beside the target, so a failed export leaves
// an older one as it was; the error text, empty on success.
QString CopySettingsFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    if (out.write(in.readAll()) < 0 || !out.commit())
        return out.errorString();
    return QString();
}

} // namespace

bool VNPreferences::GetUseExternalIniFile() const
{
    return IsSettingsFileRelocated();
}

void VNPreferences::SetUseExternalIniFile(bool external)
{
    if (external)
        MoveStoreToExternalFile();
    else
        MoveStoreToDefaultFolder();
    emit UpdateProperties(true);
}

void VNPreferences::MoveStoreToExternalFile()
{
    QString path;
    const bool exists = GetExternalIniFilePath(path);
    const QFileInfo file(path);
    if (!exists || !file.isFile() || !file.isWritable()) {
        AskSettingsFileCritical(QStringLiteral("ExternalIniMissing"), 12107,
            ZResourceManager::GetString(11879).arg(QDir::toNativeSeparators(path)) + QStringLiteral("\n\n")
                + ZResourceManager::GetString(11880));
        return;
    }
    ZSettings().setValue(ZSettingsKeys::UseExternalIni, true);
    const QString folder = GetSettingsFolderOfFile(file.absoluteFilePath());
    UseUserSettingsFolder(folder);
    mMetaDataStore.reset();
    ZSettings moved;
    moved.setValue(ZSettingsKeys::UseExternalIni, true);
    moved.setValue(ZSettingsKeys::ExternalIniPath, folder);
    qDebug().noquote() << QStringLiteral("Settings file moved to external path (%1), writeable is %2")
                              .arg(moved.fileName())
                              .arg(moved.isWritable() ? 1 : 0);
}

void VNPreferences::MoveStoreToDefaultFolder()
{
    ZSettings().setValue(ZSettingsKeys::UseExternalIni, false);
    UseUserSettingsFolder(GetDefaultSettingsFolder());
    mMetaDataStore.reset();
    ZSettings moved;
    moved.setValue(ZSettingsKeys::UseExternalIni, false);
    qDebug().noquote() << QStringLiteral("Settings file set to default location: %1").arg(moved.fileName());
}

void VNPreferences::SlotExportIniFile()
{
    QString source;
    QString organisation;
    QString settingsName;
    {
        const ZSettings settings;
        source = settings.fileName();
        organisation = settings.organizationName();
        settingsName = settings.applicationName();
    }
    ZFileRequest request;
    request.mId = QStringLiteral("ExportIniFolder");
    request.mTitle = ZResourceManager::GetString(12104);
    request.mStart = source;
    const QString folder = IUserAsker::Instance().ChooseFolder(request);
    if (folder.isEmpty())
        return;

    const QString target
        = QDir(folder).filePath(organisation + QLatin1Char('/') + settingsName + QStringLiteral(".ini"));
    const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
    if (!canonicalTarget.isEmpty() && canonicalTarget == QFileInfo(source).canonicalFilePath()) {
        qWarning().noquote() << "VNPreferences::SlotExportIniFile : refused to export onto" << source;
        AskSettingsFileCritical(QStringLiteral("ExportIniOntoItself"), 12107,
            ZResourceManager::GetString(12105) + QLatin1Char('\n') + QDir::toNativeSeparators(source));
        return;
    }
    QString error;
    if (!QDir(folder).mkpath(organisation))
        error = QStringLiteral("cannot make the folder %1").arg(QDir(folder).filePath(organisation));
    else
        error = CopySettingsFile(source, target);
    if (!error.isEmpty()) {
        qWarning().noquote() << "VNPreferences::SlotExportIniFile : export to" << target
                             << "failed:" << error;
        AskSettingsFileCritical(QStringLiteral("ExportIniFailed"), 10145,
            QDir::toNativeSeparators(target) + QLatin1Char('\n') + error);
    }
}

void VNPreferences::SlotRestoreDefaults()
{
    if (IsSettingsFileRelocated())
        return;
    using namespace PreferenceKeys;
    namespace App = ApplicationSettingsKeys;
    ZSettings settings;
    for (const QString* key :
        { &ZSettingsKeys::UseExternalIni, &ZSettingsKeys::ExternalIniPath, &App::StartMaximized,
            &StartOnSecondScreen, &MainToolBarVisible, &App::UseOpenFromFolder, &App::UseSaveToFolder })
        settings.remove(*key);
    const QString documents = DocumentsFolder();
    settings.remove(App::OpenFromFolder);
    settings.setValue(App::OpenFromFolder, documents);
    settings.remove(App::SaveToFolder);
    settings.setValue(App::SaveToFolder, documents);
    for (const QString* key :
        { &App::Language, &MasterPage, &PageProperties, &CreateNewPage, &OpenOnSavedPage,
            &AreTemplatesVisible, &TableGraphVisible, &GraphDigits, &TwoLargeDigits, &TextGraph, &TwoDisplays,
            &OneSmallOneLarge, &TwoSmallOneLarge, &FourDisplays, &RecentFilesVisible, &WorkbookPageShape,
            &DisplayLables, &ShowGraph, &ShowScope, &ShowFFT, &ShowDigits, &ShowMeter, &ShowTable,
            &ShowTrialTable, &ShowBarMeter, &ShowTextBox, &ShowTextEntryBox, &ShowImage, &ShowMovie,
            &ShowVideoAnalysis, &ShowPlaceHolder, &ShowCircuit, &ToolLabels, &ToolPalettePinned, &MultiTool,
            &HardwareVisible, &DataSummaryVisible, &CalibrationVisible, &CalculatorVisible, &BlocklyVisible,
            &ControlLabels, &RecordConditions, &ModeSelector, &SamplingRate, &ClockVisible, &SensorSelector,
            &SamplingModes, &DeleteRunsVisible })
        settings.remove(*key);
    settings.beginGroup(DerivativesGroup);
    for (const QString* key : { &IsAdaptive, &Algorithm, &Span })
        settings.remove(*key);
    settings.endGroup();
    emit UpdateProperties(true);
}
