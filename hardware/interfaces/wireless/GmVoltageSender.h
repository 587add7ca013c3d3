#pragma once
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Sends a Geiger counter's tube-voltage pairs one exchange at a time on a thread of its own, so that a
// counter that is slow to answer does not hold up the caller. A pair handed in while an exchange
// waits replaces the pair that waits to go; the newest pair always goes last. Finish waits for the
// exchanges under way; it is called before the link the exchanges use goes away.
class GmVoltageSender
{
public:
    using Pair = std::array<int, 2>;

    explicit GmVoltageSender(std::function<bool(const Pair&)> send);
    ~GmVoltageSender();
    GmVoltageSender(const GmVoltageSender&) = delete;
    GmVoltageSender& operator=(const GmVoltageSender&) = delete;

    void Send(const Pair& pair);
    void Finish();
    bool IsSending() const;

private:
    void Run();

    std::function<bool(const Pair&)> mSend;
    mutable std::mutex mMutex;
    std::optional<Pair> mPending;
    bool mSending = false;
    std::thread mThread;
};
