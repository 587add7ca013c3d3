#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"

#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScannerEvent.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

ExperimentSetupBLEScanner* gExperimentSetupBLEScanner = nullptr;

} // namespace

void ExperimentSetupBLEScanner::CreateInstance(QObject* parent)
{
    if (gExperimentSetupBLEScanner) {
        qWarning().noquote() << "The wireless scan control exists already; it is not made again.";
        return;
    }
    gExperimentSetupBLEScanner = new ExperimentSetupBLEScanner(parent);
}

ExperimentSetupBLEScanner* ExperimentSetupBLEScanner::Instance()
{
    return gExperimentSetupBLEScanner;
}

void ExperimentSetupBLEScanner::DestroyInstance()
{
    // The destructor clears the pointer, also when the parent deletes the scanner.
    delete gExperimentSetupBLEScanner;
}

ExperimentSetupBLEScanner::ExperimentSetupBLEScanner(QObject* parent, Korvel::IKorvel* hub)
    : QObject(parent)
    , mHub(hub)
{
    mRefreshTimer.Elapsed.AddHandler(
        ZTwoArgDelegate(this, &ExperimentSetupBLEScanner::OnRefreshTimerElapsed));
    mTimeoutTimer.Elapsed.AddHandler(
        ZTwoArgDelegate(this, &ExperimentSetupBLEScanner::OnTimeoutTimerElapsed));
    // Emitted on the worker, heard on the main thread once its event loop runs.
    connect(&mStartThread, &QThread::finished, this, [this] { OnWorkerFinished(); });
    connect(&mStopThread, &QThread::finished, this, [this] { OnWorkerFinished(); });
}

ExperimentSetupBLEScanner::~ExperimentSetupBLEScanner()
{
    if (gExperimentSetupBLEScanner == this)
        gExperimentSetupBLEScanner = nullptr;
    mRefreshTimer.Elapsed.RemoveHandler(
        ZTwoArgDelegate(this, &ExperimentSetupBLEScanner::OnRefreshTimerElapsed));
    mTimeoutTimer.Elapsed.RemoveHandler(
        ZTwoArgDelegate(this, &ExperimentSetupBLEScanner::OnTimeoutTimerElapsed));
    mRefreshTimer.Stop();
    mTimeoutTimer.Stop();
    mScanning = false;
    mHolders.clear();
    mPausers.clear();
    // From here the waits take the place of the finished signals. A running thread must not be
    // destroyed, and the hub's scan must not outlive its control: whatever runs ends, then the stop.
    disconnect(&mStartThread, nullptr, this, nullptr);
    disconnect(&mStopThread, nullptr, this, nullptr);
    mStartThread.Join();
    mStopThread.Join();
    if (mHubScanning) {
        mHubScanning = false;
        if (Korvel::IKorvel* hub = Hub()) {
            mStopThread.SetHub(hub);
            mStopThread.start();
            mStopThread.Join();
        }
    }
    // Scan events still queued for the scanner go with its QObject base.
}

bool ExperimentSetupBLEScanner::event(QEvent* event)
{
    // A scan event that arrives once the scan has stopped is dropped.
    if (event->type() != ExperimentSetupBLEScannerEvent::RegisteredEventType || !mScanning)
        return QObject::event(event);
    switch (static_cast<ExperimentSetupBLEScannerEvent*>(event)->GetKind()) {
    case ExperimentSetupBLEScannerEvent::RefreshTick:
        ScanRefresh.Raise(*this);
        return true;
    case ExperimentSetupBLEScannerEvent::TimeOut:
        // A request that came after this was posted started a full time-out again.
        if (!mTimeoutTimer.IsActive())
            TimeOut();
        return true;
    default:
        return false;
    }
}

void ExperimentSetupBLEScanner::StartScan(BLEScanRequest& holder)
{
    if (Holds(holder))
        return;
    mHolders.append(&holder);
    if (mScanning) {
        // A full time-out again, also when the last one elapsed and its event still waits; a scan
        // without time-out (a standard-profile device at the start) stays without.
        if (mTimesOut) {
            mTimeoutTimer.Stop();
            mTimeoutTimer.Start();
        }
        return;
    }
    if (mPausers.isEmpty())
        BeginScan();
}

void ExperimentSetupBLEScanner::StopScan(BLEScanRequest& holder)
{
    const int index = mHolders.indexOf(&holder);
    if (index < 0)
        return;
    mHolders.remove(index);
    if (mHolders.isEmpty() && mScanning)
        EndScan();
}

void ExperimentSetupBLEScanner::PauseScan(BLEScanRequest& holder)
{
    if (IsPausedBy(holder))
        return;
    mPausers.append(&holder);
    if (mScanning)
        EndScan();
}

void ExperimentSetupBLEScanner::ResumeScan(BLEScanRequest& holder)
{
    const int index = mPausers.indexOf(&holder);
    if (index < 0)
        return;
    mPausers.remove(index);
    if (mPausers.isEmpty() && !mHolders.isEmpty() && !mScanning)
        BeginScan();
}

bool ExperimentSetupBLEScanner::Holds(const BLEScanRequest& holder) const
{
    return mHolders.contains(&holder);
}

bool ExperimentSetupBLEScanner::IsPausedBy(const BLEScanRequest& holder) const
{
    return mPausers.contains(&holder);
}

bool ExperimentSetupBLEScanner::IsHubBusy() const
{
    return mRunningWorker || mHubWanted != mHubScanning;
}

void ExperimentSetupBLEScanner::OnRefreshTimerElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    QCoreApplication::postEvent(
        this, new ExperimentSetupBLEScannerEvent(ExperimentSetupBLEScannerEvent::RefreshTick));
}

void ExperimentSetupBLEScanner::OnTimeoutTimerElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    QCoreApplication::postEvent(
        this, new ExperimentSetupBLEScannerEvent(ExperimentSetupBLEScannerEvent::TimeOut));
}

void ExperimentSetupBLEScanner::BeginScan()
{
    mRefreshTimer.SetInterval(RefreshIntervalMs);
    mRefreshTimer.Start();
    // A standard-profile device (a heart-rate belt) needs the scan for as long as it is used; the
    // question is asked at the start only.
    Korvel::IKorvel* hub = Hub();
    mTimesOut = !hub || !hub->HasStandardBLEInterface();
    if (mTimesOut) {
        mTimeoutTimer.SetInterval(TimeoutMs);
        mTimeoutTimer.Start();
    }
    mScanning = true;
    mHubWanted = true;
    RunNextHubStep();
}

void ExperimentSetupBLEScanner::EndScan()
{
    mRefreshTimer.Stop();
    mTimeoutTimer.Stop();
    mScanning = false;
    mHubWanted = false;
    RunNextHubStep();
}

void ExperimentSetupBLEScanner::TimeOut()
{
    const QString line = QStringLiteral("The wireless scan timed out after %1 ms; %2 requests end.");
    qInfo().noquote() << line.arg(TimeoutMs).arg(mHolders.size());
    mHolders.clear();
    EndScan();
    ScanTimeout.Raise(*this);
}

Korvel::IKorvel* ExperimentSetupBLEScanner::Hub() const
{
    return mHub ? mHub : OrvikHardware::Instance();
}

void ExperimentSetupBLEScanner::RunNextHubStep()
{
    if (mRunningWorker || mHubWanted == mHubScanning)
        return;
    mHubScanning = mHubWanted;
    Korvel::IKorvel* hub = Hub();
    if (!hub) {
        qWarning().noquote() << (mHubWanted
                ? "There is no hardware manager: the wireless scan is not started."
                : "There is no hardware manager: the wireless scan is not stopped.");
        return;
    }
    BluetoothLEScannerThread& worker
        = mHubWanted ? static_cast<BluetoothLEScannerThread&>(mStartThread) : mStopThread;
    worker.SetHub(hub);
    mRunningWorker = &worker;
    worker.start();
}

void ExperimentSetupBLEScanner::OnWorkerFinished()
{
    if (mRunningWorker)
        mRunningWorker->Ended();
    mRunningWorker = nullptr;
    RunNextHubStep();
}
