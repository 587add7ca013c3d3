#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"

#include <QPointF>
#include <QVector>
#include <QtNumeric>

// A two-column bundle whose statistics and nearest-point searches the test answers when it wants:
// searches are only noted, and AnswerStatistics/AnswerNearest raise the bundle's answer events.
class ScriptedBundle2D : public ZDataBundle2D
{
public:
    struct Search
    {
        double mX;
        double mY;
        double mRatio;
    };

    explicit ScriptedBundle2D(ZData::IDataBundleOwner* owner = nullptr)
        : ZDataBundle2D(owner)
    {
    }

    // The selection tasks, queued and run as the bundle's timer runs them.
    using ZDataBundle::QueueAttributeTask;
    using ZDataBundle::RunAttributeTask;

    ZStatisticsRecord GetInputStatistics(int input) override
    {
        ++mStatisticsReads;
        return input == 0 || input == 1 ? mStatistics[input] : ZStatisticsRecord();
    }
    void FindNearestPoint(double x, double y, double, double scaleRatio, bool) override
    {
        mSearches.append({ x, y, scaleRatio });
    }
    void CancelFindNearestPoint() override { ++mCancels; }
    // The scripted rows first; rows past them are the bundle's own.
    int GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y) override
    {
        if (row < 0 || row >= mRows.size())
            return ZDataBundle2D::GetRawDataAtIndex2D(row, x, y);
        x = ZDataValue::MakeSet(mRows[row].x());
        y = ZDataValue::MakeSet(mRows[row].y());
        return 0;
    }
    // Puts a row at (x, y), empty rows before it reading as not set.
    void SetRow(int row, double x, double y)
    {
        if (row < 0)
            return;
        while (mRows.size() <= row)
            mRows.append(QPointF(qQNaN(), qQNaN()));
        mRows[row] = QPointF(x, y);
    }

    // Complete statistics of one input; told through the statistics event unless quiet.
    void AnswerStatistics(int input, double minimum, double maximum, bool quiet = false)
    {
        ZStatisticsRecord& record = mStatistics[input];
        record.mComplete = true;
        record.mInputIndex = input;
        record.mStatistics[ZDataStatistics::Minimum] = ZPhysicalQuantity(minimum, 0);
        record.mStatistics[ZDataStatistics::Maximum] = ZPhysicalQuantity(maximum, 0);
        if (quiet)
            return;
        ZData::ZDataStatsEventArgs args(record);
        ZData::IDataBundle& self = *this;
        DataStatsChanged.Raise(self, args);
    }
    // Complete statistics of an input without values (a run that has none yet), told unless quiet.
    void AnswerNoValues(int input, bool quiet = false)
    {
        ZStatisticsRecord& record = mStatistics[input];
        record = ZStatisticsRecord();
        record.mComplete = true;
        record.mInputIndex = input;
        if (quiet)
            return;
        ZData::ZDataStatsEventArgs args(record);
        ZData::IDataBundle& self = *this;
        DataStatsChanged.Raise(self, args);
    }
    // A found point (row -1: nothing found).
    void AnswerNearest(int row, double x, double y)
    {
        ZData::ZFindNearestPointEventArgs args;
        args.mRow = row;
        args.mFound = row >= 0;
        if (row >= 0) {
            args.mX = ZDataValue::MakeSet(x);
            args.mY = ZDataValue::MakeSet(y);
            args.mPointX = x;
            args.mPointY = y;
        }
        ZData::IDataBundle& self = *this;
        NearestPointFound.Raise(self, args);
    }

    ZStatisticsRecord mStatistics[2];
    QVector<QPointF> mRows;
    QVector<Search> mSearches;
    int mCancels = 0;
    int mStatisticsReads = 0;
};
