#pragma once
#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Frames that go out after a delay in real time (not the test clock), in the order they were posted,
// from a thread of the queue's own: a device that takes its time to answer. Destruction drops what is
// still waiting.
class DelayedFrameQueue
{
public:
    using Sender = std::function<void(const QByteArray& frame)>;

    explicit DelayedFrameQueue(Sender send);
    ~DelayedFrameQueue();
    DelayedFrameQueue(const DelayedFrameQueue&) = delete;
    DelayedFrameQueue& operator=(const DelayedFrameQueue&) = delete;

    void Post(const QByteArray& frame, int delayMs);
    // Drops the frames not sent yet.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;

    void Run();

    const Sender mSend;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::pair<Clock::time_point, QByteArray>> mFrames;
    bool mStopping = false;
    std::thread mThread;
};
