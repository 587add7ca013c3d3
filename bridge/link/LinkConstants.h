#pragma once
#include <QtGlobal>

// The fixed numbers of the link between the main program and the Bluetooth LE bridge.
namespace BleLink {

// The first field of every frame's payload.
enum class LinkCode : qint16 {
    StartScanning = 1,
    StopScanning = 2,
    Result = 3,
    DeviceFound = 4,
    Connect = 5,
    Disconnect = 6,
    Disconnected = 7,
    Notifications = 8,
    Write = 9,
    Notification = 10,
    DeviceError = 11,
    DeviceEvent = 12,
    Language = 13,
};

// A frame is a 32-bit big-endian payload length and the payload.
constexpr int FrameLengthBytes = 4;
// No payload of the link comes near this; a longer length is a broken or hostile peer.
constexpr int MaxFramePayload = 65536;

// The longest the bridge waits for a stack to confirm a write without response. Requests are handled
// one at a time, so a write may wait that long behind the one before it.
constexpr int BridgeWriteWaitMs = 2000;

// The bridge listens on the first port (it writes to the main program there); the main program on
// the second (it writes its requests there).
constexpr quint16 DefaultBridgePort = 5152;
constexpr quint16 DefaultMainProgramPort = 5151;

} // namespace BleLink
