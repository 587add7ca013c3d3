// Firmware files as the user may replace them in the firmware folder: the first byte picks the reader
// (HEX and S-records, row file, binary, versions table) and the window, the rest is the file.
// A record reader never grows its buffer past the window and the slack, reports only its own errors,
// and the buffer it leaves is never longer than what it was given.
#include "hardware/firmware/FirmwareImageFiles.h"
#include "hardware/firmware/FirmwareVersionsFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int mode = data[0] % 4;
    const uint32_t window = uint32_t(1 + (data[0] >> 2)) * 0x400;
    const uint32_t base = uint32_t(data[1]) * 0x100;
    QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    FirmwareImage image;
    if (mode <= 1) {
        QByteArray buffer(int(window) + 256, char(0xFF));
        const int given = buffer.size();
        const bool ok = ReadFirmwareRecords(image, file, mode == 1, buffer, base, window);
        if (buffer.size() > given || ok != (image.mError == 0) || (image.mError != 0 && image.mError != 2))
            __builtin_trap();
    } else if (mode == 2) {
        const bool ok = LoadBinaryFirmware(image, file, (data[1] & 1) != 0);
        if (ok != (image.mError == 0) || image.mData.size() > bytes.size())
            __builtin_trap();
    } else {
        LookUpVersionsTable(file, QStringLiteral("NimboTemp.hex"));
        file.seek(0);
        if (FirmwareVersionsFile::Read(file, 64).size() > 64)
            __builtin_trap();
        std::array<int32_t, 4> parts { 1, 2, 3, 4 };
        CompareDottedVersion(parts, QString::fromLatin1(bytes.left(64)));
    }
    return 0;
}
