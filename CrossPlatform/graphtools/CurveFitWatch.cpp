/*
 * Registers with the fit for as long as both exist, and unregisters only from a fit that is still
 * there.
 */
#include "CrossPlatform/graphtools/CurveFitWatch.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"

#include <utility>

CurveFitWatch::CurveFitWatch(ICurveFitControls* fit, std::function<void()> onGone)
    : mFit(fit)
    , mOnGone(std::move(onGone))
{
    if (mFit)
        mFit->AddFitListener(this);
}

CurveFitWatch::~CurveFitWatch()
{
    if (mFit)
        mFit->RemoveFitListener(this);
}

void CurveFitWatch::CurveFitGoingAway(ICurveFitControls* fit)
{
    if (fit != mFit)
        return;
    // Cleared before the callback, which therefore already sees Get() return null.
    mFit = nullptr;
    if (mOnGone)
        mOnGone();
}
