/*
 * Checks how delimited text becomes user-entered measurements: which lines form the header, how
 * names, units and data sets come from it, how cells turn into numbers or texts, and what is
 * refused. Most tests write bytes to a file, run an importer on it and compare the new
 * measurements, flattened to one string each, with the expected text. An importer keeps the list
 * of what it made, and rolling back between table cases frees the names for the next one. Locale
 * settings are process-wide, so tests that change them rely on the fixture or on their own last
 * lines to restore them. Later tests pair the importer with the exporter and with a save and load.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QTextCodec>
#include <QTextStream>

#include <limits>

namespace {
// Every measurement the import made, in order: "name [unit]: set=v1,v2 | set=..." with the data sets
// in number order.
QStringList Describe(ZDataRepository& repository, const QList<QUuid>& created)
{
    // Works from the ids and looks each measurement up again, so it can also describe measurements
    // after a save and load has replaced the objects.
    QStringList lines;
    for (const QUuid& euid : created) {
        // An id that is unknown or belongs to another type of measurement becomes the word
        // missing, which fails the comparison with a readable text instead of a crash.
        auto* measurement = dynamic_cast<ZUserEnteredDataMeasurement*>(repository.FindMeasurement(euid));
        if (!measurement) {
            lines << QStringLiteral("missing");
            continue;
        }
        QStringList sets;
        // Data set numbers begin at 1, and the next free number is the exclusive bound. Numbers
        // without a data set in between are passed over.
        for (int number = 1; number < measurement->GetNextDataSetNumber(); ++number) {
            ZDataSet* dataSet
                = measurement->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number);
            if (!dataSet)
                continue;
            QStringList values;
            for (uint32_t row = 0; row < dataSet->GetCount(); ++row) {
                ZTextValue text;
                // Takes the text as shown to the user, so the column's number format is part of
                // what is compared: a value of 1.5 in a column of two decimals reads 1.50, and an
                // empty row gives an empty text.
                dataSet->GetDisplayValue(row, text);
                values << text.GetText();
            }
            sets << dataSet->GetName() + QLatin1Char('=') + values.join(QLatin1Char(','));
        }
        const QString unit = measurement->GetUnitName();
        lines << measurement->GetLongName() + (unit.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(unit))
                + QStringLiteral(": ") + sets.join(QStringLiteral(" | "));
    }
    return lines;
}

// Throws the cancel at the given step of any progress range.
class CancellingWorkspace : public IWorkspace
{
public:
    // Makes itself the current workspace for as long as it lives, so progress of an import started
    // in that time arrives here. Pass -1 to never cancel.
    explicit CancellingWorkspace(int cancelAtStep)
        : mCancelAtStep(cancelAtStep)
    {
        SetCurrentWorkspace(this);
    }
    ~CancellingWorkspace() override { SetCurrentWorkspace(nullptr); }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps& steps) override { mRanges << steps.mSteps; }
    void EndProgressSteps(ProgressSteps&) override { ++mEnded; }
    void StepProgress(ProgressSteps&) override
    {
        // The count goes up before the comparison, so the step that throws is included: with 3,
        // two steps pass and the third cancels. Counting begins at 1, which is why -1 never
        // matches.
        if (++mStepsDone == mCancelAtStep)
            throw ProgressCancelException();
    }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }

    QList<int> mRanges;
    int mStepsDone = 0;
    int mEnded = 0;

private:
    int mCancelAtStep;
};

// The lengths of the appended blocks of every data set the repository's new measurements make.
class BlockRecorder : public ZEventHandlerHost
{
public:
    // Hooks in along a chain: the listener reports a new source, the source reports a new data
    // set, and the data set reports each change. Every hook is set before the rows arrive, so the
    // recorder has to exist before the import starts, and it must live as long as the listener may
    // still call it.
    explicit BlockRecorder(RepositoryListener& listener)
    {
        listener.mOnAdded = [this](ZData::IDataSource* source) {
            if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source))
                measurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &BlockRecorder::OnDataSetAdded));
        };
    }
    QList<int> mBlocks;

private:
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
    {
        if (ZDataSet* dataSet = measurement.GetDataSet(args.mDataSetID))
            dataSet->DataChanged.AddHandler(ZTwoArgDelegate(this, &BlockRecorder::OnChanged));
    }
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        // Both indexes are inclusive, so rows 0 to 9999 are a block of 10000.
        mBlocks << args.mLastIndex - args.mFirstIndex + 1;
    }
};

class TextDataImporterTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mListener.Listen(*mRepository);
        // The two separators are static settings shared by the whole test program. They are saved
        // here and put back in TearDown, so a test may change them freely.
        mArgumentSeparator = ZLocaleSettings::GetFunctionArgumentSeparator();
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
    }
    void TearDown() override
    {
        ZLocaleSettings::SetFunctionArgumentSeparator(mArgumentSeparator);
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        RepositoryTest::TearDown();
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = DataFile(name);
        WriteFile(path, bytes);
        return path;
    }
    // Counts only measurements not marked deleted, since the source list can still hold a removed
    // one.
    int UserDataCount()
    {
        int count = 0;
        for (ZDataSource* source : mRepository->GetSources())
            count += dynamic_cast<ZUserEnteredDataMeasurement*>(source) && !source->IsDeleted() ? 1 : 0;
        return count;
    }

    QString mArgumentSeparator;
    QString mDecimalPoint;
};
} // namespace

// The table covers the rules for quotes: a separator inside quotes belongs to the field, a doubled
// quote stands for one, a line break may be part of a field, and an empty line is one empty field.
// The result is false only when the last quote is still open, and the fields then hold the text
// read so far.
TEST(TextDataImporterSplitTest, QuotedRecordsAndHeaderLinesSplitIntoTheirFields)
{
    const struct
    {
        const char* line;
        bool closed;
        QStringList fields;
    } quoted[] = {
        { "a,b,,c", true, { "a", "b", "", "c" } },
        { "\"a,b\",c", true, { "a,b", "c" } },
        { "\"say \"\"hi\"\"\",x", true, { "say \"hi\"", "x" } },
        { "\"two\nlines\",2", true, { "two\nlines", "2" } },
        { "\"open,1", false, { "open,1" } },
        { "", true, { "" } },
    };
    for (const auto& c : quoted) {
        QStringList fields;
        EXPECT_EQ(TextDataImporter::SplitQuotedLine(QString::fromUtf8(c.line), ',', fields), c.closed)
            << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
    EXPECT_EQ(
        TextDataImporter::SplitHeaderLine("\"A (m)\"\t\"B, c\"", '\t'), QStringList({ "A (m)", "B, c" }));
    // Two separators in a row keep the empty field between them, so later labels stay in their
    // columns.
    EXPECT_EQ(TextDataImporter::SplitHeaderLine("A\t\tB", '\t'), QStringList({ "A", "", "B" }));
    QString text = QStringLiteral("one\ntwo\nthree\n");
    QTextStream stream(&text);
    EXPECT_EQ(stream.readLine(), "one");
    // Counted from the start; the stream stays where it was.
    EXPECT_EQ(TextDataImporter::CountLines(stream), 3);
    EXPECT_EQ(stream.readLine(), "two");
    EXPECT_TRUE(TextDataImporter::ContainsAnyOf("a;b", ",;"));
    EXPECT_FALSE(TextDataImporter::ContainsAnyOf("ab", ",;"));
}

// Each case is a small file with its own header form. A single label line gives one measurement
// per label; two lines name the data sets first and the measurements below them, and equal labels
// then share one measurement with a data set per run.
TEST_F(TextDataImporterTest, HeaderLinesNameTheMeasurementsAndDataSets)
{
    // Takes the name Time before any import, so that the case of a name in use has to become
    // Time2.
    Register(1002, QStringLiteral("Time"));
    // The title line counts only when it begins with the name of the columns: "A, Trial 4" over A
    // names the data sets, while "Other" over A is dropped. An empty label ends the columns, so C
    // is left out although it has data. An empty cell keeps its row, which is why B reads ",4".
    const struct
    {
        const char* name;
        const char* file;
        const char* contents;
        QStringList expected;
    } cases[] = {
        { "numbers only", "n.txt", "1\t2\n3\t4\n5\t6\n", { "UED1: Set=1,3,5", "UED2: Set=2,4,6" } },
        { "labels then data", "l.txt", "Speed (m/s)\tForce (N)\n1\t2\n",
            { "Speed [m/s]: Set=1", "Force [N]: Set=2" } },
        { "per-data-set layout", "p.txt", "Run 1\tRun 2\tRun 1\nSpeed (m/s)\tSpeed (m/s)\tA\n1\t2\t3\n",
            { "Speed [m/s]: Run 1=1 | Run 2=2", "A: Run 1=3" } },
        { "repeated labels", "r.txt", "A\tA\tA\n1\t2\t3\n", { "A: Set=1 | Set2=2 | Set3=3" } },
        { "a title naming the run", "t.txt", "A, Trial 4\nA\tA\n1\t2\n", { "A: Trial 4=1 | Trial 4=2" } },
        { "a title of another name", "u.txt", "Other\nA\tA\n1\t2\n", { "A: Set=1 | Set2=2" } },
        { "a name in use", "i.txt", "Time (s)\n1\n", { "Time2 [s]: Set=1" } },
        { "a trailing separator", "s.txt", "A\tB\t\n1\t2\t\n", { "A: Set=1", "B: Set=2" } },
        { "an empty label ends the columns", "e.txt", "A\t\tC\n1\t2\t3\n", { "A: Set=1" } },
        { "a quoted header line", "q.txt", "\"A\"\t\"B\"\n\"C\"\t\"D\"\n1\t2\n", { "C: A=1", "D: B=2" } },
        { "the suffix in capitals", "c.CSV", "A,B\n1,\"2,5\"\n", { "A: Set=1", "B: Set=2,5" } },
        { "an empty field", "f.txt", "A\tB\n1\t\n3\t4\n", { "A: Set=1,3", "B: Set=,4" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDataImporter importer;
        EXPECT_TRUE(importer.ImportFile(Write(QLatin1String(c.file), c.contents)))
            << importer.GetMessage().toStdString();
        EXPECT_EQ(Describe(*mRepository, importer.GetCreatedMeasurements()), c.expected);
        // Without this the next case would find the name A in use and get A2.
        importer.RollBack();
        EXPECT_EQ(UserDataCount(), 0);
    }
}

// With a semicolon as the list separator, "1,5;2" is two cells, and the comma stays inside the
// first one. The fixture restores the setting.
TEST_F(TextDataImporterTest, TheLanguageChoosesTheSeparatorOfCommaText)
{
    ZLocaleSettings::SetFunctionArgumentSeparator(QStringLiteral(";"));
    TextDataImporter importer;
    ASSERT_TRUE(importer.ImportFile(Write("semi.csv", "A;B\n1,5;2\n")));
    EXPECT_EQ(
        Describe(*mRepository, importer.GetCreatedMeasurements()), QStringList({ "A: Set=1,5", "B: Set=2" }));
    // Other suffixes stay tab text whatever the language.
    TextDataImporter tabs;
    // The first importer was not rolled back and still holds A and B, so this file uses C and D.
    ASSERT_TRUE(tabs.ImportFile(Write("semi.dat", "C\tD\n1;2\t3\n")));
    EXPECT_EQ(
        Describe(*mRepository, tabs.GetCreatedMeasurements()), QStringList({ "C: Set=1;2", "D: Set=3" }));
}

// The same small table comes in several encodings and line ends and has to give the same
// measurements each time. The bytes C3 A4 are the UTF-8 form of the letter that UTF-16 writes as
// 00E4, so a wrong decoding shows in the text cell.
TEST_F(TextDataImporterTest, EncodingsLineEndsAndQuotedRecordsReadAlike)
{
    QTextCodec* utf16 = QTextCodec::codecForName("UTF-16LE");
    const struct
    {
        const char* name;
        const char* file;
        QByteArray contents;
    } cases[] = {
        { "a byte order mark", "bom.txt", QByteArray("\xEF\xBB\xBF") + "Name\tX\nb\xC3\xA4r\t1\n" },
        { "CR line ends", "cr.txt", "Name\tX\rb\xC3\xA4r\t1\r" },
        { "CRLF line ends", "crlf.txt", "Name\tX\r\nb\xC3\xA4r\t1\r\n" },
        { "UTF-16 with its mark", "u16.txt",
            QByteArray("\xFF\xFE") + utf16->fromUnicode(QStringLiteral("Name\tX\nb\u00e4r\t1\n")) },
        { "quoted comma text", "q.csv", "\"Name\",\"X\"\n\"b\xC3\xA4r\",\"1\"\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDataImporter importer;
        EXPECT_TRUE(importer.ImportFile(Write(QLatin1String(c.file), c.contents)))
            << importer.GetMessage().toStdString();
        EXPECT_EQ(Describe(*mRepository, importer.GetCreatedMeasurements()),
            QStringList({ QStringLiteral("Name: Set=b\u00e4r"), "X: Set=1" }));
        importer.RollBack();
    }
    TextDataImporter multiLine;
    // The second record runs over two lines of the file, because its first field has a line break
    // inside quotes. It still makes one row, and the doubled quotes come out as single ones.
    ASSERT_TRUE(
        multiLine.ImportFile(Write("m.csv", "A,B\n3,4\n\"two\nlines\",\"say \"\"hi\"\", \"\"yes\"\"\"\n")));
    EXPECT_EQ(Describe(*mRepository, multiLine.GetCreatedMeasurements()),
        QStringList({ "A: Set=3,two\nlines", "B: Set=4,say \"hi\", \"yes\"" }));
}

TEST_F(TextDataImporterTest, RefusedInputMakesNothingAndShortLinesAreCounted)
{
    QByteArray wide;
    // The loop includes MaxColumns itself, so there is one label more than allowed.
    for (int i = 0; i <= TextDataImporter::MaxColumns; ++i)
        wide += "c" + QByteArray::number(i) + "\t";
    // The line is written twice, so the file is not refused for having a single line but for its
    // width.
    wide += "\n" + wide + "\n";
    // One byte more than a line may have; the header and the line end are not part of that count.
    const QByteArray longLine = "A\n" + QByteArray(TextDataImporter::MaxLineBytes + 1, '7') + "\n";
    const struct
    {
        const char* name;
        const char* file;
        QByteArray contents;
    } refused[] = {
        { "one line", "one.txt", "A\tB\n" },
        { "empty", "empty.txt", "" },
        { "header counts that differ", "d.txt", "A\tB\nC\n1\t2\n" },
        { "too many columns", "wide.txt", wide },
        { "a line above the limit", "long.txt", longLine },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        TextDataImporter importer;
        EXPECT_FALSE(importer.ImportFile(Write(QLatin1String(c.file), c.contents)));
        EXPECT_FALSE(importer.GetMessage().isEmpty());
        // A refused file must not leave measurements behind, not even empty ones made from a
        // readable header.
        EXPECT_EQ(UserDataCount(), 0);
    }
    TextDataImporter missing;
    EXPECT_FALSE(missing.ImportFile(DataFile("nowhere.txt")));

    TextDataImporter shortLines;
    // A line with too few fields is left out while the others are kept, so false does not mean
    // that nothing was imported. The caller can keep the rows or roll them back, and the message
    // tells how many lines were passed over.
    EXPECT_FALSE(shortLines.ImportFile(Write("short.txt", "A\tB\n1\t2\n3\n5\t6\n")));
    EXPECT_EQ(shortLines.GetSkippedLineCount(), 1);
    EXPECT_TRUE(shortLines.GetMessage().contains(QLatin1String("1 data lines")))
        << shortLines.GetMessage().toStdString();
    EXPECT_EQ(Describe(*mRepository, shortLines.GetCreatedMeasurements()),
        QStringList({ "A: Set=1,5", "B: Set=2,6" }));
}

// The places noted are the file's own lines, whatever header the file has.
TEST_F(TextDataImporterTest, ShortLinesAndTextCellsAreNotedByTheirLinesInTheFile)
{
    const struct
    {
        const char* name;
        const char* contents;
        int64_t shortLine;
        int64_t textLine;
        int textColumn;
    } cases[] = {
        { "no header", "1\t2\n3\tx\n4\n", 3, 2, 2 },
        { "one line of labels, blank lines passed over", "A\tB\n1\t2\n\ny\t3\n4\n\n", 5, 4, 1 },
        { "run names over labels", "Run 1\tRun 1\nA\tB\n1\t2\n3\n5\tz\n", 4, 5, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDataImporter importer;
        // The result is not checked, since each of these files has a short line and so does not
        // import in full.
        importer.ImportFile(Write(QStringLiteral("places.txt"), c.contents));
        ASSERT_EQ(importer.GetShortLines().size(), 1);
        EXPECT_EQ(importer.GetShortLines().first().mLine, c.shortLine);
        // This is the number of columns the line should have had, 2, and not the single field it
        // holds.
        EXPECT_EQ(importer.GetShortLines().first().mColumns, 2);
        ASSERT_EQ(importer.GetTextCells().size(), 1);
        EXPECT_EQ(importer.GetTextCells().first().mLine, c.textLine);
        EXPECT_EQ(importer.GetTextCells().first().mColumn, c.textColumn);
        importer.RollBack();
    }
    // Past the first few, places are only counted.
    QByteArray many = "A\tB\n";
    for (int row = 0; row < 12; ++row)
        many += "1\tt" + QByteArray::number(row) + "\n";
    TextDataImporter importer;
    EXPECT_TRUE(importer.ImportFile(Write(QStringLiteral("many.txt"), many)));
    // Only the first places keep their line and text, while the count goes on to 12. The last one
    // noted is t4, the fifth text, which shows that the earliest are kept and not the latest.
    EXPECT_EQ(importer.GetTextCells().size(), TextDataImporter::MaxNotedPlaces);
    EXPECT_EQ(importer.GetTextCellCount(), 12);
    EXPECT_EQ(importer.GetTextCells().last().mText, QStringLiteral("t4"));
    importer.RollBack();
}

// The recorder and the workspace are set up before the importer, so that they see the measurements
// being made and the whole progress range.
TEST_F(TextDataImporterTest, RowsGoInBlocksWithTwentyProgressSteps)
{
    QByteArray contents = "A\tB\n";
    for (int row = 0; row < 25000; ++row)
        contents += QByteArray::number(row) + "\t" + QByteArray::number(2 * row) + "\n";
    const QString path = Write("big.txt", contents);
    BlockRecorder blocks(mListener);
    // -1 never cancels; the workspace only counts here.
    CancellingWorkspace workspace(-1);
    TextDataImporter importer(path);
    ASSERT_TRUE(importer.ImportTabSeparated());
    // Each block of rows goes to both columns before the next is read: twice 10000 rows and a rest
    // of 5000 for A and B in turn, 25000 for each.
    EXPECT_EQ(blocks.mBlocks, QList<int>({ 10000, 10000, 10000, 10000, 5000, 5000 }));
    EXPECT_EQ(workspace.mRanges, QList<int>({ 20 }));
    EXPECT_EQ(workspace.mStepsDone, 20);
    EXPECT_EQ(workspace.mEnded, 1);
    // value(1) gives a null id when there is no second measurement, so a failed import ends at the
    // assertion below and not in an index out of range.
    auto* b = dynamic_cast<ZUserEnteredDataMeasurement*>(
        mRepository->FindMeasurement(importer.GetCreatedMeasurements().value(1)));
    ASSERT_NE(b, nullptr);
    ZDataSet* column = b->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, 1);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->GetCount(), 25000u);
    ZDataValue value;
    // Row 24999 is the last, counted from 0. Its cell holds 2 * 24999 = 49998, and its independent
    // value is the row number itself.
    ASSERT_EQ(column->GetValue(24999, value), ZData::NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 49998.0);
    ASSERT_EQ(column->GetIndependentValue(24999, value), ZData::NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 24999.0);
    EXPECT_EQ(b->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);
}

TEST_F(TextDataImporterTest, EveryLineEndCountsOnceAlsoWhereTheReadBufferCutsIt)
{
    // The first line ends at byte 65535 of the file, so a CR LF pair is cut between two reads. The
    // progress counts the lines after the two header lines read (the first data line among them):
    // four steps only when every line end counts once.
    for (const QByteArray& ending : { QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r") }) {
        SCOPED_TRACE(ending.toHex().toStdString());
        // Two bytes for "A" and the tab and 65533 letters make 65535, so the line end starts at
        // that offset. With CR LF the LF falls on offset 65536, the first byte of the next 64 KiB.
        QByteArray contents = "A\t" + QByteArray(65535 - 2, 'B') + ending;
        ASSERT_EQ(contents.indexOf(ending), 65535);
        for (int row = 0; row < 5; ++row)
            contents += QByteArray::number(row) + "\t" + QByteArray::number(row) + ending;
        CancellingWorkspace workspace(-1);
        TextDataImporter importer;
        ASSERT_TRUE(importer.ImportFile(Write("ends.txt", contents))) << importer.GetMessage().toStdString();
        // One header line and five data lines are six; without the two already read, four are
        // left. A CR LF counted twice would raise the number.
        EXPECT_EQ(workspace.mRanges, QList<int>({ 4 }));
        EXPECT_EQ(workspace.mStepsDone, 4);
        auto* a = dynamic_cast<ZUserEnteredDataMeasurement*>(
            mRepository->FindMeasurement(importer.GetCreatedMeasurements().value(0)));
        ASSERT_NE(a, nullptr);
        ZDataSet* column = a->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, 1);
        ASSERT_NE(column, nullptr);
        // Five values also show that no line end made an empty row or swallowed one.
        EXPECT_EQ(column->GetCount(), 5u);
        importer.RollBack();
    }
}

// A header line of more columns than taken is refused with its own count in each of its forms; a data
// line of more fields than columns, longer than a read of the file, gives its first columns.
TEST_F(TextDataImporterTest, WideLinesAreCountedWholeAndLongDataLinesGiveTheirColumns)
{
    QStringList names;
    // The loop runs up to MaxColumns + 1 inclusive, which gives MaxColumns + 2 names.
    for (int i = 0; i <= TextDataImporter::MaxColumns + 1; ++i)
        names << QStringLiteral("c%1").arg(i);
    const QByteArray plain = names.join(QLatin1Char('\t')).toUtf8();
    const QByteArray wrapped = '"' + names.join(QStringLiteral("\"\t\"")).toUtf8() + '"';
    // Puts a quoted "x,y" between each two names, so n names give 2n - 1 fields. The comma inside
    // the quotes must not be counted.
    const QByteArray quoted = names.join(QStringLiteral(",\"x,y\",")).toUtf8();
    const struct
    {
        const char* file;
        QByteArray header;
        int columns;
    } wide[] = {
        { "plain.txt", plain, TextDataImporter::MaxColumns + 2 },
        { "wrapped.txt", wrapped, TextDataImporter::MaxColumns + 2 },
        { "quoted.csv", quoted, 2 * (TextDataImporter::MaxColumns + 2) - 1 },
    };
    // Comma text is split at the separator of the locale, so it is fixed to a comma for the csv
    // files here.
    ZLocaleSettings::SetFunctionArgumentSeparator(QStringLiteral(","));
    for (const auto& c : wide) {
        SCOPED_TRACE(c.file);
        TextDataImporter importer;
        EXPECT_FALSE(importer.ImportFile(Write(QLatin1String(c.file), c.header + "\n" + c.header + "\n")));
        // The message has to give the true count and not stop at the limit: 1002 for the first two
        // files and 2 * 1002 - 1 = 2003 for the third.
        EXPECT_EQ(importer.GetMessage(),
            QStringLiteral("the header has %1 columns, more than 1000; nothing is imported").arg(c.columns));
        EXPECT_EQ(UserDataCount(), 0);
    }

    for (const bool csv : { false, true }) {
        SCOPED_TRACE(csv ? "csv" : "tab");
        const char separator = csv ? ',' : '\t';
        QByteArray contents = QByteArray("A") + separator + "B\n1" + separator + "2\n";
        // 200000 extra separators make a line longer than one read of the file. Its first two
        // cells are taken, the rest is dropped without counting as an error, and the next line
        // must start in the right place.
        contents += "3" + QByteArray(1, separator) + "4" + QByteArray(200000, separator) + "\n5" + separator
            + "6\n";
        TextDataImporter importer;
        ASSERT_TRUE(importer.ImportFile(
            Write(csv ? QStringLiteral("long.csv") : QStringLiteral("long.txt"), contents)))
            << importer.GetMessage().toStdString();
        EXPECT_EQ(Describe(*mRepository, importer.GetCreatedMeasurements()),
            QStringList({ "A: Set=1,3,5", "B: Set=2,4,6" }));
        importer.RollBack();
    }
}

// A cancel is no ordinary failure: the exception passes through the importer, which leaves the
// measurements it has made in place, so the caller has to remove them.
TEST_F(TextDataImporterTest, ACancelLeavesByTheExceptionAndTheCallerRemovesWhatWasMade)
{
    QByteArray contents = "A\tB\n";
    for (int row = 0; row < 100; ++row)
        contents += "1\t2\n";
    // Cancels during the third step, when both columns exist and part of the rows has been read.
    CancellingWorkspace workspace(3);
    TextDataImporter importer(Write("cancel.txt", contents));
    EXPECT_THROW(importer.ImportTabSeparated(), ProgressCancelException);
    // The progress range is closed on the way out even though the import ended by an exception.
    EXPECT_EQ(workspace.mEnded, 1);
    EXPECT_EQ(UserDataCount(), 2);
    importer.RemoveCreatedMeasurements();
    EXPECT_EQ(UserDataCount(), 0);
    EXPECT_TRUE(mListener.mLines.contains(QStringLiteral("deleted A gone")))
        << mListener.mLines.join(QLatin1Char(';')).toStdString();
}

TEST_F(TextDataImporterTest, TheValueKindFollowsTheRowsAndImportedDataSurviveASave)
{
    TextDataImporter importer;
    // One column of numbers and one of words: a column with any text cell is of the text kind.
    ASSERT_TRUE(importer.ImportFile(Write("kinds.txt", "Mass (g)\tColour\n1.5\tred\n2\tblue\n")));
    const QUuid mass = importer.GetCreatedMeasurements().value(0);
    const QUuid colour = importer.GetCreatedMeasurements().value(1);
    auto* colours = dynamic_cast<ZUserEnteredDataMeasurement*>(mRepository->FindMeasurement(colour));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->GetValueKind(), ZUserEnteredDataMeasurement::TextType);
    EXPECT_EQ(colours->GetDataValueType(), ZUserEnteredDataMeasurement::TextType);
    ZDataSet* column = colours->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, 1);
    ASSERT_NE(column, nullptr);
    // Replacing the text rows by numbers turns the kind back to numbers.
    for (uint32_t row = 0; row < 2; ++row)
        ASSERT_EQ(column->SetVariantAt(row, ZDataValue::MakeSet(row), QVariant(QStringLiteral("3"))),
            ZData::NoError);
    // The kind is worked out again from the rows as they change: once the last word is gone, the
    // column counts as numbers, even though the new value was handed over as the string "3".
    EXPECT_EQ(colours->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);

    const QDomDocument saved = SaveRepositorySection(*mRepository);
    KeepEveryValueFile(*mRepository);
    // Empties the repository, so what is described after Load can come only from the saved section
    // and the kept value files.
    mRepository->Reset();
    EXPECT_EQ(UserDataCount(), 0);
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    // Looks up the ids from before the save, so the ids have to survive as well as names, units
    // and values. The second column shows the edited rows.
    EXPECT_EQ(
        Describe(*mRepository, { mass, colour }), QStringList({ "Mass [g]: Set=1.5,2", "Colour: Set=3,3" }));
    auto* loaded = dynamic_cast<ZUserEnteredDataMeasurement*>(mRepository->FindMeasurement(mass));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetUserDataType(), ZUserEnteredDataMeasurement::AutomaticType);
    // Data set 1 exists, so the next one must get 2; starting over would give a number twice.
    EXPECT_EQ(loaded->GetNextDataSetNumber(), 2);
}

// An imported column shows one format, the decimals its values hold: a 17-digit text that a program
// wrote for 0.3 widens it no more than "0.3" does, while typed decimals ("1.50") are kept.
TEST_F(TextDataImporterTest, ImportedColumnsShowTheDecimalsTheirValuesHold)
{
    // The second column takes its 5 decimals from 0.00015 and 1811.78705, without the noise in the
    // last digits. Whole numbers give 0 decimals, so -2 shows without a point.
    const struct
    {
        const char* mColumn;
        int mDecimals;
        double mShown;
        const char* mText;
    } cases[] = {
        { "0.1\n0.30000000000000004\n1.5\n", 1, 0.30000000000000004, "0.3" },
        { "0\n0.00015000000000000001\n1811.7870500000001\n", 5, 1811.7870500000001, "1811.78705" },
        { "1.50\n2.25\n", 2, 1.5, "1.50" },
        { "-2\n7\n", 0, -2.0, "-2" },
    };
    for (const auto& c : cases) {
        TextDataImporter importer;
        ASSERT_TRUE(importer.ImportFile(Write("digits.txt", QByteArray("Value (V)\n") + c.mColumn)))
            << c.mColumn;
        auto* measurement = dynamic_cast<ZUserEnteredDataMeasurement*>(
            mRepository->FindMeasurement(importer.GetCreatedMeasurements().value(0)));
        ASSERT_NE(measurement, nullptr) << c.mColumn;
        EXPECT_EQ(measurement->GetValueKind(), ZUserEnteredDataMeasurement::NumberType) << c.mColumn;
        ZNumberFormatter shown = measurement->GetNumberFormatter();
        EXPECT_EQ(shown.GetFixedDecimals(), c.mDecimals) << c.mColumn;
        EXPECT_EQ(shown.FormatValue(c.mShown), QString::fromLatin1(c.mText)) << c.mColumn;
        importer.RollBack();
    }

    // A text far into the file, past the first block of rows, makes the column one of texts at its row.
    QByteArray rows("Mass (g)\n");
    // Row 11000 lies in the second block of 10000 rows, so the column has already taken numbers
    // when the text arrives. The row index counts from 0 and leaves out the header line.
    for (int row = 0; row < 12000; ++row)
        rows += row == 11000 ? QByteArray("heavy\n") : QByteArray::number(row) + ".5\n";
    TextDataImporter importer;
    ASSERT_TRUE(importer.ImportFile(Write("late.txt", rows)));
    auto* mass = dynamic_cast<ZUserEnteredDataMeasurement*>(
        mRepository->FindMeasurement(importer.GetCreatedMeasurements().value(0)));
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->GetValueKind(), ZUserEnteredDataMeasurement::TextType);
    EXPECT_EQ(mass->GetTextRowIndex(), 11000);
    EXPECT_EQ(importer.GetTextCellCount(), 1);
}

// Writes two runs of different length in both layouts and in tab and comma text, then imports each
// file beside the originals. As Time and Speed are in use, imported measurements of the same name
// get a 2.
TEST_F(TextDataImporterTest, ExportedTextReadsBackInBothLayouts)
{
    WatchedMeasurement* time = Register(1002, QStringLiteral("Time"));
    WatchedMeasurement* speed = Register(1007, QStringLiteral("Speed"));
    speed->SetCustomUnitString(QStringLiteral("m/s"), 0);
    // Run 1 gets 3 rows and run 2 gets 4. The speeds are 0.25 * row * run, so run 2 reads 0, 0.5,
    // 1 and 1.5.
    for (int32_t run = 1; run <= 2; ++run) {
        mRepository->WriteRunParameters(QUuid::createUuid(), {}, run, QStringLiteral("Run %1").arg(run), 0);
        ZDataSet* times = time->Add(run);
        ZDataSet* speeds = speed->Add(run);
        for (int row = 0; row < 2 + run; ++row) {
            times->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
            speeds->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(0.25 * row * run));
        }
    }
    // Bundle layout: every label is a measurement of its own (the shorter run ends in an empty row);
    // per-data-set layout: one measurement per label with a data set per run.
    // The numbers were written with the digits they hold and show as read; a label's run after its
    // unit names the data set, and the runs of one label and unit share a measurement (a label without
    // a unit keeps its run in its name).
    const QStringList bundle = { "Time Run 1: Set=0,1,2,",
        "Speed2 [m/s]: Run 1=0,0.25,0.5, | Run 2=0,0.5,1,1.5", "Time Run 2: Set=0,1,2,3" };
    const QStringList perDataSet
        = { "Time2: Run 1=0,1,2, | Run 2=0,1,2,3", "Speed2 [m/s]: Run 1=0,0.25,0.5, | Run 2=0,0.5,1,1.5" };
    // The expected lists are held by reference, as both file types of a layout must give the same
    // result.
    const struct
    {
        const char* file;
        int alignment;
        const QStringList& expected;
    } cases[] = {
        { "bundle.txt", 0, bundle },
        { "bundle.csv", 0, bundle },
        { "sets.txt", ZDataExport::PerDataSetLayout, perDataSet },
        { "sets.csv", ZDataExport::PerDataSetLayout, perDataSet },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = DataFile(QLatin1String(c.file));
        ZDataExport exporter;
        ASSERT_TRUE(exporter.ExportToFile(path, c.alignment));
        TextDataImporter importer;
        EXPECT_TRUE(importer.ImportFile(path)) << importer.GetMessage().toStdString();
        // No column for the repository's own time measurements' empty preview runs.
        EXPECT_EQ(Describe(*mRepository, importer.GetCreatedMeasurements()), c.expected)
            << ReadFile(path).left(300).toStdString();
        importer.RollBack();
    }
}

// The values are far from 1 in both directions, so a reader that did not take exponents would turn
// the column into texts.
TEST_F(TextDataImporterTest, NumbersExportedWithAnExponentReadBackAsNumbers)
{
    WatchedMeasurement* charge = Register(1007, QStringLiteral("Charge"));
    mRepository->WriteRunParameters(QUuid::createUuid(), {}, 1, QStringLiteral("Run 1"), 0);
    const QVector<double> values { 1.5e-12, -2.25e15, 3.0, 4e-300 };
    ZDataSet* charges = charge->Add(1);
    for (int row = 0; row < values.size(); ++row)
        charges->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(values[row]));
    for (const char* file : { "far.txt", "far.csv" }) {
        SCOPED_TRACE(file);
        const QString path = DataFile(QLatin1String(file));
        ZDataExport exporter;
        ASSERT_TRUE(exporter.ExportToFile(path, 0));
        TextDataImporter importer;
        EXPECT_TRUE(importer.ImportFile(path)) << importer.GetMessage().toStdString();
        // One label in the file, so one measurement; a further one would mean that a column
        // without data had been written or read.
        ASSERT_EQ(importer.GetCreatedMeasurements().size(), 1) << ReadFile(path).toStdString();
        auto* imported = dynamic_cast<ZUserEnteredDataMeasurement*>(
            mRepository->FindMeasurement(importer.GetCreatedMeasurements().first()));
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(imported->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);
        ZDataSet* column = imported->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, 1);
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->GetCount(), uint32_t(values.size()));
        for (int row = 0; row < values.size(); ++row) {
            ZDataValue value;
            ASSERT_EQ(column->GetValue(uint32_t(row), value), ZData::NoError);
            // Allows only a few units in the last place, so the file must carry nearly all digits
            // of each double.
            EXPECT_DOUBLE_EQ(value.GetValue(), values[row]) << row;
        }
        importer.RollBack();
    }
}

// A number too large or too small for a double is still a number: it becomes infinity or zero and
// does not turn the column into texts.
TEST_F(TextDataImporterTest, NumbersPastTheDoubleRangeAreInfiniteOrZeroAlsoAfterASave)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const QVector<double> expected { Infinity, -Infinity, 0.0, -0.0, 2.5 };
    TextDataImporter importer;
    ASSERT_TRUE(importer.ImportFile(Write("far.txt", "Far\n1e400\n-1e400\n1e-400\n-1E-400\n2.5\n")))
        << importer.GetMessage().toStdString();
    const QUuid far = importer.GetCreatedMeasurements().value(0);
    // Finds the measurement by its id on each call, because Reset and Load replace the object. The
    // checks inside are of the kind that goes on after a failure, since the fatal ones cannot be
    // used in a function that returns a value; the loop therefore guards against a null set
    // itself.
    const auto valuesOf = [&]() {
        QVector<double> values;
        auto* column = dynamic_cast<ZUserEnteredDataMeasurement*>(mRepository->FindMeasurement(far));
        ZDataSet* set
            = column ? column->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, 1) : nullptr;
        EXPECT_NE(set, nullptr);
        EXPECT_EQ(column ? column->GetValueKind() : -1, ZUserEnteredDataMeasurement::NumberType);
        for (uint32_t row = 0; set && row < set->GetCount(); ++row) {
            ZDataValue value;
            EXPECT_EQ(set->GetValue(row, value), ZData::NoError) << row;
            values << value.GetValue();
        }
        return values;
    };
    const QVector<double> imported = valuesOf();
    ASSERT_EQ(imported.size(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(imported[row], expected[row]) << row;

    // The second half repeats the check through a save, where infinities have to survive being
    // written and read as well.
    const QDomDocument saved = SaveRepositorySection(*mRepository);
    KeepEveryValueFile(*mRepository);
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    const QVector<double> reopened = valuesOf();
    ASSERT_EQ(reopened.size(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(reopened[row], expected[row]) << row;
}

// Exported comma text has to be readable by the importer under the same language, so both must
// take the same separator from each language table.
TEST_F(TextDataImporterTest, TheExportsSeparatorIsTheImportsInEveryShippedLanguage)
{
    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    const QStringList tables = QDir(resources.filePath(QStringLiteral("Strings")))
                                   .entryList({ QStringLiteral("Velmarin_???.txt") });
    // Guards against a wrong directory: with no tables the loop would check nothing and pass.
    ASSERT_GE(tables.size(), 2) << resources.path().toStdString();
    for (const QString& table : tables) {
        // The three letters after the prefix name the language, so Velmarin_enu.txt gives enu.
        const QString abbreviation = table.mid(QStringLiteral("Velmarin_").size(), 3);
        SCOPED_TRACE(abbreviation.toStdString());
        ZLocaleSettings::LoadLanguages(abbreviation, false, resources, QStringLiteral("Velmarin"));
        ASSERT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), abbreviation);
        EXPECT_EQ(ZDataExport::GetFieldSeparator(ZDataExport::CommaText),
            QString(TextDataImporter::ListSeparator()));
    }
    // TearDown restores only the two separators, so the language itself is set back to English
    // here.
    ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false, resources, QStringLiteral("Velmarin"));
}

TEST_F(TextDataImporterTest, ARightToLeftLanguagePutsTheRunNameFirstAndReadsBack)
{
    // A right-to-left language made from the English table.
    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    QByteArray table = ReadFile(resources.filePath(QStringLiteral("Strings/Velmarin_enu.txt")));
    ASSERT_FALSE(table.isEmpty());
    // A replacement that finds no match changes nothing, so the check of IsRightToLeft below also
    // proves that the edits took hold.
    table.replace("STR_NATIVE_LANGUAGE_ABBREVIATION\t5\tenu", "STR_NATIVE_LANGUAGE_ABBREVIATION\t5\txrl");
    table.replace("STR_UI_LAYOUT_RIGHT_TO_LEFT\t14\tFalse", "STR_UI_LAYOUT_RIGHT_TO_LEFT\t14\tTrue");
    QDir(mOutside.path()).mkpath(QStringLiteral("Strings"));
    // The changed table goes to a directory of the test, and the language is loaded from there;
    // the shipped tables stay as they are.
    WriteFile(mOutside.filePath(QStringLiteral("Strings/Velmarin_xrl.txt")), table);
    ZLocaleSettings::LoadLanguages(
        QStringLiteral("xrl"), false, QDir(mOutside.path()), QStringLiteral("Velmarin"));
    ASSERT_TRUE(ZLocaleSettings::IsRightToLeft());

    WatchedMeasurement* speed = Register(1007, QStringLiteral("Speed"));
    speed->SetCustomUnitString(QStringLiteral("m/s"), 0);
    mRepository->WriteRunParameters(QUuid::createUuid(), {}, 1, QStringLiteral("Trial A"), 0);
    ZDataSet* speeds = speed->Add(1);
    for (int row = 0; row < 2; ++row)
        speeds->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(0.5 * row));
    const QString path = DataFile(QStringLiteral("rtl.txt"));
    ZDataExport exporter;
    ASSERT_TRUE(exporter.ExportToFile(path, 0));
    const QString text = QString::fromUtf8(ReadFile(path));
    // In a left-to-right language the run follows the name; here it comes first, and the unit
    // still closes the label.
    EXPECT_TRUE(text.contains(QStringLiteral("Trial A Speed (m/s)"))) << text.toStdString();

    // The label still ends in the unit: the measurement is named by the text before it.
    TextDataImporter importer;
    EXPECT_TRUE(importer.ImportFile(path)) << importer.GetMessage().toStdString();
    // The run name is not split off when it comes first. It stays part of the measurement's name,
    // which therefore differs from Speed and needs no number.
    EXPECT_EQ(Describe(*mRepository, importer.GetCreatedMeasurements()),
        QStringList({ "Trial A Speed [m/s]: Set=0,0.5" }));
    ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false, resources, QStringLiteral("Velmarin"));
}
