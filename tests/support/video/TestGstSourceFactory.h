#pragma once
#include "video/backends/IGstSourceFactory.h"

#include <QStringList>

// The test form of a camera recorder's sources: a live test picture (colour bars) held by a caps
// filter to the formats a camera offers, or sent as JPEG frames the way most USB cameras send large
// sizes; a live 440 Hz tone for the microphone. A device string listed as failing gives a source
// that does not open. Main thread.
class TestGstSourceFactory : public OrvikVideo::IGstSourceFactory
{
public:
    // YUY2 and I420 at 320x240 and 640x480 (15 or 30 fps) and at 1280x720 (5 to 10 fps).
    static const char* const CameraCaps;

    explicit TestGstSourceFactory(const QString& cameraCaps = QString::fromLatin1(CameraCaps));

    GstElement* CreateCamera(const QString& deviceString) override;
    GstElement* CreateMicrophone(const QString& deviceString) override;

    // The camera sends JPEG frames at whatever size and rate its caps filter asks for.
    bool mJpegCamera = false;
    QStringList mFailing;
    QString mCameraCaps;
    int mCamerasMade = 0;
};
