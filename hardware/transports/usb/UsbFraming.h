#pragma once
#include <QtGlobal>

// The byte layouts and time-outs this program defines for its USB devices (docs/usb-transport.md),
// declared once for the device objects, the stream threads and the simulated devices.
namespace UsbFraming {

// Time-outs (milliseconds). Every transfer is bounded, so a stalled device never holds a thread
// longer than one of these.
constexpr int ControlTimeoutMs = 1000;
constexpr int CommandTimeoutMs = 1000;
constexpr int StreamReadTimeoutMs = 100;

// Stream reads: 4096-byte chunks from the stream pipe; after a short chunk the thread pauses (the
// sensor-bus thread 10 ms, the universal-interface thread its stream mode in milliseconds).
constexpr int StreamEndpoint = 0x81;
constexpr int StreamChunkBytes = 4096;
constexpr int SensorBusStreamPauseMs = 10;
// Firmware rows are written to bulk pipe 3.
constexpr int FlashRowEndpoint = 0x03;

// Sensor-bus record: u8 signature, u8 channel (bit 7: the device's queue overflowed before this
// record), u16 little-endian payload length, payload.
constexpr quint8 RecordSignature = 0xA5;
constexpr int RecordHeaderBytes = 4;
constexpr quint8 RecordOverflowMark = 0x80;
constexpr int RecordChannelMask = 0x7F;
constexpr int MaxRecordPayload = StreamChunkBytes - RecordHeaderBytes;

// Wrapped request (bulk command endpoints): u8 signature, u8 direction (0x80 in, 0 out), u8 request,
// u8 0, u16 value, u16 index, u16 length, u16 sequence; out data follows the header. Status: u8
// signature, u8 status (0 success), u16 sequence, u32 length of the data that follows (in) or that
// was taken (out). All little-endian.
constexpr quint8 WrapSignature = 0xC5;
constexpr int WrapHeaderBytes = 12;
constexpr int WrapStatusBytes = 8;
constexpr quint8 WrapDirectionIn = 0x80;

// Sensor data sheet, read with request 1 (index = port, value = byte offset): an 8-byte header (u16
// sensor id, u16 format 1, u16 length of the factory part, u16 length of the appended part), then
// at offset 8 the binary datasheet of both parts' length.
constexpr int DatasheetRequest = 1;
constexpr int DatasheetHeaderBytes = 8;
constexpr int DatasheetBodyOffset = 8;
constexpr int MinDatasheetBytes = 10;
constexpr int MaxDatasheetBytes = 8192;

// Per-channel queues of a sensor-bus device, and the universal interface's one queue.
constexpr qint64 ChannelQueueBytes = 262144;
constexpr qint64 UniversalQueueBytes = 8 * 1024 * 1024;
constexpr int MaxSensorBusChannels = RecordChannelMask + 1;

} // namespace UsbFraming
