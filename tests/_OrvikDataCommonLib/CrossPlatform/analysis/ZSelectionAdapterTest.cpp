/*
 * Checks that a selection adapter at the end of an input's chain marks the values of selected
 * rows, using ten scripted rows and the process-wide selection manager. Rows are selected by an
 * update in the manager under the set's id, and the next read through the input must show them.
 * The adapter knows its set by id and asks at read time, so tests change selections between reads
 * without touching the chain. The fixture rebuilds the manager around each test, because its state
 * is shared by the whole process.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {
const QUuid AdapterScope(QStringLiteral("{a2000000-0000-4000-8000-000000000001}"));

// Gives one character per value in block order, so for a read from row 0 the position in the text
// is the row number.
QString SelectedRows(const QVector<ZDataValue>& values)
{
    QString marks;
    for (const ZDataValue& value : values)
        marks += value.HasFlags(ZData::AttributeSelection) ? QLatin1Char('x') : QLatin1Char('.');
    return marks;
}

// Ten scripted rows read through an input whose chain holds a selection adapter of the input's set.
class ZSelectionAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sets left in the single instance by an earlier test would count in the scope-mode
        // queries, so each test starts from a new one.
        ZSelectionManager::DestroyInstance();
        ZSelectionManager& manager = ZSelectionManager::Instance();
        manager.CreateScope(AdapterScope);
        mToken.SetEUID(QUuid::createUuid());
        mToken.SetDataSetID(QUuid::createUuid());
        mSetId = manager.CreateSelectionSet(mToken, AdapterScope);
        mRows.Fill(10, 1.0, 0.5);
        mInput = std::make_unique<ZDataInput>(nullptr);
        mInput->AddUpstreamAdapter(&mRows);
        // The chain owns the adapter, so the raw pointer has no delete of its own. It is added
        // after the rows, since it works on the flags they deliver.
        mAdapter = new ZSelectionAdapter(mSetId, mToken, AdapterScope);
        mInput->AddUpstreamAdapter(mAdapter);
    }
    void TearDown() override
    {
        // Resetting the input also ends the adapter it owns, while the manager holding their set
        // still exists; mAdapter must not be used after this.
        mInput.reset();
        ZSelectionManager::DestroyInstance();
    }
    // Replaces the rows of the selection filed under the id instead of adding to them: after 3 to
    // 5, a call with 8 to 9 leaves just 8 and 9 selected.
    void SelectRows(const QUuid& id, uint32_t lower, uint32_t upper)
    {
        ZSelection selection(id, mToken);
        selection.SetIndexRange(lower, upper);
        ZSelectionManager::Instance().UpdateSelection(selection, false, false, ZSelectionSummary());
    }
    QString ReadAll()
    {
        uint32_t count = 10;
        QVector<ZDataValue> values;
        EXPECT_EQ(mInput->GetValues(0, count, values), uint32_t(ZData::NoError));
        return SelectedRows(values);
    }

    ZDataToken mToken;
    QUuid mSetId;
    ScriptedUpstreamAdapter mRows;
    std::unique_ptr<ZDataInput> mInput;
    ZSelectionAdapter* mAdapter = nullptr;
};
} // namespace

TEST_F(ZSelectionAdapterTest, RowsOfTheInputsSetAreMarkedSelectedThroughTheChain)
{
    // Flags that came from upstream do not survive the adapter.
    for (ZDataValue& value : mRows.mValues)
        value.AddFlags(ZData::AttributeSelection);
    SelectRows(mSetId, 3, 5);
    EXPECT_EQ(ReadAll(), QStringLiteral("...xxx...."));

    // Reads of one value take other ways through the input than a block read, so each way has to
    // be shown to pass the adapter with the right row.
    struct Case
    {
        const char* mName;
        std::function<uint32_t(ZDataInput&, ZDataValue&)> mRead;
        bool mSelected;
    };
    // Rows 3 to 5 are selected here. Row 4, and row 5 found from the time 2.5, lie inside; row 6
    // and the last row, 9, lie outside. A mapped value belongs to no row, so it stays unmarked
    // whatever is selected.
    const Case cases[] = {
        { "row 4", [](ZDataInput& input, ZDataValue& out) { return input.GetValue(4, out); }, true },
        { "row 6", [](ZDataInput& input, ZDataValue& out) { return input.GetValue(6, out); }, false },
        { "the row of a time",
            [](ZDataInput& input, ZDataValue& out) {
                uint32_t row = 0;
                const uint32_t result = input.GetValueAt(ZDataValue::MakeSet(2.5), row, out);
                EXPECT_EQ(row, 5u);
                return result;
            },
            true },
        { "the last row", [](ZDataInput& input, ZDataValue& out) { return input.GetLastValue(out); }, false },
        { "a value of no row",
            [](ZDataInput& input, ZDataValue& out) { return input.MapValue(ZDataValue::MakeSet(4.0), out); },
            false },
    };
    for (const Case& c : cases) {
        ZDataValue value;
        ASSERT_EQ(c.mRead(*mInput, value), uint32_t(ZData::NoError)) << c.mName;
        EXPECT_EQ(value.HasFlags(ZData::AttributeSelection), c.mSelected) << c.mName;
    }

    // The last row was read unmarked above; reading it marked now shows that a change of selection
    // reaches a chain already in use.
    SelectRows(mSetId, 8, 9);
    ZDataValue last;
    ASSERT_EQ(mInput->GetLastValue(last), uint32_t(ZData::NoError));
    EXPECT_TRUE(last.HasFlags(ZData::AttributeSelection));
    EXPECT_EQ(ReadAll(), QStringLiteral("........xx"));
}

TEST_F(ZSelectionAdapterTest, WithoutItsSetNothingIsSelected)
{
    for (ZDataValue& value : mRows.mValues)
        value.AddFlags(ZData::AttributeSelection);
    // With the set gone the adapter still clears the flags put on upstream, so the result is ten
    // dots and not ten marks.
    ZSelectionManager::Instance().RemoveSelection(mSetId);
    EXPECT_EQ(ReadAll(), QStringLiteral(".........."));
    ZDataValue value;
    EXPECT_EQ(mInput->GetValue(2, value), uint32_t(ZData::NoError));
    EXPECT_FALSE(value.HasFlags(ZData::AttributeSelection));
    // A failed read is answered as it came, and marks nothing.
    EXPECT_EQ(mInput->GetValue(20, value), uint32_t(ZData::InvalidIndex));
}

TEST_F(ZSelectionAdapterTest, InScopeModeEverySetOfTheTokenCountsAndMarksAdd)
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    SelectRows(mSetId, 1, 2);
    SelectRows(manager.CreateSelectionSet(mToken, AdapterScope), 6, 7);
    // Same source but another data set. Its set covers all ten rows, so a lookup that ignored the
    // data set would mark everything.
    ZDataToken other = mToken;
    other.SetDataSetID(QUuid::createUuid());
    SelectRows(manager.CreateSelectionSet(other, AdapterScope), 0, 9);
    EXPECT_EQ(ReadAll(), QStringLiteral(".xx......."));
    // From here the rows 6 and 7 of the token's second set join rows 1 and 2 of the adapter's own.
    mAdapter->SetUseScope(true);
    EXPECT_EQ(ReadAll(), QStringLiteral(".xx...xx.."));
    ZDataValue value;
    ASSERT_EQ(mInput->GetValue(7, value), uint32_t(ZData::NoError));
    EXPECT_TRUE(value.HasFlags(ZData::AttributeSelection));
    // Additive: what came marked from upstream stays marked.
    mRows.mValues[9].AddFlags(ZData::AttributeSelection);
    EXPECT_EQ(ReadAll(), QStringLiteral(".xx...xx.x"));
}

TEST_F(ZSelectionAdapterTest, ItDescribesAndSavesItselfAsASelectionAdapter)
{
    EXPECT_EQ(mAdapter->GetAdapterType(), 1002);
    EXPECT_EQ(mAdapter->GetRank(), 10u);
    // Code that copies a chain has to cope with null here.
    EXPECT_EQ(mAdapter->Clone(), nullptr);
    EXPECT_TRUE(mAdapter->IsOwnedByChain());
    EXPECT_EQ(mAdapter->GetParameterCount(), 0);
    ZAdapterToken token;
    mAdapter->GetAdapterToken(token);
    EXPECT_EQ(token, ZAdapterToken(0, 1002, 10, QVariant(0.0), QVariant(0.0), QVariant()));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
    mAdapter->Save(element);
    // The rank is the one thing saved. Set id, token and scope are not in the element, so they
    // must be given to the constructor before Load.
    EXPECT_EQ(element.attributes().count(), 1);
    EXPECT_EQ(element.attribute(ZDataAdapter::RankAttribute), QStringLiteral("10"));
    ZSelectionAdapter loaded(mSetId, mToken, AdapterScope);
    // A new adapter already has rank 10, so a different number is needed to show that Load really
    // reads the attribute.
    element.setAttribute(ZDataAdapter::RankAttribute, 12);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetRank(), 12u);
}
