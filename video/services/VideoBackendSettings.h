#pragma once
#include <QString>

namespace OrvikVideo {

// The per-user settings that choose the video back ends, and the player kinds the player setting
// turns into. Defaults are the same on every platform; the factories map them onto the back ends
// that exist here. Main thread.

namespace VideoBackendKeys {
extern const QString VideoPlayerBackend;
extern const QString VideoRecordingBackend;
extern const QString VideoRenderingMethod;
// Set only by the test programs' profile: the live test picture is listed as a camera.
extern const QString VideoTestSource;
}

// The device string and the name of the test picture's camera.
extern const QString TestSourceDeviceString;
extern const QString TestSourceName;

// What the player factory makes; 9 means not settled yet.
namespace VideoPlayerKind {
enum Enum {
    NullPlayer = 0,
    MFPlayer = 2,
    QtMultimediaPlayer = 4,
    MFPlayerW7 = 6,
    MFSwitcher = 7,
    Unsettled = 9
};
}

// The kind the setting "VideoPlayerBackend" asks for: 0 → 0, 1 → 2, 2 → 6, 4 → 4, anything else
// (and no setting) → 7.
int ReadVideoPlayerBackend();
// True exactly when "VideoRecordingBackend" is 1.
bool ReadVideoRecordingBackend();
// True exactly when "VideoRenderingMethod" is 1 (a native child window). Reads the store.
bool ReadVideoRenderingMethod();

// True exactly when "VideoTestSource" is 1; no user's profile holds it.
bool ReadVideoTestSource();

// The rendering method as last read; the first call reads it. What paints 30 times a second asks
// this, not the store.
bool CachedVideoRenderingMethod();
// Reads the rendering method again; whoever changes the setting calls it.
void RefreshVideoRenderingMethod();

// Installer mode: writes the three defaults, recording, rendering, then player.
void WriteDefaultVideoBackendSettings();

} // namespace OrvikVideo
