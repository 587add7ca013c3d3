#pragma once

#include "tests/support/bundles/TableTestBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"

#include <QVector>

#include <algorithm>

// A histogram of bars held in memory: the bar points (series 0, GetBarPoints below the top) in the
// x-y columns, the stacked tops (GetBarPoints at the top) beside them, and the count of each bar as
// GetBinCountAtIndex answers it (the first series' height unless the test sets one). mSecondSeries
// makes it the top of its stack. The other histogram operations answer plain defaults.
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
    bool IsTopOfStack() override { return mSecondSeries; }
    int GetBarPoints(
        int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y, bool& atTop) override
    {
        const QVector<ZDataValue>& xs = atTop ? mSecondX : mX;
        const QVector<ZDataValue>& ys = atTop ? mSecondY : mY;
        const int bars = std::min(xs.size(), ys.size());
        if (first < 0 || first >= bars)
            return ZData::InvalidIndex;
        count = std::min(count, bars - first);
        x = xs.mid(first, count);
        y = ys.mid(first, count);
        if (mOnBatchRead)
            mOnBatchRead(count);
        return ZData::NoError;
    }
    int GetBinCountAtIndex(int index, ZDataValue& x, ZDataValue& count) override
    {
        x = ZDataValue();
        count = ZDataValue();
        if (index < 0 || index >= mCounts.size())
            return ZData::InvalidIndex;
        x = mX.at(index);
        count = mCounts.at(index);
        return ZData::NoError;
    }

    double GetBinWidth() override { return 1.0; }
    void SetBinWidth(double) override { }
    void SetBinMode(int mode) override { mBinMode = mode; }
    void SetStackOffsets(QVector<ZDataValue>) override { }
    void SetSideBySidePosition(int, int) override { }
    void ClearStackOffsets() override { }
    void Reserved() override { }
    void SetMinimumBinValue(double) override { }
    void SetMaximumBinValue(double) override { }
    double GetTopBinEdge() override { return 0.0; }
    double GetMaximumBinValue() override { return 0.0; }
    double GetMinimumBinValue() override { return 0.0; }
    double GetDataMaximum() override { return 0.0; }
    double GetDataMinimum() override { return 0.0; }
    void SetDoNotBinData(bool) override { }
    bool GetDoNotBinData() override { return false; }
    void SetStackTotalCount(double) override { }
    double GetStackTotalCount() override { return 1.0; }
    bool HasDataLowestEdge() override { return false; }
    double GetDataLowestEdge() override { return 0.0; }
    bool HasMaximumBinValue() override { return false; }
    void UpdateBins() override { }
    void SetTopOfStack(bool on) override { mSecondSeries = on; }
    int GetStackedTops(int, int&, QVector<ZDataValue>&, QVector<ZDataValue>&) override
    {
        return ZData::InvalidIndex;
    }
    void SetNormalization(bool) override { }
    bool GetNormalization() override { return false; }

    int mBinMode = 1;
    bool mSecondSeries = false;
    QVector<ZDataValue> mSecondX;
    QVector<ZDataValue> mSecondY;
    QVector<ZDataValue> mCounts;
};
