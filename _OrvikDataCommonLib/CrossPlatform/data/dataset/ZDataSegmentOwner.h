#pragma once

class ZDataSegment;

// What a segment knows of the data set that holds it. Called under the data set's write lock.
class ZDataSegmentOwner
{
public:
    virtual ~ZDataSegmentOwner() = default;
    virtual void RemoveSegment(ZDataSegment* segment) = 0;
    // Storage kind of the owner's values: 1 numbers, -1 texts, 0 when it has none yet. A segment whose
    // saved storage cannot be rebuilt gets an empty storage of this kind.
    virtual int GetCacheKind() const = 0;
};
