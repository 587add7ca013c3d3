#include "_OrvikDataCommonLib/CrossPlatform/data/storage/RecordCompaction.h"

#include "framework/core/threads/MemoryPassShares.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Kept records [from, end) of the source, to move down by shift records.
struct Piece
{
    uint64_t mFrom = 0;
    uint64_t mEnd = 0;
    uint64_t mShift = 0;
};

// One worker's share: the kept records of the source from mFirst (before mEnd), and the source records
// from mSavedFrom on, which the next worker's first moves overwrite, read from mSaved instead.
struct Share
{
    uint64_t mFirst = 0;
    uint64_t mEnd = 0;
    uint64_t mSavedFrom = 0;
    std::vector<unsigned char> mSaved;
};

void MoveShare(unsigned char* base, size_t size, const std::vector<Piece>& pieces, const Share& share)
{
    auto piece = std::upper_bound(pieces.cbegin(), pieces.cend(), share.mFirst,
        [](uint64_t row, const Piece& held) { return row < held.mEnd; });
    for (; piece != pieces.cend() && piece->mFrom < share.mEnd; ++piece) {
        const uint64_t from = std::max(piece->mFrom, share.mFirst);
        const uint64_t end = std::min(piece->mEnd, share.mEnd);
        const uint64_t inPlaceEnd = std::max(from, std::min(end, share.mSavedFrom));
        if (inPlaceEnd > from)
            std::memmove(
                base + (from - piece->mShift) * size, base + from * size, size_t(inPlaceEnd - from) * size);
        if (end > inPlaceEnd)
            std::memcpy(base + (inPlaceEnd - piece->mShift) * size,
                share.mSaved.data() + (inPlaceEnd - share.mSavedFrom) * size,
                size_t(end - inPlaceEnd) * size);
    }
}
} // namespace

namespace RecordCompaction {
unsigned RemoveRanges(
    unsigned char* base, uint64_t count, size_t size, const ZIndexRanges& ranges, unsigned most)
{
    std::vector<Piece> pieces;
    pieces.reserve(size_t(ranges.size()));
    uint64_t shift = 0;
    uint64_t moved = 0;
    for (int i = 0; i < ranges.size(); ++i) {
        shift += ranges[i].Count();
        const uint64_t from = uint64_t(ranges[i].mLast) + 1;
        const uint64_t end = i + 1 < ranges.size() ? ranges[i + 1].mFirst : count;
        if (end > from) {
            pieces.push_back({ from, end, shift });
            moved += end - from;
        }
    }
    if (pieces.empty())
        return 0;
    const unsigned shares = unsigned(std::max<uint64_t>(1, std::min<uint64_t>(most, moved)));
    // Source row of the kept record with the given number among all the kept ones, and its shift.
    const auto rowOfKept = [&pieces](uint64_t kept, uint64_t& rowShift) {
        for (const Piece& piece : pieces) {
            if (kept < piece.mEnd - piece.mFrom) {
                rowShift = piece.mShift;
                return piece.mFrom + kept;
            }
            kept -= piece.mEnd - piece.mFrom;
        }
        rowShift = 0;
        return pieces.back().mEnd;
    };
    std::vector<Share> work(shares);
    for (unsigned s = 0; s < shares; ++s) {
        uint64_t unused = 0;
        work[s].mFirst = rowOfKept(moved * s / shares, unused);
        work[s].mEnd = count;
        work[s].mSavedFrom = count;
    }
    for (unsigned s = 0; s + 1 < shares; ++s) {
        uint64_t nextShift = 0;
        const uint64_t next = rowOfKept(moved * (s + 1) / shares, nextShift);
        work[s].mEnd = next;
        // The next share writes from its first row's place on: the rows of this share there are kept
        // aside first. A share shorter than the shift would be written over by a share further on.
        work[s].mSavedFrom = next - nextShift;
        if (work[s].mSavedFrom < work[s].mFirst) {
            for (const Piece& piece : pieces)
                std::memmove(base + (piece.mFrom - piece.mShift) * size, base + piece.mFrom * size,
                    size_t(piece.mEnd - piece.mFrom) * size);
            return 1;
        }
    }
    for (unsigned s = 0; s + 1 < shares; ++s) {
        Share& share = work[s];
        const unsigned char* from = base + share.mSavedFrom * size;
        share.mSaved.assign(from, from + (share.mEnd - share.mSavedFrom) * size);
    }
    MemoryPassShares::Run(shares, [&](unsigned s) { MoveShare(base, size, pieces, work[s]); });
    return shares;
}

unsigned RemoveRanges(unsigned char* base, uint64_t count, size_t size, const ZIndexRanges& ranges)
{
    if (ranges.isEmpty())
        return 0;
    const uint64_t moved = count - ranges.first().mFirst - ZIndexRangeList::TotalCount(ranges);
    return RemoveRanges(base, count, size, ranges, MemoryPassShares::SharesFor(moved * size));
}
} // namespace RecordCompaction
