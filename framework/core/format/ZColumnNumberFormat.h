#pragma once
#include "framework/core/format/ZNumberFormatter.h"

// The one format in which a column of numbers shows all its cells. A formatter alone switches each
// value to the exponent form by that value's own size, so one column could read 0.000 beside
// 5.000×10⁻⁵; a column decides once, from its largest value and the step between its rows.
class ZColumnNumberFormat
{
public:
    // `largest` is the largest absolute value of the column, NaN while it is not known (the column
    // then keeps its formatter's own switch); `step` the spacing of evenly spaced rows, else 0. With
    // `fitStep` (the column follows its source's format) fixed decimals grow until they resolve the
    // step. Fixed decimals and significant figures become one of: those without the switch, or the
    // exponent form for the whole column when its values lie beyond the switch or fixed decimals
    // would need more digits than a double holds.
    static ZNumberFormatter Choose(const ZNumberFormatter& own, double largest, double step, bool fitStep);
    // The fewest decimals that tell rows a step apart, or up to two more where they give the step
    // exactly (0.025 s: 3); 0 for no step.
    static int DecimalsOfStep(double step);
};
