/*
 * Runs DialogManager's series of start-up steps under different stored settings and checks what
 * the user would be asked. ScriptedAsker stands between the steps and the screen: it answers the
 * dialogs a test expects and records requests. UpdateRig supplies an update manager on a local
 * server, and TestClock lets a timeout pass at once. The fixture puts the stored settings back
 * before and after a test, so a test changes only what it needs before it calls Run. The last test
 * uses real widgets instead, because it is about window activation and keys.
 */
#include "CrossPlatform/app/DialogManager.h"
#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZWidgetAsker.h"
#include "framework/core/logging/CrashReporter.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/version/ProgramVersion.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/CrossPlatform/app/dialogs/UpdateRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace SoftwareUpdateState;

namespace {

// The what's-new page runs under the same asker id as the open source notices. The title and the
// size of 600 by 400 checked in ExpectWhatsNew tell the two apart.
const QString WhatsNewDialogId = QStringLiteral("OpenSourceLicenseDialog");
const QString UpdateDialogId = QStringLiteral("VelmarinCheckForUpdatesDialog");

// The profile as the program leaves it: automatic checks off, this version seen, one instance.
class DialogManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTexts();
        Reset();
    }
    void TearDown() override { Reset(); }
    // Called from both SetUp and TearDown, since the stored settings and the second-instance flag
    // outlive the fixture object and would otherwise reach the next test.
    static void Reset()
    {
        ZSettings settings;
        settings.setValue(ApplicationSettingsKeys::AutoCheckForUpdates, false);
        settings.setValue(ApplicationSettingsKeys::SoftwareVersion, ProgramVersion.ToString());
        SetSecondInstance(false);
    }
    // No value removes the key, as on a first start. That differs from storing an empty text,
    // which is a case of its own below.
    static void SetStoredVersion(const std::optional<QString>& version)
    {
        ZSettings settings;
        if (version)
            settings.setValue(ApplicationSettingsKeys::SoftwareVersion, *version);
        else
            settings.remove(ApplicationSettingsKeys::SoftwareVersion);
    }
    // Reads through a new ZSettings object, so it returns what the program stored and not a copy
    // held by the test.
    static QVariant StoredVersion() { return ZSettings().value(ApplicationSettingsKeys::SoftwareVersion); }

    // The what's-new page, checked and closed by the script.
    static void ExpectWhatsNew(ScriptedAsker& asker, int& shown)
    {
        // The handler keeps a reference to the counter, so the caller's variable has to live until
        // the series has run.
        asker.AnswerDialog(WhatsNewDialogId, [&shown](QDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("What's New"));
            EXPECT_EQ(dialog.size(), QSize(600, 400));
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(DialogManagerTest, StepsRunInTheirOrderWithTheirIds)
{
    DialogManager manager;
    std::vector<int> ids;
    for (const DialogManager::Step& step : manager.GetSteps())
        ids.push_back(step.mId);
    // The ids have gaps: 1 and 5 belong to no step. A series that runs to its end therefore
    // reports 6 as its last id, not the number of steps.
    EXPECT_EQ(ids, (std::vector<int> { 2, 3, 4, 6 }));
    ScriptedAsker asker;
    EXPECT_TRUE(manager.Run());
    EXPECT_EQ(manager.GetLastStepId(), 6);
    // Nothing to show: no update manager, this version seen, no crash report.
    EXPECT_TRUE(asker.Requests().isEmpty());
}

TEST_F(DialogManagerTest, SecondInstanceWarnsAndTheSeriesGoesOn)
{
    SetSecondInstance(true);
    // Without a stored version the what's-new page is due. Its appearance after the warning shows
    // that the series went on.
    SetStoredVersion(std::nullopt);
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("SecondInstance"), ZAskButton::Ok);
    int whatsNew = 0;
    ExpectWhatsNew(asker, whatsNew);
    DialogManager manager;
    EXPECT_TRUE(manager.Run());
    EXPECT_EQ(manager.GetLastStepId(), 6);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("SecondInstance")).size(), 1);
    const ScriptedAsker::Request warning = asker.RequestsOf(QStringLiteral("SecondInstance")).first();
    EXPECT_EQ(warning.mQuestion.mKind, ZAskKind::Warning);
    EXPECT_TRUE(warning.mTitle.isEmpty());
    EXPECT_TRUE(warning.mText.startsWith(QStringLiteral("Another copy of Velmarin is already running.")));
    EXPECT_EQ(whatsNew, 1);
}

TEST_F(DialogManagerTest, WhatsNewShowsOncePerNewerMajorOrMinorVersion)
{
    const quint32 major = ProgramVersion.mMajor;
    const quint32 minor = ProgramVersion.mMinor;
    const QString olderMinor = minor > 0 ? QStringLiteral("%1.%2.0.0").arg(major).arg(minor - 1)
                                         : QStringLiteral("%1.99.0.0").arg(major - 1);
    struct Case
    {
        std::optional<QString> mStored;
        bool mShown;
    };
    const Case cases[] = {
        { std::nullopt, true },
        { QStringLiteral("%1.%2.99999.9").arg(major).arg(minor), false },
        { QStringLiteral("%1.%2").arg(major).arg(minor), false },
        { olderMinor, true },
        { QStringLiteral("not a version"), true },
        { QString(), true },
        { QStringLiteral("%1.%2.0.0").arg(major).arg(minor + 1), false },
        { QStringLiteral("%1.0.0.0").arg(major + 1), false },
    };
    for (const Case& c : cases) {
        SetStoredVersion(c.mStored);
        // Asked before Run, because Run stores the current version when the page is due and the
        // answer would then be false.
        EXPECT_EQ(DialogManager::IsNewVersion(), c.mShown)
            << c.mStored.value_or(QStringLiteral("(absent)")).toStdString();
        ScriptedAsker asker;
        int shown = 0;
        // The script is added only where the page is due; in the other cases the counter has to
        // stay at 0.
        if (c.mShown)
            ExpectWhatsNew(asker, shown);
        DialogManager manager;
        EXPECT_TRUE(manager.Run());
        EXPECT_EQ(shown, c.mShown ? 1 : 0);
        // A newer program stores its whole version; otherwise the stored text stays.
        EXPECT_EQ(StoredVersion().toString(), c.mShown ? ProgramVersion.ToString() : *c.mStored)
            << c.mStored.value_or(QStringLiteral("(absent)")).toStdString();
    }
}

TEST_F(DialogManagerTest, UpdateFoundRunsTheDialogAndTheSeriesGoesOn)
{
    ZSettings().setValue(ApplicationSettingsKeys::AutoCheckForUpdates, true);
    SetStoredVersion(std::nullopt);
    UpdateRig rig;
    // The check the start-up routine began is still running when the series starts.
    rig.mManager.CheckForUpdates();
    ASSERT_EQ(rig.mManager.GetState(), Checking);

    ScriptedAsker asker;
    // The handler is called from within Run. It waits for the check to end and clicks once; after
    // the download the dialog hands the installer off by itself, so InstallDeferred is reached
    // without a second click.
    asker.AnswerDialog(UpdateDialogId, [&rig](QDialog& dialog) {
        EXPECT_TRUE(rig.WaitForState(UpdateAvailable));
        dialog.findChild<QPushButton*>(QStringLiteral("ActionButton"))->click();
        EXPECT_TRUE(rig.WaitForState(InstallDeferred));
        // A rejected update dialog does not end the series: the last step id is still 6 and the
        // what's-new page follows.
        return int(QDialog::Rejected);
    });
    int whatsNew = 0;
    ExpectWhatsNew(asker, whatsNew);
    LogCapture log;
    DialogManager manager(nullptr, &rig.mManager);
    EXPECT_TRUE(manager.Run());
    EXPECT_EQ(manager.GetLastStepId(), 6);
    EXPECT_EQ(rig.mHandOff.mCalls, 1);
    EXPECT_EQ(rig.mHandOff.mPage, QUrl(QStringLiteral("https://example.org/release/1.3")));
    EXPECT_EQ(rig.mHandOff.mPath, rig.InstallerPath());
    EXPECT_EQ(whatsNew, 1);
    EXPECT_EQ(StoredVersion().toString(), ProgramVersion.ToString());
    EXPECT_TRUE(log.Contains(QStringLiteral("Invoking software update dialog.")));
}

TEST_F(DialogManagerTest, UpdateStepIsSilentWhenChecksAreOffOrNothingWasFound)
{
    UpdateRig rig;
    rig.mManager.CheckForUpdates();
    // An update is found first, so the silence below comes from the setting and not from a check
    // without a result.
    ASSERT_TRUE(rig.WaitForState(UpdateAvailable));
    ScriptedAsker asker;
    DialogManager manager(nullptr, &rig.mManager);
    // Automatic checks are off in this profile.
    EXPECT_TRUE(manager.CheckForUpdatesDialog());
    EXPECT_TRUE(asker.Requests().isEmpty());
}

TEST_F(DialogManagerTest, CheckThatNeverEndsIsGivenUpAfterTenSecondsOfClockTime)
{
    // A server that accepts and never answers.
    QTcpServer silent;
    // Listening is enough for the connection to be made. Nothing reads the request or replies, so
    // the check stays in Checking.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TestClock clock;
    UpdateRig rig(QStringLiteral("http://127.0.0.1:%1/SoftwareUpdates.xml").arg(silent.serverPort()));
    ZSettings().setValue(ApplicationSettingsKeys::AutoCheckForUpdates, true);
    rig.mManager.CheckForUpdates();
    ASSERT_EQ(rig.mManager.GetState(), Checking);

    LogCapture log;
    bool waitingAt9999 = false;
    // Run blocks while it waits for the check, so the clock has to be moved from an event that
    // fires inside that wait. The first advance stops one millisecond short, where the log must
    // not yet tell of giving up; the second reaches the limit. The captured variables live in the
    // test body and outlast Run.
    QTimer::singleShot(0, [&] {
        clock.AdvanceMs(DialogManager::UpdateCheckWaitMs - 1);
        waitingAt9999 = !log.Contains(QStringLiteral("did not end in time"));
        clock.AdvanceMs(1);
    });
    ScriptedAsker asker;
    DialogManager manager(nullptr, &rig.mManager);
    EXPECT_TRUE(manager.Run());
    EXPECT_TRUE(waitingAt9999);
    // Only the two advances moved the clock, 9999 and 1 milliseconds, so the wait ended exactly at
    // its limit.
    EXPECT_EQ(clock.NowMs(), DialogManager::UpdateCheckWaitMs);
    EXPECT_TRUE(log.Contains(QStringLiteral("did not end in time")));
    EXPECT_EQ(manager.GetLastStepId(), 6);
    // Giving up ends the series' wait, not the check itself, which the manager still has open.
    EXPECT_EQ(rig.mManager.GetState(), Checking);
    EXPECT_TRUE(asker.Requests().isEmpty());
}

TEST_F(DialogManagerTest, CrashReportsLeftFromAnEarlierRunAreAskedAbout)
{
    QTemporaryDir data;
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // Set before the report folder is looked up, so that the folder can lie under the temporary
    // directory.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString product = QStringLiteral("VelmarinDialogs");
    ASSERT_TRUE(StartCrashReporter(product, QString(), QString(), QString(), false, QString()));
    const QDir folder(GetCrashReportFolder(product));
    // Makes an empty file, which is enough because the test looks only at names and existence. The
    // file is closed when the QFile goes out of scope.
    const auto make = [&folder](const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const QString report = QStringLiteral("crash-000000000002-10.crash");
    const QString foreign = QStringLiteral("notes.txt");

    struct Case
    {
        ZAskButton::Enum mAnswer;
        bool mReportKept; // nothing is sent from here: Yes keeps the report
    };
    const QString kept = QStringLiteral("crash-000000000002-10.kept");
    // After Yes the .crash file is gone and a .kept file with the same stem is there. After No
    // neither exists.
    const Case cases[] = { { ZAskButton::Yes, true }, { ZAskButton::No, false } };
    for (const Case& c : cases) {
        make(report);
        make(foreign);
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("CrashReports"), c.mAnswer);
        DialogManager manager;
        EXPECT_TRUE(manager.Run());
        ASSERT_EQ(asker.RequestsOf(QStringLiteral("CrashReports")).size(), 1);
        const ScriptedAsker::Request question = asker.RequestsOf(QStringLiteral("CrashReports")).first();
        EXPECT_EQ(question.mTitle, QStringLiteral("Velmarin Crash Reports"));
        EXPECT_TRUE(question.mText.startsWith(
            QStringLiteral("Velmarin closed unexpectedly the last time it ran.  ")));
        // Where the report lies, and only what can be done with it: nothing offers to send it.
        EXPECT_TRUE(question.mText.contains(QDir::toNativeSeparators(folder.path())));
        EXPECT_FALSE(question.mText.contains(QStringLiteral("Send")));
        EXPECT_TRUE(question.mText.endsWith(QStringLiteral("Keep the report there? No deletes it.")));
        // The default button is the answer that deletes nothing.
        EXPECT_EQ(question.mQuestion.mDefaultButton, ZAskButton::Yes);
        EXPECT_EQ(folder.exists(kept), c.mReportKept);
        EXPECT_FALSE(folder.exists(report));
        // Without this the file kept after Yes would still be there in the No round and its check
        // would fail. After No there is nothing to remove and the result is ignored.
        QFile::remove(folder.filePath(kept));
        EXPECT_TRUE(folder.exists(foreign));
    }
    // The foreign file and a kept report are asked about no more.
    make(kept);
    ScriptedAsker asker;
    EXPECT_TRUE(DialogManager().Run());
    EXPECT_TRUE(asker.Requests().isEmpty());
    qputenv("XDG_DATA_HOME", oldDataHome);
}

} // namespace

// The first start's what's-new page comes before any window was made active, as on a desktop without
// a window manager: closed by a click on its OK, it leaves the keys with the window it opened over, and
// Ctrl+O opens at once.
TEST_F(DialogManagerTest, TheWhatsNewPageClosedByItsOkLeavesTheKeysWithTheWindow)
{
    SetStoredVersion(std::nullopt);
    ZWidgetAsker asker;
    // Install returns the asker that was in place, which the last line puts back. Real widgets are
    // needed here, as the click has to land on a real button.
    IUserAsker* before = IUserAsker::Install(&asker);
    QMainWindow window;
    auto* open = new QAction(QStringLiteral("Open"), &window);
    open->setShortcut(QKeySequence::Open);
    window.addAction(open);
    QSignalSpy opened(open, &QAction::triggered);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Takes the active state from the window, so that the page opens with no active window to
    // return to.
    QApplication::setActiveWindow(nullptr);
    bool closed = false;
    // Run blocks while the page is open, so the click is queued beforehand and fires in the page's
    // own event loop.
    QTimer::singleShot(0, [&closed] {
        QWidget* page = QApplication::activeModalWidget();
        QPushButton* ok = page ? page->findChild<QPushButton*>() : nullptr;
        ASSERT_NE(ok, nullptr) << "no what's-new page runs";
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        closed = true;
    });
    DialogManager manager(&window);
    EXPECT_TRUE(manager.Run());
    // An ASSERT inside the timer function leaves only that function. This flag tells the test body
    // that the click was really made.
    ASSERT_TRUE(closed);
    // Activation may arrive through later events, so the test processes them for up to two seconds
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 2000));
    // Key events go to the widget that has the focus, or to the window itself if none has. The
    // count of exactly one shows that the shortcut fired at the first press.
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 1);
    IUserAsker::Install(before);
}
