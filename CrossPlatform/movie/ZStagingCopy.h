#pragma once
#include <QString>

// Files a movie or image into the experiment's staging folder without overwriting a different file
// of the same name: a hard link where the folders share a file system, else a chunked copy into a
// hidden partial file that is renamed when complete, so that a failed copy leaves nothing behind.
class ZStagingCopy
{
public:
    // The same file: the same device and inode (false when either is missing).
    static bool IsSameFile(const QString& first, const QString& second);
    // The target itself when nothing lies there, else "name (2).ext", "name (3).ext", ...
    static QString FreeTarget(const QString& target);
    // Files the source under the target, or under a free name beside it when another file has the
    // target's name; filed is the path used. A source that already is the target is not copied.
    // False, logged, when the source cannot be read or the copy fails.
    static bool File(const QString& source, const QString& target, QString& filed);
    // The chunked copy alone, through a partial file; false, logged, leaving no file at the target.
    static bool CopyInChunks(const QString& source, const QString& target);
};
