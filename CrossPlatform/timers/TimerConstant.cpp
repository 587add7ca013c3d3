#include "CrossPlatform/timers/TimerConstant.h"

#include "framework/core/format/ZNumberFormatter.h"

#include <QLocale>

bool TimerConstant::Resolve(double& resolved) const
{
    if (text.trimmed().isEmpty()) {
        resolved = value;
        return true;
    }
    double typed = 0.0;
    if (!ZNumberFormatter::ParseTypedNumberText(text, typed))
        return false;
    resolved = typed;
    return true;
}

QString TimerConstant::FormatValue(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const QString separator = ZNumberFormatter::GetDecimalSeparator();
    if (!separator.isEmpty() && separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}
