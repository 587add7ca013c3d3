#pragma once
#include <QString>

// A constant of a timer in the timer set-up. The value is what is applied; text is what the user typed
// in the constants page and stays empty while the constant is untouched, so that the model's value is
// never replaced by a rounded rendering of itself. Main thread.
struct TimerConstant
{
    double value = 0.0;
    QString text;

    // The value applied: the typed text when there is one and it parses, else the value. False when
    // the typed text is not a number.
    bool Resolve(double& resolved) const;
    // The shortest text in the program's decimal separator that reads back to exactly the value.
    static QString FormatValue(double value);
};
