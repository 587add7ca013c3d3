#pragma once

// How one bar of a bar meter relates to the axis range: codes 0 to 5 for values at or above zero, 6 to
// 11 for negative values, 12 for no value. The codes and the label placements are part of the saved
// and drawn behaviour; keep their numbers.
enum class BarState : int {
    AtOrBelowPositiveMinimum = 0,
    FromMinimumEdge = 1,
    WholeStripePositive = 2,
    FromZeroToMaximumEdge = 3,
    PositiveAboveNegativeRange = 4,
    FromZero = 5,
    NegativeBelowPositiveRange = 6,
    FromMinimumEdgeToZero = 7,
    WholeStripeNegative = 8,
    ToMaximumEdge = 9,
    NegativeAboveNegativeMaximum = 10,
    ToZero = 11,
    NoValue = 12
};

bool BarIsVisible(BarState state);
bool IsPositiveBarState(BarState state);
bool IsNegativeBarState(BarState state);
// Where a bar's value label goes: 0 to 3 without horizontal layout, 4 to 7 with it, 8 no label.
int BarLabelPlacement(BarState state, bool horizontal);
