// Two windows of the program at once, each with numbers of its own typed into a new table and unsaved,
// are killed (SIGKILL); each kept its own recovery copy, and the program started again offers each
// copy, which opens with that window's table.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadRecoveryChecks.h"

#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include <QGraphicsView>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

using namespace RoadRecovery;

namespace {

// What the window processes are told by the case that starts them.
const char* const WindowDataHomeVariable = "VELMARIN_WINDOW_DATA_HOME";
const char* const WindowKeysVariable = "VELMARIN_WINDOW_KEYS";
const char* const WindowReportVariable = "VELMARIN_WINDOW_REPORT";
const QString TypingCase = QStringLiteral("RecoveryWindow.DISABLED_TypesATableAndWaitsToBeKilled");
const QString ReopenCase = QStringLiteral("RecoveryWindow.DISABLED_OpensTheCopyItIsOffered");
// Start-up, import and copy of a whole program under the sanitizer on a busy machine.
constexpr int WindowMs = 120000;

void WriteWindowReport(const QByteArray& text)
{
    QSaveFile file(qEnvironmentVariable(WindowReportVariable));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    ASSERT_TRUE(file.commit());
}

} // namespace

// One window of the program, in a process the case below starts; its recovery copy goes into the data
// folder the case gives.
class RecoveryWindow : public RoadPageFixture
{
protected:
    void BeforeStartUp() override
    {
        if (!qEnvironmentVariableIsSet(WindowDataHomeVariable))
            GTEST_SKIP() << "started only by the two windows' case";
        // road: set-up
        qputenv("XDG_DATA_HOME", qgetenv(WindowDataHomeVariable));
    }
    void LetTheStartUpQuestionsRun()
    {
        ASSERT_TRUE(RunTheStartUpQuestions(*Window(), *mClock, *mApp)) << "the start-up questions never ran";
    }
    // The rows of the pages' table as it shows them ("1|2"), down to its first empty row.
    QByteArray TableRows() const
    {
        VNDataTable* table = nullptr;
        for (int page = 0; page < Pages().count() && !table; ++page) {
            for (WorkbookItem* item : Pages().GetPage(page)->GetContentScene()->GetItems())
                table = table ? table : qobject_cast<VNDataTable*>(item->GetContentWidget());
        }
        ZDataContentTable* content = table ? table->GetContentTable() : nullptr;
        QStringList rows;
        for (int row = 0; content && row < 20 && !content->GetCellText(row, 0).isEmpty(); ++row)
            rows << content->GetCellText(row, 0) + QLatin1Char('|') + content->GetCellText(row, 1);
        return rows.join(QLatin1Char(' ')).toUtf8();
    }
};

TEST_F(RecoveryWindow, DISABLED_TypesATableAndWaitsToBeKilled)
{
    ASSERT_NO_FATAL_FAILURE(LetTheStartUpQuestionsRun());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ZDataContentTable* content = table->GetContentTable();
    auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
    ASSERT_NE(view, nullptr);
    const QPointF cell = content->mapToScene(content->ComputeCellRect(0, 0).center());
    // Through the window system, which brings the window to the front and gives it the keys.
    ASSERT_TRUE(ClickThroughTheWindowSystem(*view->viewport(), view->mapFromScene(cell)));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000))
        << "the clicked cell took no keys";
    const QString keys = qEnvironmentVariable(WindowKeysVariable);
    QTest::keyClicks(QApplication::focusWidget(), keys);
    const int rows = keys.count(QLatin1Char('\r'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return TableRows().count('|') == rows; }, 3000))
        << TableRows().constData();
    RecoveryCopyKeeper* keeper = (*mApp)->GetRecoveryKeeper();
    // The copy comes at the interval, a minute on the program's clock.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(1000);
            QCoreApplication::processEvents();
            return !keeper->IsWriting() && keeper->Store().HasCopy();
        },
        30000))
        << "no recovery copy of the table";
    ASSERT_NO_FATAL_FAILURE(WriteWindowReport(keeper->Store().CopyPath().toUtf8() + '\n' + TableRows()));
    // The kill comes now; a case that never sends it ends this one.
    const bool never = QTest::qWaitFor([] { return false; }, WindowMs);
    Q_UNUSED(never)
    ADD_FAILURE() << "the process was never killed";
}

TEST_F(RecoveryWindow, DISABLED_OpensTheCopyItIsOffered)
{
    mAsker->Answer(OfferId, ZAskButton::Yes);
    ASSERT_NO_FATAL_FAILURE(LetTheStartUpQuestionsRun());
    ASSERT_NO_FATAL_FAILURE(
        WriteWindowReport(QByteArray::number(mAsker->RequestsOf(OfferId).size()) + '\n' + TableRows()));
}

// Starts window processes of this program in one shared data folder and kills them.
class RecoveryWindowsRoadTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const std::unique_ptr<QProcess>& window : mWindows) {
            if (window->state() != QProcess::NotRunning) {
                ::kill(-pid_t(window->processId()), SIGKILL);
                window->waitForFinished(5000);
            }
        }
    }
    QProcess& StartWindow(const QString& testCase, const QString& keys, const QString& report)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QString::fromLatin1(WindowDataHomeVariable), mFolder.filePath(QStringLiteral("data")));
        environment.insert(QString::fromLatin1(WindowKeysVariable), keys);
        environment.insert(QString::fromLatin1(WindowReportVariable), report);
        mWindows.push_back(std::make_unique<QProcess>());
        QProcess& window = *mWindows.back();
        window.setProcessEnvironment(environment);
        window.setProcessChannelMode(QProcess::ForwardedChannels);
        // A process group of its own, so that the kill ends all it started.
        window.start(QStringLiteral("setsid"),
            { QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=") + testCase });
        EXPECT_TRUE(window.waitForStarted(5000)) << window.errorString().toStdString();
        return window;
    }
    static QByteArray ReadReport(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir mFolder;
    std::vector<std::unique_ptr<QProcess>> mWindows;
};

TEST_F(RecoveryWindowsRoadTest, UnderADisplayTwoKilledWindowsEachComeBackFromTheirOwnCopy)
{
    ASSERT_TRUE(mFolder.isValid());
    // What each window's teacher types, and the rows its table then shows.
    const QStringList keys = { QStringLiteral("1\t2\r2\t5\r3\t10\r"), QStringLiteral("7\t4\r8\t16\r") };
    const QList<QByteArray> tables = { "1|2 2|5 3|10", "7|4 8|16" };
    // One after the other, so that each click reaches the window in front; the first runs on.
    QStringList reports;
    for (int k = 0; k < keys.size(); ++k) {
        reports << mFolder.filePath(QStringLiteral("window %1.txt").arg(k));
        QProcess& window = StartWindow(TypingCase, keys[k], reports.last());
        // No application object runs here: the process is asked, not followed by events.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window.waitForFinished(0) || QFileInfo(reports.last()).isFile(); }, WindowMs));
    }
    QStringList copies;
    for (int k = 0; k < keys.size(); ++k) {
        const QList<QByteArray> lines = ReadReport(reports[k]).split('\n');
        ASSERT_EQ(lines.size(), 2) << "window " << k << " ended or hung before its copy was written";
        copies << QString::fromUtf8(lines[0]);
        ASSERT_EQ(lines[1], tables[k]) << "window " << k << "'s table";
    }
    for (const std::unique_ptr<QProcess>& window : mWindows) {
        ASSERT_EQ(::kill(-pid_t(window->processId()), SIGKILL), 0);
        ASSERT_TRUE(window->waitForFinished(5000));
        EXPECT_EQ(window->exitStatus(), QProcess::CrashExit);
    }
    EXPECT_NE(copies[0], copies[1]) << "both windows wrote one copy";
    for (const QString& copy : qAsConst(copies))
        EXPECT_TRUE(QFileInfo(copy).isFile()) << copy.toStdString() << " is gone";

    // Started again, one window after the other: each is offered one copy and opens it.
    QList<QByteArray> reopened;
    for (int k = 0; k < keys.size(); ++k) {
        const QString report = mFolder.filePath(QStringLiteral("reopened %1.txt").arg(k));
        QProcess& window = StartWindow(ReopenCase, QString(), report);
        ASSERT_TRUE(window.waitForFinished(WindowMs)) << "the restarted window " << k << " hung";
        EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(window.exitCode(), 0);
        const QList<QByteArray> lines = ReadReport(report).split('\n');
        ASSERT_EQ(lines.size(), 2) << "the restarted window " << k << " reported nothing";
        EXPECT_EQ(lines[0], "1") << "the restarted window " << k << " was not offered a copy once";
        reopened << lines[1];
    }
    std::sort(reopened.begin(), reopened.end());
    QList<QByteArray> expected = tables;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopened, expected);
}
