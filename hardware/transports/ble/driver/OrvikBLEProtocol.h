#pragma once
#include <QtGlobal>

// The command protocol between OrvikBLEDriver and a wireless sensor, declared once for the driver,
// its USB device and the simulated sensor. Nothing published gives the sensors' own opcodes,
// framing or characteristics, so this layout is this program's own: a device that speaks it is one
// of the simulated sensors, or a real one once its firmware does. All numbers are little-endian.
//
// Over the radio the host writes command frames (without response) to the command characteristic
// and the device notifies its frames on the notify characteristic. Over a USB cable the same frames
// travel on bulk pipes, each preceded by a one-byte length (see UsbFrame below).
namespace OrvikBLEProtocol {

// GATT: one service of the maker's UUID form (first byte 0x4A), so that a characteristic's id is
// 0x4A000000 | UUID byte 3 << 8 | UUID byte 5 (DeriveCharacteristicId).
constexpr char ServiceUuid[] = "4a000001-0000-4f52-8000-56454c4d4152";
constexpr char CommandCharacteristicUuid[] = "4a000002-0001-4f52-8000-56454c4d4152";
constexpr char NotifyCharacteristicUuid[] = "4a000003-0002-4f52-8000-56454c4d4152";
constexpr quint32 CommandCharacteristicId = 0x4A000201u;
constexpr quint32 NotifyCharacteristicId = 0x4A000302u;

// Frame sizes. The link starts at 20 bytes a frame; NEGOTIATE_PACKET_SIZE asks for more (the device
// answers the size it takes, never below the default). Over USB frames are 64 bytes at most.
constexpr int DefaultPacketSize = 20;
constexpr int MaxPacketSize = 244;
constexpr int UsbPacketSize = 64;

// Command frame, host to device:
//   u8 target: bits 0-6 the command target (0 the device, channel index + 1 a channel);
//              bit 7 set when the host waits for an answer
//   u8 command code
//   u8 sequence number (grows by one per command; the answer repeats it)
//   payload, at most packet size - 3 bytes
constexpr int CommandHeaderBytes = 3;
constexpr quint8 AnswerWanted = 0x80;
constexpr int TargetMask = 0x7F;

// Device frames, device to host; byte 0 is the kind.
enum FrameKind : quint8 {
    // u8 kind, u8 command code, u8 sequence, u8 status (0 success, else the device's error code),
    // then the answer's data. Sent only for commands whose target byte has AnswerWanted.
    ReplyFrame = 0x01,
    // u8 kind, u8 channel index, u8 sequence (per channel, from 0 after START_SAMPLING, wrapping at
    // 256), then whole samples of the channel's sample size.
    DataFrame = 0x02,
    // u8 kind, u8 event code, then the event's data.
    EventFrame = 0x03,
    // u8 kind, u8 packet index, then that packet's bytes of burst RAM (packet i holds the bytes from
    // i × (packet size - 2)). Sent only in answer to BURST_READ, before its answer.
    BurstFrame = 0x04,
};
constexpr int ReplyHeaderBytes = 4;
constexpr int DataHeaderBytes = 3;
constexpr int EventHeaderBytes = 2;
constexpr int BurstHeaderBytes = 2;

// Command codes. Payloads and answers (after the headers above):
enum Command : quint8 {
    NOP = 0x01, // -, -
    GET_USB_BLE_INFO = 0x02, // -, ConnectionInfo below (21 bytes)
    NEGOTIATE_PACKET_SIZE = 0x03, // u16 wanted, u16 granted
    READ_DEVICE_NAME = 0x04, // u8 parameter, the name's bytes (UTF-8)
    REQUEST_BATTERY_INFO = 0x05, // -, - (the report comes as BatteryEvent)
    REQUEST_SENSOR_ID = 0x06, // to channel index + 1 (target 1 asks for every channel):
                              // -, u8 first channel index, then u16 sensor id per channel
    LOG_STATUS = 0x07, // -, u8 flags (bit 0 logging), u24 log length, u16 memory in KiB
    READ_NVR = 0x08, // u16 record, u8 count (1-16); the record's bytes
    WRITE_NVR = 0x09, // u16 record, 1-16 bytes; -
    DELETE_NVR = 0x0A, // u16 record; -
    SET_SAMPLE_PERIOD = 0x0B, // to a channel: u32 period µs (0 switches it off), u8 sample size, u8 flag
    SET_SAMPLE_SIZE = 0x0C, // to a channel: u16 size
    SET_TRIGGER_MODE = 0x0D, // to a channel: u16 mode, u16 level, u16 pre, u16 post, u8 source
    START_SAMPLING = 0x0E, // u16 start value (0xFFFE: now), u8 flag
    STOP_SAMPLING = 0x0F, // -
    READ_ONE_SAMPLE = 0x10, // to a channel: u8 count (1-16); the sample's bytes
    SEND_SYNC_EVTS = 0x11, // u8 count, u32 value, u32 second value; the completion: TimeSyncedEvent
    SET_RANGE = 0x12, // to a channel: u8 range code
    GET_FIRMWARE_VERSION = 21, // -, u8 major, u8 minor, the version text
    CUSTOM_CMD = 0x16, // the payload; the answer's bytes
    ENABLE_RAW_DATA = 0x17, // to a target: u16 value
    SET_ACCESSORY_PORT = 0x18, // u8 value; u8 port state
    XFER_SPI = 0x19, // to a channel (sensor bus): u8 write count (0-16), u8 read count (0-16), the
                     // bytes written; the bytes read
    LIGHT_SOURCE_CMD = 0x1A, // u8 sub-code, up to 15 bytes
    LOG_START = 0x1B, // u64 start time ms, u8 flag
    LOG_STOP = 0x1C, // -
    // Moves bytes between burst RAM and a memory region: u8 region (| BurstRamFill to copy the region
    // into burst RAM, else burst RAM into the region), u32 address, u16 size; u16 bytes moved. The
    // address of region NvrRegion is a record number; a record read into burst RAM moves its whole
    // length.
    XFER_BURST_RAM = 0x1D,
    // u16 count (1-1024), then a bitmap (bit i of byte i / 8: packet i is wanted); the device sends the
    // wanted packets of burst RAM as BurstFrames, then answers -.
    BURST_READ = 0x1E,
    // u16 offset, then bytes for burst RAM from there (sent without an answer).
    BURST_WRITE = 0x1F,
    // u16 count, u16 chunk size, u16 checksum (the 16-bit sum of the count bytes); answers a bitmap
    // of the chunks (offset / chunk size) that did not arrive since the last BURST_WRITE_END, and
    // status BurstChecksumStatus when all arrived but the sum differs.
    BURST_WRITE_END = 0x20,
    LOG_ERASE_MEM = 0x21, // -, -
    ERASE_FLASH = 0x22, // u32 address, u32 length, u8 flag; -
    EXECUTE_ORVCODE = 0x23, // u8 run, u8 argument; -
    READ_ORVCODE_STATUS = 0x24, // -, u8 running, u8 code, u8 flag
    // The optical DO probe's identity: -, u16 hardware version, u16 firmware version, the serial (UTF-8).
    READ_PROBE_INFO = 0x25,
    // An ODO probe's cap coefficients, three to a command: u8 part (0-2), then three f32; -. The
    // nine coefficients travel as the single-precision numbers their checksum is computed over.
    WRITE_CAP_COEFFICIENTS = 0x34,
    XFER_ACCESSORY_CMD = 42, // the accessory frame; the accessory's answer
    RW_CO2_RAW_CMD = 53, // u8 sub-command, up to 59 bytes; the module's bytes
    GET_FW_GENERATION = 65, // -, u8 generation
    // JTAG through the sensor's programmable-logic port. The codes are not confirmed against the
    // sensors' firmware.
    SEND_JTAG_BIT = 0x26, // u8 bits (bit 0 TMS, bit 1 TDI); u8 TDO
    SEND_JTAG_BITS = 0x27, // u8 count (1-64), 8 bytes TMS, 8 bytes TDI; the TDO bits (count / 8 rounded up)
    // A command to the boot loader of the accessory on a board's port, not confirmed against the
    // sensors' firmware either: u8 port, u8 answer count (0-16), u16 burst length, the command (1-17
    // bytes); the accessory's answer. With a burst length the accessory takes its data from burst RAM
    // (a write) or leaves what it read there (a read).
    XFER_ACCESSORY_PORT_CMD = 0x28,
    // Installs the image staged in the flash area behind its header (magic, 0, length, checksum) and
    // restarts into it: u32 value; -. Not confirmed against the sensors' firmware.
    DO_FIRMWARE_UPGRADE = 0x29,
};

// Event codes of EventFrame and their data.
enum Event : quint8 {
    BatteryEvent = 0x01, // u16 voltage mV, u16 level percent, u8 status byte
    SensorIdEvent = 0x02, // u8 channel index, u16 sensor id (0: the port is empty)
    TimeSyncedEvent = 0x03, // u16 synchronisation base (0-0x7FF)
    TriggerFiredEvent = 0x04, // u8 channel index
    DeviceErrorEvent = 0x05, // i32 error code
    DataErrorEvent = 0x06, // u8 kind, u8 channel index: the device lost data of that channel
    AccessoryPortEvent = 0x07, // u8 in use
    ChannelResetEvent = 0x08, // u8 channel index, u16 value
    OrvcodeEvent = 0x09, // u8 event, u8 code
    MeltTempEvent = 0x0A, // u8 event
    OverloadEvent = 0x0B, // -
    DisconnectingEvent = 0x0C, // u8 reason: the device ends the link with that code
    PowerOffEvent = 0x0D, // -: the device switches off
    GMEvent = 0x8C, // u8 event (the counter's)
};

// Answer of GET_USB_BLE_INFO: u8 flags (bit 0 connected over the radio, bit 1 extended), u32 counter
// ms, u32 transmit count, u32 receive count, u8 send packet size, u8 receive packet size, u16
// connection interval ms, u32 free heap.
constexpr int ConnectionInfoBytes = 21;

// The non-volatile record that says whether the log holds data not harvested yet (one non-zero byte).
constexpr int NewDataRecord = 31;

// Synchronisation base: the device's sample clock counts in 11 bits.
constexpr int SyncBaseMask = 0x7FF;
// Start value of START_SAMPLING that means "start now".
constexpr quint16 StartNow = 0xFFFE;

// Burst RAM: the transfer memory between the host and the device's memories.
constexpr int BurstRamBytes = 1024;
constexpr quint8 BurstRamFill = 0x80;
constexpr int FlashRegion = 1;
constexpr int NvrRegion = 3;
constexpr int LogRegion = 4;
constexpr int BurstChecksumStatus = 3;
constexpr int BurstCommandBytes = 2;

// Sensor-bus transfers carry at most this many bytes each way.
constexpr int MaxSpiBytes = 16;
constexpr int MaxNvrBytes = 16;
constexpr int MaxOneSampleBytes = 16;

// Channels a device may report; frames for others are dropped (logged).
constexpr int MaxChannels = 16;

// The cap coefficients of an ODO probe: nine, three per WRITE_CAP_COEFFICIENTS.
constexpr int CapCoefficientCount = 9;
constexpr int CapCoefficientsPerCommand = 3;

// Over USB: the frames above on bulk pipes, each preceded by u8 length (1-64). The host writes to
// UsbCommandEndpoint and reads from UsbNotifyEndpoint.
constexpr int UsbCommandEndpoint = 0x02;
constexpr int UsbNotifyEndpoint = 0x82;
constexpr int UsbReadTimeoutMs = 100;

// The accessory port's exchange: the plugged accessory's id comes back in byte 1 (0 none, 1 to
// MaxAccessoryId known kinds).
constexpr quint8 AccessoryIdQuery = 0xA5;
constexpr int MaxAccessoryId = 5;
constexpr int MaxAccessoryCommandBytes = 17;
constexpr int MaxAccessoryReplyBytes = 16;
constexpr int AccessoryTransferHeaderBytes = 4;

// RW_CO2_RAW_CMD's sub-commands: the pass-through to the UART of a module inside the sensor.
enum RawSubCommand : quint8 {
    RawWrite = 0, // the bytes for the module
    RawRead = 1, // u8 the most bytes wanted; the bytes the module sent (at most that many)
    RawDiscard = 2, // drops what the module has sent
    RawBaud9600 = 3,
    RawBaud115200 = 4,
    RawFive = 5, // no data; their effect is the sensor firmware's
    RawSix = 6,
    RawWriteFlagged = 10, // as RawWrite, with the write flag
};
constexpr int MaxRawBytes = 59;
constexpr int RawPieceBytes = 16;

} // namespace OrvikBLEProtocol
