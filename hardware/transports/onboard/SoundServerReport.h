#pragma once
#include <QtGlobal>

#include <functional>

// What the sound server itself says of this program's recording stream: how much sound it held that it
// had not handed over yet (in its device and in the stream's buffer) when it answered. The sound input
// places its samples by it where the server tells it (PulseSoundServerReport); tests script it. Ask may
// be called on any thread but never while the caller holds a lock its answer takes; the answer comes
// once, on the report's own thread or at once on the caller's.
class SoundServerReport
{
public:
    // The held nanoseconds, or -1 when the server did not say (no server, no such stream of this program).
    using Answer = std::function<void(qint64 heldNs)>;

    virtual ~SoundServerReport() = default;
    // Asks, without waiting, about the program's newest recording stream of that rate.
    virtual void Ask(int rateHz, Answer answer) = 0;
};
