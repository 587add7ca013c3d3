/*
 * Runs ZZipArchive on real files in a temporary folder and judges it by what it returns, by the
 * origin and code in LastError, and by what is left on disk. Writing goes through CreateBeside,
 * AddFile or AddEntryFrom, Close and Commit, in that order. Reading goes through OpenForReading or
 * OpenBytes, then BeginExtraction, then ExtractEntry by index. The fixture lays out sources, an
 * output folder and an unpacking folder anew for each test. Where the class's own answer is not
 * proof enough, libzip or stat looks at the result directly.
 */
#include "framework/core/platform/ZZipArchive.h"
#include "tests/support/archive/ArchiveFaultAt.h"
#include "tests/support/archive/ZipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

class ZZipArchiveTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can take the three
    // sources and the folders for granted.
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        mSources = mFolder.filePath(QStringLiteral("sources"));
        mOutput = mFolder.filePath(QStringLiteral("output"));
        mUnpacked = mFolder.filePath(QStringLiteral("unpacked"));
        for (const QString& path : { mSources + "/data", mSources + "/videos", mOutput, mUnpacked })
            ASSERT_TRUE(QDir().mkpath(path));
        // This text is 18 bytes long, and the first test counts those bytes in its extraction
        // total.
        ASSERT_TRUE(WriteFileBytes(mSources + "/main.xml", "<KTProExperiment/>"));
        // A run of one letter deflates to very little, so the compressed size tells at once
        // whether an entry was deflated or stored.
        ASSERT_TRUE(WriteFileBytes(mSources + "/data/a.cache", QByteArray(100000, 'a')));
        ASSERT_TRUE(WriteFileBytes(mSources + "/videos/m.mp4", QByteArray(50000, 'v')));
        // Only the path is set here. The file does not exist until a test writes it, so a test
        // about replacing has to put an old one there first.
        mTarget = mOutput + "/Lab 3.vlm";
    }

    // The chain stops at the first step that fails, so LastError then speaks of that step and no
    // later one has run. The entries get the indices 0, 1 and 2 in this order, which the reading
    // tests and the fault cases count on. The last argument of AddFile asks for deflating: true
    // for the first two, false for the movie.
    bool WriteArchive(ZZipArchive& archive)
    {
        return archive.CreateBeside(mTarget) && archive.AddFile("main.xml", mSources + "/main.xml", true)
            && archive.AddFile("data/a.cache", mSources + "/data/a.cache", true)
            && archive.AddFile("videos/m.mp4", mSources + "/videos/m.mp4", false) && archive.Close()
            && archive.Commit();
    }

    // Hidden files are listed too, so that a temporary file left behind under a name with a
    // leading dot is still noticed.
    QStringList OutputFiles() const
    {
        return QDir(mOutput).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir mFolder;
    QString mSources;
    QString mOutput;
    QString mUnpacked;
    QString mTarget;
};

} // namespace

TEST_F(ZZipArchiveTest, WrittenArchiveUnpacksToTheSameFilesInEntryOrder)
{
    ZZipArchive writer;
    ASSERT_TRUE(WriteArchive(writer)) << writer.LastError().ToString().toStdString();
    // The list must match exactly: after the commit the target is there and the file it was built
    // in is gone.
    EXPECT_EQ(OutputFiles(), QStringList { "Lab 3.vlm" });

    ZZipArchive reader;
    ASSERT_TRUE(reader.OpenForReading(mTarget));
    ASSERT_EQ(reader.EntryCount(), 3);
    EXPECT_EQ(reader.EntryName(0), "main.xml");
    EXPECT_EQ(reader.EntryName(1), "data/a.cache");
    EXPECT_EQ(reader.EntryName(2), "videos/m.mp4");
    ASSERT_TRUE(reader.BeginExtraction(mUnpacked, ZArchiveLimits()));
    // The second argument limits the single entry. 1 << 20 is 1048576 bytes, well above the
    // largest source of 100000.
    for (qint64 i = 0; i < reader.EntryCount(); ++i)
        ASSERT_EQ(reader.ExtractEntry(i, 1 << 20), ZZipArchive::EntryResult::Written);
    for (const char* name : { "main.xml", "data/a.cache", "videos/m.mp4" })
        EXPECT_EQ(ReadFileBytes(mUnpacked + "/" + name), ReadFileBytes(mSources + "/" + name)) << name;
    // 100000 bytes of cache, 50000 of movie and 18 of main.xml make 150018. Unpacked sizes are
    // counted, not the deflated ones.
    EXPECT_EQ(reader.BytesExtracted(), 150000 + 18);

    // The movie is stored, the cache deflated.
    zip_t* archive = zip_open(QFile::encodeName(mTarget).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(archive, nullptr);
    zip_stat_t cache;
    zip_stat_t movie;
    // Indices 1 and 2 are the places WriteArchive gave the cache and the movie.
    zip_stat_index(archive, 1, 0, &cache);
    zip_stat_index(archive, 2, 0, &movie);
    EXPECT_EQ(cache.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(movie.comp_method, ZIP_CM_STORE);
    // zip_discard frees the handle without writing anything back.
    zip_discard(archive);
}

// Entries taken from an earlier archive as they are stored keep their method: the movie stays stored
// and unread, the cache deflated, and both unpack to their files.
TEST_F(ZZipArchiveTest, AnEntryTakenFromAnEarlierArchiveKeepsTheMethodItIsStoredWith)
{
    ZZipArchive writer;
    ASSERT_TRUE(WriteArchive(writer)) << writer.LastError().ToString().toStdString();
    // The earlier archive is declared before the copy, so it is destroyed after it and is still
    // open while copy.Close() runs. That matters because libzip reads the sources of added entries
    // at close, not when they are added.
    ZZipArchive earlier;
    ASSERT_TRUE(earlier.OpenForReading(mTarget));
    const QString again = mOutput + "/again.vlm";
    ZZipArchive copy;
    // One entry comes from a file and two from the earlier archive, so both ways of adding have to
    // work in the same output.
    ASSERT_TRUE(copy.CreateBeside(again) && copy.AddFile("main.xml", mSources + "/main.xml", true)
        && copy.AddEntryFrom(earlier, "data/a.cache") && copy.AddEntryFrom(earlier, "videos/m.mp4")
        && copy.Close() && copy.Commit())
        << copy.LastError().ToString().toStdString();

    zip_t* archive = zip_open(QFile::encodeName(again).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(archive, nullptr);
    zip_stat_t cache;
    zip_stat_t movie;
    zip_stat(archive, "data/a.cache", 0, &cache);
    zip_stat(archive, "videos/m.mp4", 0, &movie);
    EXPECT_EQ(cache.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(movie.comp_method, ZIP_CM_STORE) << "the stored movie was compressed";
    // Equal sizes confirm the method: 50000 equal bytes would have shrunk far below 50000 had they
    // been deflated on the way.
    EXPECT_EQ(movie.comp_size, movie.size);
    zip_discard(archive);
    ZZipArchive reader;
    ASSERT_TRUE(reader.OpenForReading(again) && reader.BeginExtraction(mUnpacked, ZArchiveLimits()));
    for (qint64 i = 0; i < reader.EntryCount(); ++i)
        ASSERT_EQ(reader.ExtractEntry(i, 1 << 20), ZZipArchive::EntryResult::Written);
    for (const char* name : { "data/a.cache", "videos/m.mp4" })
        EXPECT_EQ(ReadFileBytes(mUnpacked + "/" + name), ReadFileBytes(mSources + "/" + name)) << name;
}

// The second AddFile reports success without adding an entry, so a caller may pass a list with
// repeats and need not filter it.
TEST_F(ZZipArchiveTest, ANameListedTwiceIsAddedOnce)
{
    ZZipArchive writer;
    ASSERT_TRUE(writer.CreateBeside(mTarget));
    ASSERT_TRUE(writer.AddFile("data/a.cache", mSources + "/data/a.cache", true));
    ASSERT_TRUE(writer.AddFile("data/a.cache", mSources + "/data/a.cache", true));
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(writer.Commit());
    ZZipArchive reader;
    ASSERT_TRUE(reader.OpenForReading(mTarget));
    EXPECT_EQ(reader.EntryCount(), 1);
}

TEST_F(ZZipArchiveTest, AFaultAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    const QByteArray old("the old experiment");
    // WriteArchive adds three entries, so AddEntry 0 and 2 strike the first and the last of them.
    // Close and Commit carry 3, the number of entries added by then.
    const struct
    {
        ArchiveStep mStep;
        qint64 mIndex;
    } cases[] = { { ArchiveStep::AddEntry, 0 }, { ArchiveStep::AddEntry, 2 }, { ArchiveStep::Close, 3 },
        { ArchiveStep::Commit, 3 } };
    for (const auto& fault : cases) {
        // The old file is written again for each case, so damage done by one case cannot pass into
        // the next.
        ASSERT_TRUE(WriteFileBytes(mTarget, old));
        // The writer is given a pointer to this object, so it is declared outside the inner block
        // and outlives the writer.
        ArchiveFaultAt faults(fault.mStep, fault.mIndex, EIO);
        {
            // The block ends the writer's life before the folder is looked at. Nothing calls
            // Discard here, so the destructor is the last chance to remove the temporary file.
            ZZipArchive writer;
            writer.SetFaults(&faults);
            EXPECT_FALSE(WriteArchive(writer));
            EXPECT_EQ(writer.LastError().mOrigin, FileError::System);
            EXPECT_EQ(writer.LastError().mCode, EIO);
        }
        EXPECT_EQ(ReadFileBytes(mTarget), old) << int(fault.mStep) << " " << fault.mIndex;
        EXPECT_EQ(OutputFiles(), QStringList { "Lab 3.vlm" }) << int(fault.mStep) << " " << fault.mIndex;
    }
}

TEST_F(ZZipArchiveTest, ASavedArchiveKeepsTheReplacedFilesPermissions)
{
    ASSERT_TRUE(WriteFileBytes(mTarget, "old"));
    // Read and write for the owner plus read for the group is 0640, the mode expected below. The
    // new file has to take it over from the one it replaces.
    ASSERT_TRUE(QFile::setPermissions(mTarget, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ZZipArchive writer;
    ASSERT_TRUE(WriteArchive(writer));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(mTarget).constData(), &status), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ZZipArchiveTest, ANewArchiveGetsTheRightsTheUmaskLeaves)
{
    // With no old file to copy from, the mode follows the umask: 0666 without the bits of 027
    // gives 0640. The umask belongs to the whole process, so it is put back before any ASSERT can
    // leave the test.
    const mode_t previous = ::umask(027);
    ZZipArchive writer;
    const bool written = WriteArchive(writer);
    ::umask(previous);
    ASSERT_TRUE(written);
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(mTarget).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ZZipArchiveTest, AFolderThatRefusesNewFilesFailsTheStartWithTheSystemsCode)
{
    ZZipArchive writer;
    EXPECT_FALSE(writer.CreateBeside(mFolder.filePath("missing/Lab.vlm")));
    EXPECT_EQ(writer.LastError().mOrigin, FileError::System);
    // /proc takes no new files even from root, so this case also holds where the tests run with
    // full rights and a write-protected folder would refuse nothing.
    EXPECT_FALSE(writer.CreateBeside(QStringLiteral("/proc/Lab.vlm")));
    EXPECT_EQ(writer.LastError().mOrigin, FileError::System);
}

TEST_F(ZZipArchiveTest, HostileEntriesAreSkippedAndNothingLandsOutsideTheFolder)
{
    // The folder lies next to the unpacking folder, so "../sentinel/keep.txt" seen from there
    // names exactly this file.
    const QString sentinel = mFolder.filePath("sentinel");
    ASSERT_TRUE(QDir().mkpath(sentinel));
    ASSERT_TRUE(WriteFileBytes(sentinel + "/keep.txt", "keep"));
    const QByteArray payload("payload");
    // Each entry tries another way out: parent steps, an absolute path, backslashes as separators,
    // a drive letter, a link. "a/./b/../../../x" goes down two levels and up three, which ends at
    // x beside the unpacking folder. The plain folder entry is skipped as well, since only files
    // are written. The last name has a backslash but stays inside, and lands as data/kept.cache.
    const QList<ZipFixtureEntry> entries = { { "../sentinel/keep.txt", payload },
        { "/tmp/absolute.txt", payload }, { "..\\sentinel\\keep.txt", payload }, { "C:/drive.txt", payload },
        { "folder/", {}, ZipFixtureEntry::Folder }, { "link", "../sentinel", ZipFixtureEntry::Link },
        { "a/./b/../../../x", payload }, { "data\\kept.cache", payload } };
    const QString path = mFolder.filePath("hostile.zip");
    ASSERT_TRUE(WriteZipFixture(path, entries));

    ZZipArchive reader;
    ASSERT_TRUE(reader.OpenForReading(path));
    ASSERT_TRUE(reader.BeginExtraction(mUnpacked, ZArchiveLimits()));
    QList<ZZipArchive::EntryResult> results;
    for (qint64 i = 0; i < reader.EntryCount(); ++i)
        results << reader.ExtractEntry(i, 1 << 20);
    using R = ZZipArchive::EntryResult;
    // A skipped entry does not end the extraction: the eighth is still written after seven skips.
    EXPECT_EQ(results,
        (QList<R> { R::Skipped, R::Skipped, R::Skipped, R::Skipped, R::Skipped, R::Skipped, R::Skipped,
            R::Written }));
    EXPECT_EQ(ReadFileBytes(mUnpacked + "/data/kept.cache"), payload);
    // The payload differs from "keep", so an overwritten file would show here.
    EXPECT_EQ(ReadFileBytes(sentinel + "/keep.txt"), QByteArray("keep"));
    EXPECT_EQ(QDir(sentinel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "keep.txt" });
    EXPECT_FALSE(QFileInfo::exists(mUnpacked + "/link"));
    EXPECT_FALSE(QFileInfo::exists(mFolder.filePath("x")));
}

TEST_F(ZZipArchiveTest, LimitsAndEncryptionFailTheEntryAndRemoveWhatWasWritten)
{
    const QString path = mFolder.filePath("limits.zip");
    // Zeros deflate to almost nothing: the written bytes, not the archive's size, meet the limit.
    ASSERT_TRUE(WriteZipFixture(path, { { "data/bomb", QByteArray(4 << 20, '\0') }, { "small", "x" } }));
    {
        ZZipArchive reader;
        ZArchiveLimits limits;
        // The total allows 1 MiB while the first entry unpacks to 4 MiB.
        limits.mMaximumTotalBytes = 1 << 20;
        ASSERT_TRUE(reader.OpenForReading(path));
        ASSERT_TRUE(reader.BeginExtraction(mUnpacked, limits));
        // The entry's own limit is set to 2 to the 40th so that only the total can stop it. The
        // cast is needed because the shift does not fit an int.
        EXPECT_EQ(reader.ExtractEntry(0, qint64(1) << 40), ZZipArchive::EntryResult::Failed);
        EXPECT_EQ(reader.LastError().mOrigin, FileError::Own);
        EXPECT_EQ(reader.LastError().mCode, FileError::LimitExceeded);
        // The part written before the limit was met must be gone as well.
        EXPECT_FALSE(QFileInfo::exists(mUnpacked + "/data/bomb"));
        EXPECT_EQ(reader.ExtractEntry(1, 0), ZZipArchive::EntryResult::Failed)
            << "beyond the entry's own limit";
    }
    {
        ZZipArchive reader;
        ZArchiveLimits limits;
        limits.mMaximumEntries = 1;
        ASSERT_TRUE(reader.OpenForReading(path));
        // Two entries against a limit of one are refused before any entry is extracted.
        EXPECT_FALSE(reader.BeginExtraction(mUnpacked, limits));
        EXPECT_EQ(reader.LastError().mCode, FileError::LimitExceeded);
    }
    const QString encrypted = mFolder.filePath("encrypted.zip");
    ASSERT_TRUE(WriteZipFixture(
        encrypted, { { "main.xml", "<KTProExperiment/>", ZipFixtureEntry::File, false, true } }));
    ZZipArchive reader;
    ASSERT_TRUE(reader.OpenForReading(encrypted));
    ASSERT_TRUE(reader.BeginExtraction(mUnpacked, ZArchiveLimits()));
    EXPECT_EQ(reader.ExtractEntry(0, 1 << 20), ZZipArchive::EntryResult::Failed);
    EXPECT_EQ(reader.LastError().mCode, FileError::EncryptedEntry);
    EXPECT_FALSE(QFileInfo::exists(mUnpacked + "/main.xml"));
}

TEST_F(ZZipArchiveTest, DamagedBytesFailWithLibzipsCode)
{
    const QByteArray good = ZipFixtureBytes({ { "main.xml", QByteArray(5000, 'm') } });
    ASSERT_FALSE(good.isEmpty());
    QByteArray damaged = good;
    // A local header takes 30 bytes and the name main.xml 8, so without extra fields the data
    // begins at 38 and byte 40 is its third. XOR with a value other than zero is sure to change
    // the byte.
    damaged[40] = char(damaged[40] ^ 0x5A); // inside the deflated data
    // Half the file lacks the directory at its end. Ten bytes less cut into the closing record,
    // which is at least 22 bytes long.
    const QList<QByteArray> inputs = { QByteArray(), QByteArray("not a zip archive at all"),
        good.left(good.size() / 2), good.left(good.size() - 10), damaged };
    for (const QByteArray& input : inputs) {
        ZZipArchive reader;
        // Damage may show at opening or only when the data is read. Either is accepted, as long as
        // an error is set and no file stays behind.
        if (!reader.OpenBytes(input)) {
            EXPECT_NE(reader.LastError().mOrigin, FileError::None);
            continue;
        }
        ASSERT_TRUE(reader.BeginExtraction(mUnpacked, ZArchiveLimits()));
        if (reader.EntryCount() == 0)
            continue; // libzip reads no bytes as an empty archive
        EXPECT_EQ(reader.ExtractEntry(0, 1 << 20), ZZipArchive::EntryResult::Failed) << input.size();
        EXPECT_EQ(reader.LastError().mOrigin, FileError::Zip);
        EXPECT_FALSE(QFileInfo::exists(mUnpacked + "/main.xml"));
    }
}

// A long write hears its progress as it goes and stops at a cancel asked half-way: the close fails with
// ECANCELED at once, the old file is as it was and nothing is left beside it; uncancelled, the progress
// rises to the whole.
TEST_F(ZZipArchiveTest, ACloseReportsItsProgressAndACancelStopsItLeavingTheOldFile)
{
    // Bytes that do not compress away: the write takes its time.
    QByteArray noise(8 * 1024 * 1024, Qt::Uninitialized);
    // A fixed start value gives the same bytes on each run. The arithmetic wraps at 32 bits, and
    // the top byte is taken because the low bits of such a generator repeat after short periods.
    quint32 state = 12345;
    for (char& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    ASSERT_TRUE(WriteFileBytes(mSources + "/data/noise.cache", noise));
    const QByteArray old("the old experiment");
    for (const bool cancel : { true, false }) {
        SCOPED_TRACE(cancel ? "cancelled half-way" : "written whole");
        ASSERT_TRUE(WriteFileBytes(mTarget, old));
        // The two callbacks hold references to shares and asked, so both are declared before the
        // writer and outlive it.
        QVector<double> shares;
        int asked = 0;
        ZZipArchive writer;
        ZZipArchive::CloseWatch watch;
        watch.mProgress = [&shares](double share) { shares << share; };
        // The cancel may be asked for before any progress was reported, and last() must not be
        // called on an empty vector, hence the check.
        watch.mCancelled = [&] {
            ++asked;
            return cancel && !shares.isEmpty() && shares.last() >= 0.5;
        };
        writer.SetCloseWatch(watch);
        ASSERT_TRUE(writer.CreateBeside(mTarget));
        ASSERT_TRUE(writer.AddFile("main.xml", mSources + "/main.xml", true));
        ASSERT_TRUE(writer.AddFile("data/noise.cache", mSources + "/data/noise.cache", true));
        const bool closed = writer.Close();
        ASSERT_FALSE(shares.isEmpty());
        // Equal neighbours count as sorted, so a share may be reported twice but must not fall
        // back.
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        if (cancel) {
            EXPECT_FALSE(closed);
            EXPECT_EQ(writer.LastError().mCode, ECANCELED);
            // The cancel is asked from 0.5 on, which leaves the write less than a tenth of the
            // whole to come to a stop.
            EXPECT_LT(shares.last(), 0.6) << "the write went on after the cancel";
            // The writer is still alive at this point, so the temporary file is removed by hand
            // before the folder is listed.
            writer.Discard();
            EXPECT_EQ(ReadFileBytes(mTarget), old);
            EXPECT_EQ(OutputFiles(), QStringList { "Lab 3.vlm" });
        } else {
            ASSERT_TRUE(closed);
            // The last share is a computed double, so it is held to almost 1 and not to 1 exactly.
            EXPECT_GE(shares.last(), 0.999);
            EXPECT_GT(asked, 10) << "the cancel was looked at too seldom to end a long write soon";
            ASSERT_TRUE(writer.Commit());
            EXPECT_NE(ReadFileBytes(mTarget), old);
        }
    }
}
