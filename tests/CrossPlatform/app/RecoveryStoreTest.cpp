#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/RecoveryCopyWriter.h"
#include "framework/core/ui/ZAskButton.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

const QString OfferId = QString::fromLatin1(RecoveryStore::OfferQuestionId);
const QString DamagedId = QString::fromLatin1(RecoveryStore::DamagedQuestionId);

class RecoveryStoreTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DocumentFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        mStoreFolder = mFolder.filePath(QStringLiteral("user data/Recovery"));
    }

    // Writes the open experiment as the program does: the document's copy into the store's file.
    bool WriteDocumentCopy(RecoveryStore& store)
    {
        return store.Write([this](const QString& path) {
            mDocument->WriteCopyTo(path);
            return true;
        });
    }

    QStringList StoreFiles() const { return QDir(mStoreFolder).entryList(QDir::Files | QDir::Hidden); }

    QString mStoreFolder;
};

TEST_F(RecoveryStoreTest, ACopyOfTheModifiedExperimentIsOfferedAndOpensAsItWas)
{
    CountingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    mDocument->SetMainWindow(&workspace);
    ASSERT_TRUE(WriteFileBytes(Staged("data/run 1.cache"), QByteArray(300000, 'c')));
    Owner(3).mFiles = QStringList { "data/run 1.cache" };
    mDocument->SetFilePath(mFiles + "/Lab 3.vlm");

    RecoveryStore store(mStoreFolder);
    EXPECT_FALSE(store.HasCopy());
    ASSERT_TRUE(WriteDocumentCopy(store));
    // The copy leaves the document and the window as they were: no progress, no file, no main.xml.
    EXPECT_EQ(workspace.mShown, 0);
    EXPECT_EQ(workspace.mSteps, 0);
    EXPECT_EQ(mDocument->GetFilePath(), mFiles + "/Lab 3.vlm");
    EXPECT_FALSE(QFileInfo::exists(mFiles + "/Lab 3.vlm"));
    EXPECT_FALSE(QFileInfo::exists(Staged("main.xml")));
    EXPECT_EQ(StoreFiles(), QStringList { QFileInfo(store.CopyPath()).fileName() })
        << "nothing left beside it";

    // Next start: the copy is offered with the time it was written and opens with its sections and data.
    ASSERT_TRUE(store.CopyTime().isValid());
    const QString clock = store.CopyTime().toString("HH:mm");
    mDocument->Reset();
    mJournal.clear();
    QString offered;
    {
        ScriptedAsker asker;
        asker.Answer(OfferId, ZAskButton::Yes);
        offered = RecoveryStore(mStoreFolder).Offer();
        ASSERT_EQ(asker.RequestsOf(OfferId).size(), 1);
        EXPECT_EQ(asker.RequestsOf(OfferId).front().mText,
            "Velmarin did not end normally. Open the experiment as it was at " + clock + "?");
        EXPECT_EQ(asker.RequestsOf(OfferId).front().mQuestion.mEscapeButton, ZAskButton::No);
    }
    ASSERT_EQ(offered, store.CopyPath());
    ASSERT_TRUE(mDocument->Load(offered, false, 0));
    EXPECT_TRUE(mJournal.contains("load DataRepository"));
    EXPECT_EQ(Owner(3).mLoaded, "DataRepository");
    EXPECT_EQ(ReadFileBytes(Staged("data/run 1.cache")), QByteArray(300000, 'c'));
    // An accepted copy stays until the program ends normally, so a second crash loses nothing either.
    EXPECT_TRUE(store.HasCopy());
    store.Discard();
    EXPECT_FALSE(store.HasCopy());
    EXPECT_TRUE(StoreFiles().isEmpty());
}

TEST_F(RecoveryStoreTest, ADeclinedCopyIsDeletedAndWithoutOneNothingIsAsked)
{
    RecoveryStore store(mStoreFolder);
    ASSERT_TRUE(WriteDocumentCopy(store));
    {
        ScriptedAsker asker;
        asker.Answer(OfferId, ZAskButton::No);
        EXPECT_TRUE(store.Offer().isEmpty());
    }
    EXPECT_FALSE(store.HasCopy());
    // The scripted asker fails on any question nobody scripted.
    ScriptedAsker asker;
    EXPECT_TRUE(store.Offer().isEmpty());
    EXPECT_TRUE(asker.Requests().isEmpty());
}

TEST_F(RecoveryStoreTest, AFailedWriteKeepsThePreviousCopyWhole)
{
    RecoveryStore store(mStoreFolder);
    ASSERT_TRUE(WriteDocumentCopy(store));
    const QByteArray previous = ReadFileBytes(store.CopyPath());
    ASSERT_FALSE(previous.isEmpty());

    // A writer that stops half-way, and one that throws as the document's copy does on a full disc.
    EXPECT_FALSE(store.Write([](const QString& path) {
        WriteFileBytes(path, QByteArray(100, 'x'));
        return false;
    }));
    EXPECT_EQ(ReadFileBytes(store.CopyPath()), previous);
    EXPECT_FALSE(store.Write([](const QString& path) -> bool {
        WriteFileBytes(path, QByteArray(100, 'x'));
        throw FileException(FileError::FromErrno(ENOSPC, path));
    }));
    EXPECT_EQ(ReadFileBytes(store.CopyPath()), previous);
    EXPECT_EQ(StoreFiles(), QStringList { QFileInfo(store.CopyPath()).fileName() });

    // A folder that cannot be made leaves nothing and says so.
    ASSERT_TRUE(QDir(mStoreFolder).removeRecursively());
    ASSERT_TRUE(WriteFileBytes(mStoreFolder, "a file where the folder belongs"));
    EXPECT_FALSE(WriteDocumentCopy(store));
    EXPECT_FALSE(store.HasCopy());
}

TEST_F(RecoveryStoreTest, ADamagedCopyIsRefusedWithAWordAndDeleted)
{
    struct Case
    {
        const char* mName;
        QByteArray mBytes;
        bool mZip;
    };
    const Case cases[] = {
        { "empty", QByteArray(), false },
        { "cut short", QByteArray(), true },
        { "not an archive", QByteArray(4000, 'g'), false },
        { "an archive without main.xml", QByteArray("values"), true },
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.mName);
        RecoveryStore store(mStoreFolder);
        if (damaged.mZip) {
            ASSERT_TRUE(WriteDocumentCopy(store));
            QByteArray bytes = ReadFileBytes(store.CopyPath());
            bytes.chop(bytes.size() / 2);
            if (damaged.mBytes.isEmpty())
                ASSERT_TRUE(WriteFileBytes(store.CopyPath(), bytes));
            else
                ASSERT_TRUE(WriteZipFixture(store.CopyPath(), { { "data/run 1.cache", damaged.mBytes } }));
        } else {
            ASSERT_TRUE(QDir().mkpath(mStoreFolder));
            ASSERT_TRUE(WriteFileBytes(store.CopyPath(), damaged.mBytes));
        }
        ASSERT_TRUE(store.HasCopy());
        ScriptedAsker asker;
        asker.Answer(DamagedId, ZAskButton::Ok);
        EXPECT_TRUE(store.Offer().isEmpty());
        ASSERT_EQ(asker.RequestsOf(DamagedId).size(), 1);
        EXPECT_EQ(asker.RequestsOf(DamagedId).front().mText,
            "The recovery copy of the last experiment is damaged and cannot be opened; it has been deleted.");
        EXPECT_TRUE(asker.RequestsOf(OfferId).isEmpty());
        EXPECT_FALSE(store.HasCopy());
    }
}

} // namespace

// Windows that run at once each keep a copy of their own; a window that did not end normally leaves
// its copy and its lock, and the next windows to start take those slots first, removing the
// temporary files that writes cut short left in the free ones.
TEST_F(RecoveryStoreTest, EachWindowKeepsItsOwnCopyAndTheCopiesLeftBehindAreClaimedFirst)
{
    RecoveryStore first = RecoveryStore::Claim(mStoreFolder);
    RecoveryStore second = RecoveryStore::Claim(mStoreFolder);
    ASSERT_TRUE(first.IsClaimed());
    ASSERT_TRUE(second.IsClaimed());
    EXPECT_EQ(first.Slot(), 1);
    EXPECT_EQ(second.Slot(), 2);
    EXPECT_NE(first.CopyPath(), second.CopyPath());
    // The first window's copy keeps the name a single window's copy had.
    EXPECT_EQ(first.CopyPath(), RecoveryStore(mStoreFolder).CopyPath());
    ASSERT_TRUE(WriteDocumentCopy(first));
    ASSERT_TRUE(WriteDocumentCopy(second));

    // A third window, killed as it wrote: its lock names a process that no longer runs, and the
    // temporary files of its write stay: the copy, the archive's and main.xml's beside it, and an
    // earlier version's main.xml.
    const QString thirdCopy = RecoveryStore(mStoreFolder, 3).CopyPath();
    const QString thirdPart = QFileInfo(thirdCopy).fileName() + ".part";
    const QStringList leftovers = { thirdPart, "." + thirdPart + ".Ab12Cd.part",
        "." + thirdPart + ".main-Xy34Zw.xml", "main-Qr56St.xml" };
    for (const QString& name : leftovers)
        ASSERT_TRUE(WriteFileBytes(mStoreFolder + "/" + name, QByteArray(5000, 'p')));
    ASSERT_TRUE(WriteFileBytes(mStoreFolder + "/Running/window-3.lock", "2147483000\nVelmarin\n\n"));
    // Both running windows are killed too: their copies stay; their locks go with their processes.
    first = RecoveryStore(mStoreFolder, 0);
    second = RecoveryStore(mStoreFolder, 0);

    RecoveryStore again = RecoveryStore::Claim(mStoreFolder);
    RecoveryStore other = RecoveryStore::Claim(mStoreFolder);
    RecoveryStore fresh = RecoveryStore::Claim(mStoreFolder);
    EXPECT_EQ(again.Slot(), 1);
    EXPECT_TRUE(again.HasCopy());
    EXPECT_EQ(other.Slot(), 2);
    EXPECT_TRUE(other.HasCopy());
    EXPECT_EQ(fresh.Slot(), 3);
    EXPECT_FALSE(fresh.HasCopy());
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(mStoreFolder + "/" + name)) << name.toStdString();
    QStringList copies { QFileInfo(again.CopyPath()).fileName(), QFileInfo(other.CopyPath()).fileName() };
    copies.sort();
    EXPECT_EQ(StoreFiles(), copies);
}

// A copy is written only when the experiment changed since the last one, and a file that has not
// changed is taken from the last copy as it is stored there; the copy opens whole all the same.
TEST_F(RecoveryStoreTest, AnUnchangedExperimentIsNotCopiedAgainAndUnchangedFilesAreNotCompressedAgain)
{
    const QByteArray values = QByteArray(400000, 'v') + QByteArray(1000, 'w');
    ASSERT_TRUE(WriteFileBytes(Staged("data/run 1.cache"), values));
    Owner(3).mFiles = QStringList { "data/run 1.cache" };
    RecoveryStore store = RecoveryStore::Claim(mStoreFolder);
    using Writer = RecoveryCopyWriter;
    Writer::Manifest last;
    Writer::Manifest now;
    int reused = -1;
    ASSERT_EQ(Writer::Write(store, mDocument->GatherCopy(), last, now, &reused), Writer::Outcome::Written);
    EXPECT_EQ(reused, 0);
    const QDateTime firstTime = store.CopyTime();

    last = now;
    EXPECT_EQ(Writer::Write(store, mDocument->GatherCopy(), last, now, &reused), Writer::Outcome::Unchanged);
    EXPECT_EQ(store.CopyTime(), firstTime);

    // Another section's change: main.xml is new, the run's values are those of the last copy.
    Owner(5).mName = QStringLiteral("ExperimentControl changed");
    last = now;
    ASSERT_EQ(Writer::Write(store, mDocument->GatherCopy(), last, now, &reused), Writer::Outcome::Written);
    EXPECT_EQ(reused, 1);
    // The values that were taken as stored read back as they were.
    mDocument->Reset();
    ASSERT_TRUE(mDocument->Load(store.CopyPath(), false, 0));
    EXPECT_EQ(ReadFileBytes(Staged("data/run 1.cache")), values);

    // The run's file changed: compressed again. A copy gone from the store is written whole.
    ASSERT_TRUE(WriteFileBytes(Staged("data/run 1.cache"), values + "more"));
    last = now;
    ASSERT_EQ(Writer::Write(store, mDocument->GatherCopy(), last, now, &reused), Writer::Outcome::Written);
    EXPECT_EQ(reused, 0);
    store.Discard();
    last = now;
    ASSERT_EQ(Writer::Write(store, mDocument->GatherCopy(), last, now, &reused), Writer::Outcome::Written);
    EXPECT_EQ(reused, 0);
    EXPECT_TRUE(store.HasCopy());
}
