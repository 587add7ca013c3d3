#pragma once
#include <QByteArray>

struct SerialLineSettings;

// How the maker's USB-to-serial adapter (product 256) carries a serial line over USB, as this
// program defines it (docs/serial-transport.md): the simulated adapter speaks it; a real adapter
// works once its own requests are known. All numbers little-endian.
namespace UsbSerialFraming {

constexpr int AdapterProductId = 256;

// Vendor request out, value 0, index 0, 8 data bytes: u32 baud rate, u8 data bits (5 to 8), u8 parity
// (0 none, 1 odd, 2 even, 3 mark, 4 space), u8 stop bits (0 one, 1 one and a half, 2 two), u8 flow
// control (0 none, 1 RTS/CTS, 2 XON/XOFF). Sets the line and starts passing received bytes on.
constexpr int LineRequest = 0x70;
constexpr int LineRequestBytes = 8;
// Vendor request out, value 0, index 0, no data: the adapter ends a pending bulk-in transfer at once
// and passes nothing on until its line is set again; bytes that arrive meanwhile are kept.
constexpr int StopRequest = 0x71;

// Bytes the adapter received on its line come unchanged on this bulk-in pipe; bytes to send go
// unchanged to the bulk-out pipe. At most this many bytes per transfer.
constexpr int ReceiveEndpoint = 0x82;
constexpr int SendEndpoint = 0x02;
constexpr int TransferBytes = 4096;

QByteArray EncodeLine(const SerialLineSettings& settings);
// False for a layout of the wrong length or with a code outside the lists above.
bool DecodeLine(const QByteArray& data, SerialLineSettings& settings);

} // namespace UsbSerialFraming
