#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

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
    EXPECT_EQ(pane.GetMode(), 0);
    EXPECT_EQ(pane.GetCategory(), "Runs");
    EXPECT_FALSE(pane.IsEnabled());

    PropertyDataRendererAdapter run(&first, PropertyDataRendererAdapter::ModeRenderer, "Runs");
    EXPECT_TRUE(run.IsEnabled());
    run.SetRenderProperties(&second);
    EXPECT_EQ(run.GetRenderProperties(), &second);
    run.SetRenderProperties(nullptr);
    EXPECT_EQ(run.GetRenderProperties(), &second);
    run.SetShowDataPoints(false);
    EXPECT_FALSE(second.mShowDataPoints);
    EXPECT_TRUE(first.mShowDataPoints);
}

TEST(PropertyDataRendererAdapterTest, ReadsLineThicknessAsChoiceIndex)
{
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
        EXPECT_EQ(adapter.property("LineThickness").value<ZListType>().GetIndex(), c.index);
    }
}

TEST(PropertyDataRendererAdapterTest, WritesLineThicknessOnlyForAChoice)
{
    const struct
    {
        int index;
        int thickness;
        int hooks;
    } cases[] = { { 0, 1, 1 }, { 1, 2, 1 }, { 2, 3, 1 }, { -1, 2, 0 }, { 3, 2, 0 } };
    for (const auto& c : cases) {
        CountingRenderProperties properties;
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
    EXPECT_EQ(properties.mPointsChanged, 0);
    ASSERT_TRUE(adapter.setProperty("ShowDataPoints", false));
    EXPECT_FALSE(properties.mShowDataPoints);
    EXPECT_EQ(properties.mPointsChanged, 1);
    EXPECT_EQ(properties.mLinesChanged, 1);

    properties.mShowConnectingLines = true;
    EXPECT_TRUE(adapter.property("ShowConnectingLines").toBool());
    EXPECT_FALSE(adapter.GetShowDataPoints());
}
