// The repository's tests read and write number texts as the program does after its start-up.
#include "tests/support/data/EnglishNumberTexts.h"

#include <gtest/gtest.h>

namespace {
class RepositoryTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { UseEnglishNumberTexts(); }
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new RepositoryTestEnvironment);
} // namespace
