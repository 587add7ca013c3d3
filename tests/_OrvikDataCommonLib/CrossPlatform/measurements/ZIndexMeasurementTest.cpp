/*
 * Checks a measurement whose values are the row numbers 1, 2, 3 and so on, with as many rows as
 * the longest data set it follows. The tests build sources and runs through the fixture, give the
 * index tokens that name them, and read the rows back through IDataRead or through the index's own
 * data set. A reader or data set is fetched once and kept while runs grow and sources go, so its
 * count has to move with the followed data. A follower counts what a test associates with it,
 * while the repository's master picks up registered sources by itself and lends its long name to
 * the follower.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/IndependentFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZIndexDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <limits>
#include <memory>

namespace {
class ZIndexMeasurementTest : public IndependentMeasurementTest
{
protected:
    // The cast gives null if the repository answers with another kind of source, so check the
    // result before using it. The tests never delete the pointer.
    ZIndexMeasurement* MakeFollower()
    {
        return dynamic_cast<ZIndexMeasurement*>(Repository().CreateBundleIndependentSource(3, nullptr));
    }
    // Follows a new run of that many rows of a new registered source.
    FollowedMeasurement* Follow(ZIndexMeasurement& index, int rows)
    {
        FollowedMeasurement* source = Register(MakeSource(1007));
        const QUuid run = QUuid::createUuid();
        // The samples start at 0.0 but row numbers start at 1, so a test can tell a row number
        // from a followed value.
        AddRun(*source, run, 1, Series(0.0, rows));
        ZDataToken token = source->GetDataToken();
        // The run id narrows the token from the source to one data set. A token without it adds no
        // rows, as the master's test shows for a source that is merely registered.
        token.SetDataSetID(run);
        index.AddAssociation(token);
        return source;
    }
};

TEST_F(ZIndexMeasurementTest, RowsAreCountedFromTheLongestFollowedDataSet)
{
    ZIndexMeasurement* index = MakeFollower();
    ASSERT_NE(index, nullptr);
    ZData::IDataRead& rows = *index->GetDataRead(ZIndexMeasurement::IndexDataSetId());
    ZDataValue value;
    EXPECT_EQ(rows.GetCount(), 0u);
    // With no rows an indexed read fails and the fresh value stays unset, yet GetLastValue
    // succeeds with 0.0, which equals the row count.
    EXPECT_EQ(rows.GetValue(0, value), ZData::InvalidIndex);
    EXPECT_TRUE(value.IsUnset());
    EXPECT_EQ(rows.GetLastValue(value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 0.0);

    // A constant alone gives one row.
    index->AddAssociation(Repository().CreateConstant("g", ZDataValue::MakeSet(9.81), true));
    EXPECT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows.GetValue(0, value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 1.0);

    // The constant, a run of 5 and a run of 8 are followed together: the count is their maximum,
    // 8, and not their sum, 14.
    Follow(*index, 5);
    FollowedMeasurement* longest = Follow(*index, 8);
    EXPECT_EQ(rows.GetCount(), 8u);
    EXPECT_EQ(rows.GetValue(7, value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 8.0);
    // The count goes in as the number of rows wanted and comes back as the number read. From index
    // 6 of 8 rows, asking for 10 leaves 2: the rows numbered 7 and 8.
    uint32_t count = 10;
    QVector<ZDataValue> values;
    EXPECT_EQ(rows.GetValues(6, count, values), ZData::NoError);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(Numbers(values), (QVector<double> { 7.0, 8.0 }));
    QVector<ZTextValue> texts;
    // The previous read overwrote the count, so it is set again. Three rows from index 5 are
    // numbered 6, 7 and 8.
    count = 3;
    EXPECT_EQ(rows.GetDisplayValues(5, count, texts), ZData::NoError);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(2).GetText(), "8");
    // Index 8 is one past the last row; starting there is an error, not a successful read of
    // nothing.
    count = 1;
    EXPECT_EQ(rows.GetValues(8, count, values), ZData::InvalidIndex);

    struct Case
    {
        double value;
        bool upward;
        bool bounded;
        uint32_t index;
    };
    // Upward finds the first row numbered above the value: 3.0 and 3.7 both give index 3, the row
    // numbered 4. Downward from 3.0 gives index 2, the row numbered 3 itself. Upward from 8.0
    // lands on index 8, past the last row, which is NoIndex when bounded and 8 when not.
    for (const Case& c : { Case { 3.0, false, true, 2 }, Case { 3.0, true, true, 3 },
             Case { 3.7, true, true, 3 }, Case { 0.0, false, false, ZData::NoIndex },
             Case { 8.0, true, true, ZData::NoIndex }, Case { 8.0, true, false, 8 } }) {
        EXPECT_EQ(rows.FindIndex(ZDataValue::MakeSet(c.value), c.upward, c.bounded), c.index)
            << c.value << " " << c.upward << " " << c.bounded;
    }

    // A deleted source no longer counts.
    ASSERT_TRUE(Repository().DeleteDataSource(longest->GetEUID(), true));
    // The test tells the index nothing about the deletion; with the run of 8 gone, the run of 5 is
    // the longest left.
    EXPECT_EQ(rows.GetCount(), 5u);
}

// Values that name no row find no index, bounded or not: never a wrapped small index.
TEST_F(ZIndexMeasurementTest, ValuesThatNameNoRowFindNoIndex)
{
    ZIndexMeasurement* index = MakeFollower();
    ASSERT_NE(index, nullptr);
    Follow(*index, 8);
    ZData::IDataRead& rows = *index->GetDataRead(ZIndexMeasurement::IndexDataSetId());
    ASSERT_EQ(rows.GetCount(), 8u);

    // NaN compares false with any bound, so a check that merely rejects values too small or too
    // large would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Cut to 32 bits, 2^32 + 1 becomes 1, which looks like a real row. 2^63 is one more than a
    // signed 64-bit integer can hold, so converting it to one is out of range.
    const double twoTo32 = 4294967296.0;
    const double twoTo63 = 9223372036854775808.0;
    struct Case
    {
        double value;
        bool upward;
        bool bounded;
        uint32_t index;
    };
    // Truncating towards zero would turn -0.5 into 0, a real index, yet it must give NoIndex,
    // while 0.5 upward does give index 0, the row numbered 1. At the far end, 8.0 downward and 7.0
    // upward meet at index 7.
    for (const Case& c : { Case { nan, true, false, ZData::NoIndex },
             Case { nan, false, true, ZData::NoIndex }, Case { infinity, true, false, ZData::NoIndex },
             Case { infinity, false, true, ZData::NoIndex }, Case { -infinity, true, false, ZData::NoIndex },
             Case { -1.0, true, false, ZData::NoIndex }, Case { -1.0, false, false, ZData::NoIndex },
             Case { -0.5, true, true, ZData::NoIndex }, Case { twoTo32 + 1.0, true, true, ZData::NoIndex },
             Case { twoTo32 + 1.0, true, false, ZData::NoIndex },
             Case { twoTo32 + 1.0, false, false, ZData::NoIndex },
             Case { twoTo63, true, false, ZData::NoIndex }, Case { twoTo63, false, true, ZData::NoIndex },
             Case { 8.0, true, true, ZData::NoIndex }, Case { 8.0, false, true, 7 },
             Case { 7.0, true, true, 7 }, Case { 7.0, false, true, 6 }, Case { 0.5, true, true, 0 } }) {
        EXPECT_EQ(rows.FindIndex(ZDataValue::MakeSet(c.value), c.upward, c.bounded), c.index)
            << c.value << " " << c.upward << " " << c.bounded;
    }
    // The size 2.0 would name a row, but an imaginary value is no row number.
    EXPECT_EQ(rows.FindIndex(ZDataValue::MakeImaginary(2.0), true, false), ZData::NoIndex);
}

// The data-set lookups hand out the one data set that CountDataSets counts, as long as the rows, and
// it keeps that length while the followed data change.
TEST_F(ZIndexMeasurementTest, TheDataSetLookupsAnswerTheOneDataSetOfTheRowCount)
{
    ZIndexMeasurement* index = MakeFollower();
    ASSERT_NE(index, nullptr);
    // Fetched while nothing is followed and kept to the end of the test, so later counts show the
    // same object changing length.
    ZDataSet* dataSet = index->GetDataSet(ZIndexMeasurement::IndexDataSetId());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_EQ(dataSet->GetID(), ZIndexMeasurement::IndexDataSetId());
    EXPECT_EQ(dataSet->GetDataGroup(), ZIndexMeasurement::IndexDataGroup);
    EXPECT_TRUE(dataSet->IsReadOnly());
    // Both sides are compared as interface pointers, because the address of a base part can differ
    // from that of the whole object.
    EXPECT_EQ(dataSet->GetMeasurement(), static_cast<ZData::IDataMeasurement*>(index));
    EXPECT_TRUE(index->MatchesToken(dataSet->GetToken()));
    EXPECT_EQ(dataSet->GetCount(), 0u);
    for (int32_t flags : { 1, 8, 13, 0x1001 }) {
        // A fresh list per pass, so an entry from earlier flags cannot hide an empty answer.
        QList<ZDataSet*> listed;
        index->GetDataSets(listed, flags);
        EXPECT_EQ(listed, QList<ZDataSet*> { dataSet }) << flags;
        EXPECT_EQ(index->CountDataSets(flags), listed.size()) << flags;
    }
    EXPECT_EQ(index->FindDataSet(ZIndexMeasurement::IndexDataGroup, int32_t(dataSet->GetDataGroupNumber())),
        dataSet);
    EXPECT_EQ(index->FindDataSet(ZIndexMeasurement::IndexDataGroup, 1), dataSet);
    EXPECT_EQ(index->FindDataSet(1, 1), nullptr);
    EXPECT_EQ(index->GetDataSet(QUuid::createUuid()), nullptr);

    // A constant alone: one row.
    const ZDataToken constant = Repository().CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    index->AddAssociation(constant);
    EXPECT_EQ(dataSet->GetCount(), 1u);

    FollowedMeasurement* source = Register(MakeSource(1007));
    const QUuid runId = QUuid::createUuid();
    ZDataSet* run = AddRun(*source, runId, 1, Series(0.0, 5));
    ZDataToken token = source->GetDataToken();
    token.SetDataSetID(runId);
    index->AddAssociation(token);
    uint32_t count = 10;
    QVector<ZDataValue> values;
    ASSERT_EQ(dataSet->GetValues(0, count, values), ZData::NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 1.0, 2.0, 3.0, 4.0, 5.0 }));
    ZDataValue row;
    ASSERT_EQ(dataSet->GetIndependentValue(4, row), ZData::NoError);
    EXPECT_EQ(row.GetValue(), 5.0);

    // Samples arriving in the followed run lengthen it; the followed source going shortens it.
    AppendTimes(*run, Series(5.0, 3));
    // The 5 rows and the 3 appended make 8, without associating the run again.
    EXPECT_EQ(dataSet->GetCount(), 8u);
    EXPECT_EQ(index->GetDataSet(ZIndexMeasurement::IndexDataSetId()), dataSet);
    ASSERT_TRUE(Repository().DeleteDataSource(source->GetEUID(), true));
    // The constant is still followed, so the count falls to its one row and reaches 0 when that
    // goes too.
    EXPECT_EQ(dataSet->GetCount(), 1u);
    index->RemoveAssociation(constant);
    EXPECT_EQ(dataSet->GetCount(), 0u);
}

TEST_F(ZIndexMeasurementTest, AFollowerShowsTheMastersNamesAndStartsWithTheDefaultSymbol)
{
    ZIndexMeasurement* master = Repository().GetMasterIndex();
    ZIndexMeasurement* follower = MakeFollower();
    EXPECT_TRUE(master->IsMaster());
    EXPECT_FALSE(follower->IsMaster());
    EXPECT_FALSE(follower->IsVisible());
    EXPECT_EQ(follower->GetMaster(), master);
    // Both get a name of their own, so reading "Sample" from the follower proves that its own
    // "Row" is passed over.
    follower->SetLongName("Row");
    master->SetLongName("Sample");
    EXPECT_EQ(follower->GetLongName(), "Sample");
    EXPECT_EQ(follower->GetDisplayLongName(), "Sample");
    EXPECT_EQ(master->GetLongName(), "Sample");
    // Its own data set still carries its own measurement name.
    EXPECT_EQ(follower->GetName(), follower->ZDataSource::GetMeasurementName());

    const ZDataSymbol& symbol = follower->GetSymbol();
    EXPECT_EQ(symbol, ZDataSymbol::DefaultSymbol());
    EXPECT_EQ(symbol.GetShape(), 6);
    EXPECT_EQ(symbol.GetSize(), ZDataSymbol::DefaultSize);
    EXPECT_EQ(master->GetSymbol(), ZDataSymbol::DefaultSymbol());
}

TEST_F(ZIndexMeasurementTest, TheMasterFollowsEveryRegisteredSourceAndHandsOutItsAdapter)
{
    ZIndexMeasurement* master = Repository().GetMasterIndex();
    ZData::IDataRead& rows = *master->GetDataRead(ZIndexMeasurement::IndexDataSetId());
    FollowedMeasurement* source = MakeSource();
    // The run exists before the source is registered, so the 0 rows below are not due to missing
    // data.
    AddRun(*source, QUuid::createUuid(), 1, Series(0.0, 4));
    Register(source);
    EXPECT_EQ(master->CountAssociations(), 1);
    EXPECT_EQ(rows.GetCount(), 0u) << "a registered source names no data set";
    // A constant made by the repository is followed, as is a single-value source registered.
    const ZDataToken made = Repository().CreateConstant("c", ZDataValue::MakeSet(3e8), true);
    EXPECT_EQ(rows.GetCount(), 1u);
    // Brings the count back to 0, so that the next row can come from nothing but the newly
    // registered source.
    master->RemoveAssociation(made);
    EXPECT_EQ(rows.GetCount(), 0u);
    Repository().AddDataSource(new ZExperimentalConstant(QUuid::createUuid(), true));
    EXPECT_EQ(rows.GetCount(), 1u);

    // The caller owns the adapter. The cast pointer below is a view into it and must not outlive
    // it.
    std::unique_ptr<ZDataAdapter> adapter(master->CreateDataSetAdapter(ZIndexMeasurement::IndexDataSetId()));
    auto* indexAdapter = dynamic_cast<ZIndexDataSetAdapter*>(adapter.get());
    ASSERT_NE(indexAdapter, nullptr);
    EXPECT_EQ(indexAdapter->GetCount(), 1u);
    EXPECT_EQ(master->CreateDataSetAdapter(QUuid::createUuid()), nullptr);
    EXPECT_EQ(master->GetDataRead(QUuid::createUuid()), nullptr);
    EXPECT_EQ(master->GetLastDataSetId(7), ZIndexMeasurement::IndexDataSetId());
    EXPECT_TRUE(master->GetLastDataSetId(1).isNull());
    ZDataToken token;
    token.SetEUID(master->GetEUID());
    token.SetDataSetID(ZIndexMeasurement::IndexDataSetId());
    EXPECT_TRUE(master->MatchesToken(token));
    EXPECT_FALSE(master->MatchesToken(master->GetDataToken()));
}

TEST_F(ZIndexMeasurementTest, ThePredefinedConstantsOfANewExperimentGiveTheMasterOneRow)
{
    // The test creates no constant itself, so the one row has to come from this definition through
    // Reset; the master is fetched after that call.
    Repository().AddConstantDefinitionWithUnit(
        1, QStringLiteral("g"), QStringLiteral("g"), ZDataValue::MakeSet(9.81), 0, 0);
    Repository().Reset();
    ZIndexMeasurement* master = Repository().GetMasterIndex();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetDataRead(ZIndexMeasurement::IndexDataSetId())->GetCount(), 1u);
}
} // namespace
