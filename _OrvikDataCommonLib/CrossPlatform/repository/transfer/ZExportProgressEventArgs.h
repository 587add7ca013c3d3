#pragma once

#include <cstdint>

namespace ZData {
// Progress of an export: level 0 the whole export, 1 a bundle's preparation, 2 the rows; action 0
// sets the range (value the number of steps), 1 begins, 2 steps, 3 ends. A handler sets Cancel.
struct ZExportProgressEventArgs
{
    int32_t Level = 0;
    int32_t Action = 0;
    int32_t Value = 0;
    bool Cancel = false;
};
} // namespace ZData
