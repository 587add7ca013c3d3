#pragma once

class QDomElement;
class ZPlotArea;

// Where an axis sits in its plot area: its side, or the independent axis, and its place on that side
// (index 0 lies next to the data area). Index -1 names the independent axis, no axis, or the end of a
// side when adding. A plain value; the plot area is not owned.
class ZAxisUsage
{
public:
    enum Role { NoRole = 0, LeftRole = 1, RightRole = 2, IndependentRole = 3 };

    ZAxisUsage() = default;
    ZAxisUsage(ZPlotArea* plotArea, int role, int index)
        : mPlotArea(plotArea)
        , mAxisRole(role)
        , mIndex(index)
    {
    }
    virtual ~ZAxisUsage() = default;
    ZAxisUsage(const ZAxisUsage&) = default;
    ZAxisUsage& operator=(const ZAxisUsage&) = default;

    // A "ZAxisUsage" child with role and index; the plot area is not saved.
    virtual void Save(QDomElement& parent) const;
    // From the first "ZAxisUsage" child (a missing number reads as 0); unchanged without one.
    virtual void Load(const QDomElement& parent);

    bool operator==(const ZAxisUsage& other) const
    {
        return mPlotArea == other.mPlotArea && mAxisRole == other.mAxisRole && mIndex == other.mIndex;
    }
    bool operator!=(const ZAxisUsage& other) const { return !(*this == other); }

    ZPlotArea* mPlotArea = nullptr;
    int mAxisRole = NoRole;
    int mIndex = -1;
};
