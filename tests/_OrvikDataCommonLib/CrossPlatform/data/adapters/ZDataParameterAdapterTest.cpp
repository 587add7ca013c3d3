/*
 * Checks the adapters that present the one parameter value of a run or a trial as a data source
 * with a single row. A test access object stands in for the measurement: it holds texts by run and
 * trial number, and an adapter bound to it and to one number gets its value, text and info from
 * there. The tests follow a good read, the error codes of the access, the state before Bind, and
 * the adapter's place at the upstream end of a chain. The fixture's data set merely lends its info
 * object, so it has to outlive the reads that ask for it.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/adapters/AdapterFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementRunAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementTrialAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"

#include <QDomDocument>
#include <QMap>

using namespace ZData;

namespace {
// A parameter measurement with texts per run and per trial; a text that is no number reads as 12.
class TestParameterAccess : public IDataParameterReferenceMeasurementAccess
{
public:
    QUuid GetEUID() override { return mId; }
    ZDataToken GetDataToken() override { return ZDataToken(); }
    IDataMeasurement* GetDataMeasurement() override { return nullptr; }
    // An unknown number gives null, so an adapter bound to run 9 has no info, while runs 3 and 4
    // share one.
    IDataInfo* GetRunInfo(int32_t run) override { return mRuns.contains(run) ? mRunInfo : nullptr; }
    IDataInfo* GetTrialInfo(int32_t trial) override { return mTrials.contains(trial) ? mTrialInfo : nullptr; }
    uint32_t GetRunValueText(int32_t run, QVariant& text) override { return Text(mRuns, run, text); }
    uint32_t GetRunValue(int32_t run, ZDataValue& value) override { return Value(mRuns, run, value); }
    uint32_t GetTrialValueText(int32_t trial, QVariant& text) override { return Text(mTrials, trial, text); }
    uint32_t GetTrialValue(int32_t trial, ZDataValue& value) override { return Value(mTrials, trial, value); }

    QUuid mId = QUuid::createUuid();
    QMap<int32_t, QString> mRuns;
    QMap<int32_t, QString> mTrials;
    // Not owned: SetUp points both at the info of the fixture's data set, so they are valid until
    // TearDown resets that data set.
    IDataInfo* mRunInfo = nullptr;
    IDataInfo* mTrialInfo = nullptr;

private:
    static uint32_t Text(const QMap<int32_t, QString>& texts, int32_t number, QVariant& text)
    {
        // The key is tested first because QMap::value returns an empty string for a missing key,
        // which would then count as a text that was found.
        if (!texts.contains(number))
            return NoDataConnection;
        text = texts.value(number);
        return NoError;
    }
    static uint32_t Value(const QMap<int32_t, QString>& texts, int32_t number, ZDataValue& value)
    {
        if (!texts.contains(number))
            return NoDataConnection;
        bool ok = false;
        const double number2 = texts.value(number).toDouble(&ok);
        // An unknown number and an unreadable text end with different codes: run 9 has already
        // left with NoDataConnection, run 4 with its text "tall" leaves here. The caller's value
        // is written on success alone.
        if (!ok)
            return InvalidValue;
        value = ZDataValue::MakeSet(number2);
        return NoError;
    }
};

class ZDataParameterAdapterTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        mInfoOwner = MakeDataSet({ 1 });
        // Run 3 has a text and a number, run 4 a text that is no number. Numbers not listed, such
        // as run 9, are unknown to the access.
        mAccess.mRuns = { { 3, QStringLiteral("2.5") }, { 4, QStringLiteral("tall") } };
        mAccess.mTrials = { { 1, QStringLiteral("-7") } };
        mAccess.mRunInfo = mInfoOwner->GetDataInfo();
        mAccess.mTrialInfo = mInfoOwner->GetDataInfo();
    }
    void TearDown() override
    {
        mInfoOwner.reset();
        StagingFolderTest::TearDown();
    }

    std::unique_ptr<ZDataSet> mInfoOwner;
    TestParameterAccess mAccess;
};

// Checks the code of one read and hands back the number. After an expected failure the number
// means nothing, so those callers ignore it and rely on the check inside.
double Read(IDataRead& read, uint32_t index, uint32_t expectedCode = NoError)
{
    ZDataValue value;
    EXPECT_EQ(read.GetValue(index, value), expectedCode) << index;
    return value.GetValue();
}
} // namespace

TEST_F(ZDataParameterAdapterTest, EveryReadShowsTheOneValueOfItsRunOrTrial)
{
    ZDataParameterMeasurementRunAdapter run(&mAccess, 3);
    ZDataParameterMeasurementTrialAdapter trial(&mAccess, 1);
    struct Case
    {
        const char* name;
        IDataRead* read;
        double value;
        const char* text;
    };
    // Run and trial adapters go through the same checks as plain IDataRead, so both have to answer
    // alike apart from their value and text.
    for (const Case& c : { Case { "run 3", &run, 2.5, "2.5" }, Case { "trial 1", &trial, -7, "-7" } }) {
        SCOPED_TRACE(c.name);
        IDataRead& r = *c.read;
        EXPECT_EQ(r.GetCount(), 1u);
        EXPECT_EQ(r.GetUsableCount(), 1u);
        uint32_t count = 0, usable = 0;
        r.GetCounts(count, usable);
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(usable, 1u);
        EXPECT_EQ(r.GetDataInfo(), mInfoOwner->GetDataInfo());
        // The row number plays no part in the read: 1 and 100 lie past the count of 1 and still
        // give the one value.
        for (uint32_t index : { 0u, 1u, 100u })
            EXPECT_DOUBLE_EQ(Read(r, index), c.value);

        ZTextValue text;
        EXPECT_EQ(r.GetDisplayValue(9, text), NoError);
        EXPECT_EQ(text.GetText(), QString::fromLatin1(c.text));
        ZTextValue last;
        EXPECT_EQ(r.GetLastDisplayValue(last), NoError);
        EXPECT_EQ(last, text);

        ZDataValue value;
        // 55 is a marker: the check for 0 passes only if the call writes the index. The time asked
        // for, 1234, does not influence the answer.
        uint32_t index = 55;
        EXPECT_EQ(r.GetValueAt(ZDataValue::MakeSet(1234), index, value), NoError);
        EXPECT_EQ(index, 0u);
        EXPECT_DOUBLE_EQ(value.GetValue(), c.value);
        // Cleared before the next read, otherwise the number left by the previous one would
        // satisfy the check.
        value = ZDataValue();
        EXPECT_EQ(r.GetLastValue(value), NoError);
        EXPECT_DOUBLE_EQ(value.GetValue(), c.value);
        value = ZDataValue();
        EXPECT_EQ(r.MapValue(ZDataValue::MakeSet(-1), value), NoError);
        EXPECT_DOUBLE_EQ(value.GetValue(), c.value);

        // Copies are appended to what the caller holds; the count stays as asked.
        QVector<ZDataValue> values { ZDataValue::MakeSet(99) };
        // Four copies join the 99 already in the vector, which makes five entries; the start index
        // 17 has no influence.
        count = 4;
        EXPECT_EQ(r.GetValues(17, count, values), NoError);
        EXPECT_EQ(count, 4u);
        EXPECT_EQ(Numbers(values), (QVector<double> { 99, c.value, c.value, c.value, c.value }));

        // Not answered by a one-row source.
        EXPECT_EQ(r.FindIndex(ZDataValue::MakeSet(0), false, false), NoIndex);
        EXPECT_EQ(r.GetIndependentValue(0, value), NoDataConnection);
    }
}

TEST_F(ZDataParameterAdapterTest, FailuresOfTheAccessPassThroughAndNothingIsAppended)
{
    struct Case
    {
        const char* name;
        int32_t run;
        uint32_t valueCode;
        uint32_t textCode;
        bool hasInfo;
    };
    // Value and text can fail separately: for run 4 "tall" is a good display text with NoError,
    // but as a number it gives InvalidValue. For run 9 both fail.
    for (const Case& c : { Case { "not a number", 4, InvalidValue, NoError, true },
             Case { "no such run", 9, NoDataConnection, NoDataConnection, false } }) {
        SCOPED_TRACE(c.name);
        ZDataParameterMeasurementRunAdapter adapter(&mAccess, c.run);
        Read(adapter, 0, c.valueCode);
        ZTextValue text;
        EXPECT_EQ(adapter.GetDisplayValue(0, text), c.textCode);
        EXPECT_EQ(adapter.GetDataInfo() != nullptr, c.hasInfo);
        QVector<ZDataValue> values;
        uint32_t count = 3;
        // The failing read has to come before the append, so that three asked copies leave the
        // vector empty and not partly filled.
        EXPECT_EQ(adapter.GetValues(0, count, values), c.valueCode);
        EXPECT_TRUE(values.isEmpty());
    }

    // A count beyond any vector is refused instead of exhausting memory.
    ZDataParameterMeasurementRunAdapter adapter(&mAccess, 3);
    QVector<ZDataValue> values;
    // Run 3 is readable, so the refusal comes from the count of 4294967295 and not from the
    // access.
    uint32_t count = 0xFFFFFFFFu;
    EXPECT_EQ(adapter.GetValues(0, count, values), InputValueOutOfRange);
    EXPECT_TRUE(values.isEmpty());
}

TEST_F(ZDataParameterAdapterTest, AnUnboundAdapterHasOneRowAndNoValueUntilBound)
{
    ZDataParameterMeasurementTrialAdapter trial;
    ZDataParameterMeasurementRunAdapter run;
    // The casts give both list entries one pointer type, without which the braced list has no
    // common element type.
    for (ZDataParameterBaseAdapter* adapter :
        { static_cast<ZDataParameterBaseAdapter*>(&trial), static_cast<ZDataParameterBaseAdapter*>(&run) }) {
        EXPECT_EQ(adapter->GetCount(), 1u);
        EXPECT_EQ(adapter->GetDataInfo(), nullptr);
        Read(*adapter, 0, NoDataConnection);
        ZTextValue text;
        EXPECT_EQ(adapter->GetLastDisplayValue(text), NoDataConnection);
        QVector<ZDataValue> values;
        uint32_t count = 2;
        EXPECT_EQ(adapter->GetValues(0, count, values), NoDataConnection);
        EXPECT_TRUE(values.isEmpty());
    }

    // The objects that failed above are bound now, so a failure must not be remembered by the
    // adapter.
    trial.Bind(&mAccess, 1);
    run.Bind(&mAccess, 3);
    EXPECT_EQ(trial.GetTrialNumber(), 1);
    EXPECT_DOUBLE_EQ(Read(trial, 0), -7);
    EXPECT_DOUBLE_EQ(Read(run, 0), 2.5);
}

TEST_F(ZDataParameterAdapterTest, ASourceAdapterOfTypeDataSetThatTakesNoUpstream)
{
    // Made with new because the adapter reports itself as owned by the chain; the test takes it
    // out and deletes it at the end.
    auto* run = new ZDataParameterMeasurementRunAdapter(&mAccess, 3);
    EXPECT_EQ(run->Clone(), nullptr);
    EXPECT_EQ(run->GetAdapterType(), 1000);
    EXPECT_TRUE(run->IsOwnedByChain());
    EXPECT_EQ(run->GetParameterCount(), 0);
    EXPECT_TRUE(run->PreservesUnits());
    ZAdapterToken token;
    run->GetAdapterToken(token);
    EXPECT_EQ(token, ZAdapterToken(0, 1000, 0, QVariant(0.0), QVariant(0.0), QVariant()));

    PassAdapter input(ZDataAdapter::TypeDataInput, 2147483647u);
    input.AddUpstreamAdapter(run);
    PassAdapter stray(ZDataAdapter::TypeSelection, 0);
    // A source is the upstream end of its chain, so this call has to leave it without a link.
    run->AddUpstreamAdapter(&stray);
    EXPECT_EQ(run->GetUpstream(), nullptr);
    EXPECT_EQ(input.FindInChain(1000, true), run);
    EXPECT_DOUBLE_EQ(Read(input, 0), 2.5);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
    run->Save(element);
    EXPECT_EQ(element.attributes().count(), 1);
    EXPECT_EQ(element.attribute(QStringLiteral("DataAdapterRank")), QStringLiteral("0"));

    // Whoever takes it out of the chain deletes it.
    run->RemoveFromChain();
    // The link must be gone before the delete, or the last read would go through a pointer to a
    // destroyed adapter.
    EXPECT_EQ(input.GetUpstream(), nullptr);
    if (run->IsOwnedByChain())
        delete run;
    Read(input, 0, NoDataConnection);
}
