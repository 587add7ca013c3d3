#pragma once
#include "framework/core/video/ZFrameRate.h"

#include <QSize>
#include <QUuid>

namespace OrvikVideo {

// What a recorder or player learns about its stream. Readers fill it part by part, so every field
// starts with a value that means "not known": an invalid size, 30 fps, no duration, the null subtype.
// A value record, any thread.
struct VideoFileInfo
{
    double mDurationSeconds = 0.0;
    QSize mFrameSize;
    ZFrameRate mFrameRate { 30.0 };
    quint32 mRotationDegrees = 0;
    QUuid mMediaSubtype;
};

}
