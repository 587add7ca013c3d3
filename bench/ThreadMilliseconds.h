#pragma once
#include <ctime>

// The CPU time the calling thread has spent, in milliseconds with their fractions: what the main thread
// itself did for a step, whatever else loads the machine.
inline double ThreadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
