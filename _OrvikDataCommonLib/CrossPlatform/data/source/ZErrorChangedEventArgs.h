#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// An accuracy setting of a data source changed; listeners read the settings again.
class ZErrorChangedEventArgs : public ZEventArgs
{
};
} // namespace ZData
