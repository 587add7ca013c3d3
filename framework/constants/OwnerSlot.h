#pragma once
#include <memory>

// Holds a process-wide object created on first use. Storing a new object deletes the one held
// before; at exit the slot deletes what it holds, and nothing if it was never filled.
// Main thread only.
template <typename T> class OwnerSlot
{
public:
    constexpr OwnerSlot() noexcept = default;
    OwnerSlot(const OwnerSlot&) = delete;
    OwnerSlot& operator=(const OwnerSlot&) = delete;

    T* Get() const noexcept { return mObject.get(); }
    bool IsEmpty() const noexcept { return !mObject; }

    // Takes ownership; the previous object is deleted.
    T* Store(T* object)
    {
        mObject.reset(object);
        return object;
    }

    // Deletes the held object now (shut-down in a fixed order).
    void Reset() { mObject.reset(); }

private:
    std::unique_ptr<T> mObject;
};
