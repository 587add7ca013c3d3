/*
 * Pins EmptySelection to the default state of a selection: null ids, a default token, type None,
 * neither active nor internal, unset values, NoIndex for the four indices and no bundle, so that a
 * changed default or a changed shared object shows up here.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/EmptySelection.h"

#include <gtest/gtest.h>

TEST(EmptySelection, IsASelectionInItsDefaultState)
{
    EXPECT_TRUE(EmptySelection.GetSelectionID().isNull());
    EXPECT_TRUE(EmptySelection.GetDataToken() == ZDataToken());
    EXPECT_TRUE(EmptySelection.mParentID.isNull());
    EXPECT_FALSE(EmptySelection.IsActive());
    EXPECT_FALSE(EmptySelection.IsInternal());
    EXPECT_EQ(EmptySelection.mType, ZSelection::None);
    for (const ZDataValue* value : { &EmptySelection.mBeginValue, &EmptySelection.mEndValue,
             &EmptySelection.mLowerValue, &EmptySelection.mUpperValue })
        EXPECT_TRUE(value->IsUnset());
    for (uint32_t index : { EmptySelection.mBeginIndex, EmptySelection.mEndIndex, EmptySelection.mLowerIndex,
             EmptySelection.mUpperIndex })
        EXPECT_EQ(index, ZSelection::NoIndex);
    EXPECT_EQ(EmptySelection.mBundle, nullptr);
}
