#include "hardware/measurements/OrvcodeThread.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvcodeHardwareFunctions.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RecordingInterface.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// A control board whose commands are written as lines ("signals 0c 2000 0000009900000000", "servo 2 45
// 1.5", "steppers 1 10 5 100 0 0 0 0 unit 1", "accessory 8 8"), each made on the main thread; its
// stepper and servo polls answer from a script. Its first output is the beeper.
class OrvcodeBoardDouble : public RecordingInterface
{
public:
    explicit OrvcodeBoardDouble(CallJournal& journal)
        : RecordingInterface(journal, QStringLiteral("board"), OrvcodeHardwareFunctions::ControlBoardType)
        , mBeeper(std::make_unique<OrvikOutput>(14))
    {
    }
    bool SetActuvoSignals(int mask, int value, const QByteArray& bytes) override
    {
        return Note(QStringLiteral("signals %1 %2 %3")
                        .arg(mask, 2, 16, QLatin1Char('0'))
                        .arg(value)
                        .arg(QString::fromLatin1(bytes.toHex())));
    }
    bool SetActuvoServo(int flags, double value, double seconds) override
    {
        return Note(QStringLiteral("servo %1 %2 %3").arg(flags).arg(value).arg(seconds));
    }
    bool SetActuvoDualStepper(const std::array<double, 8>& values, int unit) override
    {
        QStringList parts;
        for (double v : values)
            parts << QString::number(v);
        return Note(QStringLiteral("steppers %1 unit %2").arg(parts.join(' ')).arg(unit));
    }
    bool SendAccessoryCommand(int mask, int states) override
    {
        return Note(QStringLiteral("accessory %1 %2").arg(mask).arg(states));
    }
    bool GetActuvoServoInfo(bool* first, bool* second) override
    {
        Note(QStringLiteral("servo-poll"));
        if (mBusyPolls < 0)
            return false;
        *first = *second = mBusyPolls > 0;
        if (mBusyPolls > 0)
            --mBusyPolls;
        return true;
    }
    bool GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth) override
    {
        Note(QStringLiteral("stepper-poll"));
        if (mBusyPolls < 0)
            return false;
        *first = *third = 100;
        *second = *fourth = mBusyPolls > 0 ? 960 : 0;
        if (mBusyPolls > 0)
            --mBusyPolls;
        return true;
    }
    QVector<Korvel::IOutput*> GetOutputs() override { return { mBeeper.get() }; }
    // Every measurement of a sensor on the board reads this, on the main thread.
    double ReadSingleSample(OrvikMeasurement*) override
    {
        Note(QStringLiteral("read"));
        return mReading;
    }

    QStringList Take()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return std::exchange(mLines, {});
    }
    bool AllOnMainThread() const { return mAllOnMainThread; }

    // Polls that report motion before the board is still; -1: every poll fails.
    int mBusyPolls = 0;
    double mReading = 0;
    std::unique_ptr<OrvikOutput> mBeeper;

private:
    bool Note(const QString& line)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            mAllOnMainThread = false;
        std::lock_guard<std::mutex> lock(mMutex);
        mLines << line;
        return true;
    }
    std::mutex mMutex;
    QStringList mLines;
    bool mAllOnMainThread = true;
};

// The hub on the test clock, with or without a control board, and one device-code thread.
class OrvcodeThreadRun : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        CreateHardware();
    }
    void TearDown() override
    {
        mThread.reset();
        OrvikHardware::Destroy();
        HardwareFixture::TearDown();
    }
    OrvcodeBoardDouble& AddBoard()
    {
        auto* board = new OrvcodeBoardDouble(mJournal);
        OrvikHardware::Instance()->AppendInterface(board);
        return *board;
    }
    // Hands out the worker's hardware calls and, when moving, moves the clock to the end of each wait
    // of the worker until the program ended; false when it did not within 10 s of real time.
    bool RunToEnd(bool moving = true)
    {
        const QDeadlineTimer limit(10000);
        while (mThread->IsProgramRunning()) {
            QCoreApplication::processEvents();
            const qint64 until = mThread->WaitingUntilNs();
            if (moving && until > mClock->NowNs())
                mClock->AdvanceNs(until - mClock->NowNs());
            if (limit.hasExpired())
                return false;
        }
        QCoreApplication::processEvents();
        return true;
    }
    bool Run(const QString& text)
    {
        EXPECT_TRUE(mThread->LoadAndRun(text));
        return RunToEnd();
    }
    float Variable(const QString& name) const
    {
        float value = 0;
        std::memcpy(&value, mThread->GetMemory().constData() + mThread->GetSymbols().value(name), 4);
        return value;
    }

    std::unique_ptr<OrvcodeThread> mThread = std::make_unique<OrvcodeThread>();
};

} // namespace

TEST_F(OrvcodeThreadRun, AProgramThatDoesNotAssembleIsNotStarted)
{
    LogCapture log;
    EXPECT_FALSE(mThread->LoadAndRun(QStringLiteral("jmp nowhere")));
    EXPECT_FALSE(mThread->isRunning());
    const QStringList lines = log.Lines();
    const int error = lines.indexOf(QStringLiteral("nowhere(1): Unresolved reference"));
    ASSERT_GE(error, 0);
    EXPECT_EQ(lines.indexOf(QStringLiteral("Failed to assemble the Orvcode")), lines.size() - 1);
}

TEST_F(OrvcodeThreadRun, AnExitOnlyProgramEndsTheThreadByItself)
{
    LogCapture log;
    ASSERT_TRUE(mThread->LoadAndRun(QStringLiteral("exit")));
    ASSERT_TRUE(WaitWithoutEvents([this] { return !mThread->IsProgramRunning(); }, 10000));
    EXPECT_EQ(mThread->GetStatus(), OrvcodeMachine::Exited);
    EXPECT_EQ(log.Count(QStringLiteral("op=exit")), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("Exiting Orvcode VM")));
}

TEST_F(OrvcodeThreadRun, SlicesAndWaitsRunOnTheTestClock)
{
    const qint64 start = mClock->NowMs();
    ASSERT_TRUE(
        Run(QStringLiteral("callx 11 0\npusht\npop a\npushi 1000\ncallx 1 1\ncallx 11 0\npusht\npop b\n"
                           "pushi -5\ncallx 1 1\nexit\n#a\n#b")));
    EXPECT_EQ(Variable("a"), 0);
    EXPECT_EQ(Variable("b"), 1000);
    // The wait of -5 ms returned at once, and the exit ended the slice without a pause.
    EXPECT_EQ(mClock->NowMs() - start, 1000);
    EXPECT_EQ(mThread->GetStatus(), OrvcodeMachine::Exited);
}

TEST_F(OrvcodeThreadRun, AThousandStepsRunPerSlice)
{
    // 998 nops, the exit and the refused step fit in one slice: the program ends with the clock
    // standing.
    ASSERT_TRUE(mThread->LoadAndRun(QString("nop\n").repeated(998) + "exit"));
    ASSERT_TRUE(RunToEnd(false));
    EXPECT_EQ(mClock->NowMs(), 0);
    // One more takes a second slice after a pause of 10 ms.
    ASSERT_TRUE(Run(QString("nop\n").repeated(1999) + "exit"));
    EXPECT_EQ(mClock->NowMs(), 20);
    EXPECT_EQ(mThread->GetStatus(), OrvcodeMachine::Exited);
}

TEST_F(OrvcodeThreadRun, StopEndsATenSecondWaitAtOnce)
{
    ASSERT_TRUE(mThread->LoadAndRun(QStringLiteral("pushi 10000\ncallx 1 1\nexit")));
    ASSERT_TRUE(WaitWithoutEvents([this] { return mThread->WaitingUntilNs() > 0; }));
    mClock->AdvanceMs(9000);
    EXPECT_TRUE(mThread->IsProgramRunning());
    const qint64 before = mClock->NowMs();
    EXPECT_TRUE(mThread->Stop());
    EXPECT_LT(mClock->NowMs() - before, 500);
    EXPECT_NE(mThread->GetStatus(), OrvcodeMachine::Exited);
}

TEST_F(OrvcodeThreadRun, ASecondProgramStartsFreshButKeepsT)
{
    ASSERT_TRUE(Run(QStringLiteral("pushi 5\npop v\npushi 42\npopt\nexit\n#v")));
    EXPECT_EQ(Variable("v"), 5);
    ASSERT_TRUE(Run(QStringLiteral("push v\npusht\nadd\npop v\nexit\n#v")));
    EXPECT_EQ(Variable("v"), 42);
}

TEST_F(OrvcodeThreadRun, TraceNamesLabelsAndBuiltInsAndFormatsCells)
{
    LogCapture log;
    ASSERT_TRUE(
        Run(QStringLiteral("jmp loop\n:loop\npushi 1\npushi 2\ncallx 3 2\npusha t\ncallx 200 1\npusht\n"
                           "pop v\npushi 3.14159\npop w\nexit\n#v\n#w\n$t 'temperature'")));
    EXPECT_EQ(log.Count(QStringLiteral("op=jmp   (30) 0003                loop")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("op=callx (36) 0003     ReadMeasurement")), 1);
    EXPECT_EQ(mThread->SymbolName(-3), QStringLiteral("ReadMeasurement"));
    EXPECT_EQ(mThread->SymbolName(-1), QString());
    EXPECT_EQ(mThread->FormatCell(mThread->GetSymbols().value("v")), QStringLiteral("\"temperat\""));
    EXPECT_EQ(mThread->FormatCell(mThread->GetSymbols().value("w")), QStringLiteral("   3.14"));
}

TEST_F(OrvcodeThreadRun, WithoutABoardEveryOutputFunctionReturnsAtOnce)
{
    ASSERT_TRUE(
        Run(QStringLiteral("pushi 1\npushi -50\ncallx 8 2\npushi 8\npushi 1\npushi 1\ncallx 6 3\n"
                           "pushi 440\ncallx 7 1\npushi 3\npushi 1\ncallx 3 2\npusht\npop v\nexit\n#v")));
    EXPECT_EQ(mThread->GetStatus(), OrvcodeMachine::Exited);
    EXPECT_EQ(Variable("v"), 0);
}

TEST_F(OrvcodeThreadRun, OutputFunctionsSendTheirCommandsFromTheMainThread)
{
    OrvcodeBoardDouble& board = AddBoard();
    const struct
    {
        const char* mCode;
        const char* mSent;
    } cases[] = {
        { "pushi 1\npushi -50\ncallx 8 2", "signals 0c 2000 0000009900000000" },
        { "pushi 7\npushi 100\ncallx 8 2", "signals c0 2000 000000000000ff00" },
        { "pushi 0\npushi 0\ncallx 8 2", "signals 03 2000 0000000000000000" },
        { "pushi 1\npushi 1\npushi 0\npushi 1\npushi 0\npushi 0\npushi 0\npushi 0\npushi 0\npushi 0\ncallx 4 "
          "10",
            "signals 0f 0 ff00ff0000000000" },
        { "pushi 2\npushi 1\ncallx 9 2", "signals 10 0 00000000ff000000" },
        { "pushi 5\npushi 1\ncallx 9 2", "signals 00 0 0000000000000000" },
        { "pushi 0\npushi 10\npushi 5\ncallx 13 3", "signals 0f 2000 00007f0000007f00" },
        { "pushi 256\npushi 0\npushi 0\ncallx 13 3", "signals 0f 2000 ff00ff00ff00ff00" },
        { "pushi 1\npushi 0\npushi 0\ncallx 13 3", "signals f0 2000 ff00ff00ff00ff00" },
        { "pushi 3\npushi 1\ncallx 14 2", "accessory 8 8" },
        { "pushi 35\npushi 0\ncallx 14 2", "accessory 8 0" },
        { "pushi 2\npushi 45\npushi 1.5\ncallx 6 3", "servo 2 45 1.5" },
        { "pushi 1\npushi 10\npushi 5\npushi 100\npushi 1\npushi 10\npushi 0\npushi 50\npushi 2\npushi 1\n"
          "callx 2 10",
            "steppers 1 10 5 100 1 0 0 0 unit 1" },
        { "pushi 1\npushi 10\npushi 5\npushi 100\npushi 0\npushi 0\npushi 0\npushi 0\npushi 8\npushi 3\n"
          "callx 2 10",
            "steppers 1 0 5 0 0 0 0 0 unit 3" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mCode);
        ASSERT_TRUE(Run(QString::fromUtf8(testCase.mCode) + QStringLiteral("\nexit")));
        EXPECT_EQ(mThread->GetStatus(), OrvcodeMachine::Exited);
        EXPECT_EQ(board.Take(), QStringList { testCase.mSent });
    }
    EXPECT_TRUE(board.AllOnMainThread());
}

TEST_F(OrvcodeThreadRun, TheBeeperIsTunedAndSwitchedOn)
{
    OrvcodeBoardDouble& board = AddBoard();
    ASSERT_TRUE(Run(QStringLiteral("pusha t\ncallx 200 1\npusht\ncallx 7 1\nexit\n$t '440Hz'")));
    EXPECT_EQ(board.mBeeper->GetFrequency(), 440);
    EXPECT_TRUE(board.mBeeper->IsEnabled());
    ASSERT_TRUE(Run(QStringLiteral("pushi 0\ncallx 12 1\nexit")));
    EXPECT_FALSE(board.mBeeper->IsEnabled());
}

TEST_F(OrvcodeThreadRun, WaitingMovesPollTheBoardEvery50MsUntilItIsStill)
{
    OrvcodeBoardDouble& board = AddBoard();
    board.mBusyPolls = 3;
    qint64 start = mClock->NowMs();
    ASSERT_TRUE(Run(QStringLiteral("pushi 8\npushi 45\npushi 1\ncallx 6 3\nexit")));
    QStringList expected { "servo 8 45 1" };
    for (int i = 0; i < 4; ++i)
        expected << "servo-poll";
    EXPECT_EQ(board.Take(), expected);
    EXPECT_EQ(mClock->NowMs() - start, 4 * OrvcodeHardwareFunctions::PollIntervalMs);

    // Five failed polls in a row give up.
    board.mBusyPolls = -1;
    ASSERT_TRUE(
        Run(QStringLiteral("pushi 1\npushi 10\npushi 5\npushi 100\npushi 0\npushi 0\npushi 0\npushi 0\n"
                           "pushi 3\npushi 0\ncallx 2 10\nexit")));
    const QStringList lines = board.Take();
    EXPECT_EQ(lines.count("stepper-poll"), OrvcodeHardwareFunctions::FailedPollLimit);
}

TEST_F(OrvcodeThreadRun, DestroyingTheOwnerWhileAProgramRunsJoinsTheWorker)
{
    AddBoard();
    ASSERT_TRUE(mThread->LoadAndRun(QStringLiteral(":l\npushi 1\npushi 50\ncallx 8 2\njmp l")));
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        if (mThread->WaitingUntilNs() > mClock->NowNs())
            mClock->AdvanceMs(10);
    }
    mThread.reset();
    QCoreApplication::processEvents();
    mThread = std::make_unique<OrvcodeThread>();
    ASSERT_TRUE(mThread->LoadAndRun(QStringLiteral(":l\njmp l")));
    mThread.reset();
    mThread = std::make_unique<OrvcodeThread>();
}

// The program's catalog, for sensors of its ids on the board.
class OrvcodeMeasurementRun : public OrvcodeThreadRun
{
protected:
    void SetUp() override
    {
        OrvcodeThreadRun::SetUp();
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
    }
};

TEST_F(OrvcodeMeasurementRun, ReadMeasurementConvertsTheLatestValueOfTheSensorForTheCode)
{
    OrvcodeBoardDouble& board = AddBoard();
    auto* port = new OrvikInterfaceChannel;
    port->SetChannelNumber(0);
    port->SetKind(OrvikInterfaceChannel::SensorBusPort);
    board.AppendChannel(port);
    ASSERT_NE(board.PlaceSensor(2507, 0), nullptr);
    board.mReading = 25;
    const struct
    {
        int mCode;
        int mUnit;
        float mValue;
    } cases[] = {
        { 14, 513, 77 },
        { 14, 512, 25 },
        { 14, 514, 298.15f },
        { 14, 515, 0 },
        { 15, 0, 25 },
        // No connected sensor serves the code, or the code is unknown.
        { 9, 1, 0 },
        { 99, 0, 0 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "code " << testCase.mCode << " unit " << testCase.mUnit);
        ASSERT_TRUE(Run(QStringLiteral("pushi %1\npushi %2\ncallx 3 2\npusht\npop v\nexit\n#v")
                            .arg(testCase.mCode)
                            .arg(testCase.mUnit)));
        EXPECT_NEAR(Variable("v"), testCase.mValue, 1e-3);
    }
    EXPECT_TRUE(board.AllOnMainThread());
}

TEST(OrvcodeMathTest, TestsNumbersAsTheBlocksAsk)
{
    const struct
    {
        double mX;
        int mTest;
        double mDivisor;
        bool mHolds;
    } cases[] = {
        { 4, 0, 0, true },
        { 4, 1, 0, false },
        { -3, 1, 0, true },
        { 25, 2, 0, false },
        { 29, 2, 0, true },
        { 2, 2, 0, true },
        { 3, 2, 0, true },
        { 1, 2, 0, false },
        { 49, 2, 0, false },
        { 7919, 2, 0, true },
        { 7.5, 3, 0, false },
        { 7, 3, 0, true },
        { 0, 4, 0, true },
        { -0.5, 5, 0, false },
        { -1, 5, 0, true },
        { 12, 6, 4, true },
        { 7, 6, 0, false },
        { -2147483648.0, 6, -1, true },
        { 7, 9, 0, false },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.mX << " test " << testCase.mTest);
        EXPECT_EQ(OrvcodeHardwareFunctions::MathTest(testCase.mX, testCase.mTest, testCase.mDivisor),
            testCase.mHolds);
    }
}
