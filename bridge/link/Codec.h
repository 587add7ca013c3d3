#pragma once
#include "bridge/link/Messages.h"
#include "bridge/link/Refusal.h"
#include "bridge/link/Requests.h"

#include <QByteArray>

// The frames of the link between the main program and the Bluetooth LE bridge. Pure functions, any
// thread.
namespace BleLink {

// Frame builders: the whole frame, length first. Empty, with a log line, when the payload would exceed
// MaxFramePayload.
QByteArray EncodeFrame(const StartScanning& request);
QByteArray EncodeFrame(const StopScanning& request);
QByteArray EncodeFrame(const Connect& request);
QByteArray EncodeFrame(const Disconnect& request);
QByteArray EncodeFrame(const Notifications& request);
QByteArray EncodeFrame(const Write& request);
QByteArray EncodeFrame(const Language& request);
QByteArray EncodeFrame(const Request& request);

QByteArray EncodeFrame(const Result& message);
QByteArray EncodeFrame(const DeviceFound& message);
QByteArray EncodeFrame(const Disconnected& message);
QByteArray EncodeFrame(const Notification& message);
QByteArray EncodeFrame(const DeviceError& message);
QByteArray EncodeFrame(const DeviceEvent& message);
QByteArray EncodeFrame(const Message& message);

// Frame parsers: take a payload as FrameCutter hands it out. They read the code and the fields in
// order and ignore bytes after the last field. A field that does not decode, an unknown code, or a
// length outside the data it counts gives a Refusal, logged here; the receiver acts on nothing in the
// frame.
Decoded<Request> DecodeRequest(const QByteArray& payload);
Decoded<Message> DecodeMessage(const QByteArray& payload);

} // namespace BleLink
