/*
 * Checks that the program's version equals the executable's file version, both as text and as
 * parsed numbers.
 */
#include "framework/core/version/ProgramVersion.h"
#include "framework/core/platform/PlatformUtilities.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, IsTheFileVersionSplitIntoFourNumbers)
{
    EXPECT_EQ(ProgramVersion.ToString(), GetExecutableFileVersion());
    EXPECT_EQ(ProgramVersion, ParseVersionText(GetExecutableFileVersion()));
}
