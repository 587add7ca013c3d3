/*
 * Turns thickness 1 into 2.0, 2 into 4.0 and other values into 0.0.
 */
#include "tests/support/videoanalysis/TestAppearanceProvider.h"

double TestAppearanceProvider::GetLineWidth(int thickness)
{
    switch (thickness) {
    case 1:
        return 2.0;
    case 2:
        return 4.0;
    default:
        return 0.0;
    }
}
