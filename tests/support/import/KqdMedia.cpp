/*
 * Writes the picture, text and movie displays of a workbook page and the bitmaps that go into
 * them. Each display method returns a function that KqdFile::AddWindow runs later on the open
 * page, so its arguments are captured by value. SixteenColours and TrueColour turn rows of pixels,
 * given from the top down, into padded bitmap rows, and PictureDisplay stores these plain or
 * run-length coded. WorkbookMedia puts one display of each sort on a single page.
 */
#include "tests/support/import/KqdMedia.h"

#include "tests/support/import/CompartmentWriter.h"

#include "CrossPlatform/import/container/RLECompressor.h"

#include <QtEndian>

namespace {

QByteArray Le32(uint32_t value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

uint32_t Aligned(uint64_t bits)
{
    // Rounds a row of bits up to whole groups of four bytes: 5 pixels of 4 bits are 20 bits and
    // take 4 bytes, 5 pixels of 24 bits are 120 bits and take 16.
    return uint32_t((bits + 31) / 32 * 4);
}

} // namespace

KqdFile::Writes KqdMedia::PictureDisplay(const Bitmap& bitmap)
{
    return [bitmap](CompartmentWriter& writer) {
        writer.Child(10, 2).Child(3);
        // The height is negative for rows stored from the top down, so its size without the sign
        // is the number of rows.
        const uint32_t rows = uint32_t(bitmap.mHeight < 0 ? -bitmap.mHeight : bitmap.mHeight);
        const uint32_t imageSize = bitmap.mImageSize ? bitmap.mImageSize : uint32_t(bitmap.mRows.size());
        // Records 1 to 10 follow the order of the fields in a Windows bitmap info header, from the
        // width onwards.
        writer.Int(1, bitmap.mWidth).Int(2, bitmap.mHeight);
        writer.Current().PutInt16(3, 1);
        writer.Current().PutInt16(4, bitmap.mBitsPerPixel);
        writer.Raw(5, Compartment::TypeUInt32, Le32(0)).Raw(6, Compartment::TypeUInt32, Le32(imageSize));
        writer.Int(7, 2835).Int(8, 2835);
        writer.Raw(9, Compartment::TypeUInt32, Le32(bitmap.mColoursUsed))
            .Raw(10, Compartment::TypeUInt32, Le32(0));
        if (!bitmap.mColours.empty()) {
            QByteArray table;
            // The top byte is cleared and the lowest comes first, so 0x112233 is stored as 33 22
            // 11 00.
            for (uint32_t colour : bitmap.mColours)
                table += Le32(colour & 0xFFFFFFu);
            writer.Utf8(11, table);
        }
        QByteArray data = bitmap.mRows;
        // Ready-made coded bytes take precedence over the rows and are stored as given. The test
        // for rows guards the division below when the bitmap is empty.
        if (!bitmap.mCoded.isEmpty()) {
            data = bitmap.mCoded;
        } else if (bitmap.mRunLength && rows > 0) {
            const uint32_t bytesPerRow = imageSize / rows;
            // From 8 bits up, an element is one pixel; below that, pixels share bytes, so an
            // element is one byte and the row's padding counts too. Five pixels of 4 bits give
            // four elements of 1 byte, five of 24 bits give five elements of 3.
            const uint32_t element = bitmap.mBitsPerPixel >= 8 ? uint32_t(bitmap.mBitsPerPixel) / 8 : 1u;
            const uint32_t elements = bitmap.mBitsPerPixel >= 8 ? uint32_t(bitmap.mWidth) : bytesPerRow;
            RLECompressor coder(rows, elements, bytesPerRow, element);
            const auto* input = reinterpret_cast<const uint8_t*>(bitmap.mRows.constData());
            // The first pass has no output and only returns the size needed; the second fills the
            // array.
            data = QByteArray(int(coder.Compress(input, nullptr)), 0);
            coder.Compress(input, reinterpret_cast<uint8_t*>(data.data()));
        }
        // The cut comes before the length is taken, so the two agree unless mStoredLength is 0 or
        // more and replaces it.
        data.chop(bitmap.mCut);
        const uint32_t stored
            = bitmap.mStoredLength < 0 ? uint32_t(data.size()) : uint32_t(bitmap.mStoredLength);
        writer.Raw(12, Compartment::TypeUInt32, Le32(stored));
        if (!data.isEmpty())
            writer.Utf8(13, data);
        writer.Int(14, bitmap.mRunLength ? 1 : 0);
        writer.End().End();
    };
}

KqdFile::Writes KqdMedia::EmptyPicture()
{
    return [](CompartmentWriter& writer) { writer.Child(10, 2).Int(1, 0).End(); };
}

KqdFile::Writes KqdMedia::TextDisplay(
    const QByteArray& text, int32_t key, bool entry, int32_t transparent, const QByteArray& secondForm)
{
    return [=](CompartmentWriter& writer) {
        writer.Child(10, 1).Int(17, key);
        if (!secondForm.isEmpty())
            writer.Utf8(8, secondForm);
        QByteArray stored = text;
        // The closing zero byte is part of the stored text and of its length, so a text of 3
        // characters is written with length 4.
        stored.append('\0');
        writer.Int(1, int32_t(stored.size())).Utf8(2, stored).Bool(5, entry);
        // Three cases: below 0 leaves the record out, 0 writes false and anything else true.
        if (transparent >= 0)
            writer.Bool(6, transparent != 0);
        writer.End();
    };
}

KqdFile::Writes KqdMedia::LinkedText(int32_t key, int32_t reference)
{
    // The reference is the key of another text display, written there under id 17; whether that
    // display exists is not checked.
    return [=](CompartmentWriter& writer) { writer.Child(10, 4).Int(17, key).Int(1, reference).End(); };
}

KqdFile::Writes KqdMedia::MovieDisplay(const QString& sourcePath, const QString& name)
{
    return [=](CompartmentWriter& writer) { writer.Child(10, 3).Text(1, sourcePath).Text(4, name).End(); };
}

KqdMedia::Bitmap KqdMedia::SixteenColours(
    const std::vector<std::vector<uint8_t>>& indices, bool runLength, bool topDown)
{
    Bitmap bitmap;
    // The first row sets the width, so no other row may be longer.
    bitmap.mWidth = indices.empty() ? 0 : int32_t(indices[0].size());
    bitmap.mHeight = topDown ? -int32_t(indices.size()) : int32_t(indices.size());
    bitmap.mBitsPerPixel = 4;
    bitmap.mColoursUsed = 16;
    for (uint8_t i = 0; i < 16; ++i)
        bitmap.mColours.push_back(SixteenColour(i));
    const uint32_t bytesPerRow = Aligned(uint64_t(bitmap.mWidth) * 4);
    for (size_t r = 0; r < indices.size(); ++r) {
        // Rows go in from the bottom up unless topDown is set, which must match the sign of the
        // height above.
        const std::vector<uint8_t>& row = indices[topDown ? r : indices.size() - 1 - r];
        QByteArray bytes(int(bytesPerRow), 0);
        // Two pixels share a byte, the left one in the upper half: 1, 2, 3, 4, 5 become 12 34 50
        // 00 in hex. Indices must stay below 16, or they spill into the neighbouring pixel.
        for (size_t x = 0; x < row.size(); ++x)
            bytes[int(x / 2)] = char(uint8_t(bytes[int(x / 2)]) | (x % 2 ? row[x] : row[x] << 4));
        bitmap.mRows += bytes;
    }
    bitmap.mRunLength = runLength;
    return bitmap;
}

KqdMedia::Bitmap KqdMedia::TrueColour(const std::vector<std::vector<uint32_t>>& colours, bool runLength)
{
    Bitmap bitmap;
    bitmap.mWidth = colours.empty() ? 0 : int32_t(colours[0].size());
    bitmap.mHeight = int32_t(colours.size());
    bitmap.mBitsPerPixel = 24;
    const uint32_t bytesPerRow = Aligned(uint64_t(bitmap.mWidth) * 24);
    // Testing before the decrement lets the unsigned index reach row 0 and stop there, and skips
    // an empty image.
    for (size_t r = colours.size(); r-- > 0;) {
        QByteArray bytes(int(bytesPerRow), 0);
        for (size_t x = 0; x < colours[r].size(); ++x) {
            bytes[int(x * 3)] = char(colours[r][x] & 0xFF);
            bytes[int(x * 3 + 1)] = char((colours[r][x] >> 8) & 0xFF);
            bytes[int(x * 3 + 2)] = char((colours[r][x] >> 16) & 0xFF);
        }
        bitmap.mRows += bytes;
    }
    bitmap.mRunLength = runLength;
    return bitmap;
}

QByteArray KqdMedia::WorkbookMedia()
{
    KqdFile file;
    file.AddFileSettings(9, 1);
    CompartmentWriter digital(14);
    digital.Child(28).Child(1).Int(1000, 1001).Double(1001, 0.1).Int(1002, 1).End().End();
    file.Add(digital);
    KqdFile::Window window;
    window.mWidth = 800;
    window.mHeight = 600;
    window.mTitle = QStringLiteral("Media");
    KqdFile::Page page;
    // The four rectangles belong to the four displays below in the same order.
    page.mRectangles
        = { { 0, 0, 400, 300 }, { 400, 0, 800, 150 }, { 400, 150, 800, 300 }, { 0, 300, 800, 600 } };
    // The linked text has key 8 and refers to key 7, the text display before it, so these two
    // numbers must change together.
    page.mDisplays = {
        PictureDisplay(
            SixteenColours({ { 1, 2, 3, 4, 5 }, { 6, 7, 8, 9, 10 }, { 11, 12, 13, 14, 15 } }, true, false)),
        TextDisplay("Question: what falls faster?", 7, true, 0),
        LinkedText(8, 7),
        MovieDisplay(QStringLiteral("C:\\lab\\media.avi"), QStringLiteral("media.avi")),
    };
    window.mPages = { page };
    file.AddWindow(window);
    return file.Bytes();
}
