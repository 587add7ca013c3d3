#pragma once

namespace OrvikVideo {

// The state of a recorder, as every recorder reports it.
namespace MediaRecorderState {
enum Enum { Disconnected = 0, Preview = 1, Recording = 2, Paused = 3, Stopped = 4, Error = 5 };
}

} // namespace OrvikVideo
