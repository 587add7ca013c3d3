#pragma once
#include "hardware/firmware/FirmwareImage.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

class QIODevice;

// The readers of the firmware files shipped in the firmware folder: Intel HEX, S-records (S1 to S3),
// PSoC row files (".cyacd"), HEX images split into bank files, and binary files with an optional
// version header. Firmware files are outside input (the user may replace them): every count is checked
// against the line and the window before anything is copied, and every record's checksum is checked. Any
// thread, one image at a time.

// Makes the image window size + 256 bytes of the fill byte and reads the HEX, S-record or row file
// into it; a missing x.hex is looked for as the bank files x.h03 to x.h06. True when the error is 0.
// A window above 256 MiB is refused with error 2.
bool LoadFirmwareImage(
    FirmwareImage& image, const QString& path, uint32_t baseAddress, uint32_t windowSize, uint8_t fillByte);

// Reads a record file into a caller's buffer; at the end of the file the buffer is cut to the highest end
// a record reached. Data outside the window refuse the file; data over those an earlier record placed
// stand, as the flashing tools load them, with a line in the log. A HEX file's address and start records
// must be of their length and its types 00 to 05. A HEX or S-record file must end with its end record
// (type 01, S7 to S9), blank lines only after it; an S-record's data must fit the addresses of its kind,
// and text at the lowest addresses on the first line (a header whose S0 became S1, S2 or S3) must be
// continued by the next data record. A row file's rows follow each other from the window's first row, and
// its last line is whole. A refused file gets error 2 and a text naming its line, logged. Sets the image's
// error, version, start address and address offset; touches its data only when that is the buffer.
bool ReadFirmwareRecords(
    FirmwareImage& image, const QString& path, QByteArray& buffer, uint32_t baseAddress, uint32_t windowSize);
// The same over the file's bytes; the version is left as it is.
bool ReadFirmwareRecords(FirmwareImage& image, QIODevice& file, bool rowFile, QByteArray& buffer,
    uint32_t baseAddress, uint32_t windowSize);

// Base address 0; the data is the file's bytes after an optional version header.
bool LoadBinaryFirmware(FirmwareImage& image, const QString& path);
bool LoadBinaryFirmware(FirmwareImage& image, QIODevice& file, bool headerFound);

// The version of the file: its line in the versions table beside it, else its version header, else 0.
uint32_t GetFirmwareFileVersion(FirmwareImage& image, const QString& path, bool& headerFound);
// The version that the first line of the folder's "versions.txt" beginning with the file's name gives.
uint32_t LookUpVersionsTable(const QString& path);
uint32_t LookUpVersionsTable(QIODevice& table, const QString& name);

// False when one of the first 2 × count characters is not a hexadecimal digit (or the text is shorter).
bool HexToBytes(const char* text, size_t textLength, uint8_t* bytes, size_t count);

// Whether an Intel HEX (':') or S-record ('S') line holds the bytes its count gives and its checksum
// matches them: the bytes after the colon sum to 0, or an S-record's count, address and data sum to
// the complement of its last byte. Past the record only blanks and the line end may follow. A damaged
// digit anywhere in the record fails it.
bool RecordChecksumHolds(const QByteArray& line);
// Whether a row file line of the data length holds exactly its bytes and their checksum: the bytes
// after the colon, checksum included, sum to 0.
bool RowChecksumHolds(const QByteArray& line, int length);

// 1 when the four parts are greater than the dotted text's version, -1 when smaller, 0 when equal.
int CompareDottedVersion(const std::array<int32_t, 4>& parts, const QString& text);
