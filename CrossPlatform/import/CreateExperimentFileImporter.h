#pragma once
#include <QString>

#include <memory>

class IExperimentFileImport;

// The kinds of older experiment file that have an importer, by the path's ending.
enum class ImportedFileKind { None, OlderDesktop, Handheld, LabArchive };

// ".kqd", ".hvx" or ".brxlab" at the end of the path, tested in that order and in any case.
ImportedFileKind ImportedFileKindOf(const QString& path);

// The importer for the path, constructed with it; null for a path that no importer takes. The
// importer's constructor may throw (FileException, ProgressCancelException).
std::unique_ptr<IExperimentFileImport> CreateExperimentFileImporter(const QString& path);
