#include "video/services/MRecorderMemento.h"

#include "video/services/ZMediaRecorder.h"

namespace OrvikVideo {

MRecorderMemento::~MRecorderMemento() = default;

void MRecorderMemento::Restore(ZMediaRecorder& recorder) const
{
    recorder.RestoreFromMemento(*this);
}

} // namespace OrvikVideo
