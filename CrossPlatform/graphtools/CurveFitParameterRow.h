#pragma once

class ZTextElement;

// The texts of one parameter row of a curve-fit box; the elements belong to the parameter widget. The
// name is null when built without names, the uncertainty when built without uncertainties.
struct CurveFitParameterRow
{
    ZTextElement* mLabel = nullptr;
    ZTextElement* mName = nullptr;
    ZTextElement* mEquals = nullptr;
    ZTextElement* mValue = nullptr;
    ZTextElement* mUncertainty = nullptr;
};
