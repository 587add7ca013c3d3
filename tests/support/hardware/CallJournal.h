#pragma once
#include <QString>
#include <QStringList>

#include <mutex>

// The calls that test doubles of the hardware layer write down, in order ("A:Suspend"). Any thread.
class CallJournal
{
public:
    void Add(const QString& entry)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEntries.append(entry);
    }
    QStringList Entries() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries;
    }
    // The entries so far, which are then forgotten.
    QStringList Take()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        QStringList entries;
        entries.swap(mEntries);
        return entries;
    }
    int Count(const QString& entry) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries.count(entry);
    }

private:
    mutable std::mutex mMutex;
    QStringList mEntries;
};
