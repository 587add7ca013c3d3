#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/ZReadoutLayout.h"

class ZDataArea;

// A box that its plot's read-out arrangement places (the legend, a statistic, a tool's read-out): it
// says what it needs and takes the place it is given. Its item carries it (ZReadoutArranger::MarkAsReadout)
// while it stands in the plot. Main thread only.
class IArrangedReadout
{
public:
    virtual ~IArrangedReadout() = default;

    // Its box in the data area's coordinates; false while it shows nothing there. Printing, the box says
    // what the sheet shows of it.
    virtual bool DescribeReadout(const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const = 0;
    // Takes the place (in the data area's coordinates) it was given.
    virtual void PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place) = 0;
};
