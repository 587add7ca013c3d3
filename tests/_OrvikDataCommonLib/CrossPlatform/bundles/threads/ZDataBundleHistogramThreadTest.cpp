/*
 * Starts nearest-bar searches on a histogram bundle while its input, bin width, bin mode and
 * stacking keep changing, then deletes the bundle right after one more search has been requested.
 * The fixture attaches a message queue to the test's thread and registers one measurement, to
 * which each data run is added. A listener on the bundle collects the answers, and the test
 * requires at least one without checking what it holds.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/Waiting.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class NearestBarAnswers : public ZEventHandlerHost
{
public:
    explicit NearestBarAnswers(ZData::IDataBundle& bundle)
    {
        bundle.NearestPointFound.AddHandler(ZTwoArgDelegate(this, &NearestBarAnswers::OnFound));
    }
    std::vector<ZData::ZFindNearestPointEventArgs> mAnswers;

private:
    // Stores a copy, so an answer stays readable after the event call that delivered it has
    // returned.
    void OnFound(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args) { mAnswers.push_back(args); }
};

class ZDataBundleHistogramThreadTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mQueue.Attach(QThread::currentThread());
        mSource = Register(1007, "length");
    }
    ZDataToken Run(int count, double scale)
    {
        ZDataSet* run = mSource->Add(1);
        // 7919 shares no factor with 1000, so every 1000 rows hit each value 0 to 999 once, in
        // scattered order: rows 0, 1, 2 give 0, 919, 838 before scaling.
        for (int i = 0; i < count; ++i)
            run->AppendValue(ZDataValue::MakeSet(0.01 * i), ZDataValue::MakeSet(scale * ((i * 7919) % 1000)));
        ZDataToken token = mSource->GetDataToken();
        token.SetDataSetID(run->GetID());
        return token;
    }

    WinThreadWithMessageQueue mQueue;
    WatchedMeasurement* mSource = nullptr;
};
} // namespace

// The worker reads the bars while the main thread rebins them into other counts, widths and modes.
TEST_F(ZDataBundleHistogramThreadTest, ANearestBarSearchRunsCleanlyWhileTheBinsAreRebuilt)
{
    auto* histogram = dynamic_cast<ZDataBundleHistogram*>(mRepository->CreateBundleHistogram(nullptr));
    ASSERT_NE(histogram, nullptr);
    NearestBarAnswers answers(*histogram);
    const ZDataToken small = Run(20000, 0.01);
    const ZDataToken wide = Run(20000, 1.0);
    histogram->SetInput(0, wide);
    for (int round = 0; round < 40; ++round) {
        histogram->FindNearestPoint(250.0, 20.0, 1.0, 1.0, false);
        // Round 39 comes last and leaves width 1.0, mode 0 and the wide run, whose values reach
        // 999, so the search at 250 below falls inside the data; the small run ends at 9.99.
        histogram->SetBinWidth(round % 2 == 0 ? 0.1 : 1.0);
        histogram->SetBinMode(round % 3);
        histogram->SetTopOfStack(round % 2 == 0);
        histogram->SetInput(0, round % 2 == 0 ? small : wide);
    }
    histogram->FindNearestPoint(250.0, 20.0, 1.0, 1.0, false);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return !answers.mAnswers.empty(); }));
    // Destroyed while a search may still run: the worker is joined first.
    histogram->FindNearestPoint(5.0, 20.0, 1.0, 1.0, false);
    mRepository->DeleteBundle(histogram);
    mRepository->Cleanup();
}
