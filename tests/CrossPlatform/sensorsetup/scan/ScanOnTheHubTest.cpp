/*
 * Checks, on simulated buses, how starting and stopping a scan request reaches the hardware
 * manager's two simulated scanners. Each test creates the hardware before its scanner, starts a
 * request and then lets Settle hand out events until the hub is no longer busy, so that the counts
 * are read after the work is done.
 */
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "hardware/interfaces/heartrate/StandardBLEInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/CrossPlatform/sensorsetup/scan/ScanListener.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <gtest/gtest.h>

namespace {

// The scanner on the hardware manager of the simulated buses, with its two simulated scanners.
class ScanOnTheHubTest : public StarterCatalogFixture
{
protected:
    static bool Settle(const ExperimentSetupBLEScanner& scanner)
    {
        return WaitHandingOutEvents([&scanner] { return !scanner.IsHubBusy(); });
    }
};

} // namespace

TEST_F(ScanOnTheHubTest, TheScanStartsTheDongleOrElseTheBridgeAndStopsBoth)
{
    CreateHardware();
    ExperimentSetupBLEScanner scanner(nullptr);
    BLEScanRequest window(&scanner);
    window.Start();
    ASSERT_TRUE(Settle(scanner));
    EXPECT_EQ(mDongleScanner.GetStartCount(), 1);
    EXPECT_EQ(mBridgeScanner.GetStartCount(), 0);
    window.Stop();
    ASSERT_TRUE(Settle(scanner));
    EXPECT_EQ(mDongleScanner.GetStopCount(), 1);
    // The bridge is told to stop although it was never started, as its start count of 0 above
    // shows.
    EXPECT_EQ(mBridgeScanner.GetStopCount(), 1);

    // Without a dongle the bridge program's scanner scans.
    mDongleScanner.SetStartResult(false);
    window.Start();
    ASSERT_TRUE(Settle(scanner));
    // The dongle is still tried and refuses, which takes its count to 2, and the bridge then gets
    // its first start.
    EXPECT_EQ(mDongleScanner.GetStartCount(), 2);
    EXPECT_EQ(mBridgeScanner.GetStartCount(), 1);
    EXPECT_TRUE(scanner.IsScanning());
}

TEST_F(ScanOnTheHubTest, AHeartRateBeltInTheSetUpKeepsTheScanGoingPastTheTimeOut)
{
    OrvikHardware& hub = CreateHardware();
    ASSERT_NE(hub.AddInterface(StandardBLEInterface::HeartRateType, 0), nullptr);
    ExperimentSetupBLEScanner scanner(nullptr);
    ScanListener window(scanner);
    window.mRequest.Start();
    ASSERT_TRUE(Settle(scanner));
    // Twice the time-out is well past the point where a scan could end, and the refreshes must go
    // on over that whole span, one per interval.
    mClock->AdvanceMs(2 * ExperimentSetupBLEScanner::TimeoutMs);
    HandOutPostedEvents();
    EXPECT_EQ(window.mTimeouts, 0);
    EXPECT_TRUE(scanner.IsScanning());
    EXPECT_EQ(window.mRefreshes,
        2 * ExperimentSetupBLEScanner::TimeoutMs / ExperimentSetupBLEScanner::RefreshIntervalMs);
}
