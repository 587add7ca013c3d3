/*
 * Runs the manager's polls in a loop until the stop flag is set. Each round copies the suspend
 * state under the manager's mutex, then does one of three things: a connection poll followed by a
 * wait while suspended, a data poll while sampling, or a plain connection poll. Sampling and
 * suspension are looked at afresh in each round, so a change takes effect after the current poll
 * and pause at the latest.
 */
#include "hardware/manager/HardwareIdleThread.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/manager/OrvikHardware.h"

#include <QDebug>

#include <chrono>

HardwareIdleThread::HardwareIdleThread(OrvikHardware& manager)
    : mManager(manager)
{
}

void HardwareIdleThread::run()
{
    OrvikHardware& m = mManager;
    // The first poll comes one full connection interval after the thread starts, not at once.
    SleepMs(OrvikHardware::ConnectionPollMs);
    // The flag is tested once per round and the sleeps are not interrupted, so outside suspension
    // a stop takes effect only after the running poll and its pause, which can be a whole
    // connection interval.
    while (!mStop.load()) {
        // Both flags are copied under one lock so that they belong together. The mutex is let go
        // before any poll, so Suspend, Resume and the stop request need not wait for a slow poll
        // to finish.
        std::unique_lock<std::mutex> lock(m.mSuspendMutex);
        const bool suspended = m.mSuspended;
        const bool windowOpen = m.mWindowOpen;
        lock.unlock();
        if (suspended) {
            m.PollForConnections();
            // Resume wakes the wait, and so does the manager's destruction; both change what the
            // predicate reads under the same mutex, so a wake-up is never lost.
            lock.lock();
            // The predicate is tested before the first wait too, so a Resume or a stop that
            // arrived during the poll above, while the mutex was free, ends the wait immediately.
            const auto awake = [&] { return mStop.load() || !m.mSuspended; };
            // Uses the copy taken before the poll: a window that opens or closes meanwhile counts
            // from the next round. With the window open the wait times out and the round repeats,
            // giving a connection poll at that interval; otherwise only Resume or a stop ends it.
            if (windowOpen)
                m.mSuspendCondition.wait_for(
                    lock, std::chrono::milliseconds(OrvikHardware::SuspendedPollMs), awake);
            else
                m.mSuspendCondition.wait(lock, awake);
            // Goes back to the top to read the flags again, because the wait may have ended by
            // time-out with the manager still suspended, or because of a stop.
            continue;
        }
        // While sampling, this thread makes no connection polls, so the data polls keep their
        // short interval.
        if (m.IsSampling()) {
            m.PollForData();
            SleepMs(OrvikHardware::DataPollMs);
        } else {
            m.PollForConnections();
            SleepMs(OrvikHardware::ConnectionPollMs);
        }
    }
    qDebug() << "HardwareIdleThread::exiting run()";
}
