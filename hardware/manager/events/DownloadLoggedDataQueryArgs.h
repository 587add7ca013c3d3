#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// Query: download the logged runs found on a handheld? All answers preset false; mOption goes into each
// run's start record, mReserved is not read.
class DownloadLoggedDataQueryArgs : public ZEventArgs
{
public:
    DownloadLoggedDataQueryArgs() = default;
    DownloadLoggedDataQueryArgs(bool downloadData, bool option, bool reserved)
        : mDownloadData(downloadData)
        , mOption(option)
        , mReserved(reserved)
    {
    }

    bool mDownloadData = false;
    bool mOption = false;
    bool mReserved = false;
};
} // namespace Korvel
