#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

#include <QVector>

namespace ZData {
// The face of the histogram bundle: its bins as x-y rows (column 0 the lower edge, column 1 the
// count), and the bin, stacking and bar operations of histogram displays. None of the setters bins
// again; UpdateBins or the next change of the measured values does. Main thread, except GetBinMode,
// GetBinCountAtIndex, IsTopOfStack and GetBarPoints, which the nearest-bar search calls from its
// worker thread: implementations answer those four under a lock of their own.
class IDataBundleHistogram : public IDataBundle2D
{
public:
    // How several histograms share one plot.
    enum HistogramBinMode : int32_t { SideBySide = 0, Overlay = 1, Stacked = 2 };

    ~IDataBundleHistogram() override = default;

    virtual double GetBinWidth() = 0;
    // A new width makes the next binning derive the bin range from the data again.
    virtual void SetBinWidth(double width) = 0;
    virtual int GetBinMode() = 0;
    // Also drops the stacking offsets.
    virtual void SetBinMode(int mode) = 0;
    // One offset per bin from bin 0: the tops of the series below this one in Stacked mode.
    virtual void SetStackOffsets(QVector<ZDataValue> offsets) = 0;
    // The bin's count, without offset or normalisation; InvalidIndex past the last bin.
    virtual int GetBinCountAtIndex(int index, ZDataValue& x, ZDataValue& count) = 0;
    virtual void SetSideBySidePosition(int seriesCount, int seriesIndex) = 0;
    virtual void ClearStackOffsets() = 0;
    virtual void Reserved() = 0;
    virtual void SetMinimumBinValue(double value) = 0;
    virtual void SetMaximumBinValue(double value) = 0;
    virtual double GetTopBinEdge() = 0;
    virtual double GetMaximumBinValue() = 0;
    virtual double GetMinimumBinValue() = 0;
    virtual double GetDataMaximum() = 0;
    virtual double GetDataMinimum() = 0;
    // While set, binning does nothing and the last bins stay.
    virtual void SetDoNotBinData(bool on) = 0;
    virtual bool GetDoNotBinData() = 0;
    // The divisor of normalised heights in Stacked mode: the total count of all stacked series.
    virtual void SetStackTotalCount(double total) = 0;
    virtual double GetStackTotalCount() = 0;
    virtual bool HasDataLowestEdge() = 0;
    virtual double GetDataLowestEdge() = 0;
    virtual bool HasMaximumBinValue() = 0;
    // Bins all values again, unless a binning runs.
    virtual void UpdateBins() = 0;
    virtual bool IsTopOfStack() = 0;
    virtual void SetTopOfStack(bool on) = 0;
    // Bar centres and heights of up to count bins from first, count lowered to the bins read; with
    // atTop false in Stacked mode y is the middle of the series' own segment. InvalidIndex when first
    // is not below the bin count.
    virtual int GetBarPoints(
        int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y, bool& atTop)
        = 0;
    // Lower edges and raw stacked tops (count plus offset, never normalised): the offsets of the next
    // series up.
    virtual int GetStackedTops(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) = 0;
    // Normalised heights are read as count ÷ total; raises BundleDataChanged.
    virtual void SetNormalization(bool on) = 0;
    virtual bool GetNormalization() = 0;
};
} // namespace ZData
