/*
 * Crashes child processes on purpose and checks the report each leaves behind. The fixture points
 * XDG_DATA_HOME at a temporary folder before anything forks, so a dying child and the surviving
 * parent work on the same report folder. A child starts the reporter and then crashes; the parent
 * starts the reporter with the same arguments and asks for unsent reports. Further tests plant
 * files or rights in that folder by hand to check clean-up and access.
 */
#include "framework/core/logging/CrashReporter.h"
#include "framework/core/events/ICallback.h"
#include "framework/core/logging/ZCrashReportDatabase.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// AddressSanitizer gives every thread an alternate signal stack of its own; without, this program's
// threads have only the ones the framework gives them, as in the shipped program.
extern "C" const char* __asan_default_options()
{
    // The sanitizer runtime finds this function by its unmangled name, hence the C linkage.
    return "use_sigaltstack=0";
}

namespace {
const QString Product = QStringLiteral("VelmarinCrashTest");

// Death by any signal or a failing exit (a sanitizer that takes the signal over exits with 1).
bool Died(int status)
{
    // The exit code means something only after WIFEXITED, so the order of the tests matters. A
    // child that survives its crash and reaches _Exit(0) counts as not dead and fails the test.
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

class CrashFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        mOldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.path()));
        mAttachment = mFolder.filePath(QStringLiteral("program.Log"));
        // The local QFile closes at the end of SetUp, which puts the text on disk before a
        // reporter is started with this file as its attachment.
        QFile log(mAttachment);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("first line of the log\nlast words before the crash\n");
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", mOldDataHome); }

    // Child and parent both come through here, so the parent looks for reports under the product
    // name the child wrote them for.
    bool Start()
    {
        return StartCrashReporter(
            Product, QStringLiteral("/handler"), QString(), mAttachment, false, QStringLiteral("9.8.7.6"));
    }

    // Lists files of any extension, sorted by name, so unfinished and uploaded files show up in
    // the counts too.
    QStringList ReportNames() const
    {
        return QDir(GetCrashReportFolder(Product)).entryList(QDir::Files, QDir::Name);
    }
    // A file that cannot be opened gives an empty text, which then fails the caller's contains
    // checks.
    QString ReportText(const QString& name) const
    {
        QFile file(QDir(GetCrashReportFolder(Product)).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir mFolder;
    QByteArray mOldDataHome;
    QString mAttachment;
};
}

TEST_F(CrashFixture, CrashLeavesAReportThatTheNextStartFindsAndDeletes)
{
    // The block runs in a child process, so the parent has no reporter yet when it goes on.
    EXPECT_EXIT(
        {
            Start();
            std::raise(SIGSEGV);
            std::_Exit(0);
        },
        Died, "");
    EXPECT_EXIT(
        {
            Start();
            std::abort();
        },
        Died, "");

    EXPECT_EQ(GetCrashReportFolder(Product), mFolder.path() + QStringLiteral("/Orvik Durozidozo/") + Product);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(HasUnsentCrashReports());
    const QStringList names = ReportNames();
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(name.startsWith(QStringLiteral("crash-")) && name.endsWith(QStringLiteral(".crash")));

    // The two texts are joined because the order of the names does not tell which signal belongs
    // to which report.
    const QString segv = ReportText(names[0]) + ReportText(names[1]);
    EXPECT_TRUE(segv.contains(QStringLiteral("Signal: 11 (SIGSEGV)\n")));
    EXPECT_TRUE(segv.contains(QStringLiteral("Signal: 6 (SIGABRT)\n")));
    for (const QString& name : names) {
        const QString text = ReportText(name);
        // The leading line feed in the pattern demands that the key starts a line.
        EXPECT_TRUE(text.contains(QStringLiteral("\nproduct=VelmarinCrashTest\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nversion=9.8.7.6\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\narchitecture=")));
        // At least one frame follows the heading.
        const int frames = text.indexOf(QStringLiteral("Backtrace:\n"));
        ASSERT_GE(frames, 0);
        // The heading is 11 characters long, so frames + 11 is the first character after it. A
        // line feed there or at frames + 12 would mean an empty or one-character line, and a
        // missing one gives -1; all three fail.
        EXPECT_GT(text.indexOf(QLatin1Char('\n'), frames + 11), frames + 12);
        EXPECT_TRUE(text.endsWith(QStringLiteral("last words before the crash\n")));
    }

    UploadAllCrashReports(); // no server here: the reports stay
    EXPECT_EQ(ReportNames().size(), 2);
    DeleteAllCrashReports();
    EXPECT_FALSE(HasUnsentCrashReports());
    EXPECT_TRUE(ReportNames().isEmpty());
}

#if defined(__has_feature)
// The macro is used only inside this branch, because a preprocessor that lacks __has_feature could
// not parse the call.
#define THREAD_CHECKER_BY_FEATURE __has_feature(thread_sanitizer)
#else
#define THREAD_CHECKER_BY_FEATURE 0
#endif

namespace {
// Being volatile, the limit must be read on each call, so the compiler cannot work out how the
// recursion ends.
volatile int gDeepest = INT_MAX;

// Goes deeper until the stack runs out.
int Descend(int depth)
{
    // The volatile array makes each call take at least 512 bytes: an 8 MiB stack lasts for fewer
    // than 16384 calls, far from INT_MAX.
    volatile char frame[512];
    frame[0] = char(depth);
    if (depth >= gDeepest)
        return frame[0];
    // The addition after the call keeps the recursion from being turned into a loop that uses no
    // stack.
    return Descend(depth + 1) + frame[0];
}

class OverflowingWork final : public ICallback
{
public:
    void Call() override { Descend(0); }
    bool Equals(const void*, const ZMemberIdentity&) const override { return false; }
    bool IsSameAs(const ICallback&) const override { return false; }
};
} // namespace

TEST_F(CrashFixture, StackOverflowOnAFrameworkThreadLeavesAReport)
{
#if defined(__SANITIZE_THREAD__) || THREAD_CHECKER_BY_FEATURE
    GTEST_SKIP() << "the thread checker does not let a forked child of a threaded program start threads";
#endif
    // The main thread only sleeps, so the child can end only through the worker's crash. The
    // signal handler cannot run on the exhausted stack and needs the thread's alternate one.
    EXPECT_EXIT(
        {
            Start();
            WinThreadWithMessageQueue worker;
            worker.Start();
            worker.PostWork(ZCallback(new OverflowingWork));
            for (;;)
                ::pause();
        },
        Died, "");
    ASSERT_TRUE(Start());
    const QStringList names = ReportNames();
    ASSERT_EQ(names.size(), 1) << names.join(' ').toStdString();
    EXPECT_TRUE(ReportText(names[0]).contains(QStringLiteral("Signal: 11 (SIGSEGV)\n")));
}

TEST_F(CrashFixture, ReportFolderIsTheUsersAlone)
{
    const QString folder = GetCrashReportFolder(Product);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder exists with wider rights beforehand, so the test covers tightening an old folder
    // and not just creating a new one. The explicit chmod makes the umask irrelevant.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_TRUE(Start());
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(CrashFixture, SentReportsAreDeletedOnTheWayToTheFirstUnsentOne)
{
    // Starting comes first because the files made below need the folder to exist.
    ASSERT_TRUE(Start());
    const QDir folder(GetCrashReportFolder(Product));
    const auto make = [&](const char* name) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    make("crash-000000000001-10.uploaded");
    make("crash-000000000002-10.crash");
    make("crash-000000000003-10.uploaded");
    make("crash-000000000004-10.partial"); // never finished: not a report

    // The query itself cleans up: it deletes the uploaded file 1, stops at the unsent file 2 and
    // so leaves the uploaded file 3 behind it.
    EXPECT_TRUE(HasUnsentCrashReports());
    EXPECT_EQ(ReportNames(),
        QStringList({ "crash-000000000002-10.crash", "crash-000000000003-10.uploaded",
            "crash-000000000004-10.partial" }));

    // With file 2 gone the next query gets past file 3, deletes it and finds nothing unsent.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("crash-000000000002-10.crash"))));
    EXPECT_FALSE(HasUnsentCrashReports());
    EXPECT_EQ(ReportNames(), QStringList({ "crash-000000000004-10.partial" }));
}

TEST(CrashReportDatabase, UnwritableFolderIsNotOpened)
{
    QTemporaryDir folder;
    // No folder can be made beneath a regular file, whatever rights the user running the test has.
    const QString blocker = folder.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ZCrashReportDatabase database(blocker + QStringLiteral("/reports"));
    EXPECT_FALSE(database.Open());
    QList<ZCrashReportDatabase::Report> reports;
    EXPECT_FALSE(database.GetCompletedReports(reports));
}
