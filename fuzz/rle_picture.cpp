// Older desktop pictures from outside: the input's first 20 bytes give a bitmap's width, height
// (16 bits each, signed), bits per pixel, run-length flag, image size, colours used, colour table length
// and stored length; the table's bytes and the pixel data follow. They are written as the bitmap
// compartment of a picture display, which the picture import decodes and writes into the staging
// folder; afterwards the staging folder is emptied.
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KTPictureImport.h"
#include "fuzz/StagedDocumentInput.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
constexpr size_t kHeader = 20;
constexpr size_t kLargestInput = 1 << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader || size > kLargestInput)
        return 0;
    StagedInputScope scope;
    const int16_t width = qFromLittleEndian<qint16>(data);
    const int16_t height = qFromLittleEndian<qint16>(data + 2);
    const int16_t bitsPerPixel = data[4];
    const bool runLength = data[5] & 1;
    const uint32_t imageSize = qFromLittleEndian<quint32>(data + 6);
    const uint32_t coloursUsed = qFromLittleEndian<quint32>(data + 10);
    const size_t tableLength = std::min<size_t>(qFromLittleEndian<quint16>(data + 14), size - kHeader);
    const uint32_t storedLength = qFromLittleEndian<quint32>(data + 16);
    const uint8_t* table = data + kHeader;
    const uint8_t* pixels = table + tableLength;
    const size_t pixelLength = size - kHeader - tableLength;

    Compartment bitmap;
    if (bitmap.CreateScratch(0) != Compartment::Ok)
        return 0;
    const uint32_t unsignedFields[] = { 0, imageSize, 2835, 2835, coloursUsed, 0 };
    bitmap.PutInt32(1, width);
    bitmap.PutInt32(2, height);
    bitmap.PutInt16(3, 1);
    bitmap.PutInt16(4, bitsPerPixel);
    for (uint16_t id = 5; id <= 10; ++id) {
        uchar bytes[4];
        qToLittleEndian<quint32>(unsignedFields[id - 5], bytes);
        bitmap.PutRecord(4, Compartment::TypeUInt32, id, bytes);
    }
    if (tableLength > 0)
        bitmap.PutBytes(11, uint32_t(tableLength), table);
    uchar stored[4];
    qToLittleEndian<quint32>(storedLength, stored);
    bitmap.PutRecord(4, Compartment::TypeUInt32, 12, stored);
    if (pixelLength > 0)
        bitmap.PutBytes(13, uint32_t(pixelLength), pixels);
    bitmap.PutInt32(14, runLength ? 1 : 0);

    Compartment display;
    if (display.CreateScratch(2) != Compartment::Ok || display.PutChild(3, &bitmap) != Compartment::Ok)
        return 0;
    display.Finalise();
    uint32_t length = 0;
    const QByteArray bytes = display.ReadAllBytes(length);
    Compartment opened;
    if (bytes.isEmpty()
        || opened.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())) != Compartment::Ok)
        return 0;
    KTPictureImport picture(QRectF(0.0, 0.0, 1.0, 1.0));
    picture.ReadDisplay(opened);
    return 0;
}
