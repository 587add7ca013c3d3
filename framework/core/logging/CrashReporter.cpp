/*
 * Sets up crash capture inside the process and manages the reports it leaves behind.
 * StartCrashReporter must run first: it opens the report database in a folder for the product and
 * then installs the signal handler with annotations prepared in advance. The other functions work
 * on that same database through file-level state, which is used here without a lock. Uploading,
 * keeping and deleting do nothing unless the start succeeded completely, whereas
 * HasUnsentCrashReports needs only an open database.
 */
#include "framework/core/logging/CrashReporter.h"

#include "framework/constants/OwnerSlot.h"
#include "framework/core/logging/ZCrashReportDatabase.h"
#include "framework/core/logging/ZCrashSignalHandler.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/settings/ProgramIdentity.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QStandardPaths>
#include <QSysInfo>

#include <cstdio>

namespace {
OwnerSlot<ZCrashReportDatabase> ReportDatabase;
// True only after the database was opened and the handler installed by the latest start.
bool ClientStarted = false;

// Gives one "key=value" line; a value of "a", line break, "b" under the key product becomes
// "product=a b".
QByteArray Annotation(const char* key, const QString& value)
{
    QByteArray line(key);
    // One line per annotation: a line break inside a value would start a false key.
    QString flat = value;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line + '=' + flat.toUtf8() + '\n';
}
}

QString GetCrashReportFolder(const QString& productName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty result tells StartCrashReporter that there is no data location.
    if (base.isEmpty())
        return QString();
    return base + QLatin1Char('/') + ProgramIdentity::OrganisationName + QLatin1Char('/') + productName;
}

bool StartCrashReporter(const QString& productName, const QString& handlerFileName,
    const QString& uploadEndpoint, const QString& attachmentPath, bool uploadsEnabled,
    const QString& versionText)
{
    QString folder = GetCrashReportFolder(productName);
    if (folder.isEmpty()) {
        std::printf("ERROR: FileAdapter unable to get support Path\n");
        std::fflush(stdout);
        // A relative path, so the reports then go below the current working directory.
        folder = productName;
    }
    const QString programFolder
        = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    qDebug() << "StartCrashReporter : reports of" << productName << "go to" << folder
             << "(in-process handler in place of" << programFolder + handlerFileName << ", endpoint"
             << uploadEndpoint << "not used)";

    QString platform = QOperatingSystemVersion::current().name();
    if (platform.isEmpty())
        platform = QSysInfo::productType();
    // Built now rather than at the crash, since allocating memory and formatting text are not
    // async-signal-safe.
    const QByteArray annotations = Annotation("format", QStringLiteral("text"))
        + Annotation("product", productName) + Annotation("database", productName)
        + Annotation("platform", platform) + Annotation("architecture", QSysInfo::buildCpuArchitecture())
        + Annotation("version", versionText.isEmpty() ? GetExecutableFileVersion() : versionText);

    ZCrashReportDatabase* database = ReportDatabase.Store(new ZCrashReportDatabase(folder));
    // Reset before Open, so that a failed restart does not keep the true of an earlier start.
    ClientStarted = false;
    if (!database->Open())
        return false;
    database->SetUploadsEnabled(uploadsEnabled);
    // The absolute path keeps the handler's target fixed even if the working directory changes
    // later.
    ClientStarted = ZCrashSignalHandler::Install(QFile::encodeName(QDir(folder).absolutePath()), annotations,
        attachmentPath.isEmpty() ? QByteArray() : QFile::encodeName(attachmentPath));
    if (!ClientStarted)
        qWarning() << "StartCrashReporter : the crash handler could not be installed";
    return ClientStarted;
}

// Also tidies up: uploaded reports met before the first unsent one are deleted. With uploaded,
// unsent, uploaded, the first is deleted, the second returns true and the third stays until a
// later call.
bool HasUnsentCrashReports()
{
    ZCrashReportDatabase* database = ReportDatabase.Get();
    if (!database || !database->IsOpen())
        return false;
    QList<ZCrashReportDatabase::Report> reports;
    if (!database->GetCompletedReports(reports))
        return false;
    for (const ZCrashReportDatabase::Report& report : reports) {
        if (!report.mUploaded)
            return true;
        database->DeleteReport(report);
    }
    return false;
}

namespace {
// Runs the action on a list fetched beforehand, so an action may delete its report without
// disturbing the loop.
template <typename Action> void ForEachCompletedReport(Action action)
{
    ZCrashReportDatabase* database = ReportDatabase.Get();
    if (!database || !database->IsOpen() || !ClientStarted)
        return;
    QList<ZCrashReportDatabase::Report> reports;
    if (!database->GetCompletedReports(reports))
        return;
    for (const ZCrashReportDatabase::Report& report : reports)
        action(*database, report);
}
}

void UploadAllCrashReports()
{
    ForEachCompletedReport([](ZCrashReportDatabase& database, const ZCrashReportDatabase::Report& report) {
        database.RequestUpload(report);
    });
}

// Uploaded reports are passed over and remain for HasUnsentCrashReports to delete.
void KeepAllCrashReports()
{
    ForEachCompletedReport([](ZCrashReportDatabase& database, const ZCrashReportDatabase::Report& report) {
        if (!report.mUploaded)
            database.KeepReport(report);
    });
}

// Works even when opening the database or installing the handler failed; empty only before the
// first start or if the database itself has no folder.
QString CrashReportFolder()
{
    ZCrashReportDatabase* database = ReportDatabase.Get();
    return database ? database->Folder() : QString();
}

// Deletes completed reports whether or not they were uploaded.
void DeleteAllCrashReports()
{
    ForEachCompletedReport([](ZCrashReportDatabase& database, const ZCrashReportDatabase::Report& report) {
        database.DeleteReport(report);
    });
}
