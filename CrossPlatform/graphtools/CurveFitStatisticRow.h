#pragma once

class ZTextElement;

// The texts of one statistics row of a curve-fit box; the elements belong to the parameter widget.
struct CurveFitStatisticRow
{
    ZTextElement* mName = nullptr;
    ZTextElement* mEquals = nullptr;
    ZTextElement* mValue = nullptr;
};
