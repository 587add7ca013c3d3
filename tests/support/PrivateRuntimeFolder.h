#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// Without XDG_RUNTIME_DIR Qt makes one runtime folder for every program of the user,
// /tmp/runtime-<user>, and leaves it behind. A fuzz or benchmark program has its own instead, as every
// test program does: made in the temporary folder, readable by the owner alone, removed with the
// returned object. Null, with the reason written, when it cannot be made.
inline std::unique_ptr<QTemporaryDir> MakePrivateRuntimeFolder()
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        std::fprintf(stderr, "cannot make a private runtime folder: %s\n", qPrintable(folder->errorString()));
        return nullptr;
    }
    if (!QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        std::fprintf(stderr, "cannot keep the runtime folder %s to its owner\n", qPrintable(folder->path()));
        return nullptr;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}
