/*
 * Checks what a bundle answers when it is asked about one of its inputs, first for input numbers
 * it does not have and then for two connected runs. The fixture adds a run of 6 rows as input 0
 * and a run of 4 rows as input 1, and both tests rely on those counts. The first test turns the
 * answers into text, so that calls with different return types can share one table. The second
 * reads values, tokens and adapters, and removes the smoothing adapter it adds before it compares
 * again.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/BundleRunTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <functional>
#include <memory>

namespace {
class ZDataBundleInputQueriesTest : public BundleRunTest
{
protected:
    void SetUp() override
    {
        BundleRunTest::SetUp();
        mBundle->SetAllInputLocked(true);
        ASSERT_EQ(mBundle->AddInput(NewRun(6)), 0);
        ASSERT_EQ(mBundle->AddInput(NewRun(4)), 1);
    }
};
} // namespace

TEST_F(ZDataBundleInputQueriesTest, ABadInputNumberAnswersSixOrNothingAndTouchesNoInput)
{
    using Probe = std::function<QString(TwoColumnTestBundle&, int)>;
    const QString invalid = QString::number(ZData::InputIndexInvalid);
    // Status and output flag are joined into one string, so a case covers both. The flags start as
    // false: a "1" after the status can only have been written by the call, as the value range
    // check is expected to do.
    const std::pair<const char*, Probe> cases[] = {
        { "last value",
            [](TwoColumnTestBundle& b, int i) {
                ZDataValue v;
                return QString::number(b.GetInputLastValue(i, v));
            } },
        { "range empty",
            [](TwoColumnTestBundle& b, int i) {
                bool empty = false;
                return QString::number(b.IsInputRangeEmpty(i, 0, 2, empty)) + QString::number(empty);
            } },
        { "value range check",
            [](TwoColumnTestBundle& b, int i) {
                bool blocked = false;
                return QString::number(b.CheckValueRange(i, 0, 2, blocked)) + QString::number(blocked);
            } },
        { "clear rows",
            [](TwoColumnTestBundle& b, int i) { return QString::number(b.ClearInputRows(i, 0, 1)); } },
        { "statistics option",
            [](TwoColumnTestBundle& b, int i) { return QString::number(b.SetInputStatisticsOption(i, 1)); } },
        { "directly editable",
            [](TwoColumnTestBundle& b, int i) { return QString::number(b.IsInputDirectlyEditable(i)); } },
        { "time offset",
            [](TwoColumnTestBundle& b, int i) { return QString::number(b.GetInputTimeOffset(i)); } },
        { "resolved token",
            [](TwoColumnTestBundle& b, int i) {
                return b.GetInputTokenResolved(i, true).GetEUID().toString();
            } },
    };
    // Matched to the cases by position, so a new case needs its answer at the same place here.
    const QString expected[]
        = { invalid, invalid + "0", invalid + "1", invalid, invalid, "0", "0", QUuid().toString() };
    // With inputs 0 and 1 present, -1 lies below the range, 2 is the first number past it and 5 is
    // well beyond.
    for (int input : { -1, 2, 5 }) {
        for (size_t c = 0; c < std::size(cases); ++c) {
            SCOPED_TRACE(QStringLiteral("%1 of input %2").arg(cases[c].first).arg(input).toStdString());
            EXPECT_EQ(cases[c].second(*mBundle, input), expected[c]);
        }
    }
    // The clearing and option calls above must not have fallen through to a real input, so both
    // row counts are still those of the fixture.
    EXPECT_EQ(mBundle->GetInputCount(), 2);
    EXPECT_EQ(mBundle->GetInputAt(0)->GetCount(), 6u);
    EXPECT_EQ(mBundle->GetInputAt(1)->GetCount(), 4u);
}

TEST_F(ZDataBundleInputQueriesTest, QueriesAnswerFromTheInputAndItsChain)
{
    ZDataValue last;
    ASSERT_EQ(mBundle->GetInputLastValue(1, last), int(ZData::NoError));
    EXPECT_EQ(last.GetValue(), 3.0);
    // Input 0 with 6 rows outweighs input 1 with 4, whichever way the flag is set.
    EXPECT_EQ(mBundle->GetLargestInputCount(false), 6u);
    EXPECT_EQ(mBundle->GetLargestInputCount(true), 6u);
    // Starts as the opposite of the expected answer, so a call that leaves it alone fails the
    // test.
    bool empty = true;
    ASSERT_EQ(mBundle->IsInputRangeEmpty(0, 0, 3, empty), int(ZData::NoError));
    EXPECT_FALSE(empty);
    // Rows holding values may be removed; an empty span may not.
    bool blocked = true;
    ASSERT_EQ(mBundle->CheckValueRange(0, 0, 3, blocked), int(ZData::NoError));
    EXPECT_FALSE(blocked);
    // A first row of 1 with a last row of 0 spans nothing; the call reports the bad index and also
    // turns the flag back to true.
    EXPECT_EQ(mBundle->CheckValueRange(0, 1, 0, blocked), int(ZData::InvalidIndex));
    EXPECT_TRUE(blocked);
    EXPECT_EQ(mBundle->GetTokenOfInput(*mBundle->GetInputAt(0)).GetEUID(), mSource->GetEUID());
    EXPECT_EQ(mBundle->GetInputTokenResolved(1, true).GetDataSetID(), mBundle->GetInputAt(1)->GetDataSetID());

    // A smoothing adapter makes the input no longer directly editable.
    const bool editable = mBundle->IsInputDirectlyEditable(0);
    ASSERT_TRUE(mBundle->SetInputAdapter(
        0, ZAdapterSetting(ZAdapterSetting::ActionAdd, ZDataAdapter::TypeSmooth, 7u)));
    EXPECT_FALSE(mBundle->IsInputDirectlyEditable(0));
    ASSERT_TRUE(mBundle->SetInputAdapter(
        0, ZAdapterSetting(ZAdapterSetting::ActionRemove, ZDataAdapter::TypeSmooth)));
    // Compared with the answer noted before the adapter was added, so the test does not depend on
    // what a plain input answers.
    EXPECT_EQ(mBundle->IsInputDirectlyEditable(0), editable);

    // The token found takes the input's unit; a token of no input's source finds none.
    ZDataToken token = mBundle->GetInputToken(1);
    // A unit the input does not have, so the later match shows that the search wrote into the
    // token passed to it.
    token.SetUnitType(0x4242);
    EXPECT_EQ(mBundle->FindInputByToken(token), mBundle->GetInputAt(1));
    EXPECT_EQ(token.GetUnitType(), mBundle->GetInputUnit(1));
    // The random data set id matches no input, which leaves the source as the one thing to search
    // by.
    ZDataToken sourceOnly = mSource->GetDataToken();
    sourceOnly.SetDataSetID(QUuid::createUuid());
    EXPECT_EQ(mBundle->FindInputByToken(sourceOnly), mBundle->GetInputAt(0)) << "the first on that source";
    ZDataToken stranger;
    stranger.SetEUID(QUuid::createUuid());
    EXPECT_EQ(mBundle->FindInputByToken(stranger), nullptr);
}
