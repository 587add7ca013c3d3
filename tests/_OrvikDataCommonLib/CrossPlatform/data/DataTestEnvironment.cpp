// Every test of the data model runs with the English number texts of the shipped resources, as the
// program does after its start-up.
#include "tests/support/data/EnglishNumberTexts.h"

#include <gtest/gtest.h>

namespace {
class DataTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { UseEnglishNumberTexts(); }
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new DataTestEnvironment);
} // namespace
