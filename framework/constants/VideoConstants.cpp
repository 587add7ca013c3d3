/*
 * Defines the video code's shared constants together with a few small helpers that read or fill
 * them. The names, patterns, identifiers and format tables are set once during static
 * initialisation and are constant from then on. The player texts and overlay tables start empty
 * and hold nothing useful until their fill functions run, while the use counts and identifier
 * pairs are plain mutable maps that also start empty. The mutable globals have no lock here, so
 * callers must keep their access to one thread or guard it themselves.
 */
#include "framework/constants/VideoConstants.h"

namespace MoviePropertyNames {
const QByteArray MovieAvailableFileSetsProperty = QByteArrayLiteral("AvailableFileSets");
const QByteArray MovieCopyImageProperty = QByteArrayLiteral("CopyImageProperty");
const QByteArray MovieDoneRecordingProperty = QByteArrayLiteral("DoneRecordingProperty");
const QByteArray MovieFirstFrameProperty = QByteArrayLiteral("FirstFrameProperty");
const QByteArray MovieLastFrameProperty = QByteArrayLiteral("LastFrameProperty");
const QByteArray MovieNextFrameProperty = QByteArrayLiteral("NextFrameProperty");
const QByteArray MoviePlayProperty = QByteArrayLiteral("PlayProperty");
const QByteArray MoviePlayOnPageActivatedProperty = QByteArrayLiteral("PlayOnPageActivated");
const QByteArray MoviePlaybackFrameRateProperty = QByteArrayLiteral("PlaybackFrameRateProperty");
const QByteArray MoviePlaybackMuteProperty = QByteArrayLiteral("PlaybackMuteProperty");
const QByteArray MoviePlaybackRateProperty = QByteArrayLiteral("PlaybackRateProperty");
const QByteArray MoviePlaybackVolumeProperty = QByteArrayLiteral("PlaybackVolumeProperty");
const QByteArray MoviePlayerDialogProperty = QByteArrayLiteral("PlayerDialogProperty");
const QByteArray MoviePreviewProperty = QByteArrayLiteral("PreviewProperty");
const QByteArray MoviePreviousFrameProperty = QByteArrayLiteral("PreviousFrameProperty");
const QByteArray MovieRecordProperty = QByteArrayLiteral("RecordProperty");
const QByteArray MovieRecorderDialogProperty = QByteArrayLiteral("RecorderDialogProperty");
const QByteArray MovieSaveImageAsProperty = QByteArrayLiteral("SaveImageAsProperty");
const QByteArray MovieSaveMovieAsProperty = QByteArrayLiteral("SaveMovieAsProperty");
const QByteArray MovieSnapshotProperty = QByteArrayLiteral("SnapshotProperty");
const QByteArray MovieSyncDataTimeProperty = QByteArrayLiteral("SyncDataTimeProperty");
const QByteArray MovieSyncMovieTimeProperty = QByteArrayLiteral("SyncMovieTimeProperty");
const QByteArray MovieSyncOffsetProperty = QByteArrayLiteral("SyncOffsetProperty");
const QByteArray MovieSyncOffsetDialogProperty = QByteArrayLiteral("SyncOffsetDialogProperty");
const QByteArray MovieTimeSliderProperty = QByteArrayLiteral("TimeSlider");
// The literals are repeated from the constants above, so a renamed property must be changed in
// both places, and an entry keeps its position because the order is part of the comparison.
const QList<QByteArray> MoviePropertyNameList = {
    QByteArrayLiteral("AvailableFileSets"),
    QByteArrayLiteral("CopyImageProperty"),
    QByteArrayLiteral("DoneRecordingProperty"),
    QByteArrayLiteral("FirstFrameProperty"),
    QByteArrayLiteral("LastFrameProperty"),
    QByteArrayLiteral("NextFrameProperty"),
    QByteArrayLiteral("PlayProperty"),
    QByteArrayLiteral("PlayOnPageActivated"),
    QByteArrayLiteral("PlaybackFrameRateProperty"),
    QByteArrayLiteral("PlaybackMuteProperty"),
    QByteArrayLiteral("PlaybackRateProperty"),
    QByteArrayLiteral("PlaybackVolumeProperty"),
    QByteArrayLiteral("PlayerDialogProperty"),
    QByteArrayLiteral("PreviewProperty"),
    QByteArrayLiteral("PreviousFrameProperty"),
    QByteArrayLiteral("RecordProperty"),
    QByteArrayLiteral("RecorderDialogProperty"),
    QByteArrayLiteral("SaveImageAsProperty"),
    QByteArrayLiteral("SaveMovieAsProperty"),
    QByteArrayLiteral("SnapshotProperty"),
    QByteArrayLiteral("SyncDataTimeProperty"),
    QByteArrayLiteral("SyncMovieTimeProperty"),
    QByteArrayLiteral("SyncOffsetProperty"),
    QByteArrayLiteral("SyncOffsetDialogProperty"),
    QByteArrayLiteral("TimeSlider"),
};
}

namespace VideoFileNames {
const QString MovieFilePatterns = QStringLiteral("*.3gp *.avi *.mov *.mp4 *.m4v");
const QString ImageFilePatterns
    = QStringLiteral("*.bmp *.gif *.ico *.jpg *.jpeg *.png *.svg *.tiff *.wbmp *.webp");
const QString TrackedObjectNamespace = QStringLiteral("TrackedObject");
}

namespace VideoDeviceIds {
const QUuid DefaultDeviceId(QStringLiteral("{8dfe7bf1-ff1e-4f38-b286-11d231bfc796}"));
// Differs from the default device's identifier in a single digit, 8dff against 8dfe, so compare
// whole identifiers and copy them with care.
const QUuid NoDeviceId(QStringLiteral("{8dff7bf1-ff1e-4f38-b286-11d231bfc796}"));
}

namespace VideoLogTexts {
const QString AudioRecorderAllocationMessage = QStringLiteral("Failed to allocate memory for %1");
const QString AudioRecorderWord = QStringLiteral("Audio Recorder");
const QString OutputFileLogFormat = QStringLiteral("%1 Set Output File To: %2");
}

namespace IgnoredCompressors {
// Two names hold the registered sign as the single Latin-1 byte 0xAE.
const IgnoredCompressor IgnoredCompressorTable[IgnoredCompressorCount] = {
    { true, 0, QStringLiteral("WMVideo8 Encoder DMO") },
    { true, 0, QStringLiteral("WMVideo9 Encoder DMO") },
    { true, 0, QStringLiteral("MSScreen 9 encoder DMO") },
    { false, 0, QStringLiteral("DV Video Encoder") },
    { false, 0, QStringLiteral("MJPEG Compressor") },
    { true, 0, QStringLiteral("Cinepak Codec by Radius") },
    { false, 0, QStringLiteral("Intel IYUV codec") },
    { true, 0, QStringLiteral("Microsoft RLE") },
    { false, 0, QStringLiteral("Microsoft Video 1") },
    { true, 0, QStringLiteral("Huffyuv v2.1.1") },
    { true, 0, QStringLiteral("Intel 4:2:0 Video V2.50") },
    { true, 0, QStringLiteral("Intel Indeo(R) Video R3.2") },
    { true, 0, QString::fromLatin1("Intel Indeo\xAE Video 4.5") },
    { false, 0, QString::fromLatin1("Indeo\xAE video 5.10 Compression Filter") },
    { true, 0, QStringLiteral("Microsoft H.261 Video Codec") },
    { true, 0, QStringLiteral("Microsoft H.263 Video Codec") },
    { false, 0, QString() },
};

bool IsIgnoredByDefault(const QString& deviceName, qint32 enumeratorType)
{
    // Disabled records never match, so "DV Video Encoder" gives false although it is listed. The
    // comparison is exact and case-sensitive, and the empty last record is disabled, so an empty
    // device name is not reported as ignored.
    for (const IgnoredCompressor& record : IgnoredCompressorTable) {
        if (record.mEnabled && record.mEnumeratorType == enumeratorType && record.mName == deviceName)
            return true;
    }
    return false;
}
}

namespace ReaderVideoSubtypes {
QUuid MediaSubtypeFromFourCC(quint32 fourCC)
{
    // Only the first field of the identifier varies; the rest is the fixed tail that DirectShow
    // and Media Foundation share for such subtypes. YUY2 gives
    // 32595559-0000-0010-8000-00aa00389b71.
    return QUuid(fourCC, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
}

namespace {
constexpr quint32 FourCC(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte: Y, U, Y, 2 gives 0x32595559. Each char passes
    // through quint8 first so that a negative one cannot spread sign bits into the higher bytes.
    return quint32(quint8(a)) | quint32(quint8(b)) << 8 | quint32(quint8(c)) << 16 | quint32(quint8(d)) << 24;
}
}

// ARGB32, RGB32 and RGB24 are format numbers; the others four-character codes.
const QList<QUuid> ReaderNativeVideoSubtypes = {
    MediaSubtypeFromFourCC(21),
    MediaSubtypeFromFourCC(22),
    MediaSubtypeFromFourCC(20),
    MediaSubtypeFromFourCC(FourCC('Y', 'U', 'Y', '2')),
    MediaSubtypeFromFourCC(FourCC('Y', 'V', '1', '2')),
    MediaSubtypeFromFourCC(FourCC('I', 'Y', 'U', 'V')),
    MediaSubtypeFromFourCC(FourCC('N', 'V', '1', '2')),
};
// Also a member of the native list above, so a stream converted to this format counts as native.
const QUuid Yuy2VideoSubtype = MediaSubtypeFromFourCC(FourCC('Y', 'U', 'Y', '2'));
}

namespace VideoPlayerTexts {
QString VideoPlayerTextList[VideoPlayerTextCount];
// Identifiers stand in the order of the VideoPlayerText enumerators, because the fill loop pairs
// the two arrays by index; a new enumerator needs an identifier at the same place, or the array
// ends in 0.
const int VideoPlayerTextIds[VideoPlayerTextCount] = { 10349, 10350, 13175, 13176, 10371, 10351, 10352 };

void FillVideoPlayerTexts(const TextLookup& lookup)
{
    // Overwrites every slot, so a later call with another lookup replaces the texts. The lookup
    // must hold a function, since calling an empty std::function throws.
    for (int i = 0; i < VideoPlayerTextCount; ++i)
        VideoPlayerTextList[i] = lookup(VideoPlayerTextIds[i]);
}
}

namespace VideoOverlayTables {
QMap<int, Qt::CursorShape> OverlayCursorShapes;
QMap<int, double> MagnifierZoomLevels;
QList<int> OverlayToolKinds;

bool FillOverlayTablesIfEmpty()
{
    // One filled table is enough to stop, so the three are treated as a unit and later changes to
    // them survive another call.
    if (!OverlayCursorShapes.isEmpty() || !MagnifierZoomLevels.isEmpty() || !OverlayToolKinds.isEmpty())
        return false;
    OverlayCursorShapes = { { 1, Qt::ArrowCursor }, { 0, Qt::CrossCursor } };
    MagnifierZoomLevels = { { 0, 0.0 }, { 1, 2.0 }, { 2, 4.0 } };
    OverlayToolKinds = { 1288, 1287, 1282, 1281, 1280, 1283, 1284 };
    return true;
}

const QGradientStops TrackGradientStops = {
    { 0.0, QColor(Qt::blue) },
    { 0.25, QColor(Qt::green) },
    { 0.5, QColor(Qt::red) },
    { 0.75, QColor(Qt::yellow) },
    { 1.0, QColor(Qt::white) },
};

QString MeasurementToolNames[MeasurementToolCount];

QMap<QUuid, int> DepositoryUseCounts[2];

int RetainDepositoryUse(QMap<QUuid, int>& counts, const QUuid& id)
{
    // Indexing inserts a count of 0 for an unknown identifier, so the first retain returns 1.
    int& count = counts[id];
    return ++count;
}

int ReleaseDepositoryUse(QMap<QUuid, int>& counts, const QUuid& id)
{
    // Uses find rather than indexing so that releasing an unknown identifier adds no entry and
    // returns 0.
    const auto it = counts.find(id);
    if (it == counts.end())
        return 0;
    // The last use removes the entry, so 0 is returned but never stored: from 2, two releases
    // return 1 and then 0.
    if (it.value() <= 1) {
        counts.erase(it);
        return 0;
    }
    return --it.value();
}
}

QMultiMap<QUuid, QUuid> MovieIdentifierPairs;
