/*
 * Reads the back-end choices from the settings store and turns the stored numbers into player
 * kinds and yes/no answers. Every reader goes through ReadBackendSetting, which settles missing
 * and unreadable values in one place. The rendering method also has a process-wide cached copy,
 * which changes only through RefreshVideoRenderingMethod.
 */
#include "video/services/VideoBackendSettings.h"

#include "framework/core/settings/ZSettings.h"

#include <QDebug>

namespace OrvikVideo {

namespace VideoBackendKeys {
const QString VideoPlayerBackend = QStringLiteral("VideoPlayerBackend");
const QString VideoRecordingBackend = QStringLiteral("VideoRecordingBackend");
const QString VideoRenderingMethod = QStringLiteral("VideoRenderingMethod");
const QString VideoTestSource = QStringLiteral("VideoTestSource");
}

const QString TestSourceDeviceString = QStringLiteral("velmarin-test-source");
const QString TestSourceName = QStringLiteral("Test Source");

namespace {
constexpr int DefaultPlayerBackend = 3;
constexpr int DefaultRecordingBackend = 0;
constexpr int DefaultRenderingMethod = 0;
constexpr int MediaFoundationRecording = 1;
constexpr int NativeWindowRendering = 1;

// A missing key is the default; a stored text that is no number counts as 0, with a log line.
int ReadBackendSetting(const QString& key, int defaultValue)
{
    ZSettings settings;
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return defaultValue;
    bool ok = false;
    // Going through text accepts a number stored either as an integer or as a string, so " 4 "
    // reads as 4.
    const int value = stored.toString().trimmed().toInt(&ok);
    if (!ok) {
        qWarning().noquote() << QStringLiteral("Video settings: \"%1\" holds \"%2\", not a number; read as 0")
                                    .arg(key, stored.toString());
        return 0;
    }
    return value;
}

// -1 until first read.
int CachedRenderingMethod = -1;
} // namespace

int ReadVideoPlayerBackend()
{
    // A missing setting gives 3, which has no case and so ends in MFSwitcher, as 5 or -1 would.
    // Unreadable text counts as 0 and gives NullPlayer instead.
    switch (ReadBackendSetting(VideoBackendKeys::VideoPlayerBackend, DefaultPlayerBackend)) {
    case 0:
        return VideoPlayerKind::NullPlayer;
    case 1:
        return VideoPlayerKind::MFPlayer;
    case 2:
        return VideoPlayerKind::MFPlayerW7;
    case 4:
        return VideoPlayerKind::QtMultimediaPlayer;
    default:
        return VideoPlayerKind::MFSwitcher;
    }
}

bool ReadVideoRecordingBackend()
{
    // Only 1 counts: 0, 2, a missing key and unreadable text all give false.
    return ReadBackendSetting(VideoBackendKeys::VideoRecordingBackend, DefaultRecordingBackend)
        == MediaFoundationRecording;
}

bool ReadVideoRenderingMethod()
{
    return ReadBackendSetting(VideoBackendKeys::VideoRenderingMethod, DefaultRenderingMethod)
        == NativeWindowRendering;
}

bool ReadVideoTestSource()
{
    return ReadBackendSetting(VideoBackendKeys::VideoTestSource, 0) == 1;
}

bool CachedVideoRenderingMethod()
{
    // The cache holds -1, 0 or 1, so a negative value means that nothing has been read yet and the
    // store is opened just once here.
    if (CachedRenderingMethod < 0)
        RefreshVideoRenderingMethod();
    return CachedRenderingMethod == 1;
}

void RefreshVideoRenderingMethod()
{
    CachedRenderingMethod = ReadVideoRenderingMethod() ? 1 : 0;
}

void WriteDefaultVideoBackendSettings()
{
    {
        // The inner scope ends this settings object before the refresh below opens its own to read
        // the values back.
        ZSettings settings;
        settings.setValue(VideoBackendKeys::VideoRecordingBackend, DefaultRecordingBackend);
        settings.setValue(VideoBackendKeys::VideoRenderingMethod, DefaultRenderingMethod);
        settings.setValue(VideoBackendKeys::VideoPlayerBackend, DefaultPlayerBackend);
    }
    // Without this the cached rendering method could keep the value from before the defaults were
    // written.
    RefreshVideoRenderingMethod();
}

} // namespace OrvikVideo
