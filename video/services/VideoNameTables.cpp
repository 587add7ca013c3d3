/*
 * Turns the numeric codes of device kinds, statuses, recorder states, modes and back ends into
 * text. Except for back ends, each function indexes a fixed table through TableText, which returns
 * the caller's fallback for a code outside it.
 */
#include "video/services/VideoNameTables.h"

#include "framework/avdevices/AVDefaults.h"

namespace OrvikVideo {

namespace {
// N is deduced from the array, so the range check follows the table's length.
template <int N> QString TableText(const char* const (&texts)[N], int value, const QString& other)
{
    return value >= 0 && value < N ? QString::fromLatin1(texts[value]) : other;
}

// The position in each table is the code itself, so entries must not be reordered.
const char* const DeviceKindTexts[] = { "Video", "Audio", "VCompression", "ACompression", "AudioOutput" };
const char* const DeviceStatusTexts[] = { "Connected", "Removed", "Unconnected", "UnconnectedRemoved",
    "Ignored:", "Null Device", "Busy", "External" };
const char* const RecorderStateTexts[] = { "Disconnected", "Preview", "Recording", "Paused", "Stopped" };
const char* const RecorderModeTexts[] = { "Not Initialized", "Preview", "Capture" };

constexpr int LinuxRecorderBackend = 5;
} // namespace

QString DeviceKindName(int kind)
{
    return TableText(DeviceKindTexts, kind, QString());
}

QString DeviceStatusName(int status)
{
    return TableText(DeviceStatusTexts, status, QString());
}

QString RecorderStateName(int state)
{
    return TableText(RecorderStateTexts, state, QStringLiteral("Error"));
}

QString RecorderModeName(int mode)
{
    return TableText(RecorderModeTexts, mode, QStringLiteral("Error"));
}

QString BackendName(int backend)
{
    // Tested first, so code 5 does not reach the AVDefaults names.
    if (backend == LinuxRecorderBackend)
        return QStringLiteral("GStreamer");
    // Within the range, code 0 reads entry 1, and the last code wraps round to entry 0.
    if (backend < 0 || backend >= AVDefaults::BackEndNameCount)
        return QString();
    // AVDefaults keeps the names one place on, with code 6's text first.
    return AVDefaults::Instance()->mBackEndNames[(backend + 1) % AVDefaults::BackEndNameCount];
}

} // namespace OrvikVideo
