#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// Names and pattern tables of date-time formatting. The name lists hold placeholders until the
// start-up routine assigns the language's texts; main thread writes, then read-only.
namespace DateTables {
extern QStringList DayNames; // 7, Sunday first
extern QStringList ShortDayNames; // 7, Sunday first
extern QStringList MonthNames; // 12, January first
extern QStringList ShortMonthNames; // 12, January first
extern QString LowerAmMarker;
extern QString UpperAmMarker;
extern QString LowerPmMarker;
extern QString UpperPmMarker;
// Pattern letters, the token code of each letter's shortest run, and its longest run.
extern const QString DatePatternLetters;
extern const QList<int> DatePatternFirstCodes;
extern const QList<int> DatePatternLongestRuns;
// No zone: times stay local.
extern const QTimeZone DateTimeZone;
}

using namespace DateTables;
