#pragma once
#include <QList>
#include <QString>

// The folder of crash reports of one product. The signal handler writes a report as
// "crash-<seconds>-<nanoseconds>-<process>.partial" and renames it to ".crash" once complete; a report that
// was sent is renamed to ".uploaded", one the user keeps to ".kept". Reports are listed in the order they
// were written. Main thread only.
class ZCrashReportDatabase
{
public:
    struct Report
    {
        QString mPath;
        bool mUploaded = false;
    };

    explicit ZCrashReportDatabase(const QString& folder);
    virtual ~ZCrashReportDatabase() = default;

    // Makes the folder when missing and keeps it the user's alone (0700); false when it cannot be
    // made or written.
    bool Open();
    bool IsOpen() const { return mOpen; }
    QString Folder() const { return mFolder; }

    void SetUploadsEnabled(bool enabled) { mUploadsEnabled = enabled; }
    bool UploadsEnabled() const { return mUploadsEnabled; }

    // The complete reports, oldest first; false when the folder cannot be read.
    bool GetCompletedReports(QList<Report>& reports) const;
    bool DeleteReport(const Report& report);
    // There is no report server to send to: the report stays and false is answered.
    bool RequestUpload(const Report& report);
    // Renames the report to ".kept": it stays in the folder and is no longer listed.
    bool KeepReport(const Report& report);

    static const QString CompletedSuffix;
    static const QString UploadedSuffix;
    static const QString PartialSuffix;
    static const QString KeptSuffix;

private:
    QString mFolder;
    bool mOpen = false;
    bool mUploadsEnabled = false;
};
