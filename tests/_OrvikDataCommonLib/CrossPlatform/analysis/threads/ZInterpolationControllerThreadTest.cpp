/*
 * Checks that a background interpolation stops using its inputs once they are let go of or its
 * controller is destroyed. Each round asks for a value over two columns of 200000 rows, then
 * forgets or destroys while the worker may still be scanning. Posted events are handed out
 * afterwards, so that an answer left in the queue would show up in the counter.
 */
#include "tests/support/Waiting.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace {
constexpr uint32_t ScanRows = 200000;

class AnswerCounter : public ZEventHandlerHost
{
public:
    // The handler is connected to the controller's event here, so the controller has to exist
    // before its counter.
    explicit AnswerCounter(ZInterpolationController& controller)
    {
        controller.mInterpolatedValuesEvent.AddHandler(ZTwoArgDelegate(this, &AnswerCounter::OnAnswer));
    }
    int mAnswers = 0;

private:
    void OnAnswer(ZInterpolationController&, ZData::ZInterpolatedValuesResultArgs&) { ++mAnswers; }
};

// Two inputs over long scripted columns; the inputs go before their rows.
struct ScannedPair
{
    ScannedPair()
    {
        mXRows.Fill(ScanRows, 1.0, 1.0);
        mYRows.Fill(ScanRows, 2.0, 1.0);
        mX = std::make_unique<ZDataInput>(nullptr);
        mY = std::make_unique<ZDataInput>(nullptr);
        mX->AddUpstreamAdapter(&mXRows);
        mY->AddUpstreamAdapter(&mYRows);
    }
    ~ScannedPair()
    {
        mX.reset();
        mY.reset();
    }
    // The rows are declared before the inputs that point to them; members are destroyed in reverse
    // order, so this order also keeps the rows alive longest.
    ScriptedUpstreamAdapter mXRows;
    ScriptedUpstreamAdapter mYRows;
    std::unique_ptr<ZDataInput> mX;
    std::unique_ptr<ZDataInput> mY;
};
} // namespace

TEST(ZInterpolationControllerThreads, InputsLetGoOfWhileScansRunAreNeitherReadNorAnswered)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    ZInterpolationController controller;
    AnswerCounter counter(controller);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto pair = std::make_unique<ScannedPair>();
        controller.Interpolate(1, pair->mY.get(), pair->mX.get(), ZDataValue::MakeSet(ScanRows - 10.5));
        // Every other round lets go of the inputs only once the scan reads them.
        if (round % 2)
            EXPECT_TRUE(
                WaitWithoutEvents([&] { return pair->mXRows.mBlockReads + pair->mYRows.mBlockReads > 0; }));
        // Only the x input is named, yet both are deleted below: forgetting one input has to end
        // the whole request, including the reads of y.
        controller.ForgetInput(pair->mX.get());
        // Counted after the input is forgotten, so an answer delivered earlier does not fail the
        // round, while one still queued does.
        const int answered = counter.mAnswers;
        // Deleting the inputs while the worker still read them would race.
        pair.reset();
        HandOutPostedEvents();
        EXPECT_EQ(counter.mAnswers, answered) << "no answer once the input was let go of";
    }
    // The controller still answers new requests.
    ScannedPair pair;
    controller.Interpolate(1, pair.mY.get(), pair.mX.get(), ZDataValue::MakeSet(3.5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.mAnswers > 0; }, 10000));
}

TEST(ZInterpolationControllerThreads, DestructionJoinsTheWorkerBeforeTheInputsGo)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    for (int round = 0; round < 10; ++round) {
        ScannedPair pair;
        // Held by pointer so that it can be destroyed in the middle of the round, while the pair
        // and the counter are still alive.
        auto controller = std::make_unique<ZInterpolationController>();
        AnswerCounter counter(*controller);
        controller->Interpolate(1, pair.mY.get(), pair.mX.get(), ZDataValue::MakeSet(5.5));
        // A second request straight after the first, so destruction may meet one scan under way
        // and another waiting.
        controller->Interpolate(1, pair.mY.get(), pair.mX.get(), ZDataValue::MakeSet(ScanRows - 1.5));
        controller.reset();
        HandOutPostedEvents();
        // No events ran between the requests and the reset, so the total must still be zero, not
        // merely unchanged.
        EXPECT_EQ(counter.mAnswers, 0);
    }
}
