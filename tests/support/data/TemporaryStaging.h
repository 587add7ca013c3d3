#pragma once

#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QTemporaryDir>

// One private staging folder for the whole program, as the running application has, removed at exit.
// For programs without a test fixture (benchmarks, fuzzers) whose data sets keep value files.
inline QDir TemporaryStaging()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        SetStagingDir(QDir(folder.path()));
        CreateStagingSubfolders();
        return true;
    }();
    (void)made;
    return QDir(folder.path());
}
