#pragma once
#include <QMetaType>

namespace OrvikVideo {

// The state of a recorder, as every recorder reports it; any value above Stopped reads as an error.
namespace MediaRecorderState {
enum Enum { Disconnected = 0, Preview = 1, Recording = 2, Paused = 3, Stopped = 4, Error = 5 };
}

// What Record or Preview last asked of a recorder; separate from its state.
namespace MediaRecorderMode {
enum Enum { NotInitialized = 0, Preview = 1, Capture = 2 };
}

} // namespace OrvikVideo

Q_DECLARE_METATYPE(OrvikVideo::MediaRecorderState::Enum)
