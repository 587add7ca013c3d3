/*
 * Exercises two caches whose rows name a run or a trial and read as something else: the value of a
 * parameter there, or the last value a measurement recorded in that run. The lookups go through
 * one services object set on the base class for the caches together; the fixture installs a fake
 * backed by maps before each test and removes it afterwards. Tests change these maps to see reads
 * follow, and look into them to see where writes went. Rows are read as number and as text, before
 * and after a save and reload, and from a second thread.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/ThreadNotingReferenceServices.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <QDomDocument>

#include <cmath>
#include <thread>

namespace {
const QUuid kParameter = QUuid::fromString(QStringLiteral("{2f6b1d4e-0c1a-4f7e-9a55-1b2c3d4e5f60}"));
const QUuid kSource = QUuid::fromString(QStringLiteral("{8a1e2b3c-4d5e-4f60-8172-93a4b5c6d7e8}"));

// Ends in 1 where a run's id ends in 2, so trial 1 and run 1 have different ids.
QUuid TrialId(uint32_t trial)
{
    return QUuid(trial, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

QUuid RunId(uint32_t run)
{
    return QUuid(run, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
}

// Run and trial parameters of one parameter, and last values of one measurement per run.
class FakeReferenceCacheServices : public IReferenceCacheServices
{
public:
    // Keyed by run number, while the two maps below are keyed by the ids that TrialId and RunId
    // make.
    QMap<uint32_t, QVariant> mRunValues;
    QMap<QUuid, QVariant> mTrialValues;
    QMap<QUuid, double> mLastValues;
    // Cleared to act as if the source measurement had been deleted, while its last values stay in
    // the map.
    bool mHasMeasurement = true;

    // Fails with 1 for another parameter as well as for a run not in the map, and leaves out alone
    // then. A run that is there with a null value, such as run 4, succeeds, which keeps "no value"
    // apart from "no such run".
    int32_t GetValueByNumber(const QUuid& parameter, uint32_t number, QVariant& out) override
    {
        if (parameter != kParameter || !mRunValues.contains(number))
            return 1;
        out = mRunValues.value(number);
        return 0;
    }
    // A record without a value gives 10, not the 1 of an unknown run. The expected reads rest on
    // this difference: trial 2 reads as unset with NoError, run 9 as UndefinedResult.
    int32_t GetValueForRecord(const QUuid& parameter, const QUuid& record, QVariant& out) override
    {
        if (parameter != kParameter)
            return 6;
        if (!mTrialValues.contains(record))
            return 10;
        out = mTrialValues.value(record);
        return 0;
    }
    // Takes the number before the parameter, the other way round from SetValueForRecord. Writing
    // to a run not in the map yet adds it.
    int32_t SetValueByNumber(uint32_t number, const QUuid& parameter, const QVariant& value) override
    {
        if (parameter != kParameter)
            return 6;
        mRunValues[number] = value;
        return 0;
    }
    int32_t SetValueForRecord(const QUuid& parameter, const QUuid& record, const QVariant& value) override
    {
        if (parameter != kParameter)
            return 6;
        mTrialValues[record] = value;
        return 0;
    }
    QUuid GetRunID(uint32_t run) override { return RunId(run); }
    QUuid GetTrialID(uint32_t trial) override { return TrialId(trial); }
    bool HasMeasurement(const QUuid& source) override { return mHasMeasurement && source == kSource; }
    // Looks only at the run. Whether the source exists is answered by HasMeasurement.
    uint32_t GetLastValueOfRun(const QUuid&, const QUuid& run, ZDataValue& out) override
    {
        if (!mLastValues.contains(run))
            return NoDataSetForRun;
        out = ZDataValue::MakeSet(mLastValues.value(run));
        return ZData::NoError;
    }
    uint32_t GetLastDisplayValueOfRun(const QUuid&, const QUuid& run, ZTextValue& out) override
    {
        if (!mLastValues.contains(run))
            return NoDataSetForRun;
        out.SetText(QString::number(mLastValues.value(run)));
        return ZData::NoError;
    }
};

ZDataValue RunRow(double run)
{
    return ZDataValue(ZDataValue::StateSet | ZData::AttributeReferenceRow, run);
}

// Differs from a run row by one more flag; the number alone does not tell whether a run or a trial
// is meant.
ZDataValue TrialRow(double trial)
{
    return ZDataValue(
        ZDataValue::StateSet | ZData::AttributeReferenceRow | ZData::AttributeTrialReference, trial);
}

// What one row answers when read as a number and as a text. Each read has its own result code.
struct RowRead
{
    uint32_t result;
    double value; // NAN: unset
    uint32_t textResult;
    QString text;
};

class ZReferenceCachesTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        // Run 2 holds a number as text, run 3 a text that is no number and run 4 a null value. Run
        // 9 is left out on purpose of the rows that refer to it.
        mServices.mRunValues = { { 1, QVariant(2.5) }, { 2, QVariant(QStringLiteral("7.25")) },
            { 3, QVariant(QStringLiteral("blue")) }, { 4, QVariant() },
            // An empty comment as an opened file gives it back, and one of spaces.
            { 5, QVariant(QStringLiteral("")) }, { 6, QVariant(QStringLiteral("  ")) } };
        mServices.mTrialValues = { { TrialId(1), QVariant(QStringLiteral("0.5")) } };
        mServices.mLastValues = { { RunId(1), 11.0 } };
        ZBaseReferenceCache::SetServices(&mServices);
    }
    // The pointer is shared by the caches and outlives the test, so it has to be cleared before
    // mServices is destroyed with the fixture.
    void TearDown() override { ZBaseReferenceCache::SetServices(nullptr); }

    static QVector<RowRead> ReadAll(IDataStorage& cache, uint32_t rows)
    {
        QVector<RowRead> reads;
        for (uint32_t i = 0; i < rows; ++i) {
            // Filled beforehand, as is the text below, so that a read which fails without clearing
            // its output shows up as -1 or "stale".
            ZDataValue value = ZDataValue::MakeSet(-1);
            ZTextValue text(QStringLiteral("stale"));
            RowRead read;
            read.result = cache.GetValueAt(i, value);
            read.value = value.IsSet() ? value.GetValue() : NAN;
            read.textResult = cache.GetTextAt(i, text);
            read.text = text.GetText();
            reads.append(read);
        }
        return reads;
    }

    static void ExpectReads(const QVector<RowRead>& actual, const QVector<RowRead>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].result, expected[i].result);
            // NAN is not equal even to itself, so an unset row needs a check of its own.
            if (std::isnan(expected[i].value))
                EXPECT_TRUE(std::isnan(actual[i].value)) << actual[i].value;
            else
                EXPECT_DOUBLE_EQ(actual[i].value, expected[i].value);
            EXPECT_EQ(actual[i].textResult, expected[i].textResult);
            EXPECT_EQ(actual[i].text, expected[i].text);
        }
    }

    // Gives up the file once the element is written, because the saving cache may be destroyed
    // before another one loads the same rows from the element.
    static QDomElement Saved(QDomDocument& document, ZBaseReferenceCache& cache)
    {
        QDomElement element = document.createElement(QStringLiteral("Storage"));
        cache.Save(element);
        cache.SetOwnsFile(false);
        return element;
    }

    FakeReferenceCacheServices mServices;
};

const QVector<ZDataValue> kParameterRows = { RunRow(1), RunRow(2), RunRow(3), RunRow(4), RunRow(5), RunRow(6),
    TrialRow(1), TrialRow(2), ZDataValue::MakeSet(1), RunRow(9) };
// One entry more than there are rows: the eleventh is a read at index 10, just past the end.
const QVector<RowRead> kParameterReads = {
    { ZData::NoError, 2.5, ZData::NoError, "2.5" },
    { ZData::NoError, 7.25, ZData::NoError, "7.25" },
    { ZData::NoError, NAN, ZData::NoError, "blue" }, // not a number: unset, but the text
    { ZData::NoError, NAN, ZData::NoError, "" }, // no value
    { ZData::NoError, NAN, ZData::NoError, "" }, // an empty text: no value, not 0
    { ZData::NoError, NAN, ZData::NoError, "  " },
    { ZData::NoError, 0.5, ZData::NoError, "0.5" }, // trial 1
    { ZData::NoError, NAN, ZData::NoError, "" }, // trial without a value
    { ZData::UndefinedResult, NAN, ZData::UndefinedResult, "" }, // not a reference
    { ZData::UndefinedResult, NAN, ZData::UndefinedResult, "" }, // unknown run
    { ZData::InvalidIndex, NAN, ZData::InvalidIndex, "" },
};
} // namespace

TEST_F(ZReferenceCachesTest, ParameterRowsReadTheSameBeforeAndAfterReload)
{
    QDomDocument document;
    // Declared outside the block, so that it outlives the cache that wrote it; the reload has only
    // this element and the saved file to go by.
    QDomElement element;
    {
        ZParameterReferenceCache cache(kParameter, 1003, ZParameterReferenceCache::NumberParameter);
        ASSERT_EQ(cache.AppendValues(kParameterRows), ZData::NoError);
        ExpectReads(ReadAll(cache, uint32_t(kParameterReads.size())), kParameterReads);
        element = Saved(document, cache);
    }
    // Creating and loading are two steps: the first picks the class from the element, the second
    // fills the object.
    std::unique_ptr<ZBaseReferenceCache> reloaded = ZBaseReferenceCache::CreateForElement(element);
    reloaded->Load(element);
    // Stops the test if the wrong class came back, since the cast below holds only for a parameter
    // cache.
    ASSERT_FALSE(reloaded->IsRunReference());
    EXPECT_EQ(reloaded->GetSourceID(), kParameter);
    EXPECT_EQ(static_cast<ZParameterReferenceCache&>(*reloaded).GetDataMeasSourceType(), 1003);
    ExpectReads(ReadAll(*reloaded, uint32_t(kParameterReads.size())), kParameterReads);

    // An experiment saved without the cache type reads numbers, like the columns that wrote it.
    element.removeAttribute(ZParameterReferenceCache::DataParamCacheTypeAttribute);
    // With the kind gone too, the element still has to give a parameter cache.
    element.removeAttribute(ZBaseReferenceCache::KindAttribute);
    // The same element is loaded a second time, and the assignment below destroys this cache, so
    // it must give up the file first.
    reloaded->SetOwnsFile(false);
    reloaded = ZBaseReferenceCache::CreateForElement(element);
    reloaded->Load(element);
    EXPECT_EQ(static_cast<ZParameterReferenceCache&>(*reloaded).GetDataParamCacheType(), 1);
    EXPECT_FALSE(reloaded->IsText());
    ExpectReads(ReadAll(*reloaded, uint32_t(kParameterReads.size())), kParameterReads);
}

// A table's column of a run parameter reads it through its data set: a number in the measurement's
// format, a text (a run's name) as the text, no value as nothing.
TEST_F(ZReferenceCachesTest, ADataSetOfParameterRowsShowsNumbersFormattedAndTextsAsText)
{
    StubDataSetContainer container;
    auto* rows = new ZParameterReferenceCache(kParameter, 1014, ZParameterReferenceCache::NumberParameter);
    ASSERT_EQ(rows->AppendValues({ RunRow(1), RunRow(3), RunRow(4) }), ZData::NoError);
    ZDataSet dataSet(QUuid::createUuid(), 1u, 2049, false, 7, MakeCache({ 1, 3, 4 }), rows, &container);
    // In row order for runs 1, 3 and 4: 2.5 goes through the formatter, "blue" is no number and is
    // shown as it is, and the null value of run 4 has to replace "stale" with nothing.
    const QStringList expected { ZNumberFormatter().FormatValue(2.5), QStringLiteral("blue"), QString() };
    for (uint32_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ZTextValue shown(QStringLiteral("stale"));
        EXPECT_EQ(dataSet.GetDisplayValue(row, shown), ZData::NoError);
        EXPECT_EQ(shown.GetText(), expected[int(row)]);
    }
}

TEST_F(ZReferenceCachesTest, RunRowsReadTheLastValueBeforeAndAfterReload)
{
    // Run 1 has a last value. Run 2 has none, and the code of the services is passed on unchanged.
    // A trial row is not supported, since this cache looks up values by run only.
    const QVector<RowRead> expected = {
        { ZData::NoError, 11.0, ZData::NoError, "11" },
        { IReferenceCacheServices::NoDataSetForRun, NAN, IReferenceCacheServices::NoDataSetForRun, "" },
        { ZBaseReferenceCache::NotSupported, NAN, ZBaseReferenceCache::NotSupported, "" },
    };
    QDomDocument document;
    QDomElement element;
    {
        ZRunReferenceCache cache(kSource);
        ASSERT_EQ(cache.AppendValues({ RunRow(1), RunRow(2), TrialRow(1) }), ZData::NoError);
        ExpectReads(ReadAll(cache, 3), expected);
        // The last value of a run can be read but not written through the row, unlike a parameter.
        EXPECT_EQ(cache.SetValueAt(0, ZDataValue::MakeSet(3)), ZBaseReferenceCache::NotSupported);
        element = Saved(document, cache);
    }
    EXPECT_EQ(element.attribute(QStringLiteral("EUID")), kSource.toString());
    std::unique_ptr<ZBaseReferenceCache> reloaded = ZBaseReferenceCache::CreateForElement(element);
    reloaded->Load(element);
    ASSERT_TRUE(reloaded->IsRunReference()) << "a saved run column comes back as a run column";
    EXPECT_EQ(reloaded->GetStorageType(), IDataStorage::RunParameterReferenceCache);
    ExpectReads(ReadAll(*reloaded, 3), expected);
    // Saving and reloading share one file. A second one here would mean that the reload had made
    // its own and left it.
    EXPECT_EQ(QDir(DataFolder()).entryList(QDir::Files).size(), 1) << "no file left behind by the reload";

    // Run 1 still has its 11 in the map, so only the missing source can change the answer.
    mServices.mHasMeasurement = false;
    ZDataValue value;
    EXPECT_EQ(reloaded->GetValueAt(0, value), ZData::UndefinedResult) << "source deleted";
}

// A worker's pass over a column reads it on another thread than the services', which answer on their
// own thread only: such reads answer what each row resolved to there, rows stored meanwhile included, and
// follow a change of a value once the columns of its parameter resolve again, without asking the services.
TEST_F(ZReferenceCachesTest, ReadsOnAnotherThreadAnswerWhatTheRowsLastResolvedToOnTheServicesThread)
{
    ThreadNotingReferenceServices noting;
    ZParameterReferenceCache cache(kParameter, 1014, ZParameterReferenceCache::NumberParameter);
    ASSERT_EQ(cache.AppendValues(kParameterRows), ZData::NoError);
    ZRunReferenceCache runs(kSource);
    ASSERT_EQ(runs.AppendValues({ RunRow(1), TrialRow(1) }), ZData::NoError);
    // Starts a new thread for each pass and joins it before returning, so the reads are complete
    // and the test thread does not use the storage meanwhile.
    const auto elsewhere = [](IDataStorage& storage, uint32_t rows) {
        QVector<RowRead> reads;
        std::thread([&] { reads = ReadAll(storage, rows); }).join();
        return reads;
    };
    const uint32_t rows = uint32_t(kParameterReads.size());
    // The last row refers to run 9.
    const int ninth = int(kParameterRows.size()) - 1;
    // Nothing was read on the test's own thread before this, so the rows must have been resolved
    // when they were appended.
    ExpectReads(elsewhere(cache, rows), kParameterReads);
    ExpectReads(elsewhere(runs, 2),
        { { ZData::NoError, 11.0, ZData::NoError, "11" },
            { ZBaseReferenceCache::NotSupported, NAN, ZBaseReferenceCache::NotSupported, "" } });

    // Run 1's value typed anew, and a last value recorded: the parameter's columns resolve run 1 again.
    // Run 9 made, which a row referred to before: every column resolves it again.
    mServices.mRunValues[1] = QVariant(3.75);
    mServices.mLastValues[RunId(1)] = 12.0;
    // Changing the maps does not reach the other thread by itself. This call, made on the test's
    // own thread, has run 1 looked up again in the columns of kParameter.
    ZBaseReferenceCache::ResolveAgain(kParameter, { { 1, false } });
    mServices.mRunValues[9] = QVariant(QStringLiteral("42"));
    // A null id addresses the columns of every source, but only their rows for run 9.
    ZBaseReferenceCache::ResolveAgain(QUuid(), { { 9, false } });
    QVector<RowRead> changed = kParameterReads;
    changed[0] = { ZData::NoError, 3.75, ZData::NoError, "3.75" };
    changed[ninth] = { ZData::NoError, 42.0, ZData::NoError, "42" };
    ExpectReads(elsewhere(cache, rows), changed);
    {
        SCOPED_TRACE("another source's column stays as it was resolved");
        // The map says 12 by now. The first call named kParameter and the second only run 9, so
        // run 1 was not looked up again for kSource and still reads 11.
        ExpectReads(elsewhere(runs, 1), { { ZData::NoError, 11.0, ZData::NoError, "11" } });
    }

    // A row stored later, read as a block.
    ASSERT_EQ(cache.AppendValue(RunRow(2)), ZData::NoError);
    QVector<ZDataValue> block;
    // Two rows from index 9 on: the one for run 9, which now reads 42, and the one just appended
    // for run 2, which reads 7.25.
    uint32_t count = 2;
    // Starts as a failure, so that NoError can only come from the read on the thread.
    uint32_t result = ZData::InvalidOperation;
    std::thread([&] { result = cache.GetValues(uint32_t(ninth), count, block); }).join();
    ASSERT_EQ(result, ZData::NoError);
    ASSERT_EQ(block.size(), 2);
    EXPECT_EQ(block[0].GetValue(), 42.0);
    EXPECT_EQ(block[1].GetValue(), 7.25);
    EXPECT_EQ(noting.OffHomeCalls(), 0) << "a read on another thread asked the services";
}

TEST_F(ZReferenceCachesTest, RawModeBlockReadsAndFinds)
{
    // In this mode a row comes back as it is stored: the reference to run 3 reads as 3 with its
    // flags, not as the value of run 3.
    ZParameterReferenceCache raw(kParameter, 0, ZParameterReferenceCache::RawReferences);
    raw.AppendValues({ RunRow(3), ZDataValue::MakeSet(4) });
    ZDataValue value;
    EXPECT_EQ(raw.GetValueAt(0, value), ZData::NoError);
    EXPECT_EQ(value.GetAttribute(), ZDataValue::StateSet | ZData::AttributeReferenceRow);
    EXPECT_EQ(value.GetValue(), 3.0);

    ZParameterReferenceCache cache(kParameter, 0, ZParameterReferenceCache::NumberParameter);
    cache.AppendValues({ RunRow(1), RunRow(3), RunRow(2), ZDataValue::MakeSet(1), RunRow(1) });
    QVector<ZDataValue> values;
    // Ten rows are asked for and five are there. count comes back as 5 although the read reports
    // the row without a reference, and the rows ahead of that one are filled in.
    uint32_t count = 10;
    EXPECT_EQ(cache.GetValues(0, count, values), ZData::ValueNotFound)
        << "stops at the row without reference";
    ASSERT_EQ(count, 5u);
    EXPECT_EQ(values[0].GetValue(), 2.5);
    EXPECT_TRUE(values[1].IsUnset());
    EXPECT_EQ(values[2].GetValue(), 7.25);

    QVector<ZTextValue> texts;
    // Stops short of row 3, which has no reference, so the read succeeds. Row 1 refers to run 3,
    // which is unset as a number and "blue" as a text.
    count = 3;
    EXPECT_EQ(cache.GetTexts(0, count, texts), ZData::NoError);
    EXPECT_EQ(texts[1].GetText(), "blue");
    EXPECT_EQ(cache.GetValues(5, count, values), ZData::InvalidIndex);

    // Starts as true, so that the false below has to be written by the call.
    bool exact = true;
    // Rows 0 and 4 both read as 2.5, but values that come from the services are not searched.
    EXPECT_EQ(cache.FindValue(ZDataValue::MakeSet(2.5)), ZData::NoIndex);
    EXPECT_EQ(cache.FindSortedPosition(ZDataValue::MakeSet(2.5), exact), ZData::NoIndex);
    EXPECT_FALSE(exact);
    EXPECT_EQ(cache.Clone(), nullptr);
}

TEST_F(ZReferenceCachesTest, WritesGoThroughTheReferencesRowByRow)
{
    ZParameterReferenceCache cache(kParameter, 0, ZParameterReferenceCache::NumberParameter);
    cache.AppendValues({ RunRow(5), ZDataValue::MakeSet(1), TrialRow(2), RunRow(6) });

    // The number goes to the parameter of run 5. The row itself goes on referring to run 5, as the
    // write of "a" further down shows.
    EXPECT_EQ(cache.SetValueAt(0, ZDataValue::MakeSet(4.5)), ZData::NoError);
    EXPECT_EQ(mServices.mRunValues.value(5), QVariant(4.5));
    // Trial 2 had no value before, so the write also creates one. An imaginary value is handed to
    // the services as NaN.
    EXPECT_EQ(cache.SetValueAt(2, ZDataValue::MakeImaginary(1)), ZData::NoError);
    EXPECT_TRUE(std::isnan(mServices.mTrialValues.value(TrialId(2)).toDouble()));
    EXPECT_EQ(cache.SetValueAt(1, ZDataValue::MakeSet(1)), ZData::UndefinedResult);

    // The second text belongs to the row without reference and is dropped with it.
    const QVector<ZTextValue> texts = { ZTextValue(QStringLiteral("a")), ZTextValue(QStringLiteral("b")),
        ZTextValue(QStringLiteral("c")), ZTextValue(QStringLiteral("d")), ZTextValue(QStringLiteral("e")) };
    // Five texts meet four rows: "a" goes to run 5, "c" to trial 2 and "d" to run 6. The "e" has
    // no row to go to, and neither it nor the dropped "b" makes the call fail.
    EXPECT_EQ(cache.SetTexts(0, texts), ZData::NoError);
    EXPECT_EQ(mServices.mRunValues.value(5), QVariant("a"));
    EXPECT_EQ(mServices.mTrialValues.value(TrialId(2)), QVariant("c"));
    EXPECT_EQ(mServices.mRunValues.value(6), QVariant("d"));
    EXPECT_EQ(cache.SetTexts(0, {}), ZData::InvalidOperation);
    EXPECT_EQ(cache.SetTextAt(3, ZTextValue()), ZData::NoError);
    EXPECT_TRUE(mServices.mRunValues.value(6).isNull()) << "an empty text clears the parameter";

    // A text column stores what it is given.
    ZParameterReferenceCache textColumn(kParameter, 0, ZParameterReferenceCache::TextParameter);
    textColumn.AppendValue(RunRow(1));
    // The row itself is replaced here: it now refers to run 2, so the read below gives 7.25
    // instead of the 2.5 of run 1.
    EXPECT_EQ(textColumn.SetValueAt(0, RunRow(2)), ZData::NoError);
    ZDataValue value;
    textColumn.GetValueAt(0, value);
    EXPECT_EQ(value.GetValue(), 7.25);
}

TEST_F(ZReferenceCachesTest, RowsAreInsertedAndDeletedInPlace)
{
    // Raw mode, so that the rows read back are the stored run numbers and show where each one
    // ended up.
    ZParameterReferenceCache cache(kParameter, 0, ZParameterReferenceCache::RawReferences);
    auto numbers = [&cache] {
        QVector<double> result;
        for (uint32_t i = 0; i < cache.GetCount(); ++i) {
            ZDataValue row;
            cache.GetValueAt(i, row);
            result.append(row.IsSet() ? row.GetValue() : -1);
        }
        return result;
    };
    // Inserting at 5 into an empty cache first fills rows 0 to 4 with unset rows.
    EXPECT_EQ(cache.InsertValue(5, RunRow(9)), ZData::NoError);
    EXPECT_EQ(numbers(), (QVector<double> { -1, -1, -1, -1, -1, 9 }));
    // The two rows push what was at 1 and after back by two, giving -1, 1, 2, four unset rows and
    // 9; the 7 inserted next goes in front of them.
    EXPECT_EQ(cache.InsertValues(1, { RunRow(1), RunRow(2) }), ZData::NoError);
    EXPECT_EQ(cache.InsertValue(0, RunRow(7)), ZData::NoError);
    EXPECT_EQ(numbers(), (QVector<double> { 7, -1, 1, 2, -1, -1, -1, -1, 9 }));
    // The end of the range may lie past the last row and is cut off there: rows 4 to 8 go, then
    // row 0 with the 7.
    EXPECT_EQ(cache.DeleteRange(4, 100), ZData::NoError);
    EXPECT_EQ(cache.DeleteAt(0), ZData::NoError);
    EXPECT_EQ(numbers(), (QVector<double> { -1, 1, 2 }));
    // Writes over the 2 in row 2 and adds the 4 as a new row 3. The write at 6 below leaves a gap,
    // so rows 4 and 5 are filled with unset rows.
    EXPECT_EQ(cache.SetValues(2, { RunRow(3), RunRow(4) }), ZData::NoError);
    EXPECT_EQ(cache.SetValues(6, { RunRow(6) }), ZData::NoError);
    EXPECT_EQ(numbers(), (QVector<double> { -1, 1, 3, 4, -1, -1, 6 }));
    // A range whose first row comes after its last is refused, although both rows exist. With
    // seven rows, 7 is the first index that does not.
    EXPECT_EQ(cache.DeleteRange(3, 2), ZData::InvalidIndex);
    EXPECT_EQ(cache.DeleteAt(7), ZData::InvalidIndex);
}
