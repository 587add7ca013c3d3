#pragma once
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"

// The handheld (type 6): a sensor-bus interface that also keeps experiment files in its own storage,
// under "\\<storage>\experiments". Files there have no extension; on the computer they carry ".hvx".
// Every operation answers false or empty without a device. Main thread.
class HVXInterface : public TolvaneInterface
{
public:
    // Files larger than this are not downloaded.
    static constexpr qint64 LargestExperimentBytes = 64 * 1024 * 1024;

    HVXInterface();

    bool ListHandheldExperiments(const QString& storage, QStringList& names) override;
    // Into the local folder's file "<name>.hvx" with addName, else into the local path itself; the
    // local file changes only when the whole file came.
    bool DownloadHandheldExperiment(
        const QString& storage, const QString& name, const QString& localFolder, bool addName) override;
    // The local "<name>" (which must end in ".hvx") replaces the handheld file of the name without it.
    bool UploadHandheldExperiment(
        const QString& storage, const QString& name, const QString& localFolder) override;
    bool DeleteHandheldExperiment(const QString& storage, const QString& name) override;
    QString GetLocalExperimentPath(const QString& localFolder, const QString& name) override;
    // Empty unless the name ends in ".hvx".
    QString GetHandheldExperimentPath(const QString& storage, const QString& name) override;
    bool HandheldFileExists(const QString& handheldPath) override;

    // "\\<storage>\experiments\<name>".
    static QString HandheldPath(const QString& storage, const QString& name);
};
