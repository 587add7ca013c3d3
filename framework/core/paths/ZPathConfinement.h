#pragma once
#include <QString>

// The one gate for paths read from outside input (experiment files, archives, imports): a stored
// path is accepted only as a relative path that stays inside the folder it is stored against.
// Refused paths come back empty, with a log line, so callers treat them as missing files.
// Stateless; any thread.
class ZPathConfinement
{
public:
    // The stored path with "\" turned into "/" and "." and doubled separators removed; empty when
    // the path is empty, absolute, carries a drive letter or a ".." component, or holds a NUL.
    static QString CleanRelativePath(const QString& storedPath);

    // The absolute path of a stored relative path inside folder; empty when the path is refused or
    // when a symbolic link lies on the way from folder to it. The file itself need not exist.
    static QString Resolve(const QString& folder, const QString& storedPath);
};
