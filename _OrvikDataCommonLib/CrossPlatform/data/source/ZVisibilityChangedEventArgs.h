#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// A data source was shown or hidden.
class ZVisibilityChangedEventArgs : public ZEventArgs
{
public:
    ZVisibilityChangedEventArgs(bool oldVisible, bool newVisible)
        : mOldVisible(oldVisible)
        , mNewVisible(newVisible)
    {
    }

    bool mOldVisible;
    bool mNewVisible;
};
} // namespace ZData
