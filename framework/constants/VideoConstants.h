#pragma once
#include "framework/constants/TextLookup.h"

#include <QBrush>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QSize>
#include <QString>
#include <QUuid>

// Property names, file patterns, identifiers, tables and registries of the video code.
namespace MoviePropertyNames {
// Names of the movie display's Qt properties.
extern const QByteArray MovieAvailableFileSetsProperty;
extern const QByteArray MovieCopyImageProperty;
extern const QByteArray MovieDoneRecordingProperty;
extern const QByteArray MovieFirstFrameProperty;
extern const QByteArray MovieLastFrameProperty;
extern const QByteArray MovieNextFrameProperty;
extern const QByteArray MoviePlayProperty;
extern const QByteArray MoviePlayOnPageActivatedProperty;
extern const QByteArray MoviePlaybackFrameRateProperty;
extern const QByteArray MoviePlaybackMuteProperty;
extern const QByteArray MoviePlaybackRateProperty;
extern const QByteArray MoviePlaybackVolumeProperty;
extern const QByteArray MoviePlayerDialogProperty;
extern const QByteArray MoviePreviewProperty;
extern const QByteArray MoviePreviousFrameProperty;
extern const QByteArray MovieRecordProperty;
extern const QByteArray MovieRecorderDialogProperty;
extern const QByteArray MovieSaveImageAsProperty;
extern const QByteArray MovieSaveMovieAsProperty;
extern const QByteArray MovieSnapshotProperty;
extern const QByteArray MovieSyncDataTimeProperty;
extern const QByteArray MovieSyncMovieTimeProperty;
extern const QByteArray MovieSyncOffsetProperty;
extern const QByteArray MovieSyncOffsetDialogProperty;
extern const QByteArray MovieTimeSliderProperty;
// All 25, in the order the metadata request compares them.
extern const QList<QByteArray> MoviePropertyNameList;
}

namespace VideoFileNames {
extern const QString MovieFilePatterns;
extern const QString ImageFilePatterns;
extern const QString TrackedObjectNamespace;
}

namespace VideoDeviceIds {
// A camera or microphone choice meaning the default device (as does the null identifier).
extern const QUuid DefaultDeviceId;
// A choice meaning that no device is used.
extern const QUuid NoDeviceId;
}

namespace VideoLogTexts {
extern const QString AudioRecorderAllocationMessage; // %1 the word below
extern const QString AudioRecorderWord;
extern const QString OutputFileLogFormat; // %1 time "hh:mm:ss.zzz", %2 path
}

namespace IgnoredCompressors {
struct IgnoredCompressor
{
    bool mEnabled;
    qint32 mEnumeratorType;
    QString mName;
};
constexpr int IgnoredCompressorCount = 17;
// The compressors hidden when no saved device list exists; the last record is empty.
extern const IgnoredCompressor IgnoredCompressorTable[IgnoredCompressorCount];
// True when an enabled record of that enumerator type names the device exactly.
bool IsIgnoredByDefault(const QString& deviceName, qint32 enumeratorType);
}

namespace ReaderVideoSubtypes {
// The media subtype identifier of a four-character code or format number.
QUuid MediaSubtypeFromFourCC(quint32 fourCC);
// Formats the source-reader player keeps as they come; others are converted to YUY2.
extern const QList<QUuid> ReaderNativeVideoSubtypes;
extern const QUuid Yuy2VideoSubtype;
}

namespace VideoPlayerTexts {
enum VideoPlayerText {
    BeforeStartText, // %1 the distance to the start, 3 decimals
    AfterEndText,
    NoticeFirstLine, // %1 the player's message
    NoticeSecondPart,
    FadingNotice,
    RecorderSettingsKey,
    RecorderSettingsValue,
    VideoPlayerTextCount
};
extern QString VideoPlayerTextList[VideoPlayerTextCount];
extern const int VideoPlayerTextIds[VideoPlayerTextCount];
void FillVideoPlayerTexts(const TextLookup& lookup);
}

namespace VideoOverlayTables {
// Filled once by the first overlay (FillOverlayTablesIfEmpty).
extern QMap<int, Qt::CursorShape> OverlayCursorShapes; // by overlay mode
extern QMap<int, double> MagnifierZoomLevels; // by magnifier level
extern QList<int> OverlayToolKinds;
bool FillOverlayTablesIfEmpty();

extern const QGradientStops TrackGradientStops;

enum MeasurementTool { CaliperTool, CircleTool, AngleTool, MeasurementToolCount };
extern QString MeasurementToolNames[MeasurementToolCount];

// Use counts of the depository data storage: a count starts at 1; an entry that would fall below 1
// is removed.
extern QMap<QUuid, int> DepositoryUseCounts[2];
int RetainDepositoryUse(QMap<QUuid, int>& counts, const QUuid& id);
int ReleaseDepositoryUse(QMap<QUuid, int>& counts, const QUuid& id);
}

// Pairs of identifiers the movie displays keep.
extern QMultiMap<QUuid, QUuid> MovieIdentifierPairs;

using namespace MoviePropertyNames;
using namespace VideoFileNames;
using namespace VideoDeviceIds;
using namespace VideoLogTexts;
using namespace IgnoredCompressors;
using namespace ReaderVideoSubtypes;
using namespace VideoPlayerTexts;
using namespace VideoOverlayTables;
