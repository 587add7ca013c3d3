/*
 * Starts interpolation scans and a selection pass on data bundles, takes an input or the whole
 * bundle away while that work may still be running, and checks that no answer arrives afterwards.
 * The fixture registers two runs for bundles made by the repository, while scripted adapters that
 * count their block reads feed the bundles built directly. Each removal is followed by handing out
 * posted events, so a late answer would show up in the handler's count. A final undisturbed scan
 * must answer.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/TwoColumnTestBundle.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace {
constexpr uint32_t ScanRows = 1000000;
constexpr uint32_t RunRows = 100000;

class InterpolationAnswers : public ZEventHandlerHost
{
public:
    explicit InterpolationAnswers(ZData::IDataBundle& face)
    {
        // The delegate keeps this object's address, so the object has to stay in place for as long
        // as the bundle can raise the event.
        face.InterpolatedValuesResult.AddHandler(ZTwoArgDelegate(this, &InterpolationAnswers::OnAnswer));
    }
    int mAnswers = 0;

private:
    void OnAnswer(ZData::IDataBundle&, ZData::ZInterpolatedValuesResultArgs&) { ++mAnswers; }
};

// Runs whose x goes up and down, so that every interpolation is a scan on the worker.
class ZDataBundleWorkersTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because Register below relies on what it sets up.
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
        mXRun = Register(1007, "x")->Add(1);
        mYRun = Register(1007, "y")->Add(1);
        // 7919 and 1000 share no factor, so x runs through all of 0 to 999 in mixed order every
        // 1000 rows: 0, 919, 838, 757 and so on. The largest product, about 792 million, still
        // fits in 32 bits.
        ASSERT_EQ(AppendRows(*mXRun, RunRows, 0.1, [](uint32_t i) { return double((i * 7919u) % 1000u); }),
            uint32_t(ZData::NoError));
        ASSERT_EQ(AppendRows(*mYRun, RunRows, 0.1), uint32_t(ZData::NoError));
    }

    WinThreadWithMessageQueue mMainQueue;
    ZDataSet* mXRun = nullptr;
    ZDataSet* mYRun = nullptr;
};
} // namespace

TEST_F(ZDataBundleWorkersTest, InputsDetachedOrBundlesDestroyedWhileWorkersReadThemAreNoLongerRead)
{
    // A million rows in each column: the scan is well under way when the input goes.
    ScriptedUpstreamAdapter xRows;
    ScriptedUpstreamAdapter yRows;
    xRows.Fill(ScanRows, 1.0, 1.0);
    yRows.Fill(ScanRows, 2.0, 1.0);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto bundle = std::make_unique<TwoColumnTestBundle>();
        InterpolationAnswers answers(*bundle);
        ASSERT_EQ(bundle->AddInput(ZDataToken()), 0);
        ASSERT_EQ(bundle->AddInput(ZDataToken()), 1);
        bundle->GetInputAt(0)->AddUpstreamAdapter(&xRows);
        bundle->GetInputAt(1)->AddUpstreamAdapter(&yRows);
        // The adapters live through all four rounds and their counts carry over, so each round
        // compares against its own starting count, taken after the adapters are attached.
        const int reads = xRows.mBlockReads + yRows.mBlockReads;
        bundle->RequestInterpolation(
            1, bundle->GetInputAt(1), bundle->GetInputAt(0), ZDataValue::MakeSet(ScanRows - 10.5));
        ASSERT_TRUE(bundle->HasInterpolationController());
        // Going on only after a new block read makes sure the removal below meets a scan that has
        // begun, not one still waiting to start.
        ASSERT_TRUE(WaitWithoutEvents([&] { return xRows.mBlockReads + yRows.mBlockReads > reads; }));
        // Odd rounds detach the x input, even ones the y input; the last destroys the bundle instead.
        if (round < 3)
            bundle->DetachInput(round % 2 ? 0 : 1);
        else
            bundle.reset();
        HandOutPostedEvents();
        EXPECT_EQ(answers.mAnswers, 0) << "no answer about an input that went";
        // The scripted columns outlive the inputs that read them.
        bundle.reset();
    }

    // A graph's bundle destroyed during an interpolation, then during a joint selection pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        auto* face = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        ASSERT_NE(face, nullptr);
        face->SetInput(0, mXRun->GetToken());
        face->SetInput(1, mYRun->GetToken());
        face->SetAlignmentMode(ZDataBundle::AlignmentIndex);
        face->SetSelectionSetId(QUuid::createUuid());
        if (pass == 0) {
            face->StartInterpolation(1, ZDataValue::MakeSet(500.5), 1);
        } else {
            ZSelection x;
            ZSelection y;
            face->MakeValueSelections(0, ZDataValue::MakeSet(10.0), ZDataValue::MakeSet(20.0), x, 1,
                ZDataValue::MakeSet(100.0), ZDataValue::MakeSet(300.0), y);
        }
        struct Gone : ZEventHandlerHost
        {
            bool mGone = false;
            void OnDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&) { mGone = true; }
        } gone;
        // Added before DeleteBundle, since the wait below ends only when this handler has run.
        face->BundleDeleted.AddHandler(ZTwoArgDelegate(&gone, &Gone::OnDeleted));
        mRepository->DeleteBundle(face);
        ASSERT_TRUE(WaitHandingOutEvents([&] { return gone.mGone; }));
        HandOutPostedEvents();
    }

    // A scan left alone answers through the bundle.
    TwoColumnTestBundle bundle;
    // The zero counts above would also hold if answers never reached this handler; this scan shows
    // that they do.
    InterpolationAnswers answers(bundle);
    ASSERT_EQ(bundle.AddInput(mXRun->GetToken()), 0);
    ASSERT_EQ(bundle.AddInput(mYRun->GetToken()), 1);
    bundle.RequestInterpolation(1, bundle.GetInputAt(1), bundle.GetInputAt(0), ZDataValue::MakeSet(500.5));
    // qWaitFor processes events while it polls, so a queued answer can arrive; it gives up after
    // 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.mAnswers > 0; }, 30000));
}
