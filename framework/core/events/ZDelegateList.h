#pragma once
#include "framework/core/events/ZEventBase.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The ordered, owned delegates of one event and the rules of adding, removing and raising. Each
// delegate gets a rising sequence number when it is added; a raise visits, in order, the numbers
// below the one current at its start that are still in the list, so a handler removed during the
// raise is skipped, one added during it waits for the next raise, and a new delegate that happens
// to reuse a removed one's address is never taken for it. Single-threaded.
template <typename Delegate> class ZDelegateList
{
public:
    ZDelegateList() = default;
    ZDelegateList(const ZDelegateList&) = delete;
    ZDelegateList& operator=(const ZDelegateList&) = delete;

    bool IsEmpty() const noexcept { return mEntries.empty(); }
    int Count() const noexcept { return static_cast<int>(mEntries.size()); }

    void Add(ZEventBase* event, const Delegate& delegate) { Insert(event, delegate, false); }

    // Ahead of every delegate already there; added during a raise, it still waits for the next.
    void AddFirst(ZEventBase* event, const Delegate& delegate) { Insert(event, delegate, true); }

    void Remove(ZEventBase* event, const Delegate& delegate)
    {
        auto found = std::find_if(mEntries.begin(), mEntries.end(),
            [&](const Entry& entry) { return entry.mDelegate->IsSameAs(delegate); });
        if (found == mEntries.end())
            return;
        ZEventHandlerHost* host = found->mDelegate->GetHost();
        std::unique_ptr<Delegate> removed = std::move(found->mDelegate);
        mEntries.erase(found);
        // The host stays registered while another of its delegates remains, so its destruction
        // still removes that one.
        if (host && !HoldsHost(host))
            host->UnregisterEvent(event);
    }

    void DisconnectHost(ZEventHandlerHost* host)
    {
        mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                           [host](const Entry& entry) { return entry.mDelegate->GetHost() == host; }),
            mEntries.end());
    }

    // The event drops every delegate (it is dying or being emptied): its listeners forget it.
    void Clear(ZEventBase* event) noexcept
    {
        for (const Entry& entry : mEntries) {
            if (ZEventHandlerHost* host = entry.mDelegate->GetHost())
                host->UnregisterEvent(event);
        }
        mEntries.clear();
    }

    template <typename Call> void Raise(Call&& call)
    {
        if (mEntries.empty())
            return;
        const std::int64_t end = mNextSequence;
        std::int64_t next = std::numeric_limits<std::int64_t>::min();
        std::size_t index = 0;
        for (;;) {
            // The entry after the one just called is the next to visit unless a handler changed
            // the list in front of it; only then is it looked up again.
            if (!IsFirstAtOrAfter(index, next))
                index = LowerBound(next);
            if (index >= mEntries.size() || mEntries[index].mSequence >= end)
                return;
            next = mEntries[index].mSequence + 1;
            call(*mEntries[index++].mDelegate);
        }
    }

private:
    struct Entry
    {
        std::int64_t mSequence;
        std::unique_ptr<Delegate> mDelegate;
    };

    void Insert(ZEventBase* event, const Delegate& delegate, bool first)
    {
        for (const Entry& entry : mEntries) {
            if (entry.mDelegate->IsSameAs(delegate))
                return;
        }
        // Everything that can throw comes before the list changes.
        std::unique_ptr<Delegate> clone(delegate.Clone());
        mEntries.reserve(mEntries.size() + 1);
        if (ZEventHandlerHost* host = delegate.GetHost())
            host->RegisterEvent(event);
        // Front entries count down from -1, so the list stays sorted by sequence and a raise in
        // progress, already past the front, never meets them.
        if (first)
            mEntries.insert(mEntries.begin(), Entry { mFrontSequence--, std::move(clone) });
        else
            mEntries.push_back(Entry { mNextSequence++, std::move(clone) });
    }

    bool IsFirstAtOrAfter(std::size_t index, std::int64_t sequence) const noexcept
    {
        return index < mEntries.size() && mEntries[index].mSequence >= sequence
            && (index == 0 || mEntries[index - 1].mSequence < sequence);
    }

    std::size_t LowerBound(std::int64_t sequence) const noexcept
    {
        auto found = std::lower_bound(mEntries.begin(), mEntries.end(), sequence,
            [](const Entry& e, std::int64_t s) { return e.mSequence < s; });
        return static_cast<std::size_t>(found - mEntries.begin());
    }

    bool HoldsHost(const ZEventHandlerHost* host) const noexcept
    {
        return std::any_of(mEntries.begin(), mEntries.end(),
            [host](const Entry& entry) { return entry.mDelegate->GetHost() == host; });
    }

    std::vector<Entry> mEntries;
    std::int64_t mNextSequence = 0;
    std::int64_t mFrontSequence = -1;
};
