#include "framework/core/events/ZEventHandlerHost.h"

#include "framework/core/events/ZEventBase.h"

ZEventHandlerHost::~ZEventHandlerHost()
{
    // Taken out first: a disconnect must not disturb the walk.
    const std::unique_ptr<ZEventBase*[]> table = std::move(mSlots);
    const std::uint32_t capacity = mCapacity;
    mCapacity = 0;
    mCount = 0;
    for (std::uint32_t i = 0; i < capacity; ++i) {
        if (table[i])
            table[i]->DisconnectHost(this);
    }
}

std::uint32_t ZEventHandlerHost::SlotOf(const ZEventBase* event) const noexcept
{
    // Addresses share their low bits; the multiply spreads them over the bits the mask keeps.
    const std::uint64_t mixed
        = std::uint64_t(reinterpret_cast<std::uintptr_t>(event)) * 0x9E3779B97F4A7C15ull;
    return std::uint32_t(mixed >> 32) & (mCapacity - 1);
}

void ZEventHandlerHost::Grow()
{
    const std::uint32_t oldCapacity = mCapacity;
    std::unique_ptr<ZEventBase*[]> oldSlots = std::move(mSlots);
    mCapacity = oldCapacity ? 2 * oldCapacity : 8;
    mSlots.reset(new ZEventBase*[mCapacity]());
    for (std::uint32_t i = 0; i < oldCapacity; ++i) {
        if (ZEventBase* event = oldSlots[i]) {
            std::uint32_t slot = SlotOf(event);
            while (mSlots[slot])
                slot = (slot + 1) & (mCapacity - 1);
            mSlots[slot] = event;
        }
    }
}

void ZEventHandlerHost::RegisterEvent(ZEventBase* event)
{
    // At most three quarters full, so a probe always ends on an empty slot.
    if (4 * (std::uint64_t(mCount) + 1) > 3 * std::uint64_t(mCapacity))
        Grow();
    std::uint32_t slot = SlotOf(event);
    while (ZEventBase* held = mSlots[slot]) {
        if (held == event)
            return;
        slot = (slot + 1) & (mCapacity - 1);
    }
    mSlots[slot] = event;
    ++mCount;
}

void ZEventHandlerHost::UnregisterEvent(ZEventBase* event)
{
    if (mCount == 0)
        return;
    const std::uint32_t mask = mCapacity - 1;
    std::uint32_t hole = SlotOf(event);
    while (mSlots[hole] != event) {
        if (!mSlots[hole])
            return;
        hole = (hole + 1) & mask;
    }
    // Shift back each later entry of the run that the hole would cut off from its home slot.
    for (std::uint32_t next = (hole + 1) & mask; mSlots[next]; next = (next + 1) & mask) {
        const std::uint32_t home = SlotOf(mSlots[next]);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            mSlots[hole] = mSlots[next];
            hole = next;
        }
    }
    mSlots[hole] = nullptr;
    --mCount;
}
