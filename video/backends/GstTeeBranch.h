#pragma once
#include <QObject>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;

namespace OrvikVideo {

// One branch behind a tee: a bin with a "sink" ghost pad, fed from a request pad of the tee. It is
// linked and taken off while the pipeline runs: the unlink waits, without blocking, until the tee's
// pad is idle, so the other branches go on; a branch that writes a file is ended first (end of
// stream through it and its own sources) and dropped once its sink has seen the end. The probes run
// on streaming threads; they post back to this object and wake EndAndWait. Main thread.
class GstTeeBranch : public QObject
{
    Q_OBJECT

public:
    // Longest wait, from the unlink, for a branch's end of stream before it is dropped anyway.
    static constexpr int EndOfStreamTimeoutMs = 3000;

    GstTeeBranch();
    // Drops the bin; the pipeline must no longer run it (state NULL).
    ~GstTeeBranch() override;

    // Takes a (floating) bin with a "sink" ghost pad; sources inside it (a microphone) are ended
    // with the branch, and the end of stream is awaited at the sink.
    void SetBin(GstElement* bin, const QVector<GstElement*>& sources, GstElement* sink);
    GstElement* Bin() const { return mBin; }
    bool HasBin() const { return mBin != nullptr; }
    bool IsLinked() const { return mTeePad != nullptr && !mUnlinking; }
    bool IsUnlinking() const { return mUnlinking; }

    // Adds the bin to the pipeline, brings it to the pipeline's state and links it to a new request
    // pad of the tee; data through it is shifted back by the offset (nanoseconds) so that it starts
    // near zero. False (logged) when a step fails; the bin is then out of the pipeline again.
    bool Link(GstElement* pipeline, GstElement* tee, qint64 offset);
    // Takes the branch off the tee. With endStream the bin is ended first and dropped after its
    // sink's end of stream (or the time-out); done then runs on this object's thread, also when the
    // branch was dropped at once. The bin is gone afterwards.
    bool Unlink(bool endStream, std::function<void()> done);
    // The pipeline is about to stop: a linked or ending branch is ended, and this waits at most the
    // budget for the tee's pad to be idle and the sink's end of stream. Drop follows.
    void EndAndWait(int budgetMs);
    // Drops a branch at once, linked or not (the pipeline is stopping).
    void Drop();

private:
    // The pad probes, which run on streaming threads.
    friend struct GstTeeBranchProbes;

    // On the thread that finds the tee's pad idle: unlinks the branch and ends its stream.
    void UnlinkAtIdle();
    void AfterIdle();
    void Finish();
    void ReleaseBin();

    GstElement* mPipeline = nullptr;
    GstElement* mTee = nullptr;
    GstElement* mBin = nullptr;
    GstElement* mSink = nullptr;
    QVector<GstElement*> mSources;
    GstPad* mTeePad = nullptr;
    bool mUnlinking = false;
    bool mEndStream = false;
    std::atomic<bool> mFinishPosted { false };
    // Main thread: the tee's pad is given back; the end came before that; which end the timer is for.
    bool mIdleDone = false;
    bool mFinishPending = false;
    quint64 mEnding = 0;
    // What the probes saw, for EndAndWait.
    std::mutex mSeenMutex;
    std::condition_variable mSeenChanged;
    bool mIdleSeen = false;
    bool mEndSeen = false;
    unsigned long mEndProbe = 0;
    std::function<void()> mDone;
};

} // namespace OrvikVideo
