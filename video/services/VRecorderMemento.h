#pragma once
#include "framework/core/video/ZFrameRate.h"
#include "video/services/MRecorderMemento.h"

#include <QSize>

namespace OrvikVideo {

// A camera recorder's snapshot: the common part, then frame size and rate, the picture values and
// what it captures. Restoring it connects the saved devices unless the recorder was kept active.
class VRecorderMemento : public MRecorderMemento
{
public:
    ~VRecorderMemento() override;
    void Restore(ZMediaRecorder& recorder) const override;

    QSize mFrameSize;
    ZFrameRate mFrameRate;
    double mBrightness = 0.7;
    double mContrast = 0.5;
    double mHue = 0.5;
    double mSaturation = 0.5;
    int mAspectRatioMode = 1;
    bool mCaptureAudio = true;
    bool mCaptureClosedCaptions = false;
};

} // namespace OrvikVideo
