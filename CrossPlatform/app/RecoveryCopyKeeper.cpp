#include "CrossPlatform/app/RecoveryCopyKeeper.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/timers/ZTimer.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>

namespace {

constexpr int MillisecondsPerSecond = 1000;
// How soon a copy the teacher's work in hand put off is tried again.
constexpr int PutOffMs = 1000;

// A box, a menu, a press or an undo step under way: the experiment may be half changed.
bool IsTeacherBusy()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || QGuiApplication::mouseButtons() != Qt::NoButton)
        return true;
    ZUndoStack* undo = ZUndoStack::Instance();
    return undo && (undo->IsInMacro() || undo->mUndoRedoInProgress);
}

// The calling thread's processor time: what a copy costs, whatever else the machine does.
qint64 ThreadProcessorNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

RecoveryCopyKeeper::RecoveryCopyKeeper(VelmarinDocument& document, const QString& folder)
    : mDocument(document)
    , mStore(RecoveryStore::Claim(folder))
    , mInterval(std::make_unique<ZTimer>())
{
    mInterval->Elapsed.AddHandler(ZTwoArgDelegate(this, &RecoveryCopyKeeper::OnIntervalElapsed));
}

RecoveryCopyKeeper::~RecoveryCopyKeeper()
{
    mInterval->Stop();
    StopWorker();
}

int RecoveryCopyKeeper::IntervalMs()
{
    const int seconds
        = ZSettings().ReadInt(ApplicationSettingsKeys::RecoveryCopyInterval, DefaultIntervalSeconds);
    return (seconds > 0 ? seconds : DefaultIntervalSeconds) * MillisecondsPerSecond;
}

void RecoveryCopyKeeper::Start()
{
    if (mStarted)
        return;
    mStarted = true;
    if (ZUndoStack* undo = ZUndoStack::Instance())
        connect(undo, &ZUndoStack::IsCleanChanged, this, &RecoveryCopyKeeper::OnCleanChanged);
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &RecoveryCopyKeeper::OnStateChanged));
    mInterval->SetInterval(IntervalMs());
    mInterval->Start();
}

void RecoveryCopyKeeper::Finish()
{
    mInterval->Stop();
    mStarted = false;
    mWritePending = false;
    if (ZUndoStack* undo = ZUndoStack::Instance())
        disconnect(undo, nullptr, this, nullptr);
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &RecoveryCopyKeeper::OnStateChanged));
    StopWorker();
    mStore.Discard();
    mLastCopy.reset();
    mHeld = RecoveryCopyWriter::Held();
}

bool RecoveryCopyKeeper::ShouldWrite() const
{
    if (!mStarted || mDocument.IsLoading())
        return false;
    ZUndoStack* undo = ZUndoStack::Instance();
    if (!undo || undo->IsClean())
        return false;
    ZExperimentControl* control = ZExperimentControl::Instance();
    return !control || control->IsIdle() || IsRecording();
}

bool RecoveryCopyKeeper::IsRecording()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    return control && control->GetState() == ExperimentControls::Recording;
}

void RecoveryCopyKeeper::WriteSoon()
{
    if (mWorker) {
        mWritePending = true;
        return;
    }
    if (mWriteQueued)
        return;
    mWriteQueued = true;
    QTimer::singleShot(0, this, [this] {
        mWriteQueued = false;
        WriteNow();
    });
}

void RecoveryCopyKeeper::AdoptOpenedCopy()
{
    if (mWorker || !mStore.HasCopy())
        return;
    try {
        const VelmarinDocument::GatheredCopy copy = mDocument.GatherCopy();
        RecoveryCopyWriter::Manifest manifest = RecoveryCopyWriter::ManifestOf(copy);
        mHeld = RecoveryCopyWriter::HeldOf(copy, manifest);
        mLastCopy = std::make_shared<const RecoveryCopyWriter::Manifest>(std::move(manifest));
    } catch (const std::exception& error) {
        qWarning().noquote() << "RecoveryCopyKeeper : the opened copy could not be read:" << error.what();
        mLastCopy.reset();
        mHeld = RecoveryCopyWriter::Held();
    }
}

void RecoveryCopyKeeper::WriteNow()
{
    if (mWorker) {
        mWritePending = true;
        return;
    }
    if (!ShouldWrite())
        return;
    if (IsTeacherBusy()) {
        if (!mWriteQueued) {
            mWriteQueued = true;
            QTimer::singleShot(PutOffMs, this, [this] {
                mWriteQueued = false;
                WriteNow();
            });
        }
        return;
    }
    const bool recording = IsRecording();
    QElapsedTimer gathering;
    gathering.start();
    const qint64 gatherStartNs = ThreadProcessorNs();
    auto copy = std::make_shared<VelmarinDocument::GatheredCopy>();
    QStringList growing;
    try {
        *copy = mDocument.GatherCopy();
        if (recording)
            growing = ZDataRepository::Instance()->GetCollectingValueFiles();
    } catch (const std::exception& error) {
        qWarning().noquote() << "RecoveryCopyKeeper : the experiment could not be read for its copy:"
                             << error.what();
        return;
    }
    mGatherProcessorNs += ThreadProcessorNs() - gatherStartNs;
    qDebug().noquote() << "RecoveryCopyKeeper : copy gathered in" << gathering.elapsed() << "ms";
    auto result = std::make_shared<WorkerResult>();
    mWorkerResult = result;
    RecoveryStore store = mStore;
    std::shared_ptr<const RecoveryCopyWriter::Manifest> last
        = mLastCopy ? mLastCopy : std::make_shared<const RecoveryCopyWriter::Manifest>();
    result->mHeld = mHeld;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    mCancel = cancel;
    mWorker = QThread::create([store, copy, last, result, cancel, recording, growing]() mutable {
        const qint64 startNs = ThreadProcessorNs();
        const auto cancelled = [cancel] { return cancel->load(); };
        try {
            if (recording)
                result->mOutcome = RecoveryCopyWriter::WriteWhileRecording(store, *copy, growing, *last,
                    result->mManifest, result->mHeld, &result->mAppended, cancelled);
            else
                result->mOutcome = RecoveryCopyWriter::Write(
                    store, *copy, *last, result->mManifest, &result->mReused, cancelled);
        } catch (const std::exception& error) {
            qWarning().noquote() << "RecoveryCopyKeeper : the recovery copy was not written:" << error.what();
        }
        result->mProcessorNs = ThreadProcessorNs() - startNs;
        // The document's nodes go on this thread, not on the window's.
        copy.reset();
    });
    mWorker->setObjectName(QStringLiteral("RecoveryCopy"));
    connect(mWorker, &QThread::finished, this, &RecoveryCopyKeeper::OnWorkerFinished);
    mWorker->start(QThread::LowPriority);
}

void RecoveryCopyKeeper::OnWorkerFinished()
{
    if (!mWorker)
        return;
    mWorker->wait();
    delete mWorker;
    mWorker = nullptr;
    if (mWorkerResult) {
        const WorkerResult& result = *mWorkerResult;
        mWriteProcessorNs += result.mProcessorNs;
        const qint64 processorMs = result.mProcessorNs / 1000000;
        if (result.mOutcome == RecoveryCopyWriter::Outcome::Written) {
            mLastCopy = std::make_shared<const RecoveryCopyWriter::Manifest>(result.mManifest);
            mHeld = result.mHeld;
            ++mWholeCopies;
            mLastReusedFiles = result.mReused;
            qDebug().noquote() << "RecoveryCopyKeeper : recovery copy written to" << mStore.CopyPath() << "in"
                               << processorMs << "ms of processor time," << result.mReused
                               << "files taken from the last copy";
        } else if (result.mOutcome == RecoveryCopyWriter::Outcome::Appended) {
            mHeld = result.mHeld;
            ++mAppends;
            qDebug().noquote() << "RecoveryCopyKeeper : the recording's new rows," << result.mAppended
                               << "bytes, appended beside the recovery copy in" << processorMs
                               << "ms of processor time";
        } else if (result.mOutcome == RecoveryCopyWriter::Outcome::Unchanged) {
            qDebug().noquote() << "RecoveryCopyKeeper : nothing changed since the last recovery copy";
        }
    }
    mWorkerResult.reset();
    if (!mStarted)
        return;
    ZUndoStack* undo = ZUndoStack::Instance();
    if (undo && undo->IsClean()) {
        // Saved or replaced while the copy was written: it is no longer needed.
        mWritePending = false;
        mStore.Discard();
        mLastCopy.reset();
        mHeld = RecoveryCopyWriter::Held();
        return;
    }
    if (mWritePending) {
        mWritePending = false;
        WriteSoon();
    }
}

void RecoveryCopyKeeper::StopWorker()
{
    if (!mWorker)
        return;
    disconnect(mWorker, nullptr, this, nullptr);
    // The write looks at the flag between the blocks it compresses: the join is short.
    if (mCancel)
        mCancel->store(true);
    QElapsedTimer joining;
    joining.start();
    mWorker->wait();
    qDebug().noquote() << "RecoveryCopyKeeper : the copy under way was cancelled; its worker ended in"
                       << joining.elapsed() << "ms";
    delete mWorker;
    mWorker = nullptr;
    mWorkerResult.reset();
}

void RecoveryCopyKeeper::OnCleanChanged(bool clean)
{
    if (!clean)
        return;
    // A write under way is discarded when it ends.
    if (!mWorker)
        mStore.Discard();
    mLastCopy.reset();
    mHeld = RecoveryCopyWriter::Held();
}

void RecoveryCopyKeeper::OnIntervalElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    WriteNow();
}

void RecoveryCopyKeeper::OnStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // The controller may tell from its sampling thread.
    const bool started = args.NewState == ExperimentControls::Recording;
    if (started != (args.OldState == ExperimentControls::Recording))
        QMetaObject::invokeMethod(
            this,
            [this, started] {
                // A recording's rows reach the copy at least every minute, whatever the idle interval.
                mInterval->SetInterval(started ? std::min(IntervalMs(), RecordingIntervalMs) : IntervalMs());
                if (mStarted)
                    mInterval->Start();
                if (!started)
                    WriteSoon();
            },
            Qt::QueuedConnection);
}
