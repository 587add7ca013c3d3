#pragma once

#include <cstdint>

namespace ZData {
// An object whose entries the repository visits one by one (VisitEntries). Main thread only.
class IVisitableEntries
{
public:
    virtual ~IVisitableEntries() = default;
    virtual int32_t GetEntryCount() = 0;
    // Called for each index from 0 below the count, with the two values given to the visit.
    virtual void VisitEntry(int32_t index, int32_t first, int32_t second) = 0;
};
} // namespace ZData
