#pragma once
#include <QList>
#include <QPair>

class ICurveFitControls;
class QObject;

// What a curve fit tells the objects that follow it (the fit box's texts, the fit editor).
class ICurveFitListener
{
public:
    virtual ~ICurveFitListener() = default;

    virtual void CurveFitChanged(ICurveFitControls* fit) = 0;
    virtual void CurveFitGoingAway(ICurveFitControls* fit) = 0;
    virtual void CurveFitVariableNamesChanged(ICurveFitControls* fit) = 0;
    virtual bool AnswerCurveFitQuestion(ICurveFitControls* fit, int argument) = 0;
    // Appends the panel objects of the fit that this listener shows; true stops the fit asking further
    // listeners. The receiver of the list owns the objects appended with the flag true.
    virtual bool AddPropertyAdapters(QList<QPair<QObject*, bool>>& adapters)
    {
        (void)adapters;
        return false;
    }
};
