#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ZTableSupport {
// A sparse table of records keyed by Cell, with the key's own hash. The records lie densely in the
// order they were added and an open-addressed index finds them, so one lookup touches one index
// slot and one record: resizing every row of a long section one by one stays close to writing an
// array. Records are only added, replaced or dropped all at once (structural changes rebuild the
// table). Values; GUI thread.
template <typename Record> class RecordTable
{
    using Entry = std::pair<Cell, Record>;

public:
    class iterator
    {
    public:
        explicit iterator(Entry* entry = nullptr)
            : mEntry(entry)
        {
        }
        const Cell& key() const { return mEntry->first; }
        Record& value() const { return mEntry->second; }
        Record& operator*() const { return mEntry->second; }
        Record* operator->() const { return &mEntry->second; }
        iterator& operator++()
        {
            ++mEntry;
            return *this;
        }
        bool operator==(const iterator& other) const { return mEntry == other.mEntry; }
        bool operator!=(const iterator& other) const { return mEntry != other.mEntry; }

    private:
        Entry* mEntry;
    };

    class const_iterator
    {
    public:
        explicit const_iterator(const Entry* entry = nullptr)
            : mEntry(entry)
        {
        }
        const Cell& key() const { return mEntry->first; }
        const Record& value() const { return mEntry->second; }
        const Record& operator*() const { return mEntry->second; }
        const Record* operator->() const { return &mEntry->second; }
        const_iterator& operator++()
        {
            ++mEntry;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return mEntry == other.mEntry; }
        bool operator!=(const const_iterator& other) const { return mEntry != other.mEntry; }

    private:
        const Entry* mEntry;
    };

    int size() const { return static_cast<int>(mEntries.size()); }
    bool isEmpty() const { return mEntries.empty(); }
    void reserve(int count)
    {
        if (count <= 0)
            return;
        mEntries.reserve(static_cast<std::size_t>(count));
        if (static_cast<std::size_t>(count) * 2 > mSlots.size())
            Rehash(static_cast<std::size_t>(count) * 2);
    }
    void clear()
    {
        mEntries.clear();
        mSlots.clear();
        mBits = 0;
    }
    void swap(RecordTable& other)
    {
        mEntries.swap(other.mEntries);
        mSlots.swap(other.mSlots);
        std::swap(mBits, other.mBits);
    }

    iterator begin() { return iterator(mEntries.data()); }
    iterator end() { return iterator(mEntries.data() + mEntries.size()); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    const_iterator constBegin() const { return const_iterator(mEntries.data()); }
    const_iterator constEnd() const { return const_iterator(mEntries.data() + mEntries.size()); }

    const_iterator constFind(const Cell& key) const
    {
        const int index = IndexOf(key);
        return index < 0 ? constEnd() : const_iterator(mEntries.data() + index);
    }
    bool contains(const Cell& key) const { return IndexOf(key) >= 0; }
    Record value(const Cell& key) const
    {
        const int index = IndexOf(key);
        return index < 0 ? Record() : mEntries[static_cast<std::size_t>(index)].second;
    }

    // The record of the key, added with the defaults when missing.
    Record& operator[](const Cell& key) { return mEntries[static_cast<std::size_t>(FindOrAdd(key))].second; }
    void insert(const Cell& key, const Record& record) { (*this)[key] = record; }

private:
    struct Slot
    {
        Cell key;
        int32_t index = -1;
    };

    std::size_t SlotOf(const Cell& key) const
    {
        // The key's hash taken apart into its row and column parts: the rows that follow each other
        // sit in neighbouring slots (walks over rows stay in the cache), the columns spread.
        const uint32_t hash = uint32_t(qHash(key));
        return static_cast<std::size_t>((hash / 500u + (hash % 500u) * 2654435769u) & ((1u << mBits) - 1u));
    }

    int IndexOf(const Cell& key) const
    {
        if (mSlots.empty())
            return -1;
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & mask) {
            const Slot& slot = mSlots[i];
            if (slot.index < 0)
                return -1;
            if (slot.key == key)
                return slot.index;
        }
    }

    int FindOrAdd(const Cell& key)
    {
        if ((mEntries.size() + 1) * 2 > mSlots.size())
            Rehash((mEntries.size() + 1) * 2);
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & mask) {
            Slot& slot = mSlots[i];
            if (slot.index < 0) {
                slot.key = key;
                slot.index = static_cast<int32_t>(mEntries.size());
                mEntries.emplace_back(key, Record());
                return slot.index;
            }
            if (slot.key == key)
                return slot.index;
        }
    }

    void Rehash(std::size_t wanted)
    {
        int bits = 4;
        while ((std::size_t(1) << bits) < wanted)
            ++bits;
        mBits = bits;
        mSlots.assign(std::size_t(1) << bits, Slot());
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t e = 0; e < mEntries.size(); ++e) {
            std::size_t i = SlotOf(mEntries[e].first);
            while (mSlots[i].index >= 0)
                i = (i + 1) & mask;
            mSlots[i].key = mEntries[e].first;
            mSlots[i].index = static_cast<int32_t>(e);
        }
    }

    std::vector<Entry> mEntries;
    std::vector<Slot> mSlots;
    int mBits = 0;
};
} // namespace ZTableSupport
