#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"

#include <memory>

class QDomElement;

// What a recorded deletion keeps of one side of a segment: the deleted values (number or text cache), the
// whole interval storage as it was, or only the count of an index storage. Kind -1 keeps nothing: the
// storage was given back, or it could not be restored from a document. Main thread.
class ZStorageCopy
{
public:
    static constexpr int KindNone = -1;

    ZStorageCopy() = default;
    // kind is the storage type the copy stands for (number, interval or text cache).
    ZStorageCopy(int kind, std::unique_ptr<IDataStorage> storage);
    static std::unique_ptr<ZStorageCopy> MakeCount(uint32_t count);

    int GetKind() const { return mKind; }
    IDataStorage* GetStorage() const { return mStorage.get(); }
    uint32_t GetCount() const { return mCount; }
    // Hands the storage over; the copy keeps nothing afterwards.
    std::unique_ptr<IDataStorage> TakeStorage();
    // The number of values the copy gives back: the kept storage's count, or the index storage's count.
    uint32_t GetRestoreCount() const;

    void Save(QDomElement& element) const;
    static std::unique_ptr<ZStorageCopy> Load(QDomElement& element);

private:
    int mKind = KindNone;
    std::unique_ptr<IDataStorage> mStorage;
    uint32_t mCount = 0;
};
