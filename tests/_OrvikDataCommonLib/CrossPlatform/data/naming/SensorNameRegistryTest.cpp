/*
 * Checks that the registry holds a name once, compares it exactly, and forgets it on removal or
 * clearing. The instance is shared by the whole process, so the test clears it before and after
 * use.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"

#include <gtest/gtest.h>

TEST(SensorNameRegistryTest, AddsOnceRemovesExactlyAndClears)
{
    SensorNameRegistry& registry = SensorNameRegistry::Instance();
    registry.Clear();
    registry.Add("Force");
    registry.Add("Force");
    EXPECT_TRUE(registry.Contains("Force"));
    EXPECT_FALSE(registry.Contains("force"));
    EXPECT_FALSE(registry.Contains("Force "));

    registry.Remove("Force");
    EXPECT_FALSE(registry.Contains("Force")) << "a name added twice is held once";
    registry.Remove("Force");

    registry.Add("Motion");
    EXPECT_EQ(&registry, &SensorNameRegistry::Instance());
    registry.Clear();
    EXPECT_FALSE(registry.Contains("Motion"));
}
