/*
 * Restores the common part for any recorder, then the video values for a ZVideoRecorder only.
 */
#include "video/services/VRecorderMemento.h"

#include "video/services/ZVideoRecorder.h"

namespace OrvikVideo {

VRecorderMemento::~VRecorderMemento() = default;

void VRecorderMemento::Restore(ZMediaRecorder& recorder) const
{
    MRecorderMemento::Restore(recorder);
    auto* video = dynamic_cast<ZVideoRecorder*>(&recorder);
    if (!video)
        return;
    video->SetFrameParameters(mFrameSize, mFrameRate);
    video->mBrightness = mBrightness;
    video->mContrast = mContrast;
    video->mHue = mHue;
    video->mSaturation = mSaturation;
    video->mAspectRatioMode = mAspectRatioMode;
    video->mCaptureAudio = mCaptureAudio;
    video->mCaptureClosedCaptions = mCaptureClosedCaptions;
    // Connecting comes last, so the devices are opened on a recorder that already holds the
    // restored frame size, rate and picture values.
    if (!mKeepActive)
        video->Connect(mCameraID, mMicrophoneID, mVCompressionID);
}

} // namespace OrvikVideo
