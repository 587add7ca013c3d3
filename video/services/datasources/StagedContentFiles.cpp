/*
 * Converts between stored content names and absolute staging paths, and guards file removal. Names
 * read from a file go through ConfinedContentPath, and paths about to be stored go through
 * StoredContentName, which compares cleaned path text only. Removal relies on the stricter
 * LiesInContentFolder, which resolves links on disk first.
 */
#include "video/services/datasources/StagedContentFiles.h"

#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OrvikVideo {

QString ConfinedContentPath(int kind, const QString& storedName)
{
    const QString folder = GetContentFolderName(kind);
    const QString cleaned = ZPathConfinement::CleanRelativePath(storedName);
    const QStringList parts = cleaned.split(QLatin1Char('/'));
    // An empty cleaned name splits into one empty part, so the size test refuses it as well.
    if (folder.isEmpty() || parts.size() != 2 || parts.first() != folder || parts.last().isEmpty()) {
        qWarning().noquote() << QStringLiteral("The stored file name \"%1\" does not name a file in \"%2\"; "
                                               "the file is missing")
                                    .arg(storedName, folder);
        return QString();
    }
    const QString resolved = ZPathConfinement::Resolve(GetContentFolder(ContentRoot).absolutePath(), cleaned);
    if (resolved.isEmpty())
        qWarning().noquote() << QStringLiteral(
            "The stored file name \"%1\" leaves the staging folder; the file is missing")
                                    .arg(storedName);
    return resolved;
}

QString StoredContentName(int kind, const QString& absolutePath)
{
    if (absolutePath.isEmpty())
        return QString();
    const QFileInfo info(absolutePath);
    const QString folder = QDir::cleanPath(GetContentFolder(kind).absolutePath());
    if (QDir::cleanPath(info.absolutePath()) != folder || info.fileName().isEmpty())
        return QString();
    return GetContentFolderName(kind) + QDir::separator() + info.fileName();
}

bool LiesInContentFolder(int kind, const QString& absolutePath)
{
    if (absolutePath.isEmpty() || !HasStagingDir())
        return false;
    // canonicalPath is empty for a folder that does not exist, so a missing content root ends in
    // false below.
    const QString root = GetContentFolder(ContentRoot).canonicalPath();
    const QString folder = root + QLatin1Char('/') + GetContentFolderName(kind);
    // The kind's folder itself must not lead elsewhere, nor the folder that holds the file.
    if (root.isEmpty() || GetContentFolder(kind).canonicalPath() != folder)
        return false;
    const QFileInfo info(absolutePath);
    const QString name = info.fileName();
    // Only the holding folder is resolved, not the file's own name, so the file itself need not
    // exist. The names "." and ".." are refused because they denote folders.
    return QFileInfo(info.absolutePath()).canonicalFilePath() == folder && !name.isEmpty()
        && name != QLatin1String("..") && name != QLatin1String(".");
}

bool RemoveContentFile(int kind, const QString& absolutePath)
{
    // Tested again at the moment of removal, whatever the caller tested before.
    if (!LiesInContentFolder(kind, absolutePath))
        return false;
    return QFile::remove(absolutePath);
}

} // namespace OrvikVideo
