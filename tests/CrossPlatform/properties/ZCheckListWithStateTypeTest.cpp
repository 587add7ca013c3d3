/*
 * Fixes what a fresh check list holds and which of its parts its comparison looks at, by changing
 * one part at a time and comparing the result with another fresh value.
 */
#include "CrossPlatform/properties/ZCheckListWithStateType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CheckListWithStateType, StartsEmptyWithNoIndex)
{
    const ZCheckListWithStateType list;
    EXPECT_TRUE(list.mNames.isEmpty());
    EXPECT_TRUE(list.mChecks.isEmpty());
    EXPECT_FALSE(list.mState);
    EXPECT_EQ(list.mIndex, -1);
}

TEST(CheckListWithStateType, EveryPartButTheLastIndexTakesPartInEquality)
{
    const std::function<void(ZCheckListWithStateType&)> changes[] = {
        [](ZCheckListWithStateType& list) { list.mNames << QStringLiteral("Linear"); },
        [](ZCheckListWithStateType& list) { list.mChecks.insert(0, false); },
        [](ZCheckListWithStateType& list) { list.mState = true; },
    };
    for (size_t index = 0; index < std::size(changes); ++index) {
        SCOPED_TRACE(index);
        ZCheckListWithStateType changed;
        changes[index](changed);
        EXPECT_NE(changed, ZCheckListWithStateType());
        ZCheckListWithStateType copy = changed;
        EXPECT_EQ(copy, changed);
    }
    // An index moved from -1 to 0 leaves the two values equal, so a comparison alone can't tell a
    // caller that mIndex has changed.
    ZCheckListWithStateType toggled;
    toggled.mIndex = 0;
    EXPECT_EQ(toggled, ZCheckListWithStateType());
}

} // namespace
