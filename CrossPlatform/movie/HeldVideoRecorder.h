#pragma once
#include <QPointer>

namespace OrvikVideo {
class IVideoRecorder;
}

// One use of a shared camera recorder, taken when made and given back when destroyed, so that an
// undo command naming the recorder keeps it alive while the display lets it go. The recorder is
// guarded: should the video services delete it all the same, Get answers null. Main thread only.
class HeldVideoRecorder
{
public:
    // A null recorder holds nothing; a recorder the services did not make is named but not held (logged).
    explicit HeldVideoRecorder(OrvikVideo::IVideoRecorder* recorder);
    ~HeldVideoRecorder();
    HeldVideoRecorder(const HeldVideoRecorder&) = delete;
    HeldVideoRecorder& operator=(const HeldVideoRecorder&) = delete;

    // The recorder while it lives; null for none or once deleted.
    OrvikVideo::IVideoRecorder* Get() const;
    // Whether this names the recorder, alive or not (merging compares recorders this way).
    bool Names(const OrvikVideo::IVideoRecorder* recorder) const { return recorder == mNamed; }
    bool HoldsUse() const { return mHoldsUse; }

private:
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    const OrvikVideo::IVideoRecorder* mNamed;
    bool mHoldsUse = false;
};
