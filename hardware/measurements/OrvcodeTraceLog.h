#pragma once
#include <QLoggingCategory>

// The device-code machine's line per instruction: "velmarin.orvcode.trace.debug=false" in the
// logging rules silences it and leaves the program's other messages.
Q_DECLARE_LOGGING_CATEGORY(OrvcodeTraceLog)
