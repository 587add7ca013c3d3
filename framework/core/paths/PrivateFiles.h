#pragma once
#include <QString>

// Folders and files that only the user may read (the log, crash reports, downloads), made so that a
// symbolic link planted under their name is never followed. Any thread.

// Makes base/relative with every missing folder and gives each folder below base owner-only rights
// (0700), folders that were there already included. base is made with the usual rights when it is
// missing, and otherwise left as it is. False, with a log line, when a folder cannot be made or
// something else than a folder (a symbolic link included) stands at the name of one below base.
bool MakePrivateFolder(const QString& base, const QString& relative);

// A new empty file at path with owner-only rights (0600), opened for writing (close-on-exec).
// Whatever was at path before is removed first; a symbolic link is removed as a link and never
// followed, and if another one appears in the meantime the creation fails. The descriptor, or -1
// (errno set) when the file cannot be made.
int CreateFreshPrivateFile(const QString& path);
