// What the movie display accepts of a drop, and the open-file choice of a movie.
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Checks drops strictly before the display takes them. For files, the first local name decides;
// the older name formats are read when the drag has no URLs. For a run's token, the source, the
// run and the camera's present window are checked in turn, and the caller's source and run id are
// filled in after the last check has passed. The movie dialog at the end hands back the user's
// path without such checks.
constexpr int ChooseMovieTitleText = 10312;
constexpr int MovieFilesFilterText = 10186;
constexpr int AllFilesFilterText = 10184;
// A path of the older file-name formats is at most this long (UTF-16 bytes); more is not a name.
constexpr int MaxLegacyNameBytes = 65536;

// Lower case is required here, since IsMovieFileName lowers the suffix and then compares exactly.
const char* const MovieSuffixes[]
    = { "3gp", "3g2", "avi", "avchd", "dv", "mp4", "m4v", "mov", "mpeg", "mts", "m2ts", "ogg", "wmv" };

// Read in this order when a drop carries no URLs; the last one present wins.
const char* const LegacyFileNameFormats[] = { "application/x-qt-windows-mime;value=\"FileNameW\"",
    "video/quicktime", "video/mpeg", "video/x-msvideo" };

// Covers characters such as tab, line feed and NUL. A name holding one is refused whole by
// IsMovieFileName rather than trimmed.
bool HasControlCharacter(const QString& name)
{
    for (const QChar character : name) {
        if (character.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Only the suffix counts: ".dv" inside "x.dvd.txt" does not make it a movie.
bool IsMovieFileName(const QString& name)
{
    if (name.isEmpty() || HasControlCharacter(name))
        return false;
    const QFileInfo info(name);
    // A folder can be called "clips.mov", so the suffix alone does not prove a file.
    if (info.isDir())
        return false;
    const QString suffix = info.suffix().toLower();
    for (const char* movieSuffix : MovieSuffixes) {
        if (suffix == QLatin1String(movieSuffix))
            return true;
    }
    return false;
}

// Keeps the order of the URLs, on which AcceptsMovieMime relies. URLs that are not local files
// drop out: with a web link first and "a.mp4" second, the first name is "a.mp4".
QStringList LocalFileNames(const QMimeData& mime)
{
    QStringList names;
    for (const QUrl& url : mime.urls()) {
        const QString name = url.toLocalFile();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// A UTF-16 name up to its terminating zero.
QString LegacyFileName(const QMimeData& mime)
{
    QString name;
    for (const char* format : LegacyFileNameFormats) {
        const QString type = QString::fromLatin1(format);
        if (!mime.hasFormat(type))
            continue;
        const QByteArray bytes = mime.data(type);
        // An oversized entry is passed over, which leaves a name found under an earlier format in
        // place.
        if (bytes.size() > MaxLegacyNameBytes)
            continue;
        // The size is in bytes and fromUtf16 counts 16-bit units, hence the halving. An odd last
        // byte is dropped: 7 bytes are read as 3 units.
        QString text
            = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        // The length covers the whole buffer, so the terminating zero and whatever follows it
        // would end up in the name. The control character test would then refuse it.
        const int end = text.indexOf(QChar(0));
        if (end >= 0)
            text.truncate(end);
        if (!text.isEmpty())
            name = text;
    }
    return name;
}

// Patterns replace the %1 of the text; a text without the marker is returned as it is, which
// spares a warning from arg().
QString FilterText(int textID, const char* patterns)
{
    const QString text = ZResourceManager::GetString(textID);
    return text.contains(QLatin1String("%1")) ? text.arg(QLatin1String(patterns)) : text;
}

// Tells whether the run named by a token is among the source's sets. Null entries in the list are
// skipped.
bool DropSourceHoldsSet(ZData::IVideoDataSource& source, const QUuid& id)
{
    QList<ZData::IDataInfo*> sets;
    source.GetAllDataSets(sets);
    for (ZData::IDataInfo* set : qAsConst(sets)) {
        if (set && set->GetID() == id)
            return true;
    }
    return false;
}

// Takes the end of the list as the newest. Entries that are null or have a null id are stepped
// over: with ids A, B, null the result is B. An empty list gives a null id.
QUuid NewestDropSet(ZData::IVideoDataSource& source)
{
    QList<ZData::IDataInfo*> sets;
    source.GetAllDataSets(sets);
    for (int index = sets.size() - 1; index >= 0; --index) {
        if (sets.at(index) && !sets.at(index)->GetID().isNull())
            return sets.at(index)->GetID();
    }
    return QUuid();
}

} // namespace

bool VNVideoPlayer::AcceptsMovieMime(const QMimeData* mime)
{
    if (!mime)
        return false;
    // The drop takes the first name only.
    if (mime->hasUrls()) {
        const QStringList names = LocalFileNames(*mime);
        // With URLs present the older formats are not consulted, even if none of the URLs is a
        // local file.
        return !names.isEmpty() && IsMovieFileName(names.first());
    }
    return IsMovieFileName(LegacyFileName(*mime));
}

// Adds to the caller's list and keeps what is in it. True means that at least one local file was
// found.
bool VNVideoPlayer::DropFileNames(const QMimeData* mime, QStringList& names)
{
    if (!mime || !mime->hasUrls())
        return false;
    const QStringList found = LocalFileNames(*mime);
    for (const QString& name : found)
        qDebug() << "Movie display: dropped file" << name;
    names.append(found);
    return !found.isEmpty();
}

// On refusal, source is null and fileSetID is a null id. The token may have been read into all the
// same.
bool VNVideoPlayer::AcceptsDataTokenDrop(
    const QMimeData* mime, ZDataToken& token, QUuid& fileSetID, ZData::IVideoDataSource*& source) const
{
    fileSetID = QUuid();
    source = nullptr;
    if (!mime || !token.ReadFromMimeData(*mime) || token.GetEUID().isNull())
        return false;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* found = repository ? repository->GetVideoDataSource(token.GetEUID()) : nullptr;
    auto* video = dynamic_cast<ZData::IVideoDataSource*>(found);
    if (!video) {
        qInfo() << "Movie display: the dropped token names no movie source of this experiment";
        return false;
    }
    QUuid set = token.GetDataSetID();
    // Without a run in the token the newest set is taken. If the source has none, the id stays
    // null and the drop can still be accepted. A run that is named must exist in the source; it is
    // not swapped for another.
    if (set.isNull()) {
        set = NewestDropSet(*video);
    } else if (!DropSourceHoldsSet(*video, set)) {
        qInfo() << "Movie display: the dropped token names a run its source has no movie of";
        return false;
    }
    Korvel::IVideoSensor* sensor = video->GetVideoSensor();
    OrvikVideo::IVideoRecorder* recorder = sensor ? sensor->GetRecorder() : nullptr;
    const QObject* window = recorder ? recorder->GetVideoWindow() : nullptr;
    // A camera another display shows stays there.
    if (window && window != static_cast<const QObject*>(mRecorderVideoWidget))
        return false;
    fileSetID = set;
    source = video;
    return true;
}

// Returns an empty string when the user cancels.
QString VNVideoPlayer::ChooseMovieFile()
{
    ZSettings settings;
    QString start = settings.ReadText(QStringLiteral("VideoDocuments"));
    // The folder for movies has precedence; the general documents folder stands in when it is not
    // set.
    if (start.isEmpty())
        start = settings.ReadText(QStringLiteral("DocumentsPath"));
    ZFileRequest request;
    request.mId = QStringLiteral("ChooseMovieFile");
    request.mTitle = ZResourceManager::GetString(ChooseMovieTitleText);
    request.mStart = start;
    request.mFilter = FilterText(MovieFilesFilterText, "*.3gp *.avi *.mov *.mp4 *.m4v") + QStringLiteral(";;")
        + FilterText(AllFilesFilterText, "*.*");
    return IUserAsker::Instance().ChooseOpenFile(request);
}
