#pragma once
#include <QtGlobal>

namespace OrvikVideo {

// The result of a frame source and of the media helpers: 0 or above is success, a negative value a
// failure. The named failures keep the numbers the logs have always printed; FFmpeg's own error
// codes (small negative numbers) pass through unchanged, so a log line names the real cause.
using MediaResult = qint32;

namespace MediaResults {
constexpr MediaResult Ok = 0;
constexpr MediaResult Unexpected = qint32(0x8000FFFFu);
constexpr MediaResult Fail = qint32(0x80004005u);
constexpr MediaResult InvalidArg = qint32(0x80070057u);
// A reader that has no open file.
constexpr MediaResult NotInitialized = qint32(0xC00D36B6u);

inline bool Failed(MediaResult result)
{
    return result < 0;
}
} // namespace MediaResults

} // namespace OrvikVideo
