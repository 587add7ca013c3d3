/*
 * Checks the date patterns, the name tables, the clock texts of ZTimeFormatter and the patterns
 * each language brings. Names, digits and the DateTimeFormat list are shared state that
 * SetDayNames, its siblings and LoadFormatTestLanguage change, so a test's result depends on what
 * was set before it. FormatsPatterns loads nothing and expects the names marked with "!", so it
 * needs the tables as they are before other names are set.
 */
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/constants/DateTables.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QDateTime At(int hour, int minute)
{
    return QDateTime(QDate(2026, 3, 5), QTime(hour, minute)); // a Thursday
}

} // namespace

TEST(DateTimeFormatting, FormatsPatterns)
{
    struct PatternCase
    {
        QString mPattern;
        QDateTime mWhen;
        QString mText;
    };
    // The longest known run of letters is taken first and the rest is read anew: "yyyyy" gives
    // 2026 and a literal y, "hhh" gives 09 and then 9. Hours count to twelve only if the pattern
    // has an a or A, so 13:05 reads 1:05 with it and 13:05 without; half past midnight stays 0:30.
    // The p after an a is plain text. An invalid date gives an empty text.
    const PatternCase cases[] = {
        { "dd.MM.yyyy", At(9, 0), "05.03.2026" },
        { "d/M/yy", At(9, 0), "5/3/26" },
        { "ddd, MMMM d", At(9, 0), "!Thur, !March! 5" },
        { "dddd MMM", At(9, 0), "!Thursday !Mar!" },
        { "yyy", At(9, 0), "26y" },
        { "y", At(9, 0), "y" },
        { "yyyyy", At(9, 0), "2026y" },
        { "h:mm A", At(13, 5), "1:05 !PM!" },
        { "h:mm A", At(0, 30), "0:30 !AM!" },
        { "h A", At(12, 0), "12 !PM!" },
        { "h:mm", At(13, 5), "13:05" },
        { "H:mm", At(0, 30), "0:30" },
        { "HH:mm:ss", At(7, 8), "07:08:00" },
        { "hh:mm ap", At(9, 7), "09:07 !am!p" },
        { "AP", At(18, 0), "!PM!P" },
        { "hhh", At(9, 7), "099" },
        { "!MM/dd/yy hh:mm:ss a!", At(21, 15), "!03/05/26 09:15:00 !pm!!" },
        { "zt\"", At(9, 7), "zt\"" },
        { "", At(9, 7), "" },
        { "dd", QDateTime(), "" },
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.mWhen, c.mPattern), c.mText) << qPrintable(c.mPattern);

    QVector<int> codes;
    QMap<int, QString> literals;
    // Starts as true so that the check below proves the parser also writes false.
    bool hasAmPm = true;
    ParseDateTimeFormat(QStringLiteral("dd.MM.yyyy"), codes, literals, hasAmPm);
    // A code of 0 marks literal text, which is stored in the map under the same index: the dots of
    // dd.MM.yyyy are at 1 and 3.
    EXPECT_EQ(codes, QVector<int>({ 2, 0, 6, 0, 10 }));
    EXPECT_EQ(literals, (QMap<int, QString> { { 1, "." }, { 3, "." } }));
    EXPECT_FALSE(hasAmPm);
    // Reuses the filled containers, so the codes of the first pattern must be gone afterwards. The
    // final 0 is the literal p after the code 20 for a.
    ParseDateTimeFormat(QStringLiteral("hh:mm ap"), codes, literals, hasAmPm);
    EXPECT_EQ(codes, QVector<int>({ 12, 0, 16, 0, 20, 0 }));
    EXPECT_TRUE(hasAmPm);
}

TEST(DateTimeFormatting, NameTablesAndNativeDigits)
{
    const QStringList days = { "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa" };
    // Six names are refused and the old table stays, hence the marked Thursday; the single short
    // month name below is refused in the same way.
    SetDayNames(days.mid(0, 6));
    EXPECT_EQ(FormatDateTime(At(9, 0), QStringLiteral("dddd")), "!Thursday");
    SetDayNames(days);
    SetShortMonthNames(QStringList() << "Jan");
    SetMonthNames({ "Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
        "Oktober", "November", "Dezember" });
    SetUpperPmText(QStringLiteral("PM"));
    EXPECT_EQ(
        FormatDateTime(At(13, 0), QStringLiteral("dddd, d. MMMM (MMM) h A")), "Do, 5. März (!Mar!) 1 PM");
    // 8 March 2026 is a Sunday, which must find the first entry of the table.
    EXPECT_EQ(FormatDateTime(QDateTime(QDate(2026, 3, 8), QTime(0, 0)), QStringLiteral("dddd")), "So");

    // Day, month and year take the language's digits; the time keeps ASCII digits.
    LoadFormatTestLanguage(QStringLiteral("enu"), QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString digits = ZLocaleSettings::GetNativeDigits();
    ASSERT_EQ(digits.size(), 10);
    // Day 05 takes the language's digits for 0 and 5, while hour 13 stays in ASCII.
    EXPECT_EQ(
        FormatDateTime(At(13, 5), QStringLiteral("dd HH")), QString(digits.at(0)) + digits.at(5) + " 13");
}

TEST(DateTimeFormatting, HelpersWorkOnLocalTime)
{
    const QDateTime when(QDate(2026, 3, 5), QTime(13, 5, 7));
    EXPECT_EQ(FromSecsSinceEpoch(when.toSecsSinceEpoch()), when);
    EXPECT_EQ(DateTimeToMSecs(when), when.toMSecsSinceEpoch());
    EXPECT_EQ(DateOf(when), QDate(2026, 3, 5));
    EXPECT_EQ(QVector<int>({ YearOf(when), MonthOf(when), DayOf(when), DayOfWeekOf(when), HourOf(when),
                  MinuteOf(when), SecondOf(when) }),
        QVector<int>({ 2026, 3, 5, 4, 13, 5, 7 }));
    // So many seconds do not fit into 64-bit milliseconds; the result must be an invalid date, not
    // a wrapped one.
    EXPECT_FALSE(FromSecsSinceEpoch(std::numeric_limits<qint64>::max()).isValid());
    EXPECT_TRUE(CurrentDateTime().isValid());
}

TEST(TimeFormatter, FormatsClockTextsInTheProgramsLanguage)
{
    struct TimeCase
    {
        const char* mLanguage;
        int mMode;
        int mDigits;
        qint64 mMilliseconds;
        QString mText;
    };
    // The system locale's full stop stands for any other: German reads with its comma.
    const TimeCase cases[] = {
        { "enu", 1, 2, 83456, "01:23.45" },
        { "enu", 1, 2, 3723004, "01:02:03.00" },
        { "enu", 1, 2, -83456, "-01:23.45" },
        { "enu", 0, 3, 83456, "00:01:23.456" },
        { "enu", 0, 3, 360000000, "100:00:00.000" },
        { "enu", 1, 0, 83456, "01:23.0" },
        { "enu", 1, 1, 0, "00:00.0" },
        { "enu", 0, 3, std::numeric_limits<qint64>::min(), "-2562047788015:12:55.808" },
        { "dex", 1, 2, 5000, "00:05,00" },
        { "dex", 1, 2, 3723004, "01:02:03,00" },
    };
    for (const TimeCase& c : cases) {
        // The language has to be loaded before the text is made, since it decides between the full
        // stop and the comma.
        LoadFormatTestLanguage(QString::fromLatin1(c.mLanguage));
        ZTimeFormatter formatter(c.mMode, c.mDigits);
        EXPECT_EQ(formatter.FormatTime(c.mMilliseconds), c.mText) << c.mLanguage << " " << c.mMilliseconds;
    }
    LoadFormatTestLanguage(QStringLiteral("dex"));
    EXPECT_EQ(ZTimeFormatter(1, 2).NoTimeText(), QStringLiteral("--:--,--"));
}

TEST(DateTimeFormatting, LocaleDatePatterns)
{
    struct ListCase
    {
        QString mLanguage;
        QStringList mPatterns;
    };
    const ListCase cases[] = {
        { "enu",
            { "", "MM/dd/yyyy hh:mm:ss a", "yyyy", "MMM", "ddd", "hh:mm:ss a", "MMM yyyy", "ddd MM/dd/yyyy",
                "MM/dd/yyyy" } },
        { "dex",
            { "", "dd.MM.yyyy HH:mm:ss", "yyyy", "MMM", "ddd", "HH:mm:ss", "MMM yyyy", "ddd dd.MM.yyyy",
                "dd.MM.yyyy" } },
        { "zzz",
            { "", "!MM/dd/yy hh:mm:ss a!", "yyyy", "MMM", "ddd", "hh:mm:ss a!", "MMM yyyy", "ddd !MM/dd/yy",
                "!MM/dd/yy" } },
    };
    for (const ListCase& c : cases) {
        LoadFormatTestLanguage(c.mLanguage);
        // The list is compared by position. Its last entry is the date part of the full pattern at
        // index 1 and entry 5 the time part, split at the space: in "zzz" the date keeps the
        // leading "!" and the time the closing one.
        EXPECT_EQ(DateTimeFormat, c.mPatterns) << qPrintable(c.mLanguage);
    }
}
