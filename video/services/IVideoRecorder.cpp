/*
 * Builds the shared recorder base; derived recorders supply the device work.
 */
#include "video/services/IVideoRecorder.h"

namespace OrvikVideo {

IVideoRecorder::IVideoRecorder(QObject* parent)
    : IMediaRecorder(parent)
{
}

IVideoRecorder::~IVideoRecorder() = default;

} // namespace OrvikVideo
