// What the movie display takes from a drag: movie files and runs' tokens; and the movie file dialog.
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Decides whether dragged data is of use to the display and draws file names or a data source out
// of it. A movie drag is judged by the suffixes of the names it carries, taken from its URLs and
// from several platform formats. A run's token is looked up in the repository instead, and is
// refused when another display is showing the camera behind it. The movie dialog works apart from
// drags and returns the chosen path unchecked.
constexpr int DropChooseMovieTitleText = 10312;
constexpr int DropMovieFilesFilterText = 10186;
constexpr int DropAllFilesFilterText = 10184;

const char* const DropMovieSuffixes[]
    = { "3gp", "3g2", "avi", "avchd", "dv", "mp4", "m4v", "mov", "mpeg", "mts", "m2ts", "ogg", "wmv" };

// QFileInfo::suffix gives the text after the last dot, and case is ignored: "Trip.day1.MP4" has
// the suffix "MP4" and matches "mp4". A name without a dot has an empty suffix and matches
// nothing.
bool DropHasMovieSuffix(const QString& name)
{
    const QString suffix = QFileInfo(name.trimmed()).suffix();
    for (const char* movie : DropMovieSuffixes) {
        if (suffix.compare(QLatin1String(movie), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The names a platform's file-name format carries: UTF-16 text, one name per line or NUL.
QStringList DropNamesOfFormat(const QMimeData& mime, const QString& format)
{
    const QByteArray bytes = mime.data(format);
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / int(sizeof(char16_t)));
    return text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x0000]")), Qt::SkipEmptyParts);
}

// Patterns are filled in where the text has a %1. Other texts are returned unchanged, since arg()
// would log a warning for them.
QString DropFilterText(int id, const QString& patterns)
{
    const QString text = ZResourceManager::GetString(id);
    return text.contains(QLatin1String("%1")) ? text.arg(patterns) : text;
}

} // namespace

// One movie among the names is enough: a drag of "notes.txt" and "ball.mov" is accepted.
bool VNVideoPlayer::AcceptsMovieMime(const QMimeData* mime)
{
    if (!mime)
        return false;
    // Each name is judged by its own suffix: "x.dvd.txt" is no movie.
    QStringList names;
    // The result is ignored on purpose: without URLs the list stays empty and the formats below
    // may still supply names.
    DropFileNames(mime, names);
    const QString formats[] = { QStringLiteral("application/x-qt-windows-mime;value=\"FileNameW\""),
        QStringLiteral("video/quicktime"), QStringLiteral("video/mpeg"),
        QStringLiteral("text/video/x-msvideo") };
    for (const QString& format : formats) {
        if (mime->hasFormat(format))
            names << DropNamesOfFormat(*mime, format);
    }
    for (const QString& name : qAsConst(names)) {
        if (DropHasMovieSuffix(name))
            return true;
    }
    return false;
}

// Appends to names without clearing it, so the caller's earlier entries stay. The result tells
// whether this call added something, not whether the list is filled.
bool VNVideoPlayer::DropFileNames(const QMimeData* mime, QStringList& names)
{
    if (!mime || !mime->hasUrls())
        return false;
    bool appended = false;
    for (const QUrl& url : mime->urls()) {
        const QString name = url.toLocalFile();
        qDebug() << "VNVideoPlayer: dropped" << name;
        // toLocalFile is empty for a URL that is not a local file, such as a web link; those are
        // skipped.
        if (!name.isEmpty()) {
            names << name;
            appended = true;
        }
    }
    return appended;
}

// Go by the return value, not by source: the last check can refuse after source and fileSetID have
// been filled in.
bool VNVideoPlayer::AcceptsDataTokenDrop(
    const QMimeData* mime, ZDataToken& token, QUuid& fileSetID, ZData::IVideoDataSource*& source)
{
    source = nullptr;
    fileSetID = QUuid();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!mime || !repository || !token.ReadFromMimeData(*mime) || token.GetEUID().isNull())
        return false;
    source = dynamic_cast<ZData::IVideoDataSource*>(repository->GetDataSource(token.GetEUID()));
    // The general lookup may find nothing or a source that holds no video; the lookup for video
    // sources is then tried with the same id.
    if (!source)
        source = dynamic_cast<ZData::IVideoDataSource*>(repository->GetVideoDataSource(token.GetEUID()));
    if (!source)
        return false;
    fileSetID = token.GetDataSetID();
    // A token may name a source without a run. The source's latest run is then used, provided the
    // source is a ZVideoDataSource; for other kinds the id stays null.
    if (fileSetID.isNull()) {
        if (auto* files = dynamic_cast<ZVideoDataSource*>(source))
            fileSetID = files->GetLatestRunId();
    }
    Korvel::IVideoSensor* sensor = source->GetVideoSensor();
    // Each link may be missing. No sensor, recorder or window means that no display is showing the
    // camera, and the drop is accepted.
    OrvikVideo::IVideoRecorder* recorder = sensor ? sensor->GetRecorder() : nullptr;
    QObject* preview = recorder ? recorder->GetVideoWindow() : nullptr;
    // A camera shown by another display stays there.
    return !preview || (mRecorderVideoWidget && preview == mRecorderVideoWidget);
}

// An empty string means that the dialog was cancelled.
QString VNVideoPlayer::ChooseMovieFile()
{
    ZFileRequest request;
    request.mId = QStringLiteral("OpenMovie");
    request.mTitle = ZResourceManager::GetString(DropChooseMovieTitleText);
    QString start = ZSettings().value(QStringLiteral("VideoDocuments"), QString()).toString();
    // The movie folder comes first, then the documents folder, then the home folder, so the dialog
    // has a starting place even with no settings stored.
    if (start.isEmpty())
        start = ZSettings().value(QStringLiteral("DocumentsPath"), QDir::homePath()).toString();
    request.mStart = start;
    request.mFilter
        = DropFilterText(DropMovieFilesFilterText, QStringLiteral("*.3gp *.avi *.mov *.mp4 *.m4v"))
        + QStringLiteral(";;") + DropFilterText(DropAllFilesFilterText, QStringLiteral("*.*"));
    return IUserAsker::Instance().ChooseOpenFile(request);
}
