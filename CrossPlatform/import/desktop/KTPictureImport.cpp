/*
 * Decodes the bitmap inside a picture display and stores it as a PNG in the staging images folder.
 * ReadDisplay fetches the child compartment, Decode checks its records and builds a QImage, and
 * the file name is kept once the file is committed. Decode settles size, depth, colour table and
 * row length before it touches a pixel, since the later pointer arithmetic relies on those bounds.
 * If any step fails, mFileName stays empty and WriteItems still places the item.
 */
#include "CrossPlatform/import/desktop/KTPictureImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/RLECompressor.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/PictureItem.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QVector>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

enum KtBitmapRecord : uint16_t {
    KtBitmapChild = 3,
    KtBitmapWidth = 1,
    KtBitmapHeight = 2,
    KtBitmapBitsPerPixel = 4,
    KtBitmapImageSize = 6,
    KtBitmapColoursUsed = 9,
    KtBitmapColourTable = 11,
    KtBitmapStoredLength = 12,
    KtBitmapPixels = 13,
    KtBitmapRunLength = 14
};
constexpr int KtPictureNotWrittenText = 61680;
// No picture of at most 4096 x 4096 pixels needs more bytes than this.
constexpr uint64_t KtLargestPixelData = 64u << 20;

// Shared by all picture imports of the process, so two pictures get different file names. A number
// is used up even if writing its file fails.
std::atomic<int> KtPictureNumber { 1 };

// Returns false in every case, so that a check in Decode can log and leave in one statement.
bool Refuse(const QString& why)
{
    qWarning().noquote() << "KTPictureImport : no picture:" << why;
    return false;
}

// Reads through the signed reader and keeps the bit pattern: a stored -1 becomes 4294967295, which
// the limits on the lengths then turn away.
uint32_t UIntOr(Compartment& bitmap, uint16_t id)
{
    return uint32_t(KTRead::IntOr(bitmap, id, 0));
}

// Bytes of the record (at most limit of them); empty when it is absent or larger.
bool ReadBytes(Compartment& bitmap, uint16_t id, uint64_t limit, std::vector<uint8_t>& bytes)
{
    RecordEntry entry;
    // The length is compared with the limit before the buffer is resized, so a huge length in the
    // file cannot cause a huge allocation.
    if (bitmap.FindRecord(id, 1, entry) != Compartment::Ok || entry.mLength == 0 || entry.mLength > limit) {
        KTRead::Clear(bitmap);
        return false;
    }
    bytes.resize(entry.mLength);
    if (bitmap.GetBytes(id, entry.mLength, bytes.data()) != Compartment::Ok) {
        KTRead::Clear(bitmap);
        return false;
    }
    return true;
}

// Rounds a row up to whole 32-bit units, as device-independent bitmaps store them: 5 pixels of 24
// bits are 120 bits, (120 + 31) / 32 is 4 units, so 16 bytes.
uint32_t AlignedRow(uint64_t bits)
{
    return uint32_t((bits + 31) / 32 * 4);
}

} // namespace

KTPictureImport::KTPictureImport(const QRectF& pageRect)
    : KTDisplayImport(pageRect)
{
    mContentClassName = QStringLiteral("VNImageElement");
    mToolBarShownWhenLocked = false;
}

// The caller's image is assigned at the very end, so a refused bitmap leaves it unchanged.
bool KTPictureImport::Decode(Compartment& bitmap, QImage& image)
{
    const int32_t width = KTRead::IntOr(bitmap, KtBitmapWidth, 0);
    const int32_t height = KTRead::IntOr(bitmap, KtBitmapHeight, 0);
    // Stays 0 when the record is absent, which the range check below refuses.
    int16_t bitsPerPixel = 0;
    KTRead::Short(bitmap, KtBitmapBitsPerPixel, bitsPerPixel);
    const uint32_t imageSize = UIntOr(bitmap, KtBitmapImageSize);
    const uint32_t coloursUsed = UIntOr(bitmap, KtBitmapColoursUsed);
    // Zero height is refused here because rows later divides the image size. The lower bound also
    // keeps the negation of a negative height from overflowing.
    if (width < 1 || width > MaximumSide || height == 0 || height < -MaximumSide || height > MaximumSide)
        return Refuse(QStringLiteral("a size of %1 x %2").arg(width).arg(height));
    if (bitsPerPixel < 1 || bitsPerPixel > 32)
        return Refuse(QStringLiteral("%1 bits per pixel").arg(bitsPerPixel));
    const bool packed = bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8;
    if (packed && coloursUsed > (1u << bitsPerPixel))
        return Refuse(QStringLiteral("%1 colours at %2 bits per pixel").arg(coloursUsed).arg(bitsPerPixel));
    const uint32_t rows = uint32_t(height < 0 ? -height : height);
    // A count of 0 stands for the full table: 16 colours at 4 bits per pixel. Depths above 8 bits
    // have no table, and colours > 0 marks the indexed case from here on.
    const uint32_t colours = packed ? (coloursUsed == 0 ? 1u << bitsPerPixel : coloursUsed) : 0;

    QVector<QRgb> table;
    if (colours > 0) {
        std::vector<uint8_t> entries;
        // The limit refuses a longer table and the size test a shorter one, so the loop can read
        // four bytes for each colour.
        if (!ReadBytes(bitmap, KtBitmapColourTable, uint64_t(colours) * 4, entries)
            || entries.size() != colours * 4)
            return Refuse(QStringLiteral("the table of %1 colours cannot be read").arg(colours));
        // Entries are stored blue, green, red and a fourth byte that is ignored.
        for (uint32_t i = 0; i < colours; ++i)
            table.append(qRgba(entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4], 255));
        // Indices beyond the table show black.
        while (table.size() < 256)
            table.append(qRgba(0, 0, 0, 255));
    }
    // Bits a pixel takes in the image: 24 for the depths without a format of their own.
    const uint32_t imageBits = colours > 0           ? uint32_t(bitsPerPixel)
        : (bitsPerPixel == 16 || bitsPerPixel == 32) ? uint32_t(bitsPerPixel)
                                                     : 24u;
    // The bytes a row's pixels really occupy, without padding: 5 pixels of 4 bits are 20 bits, so
    // 3 bytes.
    const uint64_t rowNeed = (uint64_t(width) * imageBits + 7) / 8;

    const uint32_t storedLength = UIntOr(bitmap, KtBitmapStoredLength);
    std::vector<uint8_t> stored;
    if (storedLength == 0 || !ReadBytes(bitmap, KtBitmapPixels, KtLargestPixelData, stored)
        || stored.size() < storedLength)
        return Refuse(QStringLiteral("the pixel data of %1 bytes cannot be read").arg(storedLength));
    // Drops bytes of the record beyond the stated length, so the size checks and the decoder see
    // just the pixel data.
    stored.resize(storedLength);
    const bool runLength = KTRead::IntOr(bitmap, KtBitmapRunLength, 0) != 0;

    std::vector<uint8_t> decoded;
    const uint8_t* pixels = stored.data();
    uint64_t stride = 0;
    if (runLength) {
        const uint32_t elementSize = bitsPerPixel >= 8 ? uint32_t(bitsPerPixel) / 8 : 1u;
        // An image size of 0 gives 0 bytes per row, which is refused below because rowNeed is at
        // least 1.
        const uint32_t bytesPerRow = imageSize / rows;
        // From 8 bits up an element is a whole pixel; below that several pixels share a byte, so
        // each byte of the row is an element. At 24 bits and width 5, a row has 5 elements of 3
        // bytes, and 16 bytes per row leave one byte of padding.
        const uint32_t elementsPerRow = bitsPerPixel >= 8 ? uint32_t(width) : bytesPerRow;
        if (uint64_t(bytesPerRow) < uint64_t(elementsPerRow) * elementSize || bytesPerRow < rowNeed)
            return Refuse(QStringLiteral("%1 bytes per row").arg(bytesPerRow));
        const uint64_t need = uint64_t(bytesPerRow) * rows;
        if (need > KtLargestPixelData)
            return Refuse(QStringLiteral("%1 bytes of pixels").arg(need));
        // Zero-filled, so bytes the decoder does not write have a defined value.
        decoded.assign(need, 0);
        RLECompressor coder(rows, elementsPerRow, bytesPerRow, elementSize);
        coder.SetCapacity(need);
        coder.Decompress(stored.size(), stored.data(), decoded.data());
        pixels = decoded.data();
        stride = bytesPerRow;
    } else {
        stride = AlignedRow(uint64_t(width) * imageBits);
        // Guarantees that the copy loop finds every row, the last one with its padding included.
        if (stored.size() < stride * rows)
            return Refuse(QStringLiteral("%1 bytes of pixels where %2 are needed")
                              .arg(stored.size())
                              .arg(stride * rows));
    }

    QImage::Format format = QImage::Format_RGB888;
    if (colours > 0)
        format = QImage::Format_Indexed8;
    else if (bitsPerPixel == 32)
        format = QImage::Format_RGB32;
    else if (bitsPerPixel == 16)
        format = QImage::Format_RGB555;
    QImage made(width, int(rows), format);
    if (made.isNull())
        return Refuse(QStringLiteral("no memory for %1 x %2 pixels").arg(width).arg(rows));
    if (colours > 0)
        made.setColorTable(table);
    for (uint32_t r = 0; r < rows; ++r) {
        // Rows of a positive height run bottom-up.
        const uint8_t* source = pixels + stride * (height > 0 ? rows - 1 - r : r);
        uchar* line = made.scanLine(int(r));
        if (colours > 0) {
            const uint32_t bits = uint32_t(bitsPerPixel);
            const uint32_t mask = (1u << bits) - 1;
            for (int32_t x = 0; x < width; ++x) {
                const uint64_t bit = uint64_t(x) * bits;
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts
                // at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, which is the low half.
                line[x] = uchar((source[bit / 8] >> (8 - bits - bit % 8)) & mask);
            }
        } else if (format == QImage::Format_RGB888) {
            for (int32_t x = 0; x < width; ++x) {
                // The bitmap stores blue first and Format_RGB888 red first, so the outer bytes
                // change places.
                line[x * 3] = source[x * 3 + 2];
                line[x * 3 + 1] = source[x * 3 + 1];
                line[x * 3 + 2] = source[x * 3];
            }
        } else if (format == QImage::Format_RGB32) {
            auto* out = reinterpret_cast<QRgb*>(line);
            for (int32_t x = 0; x < width; ++x)
                out[x] = 0xff000000u | qFromLittleEndian<quint32>(source + x * 4);
        } else {
            auto* out = reinterpret_cast<quint16*>(line);
            // Five bits per colour use 15 of the 16 bits; the top one is cleared.
            for (int32_t x = 0; x < width; ++x)
                out[x] = qFromLittleEndian<quint16>(source + x * 2) & 0x7fffu;
        }
    }
    image = made;
    return true;
}

void KTPictureImport::ReadDisplay(Compartment& display)
{
    mToolBarShownWhenLocked = false;
    std::unique_ptr<Compartment> bitmap = KTRead::Child(display, KtBitmapChild);
    if (!bitmap) {
        qDebug().noquote() << "KTPictureImport : a picture display without its bitmap";
        return;
    }
    QImage image;
    if (!Decode(*bitmap, image))
        return;
    const QString name = QStringLiteral("wbimage_%1.png").arg(KtPictureNumber.fetch_add(1));
    const QDir folder = GetContentFolder(ContentImages);
    QSaveFile file(folder.filePath(name));
    // The folder has to exist before the file is opened. QSaveFile writes to a temporary file and
    // puts it in place on commit, so a failed save leaves no partial PNG under this name.
    if (!folder.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG")
        || !file.commit()) {
        qWarning().noquote() << "KTPictureImport : cannot write" << folder.filePath(name)
                             << file.errorString();
        mProblems << ZResourceManager::GetString(KtPictureNotWrittenText) + QLatin1Char(' ') + name;
        return;
    }
    mFileName = name;
}

void KTPictureImport::WriteItems(QDomElement& page)
{
    VelmarinImportHelper::PictureItem item;
    item.SetRect(mPageRect);
    item.mFileName = mFileName;
    item.SetToolBarShownWhenLocked(false);
    item.Save(page);
}
