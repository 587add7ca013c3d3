#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
class IDataBundle;

// Raised as the first step of a bundle's destruction, while its inputs are still in place. A plain
// value.
class ZDataBundleDeletedEventArgs : public ZEventArgs
{
public:
    ZDataBundleDeletedEventArgs() = default;
    explicit ZDataBundleDeletedEventArgs(IDataBundle* bundle)
        : mBundle(bundle)
    {
    }

    IDataBundle* mBundle = nullptr; // the bundle being deleted; not owned
};
} // namespace ZData
