#pragma once

namespace OrvikVideo {

// Starts GStreamer on the first call, never at program start; later calls give the first result.
// The failure is logged once. Any thread.
bool StartGStreamer();

} // namespace OrvikVideo
