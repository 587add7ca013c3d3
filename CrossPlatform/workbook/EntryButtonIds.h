#pragma once

// The entry buttons of an empty page whose experiments show live sensor data: their displays take the
// first sensor that arrives.
inline bool IsDisplayEntryButtonId(int id)
{
    return (id >= 6 && id <= 9) || id == 14;
}

// The entry buttons whose displays take the first two video-analysis measurements.
inline bool IsVideoAnalysisEntryButtonId(int id)
{
    return id == 12 || id == 13;
}
