#include "video/services/IMediaRecorder.h"

namespace OrvikVideo {

IMediaRecorder::IMediaRecorder(QObject* parent)
    : QObject(parent)
{
    // Queued connections and recorded signals carry the state by its registered name.
    static const int stateType
        = qRegisterMetaType<MediaRecorderState::Enum>("OrvikVideo::MediaRecorderState::Enum");
    Q_UNUSED(stateType);
}

IMediaRecorder::~IMediaRecorder() = default;

} // namespace OrvikVideo
