/*
 * Saves a bundle input to an XML element and loads it into a second bundle, to see that the
 * selection adapter in the input's chain comes back. The fixture registers one run of ten rows and
 * opens a selection scope; InputOf then gives a bundle its input, hands it the set id in mSetId
 * and lets the bundle enter the scope, in that order. SelectedRows reads the rows back through the
 * input, so its marks show whether the adapter works. A second test feeds in a rank that has to be
 * refused.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/bundles/TwoColumnTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
const QUuid BundleScope(QStringLiteral("{a4000000-0000-4000-8000-000000000001}"));

// The two-column test kind in a selection scope of its own, which it enters once its input is made:
// a bundle in a scope gives a new input the adapter of its scope itself.
class ScopedTestBundle : public TwoColumnTestBundle
{
public:
    ScopedTestBundle(const QUuid& scopeId, bool scoped)
        : mScopeId(scopeId)
    {
        mScopedSelections = scoped;
    }
    // Assigns the id and does nothing else, so the input already in the bundle gets no adapter
    // from entering.
    void EnterScope() { mSelectionScopeId = mScopeId; }

private:
    QUuid mScopeId;
};

class ZDataBundleSelectionAdapterTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        ZSelectionManager::Instance().CreateScope(BundleScope);
        WatchedMeasurement* source = Register(1007, "position");
        ZDataSet* run = source->Add(1);
        // Row number and second value agree: row 3 holds 0.3 and 3.
        for (int value = 0; value < 10; ++value)
            run->AppendValue(ZDataValue::MakeSet(value * 0.1), ZDataValue::MakeSet(value));
        mToken = source->GetDataToken();
        mToken.SetDataSetID(run->GetID());
    }
    // The input 0 of a bundle over the run, in the scope, with its selection set.
    ZDataInput& InputOf(ScopedTestBundle& bundle)
    {
        // EXPECT and not ASSERT, since a fatal assertion of gtest needs a function that returns
        // void. Index 0 means that the bundle had no input before.
        EXPECT_EQ(bundle.AddInput(mToken), 0);
        ZDataInput& input = *bundle.GetInputAt(0);
        input.SetSelectionSetID(mSetId);
        bundle.EnterScope();
        return input;
    }
    // One character per row, 'x' where the value carries the selection flag and '.' elsewhere.
    // With rows 3 to 5 selected the ten rows read "...xxx....".
    QString SelectedRows(ZDataInput& input)
    {
        uint32_t count = 10;
        QVector<ZDataValue> values;
        EXPECT_EQ(input.GetValues(0, count, values), uint32_t(ZData::NoError));
        QString marks;
        for (const ZDataValue& value : values)
            marks += value.HasFlags(ZData::AttributeSelection) ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    }

    ZDataToken mToken;
    // InputOf reads this, so a test that wants a real set has to assign it first. It stays null in
    // the rank test, which needs no selection.
    QUuid mSetId;
};
} // namespace

TEST_F(ZDataBundleSelectionAdapterTest, ASavedSelectionAdapterComesBackWithTheInputsSettings)
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    for (const bool scoped : { false, true }) {
        SCOPED_TRACE(scoped ? "scope mode" : "the input's own set");
        mSetId = manager.CreateSelectionSet(mToken, BundleScope);
        ZSelection rows(mSetId, mToken);
        // Both ends count, so 3 to 5 are three rows.
        rows.SetIndexRange(3, 5);
        manager.UpdateSelection(rows, false, false, ZSelectionSummary());

        ScopedTestBundle saved(BundleScope, scoped);
        ZDataInput& savedInput = InputOf(saved);
        // Handed to the input's chain below; the test itself does not delete it.
        auto* adapter = new ZSelectionAdapter(mSetId, savedInput.GetDataToken(), BundleScope);
        adapter->SetUseScope(scoped);
        savedInput.AddUpstreamAdapter(adapter);
        // Checked before saving, so that a wrong row pattern after loading points to the loading
        // and not to the adapter made here.
        ASSERT_EQ(SelectedRows(savedInput), QStringLiteral("...xxx...."));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("BundleInput"));
        document.appendChild(element);
        saved.SaveInput(0, element);
        // One element among those of the chain's other adapters, with the rank alone.
        QDomElement adapterElement;
        for (QDomElement child = element.firstChildElement(QStringLiteral("DataAdapter")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("DataAdapter"))) {
            if (child.attribute(QStringLiteral("DataAdapterType")) == QStringLiteral("1002"))
                adapterElement = child;
        }
        // Still null if no child had the type 1002.
        ASSERT_FALSE(adapterElement.isNull());
        // The two are the type and the rank. Set, scope, token and mode are not in the element, so
        // loading has to take them from the input and its bundle; the checks on the loaded adapter
        // compare each of them.
        EXPECT_EQ(adapterElement.attributes().count(), 2);
        EXPECT_EQ(adapterElement.attribute(ZDataAdapter::RankAttribute), QStringLiteral("10"));

        // A separate bundle over the same run and set. Its input starts without the adapter made
        // above, so what is found after loading came with the load.
        ScopedTestBundle loaded(BundleScope, scoped);
        ZDataInput& loadedInput = InputOf(loaded);
        loaded.LoadInput(0, element);
        auto* back
            = dynamic_cast<ZSelectionAdapter*>(loadedInput.FindInChain(ZDataAdapter::TypeSelection, true));
        // The cast gives null both when the chain has no such adapter and when the one found is of
        // another class; either ends the test before the pointer is used.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetRank(), ZSelectionAdapter::AdapterRank);
        EXPECT_EQ(back->GetSelectionSetID(), mSetId);
        EXPECT_EQ(back->GetScopeID(), BundleScope);
        EXPECT_TRUE(back->GetDataToken() == loadedInput.GetDataToken());
        EXPECT_EQ(back->GetUseScope(), scoped);
        EXPECT_TRUE(loadedInput.GetOwnerMark());
        EXPECT_EQ(SelectedRows(loadedInput), QStringLiteral("...xxx...."));

        // Loaded again, the chain keeps the one it has.
        loaded.LoadInput(0, element);
        int adapters = 0;
        // Walks the whole chain and counts, because FindInChain would answer the same for one
        // adapter as for two.
        for (ZDataAdapter* link = loadedInput.GetUpstream(); link; link = link->GetUpstream())
            adapters += link->GetAdapterType() == ZDataAdapter::TypeSelection ? 1 : 0;
        EXPECT_EQ(adapters, 1);
        // The next pass makes a new set for the same token in the same scope. Left in place, this
        // one would be a second set there and could mark the rows in its stead.
        manager.RemoveSelection(mSetId);
    }
}

TEST_F(ZDataBundleSelectionAdapterTest, ASavedRankTheChainCannotTakeIsRefused)
{
    ScopedTestBundle bundle(BundleScope, false);
    ZDataInput& input = InputOf(bundle);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("BundleInput"));
    document.appendChild(element);
    bundle.SaveInput(0, element);
    // Written by hand, as the input was given no selection adapter that saving could put out.
    QDomElement adapter = document.createElement(QStringLiteral("DataAdapter"));
    adapter.setAttribute(QStringLiteral("DataAdapterType"), 1002);
    // This is 2^32 - 1, the highest number that 32 unsigned bits hold, so there is no room for a
    // rank above it.
    adapter.setAttribute(ZDataAdapter::RankAttribute, QStringLiteral("4294967295"));
    element.appendChild(adapter);
    // Set up after the saving, right before the load whose message is looked for.
    LogCapture log;
    bundle.LoadInput(0, element);
    // A refusal has two sides: the chain stays without the adapter, and the log says why.
    EXPECT_EQ(input.FindInChain(ZDataAdapter::TypeSelection, true), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("refuses a saved selection adapter")));
}
