#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double SoundPeriod = 1.0 / 20000;
constexpr int SoundRows = 400000;
constexpr int DeliveryRows = 1000;
constexpr int Rounds = 12;

double Tone(int row)
{
    return 0.5 * std::sin(2 * M_PI * 440.0 * row * SoundPeriod);
}

// A recorded run of a sound against its time on a graph, in the bundle its render set makes, and boxes
// made on it as the graph's Select makes them: through the selection tool's own bundle over the same
// inputs, in the graph's scope.
class ZDataBundleBoxDuringStatisticsTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
        WatchedMeasurement* sound = Register(1007, QStringLiteral("Sound Wave"));
        sound->mFixedPeriod = SoundPeriod;
        mRun = sound->Add(1);
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        for (int row = 0; row < SoundRows;) {
            times.clear();
            values.clear();
            for (const int end = std::min(SoundRows, row + DeliveryRows); row < end; ++row) {
                times.append(ZDataValue::MakeSet(row * SoundPeriod));
                values.append(ZDataValue::MakeSet(Tone(row)));
            }
            mRun->AppendValues(times, values, ZDataSet::EditPolicy::Forced);
        }
    }
    void TearDown() override
    {
        Drop(mTool);
        Drop(mGraph);
        HandOutPostedEvents();
        RepositoryTest::TearDown();
    }
    void Drop(ZData::IDataBundle2D*& bundle)
    {
        if (bundle)
            mRepository->DeleteBundle(bundle);
        bundle = nullptr;
    }
    // The graph's bundle of the run, its columns connected as its render set connects them.
    ZData::IDataBundle2D* GraphBundle()
    {
        auto* face = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        if (!face)
            return nullptr;
        // A page of its own: its graph's selections are its own.
        face->SetSelectionSetId(QUuid::createUuid());
        face->SetPreviewEnabled(true);
        face->SetPreviewAdapterType(25);
        face->SetUseOwnSelectionSet(true);
        face->SetInput(1, mRun->GetToken());
        // The time of the run's own data set, as the render set pairs it.
        ZDataToken time = mRepository->GetMasterTimeToken();
        time.SetDataSetID(mRun->GetID());
        face->SetInput(0, time);
        return face;
    }
    // The selection tool's bundle over the graph's inputs, connected as the tool connects it, and the box
    // from one time to the other over every value.
    bool MakeBox(ZData::IDataBundle2D& graph, double from, double to)
    {
        mTool = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        if (!mTool)
            return false;
        mTool->SetAlignmentMode(graph.GetAlignmentMode());
        mTool->SetInput(1, graph.GetInputToken(1));
        mTool->SetInput(0, graph.GetInputToken(0));
        mTool->SetSelectionSetId(graph.GetSelectionSetId());
        ZSelection x;
        ZSelection y;
        mTool->MakeValueSelections(0, ZDataValue::MakeSet(from), ZDataValue::MakeSet(to), x, 1,
            ZDataValue::MakeSet(-1.0), ZDataValue::MakeSet(1.0), y);
        return true;
    }

    WinThreadWithMessageQueue mMainQueue;
    ZDataSet* mRun = nullptr;
    ZData::IDataBundle2D* mGraph = nullptr;
    ZData::IDataBundle2D* mTool = nullptr;
};

// Each round a new graph of the run, its statistics pass under way when the box comes: the box's
// selection tool connects its bundle's columns one after the other while the passes of both bundles read
// them, and the graph's inputs take the box's selection. No read of a pass fails, and the graph's figures
// are those of the boxed rows, against a plain loop over them.
TEST_F(ZDataBundleBoxDuringStatisticsTest, ABoxAddedWhileThePassesReadTheRunFailsNoReadAndGivesItsRows)
{
    LogCapture log;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        mGraph = GraphBundle();
        ASSERT_NE(mGraph, nullptr);
        ASSERT_TRUE(WaitHandingOutEvents([&] { return mGraph->GetNumberOfRows() == SoundRows; }));
        // The box comes at another time of the run in each round.
        const double from = SoundRows * SoundPeriod * (0.1 + 0.05 * round);
        const double to = from + SoundRows * SoundPeriod * 0.2;
        ASSERT_TRUE(MakeBox(*mGraph, from, to));
        const int first = int(std::ceil(from / SoundPeriod - 1e-6));
        const int last = int(std::floor(to / SoundPeriod + 1e-6));
        double sum = 0;
        for (int row = first; row <= last; ++row)
            sum += Tone(row);
        const double count = last - first + 1;
        ZStatisticsRecord record;
        EXPECT_TRUE(WaitHandingOutEvents([&] {
            record = mGraph->GetInputStatistics(1);
            return record.mComplete && record.mStatistics.size() > ZDataStatistics::Count
                && record.mStatistics.at(ZDataStatistics::Count).GetValue() == count;
        })) << "count "
            << record.mStatistics.value(ZDataStatistics::Count).GetValue() << " for " << count;
        EXPECT_NEAR(record.mStatistics.value(ZDataStatistics::Mean).GetValue(), sum / count, 1e-12);
        Drop(mTool);
        Drop(mGraph);
        HandOutPostedEvents();
    }
    EXPECT_EQ(log.Count(QStringLiteral("failed with")), 0)
        << log.Lines().filter(QStringLiteral("failed with")).join('\n').toStdString();
}

} // namespace
