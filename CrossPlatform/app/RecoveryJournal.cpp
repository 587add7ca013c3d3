/*
 * Appends framed chunks of new value bytes and main.xml to a file next to a recovery copy, and
 * later merges them into the copy's archive. Append writes a mark with the body's length, the
 * body, then a second mark with the same length; ReadJournal takes a chunk only when both marks
 * and lengths agree, so the two must change together. ReadJournal notes where the value bytes lie
 * instead of loading them, and both LastAppendTime and FoldInto rely on it. FoldInto builds the
 * merged archive inside RecoveryStore::Write, which puts the result over the copy, and deletes the
 * journal after that.
 */
#include "CrossPlatform/app/RecoveryJournal.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "framework/core/platform/ZZipArchive.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <limits>
#include <unistd.h>

namespace {

const QByteArray HeaderMagic("VRJ1");
const QByteArray ChunkMagic("VRJC");
const QByteArray ChunkEndMagic("VRJE");
// Magic, then the copy's size and time from CopyTag at 8 bytes each: 20 bytes in all.
constexpr qint64 HeaderBytes = 4 + 8 + 8;
// A mark and an 8-byte body length. One such frame stands before the body and one after it, so an
// append takes 24 bytes more than its body.
constexpr qint64 ChunkFrameBytes = 4 + 8;
// A name no experiment's entry reaches; a longer one is a damaged journal.
constexpr quint32 LongestName = 4096;
constexpr qint64 CopyBlockBytes = 1 << 20;

// Fixed widths in little-endian order keep the layout independent of the machine's own byte order;
// ReadInt64 and ReadInt32 are the inverse.
QByteArray Int64Bytes(qint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian<qint64>(value, bytes.data());
    return bytes;
}

QByteArray Int32Bytes(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// The copy a journal belongs to: its size and time as it lies in the store.
QByteArray CopyTag(const QString& copyPath)
{
    // The time counts in milliseconds, so even touching the copy's file without changing its
    // content detaches the journal from it.
    const QFileInfo info(copyPath);
    return Int64Bytes(info.size()) + Int64Bytes(info.lastModified().toMSecsSinceEpoch());
}

bool ReadExactly(QFile& file, qint64 count, QByteArray& bytes)
{
    bytes = file.read(count);
    return bytes.size() == count;
}

// ok carries through a run of reads: once it is false, later calls read nothing and return 0, so a
// caller may read several fields and test ok once.
qint64 ReadInt64(QFile& file, bool& ok)
{
    QByteArray bytes;
    ok = ok && ReadExactly(file, 8, bytes);
    return ok ? qFromLittleEndian<qint64>(bytes.constData()) : 0;
}

quint32 ReadInt32(QFile& file, bool& ok)
{
    QByteArray bytes;
    ok = ok && ReadExactly(file, 4, bytes);
    return ok ? qFromLittleEndian<quint32>(bytes.constData()) : 0;
}

// Copies count bytes from the source's position to the target's.
bool CopyBytes(QFile& source, QFile& target, qint64 count)
{
    // Works in blocks of at most 1 MiB, so a large range is not held in memory: 2.5 MiB takes
    // three rounds. A source that ends early gives false, and a count of 0 succeeds without a
    // read.
    while (count > 0) {
        const QByteArray block = source.read(std::min(count, CopyBlockBytes));
        if (block.isEmpty() || target.write(block) != block.size())
            return false;
        count -= block.size();
    }
    return true;
}

// Where a value file's bytes lie in the journal.
struct Piece
{
    // mFrom is the place in the value file, mAt the place of the same bytes in the journal.
    qint64 mFrom = 0;
    qint64 mLength = 0;
    qint64 mAt = 0;
};

struct Contents
{
    // Pieces stay in the order they were appended, under the entry name of their value file;
    // main.xml is that of the last whole append read.
    QMap<QString, QVector<Piece>> mPieces;
    QByteArray mMainXml;
};

// Reads the whole appends of the copy's journal; false when it belongs to another copy or has none.
bool ReadJournal(QFile& journal, const QString& copyPath, Contents& contents)
{
    QByteArray header;
    if (!ReadExactly(journal, HeaderBytes, header) || header.left(4) != HeaderMagic
        || header.mid(4) != CopyTag(copyPath))
        return false;
    const qint64 size = journal.size();
    while (journal.pos() + ChunkFrameBytes <= size) {
        QByteArray magic;
        bool ok = ReadExactly(journal, 4, magic) && magic == ChunkMagic;
        const qint64 length = ReadInt64(journal, ok);
        const qint64 start = journal.pos();
        // The length must leave room for the end frame within the file. This also keeps a damaged
        // length from sending the seek below outside it.
        if (!ok || length < 0 || length > size - start - ChunkFrameBytes)
            break;
        // An append a crash cut short has no end mark: it and what follows are not read.
        journal.seek(start + length);
        ok = ReadExactly(journal, 4, magic) && magic == ChunkEndMagic;
        // A failed read returns 0, which would equal a length of 0; the second test of ok catches
        // that case.
        if (!ok || ReadInt64(journal, ok) != length || !ok)
            break;
        // The end mark is confirmed, so reading goes back to the body: the range count, the
        // ranges, then main.xml.
        journal.seek(start);
        const quint32 ranges = ReadInt32(journal, ok);
        QMap<QString, QVector<Piece>> pieces;
        for (quint32 range = 0; ok && range < ranges; ++range) {
            const quint32 nameBytes = ReadInt32(journal, ok);
            QByteArray name;
            // The limit is tested before the read, so a damaged name length cannot ask for a huge
            // buffer.
            ok = ok && nameBytes <= LongestName && ReadExactly(journal, nameBytes, name);
            Piece piece;
            piece.mFrom = ReadInt64(journal, ok);
            piece.mLength = ReadInt64(journal, ok);
            piece.mAt = journal.pos();
            // A piece must end within its own body. Its bytes are skipped here, not read, so a
            // long journal costs little memory.
            ok = ok && piece.mFrom >= 0 && piece.mLength >= 0 && piece.mLength <= start + length - piece.mAt;
            if (ok) {
                pieces[QString::fromUtf8(name)].append(piece);
                journal.seek(piece.mAt + piece.mLength);
            }
        }
        const quint32 xmlBytes = ReadInt32(journal, ok);
        QByteArray xml;
        ok = ok && qint64(xmlBytes) <= start + length - journal.pos() && ReadExactly(journal, xmlBytes, xml);
        if (!ok) {
            qWarning().noquote() << "RecoveryJournal : an append of" << journal.fileName()
                                 << "is damaged; the journal is read up to it";
            break;
        }
        // Pieces are handed over only once the whole body has parsed, so a damaged append
        // contributes nothing, not even its first ranges.
        for (auto entry = pieces.cbegin(); entry != pieces.cend(); ++entry)
            contents.mPieces[entry.key()] += entry.value();
        contents.mMainXml = xml;
        journal.seek(start + length + ChunkFrameBytes);
    }
    // An append with an empty main.xml does not count as content: if no later one brings any, the
    // journal is treated as having no whole append.
    return !contents.mMainXml.isEmpty();
}

} // namespace

QString RecoveryJournal::PathFor(const QString& copyPath)
{
    return copyPath + QStringLiteral(".rows");
}

bool RecoveryJournal::Exists(const QString& copyPath)
{
    return QFileInfo(PathFor(copyPath)).isFile();
}

void RecoveryJournal::Remove(const QString& copyPath)
{
    const QString path = PathFor(copyPath);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "RecoveryJournal : could not delete" << path;
}

QDateTime RecoveryJournal::LastAppendTime(const QString& copyPath)
{
    QFile journal(PathFor(copyPath));
    Contents contents;
    if (!journal.open(QIODevice::ReadOnly) || !ReadJournal(journal, copyPath, contents))
        return QDateTime();
    // Appends carry no time of their own, so the file's modification time stands for it. Reading
    // the journal first makes sure that it belongs to this copy.
    return QFileInfo(journal).lastModified();
}

bool RecoveryJournal::Append(
    const QString& copyPath, const QVector<Range>& ranges, const QByteArray& mainXml, qint64* appended)
{
    if (appended)
        *appended = 0;
    // Without a copy there is nothing for the header's tag to name.
    if (!QFileInfo(copyPath).isFile())
        return false;
    QFile journal(PathFor(copyPath));
    if (!journal.open(QIODevice::ReadWrite)) {
        qWarning().noquote() << "RecoveryJournal : cannot open" << journal.fileName() << ":"
                             << journal.errorString();
        return false;
    }
    // A journal begun on another copy (or a damaged one) starts again.
    QByteArray header;
    if (!ReadExactly(journal, HeaderBytes, header) || header.left(4) != HeaderMagic
        || header.mid(4) != CopyTag(copyPath)) {
        journal.resize(0);
        journal.seek(0);
        if (journal.write(HeaderMagic + CopyTag(copyPath)) != HeaderBytes) {
            journal.resize(0);
            return false;
        }
    }
    // Everything from here on is cut off again if the append fails.
    const qint64 chunkStart = journal.size();
    journal.seek(chunkStart);
    // The body's length is needed before its bytes are written. One range of 64 bytes named with 5
    // letters and a main.xml of 200 bytes give 4 + 4 + 200 + 4 + 5 + 8 + 8 + 64 = 297, and 321
    // with both frames.
    qint64 length = 4 + 4 + mainXml.size();
    for (const Range& range : ranges)
        length += 4 + range.mName.toUtf8().size() + 8 + 8 + (range.mTo - range.mFrom);
    bool ok = journal.write(ChunkMagic + Int64Bytes(length) + Int32Bytes(quint32(ranges.size())))
        == ChunkFrameBytes + 4;
    for (const Range& range : ranges) {
        if (!ok)
            break;
        const QByteArray name = range.mName.toUtf8();
        QFile source(range.mSource);
        // The range is checked and the source opened and positioned before its fields are written.
        // A source shorter than mTo fails in CopyBytes, since the length already written would
        // otherwise not match the bytes.
        ok = range.mTo >= range.mFrom && source.open(QIODevice::ReadOnly) && source.seek(range.mFrom)
            && journal.write(Int32Bytes(quint32(name.size())) + name + Int64Bytes(range.mFrom)
                   + Int64Bytes(range.mTo - range.mFrom))
                == 4 + name.size() + 16
            && CopyBytes(source, journal, range.mTo - range.mFrom);
        if (!ok)
            qWarning().noquote() << "RecoveryJournal : the value file" << range.mSource
                                 << "did not give its bytes" << range.mFrom << "to" << range.mTo;
    }
    // The end mark comes last, as it is what makes the append whole for ReadJournal. flush() only
    // hands Qt's buffer to the system; fdatasync() waits until the data is on the disk, and
    // success is reported only then.
    ok = ok && journal.write(Int32Bytes(quint32(mainXml.size())) + mainXml) == 4 + mainXml.size()
        && journal.write(ChunkEndMagic + Int64Bytes(length)) == ChunkFrameBytes && journal.flush()
        && ::fdatasync(journal.handle()) == 0;
    if (!ok) {
        qWarning().noquote() << "RecoveryJournal : the append to" << journal.fileName()
                             << "was not written; it is left as it was";
        // Back to the size before this append: earlier appends stay, and a journal just begun
        // keeps its header.
        journal.resize(chunkStart);
        return false;
    }
    if (appended)
        *appended = length + 2 * ChunkFrameBytes;
    return true;
}

bool RecoveryJournal::FoldInto(RecoveryStore& store, const std::function<void(double)>& done)
{
    const QString copyPath = store.CopyPath();
    QFile journal(PathFor(copyPath));
    if (!journal.exists())
        return true;
    Contents contents;
    if (!journal.open(QIODevice::ReadOnly) || !ReadJournal(journal, copyPath, contents)) {
        qInfo().noquote() << "RecoveryJournal :" << journal.fileName()
                          << "belongs to no copy in the store or holds no whole append; deleted";
        journal.close();
        Remove(copyPath);
        return true;
    }
    // Everything the writer opens, the work folder included, is gone when it returns; only the
    // archive at path outlives it.
    const bool folded = store.Write([&](const QString& path) {
        ZZipArchive earlier;
        QTemporaryDir work(QFileInfo(copyPath).absolutePath() + QStringLiteral("/.fold-XXXXXX"));
        if (!work.isValid() || !earlier.OpenForReading(copyPath)
            || !earlier.BeginExtraction(work.path(), ZArchiveLimits()))
            return false;
        QFile mainXml(work.filePath(MainXmlName));
        if (!mainXml.open(QIODevice::WriteOnly)
            || mainXml.write(contents.mMainXml) != contents.mMainXml.size())
            return false;
        mainXml.close();
        // The grown files as the copy holds them, then their bytes from the journal at their places.
        QHash<QString, QString> grown;
        QSet<QString> earlierNames;
        for (qint64 index = 0; index < earlier.EntryCount(); ++index) {
            const QString name = earlier.EntryName(index);
            earlierNames.insert(name);
            QString unpacked;
            if (name != MainXmlName && contents.mPieces.contains(name)
                && earlier.ExtractEntry(index, std::numeric_limits<qint64>::max(), &unpacked)
                    == ZZipArchive::EntryResult::Written)
                grown.insert(name, unpacked);
        }
        int added = 0;
        for (auto entry = contents.mPieces.cbegin(); entry != contents.mPieces.cend(); ++entry) {
            // A file the copy lacks starts as a new one. The number rises even for files already
            // in grown, because the default is built before value() is called; the names only have
            // to differ.
            const QString target
                = grown.value(entry.key(), work.filePath(QStringLiteral("added-%1").arg(++added)));
            grown.insert(entry.key(), target);
            QFile file(target);
            // ReadWrite creates a missing file but keeps the content of an unpacked one, which
            // WriteOnly alone would truncate.
            if (!file.open(QIODevice::ReadWrite))
                return false;
            // In append order, so where pieces overlap the later one wins. A file of 100 bytes
            // with pieces [100, 164) and [164, 200) ends at 200 bytes.
            for (const Piece& piece : entry.value()) {
                if (!file.seek(piece.mFrom) || !journal.seek(piece.mAt)
                    || !CopyBytes(journal, file, piece.mLength))
                    return false;
            }
        }
        ZZipArchive folded;
        ZZipArchive::CloseWatch watch;
        watch.mProgress = done;
        folded.SetCloseWatch(watch);
        if (!folded.CreateBeside(path) || !folded.AddFile(MainXmlName, mainXml.fileName(), true))
            return false;
        for (qint64 index = 0; index < earlier.EntryCount(); ++index) {
            const QString name = earlier.EntryName(index);
            // These two kinds come from the journal's side; carrying them over as well would put
            // the same name into the archive twice.
            if (name == MainXmlName || grown.contains(name))
                continue;
            if (!folded.AddEntryFrom(earlier, name))
                return false;
        }
        // Stored, not compressed: a lesson's run is folded in seconds.
        for (auto entry = grown.cbegin(); entry != grown.cend(); ++entry) {
            if (!folded.AddFile(entry.key(), entry.value(), false))
                return false;
        }
        return folded.Close() && folded.Commit();
    });
    if (!folded) {
        qWarning().noquote() << "RecoveryJournal : the rows of" << journal.fileName()
                             << "could not be folded into the copy; both are kept";
        return false;
    }
    qInfo().noquote() << "RecoveryJournal : the recording's rows were folded into" << copyPath;
    // The journal goes only after the copy has been replaced. A crash in between leaves a journal
    // whose tag no longer fits the new copy, so its rows are not folded in a second time.
    journal.close();
    Remove(copyPath);
    return true;
}
