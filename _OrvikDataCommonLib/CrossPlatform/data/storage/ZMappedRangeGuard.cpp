/*
 * Keeps the program running when a guarded file mapping is touched past the point where its file
 * now ends. The first registration installs a SIGBUS handler, which looks the faulting address up
 * in a table of ranges, puts zero pages under it and raises a flag that the mapping's owner can
 * poll. An address outside the table goes on to the previous handler. Registering, moving and
 * releasing keep the table up to date, and since the handler may interrupt them at any step, the
 * order of their stores matters.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZMappedRangeGuard.h"

#include <QDebug>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int GuardChunkSize = 256;
// 1024 chunks of 256 slots allow 262144 guarded mappings at once.
constexpr int GuardChunkLimit = 1024;

// Read by the signal handler: plain atomics, no locks.
struct GuardedRange
{
    // Half-open: with both ends 0, as in a free slot, no address matches.
    std::atomic<std::uintptr_t> mBegin { 0 };
    std::atomic<std::uintptr_t> mEnd { 0 };
    std::atomic<bool> mCutShort { false };
};

struct GuardChunk
{
    GuardedRange mRanges[GuardChunkSize];
};

// Chunks are added as ranges are registered and never freed, so the handler may walk them at any time.
std::atomic<GuardChunk*> gGuardChunks[GuardChunkLimit];
std::atomic<int> gGuardChunkCount { 0 };
std::uintptr_t gGuardPageSize = 4096;
struct sigaction gPreviousBusAction;

// Slot bookkeeping, outside the signal handler only.
std::mutex gGuardSlotsLock;
std::vector<int> gFreeGuardSlots;

// Slot 300 is entry 44 of chunk 1. A negative slot or one past the chunks in use gives null.
GuardedRange* GuardedRangeOf(int slot)
{
    if (slot < 0 || slot >= gGuardChunkCount.load() * GuardChunkSize)
        return nullptr;
    return &gGuardChunks[slot / GuardChunkSize].load()->mRanges[slot % GuardChunkSize];
}

void PassOnBusError(int signalNumber, siginfo_t* info, void* context)
{
    const struct sigaction& previous = gPreviousBusAction;
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signalNumber, info, context);
        return;
    }
    // A handler set without SA_SIGINFO takes only the signal number. SIG_IGN falls through to the
    // default action, like SIG_DFL.
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL
        && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signalNumber);
        return;
    }
    // The default action: the access faults again on return and ends the program as it would have.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
}

void OnBusError(int signalNumber, siginfo_t* info, void* context)
{
    // mmap may change errno, and the interrupted code must find its own value again.
    const int savedErrno = errno;
    if (info != nullptr && info->si_code == BUS_ADRERR) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(info->si_addr);
        const int chunks = gGuardChunkCount.load();
        for (int c = 0; c < chunks; ++c) {
            GuardChunk* chunk = gGuardChunks[c].load();
            for (int i = 0; chunk != nullptr && i < GuardChunkSize; ++i) {
                GuardedRange& range = chunk->mRanges[i];
                const std::uintptr_t begin = range.mBegin.load();
                const std::uintptr_t end = range.mEnd.load();
                if (address < begin || address >= end)
                    continue;
                // Zero pages in place of what the file lost, from the faulting page to the range's end.
                const std::uintptr_t page = address & ~(gGuardPageSize - 1);
                // MAP_FIXED replaces the pages in place, so the access succeeds when it is
                // repeated on return. With 4096-byte pages, a fault at 0x12345 patches from
                // 0x12000. The new pages are private memory: writes to them no longer reach the
                // file.
                void* patched = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ | PROT_WRITE,
                    MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (patched != MAP_FAILED) {
                    range.mCutShort.store(true);
                    errno = savedErrno;
                    return;
                }
                // Ends the outer loop too, so a failed patch is passed on as an ordinary bus
                // error.
                c = chunks;
                break;
            }
        }
    }
    errno = savedErrno;
    PassOnBusError(signalNumber, info, context);
}

void InstallBusErrorHandler()
{
    // Settled before the handler is installed, which rounds addresses with it.
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0)
        gGuardPageSize = std::uintptr_t(page);
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGBUS, &action, &gPreviousBusAction) != 0)
        qWarning("ZMappedRangeGuard : the bus error handler cannot be installed (errno %d); a value file "
                 "cut short by another process ends the program",
            errno);
}

} // namespace

int ZMappedRangeGuard::Register(const void* base, std::size_t bytes)
{
    static std::once_flag installed;
    std::call_once(installed, InstallBusErrorHandler);
    std::lock_guard<std::mutex> guard(gGuardSlotsLock);
    if (gFreeGuardSlots.empty()) {
        const int chunks = gGuardChunkCount.load();
        if (chunks == GuardChunkLimit) {
            qWarning("ZMappedRangeGuard::Register : %d mappings are guarded already; this one is not",
                GuardChunkLimit * GuardChunkSize);
            return NoSlot;
        }
        // The chunk is stored before the count rises; otherwise a reader of the new count could
        // meet a null pointer.
        gGuardChunks[chunks].store(new GuardChunk);
        gGuardChunkCount.store(chunks + 1);
        // Pushed in descending order, so that pop_back hands out the chunk's lowest slot first.
        for (int i = GuardChunkSize - 1; i >= 0; --i)
            gFreeGuardSlots.push_back(chunks * GuardChunkSize + i);
    }
    const int slot = gFreeGuardSlots.back();
    gFreeGuardSlots.pop_back();
    Move(slot, base, bytes);
    return slot;
}

// The cut-short flag is left alone, so a loss noticed earlier stays visible after the mapping
// grows or moves.
void ZMappedRangeGuard::Move(int slot, const void* base, std::size_t bytes)
{
    GuardedRange* range = GuardedRangeOf(slot);
    if (!range)
        return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(base);
    // Emptied first, so that the handler never sees the old end with the new beginning.
    range->mEnd.store(0);
    range->mBegin.store(begin);
    range->mEnd.store(begin + bytes);
}

void ZMappedRangeGuard::Release(int slot)
{
    GuardedRange* range = GuardedRangeOf(slot);
    if (!range)
        return;
    range->mEnd.store(0);
    range->mBegin.store(0);
    // Lowered before the slot is offered again, or its next mapping would seem cut short from the
    // start.
    range->mCutShort.store(false);
    std::lock_guard<std::mutex> guard(gGuardSlotsLock);
    gFreeGuardSlots.push_back(slot);
}

// The pointer stays readable after Release, but the slot may by then serve another mapping.
const std::atomic<bool>* ZMappedRangeGuard::CutShortFlag(int slot)
{
    const GuardedRange* range = GuardedRangeOf(slot);
    return range ? &range->mCutShort : nullptr;
}
