#pragma once
#include <mutex>

// The one process-wide object of a class that is made on first use and deleted on request (the
// scanners, for example). Any thread. The object is deleted after the lock is released, so a
// destructor that joins threads does not hold up a caller that makes the next one.
template <typename T> class ProcessWideInstance
{
public:
    template <typename Make> T* Get(const Make& make)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mObject)
            mObject = make();
        return mObject;
    }

    void Delete()
    {
        T* object = nullptr;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            object = mObject;
            mObject = nullptr;
        }
        delete object;
    }

private:
    std::mutex mMutex;
    T* mObject = nullptr;
};
