/*
 * Brings the movie of a movie display into the staging videos folder and writes an item that names
 * it. ReadDisplay reduces the stored name to a bare file name, looks for the file with FindMovie,
 * picks a free target name and copies. Failures do not stop the import: they are logged, added to
 * mProblems where there is something to name, and WriteItems still places an item with whatever
 * mFileName holds.
 */
#include "CrossPlatform/import/desktop/KTMovieImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/MovieItem.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

enum KtMovieRecord : uint16_t { KtMovieSourcePath = 1, KtMovieFileName = 4 };
constexpr int KtMovieNotFoundText = 61678;
constexpr int KtMovieNotCopiedText = 61679;
constexpr int32_t KtLongestMoviePath = 1024;
// Free names are looked for among this many.
constexpr int KtMostMovieNames = 1000;

// isFile follows symbolic links, so links are ruled out separately. The suffix is tested again
// because the saved path may end in another name than the one ReadDisplay checked.
bool IsRegularMovie(const QFileInfo& info)
{
    return info.exists() && info.isFile() && !info.isSymLink()
        && KTMovieImport::HasMovieSuffix(info.fileName());
}

} // namespace

KTMovieImport::KTMovieImport(const QRectF& pageRect, const QString& sourceFolder)
    : KTDisplayImport(pageRect)
    , mSourceFolder(sourceFolder)
{
    mContentClassName = QStringLiteral("VNVideoPlayer");
}

// Cuts at the last separator of either kind, whatever the platform: "C:\clips\run.avi" gives
// "run.avi". Without a separator the index is -1 and the whole text is kept; a text ending in a
// separator gives an empty name. A colon is refused because "C:run.avi" would still carry a drive.
QString KTMovieImport::SafeMovieName(const QString& stored)
{
    const int cut = std::max(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    const QString name = stored.mid(cut + 1).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return QString();
    return name;
}

bool KTMovieImport::HasMovieSuffix(const QString& name)
{
    static const QRegularExpression movie(
        QStringLiteral("\\.(avi|mp4|mov|wmv|mpg|m4v)$"), QRegularExpression::CaseInsensitiveOption);
    return movie.match(name).hasMatch();
}

QString KTMovieImport::FindMovie(const QString& name) const
{
    if (!mSourceFolder.isEmpty()) {
        const QFileInfo beside(QDir(mSourceFolder).filePath(name));
        if (IsRegularMovie(beside))
            return beside.absoluteFilePath();
    }
    // A path of another machine (drive letter, network share) names nothing here.
    static const QRegularExpression foreign(QStringLiteral("^([A-Za-z]:|\\\\\\\\)"));
    if (mSourcePath.isEmpty() || foreign.match(mSourcePath).hasMatch()
        || mSourcePath.contains(QLatin1Char('\\')))
        return QString();
    const QFileInfo saved(mSourcePath);
    // A relative path would be resolved against the program's working directory, so it counts as
    // not found.
    return saved.isAbsolute() && IsRegularMovie(saved) ? saved.absoluteFilePath() : QString();
}

void KTMovieImport::ReadDisplay(Compartment& display)
{
    mToolBarShownWhenLocked = true;
    // Kept as a member because FindMovie falls back on it, so it has to be read before that call.
    mSourcePath = KTRead::TextOr(display, KtMovieSourcePath, 1, KtLongestMoviePath);
    const QString stored = KTRead::TextOr(display, KtMovieFileName, 1, KtLongestMoviePath);
    const QString name = SafeMovieName(stored);
    if (name.isEmpty() || !HasMovieSuffix(name)) {
        qWarning().noquote() << "KTMovieImport : the movie name" << stored << "names no movie file";
        if (!stored.isEmpty())
            mProblems << ZResourceManager::GetString(KtMovieNotFoundText) + QLatin1Char(' ') + stored;
        return;
    }
    const QString source = FindMovie(name);
    QDir videos = GetContentFolder(ContentVideos);
    // Never over another movie: "x.avi" becomes "x 2.avi", "x 3.avi" ...
    const QFileInfo parts(name);
    const QString suffix = parts.suffix();
    // Removes the suffix and its dot: "run.take.avi" has the suffix "avi" and the base "run.take",
    // so the second copy is "run.take 2.avi".
    const QString base = name.left(name.size() - suffix.size() - 1);
    QString target = name;
    // The loop can end with a name that is still taken, which is why existence is tested once more
    // before the copy.
    for (int n = 2; QFileInfo::exists(videos.filePath(target)) && n <= KtMostMovieNames; ++n)
        target = QStringLiteral("%1 %2.%3").arg(base).arg(n).arg(suffix);
    if (source.isEmpty()) {
        // The display names the movie it lacks on its empty page, as the open's message does; a
        // movie of that name taken in for another display would be played in its place, so none then.
        qWarning().noquote() << "KTMovieImport : movie" << name << "not found beside the file nor at"
                             << mSourcePath;
        mProblems << ZResourceManager::GetString(KtMovieNotFoundText) + QLatin1Char(' ') + name;
        if (target == name)
            mFileName = name;
        return;
    }
    mFileName = target;
    // The path "." creates the videos folder itself if it is absent. QFile::copy does not
    // overwrite an existing file; it returns false.
    if (QFileInfo::exists(videos.filePath(target)) || !videos.mkpath(QStringLiteral("."))
        || !QFile::copy(source, videos.filePath(target))) {
        qWarning().noquote() << "KTMovieImport : cannot copy" << source << "to" << videos.filePath(target);
        mProblems << ZResourceManager::GetString(KtMovieNotCopiedText) + QLatin1Char(' ') + name;
    }
}

void KTMovieImport::WriteItems(QDomElement& page)
{
    VelmarinImportHelper::MovieItem item;
    item.SetRect(mPageRect);
    item.mFileName = mFileName;
    item.SetToolBarShownWhenLocked(true);
    item.Save(page);
}
