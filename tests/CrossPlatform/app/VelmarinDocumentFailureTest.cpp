/*
 * Drives saving and opening of an experiment into failures and checks what is left on the disk
 * afterwards. The saving tests put an old file in place, make the save fail through an injected
 * fault, a locked folder or a blocked main.xml, and compare the old bytes. The opening tests feed
 * broken or hostile archives to one document, calling Reset before each so that no entry of the
 * last one remains, and compare the staging folder and its surroundings with what is expected. The
 * last test opens a very large archive and counts its progress steps.
 */
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/support/archive/ArchiveFaultAt.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <unistd.h>

namespace {

class VelmarinDocumentFailureTest : public DocumentFixture
{
protected:
    QStringList FilesFolder() const
    {
        return QDir(mFiles).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Everything below the staging folder that is not one of its folders, by its name in it; a
    // link or a special file counts, whatever it points to.
    static QStringList LandedEntries(const QString& root)
    {
        // Paths are cut to their part below the root, the slash included in the cut, so they can
        // be compared with names in an archive.
        QStringList landed;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // isDir follows links, so a link to a folder would pass for a folder and be missed if
            // isSymLink were not asked first.
            if (info.isSymLink() || !info.isDir())
                landed << info.filePath().mid(root.size() + 1);
        }
        return landed;
    }

    // Every file below a folder with its bytes.
    static QMap<QString, QByteArray> Contents(const QString& folder)
    {
        QMap<QString, QByteArray> contents;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A folder gets a fixed placeholder for its bytes, so that even an empty folder that
            // appears or vanishes changes the map.
            contents.insert(path, QFileInfo(path).isDir() ? QByteArray("folder") : ReadFileBytes(path));
        }
        return contents;
    }
};

} // namespace

TEST_F(VelmarinDocumentFailureTest, FaultsWhileSavingLeaveTheOldFileAsItWas)
{
    ASSERT_TRUE(WriteFileBytes(Staged("data/a.cache"), QByteArray(1000, 'a')));
    ASSERT_TRUE(WriteFileBytes(Staged("videos/b.mp4"), QByteArray(1000, 'b')));
    Owner(3).mFiles = QStringList { "data/a.cache", "videos/b.mp4" };
    const QString path = mFiles + "/Lab.vlm";
    ASSERT_TRUE(WriteFileBytes(path, "old experiment"));
    // The archive gets three entries, main.xml and the two staged files, so AddEntry fails at 0, 1
    // and 2 in turn. Close and Commit use 3, the number of entries added by then. Only the failed
    // Commit is expected as FileSaveOpenException.
    const struct
    {
        ArchiveStep mStep;
        qint64 mIndex;
        bool mSaveOpen;
    } cases[] = { { ArchiveStep::AddEntry, 0, false }, { ArchiveStep::AddEntry, 1, false },
        { ArchiveStep::AddEntry, 2, false }, { ArchiveStep::Close, 3, false },
        { ArchiveStep::Commit, 3, true } };
    for (const auto& c : cases) {
        ArchiveFaultAt fault(c.mStep, c.mIndex, ENOSPC);
        // The document keeps a pointer to a fault that lives for one pass only. The next pass
        // replaces it, and after the loop it must be set to null before the document saves again.
        mDocument->SetArchiveFaults(&fault);
        mDocument->SetFilePath(path);
        if (c.mSaveOpen)
            EXPECT_THROW(mDocument->Save(), FileSaveOpenException);
        else
            EXPECT_THROW(mDocument->Save(), FileException);
        EXPECT_EQ(ReadFileBytes(path), QByteArray("old experiment"));
        EXPECT_EQ(FilesFolder(), QStringList { "Lab.vlm" });
        EXPECT_EQ(mDocument->GetFilePath(), path) << "a failed save keeps the path";
    }
    mDocument->SetArchiveFaults(nullptr);
    // The same document saves to the same path once the faults are gone, so the five failures have
    // left it usable.
    EXPECT_TRUE(mDocument->Save());
    EXPECT_NE(ReadFileBytes(path), QByteArray("old experiment"));
}

TEST_F(VelmarinDocumentFailureTest, AFolderThatRefusesTheNewFileGivesFileSaveOpenException)
{
    const QString folder = mFiles + "/locked";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Lab.vlm";
    ASSERT_TRUE(WriteFileBytes(path, "old experiment"));
    // The old file itself stays writable; what the folder refuses is a new file beside it.
    ASSERT_TRUE(
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
        // The super-user writes anyway; the system's own read-only folder still refuses.
        mDocument->SetFilePath(QStringLiteral("/proc/Lab.vlm"));
    } else {
        mDocument->SetFilePath(path);
    }
    EXPECT_THROW(mDocument->Save(), FileSaveOpenException);
    // Write permission is given back so that the temporary folder can be removed with its
    // contents.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old experiment"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "Lab.vlm" });
}

TEST_F(VelmarinDocumentFailureTest, AMainXmlThatCannotBeWrittenFailsTheSave)
{
    const QString path = mFiles + "/Lab.vlm";
    ASSERT_TRUE(WriteFileBytes(path, "old experiment"));
    // A folder takes the place of main.xml, so opening it for writing fails with EISDIR, for the
    // super-user too. No permissions have to be changed for this case.
    ASSERT_TRUE(QDir().mkpath(StagingRoot() + "/main.xml"));
    mDocument->SetFilePath(path);
    try {
        mDocument->Save();
        FAIL() << "saved without main.xml";
    } catch (const FileException& error) {
        EXPECT_EQ(error.mOrigin, FileError::System);
        EXPECT_EQ(error.mSystemErrorCode, EISDIR);
    }
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old experiment"));
}

TEST_F(VelmarinDocumentFailureTest, MainXmlThatDoesNotParseOrLacksItsHeaderFailsTheOpen)
{
    // The first input breaks off inside a tag, the second has another root element, the third has
    // no Header, and the fourth brings a document type declaration and no Header either.
    const QByteArray inputs[] = { "<KTProExperiment><Header", "<Other><Header/></Other>",
        "<KTProExperiment><Hardware/></KTProExperiment>",
        "<!DOCTYPE x [<!ENTITY a \"b\">]><KTProExperiment/>" };
    for (const QByteArray& mainXml : inputs) {
        const QString path = mFiles + "/bad.vlm";
        ASSERT_TRUE(WriteZipFixture(path, { { "main.xml", mainXml } }));
        mDocument->Reset();
        try {
            mDocument->Load(path, false, 0);
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
            // skip the remaining inputs.
            ADD_FAILURE() << mainXml.constData();
        } catch (const FileException& error) {
            EXPECT_EQ(error.mSystemErrorCode, FileError::MainXmlUnreadable);
        }
        EXPECT_TRUE(mDocument->IsUntitled());
    }
    // No main.xml at all: not read, and no later save may write over that file.
    const QString empty = mFiles + "/nothing.vlm";
    ASSERT_TRUE(WriteZipFixture(empty, { { "data/x.cache", "x" } }));
    mDocument->Reset();
    EXPECT_FALSE(mDocument->Load(empty, false, 0));
    EXPECT_TRUE(mDocument->IsUntitled());
    EXPECT_FALSE(mDocument->IsLoading());
}

// Every fixture of the corpus with the entries that land in the staging folder: links, special files
// and names that climb out or start at a root are left out, and nothing appears where those would
// have landed, beside the staging folder or at their absolute paths.
TEST_F(VelmarinDocumentFailureTest, HostileArchivesEndInSkippedEntriesOrFileExceptionAndTouchNothingBeside)
{
    const QString staging = StagingRoot();
    const QString programFolder = QFileInfo(staging).absolutePath();
    const QString sentinel = programFolder + "/sentinel";
    ASSERT_TRUE(QDir().mkpath(sentinel));
    ASSERT_TRUE(WriteFileBytes(sentinel + "/keep.txt", "keep"));
    // Taken once before the loop, so every fixture is compared with the same untouched state.
    const QMap<QString, QByteArray> before = Contents(sentinel);
    // Where the escaping entries name: the staging folder's parent and grandparent ("../escaped.txt"
    // from the data folder, "../../escaped.txt", a link "data" to "../.."), the absolute names
    // "/tmp/escaped.txt" and "\\server\escaped.txt", and beside the opened file.
    const QStringList outside = { programFolder + "/escaped.txt",
        QFileInfo(programFolder).absolutePath() + "/escaped.txt", QStringLiteral("/tmp/escaped.txt"),
        QStringLiteral("//server/escaped.txt"), mFiles + "/escaped.txt" };
    // Another program's file at one of those places stays as it was.
    QMap<QString, QDateTime> outsideBefore;
    // An invalid time stands for a place where no file was. The check in the loop reads isValid as
    // "existed before".
    for (const QString& path : outside)
        outsideBefore.insert(path, QFileInfo(path).exists() ? QFileInfo(path).lastModified() : QDateTime());

    struct Fixture
    {
        // False covers both ways an open can fail, by an exception or by returning false.
        bool mOpens;
        // The files that land in the staging folder, by their names in it.
        QStringList mLanded;
    };
    const QStringList mainXml = { QStringLiteral("main.xml") };
    QStringList many = mainXml;
    // With main.xml this makes 2001 names, the last being data/1999.
    for (int i = 0; i < 2000; ++i)
        many << QStringLiteral("data/%1").arg(i);
    const QMap<QString, Fixture> fixtures = {
        { "absolute.vlm", { true, mainXml } },
        { "bomb.vlm", { false, mainXml } },
        { "crc_damaged.vlm", { false, {} } },
        { "duplicate_names.vlm", { false, {} } },
        { "empty.vlm", { false, {} } },
        // An entry that needs a password fails the open.
        { "encrypted_flag.vlm", { false, {} } },
        { "folders.vlm", { true, mainXml } },
        { "huge_main_xml.vlm", { false, {} } },
        { "link.vlm", { true, { "data/escaped.txt", "main.xml" } } },
        { "lying_size.vlm", { false, mainXml } },
        { "main_xml_deep.vlm", { false, mainXml } },
        { "main_xml_entity.vlm", { false, mainXml } },
        { "main_xml_link.vlm", { false, {} } },
        { "main_xml_not_xml.vlm", { false, mainXml } },
        { "many_entries.vlm", { true, many } },
        // The workbook's pages are capped where the workbook reads them.
        { "many_pages.vlm", { true, mainXml } },
        { "no_central_directory.vlm", { false, {} } },
        { "no_header.vlm", { false, mainXml } },
        { "no_main_xml.vlm", { false, { "data/a.cache" } } },
        { "not_a_zip.vlm", { false, {} } },
        { "odd_names.vlm",
            { true, { "data/dot.cache", "data/double.cache", "data/\u00e9t\u00e9.cache", "main.xml" } } },
        { "special_file.vlm", { true, mainXml } },
        { "traversal.vlm", { true, mainXml } },
        { "truncated.vlm", { false, {} } },
        { "valid.vlm", { true, { "data/a.cache", "main.xml", "videos/m.mp4" } } },
    };

    ZArchiveLimits limits;
    // 8 << 20 is 8388608 bytes, or 8 MiB; the other limits keep their defaults.
    limits.mMaximumTotalBytes = 8 << 20;
    mDocument->SetOpenLimits(limits);
    // If the variable is not set, no fixture is found and the comparison of names at the end
    // fails, so the test cannot pass by doing nothing.
    const QString corpus = qEnvironmentVariable("VELMARIN_SOURCE_DIR") + "/fuzz/corpus/experiment_archive";
    QStringList seen;
    QDirIterator it(corpus, QDir::Files);
    while (it.hasNext()) {
        const QString fixture = it.next();
        const QString name = QFileInfo(fixture).fileName();
        SCOPED_TRACE(name.toStdString());
        seen << name;
        // Without this stop a fixture that has no row would be compared with a default one instead
        // of being reported as unknown.
        ASSERT_TRUE(fixtures.contains(name)) << "a fixture without its row";
        const QString path = mFiles + "/hostile.vlm";
        // QFile::copy does not overwrite, so the file of the previous pass has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(fixture, path));
        mDocument->Reset();
        // Stays false when Load throws, so an exception counts as not opened.
        bool opened = false;
        try {
            opened = mDocument->Load(path, false, 0);
        } catch (const FileException&) {
            EXPECT_TRUE(mDocument->IsUntitled());
        }
        EXPECT_EQ(opened, fixtures[name].mOpens) << name.toStdString();
        QStringList landed = LandedEntries(StagingRoot());
        // The iterator gives no fixed order, so both lists are sorted before they are compared.
        landed.sort();
        QStringList expected = fixtures[name].mLanded;
        expected.sort();
        EXPECT_EQ(landed, expected);
        EXPECT_EQ(Contents(sentinel), before);
        EXPECT_TRUE(QFileInfo(mFiles + "/hostile.vlm").exists());
        for (const QString& place : outside) {
            const QFileInfo info(place);
            // exists follows links and says no for a link whose target is missing, so isSymLink is
            // asked as well.
            EXPECT_EQ(info.exists() || info.isSymLink(), outsideBefore[place].isValid())
                << place.toStdString();
            if (info.exists())
                EXPECT_EQ(info.lastModified(), outsideBefore[place]) << place.toStdString();
        }
    }
    seen.sort();
    // Finds a row whose fixture is gone; the check inside the loop finds a fixture without a row.
    // The keys of a QMap are already sorted.
    EXPECT_EQ(seen, QStringList(fixtures.keys()));
}

TEST_F(VelmarinDocumentFailureTest, AHundredThousandTinyEntriesOpen)
{
    // In memory where the system has such a folder: the test is about the open, not the disk.
    QTemporaryDir memory(QStringLiteral("/dev/shm/velmarin-XXXXXX"));
    if (memory.isValid()) {
        // The fixture's document is let go before another is built on the folder in memory.
        mDocument.reset();
        ASSERT_TRUE(QDir().mkpath(memory.filePath("temp")));
        mDocument = std::make_unique<VelmarinDocument>(Services(), memory.filePath("temp"));
        // The replacement is a new object, so it has to be given its version here.
        mDocument->SetProgramVersion(ParseVersionText(QStringLiteral("2.10.8")));
    }
    const QString path = (memory.isValid() ? memory.path() : mFiles) + "/many.vlm";
    QString output;
    ASSERT_TRUE(RunInteropScript({ "many", path, "100000" }, output)) << output.toStdString();
    CountingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_EQ(ReadFileBytes(Staged("data/99999")), QByteArray("99999"));
    EXPECT_GT(workspace.mSteps, 100000) << "one step per entry";
    EXPECT_EQ(workspace.mOpen, 0);
    // The document works in a folder inside memory, which is deleted when this function ends, so
    // the document must go first.
    mDocument.reset();
}
