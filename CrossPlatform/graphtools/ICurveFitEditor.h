#pragma once
#include <QList>

class ICurveFitControls;

// The curve-fit editor panel as the page tool and the displays hold it.
class ICurveFitEditor
{
public:
    // The fit to edit, or none (null); the same fit again changes nothing.
    virtual void SetCurveFit(ICurveFitControls* fit) = 0;
    // Leaves the fit when it is the one edited; another is ignored.
    virtual void RemoveCurveFit(ICurveFitControls* fit) = 0;
    // The fitted value of each parameter of the fit edited; empty without one.
    virtual QList<double> GetParameterValues() const = 0;

protected:
    ~ICurveFitEditor() = default;
};
