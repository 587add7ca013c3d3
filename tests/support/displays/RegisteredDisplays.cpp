// Linked into test programs that make displays by class name without the application object: the
// displays are registered before the first case, as the application's start-up registers them.
#include "CrossPlatform/displays/RegisterDisplays.h"

#include <gtest/gtest.h>

namespace {

class RegisteredDisplays : public ::testing::Environment
{
public:
    void SetUp() override { RegisterDisplays(); }
};

const ::testing::Environment* const registeredDisplays
    = ::testing::AddGlobalTestEnvironment(new RegisteredDisplays);

} // namespace
