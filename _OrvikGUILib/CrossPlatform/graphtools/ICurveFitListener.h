#pragma once

class ICurveFitControls;

// What a curve fit tells the objects that follow it (the fit box's texts, the fit editor).
class ICurveFitListener
{
public:
    virtual ~ICurveFitListener() = default;

    virtual void CurveFitChanged(ICurveFitControls* fit) = 0;
    virtual void CurveFitGoingAway(ICurveFitControls* fit) = 0;
    virtual void CurveFitVariableNamesChanged(ICurveFitControls* fit) = 0;
    virtual bool AnswerCurveFitQuestion(ICurveFitControls* fit, int argument) = 0;
};
