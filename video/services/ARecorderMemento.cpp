/*
 * Puts a snapshot back in two steps: the common part for each recorder, the devices and window for
 * a ZAudioRecorder alone.
 */
#include "video/services/ARecorderMemento.h"

#include "video/services/ZAudioRecorder.h"

namespace OrvikVideo {

ARecorderMemento::~ARecorderMemento() = default;

void ARecorderMemento::Restore(ZMediaRecorder& recorder) const
{
    MRecorderMemento::Restore(recorder);
    auto* audio = dynamic_cast<ZAudioRecorder*>(&recorder);
    if (!audio)
        return;
    if (!mKeepActive)
        audio->Connect(mCameraID, mMicrophoneID, mVCompressionID);
    // The QPointer gives null once the window is destroyed.
    audio->ChangeAudioWindow(mAudioWindow.data());
}

} // namespace OrvikVideo
