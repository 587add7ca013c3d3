/*
 * Guards the polls with one atomic flag that is tried, never waited for, so a caller must check
 * IsTaken before it goes on.
 */
#include "hardware/manager/HardwarePollLock.h"

#include <atomic>

namespace {
std::atomic<bool> gHardwarePollRunning { false };
}

// The exchange sets the flag and returns its old value in one atomic step, so of two threads
// arriving together exactly one sees false and gets mTaken true. A nested lock on the same thread
// finds true and is not taken either.
HardwarePollLock::HardwarePollLock()
    : mTaken(!gHardwarePollRunning.exchange(true))
{
}

HardwarePollLock::~HardwarePollLock()
{
    // Only the lock that took the flag clears it; a lock that came too late would otherwise free
    // the flag under the one still running.
    if (mTaken)
        gHardwarePollRunning.store(false);
}

bool HardwarePollLock::IsHeld()
{
    // The answer is a snapshot that may be outdated on return; to claim the flag, construct a lock
    // instead of testing first.
    return gHardwarePollRunning.load();
}
