/*
 * Checks the data export from single fields up to whole files: tests fill a repository with
 * made-up runs, export them to a file, a stream or a table, and compare the result with exact
 * texts or with numbers read back. The fixture registers a time and a speed measurement, and its
 * run builder fills both for one run number. Where progress matters, a listener is hooked to the
 * exporter before the export starts. Language and decimal point are static settings shared by the
 * process, so a test that loads a language refreshes the number formatter's texts before exporting
 * and brings the English texts back at its end.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/transfer/OutsideReaders.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ExportTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <charconv>
#include <cmath>
#include <functional>

namespace {
using outside::Rows;

// The delimiter has to be the one the file was written with: a .csv uses a semicolon when the
// decimal point is a comma.
Rows ReadWithPython(const QString& path, const QString& delimiter)
{
    return outside::ReadDelimited(path, delimiter);
}

// Answers its callback for every export progress notice.
class ProgressListener : public ZEventHandlerHost
{
public:
    // Subscribes this object by address, so it must stay alive and in place while the exporter
    // runs. An empty callback is allowed; the listener then just records.
    ProgressListener(ZDataExport& exporter, std::function<void(ZData::ZExportProgressEventArgs&)> onNotice)
        : mOnNotice(std::move(onNotice))
    {
        exporter.ExportProgress.AddHandler(ZOneArgDelegate(this, &ProgressListener::OnProgress));
    }
    // Notices in order of arrival, as "level,action,value" texts such as "2,0,4", which the tests
    // search and count.
    QStringList mNotices;

private:
    // Records the notice before calling back, so a notice that gets cancelled is still listed. The
    // arguments go on by reference, which lets the callback set Cancel for the exporter to see.
    void OnProgress(ZData::ZExportProgressEventArgs& args)
    {
        mNotices << QStringLiteral("%1,%2,%3").arg(args.Level).arg(args.Action).arg(args.Value);
        if (mOnNotice)
            mOnNotice(args);
    }
    std::function<void(ZData::ZExportProgressEventArgs&)> mOnNotice;
};

// Gives its tests two registered measurements without data, and keeps the process-wide decimal
// point from leaking out of a test that changes it.
class ZDataExportTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // Saved here because the setting is static and outlives the test.
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
        mTime = Register(1002, "Time");
        // The comma, quotes and line break in this name put the header encoding to work in the
        // tests that export speed: comma text doubles the quotes and keeps the break, tab text
        // turns the break into a blank.
        mSpeed = Register(1007, "Speed, \"fast\"\nnow");
    }
    // Runs after a failed assertion too, so the decimal point is put back however the test ended.
    // Texts of a loaded language are not handled here.
    void TearDown() override
    {
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        RepositoryTest::TearDown();
    }
    // A run of that many rows: time t and speed 0.5 t.
    void AddRun(int32_t number, int rows)
    {
        // The name given here is what column headers later carry, as in "Time Run 1".
        mRepository->WriteRunParameters(
            QUuid::createUuid(), {}, number, QStringLiteral("Run %1").arg(number), 0);
        ZDataSet* time = mTime->Add(number);
        ZDataSet* speed = mSpeed->Add(number);
        for (int row = 0; row < rows; ++row) {
            // Both data sets get the row number as their first argument, which puts them on the
            // same times. AddRun(1, 3) gives times 0, 1, 2 and speeds 0, 0.5, 1.
            time->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
            speed->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(0.5 * row));
        }
    }
    QString FilePath(const QString& name) const { return DataFile(name); }

    WatchedMeasurement* mTime = nullptr;
    WatchedMeasurement* mSpeed = nullptr;
    QString mDecimalPoint;
};
} // namespace

// Runs one table of cases through both ways of encoding a cell, EncodeField and AppendField, so
// that the two cannot drift apart.
TEST(ZDataExportFieldTest, CommaTextQuotesOnlyWhatWouldBreakAFieldAndTabTextBlanksIt)
{
    // Format 1 quotes a plain field if it holds the separator in use, a quote, a line feed or a
    // carriage return, and doubles inner quotes; "1,5" therefore stays bare under a semicolon. A
    // header is quoted even when nothing in it calls for it. Format 0 has no quoting and turns
    // tabs and breaks into blanks. Its opening-quote rule looks at the original first character:
    // in "\n\"x" the quote comes second and is kept.
    const struct
    {
        const char* text;
        int format;
        const char* separator;
        bool header;
        const char* expected;
    } cases[] = {
        { "1.5", 1, ",", false, "1.5" },
        { "1,5", 1, ",", false, "\"1,5\"" },
        { "1,5", 1, ";", false, "1,5" },
        { "a;b", 1, ";", false, "\"a;b\"" },
        { "say \"hi\"", 1, ",", false, "\"say \"\"hi\"\"\"" },
        { "two\nlines", 1, ",", false, "\"two\nlines\"" },
        { "cr\rhere", 1, ",", false, "\"cr\rhere\"" },
        { "Speed (m/s) Run 1", 1, ",", true, "\"Speed (m/s) Run 1\"" },
        { "He said \"x\"", 1, ",", true, "\"He said \"\"x\"\"\"" },
        { "a\tb\nc\rd", 0, "\t", false, "a b c d" },
        { "say \"hi\", ok", 0, "\t", true, "say \"hi\", ok" },
        // Tab text never begins a field with the quote a reader would take for a quoted field.
        { "\"Trial 2", 0, "\t", false, "\u201CTrial 2" },
        { "\"", 0, "\t", false, "\u201C" },
        { "\"fast\" run Run 1", 0, "\t", true,
            "\u201C"
            "fast\" run Run 1" },
        { "\n\"x", 0, "\t", false, " \"x" },
        { "\"Trial 2", 1, ",", false, "\"\"\"Trial 2\"" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZDataExport::EncodeField(
                      QString::fromUtf8(c.text), c.format, QLatin1String(c.separator), c.header),
            QString::fromUtf8(c.expected))
            << c.text << " format " << c.format;
        // AppendField takes no header flag, so header cases have no counterpart to compare with.
        if (c.header)
            continue;
        // A cell appended to a line of the export comes out the same.
        QString line = QStringLiteral("x,");
        // Kept in a named string because utf16() points into its storage, which must last through
        // the call below.
        const QString text = QString::fromUtf8(c.text);
        // The line already holds "x,", so a quote that opens the field is not at the start of the
        // line. The expected texts hold only if the opening quote is judged by the field, and if
        // what was there before is left alone.
        ZDataExport::AppendField(line, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), c.format,
            QLatin1String(c.separator));
        EXPECT_EQ(line, QStringLiteral("x,") + QString::fromUtf8(c.expected))
            << c.text << " format " << c.format;
    }
}

// The plan sets how often a long export reports and can be stopped, so the number of steps must
// stay bounded as the row count grows.
TEST(ZDataExportFieldTest, RowStepsStayNearAHundred)
{
    // In these cases the step count is the longest run divided by the step, rounded up, plus one:
    // 25000 / 10000 rounds up to 3 and gives 4. At two million rows the step grows to 20000, which
    // holds the count at 101; at 5000 rows it shrinks to 2500, and a single row still has a step
    // of 1.
    const struct
    {
        uint32_t longest;
        uint32_t step;
        int steps;
    } cases[] = {
        { 25000, 10000, 4 },
        { 2000000, 20000, 101 },
        { 20000, 10000, 3 },
        { 1000000, 10000, 101 },
        { 5000, 2500, 3 },
        { 1, 1, 2 },
    };
    for (const auto& c : cases) {
        const ZDataExport::RowStepPlan plan = ZDataExport::PlanRowSteps(c.longest);
        EXPECT_EQ(plan.mStep, c.step) << c.longest;
        EXPECT_EQ(plan.mSteps, c.steps) << c.longest;
    }
}

// The suffix is matched without regard to case. A path with another suffix, or with none, such as
// plain "csv", falls back to tab text.
TEST(ZDataExportFieldTest, TheSuffixChoosesTheFormatAndTheDecimalPointTheSeparator)
{
    EXPECT_EQ(ZDataExport::FormatForPath("a/b/data.CSV"), ZDataExport::CommaText);
    EXPECT_EQ(ZDataExport::FormatForPath("track.Gpx"), ZDataExport::Gpx);
    EXPECT_EQ(ZDataExport::FormatForPath("track.kml"), ZDataExport::Kml);
    EXPECT_EQ(ZDataExport::FormatForPath("data.txt"), ZDataExport::TabText);
    EXPECT_EQ(ZDataExport::FormatForPath("csv"), ZDataExport::TabText);

    // This test has no fixture to restore the setting, so it does so itself. The checks in between
    // are EXPECTs, which do not return early and skip the restore.
    const QString kept = ZLocaleSettings::GetDecimalPoint();
    ZLocaleSettings::SetDecimalPoint(",");
    // With a comma as decimal point a comma separator would force quotes around every fraction, so
    // comma text switches to the semicolon. Tab text keeps its tab.
    EXPECT_EQ(ZDataExport::GetFieldSeparator(ZDataExport::CommaText), ";");
    EXPECT_EQ(ZDataExport::GetFieldSeparator(ZDataExport::TabText), "\t");
    ZLocaleSettings::SetDecimalPoint(".");
    EXPECT_EQ(ZDataExport::GetFieldSeparator(ZDataExport::CommaText), ",");
    EXPECT_EQ(ZDataExport::GetFieldSeparator(ZDataExport::Kml), "");
    ZLocaleSettings::SetDecimalPoint(kept);
}

// The table is fed the export's text piece by piece: a lone tab moves to the next cell, a lone
// line break starts the next row, and anything else is cell text, commas included. The two tabs
// after "d" leave two empty cells. Joining uses the separators given at construction and also ends
// the last row, for which no break was fed.
TEST(ZDataExportTableTest, OnlyTabsSplitCellsAndEveryRowIsTerminated)
{
    ExportTable table(" | ", "\n");
    for (const char* text : { "a", "\t", "b,c", "\n", "d", "\t", "\t" })
        table.AppendTableText(QString::fromUtf8(text));
    EXPECT_EQ(table.GetRows(), Rows({ { "a", "b,c" }, { "d", "", "" } }));
    EXPECT_EQ(table.JoinTableText(), "a | b,c\nd |  | \n");
}

// Exports the same data as comma and tab text under three languages and has an outside reader take
// it apart. Each file must give one header and three rows, the length of the longest column, with
// five fields in each.
TEST_F(ZDataExportTest, RunsOfUnequalLengthAndATextColumnReadBackWithEveryField)
{
    if (!outside::HasPython())
        GTEST_SKIP() << "no python3 to read the files with";
    AddRun(1, 3);
    // One row against the three of run 1, so that the later rows must hold empty fields for this
    // run.
    AddRun(2, 1);
    // A column of texts that a naive writer would break: a separator of either kind, quotes, a line
    // break.
    const QString awkward = QStringLiteral("a, \"b\"; c\nd");
    // Created through the repository and then looked up by id, because filling it with texts needs
    // the concrete class.
    const QUuid notesId = mRepository->CreateUserEnteredDataInGroup("Notes", -1, 2, 0).GetEUID();
    auto* notes = dynamic_cast<ZUserEnteredDataMeasurement*>(mRepository->FindMeasurement(notesId));
    ASSERT_NE(notes, nullptr);
    notes->SetUserDataType(ZUserEnteredDataMeasurement::AutomaticType);
    QUuid notesSetId;
    // Fills in notesSetId, which the append below uses to find the data set. "Set" takes the place
    // of a run name in the column's header, "Notes Set".
    notes->CreateDataSet(notesSetId, QStringLiteral("Set"));
    ZPackedTexts texts;
    // A cell that opens with a quote it never closes.
    const QString openQuote = QStringLiteral("\"Trial 2");
    for (const QString& text : { QStringLiteral("plain"), awkward, openQuote })
        texts.Append(text.constData(), text.size());
    ASSERT_EQ(notes->GetDataSet(notesSetId)->AppendPackedTexts(texts, ZDataSet::EditPolicy::Forced),
        ZData::NoError);

    // A right-to-left language made from the English table: run names come first in the headers.
    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    QFile english(resources.filePath(QStringLiteral("Strings/Velmarin_enu.txt")));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    // Replacing does nothing if an entry is not found in exactly this form; the IsRightToLeft
    // check after loading would then fail. The new abbreviation matches the suffix of the file
    // written below.
    QByteArray table = english.readAll();
    table.replace("STR_NATIVE_LANGUAGE_ABBREVIATION\t5\tenu", "STR_NATIVE_LANGUAGE_ABBREVIATION\t5\txrl");
    table.replace("STR_UI_LAYOUT_RIGHT_TO_LEFT\t14\tFalse", "STR_UI_LAYOUT_RIGHT_TO_LEFT\t14\tTrue");
    const QDir outsideTables(DataFolder());
    // Opening a file for writing does not create its folder.
    outsideTables.mkpath(QStringLiteral("Strings"));
    QFile rightToLeft(outsideTables.filePath(QStringLiteral("Strings/Velmarin_xrl.txt")));
    ASSERT_TRUE(rightToLeft.open(QIODevice::WriteOnly));
    rightToLeft.write(table);
    // Closed before the languages are loaded, so that the whole table is on disk when it is read.
    rightToLeft.close();

    const QString speedName = QStringLiteral("Speed, \"fast\"\nnow");
    const struct
    {
        const char* language;
        const char* decimal;
    } languages[] = { { "enu", "." }, { "dex", "," }, { "xrl", "." } };
    for (const auto& language : languages) {
        const bool rtl = QLatin1String(language.language) == QLatin1String("xrl");
        // The made-up language exists only in the test's own folder, the other two in the
        // resources.
        ZLocaleSettings::LoadLanguages(QLatin1String(language.language), false,
            rtl ? outsideTables : resources, QStringLiteral("Velmarin"));
        // Has to follow the load: the decimal separator the formatter reports is compared with the
        // new language's further down.
        ZNumberFormatter::RefreshLocaleTexts();
        ASSERT_EQ(ZLocaleSettings::IsRightToLeft(), rtl);
        for (const QString& name : { QStringLiteral("runs.csv"), QStringLiteral("runs.txt") }) {
            SCOPED_TRACE(name.toStdString() + " " + language.language + " decimal " + language.decimal);
            ZDataExport exporter;
            ASSERT_TRUE(exporter.ExportToFile(FilePath(name), 0));
            const bool comma = name.endsWith(QLatin1String(".csv"));
            const QString separator
                = comma ? ZDataExport::GetFieldSeparator(ZDataExport::CommaText) : QStringLiteral("\t");
            EXPECT_EQ(separator, comma ? (*language.decimal == ',' ? ";" : ",") : "\t");
            const Rows rows = ReadWithPython(FilePath(name), separator);
            ASSERT_EQ(rows.size(), 4) << rows.value(0).join(QLatin1Char('|')).toStdString();
            // Tab text has no quoting: its tabs and line breaks inside a text became blanks.
            const QString speed = comma ? speedName : QString(speedName).replace('\n', ' ');
            // Tab text keeps this note's quotes, since they do not open the field; only the line
            // break changes.
            const QString note = comma ? awkward : QString(awkward).replace('\n', ' ');
            // Builds the expected header in reading order: "Time Run 1", but "Run 1 Time" for the
            // right-to-left language.
            const auto header = [rtl](const QString& label, const QString& run) {
                return rtl ? run + QLatin1Char(' ') + label : label + QLatin1Char(' ') + run;
            };
            EXPECT_EQ(rows[0],
                QStringList({ header("Notes", "Set"), header("Time", "Run 1"), header(speed, "Run 1"),
                    header("Time", "Run 2"), header(speed, "Run 2") }));
            // Rows past the end of run 2 must still carry its two empty fields, or the columns
            // would shift.
            for (const QStringList& row : rows)
                EXPECT_EQ(row.size(), 5) << row.join(QLatin1Char('|')).toStdString();
            const QString point = ZNumberFormatter::GetDecimalSeparator();
            EXPECT_EQ(point, QLatin1String(language.decimal));
            // Lets expected numbers be written with a point: "0.5" becomes "0,5" where the
            // language uses a comma.
            const auto number
                = [&point](const char* text) { return QString::fromLatin1(text).replace('.', point); };
            EXPECT_EQ(rows[1], QStringList({ "plain", number("0"), number("0"), number("0"), number("0") }));
            // Numbers carry the digits they hold, not the two decimals shown; the shorter run leaves
            // its fields empty.
            EXPECT_EQ(rows[2], QStringList({ note, number("1"), number("0.5"), "", "" }));
            // Tab text cannot quote it: it begins with the typographic quote.
            const QString opened = comma ? openQuote : QStringLiteral("\u201CTrial 2");
            EXPECT_EQ(rows[3], QStringList({ opened, number("2"), number("1"), "", "" }));
        }
    }
    // The languages loaded above are process-wide and would change the number texts of later
    // tests.
    UseEnglishNumberTexts();
}

// Time is the axis of a run, so in the aligned layout a selection of time alone has nothing to
// line up and the export returns false. With a column per data set the same selection is written.
TEST_F(ZDataExportTest, TheSelectionLimitsBothLayouts)
{
    AddRun(1, 2);
    ZDataToken speedRun = mSpeed->FindDataSet(1, 1)->GetToken();
    ZDataToken timeRun = mTime->FindDataSet(1, 1)->GetToken();
    for (int alignment : { 0, ZDataExport::PerDataSetLayout }) {
        ZDataExport exporter;
        QString text;
        QTextStream stream(&text);
        ASSERT_TRUE(exporter.ExportToStream(
            stream, { speedRun, timeRun }, ZDataExport::TabText, alignment, ZDataExport::NoRowLimit));
        stream.flush();
        // Set once an export has been given a list of data sets. An empty list, as other tests
        // pass it, exports everything exportable instead.
        EXPECT_TRUE(exporter.RestrictToSelection);
        EXPECT_TRUE(text.contains(QLatin1String("Speed"))) << text.toStdString();

        ZDataExport onlyTime;
        QString timeText;
        QTextStream timeStream(&timeText);
        // Time alone makes no run: nothing is left to write.
        EXPECT_EQ(onlyTime.ExportToStream(
                      timeStream, { timeRun }, ZDataExport::TabText, alignment, ZDataExport::NoRowLimit),
            alignment == ZDataExport::PerDataSetLayout)
            << alignment;
        timeStream.flush();
        EXPECT_FALSE(timeText.contains(QLatin1String("Speed"))) << timeText.toStdString();
    }
}

// A class's runs with a height typed into each run's comment: the comment is written beside its run's
// columns, once, in the run's first row, as a run summary is; a run of which only the comment is ticked
// gives it alone. Data sets of another group that none of the ticked runs reach write no column.
TEST_F(ZDataExportTest, ARunsParameterIsWrittenOnceBesideItsRunAndNothingUntickedLeavesAnEmptyColumn)
{
    AddRun(1, 3);
    AddRun(2, 2);
    AddRun(3, 1);
    // A data set of the speed beside the runs, in a group of its own, that nothing ticks.
    mSpeed->Add(0, 2)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(9));
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    const QUuid commentId = QUuid::createUuid();
    manager->AddRunParameter(commentId, QStringLiteral("Comment"), 1);
    // The values are texts, not numbers: "50 cm" must come out whole.
    manager->SetRunParameterValue(1, commentId, QStringLiteral("10"));
    manager->SetRunParameterValue(2, commentId, QStringLiteral("50 cm"));
    manager->SetRunParameterValue(3, commentId, QStringLiteral("30"));
    auto* comment = dynamic_cast<ZData::IDataMeasurement*>(
        mRepository->GetDataSource(mRepository->CreateDataParameterMeasurement(commentId).GetEUID()));
    ASSERT_NE(comment, nullptr);
    // Run 3's time and speed are left out on purpose, while its comment is ticked below; it must
    // then add one column and not three.
    QList<ZDataToken> ticked;
    for (int32_t run : { 1, 2 }) {
        ticked << mTime->FindDataSet(1, run)->GetToken() << mSpeed->FindDataSet(1, run)->GetToken();
    }
    QList<QUuid> records;
    // One recorded data set for each run that was given a value.
    comment->GetDataSetIds(records, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(records.size(), 3);
    for (const QUuid& id : qAsConst(records))
        ticked << comment->GetDataRead(id)->GetDataInfo()->GetToken();

    // Exports the ticked data sets with a fresh exporter and returns the lines. Failures are
    // EXPECTs because an ASSERT cannot return from a lambda that gives back a value.
    const auto exported = [&](int format, int alignment) {
        ZDataExport exporter(true, false);
        QString text;
        QTextStream stream(&text);
        EXPECT_TRUE(exporter.ExportToStream(stream, ticked, format, alignment, ZDataExport::NoRowLimit));
        stream.flush();
        // The speed's awkward name, as either format writes it, in one word: lines split at line ends.
        text.replace(QStringLiteral("Speed, \"\"fast\"\"\nnow"), QStringLiteral("Speed"));
        text.replace(QStringLiteral("Speed, \"fast\" now"), QStringLiteral("Speed"));
        QStringList lines = text.split(QLatin1Char('\n'));
        // The break that ends the last row leaves an empty piece after splitting. Rows of empty
        // fields still hold their separators, so they are not dropped.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    };
    const QStringList comma = exported(ZDataExport::CommaText, 2);
    // Seven fields in each line. Run 2 ends after two rows, so the last line has run 1's time 2
    // and speed 1 and five empty fields. The unticked 9 must not show up anywhere.
    EXPECT_EQ(comma,
        QStringList({ "\"Time Run 1\",\"Speed Run 1\",\"Comment Run 1\",\"Time Run 2\",\"Speed Run 2\","
                      "\"Comment Run 2\",\"Comment Run 3\"",
            "0,0,10,0,0,50 cm,30", "1,0.5,,1,0.5,,", "2,1,,,,," }))
        << qPrintable(comma.join(QLatin1Char('|')));
    // One column a data set: each run's comment a column of one row.
    const QStringList perDataSet = exported(ZDataExport::TabText, ZDataExport::PerDataSetLayout);
    // Two header lines, run names above measurement names, then the three rows of the longest run.
    ASSERT_EQ(perDataSet.size(), 5) << qPrintable(perDataSet.join(QLatin1Char('|')));
    EXPECT_EQ(perDataSet[0], "Run 1\tRun 1\tRun 1\tRun 2\tRun 2\tRun 2\tRun 3");
    EXPECT_EQ(perDataSet[1].split(QLatin1Char('\t')).value(2), "Comment");
    EXPECT_EQ(perDataSet[2], "0\t0\t10\t0\t0\t50 cm\t30");
    EXPECT_EQ(perDataSet[3], "1\t0.5\t\t1\t0.5\t\t");
}

// A run of a measurement and a calculation of it, each on its own times: its rows are aligned on time,
// and the export, sized by the values its columns hold before any row is aligned, shows its progress
// and lets the window answer between its steps; an answer to stop ends it.
TEST_F(ZDataExportTest, ARunAlignedOnTimeShowsItsProgressAndStopsWhenTheWindowAsks)
{
    // Inside this test the name hides the row-list type of the same name. At steps of 10000 rows
    // this length makes three steps.
    constexpr int Rows = 30000;
    AddRun(1, Rows);
    // A second column with its own times, holding the square of the speed: at row 4 the speed is 2
    // and the power 4.
    WatchedMeasurement* power = Register(1007, "Power");
    ZDataSet* squares = power->Add(1);
    for (int row = 0; row < Rows; ++row)
        squares->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(0.25 * row * row));
    // Time is not ticked; the two columns are brought together by the times stored with their
    // values.
    const QList<ZDataToken> ticked { mSpeed->FindDataSet(1, 1)->GetToken(), squares->GetToken() };
    for (bool stop : { false, true }) {
        SCOPED_TRACE(stop ? "stopped at its first answer" : "to the end");
        ZDataExport exporter(true, false);
        ProgressListener listener(exporter, {});
        int answers = 0;
        // Returning false asks the exporter to stop, and ExportToStream must then return false as
        // well.
        exporter.KeepAnswering = [&answers, stop] {
            ++answers;
            return !stop;
        };
        QString text;
        QTextStream stream(&text);
        EXPECT_EQ(
            exporter.ExportToStream(stream, ticked, ZDataExport::TabText, 2, ZDataExport::NoRowLimit), !stop);
        stream.flush();
        ASSERT_FALSE(listener.mNotices.isEmpty()) << "no progress";
        // Checked in both passes: this notice has to come even when the first answer ends the
        // export.
        EXPECT_TRUE(listener.mNotices.contains(QStringLiteral("0,0,2")))
            << qPrintable(listener.mNotices.join(" "));
        EXPECT_GE(answers, 1);
        // The remaining checks describe a complete export.
        if (stop)
            continue;
        // The last number is the planned step count: 30000 / 10000 is 3, plus one is 4.
        EXPECT_TRUE(listener.mNotices.contains(QStringLiteral("2,0,4"))) << "three steps of 10000 rows";
        EXPECT_EQ(listener.mNotices.last(), QStringLiteral("0,3,0"));
        // The header and each data row end in one line break, the last row included.
        EXPECT_EQ(text.count(QLatin1Char('\n')), Rows + 1);
    }
}

// An export writes to a path that already has a file. Whatever the moment of the cancel, the old
// bytes must still be there; only a completed export replaces them.
TEST_F(ZDataExportTest, ACancelledExportLeavesTheEarlierFileUntouched)
{
    // Two steps of at most 10000 rows, so that a cancel can also fall between rows.
    AddRun(1, 12000);
    const QString path = FilePath("earlier.csv");
    {
        // The enclosing block closes this file, putting its bytes on disk before the first export.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    const struct
    {
        // Runs from the first notice to "0,3", the last one a full export sends, so even a cancel
        // at the very end must not replace the file.
        int level;
        int action;
    } cancelAt[] = { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 0, 3 } };
    for (const auto& at : cancelAt) {
        ZDataExport exporter;
        ProgressListener listener(exporter, [&at](ZData::ZExportProgressEventArgs& args) {
            if (args.Level == at.level && args.Action == at.action)
                args.Cancel = true;
        });
        EXPECT_FALSE(exporter.ExportToFile(path, 0)) << at.level << "," << at.action;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "earlier\n");
    }

    // The same path without a cancel, showing that the refusals above came from the cancel and not
    // from the path.
    ZDataExport exporter;
    ProgressListener listener(exporter, nullptr);
    EXPECT_TRUE(exporter.ExportToFile(path, 0));
    EXPECT_EQ(listener.mNotices.first(), "0,0,2");
    // One notice for each block of rows: 10000 and then the remaining 2000.
    EXPECT_EQ(listener.mNotices.count("2,2,1"), 2);
    EXPECT_EQ(listener.mNotices.mid(listener.mNotices.size() - 2), QStringList({ "2,3,0", "0,3,0" }));
    // The header and 12000 rows.
    EXPECT_EQ(ReadWithPython(path, ",").size(), 12001);
}

// A million rows recorded at 20 kHz: every number of the file and of the table preview is the shortest
// text that reads back to the very double of the run, the times the decimals they are ("0.00015").
TEST_F(ZDataExportTest, ALongRunReadsBackBitEqualInItsShortestTexts)
{
    constexpr int RowCount = 1000000;
    constexpr double Rate = 20000.0;
    mRepository->WriteRunParameters(QUuid::createUuid(), {}, 1, QStringLiteral("Run 1"), 0);
    mTime->mFixedPeriod = 1.0 / Rate;
    ZDataSet* times = mTime->Add(1);
    ZDataSet* sound = Register(1007, QStringLiteral("Sound"))->Add(1);
    QVector<ZDataValue> at;
    QVector<ZDataValue> values;
    at.reserve(RowCount);
    values.reserve(RowCount);
    for (int row = 0; row < RowCount; ++row) {
        // Divided, not multiplied by the period: 1 / 20000 has no exact double, and a row times
        // the rounded period can land on a neighbouring double, which the equality checks below
        // would reject.
        at.append(ZDataValue::MakeSet(row / Rate));
        values.append(ZDataValue::MakeSet(0.5 * std::sin(row * 0.1382300767579509)));
    }
    // Time is its own axis, as in the shorter runs. Both columns are handed over in one call each
    // instead of a million.
    times->AppendValues(at, at);
    sound->AppendValues(at, values);
    ASSERT_EQ(times->GetCount(), uint32_t(RowCount));
    // Without a precision, to_chars gives the fewest digits that read back to the same double, in
    // fixed or exponent form, whichever is shorter, and fixed on a tie. So 0.00005 becomes
    // "5E-05", while 0.00015 is as long as "1.5e-04" and stays fixed. The text has no terminating
    // zero, hence the length taken from the returned pointer.
    const auto shortest = [](double value) {
        char digits[40];
        // The program's exponent marker is the capital one.
        return QString::fromLatin1(
            digits, int(std::to_chars(digits, digits + sizeof digits, value).ptr - digits))
            .replace(QLatin1Char('e'), QLatin1Char('E'));
    };

    ZDataExport exporter;
    const QString path = FilePath(QStringLiteral("long.csv"));
    // Time-interleaved, as the export dialog aligns the runs.
    ASSERT_TRUE(exporter.ExportToFile(path, 2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so this sees the raw bytes: the UTF-8 byte
    // order mark, quoted headers and a bare line feed.
    EXPECT_EQ(file.readLine(), "\xEF\xBB\xBF\"Time Run 1\",\"Sound Run 1\"\n");
    int row = 0;
    ZDataValue time;
    // Stops at the end of the file or at the expected count, whichever is first; the two checks
    // after the loop then rule out both missing and surplus lines.
    for (; !file.atEnd() && row < RowCount; ++row) {
        // Splitting at commas is enough here, since number cells hold no quotes or separators with
        // a point as decimal mark.
        const QList<QByteArray> cells = file.readLine().trimmed().split(',');
        ASSERT_EQ(cells.size(), 2) << row;
        // The time the run holds is the double nearest to the row over the rate.
        ASSERT_EQ(times->GetValue(uint32_t(row), time), ZData::NoError) << row;
        ASSERT_EQ(time.GetValue(), row / Rate) << row;
        ASSERT_EQ(QString::fromLatin1(cells[0]), shortest(row / Rate)) << row;
        ASSERT_EQ(QString::fromLatin1(cells[1]), shortest(values[row].GetValue())) << row;
        // Parses the written cell on its own and compares for equality, with no tolerance.
        double read = 0.0;
        std::from_chars(cells[1].constData(), cells[1].constData() + cells[1].size(), read);
        ASSERT_EQ(read, values[row].GetValue()) << row;
    }
    EXPECT_EQ(row, RowCount);
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(shortest(3 / Rate), "0.00015");
    EXPECT_EQ(shortest((RowCount - 1) / Rate), "49.99995");

    // The preview's cells are the same texts.
    ExportTable table(QStringLiteral("\t"), QStringLiteral("\n"));
    ZDataExport previewer;
    // The empty list takes in everything, and the limit cuts the preview to its first 1000 rows.
    ASSERT_TRUE(previewer.ExportToTable(table, {}, ZDataExport::TabText, 2, 1000));
    const QVector<QStringList> cells = table.GetRows();
    // A header and 1000 rows; the table may also hold the empty row that the last line break
    // starts.
    ASSERT_GE(cells.size(), 1001);
    for (int shown = 0; shown < 1000; ++shown) {
        // The header takes row 0, so data row n is found at n + 1.
        ASSERT_EQ(cells[shown + 1].value(0), shortest(shown / Rate)) << shown;
        ASSERT_EQ(cells[shown + 1].value(1), shortest(values[shown].GetValue())) << shown;
    }
}

// The row range counts both ends. 2 to 2 copies one row, 1 to 50 is cut to rows 1 and 2 of the
// three, and a start past the data or a reversed range returns false.
TEST_F(ZDataExportTest, CopyRowsAsTextTakesASingleRowAndCutsAtTheData)
{
    AddRun(1, 3);
    ZDataExport exporter;
    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(mRepository->CreateBundlenD(&exporter));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetBundleKind(), 2);
    // Returns the new column's index, and those indices are what the copy calls below list.
    ASSERT_EQ(bundle->AddColumn(mTime->FindDataSet(1, 1)->GetToken()), 0);
    ASSERT_EQ(bundle->AddColumn(mSpeed->FindDataSet(1, 1)->GetToken()), 1);
    QString header;
    QString body;
    EXPECT_TRUE(exporter.CopyRowsAsText(0, bundle, { 0, 1 }, 2, 2, header, body));
    EXPECT_EQ(header, "Time Run 1\tSpeed, \"fast\" now Run 1\n");
    // Copied numbers are the exact values, as exported ones, not the column's two decimals.
    EXPECT_EQ(body.split('\t').first(), "2");
    EXPECT_TRUE(exporter.CopyRowsAsText(0, bundle, { 0 }, 1, 50, header, body));
    // Rows are joined by line breaks with none after the last, whereas the header text ends in
    // one.
    EXPECT_EQ(body, "1\n2");
    EXPECT_FALSE(exporter.CopyRowsAsText(0, bundle, { 0 }, 3, 50, header, body));
    EXPECT_FALSE(exporter.CopyRowsAsText(0, bundle, { 0 }, 2, 1, header, body));
    // The bundle came from the repository and goes back to it; the pointer is not to be used after
    // this.
    mRepository->DeleteBundle(bundle);
}

// Five rows are available and the limit is two, so the cut must come from the limit and not from
// the data.
TEST_F(ZDataExportTest, TheTablePreviewHoldsTheTabCellsUpToTheRowLimit)
{
    AddRun(1, 5);
    ZDataExport exporter;
    ExportTable table;
    ASSERT_TRUE(exporter.ExportAllToTable(table, 0, 2));
    // Header, two rows, and the empty row the last line break starts.
    ASSERT_EQ(table.GetRows().size(), 4);
    EXPECT_EQ(table.GetRows()[0], QStringList({ "Time Run 1", "Speed, \"fast\" now Run 1" }));
    // The second data row, at index 2 behind the header: time 1, speed 0.5 * 1.
    EXPECT_EQ(table.GetRows()[2], QStringList({ "1", "0.5" }));
    EXPECT_EQ(table.GetRows()[3], QStringList({ "" }));
}

// A measurement named by its short name or its symbol (as a track's quantities are) heads its column
// so; under any other naming its long name stays.
TEST_F(ZDataExportTest, AColumnIsHeadedByTheNameItsMeasurementIsNamedBy)
{
    AddRun(1, 2);
    mSpeed->SetShortName(QStringLiteral("Spd"));
    mSpeed->SetSymbolName(QStringLiteral("v"));
    const struct
    {
        ZData::NamingConventionID::Enum naming;
        const char* head;
    } cases[] = {
        { ZData::NamingConventionID::SymbolName, "v Run 1" },
        { ZData::NamingConventionID::ShortName, "Spd Run 1" },
        { ZData::NamingConventionID::LongName, "Speed, \"fast\" now Run 1" },
        { ZData::NamingConventionID::GenericTypeName, "Speed, \"fast\" now Run 1" },
    };
    // The measurement keeps the naming set in the previous round, so each round sets its own and
    // exports with a new exporter into an empty table.
    for (const auto& named : cases) {
        SCOPED_TRACE(named.head);
        mSpeed->SetNamingConvention(named.naming);
        ZDataExport exporter;
        ExportTable table;
        ASSERT_TRUE(exporter.ExportAllToTable(table, 0, 2));
        ASSERT_FALSE(table.GetRows().isEmpty());
        // Only the speed was renamed; the time column must not follow it.
        EXPECT_EQ(table.GetRows()[0], QStringList({ "Time Run 1", named.head }));
    }
}

// The fixture registers measurements but this test adds no run, so there is no data. The export
// reports false and must not leave even a header in the stream.
TEST_F(ZDataExportTest, NothingToExportWritesNothing)
{
    ZDataExport exporter;
    QString text;
    QTextStream stream(&text);
    EXPECT_FALSE(exporter.ExportToStream(stream, {}, ZDataExport::CommaText, 0, ZDataExport::NoRowLimit));
    stream.flush();
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_FALSE(exporter.ExportToFile(DataFile("missing/folder/out.csv"), 0));
}

TEST_F(ZDataExportTest, TimersIndicesAndFrequenciesAreNeverExportedAndTheDateTimeOnlyWhenAsked)
{
    AddRun(1, 2);
    for (const auto& kind :
        { std::make_pair(1004, "Timer"), std::make_pair(1006, "Index"), std::make_pair(1008, "Frequency") }) {
        // Given data in run 1 beside time and speed, so these would get columns if their kind did
        // not rule them out.
        ZDataSet* dataSet = Register(kind.first, QLatin1String(kind.second))->Add(1);
        for (int row = 0; row < 2; ++row)
            dataSet->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
    }
    const QUuid dateTime = mRepository->GetMasterDateTimeToken().GetEUID();
    ASSERT_FALSE(dateTime.isNull());
    ZDataExport exporter;
    QList<QUuid> ids;
    const int count = exporter.IdentifyAllDataMeasurements(ids);
    EXPECT_EQ(count, ids.size());
    EXPECT_TRUE(ids.contains(mTime->GetDataToken().GetEUID()));
    EXPECT_TRUE(ids.contains(mSpeed->GetDataToken().GetEUID()));
    EXPECT_TRUE(ids.contains(dateTime));
    // On by default, as the first list shows. Turning it off must drop exactly one entry, the date
    // and time.
    exporter.IncludeDateTimeMeasurement = false;
    QList<QUuid> without;
    EXPECT_EQ(exporter.IdentifyAllDataMeasurements(without), count - 1);
    EXPECT_FALSE(without.contains(dateTime));

    QString text;
    QTextStream stream(&text);
    ASSERT_TRUE(exporter.ExportToStream(stream, {}, ZDataExport::TabText, 0, ZDataExport::NoRowLimit));
    stream.flush();
    const QString header = text.section(QLatin1Char('\n'), 0, 0);
    // Just time and speed are left of the five measurements filled for this run.
    EXPECT_EQ(header.split(QLatin1Char('\t')).size(), 2) << header.toStdString();
    for (const char* never : { "Timer", "Index", "Frequency" })
        EXPECT_FALSE(text.contains(QLatin1String(never))) << never;
}

namespace {
// Half a unit of the last digit a number text shows ("1.23E+8": 5e5, "0.50": 0.005), or -1 when the
// text is no plain number with an optional exponent.
double HalfLastDigit(const QString& text, QChar point)
{
    // For "1.23E+8" the mantissa "1.23" has two decimals and the exponent is 8, so the result is
    // 0.5 * 10^(8 - 2) = 5e5. Without a marker the exponent is 0 and counts as read.
    const int marker = text.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    const QString mantissa = marker < 0 ? text : text.left(marker);
    bool exponentRead = true;
    const int exponent = marker < 0 ? 0 : text.mid(marker + 1).toInt(&exponentRead);
    const int separator = mantissa.indexOf(point);
    const int decimals = separator < 0 ? 0 : mantissa.size() - separator - 1;
    if (!exponentRead || mantissa.isEmpty())
        return -1;
    return 0.5 * std::pow(10.0, exponent - decimals);
}
} // namespace

// The number format of a column affects what is shown, not what is exported: three differently
// formatted columns hold the same extreme values, and the doubles read back must be equal in both
// file formats, both layouts and two languages.
TEST_F(ZDataExportTest, NumbersFarOutsideTheFixedRangeReadBackAsTheSameDoubles)
{
    if (!outside::HasPython())
        GTEST_SKIP() << "no python3 to read the files with";
    // Three formats: the default (two decimals, exponent beyond the thresholds), four significant
    // figures, and engineering; each shows its exponent in the superscript display form.
    ZNumberFormatter figures;
    figures.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    figures.SetSignificantFigures(4);
    ZNumberFormatter engineering;
    engineering.SetOutputFormatMode(ZNumberFormatter::EngineeringMode);
    WatchedMeasurement* figured = Register(1007, "Figures");
    figured->SetNumberFormatter(figures);
    WatchedMeasurement* engineered = Register(1007, "Engineering");
    engineered->SetNumberFormatter(engineering);
    mRepository->WriteRunParameters(QUuid::createUuid(), {}, 1, QStringLiteral("Run 1"), 0);
    QVector<double> values { 1e-300, 1e300, -1e-300, -1e300 };
    // The odd step makes the exponents alternate between even and odd, and the sign with them:
    // -300 is positive, -287 negative. With the four values above this gives 51 rows.
    for (int exponent = -300; exponent <= 300; exponent += 13)
        values << (exponent % 2 == 0 ? 1 : -1) * 1.2345678901234 * std::pow(10.0, exponent);
    // The order matters: cell 1 + n of a row read back is compared as column n of this list.
    const QVector<WatchedMeasurement*> columns { mSpeed, figured, engineered };
    ZDataSet* time = mTime->Add(1);
    for (int row = 0; row < values.size(); ++row)
        time->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
    for (WatchedMeasurement* column : columns) {
        ZDataSet* dataSet = column->Add(1);
        for (int row = 0; row < values.size(); ++row)
            dataSet->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(values[row]));
    }
    // Makes sure the case is a real one: on screen 1e300 is shown with a multiplication sign, a
    // form that would not read back as a number.
    ZNumberFormatter shown;
    ASSERT_TRUE(shown.FormatValue(1e300).contains(QChar(0x00D7))) << shown.FormatValue(1e300).toStdString();

    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    for (const char* language : { "enu", "dex" }) {
        ZLocaleSettings::LoadLanguages(QLatin1String(language), false, resources, QStringLiteral("Velmarin"));
        ZNumberFormatter::RefreshLocaleTexts();
        const QString point = ZNumberFormatter::GetDecimalSeparator();
        for (int alignment : { 0, ZDataExport::PerDataSetLayout }) {
            for (const QString& name : { QStringLiteral("far.csv"), QStringLiteral("far.txt") }) {
                SCOPED_TRACE(name.toStdString() + " " + language + " layout " + std::to_string(alignment));
                ZDataExport exporter;
                ASSERT_TRUE(exporter.ExportToFile(FilePath(name), alignment));
                const QString separator = name.endsWith(QLatin1String(".csv"))
                    ? ZDataExport::GetFieldSeparator(ZDataExport::CommaText)
                    : QStringLiteral("\t");
                const outside::NumberRows rows = outside::ReadNumbers(FilePath(name), separator, point);
                // The layout with a column per data set puts run names and measurement names on
                // separate lines; the aligned one joins them in one.
                const int headers = alignment == ZDataExport::PerDataSetLayout ? 2 : 1;
                ASSERT_EQ(rows.size(), headers + values.size()) << rows.value(0).value(0).mText.toStdString();
                for (int row = 0; row < values.size(); ++row) {
                    const QVector<outside::NumberCell>& cells = rows[headers + row];
                    ASSERT_EQ(cells.size(), 1 + columns.size()) << row;
                    for (int column = 0; column < columns.size(); ++column) {
                        const outside::NumberCell& cell = cells[1 + column];
                        // Used as a check of form: text that is no plain number gives -1. For the
                        // smallest values the result is tiny, around 1e-316, but still above zero.
                        const double written = HalfLastDigit(cell.mText, point.at(0));
                        ASSERT_TRUE(cell.mIsNumber && written > 0)
                            << "\"" << cell.mText.toStdString() << "\" for " << values[row];
                        // Every digit the value holds, whatever the column shows.
                        EXPECT_EQ(cell.mValue, values[row])
                            << "\"" << cell.mText.toStdString() << "\" for " << values[row];
                    }
                }
            }
        }
    }
    // Done before the copy below, whose expected text is compared directly.
    UseEnglishNumberTexts();

    // The rows the data table copies as text read alike.
    ZDataExport exporter;
    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(mRepository->CreateBundlenD(&exporter));
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->AddColumn(figured->FindDataSet(1, 1)->GetToken()), 0);
    QString header;
    QString body;
    // Rows 0 and 1 hold 1e-300 and 1e300. The column is set to four significant figures, yet the
    // copy gives the shortest exact texts.
    ASSERT_TRUE(exporter.CopyRowsAsText(ZDataExport::TabText, bundle, { 0 }, 0, 1, header, body));
    EXPECT_EQ(body, "1E-300\n1E+300");
    mRepository->DeleteBundle(bundle);
}
