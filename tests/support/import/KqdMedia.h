#pragma once
#include "tests/support/import/KqdFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The text, picture and movie displays of older desktop files, for tests: pictures as the bitmap
// records the older program wrote, run-length coded with the importer's own coder when asked. Test
// code only.
class KqdMedia
{
public:
    struct Bitmap
    {
        int32_t mWidth = 0;
        int32_t mHeight = 0;
        int16_t mBitsPerPixel = 8;
        // 0: the rows' bytes.
        uint32_t mImageSize = 0;
        uint32_t mColoursUsed = 0;
        // 0xRRGGBB each.
        std::vector<uint32_t> mColours;
        // The rows as the file holds them (bottom-up for a positive height), bytes per row each.
        QByteArray mRows;
        bool mRunLength = false;
        // When given: the pixel data as written, in place of the rows (coded or not).
        QByteArray mCoded;
        // Below 0: the length of the data written.
        int64_t mStoredLength = -1;
        // Bytes dropped from the end of the data written.
        int32_t mCut = 0;
    };

    static KqdFile::Writes PictureDisplay(const Bitmap& bitmap);
    // A picture display without a bitmap.
    static KqdFile::Writes EmptyPicture();
    // A plain text (kind 1); a second form is written as id 8 when given; transparent below 0 is not
    // written.
    static KqdFile::Writes TextDisplay(const QByteArray& text, int32_t key = -1, bool entry = false,
        int32_t transparent = -1, const QByteArray& secondForm = QByteArray());
    // A linked text entry (kind 4) following the entry of that key.
    static KqdFile::Writes LinkedText(int32_t key, int32_t reference);
    static KqdFile::Writes MovieDisplay(const QString& sourcePath, const QString& name);

    // A 16-colour picture of these indices (rows top to bottom), 4 bits a pixel; the colour of index
    // i is 0x100000 * i + 0x0800 * i + 7.
    static Bitmap SixteenColours(
        const std::vector<std::vector<uint8_t>>& indices, bool runLength, bool topDown);
    static uint32_t SixteenColour(uint8_t index) { return 0x100000u * index + 0x0800u * index + 7u; }
    // A 24-bit picture of these colours (0xRRGGBB, rows top to bottom).
    static Bitmap TrueColour(const std::vector<std::vector<uint32_t>>& colours, bool runLength);

    // On the digital interfaces, one workbook window of one page: a 16-colour picture, a text entry
    // and an entry linked to it, and a movie "media.avi" the test lays beside the file.
    static QByteArray WorkbookMedia();
};
