#pragma once

#include <QStringList>

// What the main window's import command needs of a text-data importer: read one file into new data
// sources of the experiment, and take them all out again when the import failed or was cancelled.
// Main thread only.
class ITextDataImport
{
public:
    virtual ~ITextDataImport() = default;

    // True when the file was read; throws ProgressCancelException when the user cancelled the progress.
    virtual bool Import(const QString& path) = 0;
    // Removes every data source the last import made.
    virtual void RollBack() = 0;
    // What the last import left out or read otherwise than as numbers, one line each, for a person.
    virtual QStringList Notes() const { return {}; }
};
