#pragma once
#include <QString>

namespace OrvikVideo {

// How the video sources' sets name and remove their files in the staging folder's content
// sub-folders ("videos", "images"). Stored names come from experiment files: only
// "<folder>/<one name>" is accepted. Main thread.

// The absolute path of a stored name of that content kind; empty, with a log line, for anything but
// the kind's folder, one separator and one plain file name ("\" read as "/").
QString ConfinedContentPath(int kind, const QString& storedName);
// The stored form of an absolute path inside the kind's folder: "videos", the native separator and
// the file name; empty when the path does not lie directly in that folder.
QString StoredContentName(int kind, const QString& absolutePath);
// Whether the path, with its links resolved, lies directly in the kind's folder of the staging folder.
bool LiesInContentFolder(int kind, const QString& absolutePath);
// Removes the file when it lies in the kind's folder; false, changing nothing, otherwise or when the
// removal fails.
bool RemoveContentFile(int kind, const QString& absolutePath);

} // namespace OrvikVideo
