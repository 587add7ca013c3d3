#pragma once
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"

// A set-up window as the scanner sees it: it holds a request and hears both events, noting whether
// the scan was still on and whether it still held its request when it was told.
class ScanListener : public ZEventHandlerHost
{
public:
    explicit ScanListener(ExperimentSetupBLEScanner& scanner)
        : mRequest(&scanner)
    {
        scanner.ScanRefresh.AddHandler(ZOneArgDelegate(this, &ScanListener::OnRefresh));
        scanner.ScanTimeout.AddHandler(ZOneArgDelegate(this, &ScanListener::OnTimeout));
    }

    void OnRefresh(ExperimentSetupBLEScanner&) { ++mRefreshes; }
    void OnTimeout(ExperimentSetupBLEScanner& scanner)
    {
        ++mTimeouts;
        mScanningWhenTimedOut = scanner.IsScanning();
        mHeldWhenTimedOut = mRequest.IsHeld();
    }

    BLEScanRequest mRequest;
    int mRefreshes = 0;
    int mTimeouts = 0;
    bool mScanningWhenTimedOut = true;
    bool mHeldWhenTimedOut = true;
};
