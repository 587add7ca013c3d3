#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

#include <QVector>

namespace ZData {
// The face of the histogram bundle: its bars as x-y rows (lower edge, count), and the bar reads that
// the nearest-bar search makes from its worker thread. Implementations answer those reads under a
// lock of their own or from a published snapshot, since binning runs on the main thread.
class IDataBundleHistogram : public IDataBundle2D
{
public:
    ~IDataBundleHistogram() override = default;

    // The bin mode; in mode 2 a second series may be stacked on the first.
    virtual int GetBinMode() = 0;
    virtual bool HasSecondSeries() = 0;
    // Up to count bars of the series (0 or 1) from the start bar, count lowered to the bars read;
    // InvalidIndex when the start bar is not below the bar count.
    virtual int ReadBinBlock(uint32_t start, uint32_t& count, QVector<ZDataValue>& positions,
        QVector<ZDataValue>& heights, int series)
        = 0;
    // Clears both outputs; InvalidIndex when the bar is not below the bar count or holds no count.
    virtual int GetBinAt(uint32_t bar, ZDataValue& position, ZDataValue& count) = 0;
};
} // namespace ZData
