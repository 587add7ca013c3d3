#pragma once
#include <QAudio>
#include <QAudioDeviceInfo>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QUuid>
#include <QtGlobal>

class QPainter;
class QRectF;

namespace OrvikVideo {

// Small conversions the players, recorders and the movie display share. Pure functions unless
// stated; main thread where they read the video defaults or the staging folder.

// floor(seconds × 1000 + 0.5); not a number gives 0, values beyond the range its end.
qint64 SecondsToMilliseconds(double seconds);
double MillisecondsToSeconds(qint64 milliseconds);
// The time of day that many milliseconds after midnight, "hh:mm:ss:zzz" (wraps at a day).
QString FormatMilliseconds(qint64 milliseconds);

// "{0000001a-0002-0003-0405-060708090a0b}": the fields zero-padded, lower case.
QString GuidText(const QUuid& guid);
// The null identifier for a text that is not one.
QUuid GuidFromText(const QString& text);

// 90 or 270 degrees: width and height are exchanged.
bool IsQuarterTurn(int degrees);
// The matrix is reset; for a quarter turn it becomes a translation to the centre of (0, 0, width,
// height) followed by the rotation.
void BuildRotationMatrix(int degrees, const QSize& size, QTransform& matrix);

// The kind 1 to 10 whose capture file extension (AVDefaults) equals the extension; 0, logged, for
// none.
int CaptureFileKind(const QString& extension);

// The first device of that mode whose name equals the name; a null device info when none does.
QAudioDeviceInfo FindAudioDeviceInfo(const QString& deviceName, QAudio::Mode mode);

// The staging folder's "videos" sub-folder.
QString StagingVideosPath();

// The bytes available to this user on the volume that holds the path; 0, logged, when unknown.
qint64 GetDiskFreeSpace(const QString& path);

// The light grey bars that fill a picture's place around its fitted frame, as the live picture and a
// movie both show them.
void PaintBarsAroundFrame(QPainter& painter, const QRectF& place, const QRectF& frame);

} // namespace OrvikVideo
