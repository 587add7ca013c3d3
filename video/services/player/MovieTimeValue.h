#pragma once
#include <QtGlobal>

namespace OrvikVideo {

// Milliseconds, signed; what the players' signals carry. Registered under this name, so that it
// crosses queued connections.
typedef qint64 MovieTimeValue;

} // namespace OrvikVideo
