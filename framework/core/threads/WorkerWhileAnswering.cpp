/*
 * Runs work on a worker thread while a local event loop keeps the caller's events going. The
 * progress variant builds on the plain one: the worker stores its share in an atomic, and the beat
 * on the calling thread turns it into progress steps.
 */
#include "framework/core/threads/WorkerWhileAnswering.h"

#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {
// The bar's steps over the work's share, and how often the share is looked at.
constexpr int ShareSteps = 100;
constexpr int ShareBeatMs = 50;
} // namespace

void RunOnWorkerWhileAnswering(
    const QString& name, const std::function<void()>& work, const std::function<void()>& beat, int beatMs)
{
    // Needs no lock: the worker writes it before it ends and the caller reads it only after
    // wait().
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    worker->setObjectName(name);
    QEventLoop waiting;
    // Queued, because a quit called directly before exec starts would be lost and the loop would
    // never end.
    QObject::connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer ticks;
    ticks.setInterval(beatMs);
    if (beat)
        QObject::connect(&ticks, &QTimer::timeout, beat);
    worker->start();
    ticks.start();
    // A worker that ended before the loop runs has queued its quit already.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    ticks.stop();
    // The finished signal comes shortly before the thread has really ended, and a QThread must not
    // be destroyed while it runs.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

void RunOnWorkerShowingProgress(
    const QString& name, const std::function<void(const std::function<void(double)>& done)>& work)
{
    ProgressSteps steps(ShareSteps);
    BeginProgressSteps(steps);
    auto share = std::make_shared<std::atomic<double>>(0.0);
    const auto advanceTo = [&steps](int due) {
        // Nothing to cancel: the display has no Cancel button here.
        try {
            // Steps only go forward: a share reported lower than before moves nothing.
            while (steps.mStepsDone < due)
                AdvanceProgressStep(steps);
        } catch (const ProgressCancelException&) {
        }
    };
    RunOnWorkerWhileAnswering(
        name, [&work, share] { work([share](double done) { share->store(done); }); },
        [&advanceTo, share] { advanceTo(std::min(ShareSteps, int(share->load() * ShareSteps))); },
        ShareBeatMs);
    // Fills the range even if the work never reported 1 or ended between two beats.
    advanceTo(ShareSteps);
    EndProgressSteps(steps);
}
