#pragma once
#include <QString>

// Line formats of the log file (%1 the line prefix, %2 the message) and the log handler's state.
// The state is written only by the log handler, under its mutex.
namespace LogFormats {
extern QString LogApplicationName;
extern const QString LogFormatDebug;
extern const QString LogFormatWarning;
extern const QString LogFormatCritical;
extern const QString LogFormatFatal;
extern const QString LogFormatInfo;
extern QString LogPrefixBuffer;
extern QString LogMessageBuffer;
}

using namespace LogFormats;
