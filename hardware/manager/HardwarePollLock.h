#pragma once

// The process-wide poll-running flag: the connection poll and the interface choice each hold it while
// they run, so neither starts while the other runs (on any thread); the one that finds it held returns
// without effect. Constructed on the stack: it takes the flag when it is free and gives it back when
// it goes.
class HardwarePollLock
{
public:
    HardwarePollLock();
    ~HardwarePollLock();
    HardwarePollLock(const HardwarePollLock&) = delete;
    HardwarePollLock& operator=(const HardwarePollLock&) = delete;

    // This lock holds the flag.
    bool IsTaken() const { return mTaken; }
    // Some lock holds the flag now.
    static bool IsHeld();

private:
    bool mTaken;
};
