#include "fuzz/QuietMessages.h"

void QuietMessageHandler(QtMsgType, const QMessageLogContext&, const QString&)
{
}

namespace {
// Installed before main, so no target can forget it.
[[maybe_unused]] const bool QuietMessagesInstalled = (qInstallMessageHandler(QuietMessageHandler), true);
} // namespace
