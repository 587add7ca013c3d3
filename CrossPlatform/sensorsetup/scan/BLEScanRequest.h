#pragma once
#include <QPointer>

class ExperimentSetupBLEScanner;

// One window's hold on the shared wireless scan. A holder has at most one request and at most one
// pause, and only it can end them: a second start or a second stop by the same holder changes
// nothing, and its destruction ends both. The scanner's time-out ends the request for it (IsHeld
// turns false), after which Stop does nothing. A holder that wants the radio quiet for a while (say,
// while it connects a device) pauses the scan rather than withdrawing a request it does not hold.
// Without a scanner (null, or destroyed) every call does nothing. Main thread only.
class BLEScanRequest
{
public:
    explicit BLEScanRequest(ExperimentSetupBLEScanner* scanner);
    ~BLEScanRequest();
    BLEScanRequest(const BLEScanRequest&) = delete;
    BLEScanRequest& operator=(const BLEScanRequest&) = delete;

    void Start();
    void Stop();
    void Pause();
    void Resume();
    bool IsHeld() const;
    bool IsPausing() const;

private:
    QPointer<ExperimentSetupBLEScanner> mScanner;
};
