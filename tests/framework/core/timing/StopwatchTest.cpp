/*
 * Checks how ZStopwatch measures, words its result and prints it on destruction. Only the running
 * test needs a TestClock; the text tests use fixed values or watches never started, and the
 * printing test swaps in its own Qt message handler.
 */
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timing/ZStopwatch.h"
#include "tests/support/timing/TestClock.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(Stopwatch, IntervalTexts)
{
    const struct
    {
        double elapsedMs;
        // Above the threshold the elapsed time is printed, rounded (12.6 gives 13); otherwise the
        // threshold itself is, so 3 against 5 prints 5.
        double thresholdMs;
        const char* text;
    } cases[] = {
        { 12.6, 0, "13(MS)" },
        { 3, 5, "LESS THAN TOI: 5(MS)" },
        { 5, 5, "LESS THAN TOI: 5(MS)" }, // up to the threshold counts as below it
        { 5.4, 5, "5(MS)" },
        { 0, 0, "LESS THAN TOI: 0(MS)" },
        { 1234.4, 0.5, "1234(MS)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZStopwatch::IntervalText(c.elapsedMs, c.thresholdMs), QString::fromLatin1(c.text))
            << c.text;
}

TEST(Stopwatch, ResultTextNamesTheStopwatchWhenNamed)
{
    EXPECT_EQ(ZStopwatch(false, QStringLiteral("Render"), 5, false).ResultText(),
        QStringLiteral("Render LESS THAN TOI: 5(MS)"));
    EXPECT_EQ(ZStopwatch(false, QString(), 5, false).ResultText(), QStringLiteral("LESS THAN TOI: 5(MS)"));
    EXPECT_EQ(ZStopwatch().ResultText(), QStringLiteral("LESS THAN TOI: 0(MS)"));
}

// On the test clock, where a sleep of this thread is an advance of the clock.
TEST(Stopwatch, RunningGrowsStoppedStaysFixed)
{
    TestClock clock;
    ZStopwatch watch;
    EXPECT_EQ(watch.ElapsedMs(), 0.0);
    watch.Start();
    SleepMs(5);
    EXPECT_DOUBLE_EQ(watch.ElapsedMs(), 5.0);
    SleepMs(5);
    EXPECT_DOUBLE_EQ(watch.ElapsedMs(), 10.0);
    watch.Stop();
    SleepMs(5);
    EXPECT_DOUBLE_EQ(watch.ElapsedMs(), 10.0);

    // NowMs still moves on a stopped watch, while ElapsedMs stays at 10.
    const double before = watch.NowMs();
    SleepMs(2);
    EXPECT_DOUBLE_EQ(watch.NowMs() - before, 2.0);
}

namespace {
// Global because a Qt message handler is a plain function and carries no state.
QStringList CapturedDebug;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        CapturedDebug.append(message);
}
}

TEST(Stopwatch, PrintsItsResultWhenDestroyedIfAsked)
{
    CapturedDebug.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    {
        // The threshold of 1e6 ms is far beyond the life of these watches, so the text does not
        // depend on real time. Both are destroyed before the old handler is put back, or the print
        // would be missed.
        ZStopwatch quiet(true, QStringLiteral("Quiet"), 1e6, false);
        ZStopwatch loud(true, QStringLiteral("Load"), 1e6, true);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(CapturedDebug, QStringList({ QStringLiteral("Load LESS THAN TOI: 1000000(MS)\n") }));
}
