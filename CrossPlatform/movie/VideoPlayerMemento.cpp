/*
 * Keeps a recorder in use at the video services for as long as a saved display state names it.
 * SetRecorder gives back the old use before it takes the new one, and the destructor gives back
 * the last. The services are looked up at each call, since the hardware may be absent by then.
 */
#include "CrossPlatform/movie/VideoPlayerMemento.h"

#include "hardware/manager/OrvikHardware.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoServices.h"
#include "video/services/player/VPlayerMemento.h"

#include <QDebug>

using namespace OrvikVideo;

namespace {

ZVideoServices* MementoServices()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetVideoServices() : nullptr;
}

} // namespace

VideoPlayerMemento::VideoPlayerMemento() = default;

VideoPlayerMemento::~VideoPlayerMemento()
{
    mPlayerState.reset();
    ReleaseRecorder();
    mRecorderState.reset();
    mSnapshot.reset();
}

void VideoPlayerMemento::SetRecorder(IVideoRecorder* recorder)
{
    // Naming the same recorder again must not count a second use.
    if (recorder == mRecorder)
        return;
    ReleaseRecorder();
    mRecorder = recorder;
    if (!recorder)
        return;
    ZVideoServices* services = MementoServices();
    mHoldsUse = services && services->RetainVideoRecorder(recorder) > 0;
    if (!mHoldsUse)
        qWarning() << "Movie display state: no use of the recorder could be taken";
}

IVideoRecorder* VideoPlayerMemento::GetRecorder() const
{
    return mRecorder;
}

void VideoPlayerMemento::ReleaseRecorder()
{
    // The QPointer turns null when the recorder is destroyed, and then there is nothing to give
    // back.
    if (mHoldsUse && mRecorder) {
        if (ZVideoServices* services = MementoServices())
            services->ReleaseVideoRecorder(mRecorder);
    }
    mHoldsUse = false;
    mRecorder = nullptr;
}
