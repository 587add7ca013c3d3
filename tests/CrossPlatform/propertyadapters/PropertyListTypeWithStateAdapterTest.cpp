/*
 * Checks an adapter that presents a ZListWithStateType, a list choice with a flag, as two editable
 * rows. The adapter holds its own cached copy: an edit updates the cache, then the value if there
 * is one, and emits a signal. Changes made directly to the value reach the cache when metadata is
 * next requested.
 */
#include "CrossPlatform/propertyadapters/PropertyListTypeWithStateAdapter.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QSignalSpy>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

const QStringList StatisticTexts { "Mean", "Min", "Max" };

QString RowText(PropertyListTypeWithStateAdapter& adapter, const QString& name, const char* attribute)
{
    return ZMetaDataAttributes::Read(name, adapter.GetMetaData(name)).Value(attribute);
}

} // namespace

TEST(PropertyListTypeWithStateAdapterTest, AChangeIsCopiedIntoTheValueAndAnnouncedOnce)
{
    ZListWithStateType value(1, StatisticTexts, true);
    PropertyListTypeWithStateAdapter adapter(&value, "Statistic", "Show", "Digits");
    QSignalSpy changed(&adapter, &PropertyListTypeWithStateAdapter::SignalListWithStateChanged);

    EXPECT_EQ(adapter.property("Statistic").value<ZListType>(), ZListType(1, StatisticTexts));
    // The same index, and the same flag, are no change.
    ASSERT_TRUE(adapter.setProperty("Statistic", QVariant::fromValue(ZListType(1, { "other" }))));
    adapter.SetVisible(true);
    EXPECT_EQ(changed.count(), 0);

    // Only the index is taken over; the names passed in are ignored, so the value keeps its own
    // three texts.
    adapter.SetStatistic(ZListType(2, { "other" }));
    EXPECT_EQ(value.GetIndex(), 2);
    EXPECT_EQ(value.GetNames(), StatisticTexts);
    adapter.SetVisible(false);
    EXPECT_FALSE(value.mState);
    EXPECT_EQ(value.GetIndex(), 2);
    EXPECT_EQ(changed.count(), 2);
}

TEST(PropertyListTypeWithStateAdapterTest, TheOwnersOwnChangesShowAtTheNextMetadataRequest)
{
    ZListWithStateType value(0, StatisticTexts, false);
    PropertyListTypeWithStateAdapter adapter(&value, "Statistic", "Show", "Digits");
    value.SetIndex(2);
    value.mState = true;
    // Still the index cached at construction, although the value already says 2. The metadata
    // request below is what refreshes it.
    EXPECT_EQ(adapter.GetStatistic().GetIndex(), 0);
    adapter.GetMetaData("Statistic");
    EXPECT_EQ(adapter.GetStatistic().GetIndex(), 2);
    EXPECT_TRUE(adapter.GetVisible());
}

TEST(PropertyListTypeWithStateAdapterTest, WithoutAValueTheCacheChangesButNothingIsAnnounced)
{
    // With a null value the choice starts at -1, meaning nothing is selected, and edits live in
    // the cache alone.
    PropertyListTypeWithStateAdapter adapter(nullptr, {}, {}, "Digits");
    QSignalSpy changed(&adapter, &PropertyListTypeWithStateAdapter::SignalListWithStateChanged);
    EXPECT_EQ(adapter.GetStatistic().GetIndex(), -1);
    adapter.SetStatistic(ZListType(1, {}));
    adapter.SetVisible(true);
    EXPECT_EQ(adapter.GetStatistic().GetIndex(), 1);
    EXPECT_TRUE(adapter.GetVisible());
    EXPECT_EQ(changed.count(), 0);
}

TEST(PropertyListTypeWithStateAdapterTest, RowsCarryTheGivenOrShippedNamesAndTheCategory)
{
    UseEnglishNumberTexts();
    PropertyListTypeWithStateAdapter named(nullptr, "Shown statistic", "Show it", "Digits");
    PropertyListTypeWithStateAdapter unnamed(nullptr, {}, {}, "Digits");
    // Empty names passed to the constructor fall back to resource texts. The last case is a row
    // the adapter does not know: it has no display name, but the category, level and enabled state
    // are the same as for the others.
    const struct
    {
        PropertyListTypeWithStateAdapter* mAdapter;
        const char* mName;
        QString mDisplayName;
    } cases[] = {
        { &named, "Statistic", "Shown statistic" },
        { &named, "Visible", "Show it" },
        { &unnamed, "Statistic", ZResourceManager::GetString(10138) },
        { &unnamed, "Visible", ZResourceManager::GetString(10139) },
        { &named, "Other", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(RowText(*c.mAdapter, c.mName, "displayName"), c.mDisplayName);
        EXPECT_EQ(RowText(*c.mAdapter, c.mName, "Category"), "Digits");
        EXPECT_EQ(RowText(*c.mAdapter, c.mName, "level"), "7");
        EXPECT_EQ(RowText(*c.mAdapter, c.mName, "enabled"), "true");
    }
}
