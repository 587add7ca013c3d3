#pragma once

namespace ZData {
// The repository's run control: the runs of the experiment and their collection and replay, as the
// experiment controller drives them. Main thread only.
class IRepositoryRunControl
{
public:
    virtual ~IRepositoryRunControl() = default;
};
} // namespace ZData
