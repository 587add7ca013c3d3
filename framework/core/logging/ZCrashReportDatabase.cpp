/*
 * Lists the finished crash reports of one folder and lets the caller delete them or set them
 * aside; a report's state is read from its file name suffix. Open must succeed before
 * GetCompletedReports lists anything. The entries it fills are then handed to DeleteReport,
 * RequestUpload or KeepReport, which work on the entry's path alone.
 */
#include "framework/core/logging/ZCrashReportDatabase.h"

#include "framework/core/paths/PrivateFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString ZCrashReportDatabase::CompletedSuffix = QStringLiteral(".crash");
const QString ZCrashReportDatabase::UploadedSuffix = QStringLiteral(".uploaded");
const QString ZCrashReportDatabase::PartialSuffix = QStringLiteral(".partial");
const QString ZCrashReportDatabase::KeptSuffix = QStringLiteral(".kept");

ZCrashReportDatabase::ZCrashReportDatabase(const QString& folder)
    : mFolder(folder)
{
}

bool ZCrashReportDatabase::Open()
{
    // Cleared first, so that a failed reopening leaves the database closed even after an earlier
    // success.
    mOpen = false;
    // Reports hold the end of the log and a backtrace: the user's alone.
    const QFileInfo folder(mFolder);
    if (mFolder.isEmpty() || !MakePrivateFolder(folder.absolutePath(), folder.fileName())) {
        qWarning() << "ZCrashReportDatabase::Open : cannot make the report folder" << mFolder;
        return false;
    }
    if (!QFileInfo(mFolder).isWritable()) {
        qWarning() << "ZCrashReportDatabase::Open : the report folder is not writable" << mFolder;
        return false;
    }
    mOpen = true;
    return true;
}

bool ZCrashReportDatabase::GetCompletedReports(QList<Report>& reports) const
{
    // Emptied before the checks, so a false answer leaves no old entries behind.
    reports.clear();
    if (!mOpen)
        return false;
    QDir folder(mFolder);
    if (!folder.exists()) {
        qWarning() << "ZCrashReportDatabase::GetCompletedReports : the report folder is gone" << mFolder;
        return false;
    }
    // Names begin with the zero-padded time, so name order is the order of writing.
    const QStringList names = folder.entryList(
        { QStringLiteral("crash-*") + CompletedSuffix, QStringLiteral("crash-*") + UploadedSuffix },
        QDir::Files, QDir::Name);
    // The suffix alone sets the flag; ".partial" and ".kept" files match neither pattern.
    for (const QString& name : names)
        reports.append({ folder.filePath(name), name.endsWith(UploadedSuffix) });
    return true;
}

bool ZCrashReportDatabase::DeleteReport(const Report& report)
{
    if (!QFile::remove(report.mPath)) {
        qWarning() << "ZCrashReportDatabase::DeleteReport : cannot delete" << report.mPath;
        return false;
    }
    return true;
}

bool ZCrashReportDatabase::RequestUpload(const Report& report)
{
    qWarning() << "ZCrashReportDatabase::RequestUpload : no report server on this system, kept"
               << report.mPath;
    return false;
}

bool ZCrashReportDatabase::KeepReport(const Report& report)
{
    QString kept = report.mPath;
    // "crash-1.crash" becomes "crash-1.kept", while "crash-1.uploaded" becomes
    // "crash-1.uploaded.kept"; GetCompletedReports lists neither.
    if (kept.endsWith(CompletedSuffix))
        kept.chop(CompletedSuffix.size());
    kept += KeptSuffix;
    // QFile::rename does not overwrite: if the new name is taken, the report keeps its old name
    // and stays listed.
    if (!QFile::rename(report.mPath, kept)) {
        qWarning() << "ZCrashReportDatabase::KeepReport : cannot rename" << report.mPath << "to" << kept;
        return false;
    }
    qDebug() << "ZCrashReportDatabase::KeepReport : kept" << kept;
    return true;
}
