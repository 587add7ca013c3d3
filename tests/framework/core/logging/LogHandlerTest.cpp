/*
 * Checks the formatting of log lines on its own and then the installed handler, which sends both
 * Qt messages and standard error to a per-user file. The fixture saves the real standard error and
 * redirects the data folder, and puts both back afterwards. Tests install the handler, write,
 * remove it and only then read the file. Fatal messages run in child processes, since they abort;
 * their terminal output also shows warnings that came before the fatal one.
 */
#include "framework/core/logging/LogHandler.h"
#include "framework/constants/LogFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(LogHandler, PrefixIsSecondsMillisecondsAndThread)
{
    // The time is seconds modulo 1000, then milliseconds; the thread is its last four digits.
    // 12345678 ms is 12345 s and 678 ms, giving 345.678, and thread 123456 gives 3456. The largest
    // 32-bit tick, 4294967295, gives 967.295.
    const struct
    {
        quint32 tickMs;
        quint64 thread;
        const char* prefix;
    } cases[] = {
        { 12345678, 4242, "345.678 4242" },
        { 0, 0, "000.000 0000" },
        { 999999, 123456, "999.999 3456" },
        { 1000000, 7, "000.000 0007" },
        { 4294967295u, 99999, "967.295 9999" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLogPrefix(c.tickMs, c.thread), QString::fromLatin1(c.prefix)) << c.prefix;
}

TEST(LogHandler, EachKindHasItsLineAndLongMessagesAreCut)
{
    const QString prefix = FormatLogPrefix(12345678, 4242);
    // kept: characters of a 9000-character message that fit (the line feed is never cut off).
    const struct
    {
        QtMsgType type;
        const char* line;
        // Two limits meet here. A debug line has 20 characters before the message, so 8169
        // characters and the line feed make 8190. A warning has 22 before it and would reach 8192
        // with 8169, so it keeps 8168 and ends at 8191; a critical line has 23 and keeps 8167.
        int kept;
    } cases[] = {
        { QtDebugMsg, "345.678 4242 Debug: abc\n", 8169 },
        { QtWarningMsg, "345.678 4242 Warning: abc\n", 8168 },
        { QtCriticalMsg, "345.678 4242 Critical: abc\n", 8167 },
        { QtFatalMsg, "345.678 4242 Fatal: abc\n", 8169 },
        { QtInfoMsg, "345.678 4242 Info:  abc\n", 8169 },
    };
    const QString longMessage = QString(9000, QLatin1Char('x'));
    for (const auto& c : cases) {
        EXPECT_EQ(FormatLogLine(c.type, prefix, QStringLiteral("abc")), QString::fromLatin1(c.line));
        const QString line = FormatLogLine(c.type, prefix, longMessage);
        EXPECT_LE(line.size(), LogLineLimit) << c.line;
        EXPECT_TRUE(line.endsWith(QLatin1Char('\n'))) << c.line;
        // No prefix or kind word contains an x, so counting them gives the message characters that
        // were kept.
        EXPECT_EQ(line.count(QLatin1Char('x')), c.kept) << c.line;
    }
    // A debug line is cut by the message limit and not by the line limit, so its count equals
    // LogMessageLimit.
    EXPECT_EQ(FormatLogLine(QtDebugMsg, prefix, longMessage).count(QLatin1Char('x')), LogMessageLimit);
    // A message that already has placeholders is written as it stands.
    EXPECT_EQ(FormatLogLine(QtDebugMsg, prefix, QStringLiteral("50% %1 %2")),
        QStringLiteral("345.678 4242 Debug: 50% %1 %2\n"));
    // A kind Qt does not send; 7 is the largest value the enum can hold (its kinds run from 0 to 4).
    EXPECT_TRUE(FormatLogLine(QtMsgType(7), prefix, QStringLiteral("abc")).isEmpty());
}

namespace {
// Keeps the test program's own standard error and sends the per-user data folder to a temporary one.
class LogFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        mOldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.path()));
        // Text still buffered belongs to the old standard error and must go out before a test
        // redirects the descriptor.
        std::fflush(stderr);
        // The duplicate keeps the real standard error open while descriptor 2 points to the log or
        // to another file.
        mSavedStderr = ::dup(STDERR_FILENO);
    }
    void TearDown() override
    {
        // Needed for tests that stop at a failed assertion while the handler is installed; after
        // the others it is a second removal.
        RemoveLogHandler();
        // Flushed before the descriptor is switched back, or a test's leftover text would land in
        // the test program's own output.
        std::fflush(stderr);
        ::dup2(mSavedStderr, STDERR_FILENO);
        ::close(mSavedStderr);
        qputenv("XDG_DATA_HOME", mOldDataHome);
    }
    // The name appears twice, as the folder and as the file: name/name.Log below the
    // organisation's folder.
    QString ExpectedPath(const QString& name) const
    {
        return mFolder.path() + QStringLiteral("/Orvik Durozidozo/") + name + QLatin1Char('/') + name
            + QStringLiteral(".Log");
    }
    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting text that ends in a line feed leaves an empty last element, which is dropped.
        // An empty file gives an empty list, and a last line without its line feed would be lost.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast(); // after the last line feed
        return lines;
    }

    QTemporaryDir mFolder;
    QByteArray mOldDataHome;
    int mSavedStderr = -1;
};
}

TEST_F(LogFileFixture, MessagesAndStandardErrorBecomeLinesOfTheFile)
{
    ASSERT_TRUE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
    EXPECT_EQ(LogApplicationName, QStringLiteral("VelmarinLogTest"));
    EXPECT_EQ(GetLogFilePath(), ExpectedPath(QStringLiteral("VelmarinLogTest")));
    qDebug("abc");
    qInfo("info %d", 1);
    qWarning() << "warned";
    qCritical("critical");
    std::fprintf(stderr, "written to stderr\n");
    qDebug("%s", QByteArray(9000, 'y').constData());
    qWarning("%s", "x\xc3\xa9y"); // UTF-8 survives
    // The file is read only after the removal, when standard error no longer goes to it.
    RemoveLogHandler();

    const QStringList lines = Lines(ExpectedPath(QStringLiteral("VelmarinLogTest")));
    ASSERT_EQ(lines.size(), 7) << lines.join('\n').left(2000).toStdString();
    // The clock part cannot be foreseen and is matched by shape only; the thread part is the
    // caller's kernel thread id modulo 10000, padded to four digits.
    const QString prefix
        = QStringLiteral("^\\d{3}\\.\\d{3} %1 ").arg(gettid() % 10000, 4, 10, QLatin1Char('0'));
    const char* expected[] = { "Debug: abc$", "Info:  info 1$", "Warning: warned$", "Critical: critical$" };
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(QRegularExpression(prefix + QString::fromLatin1(expected[i])).match(lines[i]).hasMatch())
            << lines[i].toStdString();
    // Text written straight to standard error arrives as it is, without prefix or kind.
    EXPECT_EQ(lines[4], QStringLiteral("written to stderr"));
    EXPECT_TRUE(QRegularExpression(prefix + QStringLiteral("Debug: y{8169}$")).match(lines[5]).hasMatch());
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("Warning: x\u00e9y")));
}

TEST_F(LogFileFixture, LinesFromManyThreadsNeverInterleave)
{
    ASSERT_TRUE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
    constexpr int Threads = 4;
    constexpr int LinesEach = 300;
    std::vector<std::thread> writers;
    // Sized before the threads start, so each writes its own element without a lock and nothing is
    // reallocated under it.
    std::vector<long> threadIds(Threads);
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        writers.emplace_back([t, &threadIds] {
            threadIds[t] = long(gettid() % 10000);
            const QByteArray payload(200, char('a' + t));
            for (int i = 0; i < LinesEach; ++i)
                qDebug("thread %d line %d %s", t, i, payload.constData());
        });
    }
    // Joining comes before the removal so that no thread still logs, and before threadIds is read.
    for (std::thread& writer : writers)
        writer.join();
    RemoveLogHandler();

    const QStringList lines = Lines(ExpectedPath(QStringLiteral("VelmarinLogTest")));
    ASSERT_EQ(lines.size(), Threads * LinesEach);
    // The last group takes one letter and the back-reference demands 199 more of the same,
    // together the 200 of the payload. A line mixed from two threads would break the run or the
    // shape.
    const QRegularExpression shape(
        QStringLiteral("^\\d{3}\\.\\d{3} (\\d{4}) Debug: thread (\\d) line (\\d+) ([a-d])\\4{199}$"));
    // Lines of different threads may alternate freely, but within one thread the numbers must rise
    // from 0 without a gap.
    std::vector<int> next(Threads, 0);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int t = match.captured(2).toInt();
        EXPECT_EQ(match.captured(1).toLong(), threadIds[t]);
        EXPECT_EQ(match.captured(3).toInt(), next[t]++) << "lines of one thread keep their order";
        EXPECT_EQ(match.captured(4), QString(QChar('a' + t)));
    }
}

TEST_F(LogFileFixture, EveryStartBeginsAnEmptyLog)
{
    ASSERT_TRUE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
    qDebug("first run");
    RemoveLogHandler();
    ASSERT_TRUE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
    qDebug("second run");
    RemoveLogHandler();
    const QStringList lines = Lines(ExpectedPath(QStringLiteral("VelmarinLogTest")));
    // One line only: the second install emptied the file instead of appending to it.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Debug: second run")));
}

TEST_F(LogFileFixture, FatalMessageIsWrittenBeforeTheProcessAborts)
{
    const QString path = ExpectedPath(QStringLiteral("VelmarinFatalTest"));
    // The child inherits the redirected data folder, so the parent can read its log at the path
    // worked out above. The test demands death by SIGABRT itself, so a plain failing exit would
    // not pass.
    EXPECT_EXIT(
        {
            InstallLogHandler(QStringLiteral("VelmarinFatalTest"));
            qDebug("before");
            qFatal("fatal %d", 7);
            std::_Exit(0); // not reached
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" Fatal: fatal 7"))) << lines[1].toStdString();
}

// The terminal the program was started from: standard error before the install.
TEST_F(LogFileFixture, FatalAndCriticalMessagesAlsoReachTheTerminalWithTheLogsPath)
{
    // This file plays the terminal: standard error is pointed at it before the install, so the
    // handler takes it for the place the program was started from.
    const QString terminal = mFolder.filePath(QStringLiteral("terminal.txt"));
    {
        std::FILE* stream = std::fopen(QFile::encodeName(terminal).constData(), "w");
        ASSERT_NE(stream, nullptr);
        std::fflush(stderr);
        ::dup2(::fileno(stream), STDERR_FILENO);
        // Closes only the stream's own descriptor; the copy made on descriptor 2 stays open.
        std::fclose(stream);
    }
    ASSERT_TRUE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
    const QString path = ExpectedPath(QStringLiteral("VelmarinLogTest"));
    qDebug("quiet debug");
    qInfo("quiet info");
    qWarning("quiet warning");
    qCritical("first critical");
    qCritical("second critical");
    RemoveLogHandler();
    // Back on the terminal after the removal.
    std::fprintf(stderr, "after removal\n");
    std::fflush(stderr);

    // The terminal gets both critical lines, the notice with the log's path once after the first
    // of them, and the text written after the removal. The debug, info and warning lines stay in
    // the log, whose five lines are the five messages without the notice.
    const QStringList lines = Lines(terminal);
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Critical: first critical"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("VelmarinLogTest: more in the log file ") + path);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" Critical: second critical"))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("after removal"));
    // The log holds every line, the terminal's too.
    EXPECT_EQ(Lines(path).size(), 5);

    // A fatal start-up fault: the death test reads the child's standard error, its terminal.
    EXPECT_EXIT(
        {
            InstallLogHandler(QStringLiteral("VelmarinFatalTest"));
            qWarning("could not connect to display");
            qFatal("no platform plugin could be initialized");
            std::_Exit(0); // not reached
        },
        ::testing::KilledBySignal(SIGABRT),
        "Warning: could not connect to display\n.*Fatal: no platform plugin could be initialized\n"
        "VelmarinFatalTest: more in the log file .*"
        "VelmarinFatalTest.Log");
    // After a critical message the fatal one does not name the log again.
    EXPECT_EXIT(
        {
            InstallLogHandler(QStringLiteral("VelmarinFatalTest"));
            qCritical("there is no display");
            qWarning("could not connect to display");
            qFatal("no platform plugin could be initialized");
            std::_Exit(0); // not reached
        },
        ::testing::KilledBySignal(SIGABRT),
        "Critical: there is no display\nVelmarinFatalTest: more in the log file [^\n]*\n"
        "[^\n]*Warning: could not connect to display\n[^\n]*Fatal: no platform plugin could be "
        "initialized\n$");
}

TEST_F(LogFileFixture, NoDataFolderKeepsTheDefaultOutput)
{
    // A data folder that is a file cannot hold the log folder.
    const QString blocker = mFolder.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Replaces the folder set by SetUp; TearDown still restores the value saved before that.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
    EXPECT_FALSE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
}

namespace {
// The rights of a name itself (a link is not followed); -1 when there is none.
int Rights(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // Masked rights are at most 07777, which is 4095, so 0xFFFF for a link can match none of the
    // expected values.
    return S_ISLNK(info.st_mode) ? 0xFFFF : int(info.st_mode & 07777);
}

void WriteFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions rights)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // Rights are set explicitly because those of a newly created file depend on the umask.
    ASSERT_TRUE(file.setPermissions(rights));
}
} // namespace

TEST_F(LogFileFixture, LogIsTheUsersAloneAndALinkAtItsNameIsNeverFollowed)
{
    const QString path = ExpectedPath(QStringLiteral("VelmarinLogTest"));
    // Both folders are derived from the log's path: the program's own folder and, above it, the
    // organisation's.
    const QString folder = QFileInfo(path).path();
    const QString organisation = QFileInfo(folder).path();
    const QString victim = mFolder.filePath(QStringLiteral("victim.txt"));
    const QString nowhere = mFolder.filePath(QStringLiteral("nowhere.txt"));
    // These rights are 0644; with the three execute rights added below, the folder becomes 0755.
    const QFileDevice::Permissions everyoneReads
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto makeOpenFolders = [&] {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(
            folder, everyoneReads | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    };
    struct Case
    {
        const char* name;
        // A std::function, because lambdas with different captures have different types and could
        // not share an array otherwise.
        std::function<void()> plant;
    };
    const Case cases[] = {
        { "first start", [] {} },
        { "log of an older run readable by everyone",
            [&] {
                makeOpenFolders();
                WriteFile(path, "older run\n", everyoneReads);
            } },
        { "link to another file",
            [&] {
                makeOpenFolders();
                ASSERT_TRUE(QFile::link(victim, path));
            } },
        { "link to nothing",
            [&] {
                makeOpenFolders();
                // The target does not exist, so opening the log through this link with creation
                // would bring nowhere.txt into being, which the last check of the loop would
                // notice.
                ASSERT_TRUE(QFile::link(nowhere, path));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the log's folders, so rights or links planted by the previous
        // one cannot leak into it.
        QDir(organisation).removeRecursively();
        // Rewritten for each case, so that damage done in one does not show up again in the next.
        WriteFile(victim, "precious\n", everyoneReads);
        c.plant();
        ASSERT_TRUE(InstallLogHandler(QStringLiteral("VelmarinLogTest")));
        qDebug("logged");
        RemoveLogHandler();

        const QStringList lines = Lines(path);
        // One line also means that the older run's text is gone.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Debug: logged")));
        // Rights does not follow links, so 0600 also proves that a planted link was replaced by a
        // real file.
        EXPECT_EQ(Rights(path), 0600);
        EXPECT_EQ(Rights(folder), 0700);
        EXPECT_EQ(Rights(organisation), 0700);
        EXPECT_EQ(Lines(victim), QStringList { QStringLiteral("precious") });
        // Catches a change of rights made through the link even where the contents survive.
        EXPECT_EQ(Rights(victim), 0644);
        EXPECT_FALSE(QFileInfo::exists(nowhere));
    }
}
