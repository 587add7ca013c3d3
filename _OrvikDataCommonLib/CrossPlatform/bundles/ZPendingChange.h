#pragma once

#include <cstdint>

// One change of a bundle's rows waiting to be aligned; the head of the bundle's queue is the one the
// alignment passes work on, across as many slices as they take.
struct ZPendingChange
{
    // Flag bits.
    static constexpr uint32_t FlagRaisingFlagged = 1;
    static constexpr uint32_t FlagRewind = 2;
    static constexpr uint32_t FlagPreview = 4;
    static constexpr uint32_t FlagPassDone = 8;
    static constexpr uint32_t FlagEventFlag = 16;

    // -1: from the start, or to an open end.
    int32_t mFirstRow = -1;
    int32_t mLastRow = -1;
    int32_t mReason = 0;
    int32_t mChangeType = 0;
    uint32_t mFlags = 0;
    bool mInProgress = false;
    int32_t mRewindRow = -1;
};
