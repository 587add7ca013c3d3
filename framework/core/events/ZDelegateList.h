#pragma once
#include "framework/core/events/ZEventBase.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZMemberIdentity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

// The ordered, owned delegates of one event and the rules of adding, removing and raising. Each
// delegate gets a rising sequence number when it is added; a raise visits, in order, the numbers
// below the one current at its start that are still in the list, so a handler removed during the
// raise is skipped, one added during it waits for the next raise, and a new delegate that happens
// to reuse a removed one's address is never taken for it. A long list (one event that every data set
// listens to) also keeps its delegates hashed by host and member, so that adding and removing one
// does not walk the whole list. Single-threaded.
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
        const auto found = Find(delegate);
        if (found == mEntries.end())
            return;
        ZEventHandlerHost* host = found->mDelegate->GetHost();
        std::unique_ptr<Delegate> removed = std::move(found->mDelegate);
        mEntries.erase(found);
        if (mIndex)
            mIndex->Forget(*removed);
        // The host stays registered while another of its delegates remains, so its destruction
        // still removes that one.
        if (host && !HoldsHost(host))
            host->UnregisterEvent(event);
    }

    void DisconnectHost(ZEventHandlerHost* host)
    {
        // A long list finds the host's few delegates by their sequences: walking it for each dying
        // host made tearing down its listeners quadratic.
        if (mIndex) {
            const auto own = mIndex->mHostSequences.find(host);
            if (own == mIndex->mHostSequences.end())
                return;
            const std::vector<std::int64_t> sequences = std::move(own->second);
            mIndex->mHostSequences.erase(own);
            for (const std::int64_t sequence : sequences) {
                const std::size_t at = LowerBound(sequence);
                if (at >= mEntries.size() || mEntries[at].mSequence != sequence)
                    continue;
                mIndex->mSequences.erase(Index::KeyOf(*mEntries[at].mDelegate));
                mEntries.erase(mEntries.begin() + std::ptrdiff_t(at));
            }
            return;
        }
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
        mIndex.reset();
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

    // Below this many delegates a walk is cheaper than hashing.
    static constexpr std::size_t IndexedFrom = 32;

    // The sequence of each delegate by host and member, and the sequences of each host's delegates.
    struct Index
    {
        struct Key
        {
            const ZEventHandlerHost* mHost;
            ZMemberIdentity mHandler;
            bool operator==(const Key& other) const noexcept
            {
                return mHost == other.mHost && mHandler == other.mHandler;
            }
        };
        struct KeyHash
        {
            std::size_t operator()(const Key& key) const noexcept
            {
                return std::hash<const void*>()(key.mHost) ^ (key.mHandler.Hash() << 1);
            }
        };
        static Key KeyOf(const Delegate& delegate) noexcept
        {
            return Key { delegate.GetHost(), delegate.GetHandlerIdentity() };
        }
        void Enter(const Delegate& delegate, std::int64_t sequence)
        {
            mSequences.emplace(KeyOf(delegate), sequence);
            mHostSequences[delegate.GetHost()].push_back(sequence);
        }
        void Forget(const Delegate& delegate)
        {
            const auto found = mSequences.find(KeyOf(delegate));
            if (found == mSequences.end())
                return;
            const std::int64_t sequence = found->second;
            mSequences.erase(found);
            const auto host = mHostSequences.find(delegate.GetHost());
            if (host == mHostSequences.end())
                return;
            std::vector<std::int64_t>& own = host->second;
            own.erase(std::remove(own.begin(), own.end(), sequence), own.end());
            if (own.empty())
                mHostSequences.erase(host);
        }

        std::unordered_map<Key, std::int64_t, KeyHash> mSequences;
        std::unordered_map<const ZEventHandlerHost*, std::vector<std::int64_t>> mHostSequences;
    };

    typename std::vector<Entry>::iterator Find(const Delegate& delegate)
    {
        if (!mIndex) {
            return std::find_if(mEntries.begin(), mEntries.end(),
                [&](const Entry& entry) { return entry.mDelegate->IsSameAs(delegate); });
        }
        const auto found = mIndex->mSequences.find(Index::KeyOf(delegate));
        if (found == mIndex->mSequences.end())
            return mEntries.end();
        return mEntries.begin() + std::ptrdiff_t(LowerBound(found->second));
    }

    void Insert(ZEventBase* event, const Delegate& delegate, bool first)
    {
        if (Find(delegate) != mEntries.end())
            return;
        // Everything that can throw comes before the list changes.
        std::unique_ptr<Delegate> clone(delegate.Clone());
        // Room grows by doubling: reserving one more each time would copy the whole list per add.
        if (mEntries.size() == mEntries.capacity())
            mEntries.reserve(std::max<std::size_t>(4, 2 * mEntries.capacity()));
        const std::int64_t sequence = first ? mFrontSequence : mNextSequence;
        if (mIndex) {
            mIndex->Enter(delegate, sequence);
        } else if (mEntries.size() + 1 >= IndexedFrom) {
            auto index = std::make_unique<Index>();
            for (const Entry& entry : mEntries)
                index->Enter(*entry.mDelegate, entry.mSequence);
            index->Enter(delegate, sequence);
            mIndex = std::move(index);
        }
        if (ZEventHandlerHost* host = delegate.GetHost())
            host->RegisterEvent(event);
        // Front entries count down from -1, so the list stays sorted by sequence and a raise in
        // progress, already past the front, never meets them.
        if (first) {
            mEntries.insert(mEntries.begin(), Entry { sequence, std::move(clone) });
            --mFrontSequence;
        } else {
            mEntries.push_back(Entry { sequence, std::move(clone) });
            ++mNextSequence;
        }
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
        if (mIndex)
            return mIndex->mHostSequences.count(host) != 0;
        return std::any_of(mEntries.begin(), mEntries.end(),
            [host](const Entry& entry) { return entry.mDelegate->GetHost() == host; });
    }

    std::vector<Entry> mEntries;
    std::unique_ptr<Index> mIndex;
    std::int64_t mNextSequence = 0;
    std::int64_t mFrontSequence = -1;
};
