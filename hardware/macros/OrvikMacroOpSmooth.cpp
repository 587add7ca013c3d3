/*
 * Keeps the last values contiguous and newest first, so the shared smoother can read them straight
 * from the buffer. Each step pushes x in front, drops the oldest value if the list is too long,
 * and fits the smoother's window to what is held.
 */
#include "hardware/macros/OrvikMacroOpSmooth.h"

#include "hardware/macros/SavitzkyGolaySmoother.h"

#include <algorithm>

namespace {
// Room a move back to the end leaves in front of the values, so that moves are rare.
constexpr std::size_t SmoothHeadroom = 32;
} // namespace

void OrvikMacroOpSmooth::Reset()
{
    // Empties the list but keeps the allocation for the next run.
    mNewest = mBuffer.size();
    mCount = 0;
    SavitzkyGolaySmoother::Shared().SetWindow(0);
}

void OrvikMacroOpSmooth::PushNewest(double value)
{
    // Here the list fills the first mCount places, with no room in front.
    if (mNewest == 0) {
        const std::size_t wanted = 2 * mCount + SmoothHeadroom;
        if (mBuffer.size() < wanted) {
            std::vector<double> moved(wanted);
            std::copy(mBuffer.begin(), mBuffer.begin() + static_cast<std::ptrdiff_t>(mCount),
                moved.end() - static_cast<std::ptrdiff_t>(mCount));
            mBuffer.swap(moved);
        } else {
            // Source and target may overlap, so the copy has to run from the back.
            std::copy_backward(
                mBuffer.begin(), mBuffer.begin() + static_cast<std::ptrdiff_t>(mCount), mBuffer.end());
        }
        mNewest = mBuffer.size() - mCount;
    }
    mBuffer[--mNewest] = value;
    ++mCount;
}

bool OrvikMacroOpSmooth::Evaluate()
{
    if (!EvaluateRead(2))
        return false;
    // The small addition lets a width computed just short of a whole number, such as 4.9999, count
    // as 5.
    const int width = IntegerPart(ArgumentValue(1) + 0.001);
    PushNewest(ArgumentValue(0));
    // The oldest value is last, so shortening the count drops it.
    if (static_cast<long long>(mCount) > width)
        --mCount;
    const int size = static_cast<int>(mCount);
    if (size < width / 2 || size == 0)
        return false;
    SavitzkyGolaySmoother& smoother = SavitzkyGolaySmoother::Shared();
    // Another smooth operation may have left the shared window at a different size.
    if (smoother.GetWindow() != size)
        smoother.SetWindow(size);
    const int newer = size / 2;
    // An even size leaves one value fewer on the older side: 6 splits into 3 newer, the centre and
    // 2 older.
    const int older = size % 2 != 0 ? newer : newer - 1;
    mValue = smoother.Apply(newer, older, mBuffer.data() + mNewest, size);
    mTime = ArgumentTime(0);
    return true;
}
