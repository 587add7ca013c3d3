#include "CrossPlatform/graphtools/ProgressSpinThread.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What a spinner sends, received on the main thread through queued connections as owners do.
struct SpinRecord
{
    explicit SpinRecord(ProgressSpinThread& spinner)
    {
        QObject::connect(
            &spinner, &ProgressSpinThread::ProgressSpinChanged, &mReceiver,
            [this](const QString& text) { mTexts << text; }, Qt::QueuedConnection);
        QObject::connect(
            &spinner, &ProgressSpinThread::ProgressSpinDone, &mReceiver, [this] { ++mDone; },
            Qt::QueuedConnection);
    }

    QObject mReceiver;
    QStringList mTexts;
    int mDone = 0;
};

TEST(ProgressSpinThreadTest, ANotRunningFitSendsOnlyItsStatusThenDone)
{
    ScriptedCurveFit fit;
    fit.mStatus = 5;
    for (const bool suppress : { false, true }) {
        ProgressSpinThread spinner(&fit, suppress);
        SpinRecord record(spinner);
        spinner.start();
        ASSERT_TRUE(spinner.wait(2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return record.mDone == 1; }, 2000));
        EXPECT_EQ(record.mTexts, suppress ? QStringList() : QStringList { fit.GetStatusName() });
    }
}

TEST(ProgressSpinThreadTest, TheCharactersCycleWhileTheFitRunsAndClearingTheFitEndsIt)
{
    ScriptedCurveFit fit;
    fit.mRunning = true;
    ProgressSpinThread spinner(&fit, false);
    SpinRecord record(spinner);
    spinner.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return record.mTexts.size() >= 5; }, 2000));
    const QChar expected[] = { QChar(0xFF0F), QChar(0x2014), QChar(0xFF3C), QChar(0xFF5C), QChar(0xFF0F) };
    const QString prefix = record.mTexts.first().chopped(1);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(record.mTexts[index], prefix + expected[index]) << index;

    // The owner's fit goes away: the loop ends, with no status text of a fit that is gone.
    spinner.SetCurveFit(nullptr);
    ASSERT_TRUE(spinner.wait(2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return record.mDone == 1; }, 2000));
    EXPECT_FALSE(record.mTexts.contains(fit.GetStatusName()));
}

TEST(ProgressSpinThreadTest, DeletingARunningSpinnerStopsItWithOneDone)
{
    ScriptedCurveFit fit;
    fit.mRunning = true;
    auto spinner = std::make_unique<ProgressSpinThread>(&fit, false);
    SpinRecord record(*spinner);
    spinner->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !record.mTexts.isEmpty(); }, 2000));
    // The fit still runs; the destructor asks the loop to stop and joins it.
    spinner.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return record.mDone == 1; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(record.mDone, 1);
    EXPECT_FALSE(record.mTexts.contains(fit.GetStatusName()));
}

// A person sees the spinner only if some font on the machine draws its characters: none of them may
// come out as the empty box of a missing glyph.
TEST(ProgressSpinThreadTest, EverySpinnerCharacterHasAGlyphInTheFontsAtHand)
{
    ScriptedCurveFit fit;
    fit.mRunning = true;
    ProgressSpinThread spinner(&fit, false);
    SpinRecord record(spinner);
    spinner.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return record.mTexts.size() >= 4; }, 2000));
    spinner.SetCurveFit(nullptr);
    for (int index = 0; index < 4; ++index) {
        const QChar spin = record.mTexts[index].back();
        QTextLayout layout(QString(spin), QGuiApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty()) << index;
        for (const QGlyphRun& run : runs) {
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << "U+" << std::hex << spin.unicode();
            EXPECT_TRUE(run.rawFont().supportsCharacter(spin)) << "U+" << std::hex << spin.unicode();
        }
    }
}

} // namespace
