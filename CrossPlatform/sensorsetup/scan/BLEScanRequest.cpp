/*
 * Passes each call on to the shared scanner with the request itself as the key, so the scanner
 * keeps the lists of holders and pausers and this object has no state but its guarded pointer.
 */
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"

#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"

BLEScanRequest::BLEScanRequest(ExperimentSetupBLEScanner* scanner)
    : mScanner(scanner)
{
}

BLEScanRequest::~BLEScanRequest()
{
    if (mScanner) {
        // The request first: ending the pause of the last holder must not start a scan for nobody.
        mScanner->StopScan(*this);
        // If another window still holds a request, ending the last pause here starts the scan
        // again.
        mScanner->ResumeScan(*this);
    }
}

void BLEScanRequest::Start()
{
    if (mScanner)
        mScanner->StartScan(*this);
}

void BLEScanRequest::Stop()
{
    if (mScanner)
        mScanner->StopScan(*this);
}

void BLEScanRequest::Pause()
{
    if (mScanner)
        mScanner->PauseScan(*this);
}

void BLEScanRequest::Resume()
{
    if (mScanner)
        mScanner->ResumeScan(*this);
}

bool BLEScanRequest::IsHeld() const
{
    return mScanner && mScanner->Holds(*this);
}

bool BLEScanRequest::IsPausing() const
{
    return mScanner && mScanner->IsPausedBy(*this);
}
