#pragma once

#include "tests/support/bundles/TableTestBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"

#include <QVector>

#include <algorithm>

// A histogram of bars held in memory: series 0 in the x-y columns, series 1 beside them, and the
// count of each bar as GetBinAt answers it (the first series' height unless the test sets one).
class HistogramTestBundle : public TableTestBundleOf<ZData::IDataBundleHistogram>
{
public:
    void AppendBar(double position, double height, double secondHeight = 0.0)
    {
        Append(position, height);
        mSecondX.append(ZDataValue::MakeSet(position));
        mSecondY.append(ZDataValue::MakeSet(secondHeight));
        mCounts.append(ZDataValue::MakeSet(height));
    }

    int GetBinMode() override { return mBinMode; }
    bool HasSecondSeries() override { return mSecondSeries; }
    int ReadBinBlock(uint32_t start, uint32_t& count, QVector<ZDataValue>& positions,
        QVector<ZDataValue>& heights, int series) override
    {
        const QVector<ZDataValue>& xs = series == 1 ? mSecondX : mX;
        const QVector<ZDataValue>& ys = series == 1 ? mSecondY : mY;
        const uint32_t bars = uint32_t(std::min(xs.size(), ys.size()));
        if (start >= bars)
            return ZData::InvalidIndex;
        count = std::min(count, bars - start);
        positions = xs.mid(int(start), int(count));
        heights = ys.mid(int(start), int(count));
        return ZData::NoError;
    }
    int GetBinAt(uint32_t bar, ZDataValue& position, ZDataValue& count) override
    {
        position = ZDataValue();
        count = ZDataValue();
        if (bar >= uint32_t(mCounts.size()))
            return ZData::InvalidIndex;
        position = mX.at(int(bar));
        count = mCounts.at(int(bar));
        return ZData::NoError;
    }

    int mBinMode = 1;
    bool mSecondSeries = false;
    QVector<ZDataValue> mSecondX;
    QVector<ZDataValue> mSecondY;
    QVector<ZDataValue> mCounts;
};
