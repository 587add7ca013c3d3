#include "CrossPlatform/app/ApplicationPaths.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

std::unique_ptr<ApplicationPaths>& PathsRecord()
{
    static std::unique_ptr<ApplicationPaths> record;
    return record;
}

} // namespace

ApplicationPaths::ApplicationPaths()
    : mApplicationDirectory(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')))
{
}

QString ApplicationPaths::GetFolder(Folder folder) const
{
    return folder >= 0 && folder < FolderCount ? mFolders[folder] : QString();
}

void ApplicationPaths::SetFolderBesideProgram(Folder folder, const QString& relativePath)
{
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

ApplicationPaths& GetApplicationPaths()
{
    std::unique_ptr<ApplicationPaths>& record = PathsRecord();
    if (!record)
        record.reset(new ApplicationPaths);
    return *record;
}

void DeleteApplicationPaths()
{
    PathsRecord().reset();
}
