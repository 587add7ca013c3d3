#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

// Least form until the histogram display completes it (issue 186): the horizontal axis of a
// histogram, whose bins have equal widths from a first edge, and the label of a bin's range. Main
// thread only.
class VNHistogramAxis : public ZLinearAxis
{
    Q_OBJECT

public:
    using ZLinearAxis::ZLinearAxis;

    void SetBins(double firstEdge, double width);
    // "lower – upper" of the bin at the row; empty for a negative row.
    virtual QString GetBinLabelText(int row) const;

private:
    double mFirstEdge = 0.0;
    double mBinWidth = 1.0;
};
