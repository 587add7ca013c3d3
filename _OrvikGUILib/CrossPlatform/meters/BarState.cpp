/*
 * Answers drawing questions about a bar from its state code alone. The sign tests rely on the
 * numeric order of the codes, while visibility and label placement list the states by name, so a
 * new state has to be considered in each function.
 */
#include "_OrvikGUILib/CrossPlatform/meters/BarState.h"

bool BarIsVisible(BarState state)
{
    switch (state) {
    case BarState::AtOrBelowPositiveMinimum:
    case BarState::PositiveAboveNegativeRange:
    case BarState::NegativeBelowPositiveRange:
    case BarState::NegativeAboveNegativeMaximum:
    case BarState::NoValue:
        return false;
    // Any code not listed above counts as visible.
    default:
        return true;
    }
}

bool IsPositiveBarState(BarState state)
{
    // NoValue, code 12, is neither positive nor negative.
    return int(state) >= 0 && int(state) < 6;
}

bool IsNegativeBarState(BarState state)
{
    return int(state) >= 6 && int(state) <= 11;
}

// Hidden bars other than NoValue still get a placement.
int BarLabelPlacement(BarState state, bool horizontal)
{
    int group = -1;
    switch (state) {
    case BarState::WholeStripePositive:
    case BarState::FromZeroToMaximumEdge:
    case BarState::PositiveAboveNegativeRange:
    case BarState::NegativeAboveNegativeMaximum:
        group = 0;
        break;
    case BarState::AtOrBelowPositiveMinimum:
    case BarState::NegativeBelowPositiveRange:
    case BarState::FromMinimumEdgeToZero:
    case BarState::WholeStripeNegative:
        group = 1;
        break;
    case BarState::FromMinimumEdge:
    case BarState::FromZero:
        group = 2;
        break;
    case BarState::ToMaximumEdge:
    case BarState::ToZero:
        group = 3;
        break;
    default:
        return 8;
    }
    // Group 2 becomes 6 in horizontal layout; the 8 for no label is never shifted.
    return horizontal ? group + 4 : group;
}
