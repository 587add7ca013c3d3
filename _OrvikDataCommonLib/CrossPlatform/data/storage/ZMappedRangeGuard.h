#pragma once

#include <atomic>
#include <cstddef>

// Keeps a value file that another process cuts short from taking the program down. A read or write
// of a mapped page that the file no longer covers raises SIGBUS; for a range registered here the
// signal handler puts zero-filled private pages over the rest of the range, marks the range as cut
// short and lets the access finish. The owner reads the range's flag after its accesses and reports
// a storage failure; the values of the lost pages are gone. Faults outside every registered range go
// on to the handler that was installed before.
// Threading: any thread; a range is registered, moved and released by its owner only.
class ZMappedRangeGuard
{
public:
    static constexpr int NoSlot = -1;

    // Installs the signal handler on first use; NoSlot when no slot is free (the range is then
    // unguarded, with a log line).
    static int Register(const void* base, std::size_t bytes);
    // The mapping moved or grew.
    static void Move(int slot, const void* base, std::size_t bytes);
    static void Release(int slot);
    // The flag that tells whether the range was cut short; it stays valid (and false) after the
    // slot is released, so an owner may keep it while the slot is its own. Null for NoSlot.
    static const std::atomic<bool>* CutShortFlag(int slot);
};
