#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InterpolationParameters.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <cstdint>
#include <memory>

class WinThreadWithMessageQueue;
class ZInterpolationWorker;
class ZTimer;
class ZTimerElapsedEventArgs;
struct InterpolationThreadCompletionArgs;

namespace ZData {
class ZInterpolatedValuesResultArgs;
}

// Answers, for a bundle's graph tools, the y input's value where the x input passes a key: at once
// when the x values increase row by row, otherwise from a scan on a worker thread that finds every
// crossing. Answers arrive as InterpolatedValues on the controller's thread; 15 s after the last
// answer or cancel without a new request it raises Idle once, and its owner may then delete it.
// Threads: every operation and event on the thread that made the controller, which needs a message
// queue for the worker's answers. The worker reads the inputs through their read locks only; before
// an input goes, its owner calls ForgetInput (or deletes the controller), which returns once no scan
// reads it.
class ZInterpolationController : public ZEventHandlerHost
{
public:
    static constexpr int IdleCheckMs = 1000;
    static constexpr uint32_t IdleAfterMs = 15000;
    static constexpr uint32_t Unarmed = 0xFFFFFFFFu;

    ZInterpolationController();
    ~ZInterpolationController() override;
    ZInterpolationController(const ZInterpolationController&) = delete;
    ZInterpolationController& operator=(const ZInterpolationController&) = delete;

    void Interpolate(int32_t mode, ZDataInput* yInput, ZDataInput* xInput, const ZDataValue& key);
    // The scan asked for last, if any, answers nothing.
    void Cancel();
    // The last request handed to the worker; out unchanged when there is none.
    void GetParameters(InterpolationParameters& out) const;
    // Cancels what the worker has of the input and returns once no scan reads it.
    void ForgetInput(ZDataInput* input);
    bool HasWorker() const { return mWorker != nullptr; }

    ZEvent<ZInterpolationController&, ZData::ZInterpolatedValuesResultArgs&> mInterpolatedValuesEvent;
    ZEvent<ZInterpolationController&> mIdleEvent;

private:
    void OnInterpolationCompleted(InterpolationThreadCompletionArgs args);
    void OnIdleTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void ArmIdleDeadline();
    void Answer(ZData::ZInterpolatedValuesResultArgs& args);
    void PostToWorker(int32_t mode, ZDataInput* yInput, ZDataInput* xInput, const ZDataValue& key);
    // Code 5 or a failed read's when no answer; else NoError with the one answer in args.
    void AnswerSorted(ZDataInput& yInput, ZDataInput& xInput, ZData::ZInterpolatedValuesResultArgs& args);

    std::unique_ptr<WinThreadWithMessageQueue> mWorkerThread;
    std::unique_ptr<ZInterpolationWorker> mWorker;
    std::unique_ptr<InterpolationParameters> mParameters;
    std::unique_ptr<ZTimer> mIdleTimer;
    uint32_t mIdleDeadline = Unarmed;
};
