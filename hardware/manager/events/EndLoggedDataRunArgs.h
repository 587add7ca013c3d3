#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// A logged run was delivered completely.
class EndLoggedDataRunArgs : public ZEventArgs
{
};
} // namespace Korvel
