/*
 * Pairs one retain with one release of a shared recorder through the video services, which are
 * looked up anew each time because the hardware hub may be gone by the time of release.
 */
#include "CrossPlatform/movie/HeldVideoRecorder.h"

#include "hardware/manager/OrvikHardware.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

namespace {

OrvikVideo::ZVideoServices* HeldServices()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetVideoServices() : nullptr;
}

} // namespace

HeldVideoRecorder::HeldVideoRecorder(OrvikVideo::IVideoRecorder* recorder)
    : mRecorder(recorder)
    , mNamed(recorder)
{
    if (!recorder)
        return;
    OrvikVideo::ZVideoServices* services = HeldServices();
    // Only a positive answer counts as a use; otherwise the destructor releases nothing.
    mHoldsUse = services && services->RetainVideoRecorder(recorder) > 0;
    if (!mHoldsUse)
        qWarning() << "Camera undo step: no use of the recorder could be taken; it is followed unheld";
}

HeldVideoRecorder::~HeldVideoRecorder()
{
    // A recorder that was deleted meanwhile has cleared the guarded pointer, so there is nothing
    // left to give back.
    if (!mHoldsUse || !mRecorder)
        return;
    if (OrvikVideo::ZVideoServices* services = HeldServices())
        services->ReleaseVideoRecorder(mRecorder.data());
}

OrvikVideo::IVideoRecorder* HeldVideoRecorder::Get() const
{
    return mRecorder.data();
}
