/*
 * Decides how many threads a memory pass is worth and runs its shares, the caller taking part
 * itself.
 */
#include "framework/core/threads/MemoryPassShares.h"

#include <QDebug>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace MemoryPassShares {
unsigned SharesFor(uint64_t bytes)
{
    // The core count may be reported as 0 when unknown, which counts as one.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // With four cores, 40 MiB gives 2 shares, 10 MiB gives 1 and 200 MiB stops at 4.
    return unsigned(
        std::max<uint64_t>(1, std::min<uint64_t>(std::min(cores, MaxShares), bytes / BytesPerShare)));
}

void Run(unsigned count, const std::function<void(unsigned)>& share)
{
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (unsigned s = 1; s < count; ++s) {
        try {
            threads.emplace_back(share, s);
        } catch (const std::system_error& error) {
            qDebug() << "MemoryPassShares: no thread for a share of a pass, run here:" << error.what();
            share(s);
        }
    }
    if (count > 0)
        share(0);
    for (std::thread& thread : threads)
        thread.join();
}
} // namespace MemoryPassShares
