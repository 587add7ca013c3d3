// Build tool: renders the SVG sources of the program's pictures into the files the program loads, as
// resources/Images/src/Images.txt lists them (icons with several sizes, PNG, JPEG, animated GIF, or the
// SVG itself), into each output folder.
// Usage: RenderImages LIST SOURCE_FOLDER OUTPUT_FOLDER...
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>
#include <QVector>

#include <cstdio>

namespace {

// One line of the list, its fields kept as text. The size is parsed in Produce, since its form
// depends on the file name's suffix; the line number serves the error messages.
struct Entry
{
    QString mFileName;
    QString mSource;
    QString mSize;
    int mLine = 0;
};

void Fail(const QString& message)
{
    std::fprintf(stderr, "RenderImages: %s\n", qPrintable(message));
}

// Appends one entry per line that has content and stops at the first malformed line. Fields are
// split at spaces, so neither a file name nor a source can contain one.
bool ReadList(const QString& path, QVector<Entry>& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Fail(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // true position in the file.
        ++number;
        // Keeps the text before the first '#', so a comment may also follow an entry on the same
        // line.
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields.size() > 3) {
            Fail(QStringLiteral("%1:%2: expected a file name, a source and maybe a size")
                     .arg(path)
                     .arg(number));
            return false;
        }
        // value(2) gives an empty string when the size is left out, which the size parsers take as
        // a request for their defaults.
        entries.append({ fields[0], fields[1], fields.value(2), number });
    }
    return true;
}

// Draws the picture stretched to the whole of size on a transparent ground, turned clockwise by
// turn degrees. The result is ARGB32 with plain, not premultiplied, colours, which the callers
// that read pixels as QRgb depend on.
QImage Render(QSvgRenderer& svg, const QSize& size, qreal turn = 0)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (turn != 0) {
        // Turns about the centre instead of the top left corner: the painter applies the last
        // transform first, so a point is moved to the origin, rotated and moved back.
        painter.translate(size.width() / 2.0, size.height() / 2.0);
        painter.rotate(turn);
        painter.translate(-size.width() / 2.0, -size.height() / 2.0);
    }
    svg.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// One icon image as a device-independent bitmap: 32-bit colour bottom-up, then the transparency mask.
QByteArray IconBitmap(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    // Mask rows hold one bit per pixel and are padded to a multiple of four bytes: a width of 48
    // gives (79 / 32) * 4 = 8 bytes, of which 6 carry pixels.
    const int maskRow = ((w + 31) / 32) * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The 40-byte bitmap header. Its height is doubled because it covers the colour rows and the
    // mask rows together, although the picture is h pixels high.
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(w * h * 4 + maskRow * h) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                << quint8(qAlpha(row[x]));
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskRow, '\0');
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel is the highest bit: pixel 10 sets 0x80 >> 2 = 0x20 in byte 1. A
            // set bit marks a fully transparent pixel; partly transparent ones rely on their alpha
            // byte.
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(mask.constData(), mask.size());
    }
    return bytes;
}

// Returns an empty array when the image cannot be encoded. JPEG gets quality 95; -1 leaves other
// formats at their default.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format, qstrcmp(format, "JPEG") == 0 ? 95 : -1) ? bytes : QByteArray();
}

// An icon file with one image per size; the 256-pixel image is kept as PNG, as icon files do.
QByteArray IconFile(QSvgRenderer& svg, const QVector<int>& sizes)
{
    // The images are built before the directory is written, because each directory entry states
    // the length and the offset of its image.
    QVector<QByteArray> images;
    for (int size : sizes) {
        const QImage image = Render(svg, QSize(size, size));
        images.append(size >= 256 ? Encoded(image, "PNG") : IconBitmap(image));
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(sizes.size());
    // The first image follows the 6-byte header and one 16-byte entry per size. With four sizes it
    // starts at 70; if it is a 16-pixel bitmap of 40 + 1024 + 64 = 1128 bytes, the second starts
    // at 1198.
    quint32 offset = 6 + 16 * sizes.size();
    for (int i = 0; i < sizes.size(); ++i) {
        // The side is stored in one byte, where 0 stands for 256.
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(images[i].size()) << offset;
        offset += images[i].size();
    }
    for (const QByteArray& image : images)
        out.writeRawData(image.constData(), image.size());
    return bytes;
}

// LZW codes packed as GIF wants them: least significant bit first, in blocks of at most 255 bytes.
class GifCodeWriter
{
public:
    // Adds the code above the bits still waiting, then moves out whole bytes from the low end.
    // Code 256 in 9 bits gives byte 0x00 and leaves one bit, 1; code 5 in 9 bits then makes 1 | 5
    // << 1 = 0x0B. Fewer than 8 bits remain between calls, so codes of up to 12 bits fit the
    // 32-bit buffer.
    void Write(int code, int bits)
    {
        mBuffer |= quint32(code) << mBitCount;
        mBitCount += bits;
        while (mBitCount >= 8) {
            mBytes.append(char(mBuffer & 0xff));
            mBuffer >>= 8;
            mBitCount -= 8;
        }
    }
    // Call once, after the last Write: the leftover bits are flushed as a byte padded with zeros,
    // and the buffer is not reset. Each block starts with its length, so 300 bytes become blocks
    // of 255 and 45, and a zero length ends the sequence.
    QByteArray Blocks()
    {
        if (mBitCount > 0)
            mBytes.append(char(mBuffer & 0xff));
        QByteArray blocks;
        for (int i = 0; i < mBytes.size(); i += 255) {
            const QByteArray block = mBytes.mid(i, 255);
            blocks.append(char(block.size()));
            blocks.append(block);
        }
        blocks.append('\0');
        return blocks;
    }

private:
    QByteArray mBytes;
    quint32 mBuffer = 0;
    int mBitCount = 0;
};

// Compresses one frame's palette indices with LZW. Codes 0 to 255 are the indices themselves, 256
// clears the table, 257 ends the data, and sequences met on the way are numbered from 258.
QByteArray GifPixels(const QVector<uchar>& indices)
{
    const int minimum = 8;
    const int clear = 1 << minimum;
    GifCodeWriter writer;
    QHash<int, int> table;
    int bits = minimum + 1;
    int last = clear + 1;
    // The code of the sequence matched so far; -1 until the first pixel, so an empty frame writes
    // no pixel code.
    int current = -1;
    writer.Write(clear, bits);
    for (uchar index : indices) {
        if (current < 0) {
            current = index;
            continue;
        }
        // A known sequence plus one more index. The index takes the low 8 bits, so different pairs
        // cannot share a key.
        const int key = (current << 8) | index;
        const auto known = table.constFind(key);
        if (known != table.constEnd()) {
            current = known.value();
            continue;
        }
        writer.Write(current, bits);
        table.insert(key, ++last);
        // The width grows when the new code no longer fits, so adding code 512 moves from 9 to 10
        // bits. A decoder adds its entries one code later, and this timing keeps both at the same
        // width. GIF codes stop at 12 bits.
        if (last >= (1 << bits) && bits < 12)
            ++bits;
        // 4095 is the largest 12-bit code. The clear code goes out at the old width before the
        // width and table start again; the pending index below is kept and begins the next
        // sequence.
        if (last == 4095) {
            writer.Write(clear, bits);
            table.clear();
            bits = minimum + 1;
            last = clear + 1;
        }
        current = index;
    }
    if (current >= 0)
        writer.Write(current, bits);
    writer.Write(clear + 1, bits);
    // The image data starts with the minimum code size, ahead of the blocks.
    QByteArray bytes(1, char(minimum));
    return bytes + writer.Blocks();
}

// An endless animation of the source turned by an eighth of a turn per frame, 100 ms each; index 0 is
// the transparent colour.
QByteArray GifFile(QSvgRenderer& svg, const QSize& size)
{
    const int frames = 8;
    QVector<QImage> images;
    // Entry 0 is reserved for transparency and is not put into indexOf, so opaque black gets an
    // entry of its own.
    QVector<QRgb> colours { 0 };
    QHash<QRgb, int> indexOf;
    for (int f = 0; f < frames; ++f) {
        // All frames are rendered before anything is written, since they share one colour table
        // that precedes them in the file.
        images.append(Render(svg, size, 360.0 * f / frames));
        for (int y = 0; y < size.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(images.last().constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const QRgb colour = row[x] | 0xff000000;
                // GIF has no partial transparency: alpha 128 and above counts as opaque, the rest
                // as transparent. The table stops at 256 entries because an index is one byte.
                if (qAlpha(row[x]) >= 128 && !indexOf.contains(colour) && colours.size() < 256) {
                    indexOf.insert(colour, colours.size());
                    colours.append(colour);
                }
            }
        }
    }
    QByteArray bytes("GIF89a");
    // Append keeps the signature already in the array; WriteOnly would truncate it.
    QDataStream out(&bytes, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    // The flags 0xf7 announce a global table of 256 colours, so the loop below writes 256 entries,
    // with value(i) giving 0 past the colours found.
    out << quint16(size.width()) << quint16(size.height()) << quint8(0xf7) << quint8(0) << quint8(0);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = colours.value(i);
        out << quint8(qRed(colour)) << quint8(qGreen(colour)) << quint8(qBlue(colour));
    }
    // The looping extension with a count of 0, meaning endless. The length is passed explicitly
    // because the data contains zero bytes.
    out.writeRawData("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& image : images) {
        // The flags byte 0x09 marks a transparent index and asks for the frame to be cleared
        // before the next one; otherwise the earlier position would show through the transparent
        // pixels.
        out.writeRawData("\x21\xf9\x04\x09", 4);
        out << quint16(10) << quint8(0) << quint8(0);
        out << quint8(0x2c) << quint16(0) << quint16(0) << quint16(size.width()) << quint16(size.height())
            << quint8(0);
        QVector<uchar> indices;
        indices.reserve(size.width() * size.height());
        for (int y = 0; y < size.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                indices.append(qAlpha(row[x]) >= 128 ? uchar(indexOf.value(row[x] | 0xff000000, 0)) : 0);
        }
        const QByteArray pixels = GifPixels(indices);
        out.writeRawData(pixels.constData(), pixels.size());
    }
    out << quint8(0x3b);
    return bytes;
}

// Accepts one number for a square or "WIDTHxHEIGHT", each from 1 to 1024: "32" gives 32 by 32 and
// "64x48" gives 64 by 48. Empty text means 24 by 24. On false, size may hold a rejected value.
bool ParseSize(const QString& text, QSize& size)
{
    if (text.isEmpty()) {
        size = QSize(24, 24);
        return true;
    }
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = false;
    const int width = parts.value(0).toInt(&okWidth);
    const int height = parts.size() == 2 ? parts[1].toInt(&okHeight) : width;
    size = QSize(width, height);
    return okWidth && (parts.size() == 1 || okHeight) && parts.size() <= 2 && width > 0 && height > 0
        && width <= 1024 && height <= 1024;
}

// Reads a list such as "16,32,256", each size from 1 to 256. An empty part, as after a trailing
// comma, is an error, and sizes then keeps what was read before it.
bool ParseIconSizes(const QString& text, QVector<int>& sizes)
{
    sizes = { 16, 24, 32, 48 };
    if (text.isEmpty())
        return true;
    sizes.clear();
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int size = part.toInt(&ok);
        if (!ok || size <= 0 || size > 256)
            return false;
        sizes.append(size);
    }
    return true;
}

bool Produce(const Entry& entry, const QString& sourceFolder, QByteArray& bytes)
{
    const QString sourcePath = sourceFolder + QLatin1Char('/') + entry.mSource + QStringLiteral(".svg");
    const QString suffix = entry.mFileName.section(QLatin1Char('.'), -1).toLower();
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        Fail(
            QStringLiteral("line %1: no source %2 for %3").arg(entry.mLine).arg(sourcePath, entry.mFileName));
        return false;
    }
    const QByteArray svgText = source.readAll();
    QSvgRenderer svg(svgText);
    // Checked even for an SVG that is copied unchanged, so a broken source is reported for each
    // output format.
    if (!svg.isValid()) {
        Fail(QStringLiteral("line %1: %2 is no picture").arg(entry.mLine).arg(sourcePath));
        return false;
    }
    QSize size;
    QVector<int> iconSizes;
    if (suffix == QLatin1String("svg")) {
        bytes = svgText;
    } else if (suffix == QLatin1String("ico") && ParseIconSizes(entry.mSize, iconSizes)) {
        bytes = IconFile(svg, iconSizes);
    } else if (suffix == QLatin1String("ico") || !ParseSize(entry.mSize, size)) {
        Fail(QStringLiteral("line %1: bad size \"%2\"").arg(entry.mLine).arg(entry.mSize));
        return false;
    } else if (suffix == QLatin1String("gif")) {
        bytes = GifFile(svg, size);
    } else if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg")) {
        QImage image = Render(svg, size);
        if (suffix == QLatin1String("jpg")) {
            // JPEG has no transparency, so the picture is first laid over white.
            QImage opaque(size, QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter(&opaque).drawImage(0, 0, image);
            image = opaque;
        }
        bytes = Encoded(image, suffix == QLatin1String("jpg") ? "JPEG" : "PNG");
        if (bytes.isEmpty()) {
            Fail(QStringLiteral("line %1: cannot encode %2").arg(entry.mLine).arg(entry.mFileName));
            return false;
        }
    } else {
        Fail(QStringLiteral("line %1: no renderer for %2").arg(entry.mLine).arg(entry.mFileName));
        return false;
    }
    return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        Fail(QStringLiteral("cannot make the folder of %1").arg(path));
        return false;
    }
    QFile current(path);
    // A file that already has these bytes is left alone and keeps its modification time.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    current.close();
    // The data goes to a temporary file that replaces the target on commit, so a failed write
    // leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

// Returns 0 on success, 1 when something failed and 2 for too few arguments. A bad entry does not
// stop the ones after it, so one run reports the problems of the whole list.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        Fail(QStringLiteral("usage: RenderImages LIST SOURCE_FOLDER OUTPUT_FOLDER..."));
        return 2;
    }
    QVector<Entry> entries;
    if (!ReadList(args[1], entries))
        return 1;
    const QStringList outputs = args.mid(3);
    for (const QString& output : outputs) {
        if (!QDir().mkpath(output)) {
            Fail(QStringLiteral("cannot make %1").arg(output));
            return 1;
        }
    }
    QHash<QString, int> seen;
    bool ok = true;
    for (const Entry& entry : entries) {
        if (seen.contains(entry.mFileName)) {
            Fail(QStringLiteral("line %1: %2 already listed on line %3")
                     .arg(entry.mLine)
                     .arg(entry.mFileName)
                     .arg(seen.value(entry.mFileName)));
            ok = false;
            continue;
        }
        seen.insert(entry.mFileName, entry.mLine);
        // A name may lie in a sub-folder of the output ("Hardware/Voltage.png"), never outside it.
        const QString clean = QDir::cleanPath(entry.mFileName);
        // Cleaning first resolves inner steps: "a/../../b" becomes "../b" and is refused, while
        // "a/../b" becomes "b" and passes.
        if (QDir::isAbsolutePath(clean) || clean == QLatin1String("..")
            || clean.startsWith(QLatin1String("../"))) {
            Fail(QStringLiteral("line %1: %2 lies outside the output folder")
                     .arg(entry.mLine)
                     .arg(entry.mFileName));
            ok = false;
            continue;
        }
        QByteArray bytes;
        if (!Produce(entry, args[2], bytes)) {
            ok = false;
            continue;
        }
        // The bytes are produced once and written to each folder. WriteFile stands before && ok so
        // that an earlier failure does not skip the remaining folders.
        for (const QString& output : outputs)
            ok = WriteFile(output + QLatin1Char('/') + entry.mFileName, bytes) && ok;
    }
    return ok ? 0 : 1;
}
