#pragma once
#include "CrossPlatform/sensorsetup/scan/BluetoothLEStartScannerThread.h"
#include "CrossPlatform/sensorsetup/scan/BluetoothLEStopScannerThread.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QObject>
#include <QVector>

class BLEScanRequest;

namespace Korvel {
class IKorvel;
}

// The one wireless device scan of the process, shared by every set-up window. Windows hold requests
// (BLEScanRequest); the hub's scan runs while at least one request is held and no holder pauses it.
// While it runs, ScanRefresh tells the lists every 1500 ms that fresh results may be read; a scan that
// nobody ends within 120000 ms (unless a standard-profile device such as a heart-rate belt was in use
// when it began) ends every request and raises ScanTimeout. The hub's blocking start and stop run in
// order on two worker threads, one at a time, a start and a stop that both still wait cancelling out;
// the main thread never waits for them, except in the destructor, which stops the hub's scan and waits
// for both workers. Made by the start-up routine with the application object as parent and destroyed
// by the shut-down routine. Threading: every call, both events and the timers on the main thread; the
// workers only call the hub.
class ExperimentSetupBLEScanner : public QObject, public ZEventHandlerHost
{
public:
    static constexpr int RefreshIntervalMs = 1500;
    static constexpr int TimeoutMs = 120000;

    static void CreateInstance(QObject* parent);
    // Null before CreateInstance and after DestroyInstance; never made on first use.
    static ExperimentSetupBLEScanner* Instance();
    static void DestroyInstance();

    // The hub's scan is run on the given hub; null means the hardware manager of the moment.
    explicit ExperimentSetupBLEScanner(QObject* parent, Korvel::IKorvel* hub = nullptr);
    ~ExperimentSetupBLEScanner() override;
    ExperimentSetupBLEScanner(const ExperimentSetupBLEScanner&) = delete;
    ExperimentSetupBLEScanner& operator=(const ExperimentSetupBLEScanner&) = delete;

    bool event(QEvent* event) override;

    // One more request, unless the holder holds one already.
    virtual void StartScan(BLEScanRequest& holder);
    // The holder's request ends; nothing when it holds none (never asked, ended, or timed out).
    virtual void StopScan(BLEScanRequest& holder);
    // The hub's scan stops while any holder pauses it; the requests stay held.
    void PauseScan(BLEScanRequest& holder);
    void ResumeScan(BLEScanRequest& holder);

    bool IsScanning() const { return mScanning; }
    bool Holds(const BLEScanRequest& holder) const;
    bool IsPausedBy(const BLEScanRequest& holder) const;
    int GetRequestCount() const { return mHolders.size(); }
    // A worker runs the hub's start or stop, or one is still to run.
    bool IsHubBusy() const;

    ZEvent<ExperimentSetupBLEScanner&, ZNullTypelist> ScanRefresh;
    ZEvent<ExperimentSetupBLEScanner&, ZNullTypelist> ScanTimeout;

private:
    void OnRefreshTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnTimeoutTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    // Idle to scanning and back: the timers and what the hub is to do.
    void BeginScan();
    void EndScan();
    void TimeOut();
    Korvel::IKorvel* Hub() const;
    // Starts the worker that brings the hub to the wanted state, unless one runs.
    void RunNextHubStep();
    void OnWorkerFinished();

    bool mScanning = false;
    // The scan running now ends by itself after TimeoutMs.
    bool mTimesOut = false;
    // The holders of requests and of pauses, in the order they came.
    QVector<const BLEScanRequest*> mHolders;
    QVector<const BLEScanRequest*> mPausers;
    BluetoothLEStartScannerThread mStartThread;
    BluetoothLEStopScannerThread mStopThread;
    ZTimer mRefreshTimer;
    ZTimer mTimeoutTimer { ZTimer::SingleShot };
    Korvel::IKorvel* const mHub;
    // Whether the hub is to scan, and what the last worker started told it.
    bool mHubWanted = false;
    bool mHubScanning = false;
    // The worker running now, until the main thread hears that it finished.
    BluetoothLEScannerThread* mRunningWorker = nullptr;
};
