#include "hardware/measurements/OrvcodeMachine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/OrvcodeMachineRunner.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Runs the program to its end; the top of the stack (NaN when empty) and the final status.
struct OrvcodeOutcome
{
    float mTop;
    int mStatus;
};

OrvcodeOutcome RunOrvcode(const QString& text)
{
    OrvcodeMachineRunner runner;
    EXPECT_TRUE(runner.Load(text)) << runner.mErrors.toStdString();
    const int status = runner.Run();
    return { runner.Depth() > 0 ? runner.Top() : std::numeric_limits<float>::quiet_NaN(), status };
}

} // namespace

TEST(OrvcodeMachine, OperationsTakeTheTopOfTheStackAsTheirFirstOperand)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* mText;
        float mTop;
    } cases[] = {
        { "pushi 7\npushi 2\nsub", -5 },
        { "pushi 7\npushi 2\nislt", 0 },
        { "pushi 7\npushi 2\nisgt", 1 },
        { "pushi 5\npushi 0\ndiv", 0 },
        { "pushi 0\npushi 5\ndiv", infinity },
        { "pushi 3\npushi -7\nmod", -1 },
        { "pushi 3\npushi 2\npow", 8 },
        { "pushi 0\nsign", 1 },
        { "pushi -0.5\nsign", -1 },
        { "pushi -2.5\nround", -3 },
        { "pushi 2.5\nround", 3 },
        { "pushi 90\nsin", 1 },
        { "pushi 1\natan", 45 },
        { "pushi -1.5\nrndup", -1 },
        { "pushi -1.5\nrnddn", -2 },
        { "pushi 2\npow10", 100 },
        { "pushi 9\npushi 1\npushi 12\nlimit", 9 },
        { "pushi 0\nnot", 1 },
        { "pushi 0\npushi 2\nor", 1 },
        { "pushi 0\npushi 2\nand", 0 },
        { "pusha data\n#data", 3 },
        { "pushi 4\ndup", 4 },
        { "pushi 1\njmpt on\npushi 10\nexit\n:on\npushi 20", 20 },
        { "pushi 0\njmpf off\npushi 10\nexit\n:off\npushi 30", 30 },
        { "pushi 12\npop v\npush v\npushi 1\nadd\nexit\n#v", 13 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mText);
        const OrvcodeOutcome outcome
            = RunOrvcode(QString::fromUtf8(testCase.mText) + QStringLiteral("\nexit"));
        EXPECT_EQ(outcome.mStatus, OrvcodeMachine::Exited);
        if (std::isinf(testCase.mTop))
            EXPECT_EQ(outcome.mTop, testCase.mTop);
        else
            EXPECT_NEAR(outcome.mTop, testCase.mTop, 1e-5);
    }
}

TEST(OrvcodeMachine, RandomIntegersStayInTheirRange)
{
    for (int i = 0; i < 50; ++i) {
        const float drawn = RunOrvcode(QStringLiteral("pushi 3\npushi 1\nrandi\nexit")).mTop;
        EXPECT_TRUE(drawn == 1 || drawn == 2 || drawn == 3) << drawn;
        const float fraction = RunOrvcode(QStringLiteral("rand\nexit")).mTop;
        EXPECT_TRUE(fraction >= 0 && fraction <= 1) << fraction;
    }
}

TEST(OrvcodeMachine, TextsCountAsTheNumberTheySpell)
{
    const QString prefix = QStringLiteral("pusha t\ncallx 200 1\npusht\n");
    const QString suffix = QStringLiteral("\nexit\n$t '%1'");
    EXPECT_EQ(RunOrvcode(prefix + "pushi 3\nadd" + suffix.arg("12")).mTop, 15);
    EXPECT_TRUE(std::isnan(RunOrvcode(prefix + "pushi 3\nadd" + suffix.arg("abc")).mTop));
    EXPECT_EQ(RunOrvcode(prefix + "pushi 1\nand" + suffix.arg("abc")).mTop, 1);
    EXPECT_EQ(RunOrvcode(prefix + "pushi 7\niseq" + suffix.arg("7")).mTop, 1);
}

TEST(OrvcodeMachine, ACallPassesItsArgumentsAndItsResultTravelsThroughT)
{
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(runner.Load("pushi 99\npushi 11\npushi 22\ncall f 2\npusht\nexit\n"
                            ":f\npushi 0\npushi 5\npopf 5\npushf 0\nadd\npopt\nret"));
    EXPECT_EQ(runner.Run(), OrvcodeMachine::Exited);
    // The arguments are gone: 99 and the result 11 + 5 remain.
    EXPECT_EQ(runner.Depth(), 2);
    EXPECT_EQ(runner.Top(0), 16);
    EXPECT_EQ(runner.Top(1), 99);
}

TEST(OrvcodeMachine, EachFaultStopsWithItsStatusAndLogLine)
{
    const struct
    {
        const char* mText;
        int mStatus;
        const char* mLog;
    } cases[] = {
        { ":l\npushi 1\njmp l", OrvcodeMachine::StackOverflow, "Stack Overflow" },
        { "pop v\nexit\n#v", OrvcodeMachine::StackUnderflow, "Stack Underflow" },
        { "jmp end\n:end", OrvcodeMachine::IllegalAddress, "Illegal address 0x0004/0x0004" },
        { "callx 999 0\nexit", OrvcodeMachine::UnknownBuiltIn, nullptr },
        { "pushf 200\nexit", OrvcodeMachine::FrameReadOutOfRange,
            "Frame read out of range: FP=0, offset=200" },
        { "pushi 1\npopf 200\nexit", OrvcodeMachine::FrameWriteOutOfRange,
            "Frame write out of range: FP=0, offset=200" },
        { "pushi 1\npushi 2\npushi 1e9\nret", OrvcodeMachine::IllegalAddress,
            "Return to an illegal address" },
        { "pushi 1\npushi 0\npushi -1\nsqrt\nret", OrvcodeMachine::IllegalAddress,
            "Return to an illegal address" },
        { "pushi -8\npushi 0\npushi 0\nret", OrvcodeMachine::FrameReadOutOfRange,
            "Return with a frame out of range" },
        { "pushi 20\npushi 1e6\npushi 0\nret", OrvcodeMachine::FrameReadOutOfRange,
            "Return with a frame out of range" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mText);
        LogCapture log;
        EXPECT_EQ(RunOrvcode(QString::fromUtf8(testCase.mText)).mStatus, testCase.mStatus);
        if (testCase.mLog)
            EXPECT_TRUE(log.Contains(QString::fromUtf8(testCase.mLog)))
                << log.Lines().join('\n').toStdString();
    }
}

TEST(OrvcodeMachine, The129thPushOverflowsTheStack)
{
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(runner.Load(":l\npushi 1\njmp l"));
    EXPECT_EQ(runner.Run(), OrvcodeMachine::StackOverflow);
    EXPECT_EQ(runner.Depth(), 128);
}

TEST(OrvcodeMachine, RawImagesAreCheckedAtEveryAccess)
{
    const float value = 2.5f;
    const struct
    {
        const char* mImage;
        int mStatus;
        float mTop;
    } cases[] = {
        // The last cell of the memory is readable; one byte further reads nothing.
        { "28fcff38", OrvcodeMachine::Exited, value },
        { "28fdff38", OrvcodeMachine::Exited, 0 },
        { "1f", OrvcodeMachine::IllegalOpcode, 0 },
        { "2f0000", OrvcodeMachine::IllegalOpcode, 0 },
        { "39", OrvcodeMachine::IllegalOpcode, 0 },
        // An operand that runs past the code limit.
        { "000028", OrvcodeMachine::IllegalAddress, 0 },
        { "29000000", OrvcodeMachine::IllegalAddress, 0 },
        // A built-in with more arguments than the stack holds reads no frame below the memory.
        { "36ca0020", OrvcodeMachine::FrameReadOutOfRange, 0 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mImage);
        OrvcodeMachineRunner runner;
        ASSERT_TRUE(runner.LoadImage(QByteArray::fromHex(testCase.mImage)));
        std::memcpy(runner.mMemory.data() + OrvcodeMachine::MemorySize - 4, &value, 4);
        const int status = runner.Run(1000);
        EXPECT_EQ(status, testCase.mStatus);
        if (status == OrvcodeMachine::Exited)
            EXPECT_EQ(runner.Top(), testCase.mTop);
    }
}

TEST(OrvcodeMachine, AnImageThatLeavesNoRoomForItsStackIsNotRun)
{
    OrvcodeMachineRunner runner;
    EXPECT_TRUE(runner.LoadImage(QByteArray(OrvcodeMachine::HeapStart - OrvcodeMachine::StackSize, '\0')));
    LogCapture log;
    EXPECT_FALSE(
        runner.LoadImage(QByteArray(OrvcodeMachine::HeapStart - OrvcodeMachine::StackSize + 1, '\0')));
    EXPECT_EQ(runner.mMachine.GetStatus(), OrvcodeMachine::IllegalAddress);
    EXPECT_FALSE(runner.mMachine.Step());
    EXPECT_TRUE(log.Contains("leaves no room for its stack"));
}

TEST(OrvcodeMachine, AnExitOnlyProgramTracesOneLineAndEnds)
{
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(runner.Load("exit"));
    LogCapture log;
    EXPECT_TRUE(runner.mMachine.Step());
    EXPECT_FALSE(runner.mMachine.Step());
    ASSERT_EQ(log.Lines().size(), 2);
    EXPECT_TRUE(log.Lines().at(0).startsWith("0000: op=exit  (38)"));
    EXPECT_EQ(log.Lines().at(1), "Exiting Orvcode VM");
}

TEST(OrvcodeMachine, TraceLinesNameOperandsAndShowTheTopCells)
{
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(
        runner.Load("pushi 1.5\njmp loop\n:loop\npusha t\ncallx 200 1\npusht\nexit\n$t 'temperature'"));
    LogCapture log;
    runner.Run();
    const QStringList lines = log.Lines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.at(0).startsWith(
        QStringLiteral("0000: op=pushi (29)    1.50 %1 SP=24 TOS=      1.50 ").arg(QString(), 16)))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("0005: op=jmp   (30) 0008    %1 SP=").arg("loop", 16)))
        << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(4).contains("TOS=\"temperat\"")) << lines.at(4).toStdString();
}

TEST(OrvcodeMachine, TheTraceIsSilencedByItsOwnCategory)
{
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(runner.Load("pushi 1\nexit"));
    QLoggingCategory::setFilterRules(QStringLiteral("velmarin.orvcode.trace.debug=false"));
    LogCapture log;
    runner.Run();
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(log.Lines(), QStringList { "Exiting Orvcode VM" });
}
