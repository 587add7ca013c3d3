#pragma once
#include <QString>
#include <QtGlobal>

namespace OrvikVideo {

// What the camera reports about one control group; an empty record stands for a control the camera
// does not have. The two flags and the text beside the range are the camera back end's own.
struct ExposureParameterInfo
{
    bool mSupported = false;
    bool mStepFlag = false;
    bool mAutoConfigurable = false;
    bool mRangeFlag = false;
    qint32 mMinimum = 0;
    qint32 mMaximum = 0;
    qint32 mStep = 0;
    qint32 mDefault = 0;
    QString mText;
};

} // namespace OrvikVideo
