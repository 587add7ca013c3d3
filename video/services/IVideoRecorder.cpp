#include "video/services/IVideoRecorder.h"

namespace OrvikVideo {

IVideoRecorder::IVideoRecorder(QObject* parent)
    : QObject(parent)
{
}

IVideoRecorder::~IVideoRecorder() = default;

} // namespace OrvikVideo
