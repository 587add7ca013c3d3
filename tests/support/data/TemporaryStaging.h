#pragma once

#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QTemporaryDir>

// One private staging folder for the whole program, as the running application has, removed at exit.
// For programs without a test fixture (benchmarks, fuzzers) whose data sets keep value files.
// Each call points the staging back at it: a fixture with a staging folder of its own may have run in
// between and taken its folder away.
inline QDir TemporaryStaging()
{
    static QTemporaryDir folder;
    const QDir own(folder.path());
    const QString ownData = QDir::cleanPath(own.absoluteFilePath(GetContentFolderName(ContentData)));
    if (!HasStagingDir() || QDir::cleanPath(GetContentFolder(ContentData).absolutePath()) != ownData) {
        SetStagingDir(own);
        CreateStagingSubfolders();
    }
    return own;
}
