#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"

#include <functional>

// A weak reference to a curve fit: it follows the fit as one of its listeners and forgets it when the
// fit goes away, then calls the callback given. Main thread only.
class CurveFitWatch final : public ICurveFitListener
{
public:
    CurveFitWatch(ICurveFitControls* fit, std::function<void()> onGone);
    ~CurveFitWatch() override;
    CurveFitWatch(const CurveFitWatch&) = delete;
    CurveFitWatch& operator=(const CurveFitWatch&) = delete;

    // Null once the fit went.
    ICurveFitControls* Get() const { return mFit; }

    void CurveFitChanged(ICurveFitControls*) override { }
    void CurveFitGoingAway(ICurveFitControls* fit) override;
    void CurveFitVariableNamesChanged(ICurveFitControls*) override { }
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }

private:
    ICurveFitControls* mFit;
    std::function<void()> mOnGone;
};
