/*
 * Supplies date formatting with day and month names and with three parallel pattern tables. A
 * letter's position in DatePatternLetters selects its entries in the two number lists, so all
 * three must change together; each covers nine letters.
 */
#include "framework/constants/DateTables.h"

namespace DateTables {
// "!Thursday" and "!Thur" have no closing "!"; the start-up routine replaces all of them.
QStringList DayNames = { QStringLiteral("!Sunday!"), QStringLiteral("!Monday!"), QStringLiteral("!Tuesday!"),
    QStringLiteral("!Wednesday!"), QStringLiteral("!Thursday"), QStringLiteral("!Friday!"),
    QStringLiteral("!Saturday!") };
QStringList ShortDayNames = { QStringLiteral("!Sun!"), QStringLiteral("!Mon!"), QStringLiteral("!Tue!"),
    QStringLiteral("!Wed!"), QStringLiteral("!Thur"), QStringLiteral("!Fri!"), QStringLiteral("!Sat!") };
// Entries count from 0 while QDate::month() counts from 1: March, month 3, is entry 2.
QStringList MonthNames = { QStringLiteral("!January!"), QStringLiteral("!February!"),
    QStringLiteral("!March!"), QStringLiteral("!April!"), QStringLiteral("!May!"), QStringLiteral("!June!"),
    QStringLiteral("!July!"), QStringLiteral("!August!"), QStringLiteral("!September!"),
    QStringLiteral("!October!"), QStringLiteral("!November!"), QStringLiteral("!December!") };
QStringList ShortMonthNames = { QStringLiteral("!Jan!"), QStringLiteral("!Feb!"), QStringLiteral("!Mar!"),
    QStringLiteral("!Apr!"), QStringLiteral("!May!"), QStringLiteral("!Jun!"), QStringLiteral("!Jul!"),
    QStringLiteral("!Aug!"), QStringLiteral("!Sep!"), QStringLiteral("!Oct!"), QStringLiteral("!Nov!"),
    QStringLiteral("!Dec!") };
QString LowerAmMarker = QStringLiteral("!am!");
QString UpperAmMarker = QStringLiteral("!AM!");
QString LowerPmMarker = QStringLiteral("!pm!");
QString UpperPmMarker = QStringLiteral("!PM!");
// Case matters: M at position 1 and m at position 5 are separate letters, as are h and H, and A
// and a.
const QString DatePatternLetters = QStringLiteral("dMyhHmsAa");
// The letter d has codes 1 to 4 before M starts at 5, but y has just 9 and 10 before h starts at
// 11, although its longest run is 4. Adding the run length to the first code therefore does not
// work for y.
const QList<int> DatePatternFirstCodes = { 1, 5, 9, 11, 13, 15, 17, 19, 20 };
const QList<int> DatePatternLongestRuns = { 4, 4, 4, 2, 2, 2, 2, 1, 1 };
// Default-constructed, so isValid() returns false.
const QTimeZone DateTimeZone;
}
