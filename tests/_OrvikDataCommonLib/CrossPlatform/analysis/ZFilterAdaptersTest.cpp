/*
 * Runs values through chains of unit converters, offsets and selection marks, and checks that
 * reading, searching, writing back and saving agree. Values travel from the run or a scripted
 * upstream through each adapter in the order it was added, while keys and typed text go the other
 * way with the steps undone. Only set numbers are changed; unset and imaginary ones pass as they
 * are. The last two tests compare reading a whole block with reading its rows one at a time, since
 * blocks may have several steps made in one pass. Adapters linked by hand have to be unlinked
 * before they are destroyed.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"

#include <QDomDocument>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {
constexpr int32_t Metre = 1280;
constexpr int32_t Centimetre = 1281;

using FilterAdaptersTest = RepositoryTest;

std::unique_ptr<ZUnitConverterAdapter> Converter(int32_t source, int32_t target)
{
    auto converter = std::make_unique<ZUnitConverterAdapter>();
    converter->SetSourceUnit(source);
    converter->SetTargetUnit(target);
    // Kind 1 lets typed text be converted back; with kind 2, used further down, the text is
    // returned unchanged.
    converter->SetValueKind(1);
    return converter;
}
} // namespace

TEST_F(FilterAdaptersTest, AnInputShowsItsRunConvertedAndShiftedAndWritesTypedNumbersBack)
{
    WatchedMeasurement* source = Register(1007, QStringLiteral("position"));
    ZDataSet* run = source->Add(1);
    for (int i = 0; i < 100; ++i)
        run->AppendValue(ZDataValue::MakeSet(0.1 * i), ZDataValue::MakeSet(i));
    ZDataInput input(nullptr);
    input.SetDataConnection(source, run->GetID(), false);
    auto converter = Converter(Metre, Centimetre);
    // The input takes over the adapter, hence the release. The order matters: the converter comes
    // first, so the offset is added in centimetres.
    input.AddUpstreamAdapter(converter.release());
    input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));

    EXPECT_EQ(input.GetCount(), 100u);
    ZDataValue value;
    ASSERT_EQ(input.GetValue(3, value), uint32_t(ZData::NoError));
    // Row 3 holds 3 metres, which become 300 centimetres and then 310 with the offset. Adding the
    // offset first would give 1300.
    EXPECT_DOUBLE_EQ(value.GetValue(), 310.0);
    EXPECT_EQ(input.GetUnit(), Centimetre);

    ZDataAdapter* offset = input.FindInChain(ZDataAdapter::TypeOffset, true);
    // The adapter has to leave the chain before it is deleted, otherwise the chain would keep a
    // pointer to freed memory. From then on this test owns it.
    offset->RemoveFromChain();
    delete offset;
    ASSERT_EQ(input.SetVariantAt(3, ZDataValue(), QStringLiteral("4.5")), uint32_t(ZData::NoError));
    run->GetValue(3, value);
    // Typed text passes the converter backwards, so 4.5 centimetres are stored as 0.045 metres.
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.045);
}

TEST_F(FilterAdaptersTest, TheConverterChangesOnlyWhatItMust)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(5, 1.0, 0.1);
    // Rows 1 and 2 become an unset and an imaginary value, which have to come out in the same
    // state whatever the units are.
    upstream.mValues[1] = ZDataValue();
    upstream.mValues[2] = ZDataValue::MakeImaginary(2.0);
    struct Case
    {
        const char* mName;
        int32_t mSource;
        int32_t mTarget;
        double mRow4;
        QString mWritten;
    };
    const Case cases[] = {
        { "units unset", -1, -1, 4.0, "4.5" },
        { "units equal", Metre, Metre, 4.0, "4.5" },
        { "metre shown as centimetre", Metre, Centimetre, 400.0, "0.045" },
    };
    for (const Case& c : cases) {
        auto converter = Converter(c.mSource, c.mTarget);
        converter->SetUpstream(&upstream);
        uint32_t count = 5;
        QVector<ZDataValue> values;
        ASSERT_EQ(converter->GetValues(0, count, values), uint32_t(ZData::NoError)) << c.mName;
        // Row 4 holds 4, so it stays 4 when the units are unset or equal and becomes 400 when
        // shown in centimetres.
        EXPECT_DOUBLE_EQ(values.at(4).GetValue(), c.mRow4) << c.mName;
        EXPECT_TRUE(values.at(1).IsUnset()) << c.mName;
        EXPECT_TRUE(values.at(2).IsImaginary()) << c.mName;
        EXPECT_EQ(converter->ConvertTextBack(QStringLiteral("4.5")), c.mWritten) << c.mName;
        // Text that is no number cannot be converted and comes back as typed.
        EXPECT_EQ(converter->ConvertTextBack(QStringLiteral("abc")), QStringLiteral("abc")) << c.mName;
        // The upstream lives on the stack and is shared by all cases, so each converter lets go of
        // it before being destroyed.
        converter->SetUpstream(nullptr);
    }
    // Plain texts are never converted.
    auto texts = Converter(Metre, Centimetre);
    texts->SetValueKind(2);
    EXPECT_EQ(texts->ConvertTextBack(QStringLiteral("4.5")), QStringLiteral("4.5"));
    ZDataValue value;
    // Nothing was connected upstream here, so a read answers with an error code and a search with
    // NoIndex.
    EXPECT_EQ(texts->GetValue(0, value), uint32_t(ZData::NoDataConnection));
    EXPECT_EQ(texts->FindIndex(ZDataValue::MakeSet(1), true, true), ZData::NoIndex);
}

TEST_F(FilterAdaptersTest, TheOffsetShiftsSetValuesAndKeys)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(4, 1.0, 1.0);
    upstream.mValues[1] = ZDataValue();
    upstream.mValues[2] = ZDataValue::MakeImaginary(2.0);
    ZAdapterOffset offset(ZDataAdapter::TypeOffset3, 10.0);
    offset.SetUpstream(&upstream);

    uint32_t count = 10;
    QVector<ZDataValue> values;
    ASSERT_EQ(offset.GetValues(2, count, values), uint32_t(ZData::NoError));
    // Ten rows are asked for from row 2 of four, so the count is cut to the two that exist.
    ASSERT_EQ(count, 2u);
    EXPECT_TRUE(values.at(0).IsImaginary());
    // An imaginary value keeps its number: row 2 stays 2, while the set value in row 3 goes from 3
    // to 13.
    EXPECT_DOUBLE_EQ(values.at(0).GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(values.at(1).GetValue(), 13.0);
    ZDataValue value;
    ASSERT_EQ(offset.GetValue(1, value), uint32_t(ZData::NoError));
    EXPECT_TRUE(value.IsUnset());
    ASSERT_EQ(offset.GetLastValidValue(value), uint32_t(ZData::NoError));
    EXPECT_DOUBLE_EQ(value.GetValue(), 13.0);

    upstream.mKeys.clear();
    offset.GetIndexOf(ZDataValue::MakeSet(15));
    offset.FindIndex(ZDataValue::MakeSet(12), true, false);
    // A key is given in shifted values, so the offset is taken off before the search goes
    // upstream: 15 becomes 5 and 12 becomes 2. Passing it on unchanged would find the wrong row.
    EXPECT_EQ(upstream.mKeys, (QVector<double> { 5.0, 2.0 }));

    ZAdapterToken token;
    std::unique_ptr<ZDataAdapter> clone(offset.Clone());
    // The copy does not keep the third offset type of its original but becomes a plain offset; its
    // amount and rank are carried over.
    EXPECT_EQ(clone->GetAdapterType(), ZDataAdapter::TypeOffset);
    EXPECT_EQ(static_cast<ZAdapterOffset*>(clone.get())->GetOffset(), 10.0);
    EXPECT_EQ(clone->GetRank(), offset.GetRank());

    // Offsets from files that are no numbers to add leave the offset as it was.
    for (double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        offset.SetParameter1(QVariant(bad));
    EXPECT_EQ(offset.GetOffset(), 10.0);
    offset.SetUpstream(nullptr);
}

TEST_F(FilterAdaptersTest, SettingsSurviveSavingAndLoading)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
    auto converter = Converter(Metre, Centimetre);
    // Both adapters save into the same element, so their names there must not clash, and each has
    // to load only its own settings from it.
    converter->Save(element);
    ZAdapterOffset offset(ZDataAdapter::TypeOffset2, -2.5);
    offset.Save(element);

    ZUnitConverterAdapter loadedConverter;
    loadedConverter.Load(element);
    ZAdapterOffset loadedOffset;
    loadedOffset.Load(element);
    EXPECT_EQ(loadedConverter.GetSourceUnit(), Metre);
    EXPECT_EQ(loadedConverter.GetTargetUnit(), Centimetre);
    EXPECT_EQ(loadedOffset.GetOffset(), -2.5);
    EXPECT_EQ(loadedOffset.GetRank(), ZAdapterOffset::AdapterRank);
}

// Converters and offsets hand their steps up a block read and the block is changed in one pass; a chain
// with more steps than one pass takes makes the rest in passes of their own. Either way a block reads
// as its rows do one at a time, set-only blocks and blocks with other states alike.
TEST_F(FilterAdaptersTest, ABlockThroughConvertersAndOffsetsReadsAsItsRowsDo)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(200, 0.37, 0.1);
    const auto compare = [](ZDataAdapter& chain, const char* name) {
        uint32_t count = 200;
        QVector<ZDataValue> block;
        ASSERT_EQ(chain.GetValues(0, count, block), uint32_t(ZData::NoError)) << name;
        ASSERT_EQ(count, 200u) << name;
        for (uint32_t row = 0; row < count; ++row) {
            ZDataValue alone;
            ASSERT_EQ(chain.GetValue(row, alone), uint32_t(ZData::NoError)) << name;
            EXPECT_EQ(block.at(int(row)).GetAttribute(), alone.GetAttribute()) << name << " row " << row;
            // Compared exactly and not within a tolerance, so a pass that rounds differently from
            // the single steps shows up. That works because none of these rows holds NaN, which
            // would differ even from itself.
            EXPECT_EQ(block.at(int(row)).GetValue(), alone.GetValue()) << name << " row " << row;
        }
    };
    // A conversion from a unit other than the base unit divides; metre as centimetre only scales.
    auto fromOther = Converter(769, 771);
    auto toCentimetre = Converter(Metre, Centimetre);
    ZAdapterOffset first(ZDataAdapter::TypeOffset, 10.0);
    ZAdapterOffset second(ZDataAdapter::TypeOffset, -2.5);
    ZAdapterOffset third(ZDataAdapter::TypeOffset, 0.125);
    toCentimetre->SetUpstream(&upstream);
    first.SetUpstream(toCentimetre.get());
    compare(first, "one converter, one offset, set values only");
    // The same chain is read again with states the steps must leave alone, so a block can no
    // longer be treated as set numbers only.
    upstream.mValues[3] = ZDataValue();
    upstream.mValues[4] = ZDataValue::MakeImaginary(2.0);
    upstream.mValues[5] = ZDataValue(ZDataValue::StateText, 6.0);
    compare(first, "one converter, one offset, mixed values");
    // The chain now runs through the centimetre converter, the first offset, the other converter
    // and two more offsets, which makes the five steps.
    fromOther->SetUpstream(&first);
    second.SetUpstream(fromOther.get());
    third.SetUpstream(&second);
    compare(third, "five steps");
    // All links are cut before any of these local objects is destroyed, so none is left pointing
    // at one that is already gone.
    third.SetUpstream(nullptr);
    second.SetUpstream(nullptr);
    fromOther->SetUpstream(nullptr);
    first.SetUpstream(nullptr);
    toCentimetre->SetUpstream(nullptr);
}

// A run's block read through a converter, an offset and a selection adapter has the steps made as the
// data set reads its records and the marks after them: each row comes out as when read alone, set,
// unset, imaginary, text, NaN, excluded and -0 values alike, from the run's start and from inside it.
TEST_F(FilterAdaptersTest, ARunsBlockThroughConverterOffsetAndSelectionReadsAsItsRowsDo)
{
    WatchedMeasurement* source = Register(1007, QStringLiteral("position"));
    ZDataSet* run = source->Add(1);
    const QVector<ZDataValue> odd { ZDataValue(), ZDataValue::MakeImaginary(2.0),
        ZDataValue(ZDataValue::StateText, 6.0), ZDataValue::MakeSet(std::nan("")),
        ZDataValue(ZDataValue::StateSet | ZData::AttributeExclusion, 4.0), ZDataValue::MakeSet(-0.0),
        ZDataValue::MakeSet(-1e300) };
    // Every fifth row from row 2 takes the next odd value, 12 rows in all, so each of the seven
    // occurs at least once: row 2 is unset, row 7 imaginary, row 22 excluded, and row 37 starts
    // over with unset.
    for (int i = 0; i < 60; ++i)
        run->AppendValue(ZDataValue::MakeSet(0.1 * i),
            i % 5 == 2 ? odd.at((i / 5) % odd.size()) : ZDataValue::MakeSet(0.37 * i));
    QUuid exclusion;
    ASSERT_EQ(run->ExcludeRange(exclusion, 30, 33), uint32_t(ZData::NoError));
    const QUuid scope = QUuid::createUuid();
    // The manager is shared by the whole process, so it is dropped before and after the test to
    // keep selections from leaking between tests.
    ZSelectionManager::DestroyInstance();
    ZSelectionManager& manager = ZSelectionManager::Instance();
    manager.CreateScope(scope);
    {
        ZDataInput input(nullptr);
        input.SetDataConnection(source, run->GetID(), false);
        input.AddUpstreamAdapter(Converter(Metre, Centimetre).release());
        input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));
        // The set is made for the input's data token, so the connection has to be in place first.
        // The selection and the adapter then name the same set and token.
        const QUuid setId = manager.CreateSelectionSet(input.GetDataToken(), scope);
        ZSelection rows(setId, input.GetDataToken());
        rows.SetIndexRange(7, 41);
        manager.UpdateSelection(rows, false, false, ZSelectionSummary());
        input.AddUpstreamAdapter(new ZSelectionAdapter(setId, input.GetDataToken(), scope));

        // Starting at 13 makes the position in the block differ from the row number, which would
        // reveal marks placed by the wrong one of the two.
        for (const uint32_t first : { 0u, 13u }) {
            uint32_t count = 60 - first;
            QVector<ZDataValue> block;
            ASSERT_EQ(input.GetValues(first, count, block), uint32_t(ZData::NoError));
            ASSERT_EQ(count, 60 - first);
            // Of the 35 rows from 7 to 41, rows 7, 17, 22, 30 to 33 and 37 drop out, leaving 27 if
            // the text in row 12 counts. Read from row 13 there are 29 rows less seven, so 22.
            int selected = 0;
            for (uint32_t row = first; row < 60; ++row) {
                ZDataValue alone;
                ASSERT_EQ(input.GetValue(row, alone), uint32_t(ZData::NoError));
                const ZDataValue& read = block.at(int(row - first));
                const double a = alone.GetValue();
                const double b = read.GetValue();
                EXPECT_EQ(read.GetAttribute(), alone.GetAttribute()) << "row " << row;
                // Compares the bytes, because NaN never equals itself and an ordinary comparison
                // takes -0 for 0.
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "row " << row << ": " << a << " and " << b;
                selected += read.HasFlags(ZData::AttributeSelection) ? 1 : 0;
            }
            // Rows 7 to 41 without the unset, imaginary, NaN and excluded ones among them.
            EXPECT_GT(selected, 20) << first;
            EXPECT_LT(selected, 35) << first;
            // The chain's excluded runs, found from the stored marks, are the runs of the block read.
            ZIndexRanges shown;
            for (uint32_t row = first; row < 60; ++row) {
                if (!block.at(int(row - first)).HasFlags(ZData::AttributeExclusion))
                    continue;
                // A row right after the last run extends it, any other starts a new one. Here that
                // gives 22, 30 to 33 and 57 from either start.
                if (!shown.isEmpty() && shown.last().mLast + 1 == row)
                    shown.last().mLast = row;
                else
                    shown.append({ row, row });
            }
            EXPECT_GE(shown.size(), 2) << first;
            // The second argument of the call below is a number of rows, but the runs it returns
            // are counted from the start of the run, not of the block.
            ZIndexRanges runs;
            ASSERT_EQ(
                input.GetUpstream()->GetExcludedRuns(first, 60 - first, runs), uint32_t(ZData::NoError));
            EXPECT_EQ(runs, shown) << first;
        }
        ZDataValue shown;
        ASSERT_EQ(input.GetValue(10, shown), uint32_t(ZData::NoError));
        // Row 10 holds 3.7 metres, so it shows as 370 centimetres plus 10, and it lies inside the
        // selected range.
        EXPECT_DOUBLE_EQ(shown.GetValue(), 0.37 * 10 * 100 + 10);
        EXPECT_TRUE(shown.HasFlags(ZData::AttributeSelection));
        // The input lets go of the run and is destroyed at the end of this block, together with
        // its use of the selection manager, before the manager itself is dropped.
        input.SetDataConnection(nullptr, QUuid(), false);
    }
    ZSelectionManager::DestroyInstance();
}
