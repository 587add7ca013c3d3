#pragma once

#include <cstdint>
#include <functional>

// A pass over a large block of memory shared among a few threads: one thread cannot keep the memory
// busy, a few more can, and more than that gain nothing. The shares must not touch what another
// share touches; Run returns when all of them are done.
namespace MemoryPassShares {
// Below this a pass stays on the calling thread: starting a thread costs more than it saves.
constexpr uint64_t BytesPerShare = 16u << 20;
constexpr unsigned MaxShares = 4;

// How many shares a pass over bytes is worth on this machine, at least 1.
unsigned SharesFor(uint64_t bytes);
// share(0) on the calling thread, share(1 ... count - 1) each on a thread of its own; one that gets
// no thread runs on the calling thread, with a log line.
void Run(unsigned count, const std::function<void(unsigned)>& share);
} // namespace MemoryPassShares
