#pragma once
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"

class ICurveFitControls;

// One of a curve-fit box's four number formats in the property panel, with the rows of the number
// formatter adapter. Reads and writes go to the controls' format of the adapter's kind; a write raises
// the controls' number-formatter-changed event. The controls are not owned; the creator names the
// category. Main thread.
class PropertyCurveFitFormatAdapter : public PropertyNumberFormatterAdapter
{
public:
    // The kinds under which the box keeps its formats.
    enum Kind : int { Results = 0, Errors = 1, Regression = 2, RootMeanSquare = 3 };

    PropertyCurveFitFormatAdapter(ICurveFitControls* controls, int kind);

    int GetKind() const { return mKind; }

    ZNumberFormatter GetFormatter() const override;
    void SetFormatter(const ZNumberFormatter& formatter) override;

private:
    ICurveFitControls* mControls;
    int mKind;
};
