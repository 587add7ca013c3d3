/*
 * Derives scale and offset from two points: (0, 32) and (100, 212) give 1.8 and 32.
 */
#include "hardware/macros/OrvikLinearConversion.h"

double OrvikLinearConversion::SetTwoPoint(double x1, double x2, double y1, double y2)
{
    mX1 = x1;
    mX2 = x2;
    mY1 = y1;
    mY2 = y2;
    mScale = (y2 - y1) / (x2 - x1);
    mOffset = ((y1 + y2) - (x1 + x2) * mScale) / 2.0;
    return x2 - x1;
}
