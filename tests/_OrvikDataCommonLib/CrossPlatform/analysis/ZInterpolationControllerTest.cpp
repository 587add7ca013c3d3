/*
 * Checks how a ZInterpolationController finds the y value that belongs to an x key, and how a
 * single input is interpolated at a time. Inputs over repository runs with increasing keys are
 * answered inside the Interpolate call, while inputs over scripted rows go to a worker whose
 * answers arrive later as posted events. ControllerListener collects the answers of both paths, so
 * a test either reads them at once or waits for them. The fixture owns the rows and inputs, and a
 * gated adapter holds a scan still while a test replaces or cancels its request.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/analysis/GatedUpstreamAdapter.h"
#include "tests/support/analysis/RecordingInputOwner.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InputInterpolation.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationWorker.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QTest>

#include <limits>
#include <memory>
#include <vector>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Every answer and idle event the controller raises.
class ControllerListener : public ZEventHandlerHost
{
public:
    explicit ControllerListener(ZInterpolationController& controller)
    {
        controller.mInterpolatedValuesEvent.AddHandler(ZTwoArgDelegate(this, &ControllerListener::OnAnswer));
        controller.mIdleEvent.AddHandler(ZOneArgDelegate(this, &ControllerListener::OnIdle));
    }
    // Counts the answers held since the list was last cleared, not the new ones: after one answer,
    // waiting for the next means asking for 2. Events are processed during the wait, which lets
    // posted answers arrive, and it gives up after five seconds.
    bool WaitForAnswers(size_t count)
    {
        return QTest::qWaitFor([&] { return mAnswers.size() >= count; }, 5000);
    }

    std::vector<ZData::ZInterpolatedValuesResultArgs> mAnswers;
    int mIdle = 0;

private:
    void OnAnswer(ZInterpolationController&, ZData::ZInterpolatedValuesResultArgs& args)
    {
        // Keeps a copy, since the arguments belong to the caller. Adding one may move the others,
        // so a reference into the list should not be used after a further answer.
        mAnswers.push_back(args);
    }
    void OnIdle(ZInterpolationController&) { ++mIdle; }
};

std::vector<double> Values(const ZData::ZInterpolatedValuesResultArgs& args)
{
    std::vector<double> values;
    for (const ZDataValue& value : args.mValues)
        values.push_back(value.GetValue());
    return values;
}

// Replaces both lists together, so values and times stay equally long and row i lies at time i.
void FillColumn(ScriptedUpstreamAdapter& adapter, const std::vector<double>& values)
{
    adapter.mValues.clear();
    adapter.mTimes.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        adapter.mValues.append(ZDataValue::MakeSet(values[i]));
        adapter.mTimes.append(ZDataValue::MakeSet(double(i)));
    }
}

class ZInterpolationControllerTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
    }
    void TearDown() override
    {
        // Inputs made by RunInput are connected to measurements of the repository fixture, so they
        // go before the base class tears that down.
        mInputs.clear();
        RepositoryTest::TearDown();
    }

    // An input over a run whose values are given at times 0, 1, 2 ...
    ZDataInput* RunInput(const std::vector<double>& values)
    {
        // The number of inputs held so far makes the identifier differ from one run to the next,
        // as each call adds one input.
        WatchedMeasurement* source = Register(1007 + int(mInputs.size()), QStringLiteral("column"));
        ZDataSet* run = source->Add(1);
        AppendRows(*run, uint32_t(values.size()), 1.0, [&](uint32_t i) { return values[i]; });
        mInputs.push_back(std::make_unique<ZDataInput>(&mOwner));
        mInputs.back()->SetDataConnection(source, run->GetID(), false);
        return mInputs.back().get();
    }
    // An input over scripted rows, whose data set reports nothing: the worker's case.
    ZDataInput* ScriptedInput(ScriptedUpstreamAdapter& adapter)
    {
        mInputs.push_back(std::make_unique<ZDataInput>(nullptr));
        mInputs.back()->AddUpstreamAdapter(&adapter);
        return mInputs.back().get();
    }

    // Rows that outlive the inputs reading them.
    template <typename T = ScriptedUpstreamAdapter> T& NewRows()
    {
        auto rows = std::make_unique<T>();
        T& kept = *rows;
        mRows.push_back(std::move(rows));
        return kept;
    }

    WinThreadWithMessageQueue mMainQueue;
    RecordingInputOwner mOwner;
    std::vector<std::unique_ptr<ScriptedUpstreamAdapter>> mRows;
    // Declared after mRows and mOwner, and so destroyed before them. Growing the vector moves the
    // pointers but not the inputs, which keeps the raw pointers handed to the tests valid.
    std::vector<std::unique_ptr<ZDataInput>> mInputs;
};
} // namespace

TEST_F(ZInterpolationControllerTest, AnswersOnTheCallingThreadWhenTheKeysIncrease)
{
    ZDataInput* x = RunInput({ 0, 10, 20, 30 });
    ZDataInput* y = RunInput({ 100, 200, 400, 800 });
    ZDataInput* unconnected = mInputs.emplace_back(std::make_unique<ZDataInput>(nullptr)).get();
    struct Case
    {
        const char* name;
        int32_t mode;
        ZDataInput* y;
        ZDataValue key;
        int32_t result;
        std::vector<double> values;
        bool lower;
        bool higher;
    };
    // The keys are 0, 10, 20, 30 and the y values 100, 200, 400, 800. Key 15 lies halfway between
    // 10 and 20: mode 1 gives 200 + 0.5 * 200 = 300, mode 2 the later 400 and mode 3 the earlier
    // 200. Mode 4 takes the nearer row and, on the tie at 5, the earlier one. The two flags do not
    // simply say that a smaller or larger key exists: key 5 lies above row 0 yet expects false for
    // lower, while key 15 expects true.
    const Case cases[] = {
        { "mode 0", 0, y, ZDataValue::MakeSet(5), ZData::InvalidValue, {}, false, false },
        { "unset key", 1, y, ZDataValue(), ZData::InvalidValue, {}, false, false },
        { "key not a number", 1, y, ZDataValue::MakeSet(NaN), ZData::InvalidValue, {}, false, false },
        { "no y input", 1, nullptr, ZDataValue::MakeSet(5), ZData::NoDataConnection, {}, false, false },
        { "y not connected", 1, unconnected, ZDataValue::MakeSet(5), ZData::NoDataConnection, {}, false,
            false },
        { "exact first row", 1, y, ZDataValue::MakeSet(0), ZData::NoError, { 100 }, false, true },
        { "exact inner row", 3, y, ZDataValue::MakeSet(20), ZData::NoError, { 400 }, true, true },
        { "exact last row", 1, y, ZDataValue::MakeSet(30), ZData::NoError, { 800 }, true, false },
        { "linear", 1, y, ZDataValue::MakeSet(15), ZData::NoError, { 300 }, true, true },
        { "later", 2, y, ZDataValue::MakeSet(15), ZData::NoError, { 400 }, true, true },
        { "earlier", 3, y, ZDataValue::MakeSet(15), ZData::NoError, { 200 }, true, true },
        { "nearer on a tie", 4, y, ZDataValue::MakeSet(5), ZData::NoError, { 100 }, false, true },
        { "nearer past the middle", 4, y, ZDataValue::MakeSet(5.5), ZData::NoError, { 200 }, false, true },
        { "below the first row", 1, y, ZDataValue::MakeSet(-1), ZData::ValueNotFound, {}, false, false },
        { "above the last row", 1, y, ZDataValue::MakeSet(31), ZData::ValueNotFound, {}, true, false },
    };
    ZInterpolationController controller;
    ControllerListener listener(controller);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.mAnswers.clear();
        controller.Interpolate(c.mode, c.y, x, c.key);
        // An assertion rather than an expectation, because front() below needs an answer to exist.
        // No events are processed in between, so a posted answer would not count.
        ASSERT_EQ(listener.mAnswers.size(), 1u) << "answered before Interpolate returns";
        const ZData::ZInterpolatedValuesResultArgs& answer = listener.mAnswers.front();
        EXPECT_EQ(answer.mResult, c.result);
        EXPECT_EQ(Values(answer), c.values);
        EXPECT_EQ(answer.mMode, c.mode);
        EXPECT_FALSE(answer.mFromWorker);
        EXPECT_EQ(answer.mLowerFound, c.lower);
        EXPECT_EQ(answer.mHigherFound, c.higher);
    }
    // None of the requests above, the refused ones included, may have brought a worker into being.
    EXPECT_FALSE(controller.HasWorker());
    controller.Interpolate(1, y, x, ZDataValue::MakeSet(15));
    EXPECT_TRUE(listener.mAnswers.back().mValues.at(0).HasFlags(ZData::AttributeLiteralRow))
        << "a computed answer is marked literal";
}

TEST_F(ZInterpolationControllerTest, TheWorkerFindsEveryCrossing)
{
    ScriptedUpstreamAdapter& xRows = NewRows();
    ScriptedUpstreamAdapter& yRows = NewRows();
    // With key 5, the step from 0 to 10 crosses halfway between y 1 and 3, giving 2, and the step
    // back from 10 to 0 gives 4 between 3 and 5. The NaN row is passed over, and the last row
    // holds the key itself, giving 9.
    FillColumn(xRows, { 0, 10, 0, NaN, 5 });
    FillColumn(yRows, { 1, 3, 5, 7, 9 });
    ZDataInput* x = ScriptedInput(xRows);
    ZDataInput* y = ScriptedInput(yRows);
    ZInterpolationController controller;
    ControllerListener listener(controller);
    controller.Interpolate(1, y, x, ZDataValue::MakeSet(5));
    EXPECT_TRUE(listener.mAnswers.empty()) << "the scan answers later";
    ASSERT_TRUE(listener.WaitForAnswers(1));
    const ZData::ZInterpolatedValuesResultArgs& answer = listener.mAnswers.front();
    EXPECT_EQ(answer.mResult, int32_t(ZData::NoError));
    EXPECT_EQ(Values(answer), (std::vector<double> { 2, 4, 9 }))
        << "one answer per crossing, the unusable row skipped, the last row at the key itself";
    EXPECT_TRUE(answer.mFromWorker);
    EXPECT_TRUE(answer.mLowerFound);
    EXPECT_TRUE(answer.mHigherFound);
    InterpolationParameters parameters;
    // The parameters of the request can still be read after it has been answered.
    controller.GetParameters(parameters);
    EXPECT_EQ(parameters.mMode, 1);
    EXPECT_EQ(parameters.mKey.GetValue(), 5.0);

    // Key 50 is above every x in the column, so the scan reports rows below the key and none above
    // it.
    controller.Interpolate(1, y, x, ZDataValue::MakeSet(50));
    ASSERT_TRUE(listener.WaitForAnswers(2));
    EXPECT_EQ(listener.mAnswers.back().mResult, int32_t(ZData::ValueNotFound));
    EXPECT_TRUE(listener.mAnswers.back().mLowerFound);
    EXPECT_FALSE(listener.mAnswers.back().mHigherFound);
}

TEST_F(ZInterpolationControllerTest, ALaterRequestCancelsTheRunningScan)
{
    GatedUpstreamAdapter& xRows = NewRows<GatedUpstreamAdapter>();
    ScriptedUpstreamAdapter& yRows = NewRows();
    xRows.Fill(2 * ZInterpolationWorker::BlockRows, 1.0, 1.0);
    yRows.Fill(2 * ZInterpolationWorker::BlockRows, 2.0, 1.0);
    ZDataInput* x = ScriptedInput(xRows);
    ZDataInput* y = ScriptedInput(yRows);
    ZInterpolationController controller;
    ControllerListener listener(controller);
    // Shut before the request is made, as otherwise the scan could run through before the second
    // request arrives. The gate opens again once that request is in, so the first scan resumes
    // already cancelled.
    xRows.mShut.store(true);
    controller.Interpolate(1, y, x, ZDataValue::MakeSet(150000.5));
    ASSERT_TRUE(WaitWithoutEvents([&] { return xRows.mWaiting.load(); }));
    // Row i holds x = i and y = 2 * i, so 7.5 gives 15 and an answer to the first key would give
    // 300001. The value alone tells which request was answered.
    controller.Interpolate(1, y, x, ZDataValue::MakeSet(7.5));
    xRows.mShut.store(false);
    ASSERT_TRUE(listener.WaitForAnswers(1));
    // Answers arrive in posting order: an answer of the first scan would come first.
    EXPECT_EQ(Values(listener.mAnswers.front()), std::vector<double> { 15.0 })
        << "the first scan stopped at its check without an answer";
}

TEST_F(ZInterpolationControllerTest, ACancelledRequestAnswersNothing)
{
    GatedUpstreamAdapter& xRows = NewRows<GatedUpstreamAdapter>();
    ScriptedUpstreamAdapter& yRows = NewRows();
    xRows.Fill(10, 1.0, 1.0);
    yRows.Fill(10, 1.0, 1.0);
    ZDataInput* x = ScriptedInput(xRows);
    ZInterpolationController controller;
    ControllerListener listener(controller);
    xRows.mShut.store(true);
    controller.Interpolate(1, ScriptedInput(yRows), x, ZDataValue::MakeSet(2.5));
    ASSERT_TRUE(WaitWithoutEvents([&] { return xRows.mWaiting.load(); }));
    controller.Cancel();
    // The null x input shows that Cancel clears the request at once, while the scan is still held
    // at the gate.
    InterpolationParameters parameters;
    controller.GetParameters(parameters);
    EXPECT_EQ(parameters.mXInput, nullptr) << "the request is dropped";
    xRows.mShut.store(false);
    controller.ForgetInput(x);
    // Delivers what has been posted, so that an answer from the scan would reach the listener
    // before the list is checked.
    HandOutPostedEvents();
    EXPECT_TRUE(listener.mAnswers.empty()) << "a scan shorter than one check ends unanswered after a cancel";
}

TEST_F(ZInterpolationControllerTest, InterpolatesAnInputAtATime)
{
    ScriptedUpstreamAdapter& rows = NewRows();
    rows.Fill(5, 10.0, 1.0); // v = 10 t at t = 0 .. 4
    ZDataInput& input = *ScriptedInput(rows);
    struct Case
    {
        double time;
        uint32_t result;
        double value;
        int32_t cursor;
    };
    // The order matters, because the cursor stays in the input from one case to the next. Time
    // 1.25 leaves it at row 1, 3.5 moves it on to row 3, and the failing 4.5 leaves it there. The
    // ends differ: before the first row the line through rows 0 and 1 is extended, while past the
    // last row the call fails.
    const Case cases[] = {
        { -0.5, ZData::NoError, -5.0, -1 }, // extrapolated from rows 0 and 1
        { 1.25, ZData::NoError, 12.5, 1 }, { 3.5, ZData::NoError, 35.0, 3 }, // from the cursor on
        { 4.5, ZData::InvalidIndex, NaN, 3 }, // past the last row: no extrapolation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Starting from 99 shows that a failing call clears the output instead of leaving the old
        // value in it.
        ZDataValue out = ZDataValue::MakeSet(99);
        EXPECT_EQ(InterpolateInputAtIndependentValue(out, input, ZDataValue::MakeSet(c.time)), c.result);
        EXPECT_EQ(input.GetInterpolationCursor(), c.cursor);
        if (c.result != ZData::NoError) {
            EXPECT_TRUE(out.IsUnset());
            // Skips the comparison below, which could not hold for the NaN of a failing case.
            continue;
        }
        EXPECT_DOUBLE_EQ(out.GetValue(), c.value);
        EXPECT_TRUE(out.HasFlags(ZData::AttributeLiteralRow));
    }
    ZDataValue single;
    ScriptedUpstreamAdapter& one = NewRows();
    // The only row lies at time 0 and the key at 1.0, and a line needs two rows.
    one.Fill(1, 1.0, 5.0);
    EXPECT_EQ(InterpolateInputAtIndependentValue(single, *ScriptedInput(one), ZDataValue::MakeSet(1.0)),
        uint32_t(ZData::InvalidIndex))
        << "one row cannot be extrapolated";
}
