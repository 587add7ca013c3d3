/*
 * Runs Lua programs on a LuaThread and checks their writes, their outcomes, the library functions
 * they get, how fast a stop ends them and how a runner is released or destroyed. Short programs go
 * through RunProgram, which gives back the outcome; tests that act during a run call Start
 * themselves and wait with qWaitFor, which keeps this thread's events going so that blocked writes
 * can be delivered. Receivers are connected before the start, so that no write is missed. The last
 * three tests hold the receiver's thread on a locked mutex to get a program that cannot end.
 */
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <memory>

namespace {

struct NumericWrite
{
    QString mId;
    double mValue = 0.0;
    double mTime = 0.0;
    bool mOnMain = false;
};

// Compares with the thread the application object lives in, so an application has to exist.
bool OnMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Stores the program's writes as the code tool does: blocking, on the main thread.
class WriteStore : public QObject
{
public:
    // With the store as context object the lambdas run on the thread the store was made on, while
    // the program's thread waits for them to return. The lists therefore need no lock, but the
    // store has to be made on the main thread, which must stay free to process events.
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
                // One write delivered on a wrong thread leaves this false for good, whatever
                // follows.
                mTextsOnMain = mTextsOnMain && OnMainThread();
            },
            Qt::BlockingQueuedConnection);
    }

    std::vector<NumericWrite> mNumbers;
    QStringList mTexts;
    bool mTextsOnMain = true;
};

// Adds user and system time of the whole process, all threads included. With 1 s and 250000 us of
// user time and 50000 us of system time this gives 1000 + 300 = 1300 ms.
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
    // A direct nil is written as \"nil\" but a direct true as an empty text. The last value was
    // already turned into text by Lua's own tostring, which a decimal comma in the locale would
    // otherwise turn into 0,25.
    EXPECT_EQ(store.mTexts, QStringList({ "nil", "2.5", QStringLiteral("ä"), "", "0.25" }));
    EXPECT_TRUE(store.mTextsOnMain);
}

TEST(LuaThreadTest, ErrorsBecomeOutcomes)
{
    struct Case
    {
        const char* mProgram;
        bool mFinished;
        // An empty text demands an empty error message; it does not mean that the message goes
        // unchecked.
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
        // No Lua state is left behind, whether the run finished or failed.
        EXPECT_EQ(runner.mLuaState, nullptr);
    }
}

// The text 'asleep' shows that the program is running and about to sleep, so the stop meets the
// sleep and not the start of the thread. Ending within 100 ms of a 60000 ms sleep means that the
// sleep itself was cut short.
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
    // The signal tells of the end of the program; the thread may still be winding down.
    runner.wait();
}

// The stop may come before the new thread has run a single line of the program. If the run cleared
// the stop request as it began, this endless loop would never end.
TEST(LuaThreadTest, AStopRightAfterTheStartIsKept)
{
    LuaThread runner;
    ASSERT_TRUE(runner.Start("while true do end"));
    runner.Stop();
    QSignalSpy finished(&runner, &LuaThread::ProgramFinished);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000));
    // The wait below has no time limit, so a stop is asked for once more before it.
    runner.Stop();
    runner.wait();
}

// A break that is raised as a Lua error can be caught by pcall, after which the outer loop would
// simply go on. The programs catch it in one pcall, in a pcall called by another, and inside
// coroutines that are made anew each time and sleep under a pcall. The stop has to hold until the
// program as a whole has ended, not just break it once.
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

// Durations are in milliseconds. 1.5 has to last at least 2, so it is rounded and not cut down to
// 1, and the text '20' counts as the number 20. Zero, negative numbers, 0/0 and nil must not wait;
// -1e308 is there because it fits no integer type.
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
        // The program takes both times itself, so neither the start of the thread nor the delivery
        // of the write is counted.
        const QString program = QStringLiteral("local t = LuaBridgeGetElapsedTime() LuaBridgeSleep(%1) "
                                               "LuaBridgeWriteNumericUED('m', LuaBridgeGetElapsedTime() - t)")
                                    .arg(QLatin1String(test.mArgument));
        EXPECT_TRUE(RunProgram(runner, program).mFinished) << test.mArgument;
        ASSERT_EQ(store.mNumbers.size(), 1u) << test.mArgument;
        EXPECT_GE(store.mNumbers.front().mValue, test.mLeast) << test.mArgument;
        EXPECT_LT(store.mNumbers.front().mValue, test.mMost) << test.mArgument;
    }
}

// A sleep that polled in a tight loop would use about as much processor time as wall time. Here
// the whole process, including this thread's waiting, may use less than a tenth of it: under 50 ms
// if the run takes 500 ms.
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

// An absent global or table field reads as nil in Lua, so the program can ask for each name
// without failing. It makes one write per name in the order of the table, which is why the index
// of a text is also the index of its name.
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

// The table keeps every text, so the collector can free none of them and each round adds a little
// over 1 MiB until the limit is met. The second run, on the same runner, needs 16 MiB in one piece
// and would fail if the first run's memory were still counted.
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

// The refused start must leave no trace: its text is never written and it uses up no number, so
// the run after it is number 2.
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

// While reset() runs, this thread processes no events for the store, so the write the program is
// blocked in cannot be delivered in the normal way. The destructor has to get the program out of
// it, or both threads would wait for each other.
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

// Lua runs no hook inside finalisers or library C functions: each of these would run for minutes, or
// for ever, with the stop flag set.
TEST(LuaThreadTest, AStopEndsEveryProgramWithinASecond)
{
    // Each program prepares its data, calls S() and then enters the part that would not end in
    // time. For the patterns, six 'a*' can share out up to 80 letters in about 470 million ways
    // from the first position alone, and each way fails only at the missing 'b'. The plain search
    // has 2097152 starting places and compares as many letters at each before its 'b' fails. The
    // move and the insert each face about 1 << 40 single steps.
    const struct
    {
        const char* mWhat;
        const char* mProgram;
    } programs[] = {
        { "a finaliser loop",
            "setmetatable({}, { __gc = function() while true do end end }) S() local t = {}"
            " for i = 1, 1e7 do t[i % 100] = {} end" },
        { "a catastrophic pattern",
            "local s, p = string.rep('a', 80), string.rep('a*', 6) .. 'b' S() string.find(s, p)" },
        { "the same in gsub",
            "local s, p = string.rep('a', 80), string.rep('a*', 6) .. 'b' S() s:gsub(p, '')" },
        { "the same in gmatch",
            "local s, p = string.rep('a', 80), string.rep('a*', 6) .. 'b' S() for m in s:gmatch(p) do end" },
        { "a plain search of a long text",
            "local s = string.rep('a', 1 << 22) local p = s:sub(1, 1 << 21) .. 'b' S() s:find(p, 1, true)" },
        { "a huge table concatenated",
            "local t = {} for i = 1, 1e6 do t[i] = 'abcdefgh' end S() while true do local s = "
            "table.concat(t, ', ')"
            " end" },
        { "a move of a huge range", "local t = {} S() table.move(t, 1, 1 << 40, 2)" },
        { "an empty text repeated", "S() while true do string.rep('', 1 << 50) end" },
        { "a huge shift",
            "local t = setmetatable({}, { __len = function() return 1 << 40 end }) S() table.insert(t, 1, "
            "'x')" },
        { "deep recursion",
            "local function f(n) if n > 0 then return 1 + f(n - 1) end S() while true do end end f(100000)" },
        { "a plain loop inside pcall", "S() while true do pcall(function() while true do end end) end" },
        { "a loop in a message handler",
            "S() while true do xpcall(function() while true do end end, function() while true do end end) "
            "end" },
        // Each directive of a date format is a call to the C library, each option of a pack format a step.
        { "a long date format", "local f = string.rep('%Z', 1 << 25) S() while true do os.date(f) end" },
        { "a long pack format", "local f = string.rep('!', 15 << 24) S() while true do string.pack(f) end" },
        { "a long unpack format",
            "local f = string.rep('!', 15 << 24) S() while true do string.unpack(f, '') end" },
    };
    for (const auto& test : programs) {
        SCOPED_TRACE(test.mWhat);
        // Made with plain new because Release takes the runner over at the end; the pointer must
        // not be used after that.
        auto* runner = new LuaThread();
        WriteStore store(*runner);
        // A stopped program may end with either signal, so the waits below count both.
        QSignalSpy finished(runner, &LuaThread::ProgramFinished);
        QSignalSpy failed(runner, &LuaThread::ExecutionError);
        // S() marks the start of the long part, an outcome or a stop can come before it.
        const QString program = QStringLiteral("local function S() LuaBridgeWriteTextUED('m', 'started') end"
                                               " %1 LuaBridgeWriteTextUED('m', 'ended')")
                                    .arg(QLatin1String(test.mProgram));
        ASSERT_TRUE(runner->Start(program));
        // Set-up before S() builds texts of up to 250 MB, which a machine short of memory is slow to give.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !store.mTexts.isEmpty() || finished.count() + failed.count() > 0; }, 60000));
        QElapsedTimer stopping;
        stopping.start();
        runner->Stop();
        // The stop only asks: the window goes on answering while the program ends.
        EXPECT_LT(stopping.elapsed(), 100);
        const bool ended = QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, 1000);
        const qint64 took = stopping.elapsed();
        EXPECT_TRUE(ended) << "still running " << took << " ms after its stop";
        EXPECT_LE(took, 1000);
        // This text follows the long part, so it would show that the program ran on to its end
        // instead of being stopped.
        EXPECT_FALSE(store.mTexts.contains(QStringLiteral("ended"))) << runner->mErrorMessage.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return runner->isFinished(); }, 1000));
        // Bounded, whether it ended or not.
        QElapsedTimer releasing;
        releasing.start();
        LuaThread::Release(runner);
        EXPECT_LE(releasing.elapsed(), LuaThread::ReleaseWaitMs + 500);
    }
}

// The stoppable forms of the library functions give what Lua's own give.
TEST(LuaThreadTest, TheStoppableLibraryFunctionsKeepTheirMeaning)
{
    // Each pair is an expression and the text of its value. tostring uses only its first argument,
    // so an expression with several results is judged by the first, and select reaches the later
    // ones: '()%b()()' in 'x(a(b)c)y' gives the positions 2 and 9, and select(2, ...) picks 9. The
    // last cases mark limits: 2049 times '%Y' is 4098 characters and too long, as are 4097 spaces;
    // a pack result may have 16777216 bytes but not one more, and 'c9c16777216' fails because its
    // sizes are added up.
    const std::pair<const char*, const char*> cases[] = {
        { "string.find('hello world', 'o w')", "5" },
        { "select(2, string.find('hello world', 'o w'))", "7" },
        { "string.find('a.b', '.', 1, true)", "2" },
        { "string.find('abc', 'b', -1)", "nil" },
        { "select(3, string.find('key = value', '(%w+)%s*=%s*(%w+)'))", "key" },
        { "string.match('  trim me  ', '^%s*(.-)%s*$')", "trim me" },
        { "string.match('2027-01-02', '(%d+)-(%d+)-(%d+)')", "2027" },
        { "select(2, string.match('x(a(b)c)y', '()%b()()'))", "9" },
        { "string.match('THE (quick) fox', '%f[%a]%a+', 5)", "quick" },
        { "string.match('abcabc', '(abc)%1')", "abc" },
        { "string.gsub('hello world', 'o', '0')", "hell0 w0rld" },
        { "select(2, string.gsub('hello world', 'o', '0', 1))", "1" },
        { "string.gsub('abc', '%w', '%0%0')", "aabbcc" },
        { "string.gsub('$name is $age', '%$(%w+)', { name = 'Ada', age = 36 })", "Ada is 36" },
        { "string.gsub('a b', '%w', function(c) return c:upper() end)", "A B" },
        { "string.gsub('abc', '', '-')", "-a-b-c-" },
        { "(function() local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t + 1] = w end"
          " return table.concat(t, '|') end)()",
            "one|two|three" },
        { "select(2, pcall(string.find, 'a', '[a'))", "malformed pattern (missing ']')" },
        { "string.rep('ab', 3, ',')", "ab,ab,ab" },
        { "string.rep('x', 0)", "" },
        { "table.concat({ 1, 2, 3 }, '-')", "1-2-3" },
        { "table.concat({ 'a', 'b', 'c' }, '', 2, 3)", "bc" },
        { "(function() local t = { 1, 2, 3 } table.insert(t, 1, 0) table.insert(t, 9) return table.concat(t, "
          "',')"
          " end)()",
            "0,1,2,3,9" },
        { "(function() local t = { 1, 2, 3 } local r = table.remove(t, 1) return r .. ':' .. table.concat(t, "
          "',')"
          " end)()",
            "1:2,3" },
        { "table.concat(table.move({ 1, 2, 3 }, 1, 3, 2), ',')", "1,1,2,3" },
        { "(function() local t = { 3, 1, 2 } table.sort(t) return table.concat(t, ',') end)()", "1,2,3" },
        { "(function() local t = { 3, 1, 2 } table.sort(t, function(a, b) return a > b end)"
          " return table.concat(t, ',') end)()",
            "3,2,1" },
        { "select(2, xpcall(error, function(m) return 'handled ' .. m end, 'x'))", "handled x" },
        { "select(2, xpcall(function(a, b) return a + b end, print, 2, 3))", "5" },
        { "getmetatable(setmetatable({}, { __index = {} })) ~= nil", "true" },
        { "select(2, pcall(setmetatable, {}, { __gc = print })):match('finalisers') ~= nil", "true" },
        { "collectgarbage == nil and string.dump == nil", "true" },
        { "os.date('!%Y-%m-%d %H', 86400 * 365)", "1971-01-01 00" },
        { "os.date('!*t', 0).year", "1970" },
        { "string.unpack('<i4', string.pack('<i4', -7))", "-7" },
        { "select(2, string.unpack('z', string.pack('z', 'abc')))", "5" },
        { "('>I2'):pack(258):byte(2)", "2" },
        { "string.packsize('c4000i4')", "4004" },
        { "#string.pack('c16777216', '')", "16777216" },
        { "select(2, pcall(os.date, string.rep('%Y', 2049))):match('format too long') ~= nil", "true" },
        { "select(2, pcall(string.pack, string.rep(' ', 4097))):match('format too long') ~= nil", "true" },
        { "select(2, pcall(string.pack, 'c16777217', '')):match('too many bytes') ~= nil", "true" },
        { "select(2, pcall(string.unpack, 'c9c16777216', '')):match('too many bytes') ~= nil", "true" },
    };
    LuaThread runner;
    WriteStore store(runner);
    QString program;
    // A single arg() call does not look again at the text it inserts, so a '%1' inside a pattern
    // such as '(abc)%1' survives. A second arg() call chained to it would replace that one.
    for (const auto& test : cases)
        program
            += QStringLiteral("LuaBridgeWriteTextUED('m', tostring(%1))\n").arg(QLatin1String(test.first));
    EXPECT_TRUE(RunProgram(runner, program).mFinished) << runner.mErrorMessage.toStdString();
    // All cases share one program, so an error in one also loses the writes of those after it.
    ASSERT_EQ(store.mTexts.size(), int(std::size(cases)));
    for (int index = 0; index < store.mTexts.size(); ++index)
        EXPECT_EQ(store.mTexts[index], QString::fromUtf8(cases[index].second)) << cases[index].first;
}

// Should a program ever not end after its stop (here a write that waits for a receiver whose thread is
// held), its release gives up after its bounded wait, and the runner deletes itself once it has ended.
TEST(LuaThreadTest, AReleaseNeverWaitsLongerThanItsBoundAndTheRunnerGoesWhenItsRunEnds)
{
    QThread other;
    other.start();
    QObject receiver;
    receiver.moveToThread(&other);
    QMutex hold;
    hold.lock();
    // Queued before the program starts, this call keeps the other thread busy until the test
    // unlocks the mutex. A blocking write to the receiver has to queue behind it, which holds the
    // program inside the write, where it cannot notice a stop.
    QMetaObject::invokeMethod(
        &receiver,
        [&hold] {
            hold.lock();
            hold.unlock();
        },
        Qt::QueuedConnection);
    auto* runner = new LuaThread();
    QPointer<LuaThread> alive(runner);
    // The slot has nothing to do; only the program's wait for it matters.
    QObject::connect(
        runner, &LuaThread::WriteTextValueToUED, &receiver, [](const QString&, const QString&) {},
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(runner->Start(QStringLiteral("LuaBridgeWriteTextUED('m', 'held') while true do end")));
    QElapsedTimer releasing;
    releasing.start();
    LuaThread::Release(runner);
    // Release has to use up its wait, less some slack for the timer, since the program cannot end
    // before the mutex is free.
    EXPECT_GE(releasing.elapsed(), LuaThread::ReleaseWaitMs - 100);
    EXPECT_LT(releasing.elapsed(), LuaThread::ReleaseWaitMs + 1000);
    // The thread is still running, so the runner must not have been deleted yet.
    EXPECT_FALSE(alive.isNull());
    hold.unlock();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    // The thread has to be over before its QThread object goes out of scope, and the mutex must be
    // free by now, or the wait would never return.
    other.quit();
    other.wait();
}

// A runner destroyed while its program cannot end (a write that waits for a receiver whose thread is
// held) returns within the release's bound: the run, whose state is its own, stays stopped, writes
// nothing more and goes when its thread ends.
TEST(LuaThreadTest, DestroyingARunnerWhoseProgramDoesNotEndReturnsWithinTheBound)
{
    QThread other;
    other.start();
    QObject receiver;
    receiver.moveToThread(&other);
    QMutex hold;
    hold.lock();
    // letGo may be called by the timer and by the test. The flag makes the second call do nothing,
    // since unlocking a mutex that is not locked is undefined.
    bool held = true;
    const auto letGo = [&] {
        if (held)
            hold.unlock();
        held = false;
    };
    // Should the destruction wait for the program, it is let go in the end, so that the case fails.
    QObject timers;
    QTimer::singleShot(LuaThread::ReleaseWaitMs + 3000, &timers, letGo);
    QMetaObject::invokeMethod(
        &receiver,
        [&hold] {
            hold.lock();
            hold.unlock();
        },
        Qt::QueuedConnection);
    auto runner = std::make_unique<LuaThread>();
    QPointer<QThread> runThread;
    std::atomic<bool> writing { false };
    std::atomic<int> writesAfterTheHold { 0 };
    // Without a context object this slot runs directly on the program's thread, so currentThread()
    // is the thread of the run. It is connected before the blocking slot and therefore called
    // first, before the write is held. The pointer is stored before the atomic flag, so whoever
    // sees the flag set may read it.
    QObject::connect(runner.get(), &LuaThread::WriteTextValueToUED, [&](const QString&, const QString&) {
        if (!writing) {
            runThread = QThread::currentThread();
            writing = true;
        }
    });
    QObject::connect(
        runner.get(), &LuaThread::WriteTextValueToUED, &receiver,
        [&writesAfterTheHold](const QString&, const QString& value) {
            if (value == QStringLiteral("again"))
                ++writesAfterTheHold;
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(runner->Start(QStringLiteral(
        "LuaBridgeWriteTextUED('m', 'held') while true do LuaBridgeWriteTextUED('m', 'again') end")));
    // Destroying the runner earlier could stop the program before its first write, and nothing
    // would be held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return writing.load(); }, 5000));

    QElapsedTimer destroying;
    destroying.start();
    runner.reset();
    EXPECT_GE(destroying.elapsed(), LuaThread::ReleaseWaitMs - 100);
    EXPECT_LT(destroying.elapsed(), LuaThread::ReleaseWaitMs + 1000);
    EXPECT_TRUE(held) << "the destruction waited until the program was let go";
    // The thread object of the run has outlived the runner that started it.
    EXPECT_FALSE(runThread.isNull());
    letGo();
    // Its write returns, the program meets its stop, and the run deletes itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runThread.isNull(); }, 5000));
    // Only 'again' is counted, not the held write. Zero means that the loop after it got no write
    // through once the receiver was free.
    EXPECT_EQ(writesAfterTheHold.load(), 0);
    other.quit();
    other.wait();
}

// Release gave up on a program held in a write; a program started on another runner meanwhile must not
// set it going again once the write returns.
TEST(LuaThreadTest, AProgramGivenUpOnStaysStoppedWhenAnotherStarts)
{
    QThread other;
    other.start();
    QObject receiver;
    receiver.moveToThread(&other);
    QMutex hold;
    hold.lock();
    QMetaObject::invokeMethod(
        &receiver,
        [&hold] {
            hold.lock();
            hold.unlock();
        },
        Qt::QueuedConnection);
    std::atomic<int> writesAfterTheHold { 0 };
    auto* abandoned = new LuaThread();
    QPointer<LuaThread> alive(abandoned);
    QObject::connect(
        abandoned, &LuaThread::WriteTextValueToUED, &receiver,
        [&writesAfterTheHold](const QString&, const QString& value) {
            if (value == QStringLiteral("again"))
                ++writesAfterTheHold;
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(abandoned->Start(QStringLiteral(
        "LuaBridgeWriteTextUED('m', 'held') while true do LuaBridgeWriteTextUED('m', 'again') end")));
    LuaThread::Release(abandoned);
    // If the runner were gone already, the program would not have been held and the rest would
    // prove nothing.
    ASSERT_FALSE(alive.isNull());

    // This run starts and ends while the abandoned program is still held, so a stop flag shared by
    // the runners would be cleared here and the first program would go on writing.
    LuaThread next;
    WriteStore store(next);
    EXPECT_TRUE(RunProgram(next, "LuaBridgeWriteTextUED('m', 'next')").mFinished);
    EXPECT_EQ(store.mTexts, QStringList({ "next" }));
    hold.unlock();
    // Its write returns and the program meets its own stop at once, and its runner goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    EXPECT_EQ(writesAfterTheHold.load(), 0);
    // Reached with a live runner only if the wait above failed; the program is then asked once
    // more to stop before its receiver's thread ends.
    if (!alive.isNull())
        alive->Stop();
    other.quit();
    other.wait();
}
