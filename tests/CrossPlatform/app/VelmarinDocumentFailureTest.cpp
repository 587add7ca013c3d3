#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/support/archive/ArchiveFaultAt.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

    // Every file below a folder with its bytes.
    static QMap<QString, QByteArray> Contents(const QString& folder)
    {
        QMap<QString, QByteArray> contents;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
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
    EXPECT_TRUE(mDocument->Save());
    EXPECT_NE(ReadFileBytes(path), QByteArray("old experiment"));
}

TEST_F(VelmarinDocumentFailureTest, AFolderThatRefusesTheNewFileGivesFileSaveOpenException)
{
    const QString folder = mFiles + "/locked";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Lab.vlm";
    ASSERT_TRUE(WriteFileBytes(path, "old experiment"));
    ASSERT_TRUE(
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
        // The super-user writes anyway; the system's own read-only folder still refuses.
        mDocument->SetFilePath(QStringLiteral("/proc/Lab.vlm"));
    } else {
        mDocument->SetFilePath(path);
    }
    EXPECT_THROW(mDocument->Save(), FileSaveOpenException);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old experiment"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "Lab.vlm" });
}

TEST_F(VelmarinDocumentFailureTest, AMainXmlThatCannotBeWrittenFailsTheSave)
{
    const QString path = mFiles + "/Lab.vlm";
    ASSERT_TRUE(WriteFileBytes(path, "old experiment"));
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
    const QByteArray inputs[] = { "<KTProExperiment><Header", "<Other><Header/></Other>",
        "<KTProExperiment><Hardware/></KTProExperiment>",
        "<!DOCTYPE x [<!ENTITY a \"b\">]><KTProExperiment/>" };
    for (const QByteArray& mainXml : inputs) {
        const QString path = mFiles + "/bad.vlm";
        ASSERT_TRUE(WriteZipFixture(path, { { "main.xml", mainXml } }));
        mDocument->Reset();
        try {
            mDocument->Load(path, false, 0);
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

TEST_F(VelmarinDocumentFailureTest, HostileArchivesEndInSkippedEntriesOrFileExceptionAndTouchNothingBeside)
{
    const QString programFolder = QFileInfo(StagingRoot()).absolutePath();
    const QString sentinel = programFolder + "/sentinel";
    ASSERT_TRUE(QDir().mkpath(sentinel));
    ASSERT_TRUE(WriteFileBytes(sentinel + "/keep.txt", "keep"));
    const QMap<QString, QByteArray> before = Contents(sentinel);

    ZArchiveLimits limits;
    limits.mMaximumTotalBytes = 8 << 20;
    mDocument->SetOpenLimits(limits);
    const QString corpus = qEnvironmentVariable("VELMARIN_SOURCE_DIR") + "/fuzz/corpus/experiment_archive";
    QDirIterator it(corpus, QDir::Files);
    int opened = 0;
    int failed = 0;
    while (it.hasNext()) {
        const QString fixture = it.next();
        const QString path = mFiles + "/hostile.vlm";
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(fixture, path));
        mDocument->Reset();
        try {
            if (mDocument->Load(path, false, 0))
                ++opened;
            else
                ++failed;
        } catch (const FileException&) {
            ++failed;
            EXPECT_TRUE(mDocument->IsUntitled()) << fixture.toStdString();
        }
        EXPECT_EQ(Contents(sentinel), before) << fixture.toStdString();
        EXPECT_TRUE(QFileInfo(mFiles + "/hostile.vlm").exists());
        EXPECT_FALSE(QFileInfo::exists(mFiles + "/escaped.txt")) << fixture.toStdString();
    }
    EXPECT_GT(opened + failed, 10);
    EXPECT_GT(failed, 5);
}

TEST_F(VelmarinDocumentFailureTest, AHundredThousandTinyEntriesOpen)
{
    // In memory where the system has such a folder: the test is about the open, not the disk.
    QTemporaryDir memory(QStringLiteral("/dev/shm/velmarin-XXXXXX"));
    if (memory.isValid()) {
        mDocument.reset();
        ASSERT_TRUE(QDir().mkpath(memory.filePath("temp")));
        mDocument = std::make_unique<VelmarinDocument>(Services(), memory.filePath("temp"));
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
    mDocument.reset();
}
