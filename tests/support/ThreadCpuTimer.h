#pragma once
#include <cstdint>
#include <ctime>

// The CPU time the calling thread spent since start, so that a bound on work does not fail when other
// programs load the machine. Test code only; one thread.
class ThreadCpuTimer
{
public:
    ThreadCpuTimer() { mStart = Now(); }
    int64_t ElapsedMs() const { return (Now() - mStart) / 1000000; }

private:
    static int64_t Now()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    int64_t mStart = 0;
};
