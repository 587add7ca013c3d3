#include "hardware/measurements/OrvikTriggerState.h"

void OrvikTriggerState::Reset()
{
    mTriggerMeasurement = nullptr;
    mTriggerCondition = 0;
    mTriggerLevel = 0.0;
    mPreTriggerTime = 0.0;
    mPostTriggerTime = 0.0;
    mStopAfterCapture = false;
    mAuxiliaryFlag = false;
    mMuteCaptureEvents = false;
    mTriggerFound = false;
    mCaptureReleased = false;
    mDeviceTriggered = false;
    mRestarting = false;
}

void OrvikTriggerState::ClearCaptureFlags()
{
    mTriggerFound = false;
    mCaptureReleased = false;
}
