/*
 * Checks the adapter that edits which parts of a data label are shown: name, symbol, units and,
 * where there is a second selector, the run. An option set on the adapter reaches the selector and
 * also the data source if one was given, and marks the label as customised. Restoring the defaults
 * reverses this as one command on the main undo stack. The fixture supplies a source in the
 * repository and two selectors, which the tests combine in two ways: selector with source, or run
 * selector with selector.
 */
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/CrossPlatform/propertyadapters/AdapterUndoStackTest.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A snapshot of the label options and the customised mark, so a test can compare the whole state
// at once and see when one option changes by mistake.
struct Label
{
    int mConvention;
    bool mSymbol;
    bool mUnits;
    bool mCustomized;
    bool operator==(const Label& other) const
    {
        return mConvention == other.mConvention && mSymbol == other.mSymbol && mUnits == other.mUnits
            && mCustomized == other.mCustomized;
    }
};

// Lets the test framework print both labels when a comparison fails. It stands in the same
// namespace as the type, which is how the framework finds it.
std::ostream& operator<<(std::ostream& out, const Label& label)
{
    return out << "convention " << label.mConvention << " symbol " << label.mSymbol << " units "
               << label.mUnits << " customized " << label.mCustomized;
}

Label LabelOf(const ZDataSelector& selector)
{
    // The values fill the struct by position, so their order has to follow the order of its
    // fields.
    return { selector.GetShowName(), selector.GetShowMeasurementSymbol(), selector.AreUnitsVisible(),
        selector.IsUserModified() };
}

class DataSelectorLabel : public AdapterRepositoryTest
{
protected:
    void SetUp() override
    {
        AdapterRepositoryTest::SetUp();
        mSource = AddSource();
    }
    void TearDown() override
    {
        // Both selectors are released before the base class tears down. Left to the fixture's
        // destructor they would live on until after that step.
        mSelector.reset();
        mRunSelector.reset();
        AdapterRepositoryTest::TearDown();
    }
    // Creates a further source and hands it to the repository. The tests keep just the plain
    // pointer and never delete it.
    static TestDataMeasurement* AddSource()
    {
        auto* source = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(source);
        return source;
    }
    static QString Row(PropertyDataSelectorAdapter& adapter, const QString& name, const char* attribute)
    {
        return ZMetaDataAttributes::Read(name, adapter.GetMetaData(name)).Value(attribute);
    }

    TestDataMeasurement* mSource = nullptr;
    std::unique_ptr<ZDataSelector> mSelector = std::make_unique<ZDataSelector>();
    std::unique_ptr<ZDataSelector> mRunSelector = std::make_unique<ZDataSelector>();
};

} // namespace

TEST_F(DataSelectorLabel, UnitsSwitchedOffOnThePanelReachSelectorAndSourceAndMarkTheSourceOnce)
{
    // Units start switched on, so that switching them off is a real change.
    mSource->SetShowUnits(true);
    // The count is taken before the adapter exists, and the adapter is held by pointer so that the
    // test can end its life and look at the count again.
    const int start = mSource->GetUseCount();
    auto adapter = std::make_unique<PropertyDataSelectorAdapter>(mSelector.get(), mSource, true);
    QList<ZData::IDataSource*> units;
    QObject::connect(adapter.get(), &PropertyDataSelectorAdapter::UnitsVisibleSignal,
        [&units](ZData::IDataSource* source) { units.append(source); });

    ASSERT_TRUE(adapter->setProperty("ShowUnits", false));
    EXPECT_FALSE(mSelector->GetShowUnits());
    EXPECT_FALSE(mSource->GetShowUnits());
    EXPECT_FALSE(adapter->GetShowUnits());
    EXPECT_TRUE(mSelector->IsUserModified());
    ASSERT_EQ(units.count(), 1);
    EXPECT_EQ(units[0], mSource);
    // A second change to the same source. The use count must not rise again, so it stands at start
    // + 1 after two edits and not at start + 2.
    adapter->SetShowMeasurementSymbol(true);
    EXPECT_TRUE(mSource->GetShowMeasurementSymbol());
    EXPECT_EQ(mSource->GetUseCount(), start + 1);
    // Destroying the adapter gives back the one use it had taken.
    adapter.reset();
    EXPECT_EQ(mSource->GetUseCount(), start);
}

// Restoring is one undo step that also clears the customised marks; undoing brings back the options
// and the marks, so that the defaults can be restored again.
TEST_F(DataSelectorLabel, RestoreDefaultsUndoesToTheCustomisedLabelAndWorksAgain)
{
    mSource->SetShowUnits(true);
    PropertyDataSelectorAdapter adapter(mSelector.get(), mSource, true);
    QSignalSpy refreshed(&adapter, &PropertyAdapter::UpdateProperties);
    adapter.SetShowName(ZListType(4, {}));
    adapter.SetShowMeasurementSymbol(true);
    adapter.SetShowUnits(false);
    // Convention 4, symbol shown, units hidden and marked as customised: the sum of the three
    // setter calls above.
    const Label custom { 4, true, false, true };
    ASSERT_EQ(LabelOf(*mSelector), custom);

    adapter.SlotRestoreDefaults();
    // Back to convention 2 without the symbol and with units, and the customised mark is gone. The
    // checks below make sure that the source follows the selector.
    EXPECT_EQ(LabelOf(*mSelector), (Label { 2, false, true, false }));
    EXPECT_TRUE(mSource->GetShowUnits());
    EXPECT_FALSE(mSource->GetShowMeasurementSymbol());
    ASSERT_EQ(refreshed.count(), 1);
    // One refresh covers the whole restore. Its argument is false because the values change but
    // the metadata does not.
    EXPECT_FALSE(refreshed[0][0].toBool());
    // The three setter calls before the restore added nothing to the stack, so the restore is its
    // single command.
    ASSERT_EQ(MainStack()->count(), 1);

    MainStack()->undo();
    EXPECT_EQ(LabelOf(*mSelector), custom);
    EXPECT_FALSE(mSource->GetShowUnits());
    EXPECT_TRUE(mSource->GetShowMeasurementSymbol());

    adapter.SlotRestoreDefaults();
    EXPECT_EQ(LabelOf(*mSelector), (Label { 2, false, true, false }));
    // Pushing after an undo discards the undone command, so the stack holds one command again and
    // not two. Index 1 shows that this command is applied.
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->index(), 1);
}

TEST_F(DataSelectorLabel, PressingRestoreOnAnUncustomisedLabelPushesNothing)
{
    // Here the first argument is the run selector, so the adapter manages two selectors and has no
    // data source.
    PropertyDataSelectorAdapter adapter(mRunSelector.get(), mSelector.get());
    const QMetaProperty restore
        = adapter.metaObject()->property(adapter.metaObject()->indexOfProperty("RestoreDefaults"));
    // The row is a button, and a press is the notify signal of its property. Invoking it through
    // the meta object takes the same path as a panel that knows just the property name.
    ASSERT_TRUE(restore.notifySignal().invoke(&adapter));
    EXPECT_EQ(MainStack()->count(), 0);
    // A run option alone customises the label: the press now restores both selectors.
    adapter.SetShowRunName(false);
    // The mark is on the run selector, and the restore has to look at both selectors to find it.
    EXPECT_TRUE(mRunSelector->IsUserModified());
    ASSERT_TRUE(restore.notifySignal().invoke(&adapter));
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_TRUE(mRunSelector->GetShowRunName());
    EXPECT_FALSE(mRunSelector->IsUserModified());
    // The undo brings back the customised mark as well as the option. Without the mark the next
    // press would find nothing to restore.
    MainStack()->undo();
    EXPECT_FALSE(mRunSelector->GetShowRunName());
    EXPECT_TRUE(mRunSelector->IsUserModified());
}

TEST_F(DataSelectorLabel, APickedMeasurementGivesItsDefaultsOnlyToAnUncustomisedSelector)
{
    // Differs from the starting defaults in all three options, so any default taken from it can be
    // recognised.
    TestDataMeasurement* picked = AddSource();
    picked->SetShowMeasurementSymbol(true);
    picked->SetShowUnits(false);
    picked->SetNamingConvention(3);
    ZDataToken token = picked->GetDataToken();
    PropertyDataSelectorAdapter adapter(mRunSelector.get(), mSelector.get());

    mSelector->SetUserModified(true);
    // Emits the selector's own signal in place of a user's pick. The selector is marked as
    // customised, so the adapter's defaults stay at convention 2 without the symbol.
    emit mSelector->UserRequestMeasurementChange(mSelector.get(), token);
    EXPECT_EQ(adapter.GetDefaults().mNamingConvention, 2);
    EXPECT_FALSE(adapter.GetDefaults().mMeasurementSymbol);

    // The same pick with the mark removed. Now the defaults take over convention 3, the symbol and
    // the hidden units from the source.
    mSelector->SetUserModified(false);
    emit mSelector->UserRequestMeasurementChange(mSelector.get(), token);
    EXPECT_EQ(adapter.GetDefaults().mNamingConvention, 3);
    EXPECT_TRUE(adapter.GetDefaults().mMeasurementSymbol);
    EXPECT_FALSE(adapter.GetDefaults().mUnits);
}

TEST_F(DataSelectorLabel, AConventionChangedElsewhereRefreshesTheNameRow)
{
    mSelector->SetShowName(1);
    PropertyDataSelectorAdapter adapter(mRunSelector.get(), mSelector.get());
    RowRefreshRecorder refreshes(adapter);
    EXPECT_EQ(adapter.GetShowName().GetIndex(), 1);
    EXPECT_EQ(adapter.GetShowName().GetNames().size(), 5);
    // Changed on the selector itself and not through the adapter, which has to notice it and ask
    // for the row to be refreshed.
    mSelector->SetShowName(0);
    EXPECT_EQ(adapter.GetShowName().GetIndex(), 0);
    ASSERT_EQ(refreshes.mRefreshes.size(), 1);
    EXPECT_EQ(refreshes.mRefreshes[0].mProperty, QByteArray("ShowName"));
    // The list of names is unchanged, so the value is refreshed without the metadata.
    EXPECT_FALSE(refreshes.mRefreshes[0].mUpdateMetaData);
}

TEST_F(DataSelectorLabel, RowTextsFollowTheRunSelector)
{
    PropertyDataSelectorAdapter withRuns(mRunSelector.get(), mSelector.get());
    // This adapter has a source but no run selector, which is the case where the run rows have no
    // text.
    PropertyDataSelectorAdapter panel(mSelector.get(), mSource, true);
    const struct
    {
        PropertyDataSelectorAdapter* mAdapter;
        const char* mName;
        int mDisplayName;
        int mToolTip;
        int mWhatsThis;
    } rows[] = {
        { &withRuns, "ShowName", 10688, 10689, 10690 },
        { &withRuns, "ShowUnits", 10708, 10709, 10710 },
        { &withRuns, "RestoreDefaults", 11955, 11956, 11957 },
        // The unbound run selector keeps no runs.
        { &withRuns, "ShowRunName", 12747, 12747, 12749 },
        { &withRuns, "ShowRunSymbol", 12748, 12748, 12750 },
    };
    // Display text, tool tip and help are looked up separately. The two run rows use one text for
    // both display and tool tip, so their first two numbers are equal.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mName);
        EXPECT_EQ(
            Row(*row.mAdapter, row.mName, "displayName"), ZResourceManager::GetString(row.mDisplayName));
        EXPECT_EQ(Row(*row.mAdapter, row.mName, "toolTip"), ZResourceManager::GetString(row.mToolTip));
        EXPECT_EQ(Row(*row.mAdapter, row.mName, "whatsThis"), ZResourceManager::GetString(row.mWhatsThis));
        EXPECT_EQ(Row(*row.mAdapter, row.mName, "facing"), "1");
        EXPECT_EQ(Row(*row.mAdapter, row.mName, "Category"), ZResourceManager::GetString(11005));
    }
    EXPECT_EQ(Row(withRuns, "RestoreDefaults", "showDisplayName"), "true");
    // Without a run selector the run row loses its text but keeps the category, and the two
    // getters below answer false instead of reading a selector that is not there.
    EXPECT_EQ(Row(panel, "ShowRunName", "displayName"), "");
    EXPECT_EQ(Row(panel, "ShowRunName", "Category"), ZResourceManager::GetString(11005));
    EXPECT_FALSE(panel.GetShowRunName());
    EXPECT_FALSE(panel.GetShowRunSymbol());
}
