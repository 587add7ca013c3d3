#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QVector>

// A prediction bundle as the point prediction tools see it: a dependent source, and the points, appends
// and data-set removals it is given, kept in lists. Removing the data set keeps the points, so that a
// restore shows them again.
class PredictionTestBundle : public ZDataBundle2D
{
public:
    explicit PredictionTestBundle(ZData::IDataSource* dependent)
        : ZDataBundle2D(nullptr)
        , mDependent(dependent)
    {
    }

    ZData::IDataSource* GetInputDataSource(int input) override { return input == 1 ? mDependent : nullptr; }
    // The first point of a stroke, not a block of its own.
    int AppendDataPoint(const ZDataValue& x, const ZDataValue& y) override
    {
        mX.append(x.GetValue());
        mY.append(y.GetValue());
        return ZData::NoError;
    }
    int AppendDataPoints(const QVector<ZDataValue>& x, const QVector<ZDataValue>& y) override
    {
        if (x.size() != y.size())
            return ZData::InvalidValue;
        for (int i = 0; i < x.size(); ++i) {
            mX.append(x[i].GetValue());
            mY.append(y[i].GetValue());
        }
        mAppends.append(x.size());
        return ZData::NoError;
    }
    int UndoAppendData() override
    {
        if (mAppends.isEmpty())
            return ZData::NoError;
        const int count = mAppends.takeLast();
        mX.resize(mX.size() - count);
        mY.resize(mY.size() - count);
        return ZData::NoError;
    }
    int GetLastRawData2D(ZDataValue& x, ZDataValue& y) override
    {
        if (mX.isEmpty())
            return ZData::InvalidIndex;
        x = ZDataValue::MakeSet(mX.last());
        y = ZDataValue::MakeSet(mY.last());
        return ZData::NoError;
    }
    int DeletePredictionDataSet() override
    {
        ++mRemovals;
        mRemoved = true;
        return ZData::NoError;
    }
    void RestorePredictionDataSet() override
    {
        ++mRestores;
        mRemoved = false;
    }
    // The owner's share: the first point starts the data set.
    void AddFirstPoint(double x, double y)
    {
        mX.append(x);
        mY.append(y);
    }

    ZData::IDataSource* mDependent;
    QVector<double> mX;
    QVector<double> mY;
    QVector<int> mAppends;
    bool mRemoved = false;
    int mRemovals = 0;
    int mRestores = 0;
};
