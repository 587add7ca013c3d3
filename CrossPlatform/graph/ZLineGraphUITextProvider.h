#pragma once
#include <QString>

// The texts of the line graph's curve-fit and scaling commands.
class ZLineGraphUITextProvider
{
public:
    virtual ~ZLineGraphUITextProvider() = default;

    virtual QString CurveFitChangeText() const;
    virtual QString CurveFitOffText() const;
    virtual QString CurveFitOnText() const;
    virtual QString ShowAllCurveFitsOnText() const;
    virtual QString ShowAllCurveFitsOffText() const;
};
