#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <memory>

namespace {

struct NumericWrite
{
    QString mId;
    double mValue = 0.0;
    double mTime = 0.0;
    bool mOnMain = false;
};

bool OnMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Stores the program's writes as the code tool does: blocking, on the main thread.
class WriteStore : public QObject
{
public:
    explicit WriteStore(LuaThread& runner)
    {
        connect(
            &runner, &LuaThread::WriteNumericValueToUED, this,
            [this](const QString& id, double value, double time) {
                mNumbers.push_back({ id, value, time, OnMainThread() });
            },
            Qt::BlockingQueuedConnection);
        connect(
            &runner, &LuaThread::WriteTextValueToUED, this,
            [this](const QString&, const QString& value) {
                mTexts << value;
                mTextsOnMain = mTextsOnMain && OnMainThread();
            },
            Qt::BlockingQueuedConnection);
    }

    std::vector<NumericWrite> mNumbers;
    QStringList mTexts;
    bool mTextsOnMain = true;
};

double ProcessCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

} // namespace

TEST(LuaThreadTest, NumericWritesReachTheMainThreadInOrderWithRisingTimes)
{
    LuaThread runner;
    WriteStore store(runner);
    const ProgramOutcome outcome = RunProgram(runner, "for i=1,5 do LuaBridgeWriteNumericUED('m', i) end");
    EXPECT_TRUE(outcome.mFinished);
    ASSERT_EQ(store.mNumbers.size(), 5u);
    for (size_t index = 0; index < store.mNumbers.size(); ++index) {
        EXPECT_EQ(store.mNumbers[index].mId, QStringLiteral("m"));
        EXPECT_EQ(store.mNumbers[index].mValue, double(index + 1));
        EXPECT_TRUE(store.mNumbers[index].mOnMain);
        if (index > 0)
            EXPECT_GT(store.mNumbers[index].mTime, store.mNumbers[index - 1].mTime);
    }
    // Seconds since the program began: far below one for five writes.
    EXPECT_GE(store.mNumbers.front().mTime, 0.0);
    EXPECT_LT(store.mNumbers.back().mTime, 1.0);
}

// Also run under German number conventions (test_codetool_runner_german), whose decimal comma must
// not reach the program's texts.
TEST(LuaThreadTest, TextWritesGiveLuaTextsOfTheirValues)
{
    LuaThread runner;
    WriteStore store(runner);
    const ProgramOutcome outcome = RunProgram(runner,
        "LuaBridgeWriteTextUED('m', nil) LuaBridgeWriteTextUED('m', 2.5) LuaBridgeWriteTextUED('m', 'ä') "
        "LuaBridgeWriteTextUED('m', true) LuaBridgeWriteTextUED('m', tostring(0.25))");
    EXPECT_TRUE(outcome.mFinished);
    EXPECT_EQ(store.mTexts, QStringList({ "nil", "2.5", QStringLiteral("ä"), "", "0.25" }));
    EXPECT_TRUE(store.mTextsOnMain);
}

TEST(LuaThreadTest, ErrorsBecomeOutcomes)
{
    struct Case
    {
        const char* mProgram;
        bool mFinished;
        const char* mMessageStart;
    };
    const Case cases[] = {
        { "error({})", false, "" },
        { "x = = 1", false, "[string \"x = = 1\"]:1:" },
        { "local t = nil\nreturn t.x", false, "[string \"local t = nil...\"]:2:" },
        { "error('BreakExecution')", true, "" },
        { "error('stopped: BreakExecution here')", true, "" },
        { "return 1, 2", true, "" },
    };
    for (const Case& test : cases) {
        LuaThread runner;
        const ProgramOutcome outcome = RunProgram(runner, test.mProgram);
        EXPECT_EQ(outcome.mFinished, test.mFinished) << test.mProgram;
        if (!test.mFinished)
            EXPECT_EQ(outcome.mError, int(LuaThread::LuaError)) << test.mProgram;
        const QString start = QString::fromUtf8(test.mMessageStart);
        if (start.isEmpty())
            EXPECT_TRUE(runner.mErrorMessage.isEmpty()) << runner.mErrorMessage.toStdString();
        else
            EXPECT_TRUE(runner.mErrorMessage.startsWith(start)) << runner.mErrorMessage.toStdString();
        EXPECT_EQ(runner.mLuaState, nullptr);
    }
}

TEST(LuaThreadTest, AStopEndsALongSleepPromptly)
{
    LuaThread runner;
    WriteStore store(runner);
    QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
    ASSERT_TRUE(runner.Start("LuaBridgeWriteTextUED('m', 'asleep') LuaBridgeSleep(60000)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.mTexts.isEmpty(); }, 10000));
    QElapsedTimer stopping;
    stopping.start();
    runner.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000));
    EXPECT_LT(stopping.elapsed(), 100);
    EXPECT_TRUE(runner.mStopRequested);
    runner.wait();
}

TEST(LuaThreadTest, AStopRightAfterTheStartIsKept)
{
    LuaThread runner;
    ASSERT_TRUE(runner.Start("while true do end"));
    runner.Stop();
    QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000));
    runner.Stop();
    runner.wait();
}

TEST(LuaThreadTest, AProgramCatchingTheBreakStillEnds)
{
    const char* programs[] = { "while true do pcall(function() while true do end end) end",
        "while true do pcall(pcall, function() while true do end end) end",
        ("while true do coroutine.resume(coroutine.create(function() while true do pcall(LuaBridgeSleep, "
         "60000) end end)) end") };
    for (const char* program : programs) {
        LuaThread runner;
        WriteStore store(runner);
        QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
        ASSERT_TRUE(
            runner.Start(QStringLiteral("LuaBridgeWriteTextUED('m', 'looping') ") + QLatin1String(program)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.mTexts.isEmpty(); }, 10000));
        runner.Stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000)) << program;
        runner.Stop();
        // A runner that cannot end cannot be released either.
        if (finished.isEmpty())
            std::abort();
        runner.wait();
    }
}

TEST(LuaThreadTest, SleepsLastTheirRoundedDuration)
{
    struct Case
    {
        const char* mArgument;
        double mLeast;
        double mMost;
    };
    // Generous upper bounds: the machine is shared; what matters is that short sleeps stay short.
    const Case cases[] = { { "1.5", 2.0, 40.0 }, { "0", 0.0, 40.0 }, { "-1", 0.0, 40.0 },
        { "-1e308", 0.0, 40.0 }, { "0/0", 0.0, 40.0 }, { "nil", 0.0, 40.0 }, { "'20'", 20.0, 80.0 } };
    for (const Case& test : cases) {
        LuaThread runner;
        WriteStore store(runner);
        const QString program = QStringLiteral("local t = LuaBridgeGetElapsedTime() LuaBridgeSleep(%1) "
                                               "LuaBridgeWriteNumericUED('m', LuaBridgeGetElapsedTime() - t)")
                                    .arg(QLatin1String(test.mArgument));
        EXPECT_TRUE(RunProgram(runner, program).mFinished) << test.mArgument;
        ASSERT_EQ(store.mNumbers.size(), 1u) << test.mArgument;
        EXPECT_GE(store.mNumbers.front().mValue, test.mLeast) << test.mArgument;
        EXPECT_LT(store.mNumbers.front().mValue, test.mMost) << test.mArgument;
    }
}

TEST(LuaThreadTest, ASleepLeavesTheProcessorFree)
{
    LuaThread runner;
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = ProcessCpuMs();
    EXPECT_TRUE(RunProgram(runner, "LuaBridgeSleep(500)").mFinished);
    const double cpu = ProcessCpuMs() - cpuBefore;
    EXPECT_LT(cpu, 0.10 * double(wall.elapsed()))
        << cpu << " ms of processor time in " << wall.elapsed() << " ms";
}

TEST(LuaThreadTest, ProgramsGetNoFilesProcessesOrInterpreterInternals)
{
    const std::pair<const char*, bool> names[] = { { "io", false }, { "require", false }, { "load", false },
        { "loadfile", false }, { "dofile", false }, { "os.execute", false }, { "os.remove", false },
        { "os.getenv", false }, { "debug", false }, { "package", false }, { "os.time", true },
        { "os.clock", true }, { "os.date", true }, { "string.format", true }, { "math.floor", true },
        { "utf8.char", true }, { "coroutine.wrap", true }, { "table.insert", true }, { "pcall", true } };
    LuaThread runner;
    WriteStore store(runner);
    QString program;
    for (const auto& name : names)
        program += QStringLiteral("LuaBridgeWriteTextUED('m', %1 == nil and 'nil' or 'there')\n")
                       .arg(QLatin1String(name.first));
    EXPECT_TRUE(RunProgram(runner, program).mFinished) << runner.mErrorMessage.toStdString();
    ASSERT_EQ(store.mTexts.size(), int(std::size(names)));
    for (int index = 0; index < store.mTexts.size(); ++index)
        EXPECT_EQ(store.mTexts[index], names[index].second ? "there" : "nil") << names[index].first;
}

TEST(LuaThreadTest, ARunawayProgramMeetsTheMemoryLimit)
{
    LuaThread runner;
    // Filling the whole allowance takes seconds under the sanitizers, more on a loaded machine.
    const ProgramOutcome outcome = RunProgram(runner,
        "local t = {} local i = 0 while true do i = i + 1 t[i] = string.rep('x', 1 << 20) .. i end", 90000);
    EXPECT_EQ(outcome.mError, int(LuaThread::LuaError));
    EXPECT_TRUE(runner.mErrorMessage.contains("not enough memory")) << runner.mErrorMessage.toStdString();
    // The next run has its whole allowance again.
    EXPECT_TRUE(RunProgram(runner, "local s = string.rep('x', 1 << 24)").mFinished);
}

TEST(LuaThreadTest, AStartDuringARunIsRefusedAndRunsAreNumbered)
{
    LuaThread runner;
    WriteStore store(runner);
    QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
    ASSERT_TRUE(runner.Start("LuaBridgeWriteTextUED('m', 'first') LuaBridgeSleep(300)"));
    EXPECT_EQ(runner.GetRunNumber(), 1u);
    EXPECT_FALSE(runner.Start("LuaBridgeWriteTextUED('m', 'second')"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000));
    runner.wait();
    EXPECT_EQ(store.mTexts, QStringList({ "first" }));
    EXPECT_EQ(runner.GetFinishedRunNumber(), 1u);
    EXPECT_TRUE(RunProgram(runner, "LuaBridgeWriteTextUED('m', 'third')").mFinished);
    EXPECT_EQ(runner.GetRunNumber(), 2u);
    EXPECT_EQ(runner.GetFinishedRunNumber(), 2u);
}

TEST(LuaThreadTest, DestroyingARunnerBlockedInAWriteJoinsIt)
{
    auto runner = std::make_unique<LuaThread>();
    WriteStore store(*runner);
    ASSERT_TRUE(runner->Start("while true do LuaBridgeWriteTextUED('m', 'again') end"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.mTexts.size() >= 3; }, 10000));
    // The program now waits in its next write, which only this thread can deliver.
    runner.reset();
    EXPECT_GE(store.mTexts.size(), 3);
}
