#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

// A tracking click: the frame time and where on the picture it fell, in picture coordinates; each
// value in the set state.
class SetFrameTrackRequestEventArgs : public ZEventArgs
{
public:
    ZDataValue mTime;
    ZDataValue mX;
    ZDataValue mY;
};
