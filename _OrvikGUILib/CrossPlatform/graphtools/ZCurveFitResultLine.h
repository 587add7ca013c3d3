#pragma once

#include <QString>

// One line a curve-fit box shows below the parameters, such as the mean squared error. A plain value.
struct ZCurveFitResultLine
{
    QString mName;
    QString mAbbreviation;
    double mValue = 0.0;
    bool mValid = false;
};
