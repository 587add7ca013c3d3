/*
 * Checks that "RegistrationProbe" is among the registered names, though nothing here refers to its
 * registration.
 */
#include "tests/support/probe/ProbeRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(RegistrationLink, RegistrationMadeInUnreferencedLibraryObjectIsVisible)
{
    const auto& names = ProbeRegistry();
    EXPECT_NE(std::find(names.begin(), names.end(), "RegistrationProbe"), names.end());
}
