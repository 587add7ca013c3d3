#pragma once
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Local-time helpers and the program's own date-time pattern language, whose day and month names
// and AM/PM markers come from the language's text table. The name tables are written on the main
// thread at start-up and only read afterwards; the functions keep no other state.

QDateTime CurrentDateTime();
QDateTime FromSecsSinceEpoch(qint64 seconds);
qint64 DateTimeToMSecs(const QDateTime& dateTime);
QDate DateOf(const QDateTime& dateTime);
int YearOf(const QDateTime& dateTime);
int MonthOf(const QDateTime& dateTime);
int DayOf(const QDateTime& dateTime);
int DayOfWeekOf(const QDateTime& dateTime);
int HourOf(const QDateTime& dateTime);
int MinuteOf(const QDateTime& dateTime);
int SecondOf(const QDateTime& dateTime);

// Replace a name table; a list of the wrong length is ignored and the old table stays.
void SetDayNames(const QStringList& names);
void SetShortDayNames(const QStringList& names);
void SetMonthNames(const QStringList& names);
void SetShortMonthNames(const QStringList& names);
void SetLowerAmText(const QString& text);
void SetUpperAmText(const QString& text);
void SetLowerPmText(const QString& text);
void SetUpperPmText(const QString& text);

// Token codes of the pattern language; 0 is literal text.
namespace DatePatternToken {
enum Code {
    Literal = 0,
    Day = 1,
    Day2 = 2,
    ShortDayName = 3,
    DayName = 4,
    Month = 5,
    Month2 = 6,
    ShortMonthName = 7,
    MonthName = 8,
    Year2 = 9,
    Year4 = 10,
    Hour12 = 11,
    Hour12Padded = 12,
    Hour24 = 13,
    Hour24Padded = 14,
    Minute = 15,
    Minute2 = 16,
    Second = 17,
    Second2 = 18,
    UpperAmPm = 19,
    LowerAmPm = 20
};
}

// Splits a pattern into token codes; literals are keyed by their position in the code list.
void ParseDateTimeFormat(
    const QString& pattern, QVector<int>& codes, QMap<int, QString>& literals, bool& hasAmPm);
// Empty for an invalid date-time.
QString FormatDateTime(const QDateTime& dateTime, const QString& pattern);
