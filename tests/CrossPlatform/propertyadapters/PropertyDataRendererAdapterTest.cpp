/*
 * Checks that the adapter passes flags and list choices on to a set of render properties, calls
 * the matching change hook, and describes its rows to the panels. A write goes from a Qt property
 * or setter into a render member, with list choices translated from index to stored value on the
 * way in and back again on the way out. Tests read the members directly to see what arrived. The
 * resource texts are global state, so tests that compare or replace them load the English table
 * explicitly.
 */
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QBuffer>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Render properties that count the change hooks the adapter must call after each write.
class CountingRenderProperties : public ZDataRenderBasicProperties
{
public:
    void ShowDataPointsChanged() override { ++mPointsChanged; }
    void ShowConnectingLinesChanged() override { ++mLinesChanged; }
    void LineThicknessSettingChanged() override { ++mThicknessChanged; }
    int mPointsChanged = 0;
    int mLinesChanged = 0;
    int mThicknessChanged = 0;
};

// The names are left empty because the adapter goes by the index and supplies its own names when
// it is read.
ZListType ThicknessChoice(int index)
{
    return ZListType(index, {});
}

} // namespace

TEST(PropertyDataRendererAdapterTest, KeepsTargetModeAndCategory)
{
    CountingRenderProperties first;
    CountingRenderProperties second;
    PropertyDataRendererAdapter pane(&first, PropertyDataRendererAdapter::ModePlotAreaDefaults, "Runs");
    EXPECT_EQ(pane.GetRenderProperties(), &first);
    // The defaults mode has the numeric value 0. Adapters in this mode report themselves as not
    // enabled, and those in renderer mode as enabled.
    EXPECT_EQ(pane.GetMode(), 0);
    EXPECT_EQ(pane.GetCategory(), "Runs");
    EXPECT_FALSE(pane.IsEnabled());

    PropertyDataRendererAdapter run(&first, PropertyDataRendererAdapter::ModeRenderer, "Runs");
    EXPECT_TRUE(run.IsEnabled());
    run.SetRenderProperties(&second);
    EXPECT_EQ(run.GetRenderProperties(), &second);
    // A null target is ignored and the adapter keeps the one it has, so later writes still have
    // somewhere to go.
    run.SetRenderProperties(nullptr);
    EXPECT_EQ(run.GetRenderProperties(), &second);
    // The write must land in the new target alone; the first one still has its points switched on.
    run.SetShowDataPoints(false);
    EXPECT_FALSE(second.mShowDataPoints);
    EXPECT_TRUE(first.mShowDataPoints);
}

TEST(PropertyDataRendererAdapterTest, ReadsLineThicknessAsChoiceIndex)
{
    // The index is the thickness minus 1, so 3 reads as 2. Thicknesses that no item stands for,
    // here 0, 4 and -2, read as -1, meaning no selection, and are not moved to the nearest item.
    const struct
    {
        int thickness;
        int index;
    } cases[] = { { 1, 0 }, { 2, 1 }, { 3, 2 }, { 0, -1 }, { 4, -1 }, { -2, -1 } };
    for (const auto& c : cases) {
        CountingRenderProperties properties;
        properties.mLineThicknessSetting = c.thickness;
        PropertyDataRendererAdapter adapter(&properties, PropertyDataRendererAdapter::ModeRenderer, {});
        const ZListType read = adapter.GetLineThickness();
        EXPECT_EQ(read.GetIndex(), c.index) << "thickness " << c.thickness;
        EXPECT_EQ(read.GetNames().size(), 3);
        // The Qt property has to agree with the direct getter, since panels read through the
        // property.
        EXPECT_EQ(adapter.property("LineThickness").value<ZListType>().GetIndex(), c.index);
    }
}

TEST(PropertyDataRendererAdapterTest, WritesLineThicknessOnlyForAChoice)
{
    // An accepted index writes index plus 1 and calls the hook once. For -1 and 3 the thickness
    // stays at the starting 2 and no hook runs.
    const struct
    {
        int index;
        int thickness;
        int hooks;
    } cases[] = { { 0, 1, 1 }, { 1, 2, 1 }, { 2, 3, 1 }, { -1, 2, 0 }, { 3, 2, 0 } };
    for (const auto& c : cases) {
        CountingRenderProperties properties;
        // Starting at 2 means that the case with index 1 writes the value already stored. It still
        // expects one hook call, so the hook follows each accepted write and not just a change of
        // value.
        properties.mLineThicknessSetting = 2;
        PropertyDataRendererAdapter adapter(&properties, PropertyDataRendererAdapter::ModeRenderer, {});
        adapter.SetLineThickness(ThicknessChoice(c.index));
        EXPECT_EQ(properties.mLineThicknessSetting, c.thickness) << "index " << c.index;
        EXPECT_EQ(properties.mThicknessChanged, c.hooks) << "index " << c.index;
    }
}

TEST(PropertyDataRendererAdapterTest, FlagsGoToTheTargetFollowedByTheirHooks)
{
    CountingRenderProperties properties;
    PropertyDataRendererAdapter adapter(&properties, PropertyDataRendererAdapter::ModeRenderer, {});

    adapter.SetShowConnectingLines(false);
    EXPECT_FALSE(properties.mShowConnectingLines);
    EXPECT_EQ(properties.mLinesChanged, 1);
    // Each flag has its own hook, so writing one must leave the counter of the other alone.
    EXPECT_EQ(properties.mPointsChanged, 0);
    ASSERT_TRUE(adapter.setProperty("ShowDataPoints", false));
    EXPECT_FALSE(properties.mShowDataPoints);
    EXPECT_EQ(properties.mPointsChanged, 1);
    EXPECT_EQ(properties.mLinesChanged, 1);

    // Changes the target behind the adapter's back. The property must show true at once, which
    // proves that the flag is read from the target and not from a copy in the adapter.
    properties.mShowConnectingLines = true;
    EXPECT_TRUE(adapter.property("ShowConnectingLines").toBool());
    EXPECT_FALSE(adapter.GetShowDataPoints());
}

// The panels find the adapter's three properties through its metadata, in the category its creator
// gave, with the shipped texts; the pane's defaults are shown disabled with the help that says so.
TEST(PropertyDataRendererAdapterTest, DescribesItsPropertiesForThePanelsAndDialogs)
{
    UseEnglishNumberTexts();
    CountingRenderProperties properties;
    // Both adapters edit the same object under the same category, so the differences in their
    // metadata come from the mode.
    PropertyDataRendererAdapter run(&properties, PropertyDataRendererAdapter::ModeRenderer, "Runs");
    PropertyDataRendererAdapter pane(&properties, PropertyDataRendererAdapter::ModePlotAreaDefaults, "Runs");
    struct Case
    {
        const char* mName;
        int mDisplayName;
        int mToolTip;
        int mWhatsThis;
    };
    const Case cases[] = {
        { "ShowDataPoints", 11200, 11201, 11202 },
        { "ShowConnectingLines", 11212, 11213, 11214 },
        { "LineThickness", 11216, 11217, 11218 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const ZMetaDataAttributes shown = ZMetaDataAttributes::Read(c.mName, run.GetMetaData(c.mName));
        EXPECT_TRUE(shown.IsFacing(1));
        EXPECT_FALSE(shown.IsFacing(2));
        EXPECT_EQ(shown.Value("Category"), QStringLiteral("Runs"));
        EXPECT_EQ(shown.Value("displayName"), ZResourceManager::GetString(c.mDisplayName));
        // Two missing texts would compare as equal, so this makes sure that the lookup really
        // found one.
        EXPECT_FALSE(shown.Value("displayName").isEmpty());
        EXPECT_EQ(shown.Value("toolTip"), ZResourceManager::GetString(c.mToolTip));
        EXPECT_EQ(shown.Value("whatsThis"), ZResourceManager::GetString(c.mWhatsThis));
        EXPECT_EQ(shown.Value("enabled"), QStringLiteral("true"));

        const ZMetaDataAttributes defaults = ZMetaDataAttributes::Read(c.mName, pane.GetMetaData(c.mName));
        EXPECT_EQ(defaults.Value("enabled"), QStringLiteral("false"));
        // The defaults mode replaces the help of each row with one shared text but keeps the row's
        // own display name.
        EXPECT_EQ(defaults.Value("whatsThis"), ZResourceManager::GetString(13577));
        EXPECT_EQ(defaults.Value("displayName"), shown.Value("displayName"));
    }
    // A name the adapter does not have still gets the general attributes, the facing and the
    // category, but no display text.
    const ZMetaDataAttributes other = ZMetaDataAttributes::Read("Colour", run.GetMetaData("Colour"));
    EXPECT_TRUE(other.IsFacing(1));
    EXPECT_EQ(other.Value("Category"), QStringLiteral("Runs"));
    EXPECT_TRUE(other.Value("displayName").isEmpty());
    // The choices are the shipped thickness texts.
    EXPECT_EQ(run.GetLineThickness().GetNames(),
        QStringList({ ZResourceManager::GetString(11185), ZResourceManager::GetString(11186),
            ZResourceManager::GetString(11187) }));
}

namespace {

// A list property with the render member it edits.
struct ChoiceCase
{
    const char* mProperty;
    // A pointer to the member lets one loop write through the property and inspect the matching
    // field for each row of the table.
    int32_t ZDataRenderBasicProperties::*mMember;
    // The stored values in the order of the choices: the position is the index and the element is
    // what that index writes.
    QVector<int> mStored;
    // A value that is in none of the items, followed by the index it must read as.
    int mRejectedValue;
    int mRejectedIndex;
};

// Index 2 of DataSymbolSize writes 14 and index 2 of DataPointSize writes 8. An unknown symbol
// size such as 7 reads as index 0, whereas an unknown point size such as 5 reads as -1. A new
// choice has to be added here at its own position, because the number of names is compared with
// the number of values.
const ChoiceCase ChoiceCases[] = {
    { "DataSymbolSize", &ZDataRenderBasicProperties::mDataSymbolSize, { 10, 12, 14, 16 }, 7, 0 },
    { "DataPointSize", &ZDataRenderBasicProperties::mDataPointSize, { 4, 6, 8, 10 }, 5, -1 },
    { "DataPointStyle", &ZDataRenderBasicProperties::mDataPointAppearance, { 0, 1, 2 }, 3, -1 },
    { "LineThickness", &ZDataRenderBasicProperties::mLineThicknessSetting, { 1, 2, 3 }, 0, -1 },
    { "LineStyle", &ZDataRenderBasicProperties::mLineStyle, { 0, 1, 2, 3, 4, 5 }, 6, -1 },
};

// Each index writes its own value and reads back as itself; an index outside the items only moves the
// cache; a value that no item offers reads as none (the symbol size as the first).
void CheckEveryChoiceWritesItsOwnValue()
{
    for (const ChoiceCase& c : ChoiceCases) {
        SCOPED_TRACE(c.mProperty);
        CountingRenderProperties properties;
        PropertyDataRendererAdapter adapter(&properties, PropertyDataRendererAdapter::ModeRenderer, {});
        EXPECT_EQ(adapter.property(c.mProperty).value<ZListType>().GetNames().size(), c.mStored.size());
        for (int index = 0; index < c.mStored.size(); ++index) {
            ASSERT_TRUE(adapter.setProperty(c.mProperty, QVariant::fromValue(ZListType(index, {}))));
            EXPECT_EQ(properties.*c.mMember, c.mStored.at(index)) << "index " << index;
            EXPECT_EQ(adapter.property(c.mProperty).value<ZListType>().GetIndex(), index);
        }
        // The number of items is the first index past the end. The loop finished on the last item,
        // so that item's value must still be in the member.
        adapter.setProperty(c.mProperty, QVariant::fromValue(ZListType(c.mStored.size(), {})));
        EXPECT_EQ(properties.*c.mMember, c.mStored.last());
        // Written straight to the member, past the adapter, so the next read has to translate a
        // value that no choice could have stored.
        properties.*c.mMember = c.mRejectedValue;
        EXPECT_EQ(adapter.property(c.mProperty).value<ZListType>().GetIndex(), c.mRejectedIndex);
    }
}

} // namespace

TEST(PropertyDataRendererAdapterTest, EveryChoiceWritesItsOwnValue)
{
    UseEnglishNumberTexts();
    CheckEveryChoiceWritesItsOwnValue();
}

// A language whose table lacks the choice texts shows one text for every item; the items still write
// their own values, in whatever language the adapters were made.
TEST(PropertyDataRendererAdapterTest, ChoicesWithEqualTextsKeepTheirOwnValues)
{
    // A table with a single entry, in fields separated by tabs. The byte array has to outlive the
    // buffer, which reads from it without a copy.
    QByteArray table("STR_ONLY\t5\tOnly\n");
    QBuffer buffer(&table);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(buffer));
    {
        CountingRenderProperties properties;
        PropertyDataRendererAdapter adapter(&properties, PropertyDataRendererAdapter::ModeRenderer, {});
        const QStringList names = adapter.GetLineThickness().GetNames();
        ASSERT_EQ(names.size(), 3);
        // First and last item now share one text. If a write searched for the item by its text,
        // each choice would end up as the first one; the index is what keeps them apart.
        EXPECT_EQ(names.at(0), names.at(2));
    }
    CheckEveryChoiceWritesItsOwnValue();
    // Puts the English table back, so that later tests do not run with the single-entry one, and
    // then repeats the check under it.
    UseEnglishNumberTexts();
    CheckEveryChoiceWritesItsOwnValue();
}

TEST(PropertyDataRendererAdapterTest, DeclaresItsPropertiesInThePanelsOrder)
{
    CountingRenderProperties properties;
    PropertyDataRendererAdapter adapter(&properties, PropertyDataRendererAdapter::ModeRenderer, {});
    const QMetaObject* meta = adapter.metaObject();
    // The offset skips inherited properties, so 30 counts those the adapter declares itself.
    // Panels follow the declaration order, so the positions 0, 9 and 29 checked below fix the
    // start, a point in between and the end. Adding or moving a property changes these numbers.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), 30);
    EXPECT_STREQ(meta->property(meta->propertyOffset()).name(), "ShowDataSymbols");
    EXPECT_STREQ(meta->property(meta->propertyOffset() + 9).name(), "MasterOpacity");
    EXPECT_STREQ(
        meta->property(meta->propertyOffset() + 29).name(), "MinDataSourceIndependentErrorUncertainty");
    // The adapter's shared base shows nothing of its own; the controllers stop at QObject.
    EXPECT_EQ(meta->superClass()->propertyCount(), meta->superClass()->superClass()->propertyCount());
    // Built without a parent, so no other object deletes it; here it lives on the stack.
    EXPECT_EQ(adapter.parent(), nullptr);
}
