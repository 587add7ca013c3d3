#include "video/backends/GstTeeBranch.h"

#include <QDebug>
#include <QTimer>

#include <gst/gst.h>

namespace OrvikVideo {

struct GstTeeBranchProbes
{
    static GstPadProbeReturn OnIdle(GstPad*, GstPadProbeInfo*, gpointer data)
    {
        auto* branch = static_cast<GstTeeBranch*>(data);
        branch->UnlinkAtIdle();
        {
            std::lock_guard<std::mutex> lock(branch->mSeenMutex);
            branch->mIdleSeen = true;
        }
        branch->mSeenChanged.notify_all();
        QMetaObject::invokeMethod(
            branch, [branch] { branch->AfterIdle(); }, Qt::QueuedConnection);
        return GST_PAD_PROBE_REMOVE;
    }

    static GstPadProbeReturn OnEnd(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        auto* branch = static_cast<GstTeeBranch*>(data);
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_EOS)
            return GST_PAD_PROBE_OK;
        {
            std::lock_guard<std::mutex> lock(branch->mSeenMutex);
            branch->mEndSeen = true;
        }
        branch->mSeenChanged.notify_all();
        if (!branch->mFinishPosted.exchange(true))
            QMetaObject::invokeMethod(
                branch, [branch] { branch->Finish(); }, Qt::QueuedConnection);
        return GST_PAD_PROBE_OK;
    }
};

namespace {

QString NameOf(GstElement* element)
{
    return element ? QString::fromUtf8(GST_OBJECT_NAME(element)) : QString();
}

gboolean StoreIfMissing(GstPad*, GstEvent** event, gpointer data)
{
    auto* pad = static_cast<GstPad*>(data);
    if (GstEvent* held = gst_pad_get_sticky_event(pad, GST_EVENT_TYPE(*event), 0))
        gst_event_unref(held);
    else
        gst_pad_store_sticky_event(pad, *event);
    return TRUE;
}

// A segment that reaches the tee while it makes a pad can miss that pad; every frame after it would
// then go downstream unplaced in time (a muxer writes nothing). The tee's own events fill the gap.
void GiveMissingStreamEvents(GstElement* tee, GstPad* pad)
{
    GstPad* teeSink = gst_element_get_static_pad(tee, "sink");
    if (!teeSink)
        return;
    gst_pad_sticky_events_foreach(teeSink, &StoreIfMissing, pad);
    gst_object_unref(teeSink);
}

} // namespace

GstTeeBranch::GstTeeBranch() = default;

GstTeeBranch::~GstTeeBranch()
{
    Drop();
}

void GstTeeBranch::SetBin(GstElement* bin, const QVector<GstElement*>& sources, GstElement* sink)
{
    Drop();
    mBin = GST_ELEMENT(gst_object_ref_sink(bin));
    mSources = sources;
    mSink = sink;
}

bool GstTeeBranch::Link(GstElement* pipeline, GstElement* tee, qint64 offset)
{
    if (!mBin || mTeePad || mUnlinking || !pipeline || !tee)
        return false;
    if (!gst_bin_add(GST_BIN(pipeline), mBin)) {
        qDebug().noquote()
            << QStringLiteral("GstTeeBranch: cannot add the branch %1 to the pipeline").arg(NameOf(mBin));
        return false;
    }
    mPipeline = pipeline;
    mTee = tee;
    GstPad* sinkPad = gst_element_get_static_pad(mBin, "sink");
    mTeePad = gst_element_request_pad_simple(tee, "src_%u");
    bool linked = sinkPad && mTeePad;
    if (linked) {
        GiveMissingStreamEvents(tee, mTeePad);
        gst_pad_set_offset(mTeePad, -offset);
        // Brought up before it is linked, so that the tee never pushes into a flushing pad.
        linked = gst_element_sync_state_with_parent(mBin)
            && gst_pad_link_full(mTeePad, sinkPad, GST_PAD_LINK_CHECK_HIERARCHY) == GST_PAD_LINK_OK;
    }
    if (sinkPad)
        gst_object_unref(sinkPad);
    if (!linked) {
        qDebug().noquote()
            << QStringLiteral("GstTeeBranch: cannot link the branch %1 to the tee").arg(NameOf(mBin));
        gst_element_set_state(mBin, GST_STATE_NULL);
        if (mTeePad) {
            gst_element_release_request_pad(tee, mTeePad);
            gst_object_unref(mTeePad);
            mTeePad = nullptr;
        }
        gst_bin_remove(GST_BIN(pipeline), mBin);
        mPipeline = nullptr;
        mTee = nullptr;
        return false;
    }
    return true;
}

bool GstTeeBranch::Unlink(bool endStream, std::function<void()> done)
{
    if (!mTeePad || mUnlinking)
        return false;
    mUnlinking = true;
    mDone = std::move(done);
    GstState state = GST_STATE_NULL;
    gst_element_get_state(mPipeline, &state, nullptr, 0);
    // Nothing flows through a pipeline below PAUSED: no end of stream would arrive.
    mEndStream = endStream && mSink && state >= GST_STATE_PAUSED;
    mFinishPosted = false;
    {
        std::lock_guard<std::mutex> lock(mSeenMutex);
        mIdleSeen = false;
        mEndSeen = false;
    }
    if (mEndStream) {
        if (GstPad* endPad = gst_element_get_static_pad(mSink, "sink")) {
            mEndProbe = gst_pad_add_probe(
                endPad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &GstTeeBranchProbes::OnEnd, this, nullptr);
            gst_object_unref(endPad);
        }
    }
    mIdleDone = false;
    mFinishPending = false;
    // One bound for the whole end: a tee pad held busy by a branch that no longer drains counts too.
    const quint64 ending = ++mEnding;
    if (mEndStream) {
        QTimer::singleShot(EndOfStreamTimeoutMs, this, [this, ending] {
            if (ending != mEnding || !mUnlinking || mFinishPosted.exchange(true))
                return;
            qDebug().noquote() << QStringLiteral(
                "GstTeeBranch: no end of stream from the branch %1 within %2 ms")
                                      .arg(NameOf(mBin))
                                      .arg(EndOfStreamTimeoutMs);
            // A muxer still waiting for sound holds the tee's pad: the sources' end lets it go.
            if (!mIdleDone) {
                for (GstElement* source : qAsConst(mSources))
                    gst_element_send_event(source, gst_event_new_eos());
            }
            Finish();
        });
    }
    // Runs at once, on this thread, when the pad is idle already.
    gst_pad_add_probe(mTeePad, GST_PAD_PROBE_TYPE_IDLE, &GstTeeBranchProbes::OnIdle, this, nullptr);
    return true;
}

void GstTeeBranch::UnlinkAtIdle()
{
    GstPad* sinkPad = gst_element_get_static_pad(mBin, "sink");
    if (!sinkPad)
        return;
    gst_pad_unlink(mTeePad, sinkPad);
    if (mEndStream) {
        gst_pad_send_event(sinkPad, gst_event_new_eos());
        for (GstElement* source : qAsConst(mSources))
            gst_element_send_event(source, gst_event_new_eos());
    }
    gst_object_unref(sinkPad);
}

void GstTeeBranch::AfterIdle()
{
    if (!mUnlinking)
        return;
    if (mTeePad) {
        gst_element_release_request_pad(mTee, mTeePad);
        gst_object_unref(mTeePad);
        mTeePad = nullptr;
    }
    mIdleDone = true;
    if (!mEndStream || mFinishPending)
        Finish();
}

void GstTeeBranch::Finish()
{
    if (!mUnlinking)
        return;
    // The end of stream (or the time-out) can come before the tee's pad is given back; the branch
    // is dropped once both happened, or a new branch would find the old pad still held.
    if (!mIdleDone) {
        mFinishPending = true;
        return;
    }
    ReleaseBin();
    mUnlinking = false;
    std::function<void()> done;
    done.swap(mDone);
    if (done)
        done();
}

void GstTeeBranch::EndAndWait(int budgetMs)
{
    if (IsLinked())
        Unlink(true, nullptr);
    if (!mUnlinking)
        return;
    std::unique_lock<std::mutex> lock(mSeenMutex);
    const bool ended = mSeenChanged.wait_for(
        lock, std::chrono::milliseconds(budgetMs), [this] { return mIdleSeen && (!mEndStream || mEndSeen); });
    if (!ended)
        qDebug().noquote() << QStringLiteral("GstTeeBranch: the branch %1 did not end within %2 ms")
                                  .arg(NameOf(mBin))
                                  .arg(budgetMs);
}

void GstTeeBranch::Drop()
{
    if (mTeePad && mTee) {
        gst_element_release_request_pad(mTee, mTeePad);
        gst_object_unref(mTeePad);
        mTeePad = nullptr;
    }
    ReleaseBin();
    mUnlinking = false;
    mFinishPending = false;
    ++mEnding;
    mDone = nullptr;
}

void GstTeeBranch::ReleaseBin()
{
    if (!mBin)
        return;
    if (mEndProbe && mSink) {
        if (GstPad* endPad = gst_element_get_static_pad(mSink, "sink")) {
            gst_pad_remove_probe(endPad, mEndProbe);
            gst_object_unref(endPad);
        }
    }
    mEndProbe = 0;
    gst_element_set_state(mBin, GST_STATE_NULL);
    // Sources the recorder keeps beyond the branch (the microphone) leave the bin first.
    for (GstElement* source : qAsConst(mSources)) {
        if (GST_OBJECT_PARENT(source) == GST_OBJECT(mBin))
            gst_bin_remove(GST_BIN(mBin), source);
    }
    if (mPipeline && GST_OBJECT_PARENT(mBin) == GST_OBJECT(mPipeline))
        gst_bin_remove(GST_BIN(mPipeline), mBin);
    gst_object_unref(mBin);
    mBin = nullptr;
    mSink = nullptr;
    mSources.clear();
    mPipeline = nullptr;
    mTee = nullptr;
}

} // namespace OrvikVideo
