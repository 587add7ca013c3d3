#pragma once
#include <QChar>
#include <QString>

// Turns an elapsed time in milliseconds into a clock-like text with the separators and decimal point
// of the program's language (the system locale's while none is selected), read once when the
// formatter is built. Belongs to one thread.
class ZTimeFormatter
{
public:
    // Mode 1 leaves the hours out when they are zero; any other mode always shows them.
    // Fraction digits are 0 to 3.
    ZTimeFormatter(int mode, int fractionDigits);
    virtual ~ZTimeFormatter() = default;

    QString FormatTime(qint64 milliseconds);
    // What a clock shows for a time that is not known: the shape of a time without hours, in dashes.
    QString NoTimeText() const;

private:
    QChar mMinutesSecondsSeparator;
    QChar mHoursMinutesSeparator;
    QString mDecimalPoint;
    qint64 mValue = 0;
    int mFractionDigits = 0;
    int mMode = 0;
};
