#pragma once
#include <QString>

// Crash reports of the program: started from main, asked about on the main thread only.

// Opens the report folder <per-user data folder>/<organisation>/<product>, beside the log (replacing one
// opened before) and installs the crash handler, which attaches the end of the attachment file to each
// report. The handler file name and the upload endpoint are kept for the record only: reports are
// written in-process and cannot be sent from here. An empty version means the program's own.
bool StartCrashReporter(const QString& productName, const QString& handlerFileName,
    const QString& uploadEndpoint, const QString& attachmentPath, bool uploadsEnabled,
    const QString& versionText);

// True at the first complete report not yet sent; sent reports met on the way are deleted.
bool HasUnsentCrashReports();
void UploadAllCrashReports();
// Keeps the reports in their folder, where they are not asked about again.
void KeepAllCrashReports();
void DeleteAllCrashReports();
// The folder the started reporter keeps its reports in (empty before it started).
QString CrashReportFolder();

// The report folder of the product (empty when there is no per-user data folder).
QString GetCrashReportFolder(const QString& productName);
