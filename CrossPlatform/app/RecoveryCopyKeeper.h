#pragma once
#include "CrossPlatform/app/RecoveryCopyWriter.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
class VelmarinDocument;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls

// Keeps the recovery copy of the open experiment while it is modified: looked at every interval (the
// per-user setting, a minute by default; while recording at least every minute) and after each
// recording, written only when something changed since the last copy, and deleted once the experiment
// is clean again (saved, replaced) and at a normal exit. What the copy holds is gathered on the main
// thread; its archive is written by a worker, so the window never waits for the disk, and a file
// already in the last copy as it is (a finished run's values) is taken from it without being
// compressed again. While a recording runs, the rows its value files gained are appended to the copy's
// journal with the experiment's main.xml (nothing is compressed again); the copy itself is written
// whole only when something else changed, and after the Stop. Nothing is written while a box, a menu,
// a press or an undo step is under way: the copy waits a moment for the experiment to be whole. Main
// thread.
class RecoveryCopyKeeper : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalSeconds = 60;
    // The longest a recording's new rows wait for the copy.
    static constexpr int RecordingIntervalMs = 60000;

    RecoveryCopyKeeper(VelmarinDocument& document, const QString& folder);
    // Cancels a write under way and waits for its worker, which stops at once.
    ~RecoveryCopyKeeper() override;

    RecoveryStore& Store() { return mStore; }
    // Starts the interval and watches the experiment's changes and recordings.
    void Start();
    bool IsStarted() const { return mStarted; }
    // A normal exit: cancels a write under way (its worker stops at once), stops watching and deletes
    // the copy.
    void Finish();
    // A copy on the next turn of the event loop, when the experiment is modified and idle; after the
    // write under way when there is one.
    void WriteSoon();
    // The experiment just opened from the store's copy is what that copy holds, file by file: the next
    // copy takes the files unchanged since from it as they are stored, instead of compressing a
    // lesson's run again, and none is written while nothing changes.
    void AdoptOpenedCopy();
    // The files the last whole copy took from the one before as they were stored.
    int LastReusedFiles() const { return mLastReusedFiles; }
    bool IsWriting() const { return mWorker != nullptr; }
    // The interval the per-user settings give, in milliseconds.
    static int IntervalMs();
    // Processor time the copies took so far: gathering on the main thread, writing on the worker; and
    // how many whole copies and journal appends were written.
    qint64 GatherProcessorNs() const { return mGatherProcessorNs; }
    qint64 WriteProcessorNs() const { return mWriteProcessorNs; }
    int WholeCopies() const { return mWholeCopies; }
    int Appends() const { return mAppends; }

private:
    bool ShouldWrite() const;
    static bool IsRecording();
    void WriteNow();
    void OnWorkerFinished();
    void OnCleanChanged(bool clean);
    void OnIntervalElapsed(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    // Cancels the write under way and joins its worker.
    void StopWorker();

    VelmarinDocument& mDocument;
    RecoveryStore mStore;
    std::unique_ptr<ZTimer> mInterval;
    // What a worker reports: its outcome, what the copy holds now and its processor time.
    struct WorkerResult
    {
        RecoveryCopyWriter::Outcome mOutcome = RecoveryCopyWriter::Outcome::Failed;
        RecoveryCopyWriter::Manifest mManifest;
        RecoveryCopyWriter::Held mHeld;
        int mReused = 0;
        qint64 mAppended = 0;
        qint64 mProcessorNs = 0;
    };

    QThread* mWorker = nullptr;
    std::shared_ptr<WorkerResult> mWorkerResult;
    // Set to end the worker's write early; each write has its own.
    std::shared_ptr<std::atomic<bool>> mCancel;
    // What the store's copy holds, as the last write left it.
    std::shared_ptr<const RecoveryCopyWriter::Manifest> mLastCopy;
    // What the copy and its journal hold together.
    RecoveryCopyWriter::Held mHeld;
    qint64 mGatherProcessorNs = 0;
    qint64 mWriteProcessorNs = 0;
    int mWholeCopies = 0;
    int mAppends = 0;
    int mLastReusedFiles = 0;
    bool mStarted = false;
    bool mWritePending = false;
    bool mWriteQueued = false;
};
