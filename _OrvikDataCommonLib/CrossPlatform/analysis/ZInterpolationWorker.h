#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InterpolationParameters.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/InterpolationThreadCompletionArgs.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

template <typename T> class ZThreadCompletionCallback;

// The state that the interpolation controller shares with its worker thread, and the scan that runs
// there: every place where the x input's values pass the key, in row order.
// Threads: Run on the worker thread, one item at a time; the rest from the controller's thread. Each
// work item carries the generation it was posted in: once the controller has moved the generation on
// (a cancel, an input going away), the item ends at its start or next check and answers nothing.
class ZInterpolationWorker
{
public:
    using Completion = ZThreadCompletionCallback<InterpolationThreadCompletionArgs>;
    // Rows read in one block, and rows between two looks at the cancel flag.
    static constexpr uint32_t BlockRows = 100000;
    static constexpr uint32_t CancelCheckRows = 5000;

    // Takes the completion that carries the answers home.
    explicit ZInterpolationWorker(Completion* completion);
    ~ZInterpolationWorker();
    ZInterpolationWorker(const ZInterpolationWorker&) = delete;
    ZInterpolationWorker& operator=(const ZInterpolationWorker&) = delete;

    void Run(const InterpolationParameters& parameters, uint64_t generation);

    // Controller's thread.
    void SetCancel();
    uint64_t GetGeneration();
    // Cancels and moves the generation on; answers the new one.
    uint64_t NextGeneration();
    // Returns once no item runs: an item ends at its next check after NextGeneration.
    void WaitUntilIdle();
    // Later answers are dropped.
    void DropCompletion();

private:
    bool IsCancelled(uint64_t generation);
    uint32_t Scan(const InterpolationParameters& parameters, uint64_t generation, bool& cancelled,
        bool& lowerFound, bool& higherFound);
    void Complete(InterpolationThreadCompletionArgs args, uint64_t generation);

    std::mutex mCallbackMutex;
    std::unique_ptr<Completion> mCompletionCallback;
    std::mutex mCancelMutex;
    bool mCancel = false;
    uint64_t mGeneration = 0;
    // Held by the running item.
    std::mutex mRunMutex;
    std::vector<ZDataValue> mResults;
};
