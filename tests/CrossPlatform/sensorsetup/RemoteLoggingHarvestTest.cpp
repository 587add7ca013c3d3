#include "tests/CrossPlatform/sensorsetup/RemoteLoggingFixture.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// A log of both channels at 16 Hz with four counts of channel 0 per sample block, closed by its end
// block.
WirelessLogBuilder LoggedCounts(int blocks)
{
    WirelessLogBuilder log;
    log.Version(1).StartTime(1798761600000).Period(0, 62500).Period(1, 62500);
    for (int i = 0; i < blocks; ++i)
        log.Samples(0, WirelessLogBuilder::Words({ 4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3 }));
    log.Block(3, QByteArray(1, '\0'));
    return log;
}

// Asks for the device's log into the open experiment and lets the harvest run; the wall time it held
// the main thread.
qint64 DownloadIntoTheOpenExperiment(
    OrvikHardware& hub, RemoteDataController& controller, ScriptedAsker& asker, Korvel::IInterface* iface)
{
    QueryLoggedData(hub, iface);
    asker.AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 1; });
    asker.AnswerDialog(QStringLiteral("RemoteLoggingDestinationDialog"), [](QDialog&) { return 1; });
    asker.Answer(QStringLiteral("LoggedDataHarvested"), ZAskButton::Ok);
    QElapsedTimer held;
    held.start();
    DeliverHarvestEvents(controller);
    return held.elapsed();
}

} // namespace

// A log cut in its last block, and one that holds no sample, are downloaded as far as they go: the
// harvest ends, makes its one run and lets the device stay. The harvest holds the main thread by
// design: how long is printed, on the wall clock and on the hub's test clock.
TEST_F(RemoteLogging, ACutOffOrEmptyLogIsDownloadedAsFarAsItGoes)
{
    const QByteArray whole = LoggedCounts(200).Bytes();
    const struct
    {
        const char* mName;
        QByteArray mLog;
    } cases[] = {
        { "cut in its last block", whole.left(whole.size() - 5) },
        { "no samples", LoggedCounts(0).Bytes() },
        { "cut in its set-up", whole.left(6) },
    };
    mFull->SetLogMemory(cases[0].mLog, 128);
    BLEInterface* iface = ConnectLogger(FullLogger);
    ASSERT_TRUE(iface);
    RemoteDataController controller(nullptr);
    controller.SubscribeHardwareEvents();
    int runs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mFull->SetLogMemory(c.mLog, 128);
        const qint64 clockBefore = Clock().NowMs();
        const qint64 stallMs = DownloadIntoTheOpenExperiment(*mHub, controller, *mAsker, iface);
        std::printf(
            "harvest of a log %s (%d bytes): the main thread held %lld ms, %lld ms on the test clock\n",
            c.mName, int(c.mLog.size()), static_cast<long long>(stallMs),
            static_cast<long long>(Clock().NowMs() - clockBefore));
        EXPECT_EQ(mControl->GetRuns().size(), ++runs);
        EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("LoggedDataHarvested")).size(), runs);
        EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("LoggedDataNotHarvested")).isEmpty());
        EXPECT_NE(iface->GetBleDriver(), nullptr);
        EXPECT_EQ(controller.GetState(), RemoteDataController::Idle);
    }
    FlushDeletesOfLogging();
}
