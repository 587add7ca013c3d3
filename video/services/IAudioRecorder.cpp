/*
 * Supplies the interface's constructor and destructor; the base constructor registers the state
 * type.
 */
#include "video/services/IAudioRecorder.h"

namespace OrvikVideo {

IAudioRecorder::IAudioRecorder(QObject* parent)
    : IMediaRecorder(parent)
{
}

IAudioRecorder::~IAudioRecorder() = default;

} // namespace OrvikVideo
