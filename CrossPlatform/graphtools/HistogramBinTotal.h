#pragma once

class ZPlotArea;

// The sum of the finite counts that the histogram series shown on the plot area hold in the bin of
// that row: the 100 % of a bin's percentage read-out. 0 without plot area or series. Main thread only.
double HistogramBinTotal(ZPlotArea* plotArea, int row);
