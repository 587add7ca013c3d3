#include "framework/constants/LogFormats.h"

namespace LogFormats {
QString LogApplicationName = QStringLiteral("UndefinedApp");
const QString LogFormatDebug = QStringLiteral("%1 Debug: %2\n");
const QString LogFormatWarning = QStringLiteral("%1 Warning: %2\n");
const QString LogFormatCritical = QStringLiteral("%1 Critical: %2\n");
const QString LogFormatFatal = QStringLiteral("%1 Fatal: %2\n");
// Two blanks: info lines line up with the others in the file.
const QString LogFormatInfo = QStringLiteral("%1 Info:  %2\n");
QString LogPrefixBuffer;
QString LogMessageBuffer;
}
