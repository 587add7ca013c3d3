/*
 * Keeps the program's fixed folders in one process-wide record and reads or writes the user's
 * working folders in the settings. GetApplicationPaths makes the record on first call, asks it for
 * the documents folder and tries to create that folder on disk. The export, image and video
 * getters all go through FolderOrDocuments, which falls back to GetDocumentsPath, so an unset
 * folder ends at the documents folder. GetDocumentsPath is more than a getter: it can delete a
 * stray settings file and store a repaired path. The fixed folders stay empty until
 * SetFolderBesideProgram and SetHelpFolder have filled them.
 */
#include "CrossPlatform/app/ApplicationPaths.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZIniFormat.h"
#include "framework/core/settings/ZSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

// GetDocumentsPath searches for this text anywhere in the stored path, because a missing folder
// name leaves the marker as the last part of an otherwise good path.
const QString ApplicationPaths::BadResourceMarker = QStringLiteral("bad resource ID");

namespace {

std::unique_ptr<ApplicationPaths>& PathsRecord()
{
    // The holder is built on the first call and shared by GetApplicationPaths and
    // DeleteApplicationPaths, so both act on the same pointer.
    static std::unique_ptr<ApplicationPaths> record;
    return record;
}

const char* SettingsStatusName(QSettings::Status status)
{
    switch (status) {
    case QSettings::NoError:
        return "NoError";
    case QSettings::AccessError:
        return "AccessError";
    case QSettings::FormatError:
        return "FormatError";
    }
    return "UnknownError";
}

// A folder whose parent is the file-system root: the program makes none of those, not even as root.
bool LiesAtRoot(const QString& path)
{
    // Cleaning first makes "/Experiments/" and "/Experiments" give the same answer. The parent of
    // both is "/", so the result is true, while "/home/ann" has the parent "/home" and gives
    // false. An empty path counts as lying at the root, so no folder is made for it.
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    return cleaned.isEmpty() || QDir(cleaned).isRoot() || QFileInfo(cleaned).dir().isRoot();
}

// The older desktop program's interface drivers by their class ids, compared exactly.
struct LegacyInterfaceRow
{
    const char* mClassId;
    int mType;
};
constexpr LegacyInterfaceRow LegacyInterfaceRows[] = {
    { "{A4CAA30B-6AED-4188-8663-0333188ACA08}", 1 },
    { "{5A0B49A8-C55E-11D0-8088-00609730B9EA}", 2 },
    { "{24CC4F9D-934A-11D1-914A-006008C60881}", 3 },
};

} // namespace

ApplicationPaths::ApplicationPaths()
    : mApplicationDirectory(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')))
{
}

QString ApplicationPaths::GetFolder(Folder folder) const
{
    // FolderCount and values outside the enumeration would index past mFolders, so they answer an
    // empty text here and are ignored by SetFolderBesideProgram.
    return folder >= 0 && folder < FolderCount ? mFolders[folder] : QString();
}

void ApplicationPaths::SetFolderBesideProgram(Folder folder, const QString& relativePath)
{
    // The relative path is appended directly, since mApplicationDirectory already ends in a
    // separator; it should not begin with one.
    if (folder >= 0 && folder < FolderCount)
        mFolders[folder] = QDir::toNativeSeparators(mApplicationDirectory + relativePath);
}

void ApplicationPaths::SetHelpFolder(const QString& folder)
{
    mFolders[Help] = folder;
}

QString ApplicationPaths::GetApplicationVersion() const
{
    return QCoreApplication::applicationVersion();
}

QString ApplicationPaths::StrayOrganisationSettingsFile()
{
    // In the settings' own format: Qt's own INI reader would keep the file's sections, and a ZSettings
    // opening the same file after it would have them decoded by Qt.
    const QSettings stray(
        ZIniFormat::Format(), QSettings::UserScope, ProgramIdentity::OrganisationName, QString());
    return stray.fileName();
}

QString ApplicationPaths::DefaultDocumentsPath()
{
    // An empty file name with LocateDirectory asks for the documents folder itself and gives an
    // empty text when that folder does not exist.
    QString parent = StripTrailingSeparators(QStandardPaths::locate(
        QStandardPaths::DocumentsLocation, QString(), QStandardPaths::LocateDirectory));
    // Without a documents folder the bare name would make a folder at the root.
    if (parent.isEmpty())
        parent = StripTrailingSeparators(QDir::homePath());
    // Covers a home that is missing or is the root itself, as for some system accounts: "/" plus
    // the folder name would lie directly under the root. The generic data location then serves as
    // the parent.
    if (parent.isEmpty() || QDir(parent).isRoot())
        parent
            = StripTrailingSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return parent + QDir::separator() + ZResourceManager::GetString(DocumentsFolderTextId);
}

QString ApplicationPaths::GetDocumentsPath() const
{
    const QString stray = StrayOrganisationSettingsFile();
    if (QFile::exists(stray))
        QFile::remove(QDir::toNativeSeparators(stray));

    ZSettings settings;
    // A path stored while the folder's name was missing from the text table holds the marker and
    // is treated like no path at all. If the name is still missing, the new default holds the
    // marker too, and the next call tries again.
    QString path = settings.ReadText(ApplicationSettingsKeys::DocumentsPath);
    if (path.isEmpty() || path.contains(BadResourceMarker)) {
        path = DefaultDocumentsPath();
        settings.setValue(ApplicationSettingsKeys::DocumentsPath, path);
        // Writes the new path out now, so that the status read below already reflects a failed
        // write. A failure is only logged, and the caller still gets the path.
        settings.sync();
    }
    if (settings.status() != QSettings::NoError)
        qDebug().noquote() << QStringLiteral("Error saving Settings, QSettings::status = %1")
                                  .arg(QLatin1String(SettingsStatusName(settings.status())));
    return path;
}

void ApplicationPaths::Store(const QString& key, const QString& path)
{
    // The settings object lives for this statement only. Storing an empty path undoes a choice:
    // the next read then falls back to the documents folder or, for the documents key, to the
    // default.
    ZSettings().setValue(key, path);
}

QString ApplicationPaths::FolderOrDocuments(const QString& key) const
{
    // The fallback is not stored under the key, so an unset folder keeps following later changes
    // of the documents path.
    const QString path = ZSettings().ReadText(key);
    return path.isEmpty() ? GetDocumentsPath() : path;
}

void ApplicationPaths::SetDocumentsPath(const QString& path) const
{
    Store(ApplicationSettingsKeys::DocumentsPath, path);
}

QString ApplicationPaths::GetDataExportDocumentsPath() const
{
    return FolderOrDocuments(ApplicationSettingsKeys::DataExportDocumentsPath);
}

void ApplicationPaths::SetDataExportDocumentsPath(const QString& path) const
{
    Store(ApplicationSettingsKeys::DataExportDocumentsPath, path);
}

QString ApplicationPaths::GetCodeExportDocumentsPath() const
{
    return FolderOrDocuments(ApplicationSettingsKeys::CodeExportDocumentsPath);
}

void ApplicationPaths::SetCodeExportDocumentsPath(const QString& path) const
{
    Store(ApplicationSettingsKeys::CodeExportDocumentsPath, path);
}

QString ApplicationPaths::GetImageDocumentsPath() const
{
    return FolderOrDocuments(ApplicationSettingsKeys::ImageDocuments);
}

void ApplicationPaths::SetImageDocumentsPath(const QString& path) const
{
    Store(ApplicationSettingsKeys::ImageDocuments, path);
}

QString ApplicationPaths::GetVideoDocumentsPath() const
{
    return FolderOrDocuments(ApplicationSettingsKeys::VideoDocuments);
}

void ApplicationPaths::SetVideoDocumentsPath(const QString& path) const
{
    Store(ApplicationSettingsKeys::VideoDocuments, path);
}

int ApplicationPaths::GetLastInterfaceType() const
{
    ZSettings settings;
    // The group puts its name before the key, so the value is read from
    // "InterfaceList/InterfaceType". It ends with the local settings object.
    settings.beginGroup(ApplicationSettingsKeys::InterfaceListGroup);
    return settings.ReadInt(ApplicationSettingsKeys::InterfaceType, 0);
}

int ApplicationPaths::GetLegacyLastInterfaceType() const
{
    // Never a native settings object with the registry key's text: here that would name a file.
    return LegacyInterfaceTypeOf(QString());
}

int ApplicationPaths::LegacyInterfaceTypeOf(const QString& classId)
{
    // The comparison is case-sensitive and includes the braces, so a class id in lower case
    // matches no row and gives 0.
    for (const LegacyInterfaceRow& row : LegacyInterfaceRows) {
        if (classId == QLatin1String(row.mClassId))
            return row.mType;
    }
    return 0;
}

ApplicationPaths& GetApplicationPaths()
{
    std::unique_ptr<ApplicationPaths>& record = PathsRecord();
    if (!record) {
        // Plain new is used because the constructor is private and only this function is a friend;
        // std::make_unique could not reach it.
        record.reset(new ApplicationPaths);
        const QString documents = record->GetDocumentsPath();
        // A stored path directly under the root is accepted when the folder exists but is never
        // created. Success is judged below by looking at the folder again, and the record is
        // returned either way.
        if (!QFileInfo(documents).isDir() && !LiesAtRoot(documents))
            QDir().mkpath(documents);
        if (QFileInfo(documents).isDir())
            qDebug().noquote() << "Documents folder " + documents;
        else
            qDebug().noquote() << "Error creating documents folder " + documents;
    }
    return *record;
}

void DeleteApplicationPaths()
{
    // References obtained earlier from GetApplicationPaths dangle after this. Calling it with no
    // record does nothing.
    PathsRecord().reset();
}
