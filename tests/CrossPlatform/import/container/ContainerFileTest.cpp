/*
 * Runs ContainerFile against real files in a temporary folder, from opening and mark recognition
 * through reading, seeking, attaching, writing and truncating. Calls answer 0 or a status, while
 * Seek answers a position on the same return value, so the tests also pin when a status is kept
 * and when it is only returned. One test opens two files on a shared position to show that
 * read-ahead in one does not hide moves made by the other. The last test goes through Compartment
 * to check that scratch files leave nothing in the staging folder.
 */
#include "CrossPlatform/import/container/ContainerFile.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture object for each test, so each test starts with an empty folder,
// which QTemporaryDir removes with its contents at the end.
class ContainerFileTest : public ::testing::Test
{
protected:
    // The local QFile closes when the function returns, which flushes the bytes before the caller
    // opens the path. WriteOnly truncates, so repeated calls with the default name replace the
    // previous content.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("file.kqd"))
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir mFolder;
};

TEST_F(ContainerFileTest, OpeningForReadingSkipsTheMarkItRecognises)
{
    struct Case
    {
        QByteArray start;
        int32_t encoding;
        int64_t position;
    };
    // The byte arrays are given explicit lengths because their zero bytes would otherwise end the
    // literal early. The position is the length of the mark: FF FE gives 2, EF BB BF gives 3, no
    // mark gives 0.
    const Case cases[] = {
        { QByteArray("\xFF\xFE\x05\x00\x00\x00", 6), ContainerFile::Utf16LittleEndianMark, 2 },
        { QByteArray("\xFE\xFF\x05\x00\x00\x00", 6), ContainerFile::Utf16BigEndianMark, 2 },
        { QByteArray("\xEF\xBB\xBF\x05\x00\x00\x00", 7), ContainerFile::Utf8Mark, 3 },
        { QByteArray("\x05\x00\x00\x00\x07", 5), ContainerFile::NoMark, 0 },
        // Two bytes of the UTF-8 mark are no mark.
        { QByteArray("\xEF\xBB\x05\x00\x00", 5), ContainerFile::NoMark, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toHex().toStdString());
        ContainerFile file;
        ASSERT_EQ(file.Open(Write(c.start), false, false, false, 0, QString()), 0);
        EXPECT_EQ(file.GetEncoding(), c.encoding);
        EXPECT_EQ(file.GetBomLength(), int32_t(c.position));
        // A seek of 0 from the current position only reports where the file stands. It shows that
        // bytes read for the recognition but not part of a mark are given back: for EF BB 05 the
        // position is 0 and the next byte read is EF again.
        EXPECT_EQ(file.Seek(0, ContainerFile::FromCurrent), c.position);
        char next = 0;
        ASSERT_EQ(file.ReadBytes(&next, 1), 0);
        EXPECT_EQ(next, c.start.at(int(c.position)));
    }
}

TEST_F(ContainerFileTest, OpenFailuresMapToTheirStatus)
{
    ContainerFile missing;
    EXPECT_EQ(missing.Open(mFolder.filePath(QStringLiteral("none.kqd")), false, false, false, 0, QString()),
        ContainerFile::StatusNotFound);
    ContainerFile folder;
    EXPECT_EQ(folder.Open(mFolder.path(), false, false, false, 0, QString()), ContainerFile::StatusFailed);
    // The recognition reads three bytes.
    ContainerFile tiny;
    EXPECT_EQ(tiny.Open(Write(QByteArray("\x05\x00", 2)), false, false, false, 0, QString()),
        ContainerFile::StatusEndOfFile);
    // Root may open a file whatever its mode, so mode 0 would deny nothing and the check is left
    // out there.
    if (::geteuid() != 0) {
        const QString locked = Write(QByteArray(8, 0), QStringLiteral("locked.kqd"));
        ::chmod(QFile::encodeName(locked).constData(), 0);
        ContainerFile denied;
        EXPECT_EQ(denied.Open(locked, false, false, false, 0, QString()), ContainerFile::StatusAccessDenied);
    }
    // These codes are passed straight to the mapping, since a read-only file system or a device
    // error is hard to bring about in a test.
    EXPECT_EQ(ContainerFile::StatusFromSystemError(EROFS), ContainerFile::StatusWriteProtected);
    EXPECT_EQ(ContainerFile::StatusFromSystemError(EEXIST), ContainerFile::StatusExisted);
    EXPECT_EQ(ContainerFile::StatusFromSystemError(EIO), ContainerFile::StatusFailed);
}

TEST_F(ContainerFileTest, ReadStatusRules)
{
    ContainerFile file;
    ASSERT_EQ(
        file.Open(Write(QByteArray("\x01\x02\x03\x04\x05\x06", 6)), false, false, false, 0, QString()), 0);
    char buffer[8];
    uint32_t got = 99;
    // A read of nothing is refused without a status, and the next read works.
    EXPECT_EQ(file.ReadBytes(buffer, 0, &got), ContainerFile::StatusFailed);
    // The refusal is seen only in the return value. The stored status stays 0, which is why the
    // next read is not blocked by it.
    EXPECT_EQ(file.GetStatus(), 0);
    ASSERT_EQ(file.ReadBytes(buffer, 8, &got), 0);
    EXPECT_EQ(got, 6u); // a short read is no error
    // At the end: status 5, and from then on seeks answer it and do not move.
    EXPECT_EQ(file.ReadBytes(buffer, 1, &got), ContainerFile::StatusEndOfFile);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(file.Seek(0, ContainerFile::FromStart), ContainerFile::StatusEndOfFile);
    EXPECT_EQ(file.ReadBytes(buffer, 1, &got), ContainerFile::StatusEndOfFile);
    // The end-of-file status has to be cleared by hand before seeking works again. The position is
    // still 6, the file's length, because the refused seek to 0 did not move it.
    file.SetStatus(0);
    EXPECT_EQ(file.Seek(0, ContainerFile::FromCurrent), 6);
    EXPECT_EQ(file.Seek(2, ContainerFile::FromStart), 2);
    // A value cut by the end of the file is an end of file, and the value stays.
    EXPECT_EQ(file.Seek(4, ContainerFile::FromStart), 4);
    uint32_t value = 7;
    // From position 4 only two of the six bytes are left, and a 32-bit value needs four. Unlike
    // ReadBytes, which accepts a short read, the typed read takes the whole value or none of it.
    EXPECT_EQ(file.ReadUInt32(value), ContainerFile::StatusEndOfFile);
    EXPECT_EQ(value, 7u);
}

TEST_F(ContainerFileTest, AttachedFilesShareOnePositionThroughTheirReadAhead)
{
    // The pattern repeats every 251 bytes, which shares no factor with power-of-two buffer sizes,
    // so a read that is off by a whole buffer still gives a different byte.
    QByteArray bytes(200000, 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    bytes[100] = char(0xFE);
    bytes[101] = char(0xFF);
    ContainerFile first;
    ASSERT_EQ(first.Open(Write(bytes), false, false, false, 0, QString()), 0);
    // Sequential reads fill the read-ahead of the first file.
    char buffer[16];
    uint32_t got = 0;
    ASSERT_EQ(first.ReadBytes(buffer, 10, &got), 0);
    ASSERT_EQ(first.ReadBytes(buffer, 10, &got), 0);
    // Reading ahead can carry the descriptor past the 20 bytes handed out. The attached file must
    // nevertheless start at 100, the position the first file reports.
    ASSERT_EQ(first.Seek(100, ContainerFile::FromStart), 100);
    ContainerFile second;
    ASSERT_EQ(second.Attach(first), 0);
    EXPECT_TRUE(second.HasBom()); // FE FF at the shared position
    EXPECT_EQ(second.GetEncoding(), ContainerFile::Utf16BigEndianMark);
    ASSERT_EQ(second.ReadBytes(buffer, 4, &got), 0);
    // The mark takes offsets 100 and 101, so the data starts at 102. Four bytes bring the shared
    // position to 106, where the first file goes on.
    EXPECT_EQ(uchar(buffer[0]), 102 % 251);
    // The second moved the shared position; the first reads on from there.
    ASSERT_EQ(first.ReadBytes(buffer, 1, &got), 0);
    EXPECT_EQ(uchar(buffer[0]), 106 % 251);
    ASSERT_EQ(first.ReadBytes(buffer, 1, &got), 0);
    ASSERT_EQ(second.Seek(150000, ContainerFile::FromStart), 150000);
    // The first file last read offset 107 and may hold the bytes after it. It has to drop them and
    // follow the second file's seek; stale read-ahead would give the byte of offset 108 instead.
    ASSERT_EQ(first.ReadBytes(buffer, 1, &got), 0);
    EXPECT_EQ(uchar(buffer[0]), 150000 % 251);
    // Each closes its own descriptor.
    EXPECT_EQ(first.Close(), 0);
    ASSERT_EQ(second.ReadBytes(buffer, 1, &got), 0);
    EXPECT_EQ(uchar(buffer[0]), 150001 % 251);
}

TEST_F(ContainerFileTest, WritingMarksValuesAndTruncating)
{
    const QString path = mFolder.filePath(QStringLiteral("written.kqd"));
    {
        ContainerFile file;
        ASSERT_EQ(file.Open(path, true, true, true, ContainerFile::Utf8Mark, QString()), 0);
        EXPECT_EQ(file.GetBomLength(), 3);
        // Values are stored low byte first, so 0x04030201 becomes 01 02 03 04.
        EXPECT_EQ(file.WriteUInt32(0x04030201u), 0);
        EXPECT_EQ(file.WriteUInt16(0x0605u), 0);
        EXPECT_EQ(file.WriteBytes("\x07\x08", 2), 0);
        EXPECT_EQ(file.WriteBytes("x", 0), ContainerFile::StatusFailed);
        EXPECT_EQ(file.GetStatus(), 0);
        // The file holds 3 bytes of mark, 4 and 2 of values and 2 of raw bytes, 11 in all. Cutting
        // at 8 counts the mark and keeps just the low byte, 05, of the 16-bit value.
        EXPECT_EQ(file.Truncate(8), 0);
        EXPECT_EQ(file.GetSize(), 8u);
        EXPECT_EQ(file.Close(), 0);
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\xEF\xBB\xBF\x01\x02\x03\x04\x05", 8));
}

// Hidden and system files are listed too, so that a leftover with such a name is not missed.
// Folders are not listed, so the staging subfolders do not count as leftovers.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

TEST_F(ContainerFileTest, ScratchCompartmentsHaveFilesOfTheirOwnThatLeaveNothingBehind)
{
    // The staging folder is moved into the temporary folder before any scratch compartment is
    // made, otherwise FilesBelow would search a place where they are not created.
    SetStagingDir(QDir(mFolder.path()));
    CreateStagingSubfolders();
    auto first = std::make_unique<Compartment>();
    auto second = std::make_unique<Compartment>();
    ASSERT_EQ(first->CreateScratch(1), 0);
    ASSERT_EQ(second->CreateScratch(2), 0);
    const QString firstPath = first->GetFile()->GetPath();
    const QString secondPath = second->GetFile()->GetPath();
    EXPECT_NE(firstPath, secondPath);
    EXPECT_TRUE(firstPath.startsWith(mFolder.path()));
    // Nothing of them can be found or replaced by name, not even while they are open.
    EXPECT_FALSE(QFileInfo::exists(firstPath));
    EXPECT_TRUE(FilesBelow(mFolder.path()).isEmpty());
    // Both compartments use id 1 with different values, so storage shared between them would show
    // as 11 where 22 is expected.
    ASSERT_EQ(first->PutInt32(1, 11), 0);
    ASSERT_EQ(second->PutInt32(1, 22), 0);
    // Destroying the first while the second is still in use checks that the cleanup of one does
    // not touch the other's file.
    first.reset();
    ASSERT_EQ(second->PutInt32(2, 33), 0);
    int32_t value = 0;
    ASSERT_EQ(second->GetInt32(1, value), 0);
    EXPECT_EQ(value, 22);
    ASSERT_EQ(second->GetInt32(2, value), 0);
    EXPECT_EQ(value, 33);
    second.reset();
    EXPECT_TRUE(FilesBelow(mFolder.path()).isEmpty());
}

} // namespace
