#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"

#include <QPointF>
#include <QVector>
#include <QtNumeric>

#include <algorithm>
#include <functional>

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
        ZStatisticsRecord record = input == 0 || input == 1 ? mStatistics[input] : ZStatisticsRecord();
        // Statistics of rows not aligned yet are of rows still coming.
        record.mCollecting = record.mCollecting || !mAligned;
        return record;
    }
    // The block columns once the test gives them (or the rows it makes up, for a run too long to
    // hold); the bundle's own rows before.
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override
    {
        if (mMadeRows > 0) {
            ++mBlockReads;
            if (first < 0 || first >= mMadeRows)
                return ZData::InvalidIndex;
            count = std::min(count, mMadeRows - first);
            x.resize(count);
            y.resize(count);
            for (int row = 0; row < count; ++row)
                mRowOf(first + row, x[row], y[row]);
            return ZData::NoError;
        }
        if (mColumns[0].isEmpty())
            return ZDataBundle2D::GetRawDataRange2D(first, count, x, y);
        ++mBlockReads;
        const int rows = std::min(mColumns[0].size(), mColumns[1].size());
        if (first < 0 || first >= rows)
            return ZData::InvalidIndex;
        count = std::min(count, rows - first);
        x = mColumns[0].mid(first, count);
        y = mColumns[1].mid(first, count);
        return ZData::NoError;
    }
    int GetNumberOfRows() override
    {
        if (mToldRows >= 0)
            return mToldRows;
        return mMadeRows > 0 ? mMadeRows : ZDataBundle2D::GetNumberOfRows();
    }
    bool GetRowBudget(int maxRows, int& largest, int& total) override
    {
        if (mToldRows < 0)
            return ZDataBundle2D::GetRowBudget(maxRows, largest, total);
        largest = std::min(mToldRows, maxRows);
        total = 2 * largest;
        return true;
    }
    bool IsAlignmentComplete() override { return mAligned; }
    void CompleteAlignment(int rows, bool withProgress) override
    {
        mAlignments.append(rows);
        mAligned = mAligned || !withProgress;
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
    // Complete statistics of one input that tell the rows their pass read, as a pass's end does.
    void AnswerCounted(int input, double minimum, double maximum, int rows, bool quiet = false)
    {
        ZPhysicalQuantity counted(double(rows), 0);
        counted.SetValidFlag(true);
        mStatistics[input].mStatistics[ZDataStatistics::NumberOfPoints] = counted;
        AnswerStatistics(input, minimum, maximum, quiet);
    }
    // Statistics of the rows a pass has counted of a run still recording, told as such a run's always
    // are: not complete.
    void AnswerRecording(int input, double minimum, double maximum)
    {
        ZStatisticsRecord& record = mStatistics[input];
        record = ZStatisticsRecord();
        record.mCollecting = true;
        record.mInputIndex = input;
        record.mStatistics[ZDataStatistics::Minimum] = ZPhysicalQuantity(minimum, 0);
        record.mStatistics[ZDataStatistics::Maximum] = ZPhysicalQuantity(maximum, 0);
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
    // Rows read in blocks (GetRawDataRange2D), x and y; the rows the bundle tells of when set; whether
    // it has aligned them, and the row counts it was asked to align.
    QVector<ZDataValue> mColumns[2];
    // Rows made up as they are read: row, x, y.
    int mMadeRows = 0;
    std::function<void(int, ZDataValue&, ZDataValue&)> mRowOf;
    int mToldRows = -1;
    bool mAligned = true;
    QVector<int> mAlignments;
    int mBlockReads = 0;
    QVector<QPointF> mRows;
    QVector<Search> mSearches;
    int mCancels = 0;
    int mStatisticsReads = 0;
};
