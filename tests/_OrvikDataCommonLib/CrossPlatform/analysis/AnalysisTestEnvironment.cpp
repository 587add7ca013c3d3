// The bundle inputs read typed numbers and show values with the number texts the program has after its
// start-up: the English ones of the shipped resources.
#include "tests/support/data/EnglishNumberTexts.h"

#include <gtest/gtest.h>

namespace {
class AnalysisTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { UseEnglishNumberTexts(); }
};

const auto* const gAnalysisEnvironment = ::testing::AddGlobalTestEnvironment(new AnalysisTestEnvironment);
} // namespace
