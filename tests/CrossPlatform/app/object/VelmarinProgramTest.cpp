/*
 * Runs the program's entry function and its start-up helpers inside the test process and looks at
 * the exit code, the log and the stored settings. The helpers are called directly with argument
 * lists, while RunProgram goes through the whole of RunVelmarin. Since that function makes its own
 * application object, a test that must act while the program runs puts a routine in
 * gOnNextApplication, which a Qt pre-routine calls when the object is constructed. The log is seen
 * in two ways: LogCapture holds the lines written during a test, and ReadLog reads the file on
 * disk.
 */
#include "CrossPlatform/app/VelmarinProgram.h"
#include "framework/core/logging/LogHandler.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/version/ProgramVersion.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/app/ProgramArguments.h"
#include "tests/support/timing/TestClock.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs once inside the constructor of the next application object, when its event loop can take
// timers; the program's main makes its application object itself.
std::function<void()> gOnNextApplication;

// Qt calls this for each application object constructed after its registration, so with no routine
// waiting it has to return quietly.
void RunOnNextApplication()
{
    if (!gOnNextApplication)
        return;
    // The global is emptied before the call, so the routine runs once even if another application
    // object follows. The explicit nullptr is needed because a moved-from std::function has no
    // guaranteed state.
    const std::function<void()> routine = std::move(gOnNextApplication);
    gOnNextApplication = nullptr;
    routine();
}

int RunProgram(const QStringList& arguments)
{
    QList<QByteArray> line;
    for (const QString& argument : arguments)
        line << argument.toLocal8Bit();
    // Holds the argument count and values until RunVelmarin returns; QApplication keeps references
    // to them for as long as it lives.
    ProgramArguments storage(line);
    return RunVelmarin(storage.Count(), storage.Values());
}

// A file that cannot be opened reads as empty, so a missing log and an empty one look the same to
// the caller.
QByteArray ReadLog()
{
    QFile file(GetLogFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteLog(const QByteArray& bytes)
{
    QFile file(GetLogFilePath());
    // A failed assertion leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(VelmarinProgram, HelpAndVersionSwitchesAnswerByTheFirstArgumentThatBeginsWithOne)
{
    // A switch is matched in any case from the start of an argument, so "-hello" counts as "-h"
    // and "-verbose" as "-v". The first argument that matches decides: "-v", "-h" gives the
    // version, and the reverse order gives the help.
    enum Answer { Nothing, Help, Version };
    struct Case
    {
        QStringList mArguments;
        Answer mAnswer;
    };
    const Case cases[] = {
        { { "Velmarin", "-H" }, Help },
        { { "Velmarin", "--HELP" }, Help },
        { { "Velmarin", "-?" }, Help },
        { { "Velmarin", "-hello" }, Help },
        { { "Velmarin", "-verbose" }, Version },
        { { "Velmarin", "--version" }, Version },
        { { "Velmarin", "-v", "-h" }, Version },
        { { "Velmarin", "-h", "-v" }, Help },
        // The program path counts too, but only from its start.
        { { "-v/Velmarin" }, Version },
        { { "/opt/x-h/Velmarin", "/data/run-v.vlm" }, Nothing },
        { { "Velmarin", "Install" }, Nothing },
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the answer of one row from satisfying the checks of the
        // next.
        LogCapture log;
        EXPECT_EQ(AnswerHelpOrVersion(c.mArguments), c.mAnswer != Nothing)
            << c.mArguments.join(' ').toStdString();
        EXPECT_EQ(log.Contains(QStringLiteral("Velmarin Command Line Arguments:")), c.mAnswer == Help)
            << c.mArguments.join(' ').toStdString();
        // This looks for a line equal to the version text, whereas the help check above accepts
        // its heading anywhere in the log.
        EXPECT_EQ(log.Lines().contains(ProgramVersion.ToString()), c.mAnswer == Version)
            << c.mArguments.join(' ').toStdString();
    }
}

TEST(VelmarinProgram, VersionEndsWithZeroAndLeavesThePreviousLogAsItWas)
{
    const QByteArray previous("the previous run's log\n");
    // The known text has to be in the file before the program runs; reading back the same bytes
    // shows that neither switch truncated or extended the log.
    WriteLog(previous);
    LogCapture log;
    EXPECT_EQ(RunProgram({ "Velmarin", "--version" }), 0);
    EXPECT_EQ(RunProgram({ "Velmarin", "-h" }), 0);
    // No application object may be left behind, since Qt allows only one at a time and later tests
    // make their own.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(ReadLog(), previous);
    EXPECT_TRUE(log.Lines().contains(ProgramVersion.ToString()));
}

TEST(VelmarinProgram, InstallSwitchIsTheWholeArgumentInAnyCase)
{
    struct Case
    {
        QStringList mArguments;
        bool mInstall;
    };
    // The first entry is the program path and never counts, even when it is just "Install". After
    // it the word may stand at any position, but not as a part of a path or of a longer word.
    const Case cases[] = {
        { { "Velmarin", "Install" }, true },
        { { "Velmarin", "INSTALL" }, true },
        { { "Velmarin", "/data/run.vlm", "install" }, true },
        { { "/opt/install/Velmarin" }, false },
        { { "Install" }, false },
        { { "Velmarin", "/home/user/install/run.vlm" }, false },
        { { "Velmarin", "-Open:/home/user/Install/run.vlm" }, false },
        { { "Velmarin", "xInstallx" }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasInstallSwitch(c.mArguments), c.mInstall) << c.mArguments.join(' ').toStdString();
}

TEST(VelmarinProgram, BannerHasItsLinesWithTheSystemAndTheLogPath)
{
    LogCapture log;
    WriteStartBanner(QStringLiteral("/tmp/Velmarin.Log"));
    const QStringList lines = log.Lines();
    // Three lines more only where the media libraries cannot be loaded.
    const bool mediaLines = lines.filter(QStringLiteral("Is DirectShow present?")).size() == 1;
    // The exact count also guards the indexed reads below. The three optional lines come before
    // the second rule, so that rule is at index 8 without them and at index 11 with them, and the
    // last line is at 12 or 15.
    ASSERT_EQ(lines.size(), mediaLines ? 16 : 13) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.at(1), QString(88, QLatin1Char('-')));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Orvik Velmarin Started ")));
    EXPECT_TRUE(lines.at(3).contains(ProgramVersion.ToString()));
    EXPECT_TRUE(lines.at(4).contains(QSysInfo::prettyProductName()));
    EXPECT_TRUE(lines.at(5).contains(QSysInfo::kernelVersion()));
    const int offset = mediaLines ? 3 : 0;
    EXPECT_EQ(lines.at(8 + offset), QString(88, QLatin1Char('-')));
    EXPECT_TRUE(lines.at(10 + offset).startsWith(QStringLiteral("Using Qt ")));
    EXPECT_TRUE(lines.at(11 + offset).startsWith(QStringLiteral("Main thread ID ")));
    EXPECT_TRUE(lines.at(12 + offset).contains(QStringLiteral("/tmp/Velmarin.Log")));
}

TEST(VelmarinProgram, InstallModeWritesTheDefaultsShowsNoWindowAndEndsWithZero)
{
    // The settings object is made only to learn the path of the per-user file that the program
    // will write.
    const QString user = QSettings(QSettings::IniFormat, QSettings::UserScope,
        ProgramIdentity::OrganisationName, ProgramIdentity::SettingsName)
                             .fileName();
    // Clears a leftover mode, so that the value read after the run cannot stem from before it. The
    // temporary object writes its change when it is destroyed.
    QSettings(user, QSettings::IniFormat).remove(QStringLiteral("WorkbookEntryButtonMode"));

    // Static, because the lambdas below capture nothing and can reach only variables with static
    // storage. It points to a local clock and is therefore set back to null at the end of the
    // test.
    static TestClock* clock = nullptr;
    TestClock testClock;
    clock = &testClock;
    // The start value -1 differs from every real count, so a callback that never ran shows up as a
    // failure.
    static int visibleWindows = -1;
    static int armedBefore = -1;
    // Must be registered before RunProgram constructs the application object, or the routine would
    // not be called.
    qAddPreRoutine(&RunOnNextApplication);
    gOnNextApplication = [] {
        // The routine runs while the application object is being constructed, when no event loop
        // is active. The zero timer puts the checks off until the program's loop is running.
        QTimer::singleShot(0, qApp, [] {
            visibleWindows = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                visibleWindows += widget->isVisible() ? 1 : 0;
            // Windows and timers are counted before the clock moves. Advancing it by 20 ms fires
            // the one armed timer, and the test expects none armed afterwards.
            armedBefore = clock->ArmedTimerCount();
            clock->AdvanceMs(20);
        });
        // Ends a loop that did not end by itself.
        QTimer::singleShot(2000, qApp, [] { qApp->exit(1); });
    };
    // Zero also shows that the program ended its loop itself, as the fallback timer would make it
    // exit with 1.
    EXPECT_EQ(RunProgram({ "Velmarin", "install" }), 0);
    EXPECT_EQ(armedBefore, 1);
    EXPECT_EQ(visibleWindows, 0);
    EXPECT_EQ(testClock.ArmedTimerCount(), 0);

    const QSettings written(user, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("WorkbookEntryButtonMode")).toInt(), 0);
    EXPECT_EQ(written.value(QStringLiteral("VideoPlayerBackend")).toInt(), 3);
    QSettings machine(QSettings::IniFormat, QSettings::SystemScope, ProgramIdentity::OrganisationName,
        ProgramIdentity::SettingsName);
    EXPECT_TRUE(machine.contains(QStringLiteral("Application/DisableSoftwareUpdates")));
    // The machine-wide store outlives the test, so the group written by the install run is removed
    // again.
    machine.remove(QStringLiteral("Application"));

    // The log holds the banner and the mode, and nothing of a normal start.
    const QString log = QString::fromUtf8(ReadLog());
    EXPECT_TRUE(log.contains(QStringLiteral("Install mode detected.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Log file at ")));
    EXPECT_FALSE(log.contains(QStringLiteral("StartCrashReporter")));
    EXPECT_FALSE(log.contains(QStringLiteral("Loading style sheet")));
    clock = nullptr;
}
