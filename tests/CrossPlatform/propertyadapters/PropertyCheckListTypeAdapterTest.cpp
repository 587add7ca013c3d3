/*
 * Checks an adapter that offers a list of named ticks and its on/off state as two properties over
 * one shared choice object. Reads come from the choice, writes go back into it, and each write
 * emits the same change signal. The adapter must also work with no choice at all, and the last
 * test reads the row descriptions it gives to the property panel.
 */
#include "CrossPlatform/propertyadapters/PropertyCheckListTypeAdapter.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QSignalSpy>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

ZCheckListType ChecksOf(const QStringList& names, const QMap<int, bool>& checks)
{
    ZCheckListType list;
    list.mNames = names;
    list.mChecks = checks;
    return list;
}

} // namespace

// The display keeps its entry names; a write takes only the ticks, and every write is announced.
TEST(PropertyCheckListTypeAdapterTest, WritesTakeOnlyTheTicksAndAreAnnounced)
{
    ZCheckListWithStateType choice;
    choice.mNames = QStringList({ "Min", "Max", "Mean" });
    choice.mChecks = { { 0, true } };
    PropertyCheckListTypeAdapter adapter(&choice, "List", "Visible", "Statistics");
    QSignalSpy changed(&adapter, &PropertyCheckListTypeAdapter::SignalCheckListWithStateChanged);

    EXPECT_EQ(adapter.GetStatisticsList(), ChecksOf(choice.mNames, choice.mChecks));
    // setProperty() returns true only for a property declared with Q_PROPERTY, so the assertion
    // also covers the declaration and the conversion of the variant.
    ASSERT_TRUE(adapter.setProperty(
        "StatisticsList", QVariant::fromValue(ChecksOf({ "Other" }, { { 1, true }, { 2, true } }))));
    EXPECT_EQ(choice.mNames, QStringList({ "Min", "Max", "Mean" }));
    // The written ticks replace the old ones and are not merged: entry 0, ticked at the start, is
    // gone.
    EXPECT_EQ(choice.mChecks, (QMap<int, bool> { { 1, true }, { 2, true } }));
    ASSERT_TRUE(adapter.setProperty("StatisticsVisible", true));
    EXPECT_TRUE(choice.mState);
    EXPECT_TRUE(adapter.GetStatisticsVisible());
    EXPECT_EQ(changed.count(), 2);
}

TEST(PropertyCheckListTypeAdapterTest, WithoutAChoiceReadsEmptyAndStillAnnouncesEveryWrite)
{
    PropertyCheckListTypeAdapter adapter(nullptr, {}, {}, "Statistics");
    QSignalSpy changed(&adapter, &PropertyCheckListTypeAdapter::SignalCheckListWithStateChanged);
    EXPECT_FALSE(adapter.GetStatisticsVisible());
    EXPECT_TRUE(adapter.GetStatisticsList().mNames.isEmpty());
    EXPECT_TRUE(adapter.GetStatisticsList().mChecks.isEmpty());
    adapter.SetStatisticsVisible(true);
    // There is nowhere to store either write, yet both are announced, so listeners cannot take the
    // signal as proof of a change.
    adapter.SetStatisticsList(ChecksOf({ "Min" }, { { 0, true } }));
    EXPECT_EQ(changed.count(), 2);
}

TEST(PropertyCheckListTypeAdapterTest, RowsNameTheGivenTextsOrTheShippedOnes)
{
    // Has to come before the texts are fetched, as both the adapters and the expected values in
    // the table use them.
    UseEnglishNumberTexts();
    PropertyCheckListTypeAdapter named(nullptr, "Shown statistics", "Show them", "Statistics");
    PropertyCheckListTypeAdapter unnamed(nullptr, {}, {}, "Statistics");
    const struct
    {
        PropertyCheckListTypeAdapter* mAdapter;
        const char* mName;
        QString mDisplayName;
    } cases[] = {
        { &named, "StatisticsList", "Shown statistics" },
        { &named, "StatisticsVisible", "Show them" },
        { &unnamed, "StatisticsList", ZResourceManager::GetString(10138) },
        { &unnamed, "StatisticsVisible", ZResourceManager::GetString(10139) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const ZMetaDataAttributes meta = ZMetaDataAttributes::Read(c.mName, c.mAdapter->GetMetaData(c.mName));
        EXPECT_EQ(meta.Value("displayName"), c.mDisplayName);
        // For the unnamed adapter both sides of the comparison above come from the same text
        // lookup, so equality alone says little; this looks at the text itself.
        EXPECT_FALSE(meta.Value("displayName").startsWith("bad"));
        EXPECT_EQ(meta.Value("Category"), "Statistics");
        EXPECT_EQ(meta.Value("enabled"), "true");
        EXPECT_EQ(meta.Value("level"), "7");
        EXPECT_TRUE(meta.IsFacing(1));
    }
}
