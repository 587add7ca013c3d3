#pragma once
#include <QString>

// A number together with the text a person typed for it, so that a changed value can be shown
// again in the form that was typed.
struct TypedNumber
{
    double mValue = 0.0;
    QString mText;
};
