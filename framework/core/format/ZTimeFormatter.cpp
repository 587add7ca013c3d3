/*
 * Formats a count of milliseconds as a clock text, or as dashes when the time is unknown. The
 * constructor settles the separators, preferring the program's language over the system's long
 * time format, and both text methods then build on the same stored characters.
 */
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QLocale>

#include <algorithm>

namespace {

// The character before the first occurrence of the letter; null when missing or first.
QChar SeparatorBefore(const QString& format, QChar letter)
{
    // For "HH:mm:ss" and 'm' the index is 3, which gives ':'. The test above 0 covers both a
    // missing letter (-1) and a leading one, neither of which has a character before it.
    const int at = format.indexOf(letter);
    return at > 0 ? format.at(at - 1) : QChar();
}

} // namespace

ZTimeFormatter::ZTimeFormatter(int mode, int fractionDigits)
    : mFractionDigits(std::clamp(fractionDigits, 0, 3))
    , mMode(mode)
{
    // A clock reads as the program's other numbers do; the system's conventions stand in only where no
    // language is selected.
    const QLocale locale = QLocale::system();
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const QString hoursMinutes = ZLocaleSettings::GetHoursMinutesSeparator();
    const QString minutesSeconds = ZLocaleSettings::GetMinutesSecondsSeparator();
    const QString decimalPoint = ZLocaleSettings::GetDecimalPoint();
    // One character is kept, so a longer separator is cut to its first. If the system format
    // yields none either, the null character makes FormatTime join the parts directly.
    mHoursMinutesSeparator
        = hoursMinutes.isEmpty() ? SeparatorBefore(format, QLatin1Char('m')) : hoursMinutes.at(0);
    mMinutesSecondsSeparator
        = minutesSeconds.isEmpty() ? SeparatorBefore(format, QLatin1Char('s')) : minutesSeconds.at(0);
    mDecimalPoint = decimalPoint.isEmpty() ? QString(locale.decimalPoint()) : decimalPoint;
}

QString ZTimeFormatter::FormatTime(qint64 milliseconds)
{
    mValue = milliseconds;
    // The magnitude of the most negative count does not fit; unsigned arithmetic keeps it exact.
    const quint64 magnitude
        = milliseconds < 0 ? 0 - static_cast<quint64>(milliseconds) : static_cast<quint64>(milliseconds);
    // 3723045 ms gives 1 hour, 2 minutes, 3 seconds and 45 ms. Hours do not wrap at 24, and the
    // padding to two places never cuts, so 100 hours show as "100".
    const quint64 hours = magnitude / 3600000;
    const quint64 inHour = magnitude % 3600000;
    const quint64 minutes = inHour / 60000;
    const quint64 seconds = (inHour % 60000) / 1000;
    quint64 fraction = magnitude % 1000;
    // Drops the places not shown, without rounding: with two digits 45 ms becomes 4 and is padded
    // to "04". Rounding up could carry into seconds already computed.
    for (int i = mFractionDigits; i < 3; ++i)
        fraction /= 10;

    // In mode 1 the hours appear from 3600000 ms on, so the text grows at that moment.
    const bool hideHours = mMode == 1 && hours == 0;
    const QString hoursText
        = hideHours ? QString() : QString::number(hours).rightJustified(2, QLatin1Char('0'));
    const QString hoursSeparator
        = hideHours || mHoursMinutesSeparator.isNull() ? QString() : QString(mHoursMinutesSeparator);
    const QString secondsSeparator
        = mMinutesSecondsSeparator.isNull() ? QString() : QString(mMinutesSecondsSeparator);

    QString text = milliseconds < 0 ? QStringLiteral("-") : QString();
    text += hoursText;
    text += hoursSeparator;
    text += QString::number(minutes).rightJustified(2, QLatin1Char('0'));
    text += secondsSeparator;
    text += QString::number(seconds).rightJustified(2, QLatin1Char('0'));
    text += mDecimalPoint;
    text += QString::number(fraction).rightJustified(mFractionDigits, QLatin1Char('0'));
    return text;
}

QString ZTimeFormatter::NoTimeText() const
{
    const QString separator
        = mMinutesSecondsSeparator.isNull() ? QString() : QString(mMinutesSecondsSeparator);
    QString text = QStringLiteral("--") + separator + QStringLiteral("--");
    if (mFractionDigits > 0)
        text += mDecimalPoint + QString(mFractionDigits, QLatin1Char('-'));
    return text;
}
