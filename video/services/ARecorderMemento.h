#pragma once
#include "video/services/MRecorderMemento.h"

#include <QAudioFormat>
#include <QObject>
#include <QPointer>

namespace OrvikVideo {

// A sound recorder's snapshot: the common part, the audio window and the audio format. Restoring it
// connects the saved microphone unless the recorder was kept active, then gives it the window again
// when that still exists.
class ARecorderMemento : public MRecorderMemento
{
public:
    ~ARecorderMemento() override;
    void Restore(ZMediaRecorder& recorder) const override;

    QPointer<QObject> mAudioWindow;
    QAudioFormat mAudioFormat;
};

} // namespace OrvikVideo
