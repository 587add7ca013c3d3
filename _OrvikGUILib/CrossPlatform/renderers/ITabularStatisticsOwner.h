#pragma once

// The owner of a tabular statistics annotation, which asks it to switch the visual statistics and to
// remove the table. Main thread only.
class ITabularStatisticsOwner
{
public:
    virtual ~ITabularStatisticsOwner() = default;
    virtual void ToggleVisualStatistics() = 0;
    virtual void RemoveTabularStatistics() = 0;
};
