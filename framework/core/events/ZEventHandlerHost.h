#pragma once
#include <cstdint>
#include <memory>

class ZEventBase;

// Base of every listener: remembers each event that holds one of its delegates, so that its
// destruction removes them and no event ever calls a destroyed listener. Used on one thread at a
// time, with the events it listens to; no lock.
class ZEventHandlerHost
{
public:
    ZEventHandlerHost() = default;
    // A copy starts without subscriptions: the events hold delegates of the original only.
    ZEventHandlerHost(const ZEventHandlerHost&) noexcept { }
    ZEventHandlerHost& operator=(const ZEventHandlerHost&) noexcept { return *this; }
    virtual ~ZEventHandlerHost();

    void RegisterEvent(ZEventBase* event);
    void UnregisterEvent(ZEventBase* event);

private:
    // The events form a set kept in one open-addressed table (linear probing, no tombstones): a
    // listener of every run's events enters and leaves thousands per page, and a node per entry
    // made each one an allocation. Which order the destructor visits them in does not matter.
    std::uint32_t SlotOf(const ZEventBase* event) const noexcept;
    void Grow();

    std::unique_ptr<ZEventBase*[]> mSlots;
    std::uint32_t mCapacity = 0; // zero or a power of two
    std::uint32_t mCount = 0;
};
