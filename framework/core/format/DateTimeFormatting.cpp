/*
 * Turns date-times into text in two steps: ParseDateTimeFormat cuts a pattern into token codes and
 * literals, and FormatDateTime walks the codes and appends one piece of text for each. The setters
 * fill the shared name tables and AM/PM markers, which are looked up only while formatting, so
 * they can be replaced without parsing a pattern again. The small helpers around them convert
 * between epoch counts and QDateTime and pick out single date or time parts.
 */
#include "framework/core/format/DateTimeFormatting.h"

#include "framework/constants/DateTables.h"
#include "framework/core/format/DigitLocalization.h"

#include <limits>

QDateTime CurrentDateTime()
{
    return QDateTime::currentDateTime();
}

QDateTime FromSecsSinceEpoch(qint64 seconds)
{
    // Beyond this the millisecond count overflows; such a time has no date to show.
    constexpr qint64 Limit = std::numeric_limits<qint64>::max() / 1000;
    // The invalid result makes FormatDateTime return an empty text.
    if (seconds > Limit || seconds < -Limit)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
}

// Counts milliseconds, while FromSecsSinceEpoch takes seconds: 2 passed there comes back from here
// as 2000.
qint64 DateTimeToMSecs(const QDateTime& dateTime)
{
    return dateTime.toMSecsSinceEpoch();
}

QDate DateOf(const QDateTime& dateTime)
{
    return dateTime.date();
}

// Qt gives 0 for the year, month and day of an invalid date.
int YearOf(const QDateTime& dateTime)
{
    return dateTime.date().year();
}

int MonthOf(const QDateTime& dateTime)
{
    return dateTime.date().month();
}

int DayOf(const QDateTime& dateTime)
{
    return dateTime.date().day();
}

// Qt counts from 1 for Monday to 7 for Sunday, so this number is not an index into the day name
// tables.
int DayOfWeekOf(const QDateTime& dateTime)
{
    return dateTime.date().dayOfWeek();
}

// Qt gives -1 for the hour, minute and second of an invalid time.
int HourOf(const QDateTime& dateTime)
{
    return dateTime.time().hour();
}

int MinuteOf(const QDateTime& dateTime)
{
    return dateTime.time().minute();
}

int SecondOf(const QDateTime& dateTime)
{
    return dateTime.time().second();
}

// The list must start with Sunday, because FormatDateTime looks a day up by its Qt number modulo
// 7, which turns Sunday's 7 into 0.
void SetDayNames(const QStringList& names)
{
    if (names.size() == 7)
        DayNames = names;
}

void SetShortDayNames(const QStringList& names)
{
    if (names.size() == 7)
        ShortDayNames = names;
}

// The list starts with January: the lookup uses the month number minus 1.
void SetMonthNames(const QStringList& names)
{
    if (names.size() == 12)
        MonthNames = names;
}

void SetShortMonthNames(const QStringList& names)
{
    if (names.size() == 12)
        ShortMonthNames = names;
}

void SetLowerAmText(const QString& text)
{
    LowerAmMarker = text;
}

void SetUpperAmText(const QString& text)
{
    UpperAmMarker = text;
}

void SetLowerPmText(const QString& text)
{
    LowerPmMarker = text;
}

void SetUpperPmText(const QString& text)
{
    UpperPmMarker = text;
}

void ParseDateTimeFormat(
    const QString& pattern, QVector<int>& codes, QMap<int, QString>& literals, bool& hasAmPm)
{
    codes.clear();
    literals.clear();
    hasAmPm = false;
    auto addLiteral = [&](const QString& text) {
        // The key is the size before the append, which is the index the Literal code is about to
        // get; swapping the two lines would shift each literal by one.
        literals.insert(codes.size(), text);
        codes.append(DatePatternToken::Literal);
    };

    const int length = pattern.size();
    int pos = 0;
    while (pos < length) {
        const QChar first = pattern.at(pos);
        const int letter = DatePatternLetters.indexOf(first);
        // Everything up to the next pattern letter becomes one literal. There is no quoting, so a
        // pattern letter within plain text is read as a token.
        if (letter < 0) {
            int end = pos + 1;
            while (end < length && !DatePatternLetters.contains(pattern.at(end)))
                ++end;
            addLiteral(pattern.mid(pos, end - pos));
            pos = end;
            continue;
        }
        // The run stops at the letter's longest token, and further repeats of the letter start a
        // new token.
        const int longest = DatePatternLongestRuns.value(letter, 1);
        int run = 1;
        while (run < longest && pos + run < length && pattern.at(pos + run) == first)
            ++run;
        pos += run;

        const int firstCode = DatePatternFirstCodes.value(letter, DatePatternToken::Literal);
        // Years cannot use the sum below: Year2 and Year4 are neighbouring codes, but their runs
        // are two and four letters long. Three letters give Year2 followed by the text "y".
        if (first == QLatin1Char('y')) {
            // Only two- and four-digit years exist; a lone "y" stays text.
            if (run == 1) {
                addLiteral(QStringLiteral("y"));
            } else if (run == 2) {
                codes.append(DatePatternToken::Year2);
            } else if (run == 3) {
                codes.append(DatePatternToken::Year2);
                addLiteral(QStringLiteral("y"));
            } else {
                codes.append(DatePatternToken::Year4);
            }
            continue;
        }
        if (first == QLatin1Char('A') || first == QLatin1Char('a'))
            hasAmPm = true;
        // The codes of one letter follow each other by run length, so a letter whose first code is
        // Day (1) gives 1 + 3 - 1 = 3, ShortDayName, for a run of three. Renumbering the enum
        // breaks this.
        codes.append(firstCode + run - 1);
    }
}

namespace {

// Two is a minimum width: 7 becomes "07", while longer numbers are not cut.
QString Padded(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

// Takes its text by value because the digits are replaced in place.
QString LocalNumber(QString text)
{
    LocalizeDigitsIfNeeded(text);
    return text;
}

} // namespace

QString FormatDateTime(const QDateTime& dateTime, const QString& pattern)
{
    if (!dateTime.isValid())
        return QString();

    // Every value of a column comes with the same pattern: it is parsed again only when it changes.
    struct ParsedPattern
    {
        QString mPattern;
        QVector<int> mCodes;
        QMap<int, QString> mLiterals;
        bool mHasAmPm = false;
        bool mParsed = false;
    };
    // One cached pattern per thread needs no lock. Calls that alternate between two patterns parse
    // each time.
    thread_local ParsedPattern parsed;
    if (!parsed.mParsed || parsed.mPattern != pattern) {
        ParseDateTimeFormat(pattern, parsed.mCodes, parsed.mLiterals, parsed.mHasAmPm);
        parsed.mPattern = pattern;
        parsed.mParsed = true;
    }
    const QVector<int>& codes = parsed.mCodes;
    const QMap<int, QString>& literals = parsed.mLiterals;
    const bool hasAmPm = parsed.mHasAmPm;

    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int hour = time.hour();
    // The 12-hour clock applies only when the pattern also holds an AM/PM marker: 15 becomes 3
    // with one and stays 15 without.
    const int hour12 = (hasAmPm && hour > 12) ? hour - 12 : hour;

    QString text;
    for (int i = 0; i < codes.size(); ++i) {
        switch (codes.at(i)) {
        case DatePatternToken::Literal:
            text += literals.value(i);
            break;
        case DatePatternToken::Day:
            text += LocalNumber(QString::number(date.day()));
            break;
        case DatePatternToken::Day2:
            text += LocalNumber(Padded(date.day()));
            break;
        case DatePatternToken::ShortDayName:
            // An index outside the table gives an empty text here, as in the other name lookups.
            text += ShortDayNames.value(date.dayOfWeek() % 7);
            break;
        case DatePatternToken::DayName:
            text += DayNames.value(date.dayOfWeek() % 7);
            break;
        case DatePatternToken::Month:
            text += LocalNumber(QString::number(date.month()));
            break;
        case DatePatternToken::Month2:
            text += LocalNumber(Padded(date.month()));
            break;
        case DatePatternToken::ShortMonthName:
            text += ShortMonthNames.value(date.month() - 1);
            break;
        case DatePatternToken::MonthName:
            text += MonthNames.value(date.month() - 1);
            break;
        case DatePatternToken::Year2: {
            // The remainder keeps the sign of the year, so it is made positive before padding:
            // 2005 gives "05" and -44 gives "44".
            const int year = date.year() % 100;
            text += LocalNumber(Padded(year < 0 ? -year : year));
            break;
        }
        case DatePatternToken::Year4:
            text += LocalNumber(QString::number(date.year()));
            break;
        case DatePatternToken::Hour12:
            // Unlike the date numbers, the time numbers are appended without LocalNumber and keep
            // western digits.
            text += QString::number(hour12);
            break;
        case DatePatternToken::Hour12Padded:
            text += Padded(hour12);
            break;
        case DatePatternToken::Hour24:
            text += QString::number(hour);
            break;
        case DatePatternToken::Hour24Padded:
            text += Padded(hour);
            break;
        case DatePatternToken::Minute:
            text += QString::number(time.minute());
            break;
        case DatePatternToken::Minute2:
            text += Padded(time.minute());
            break;
        case DatePatternToken::Second:
            text += QString::number(time.second());
            break;
        case DatePatternToken::Second2:
            text += Padded(time.second());
            break;
        case DatePatternToken::UpperAmPm:
            // The marker depends on the 24-hour value, since hour12 no longer tells morning from
            // afternoon.
            text += hour < 12 ? UpperAmMarker : UpperPmMarker;
            break;
        case DatePatternToken::LowerAmPm:
            text += hour < 12 ? LowerAmMarker : LowerPmMarker;
            break;
        default:
            break;
        }
    }
    return text;
}
