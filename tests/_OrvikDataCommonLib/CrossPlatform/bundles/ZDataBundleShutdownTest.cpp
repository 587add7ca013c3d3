/*
 * Checks how a bundle reports adapter edits, gives up its inputs and is closed down. A log
 * attached to the bundle's interface turns events into text lines, and the tests compare those
 * lines after an action, so both the content and the order of the events count. Adapter edits run
 * as a table of steps on one bundle. The other tests first build up inputs, queued work or a
 * recoverable listener and then look at what is left. Shutdown and destruction are separate
 * stages: the first stops work silently and keeps the inputs, the second announces the deletion
 * and the removals.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/BundleRunTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputAdapterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QStringList>

#include <memory>
#include <utility>

namespace {
// The adapter, row, removal and deletion events of a bundle, one line each.
class ShutdownLog : public ZEventHandlerHost
{
public:
    explicit ShutdownLog(ZData::IDataBundle& face)
    {
        face.InputAdapterChanged.AddHandler(ZTwoArgDelegate(this, &ShutdownLog::OnAdapter));
        face.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ShutdownLog::OnRows));
        face.InputDataSourceDisconnected.AddHandler(ZTwoArgDelegate(this, &ShutdownLog::OnSourceRemoved));
        face.BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ShutdownLog::OnDeleted));
    }
    // Hands over the lines and leaves the log empty, so an expectation covers just the events
    // since the previous call.
    QStringList Take() { return std::exchange(mLines, QStringList()); }

    QStringList mLines;

private:
    void OnAdapter(ZData::IDataBundle&, ZData::ZInputAdapterChangedEventArgs& args)
    {
        // The texts of the old and new first parameter go in through one two-argument arg call,
        // which replaces %3 and %4 in a single pass. An invalid QVariant turns into empty text,
        // which is why a removal reads "4 -> ," in the steps below. The third parameter is
        // reported only as present (1) or not (0).
        mLines << QStringLiteral("adapter %1 type %2: %3 -> %4, third %5/%6")
                      .arg(args.mInput)
                      .arg(args.mRank)
                      .arg(args.mBefore.mParameter1.toString(), args.mRequested.mParameter1.toString())
                      .arg(args.mBefore.mParameter3.isValid())
                      .arg(args.mRequested.mParameter3.isValid());
    }
    void OnRows(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLines << QStringLiteral("rows %1-%2 reason %3")
                      .arg(args.mFirstRow)
                      .arg(args.mLastRow)
                      .arg(args.mReason);
    }
    void OnSourceRemoved(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
    {
        mLines << QStringLiteral("source removed %1").arg(args.mInput);
    }
    void OnDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&) { mLines << "deleted"; }
};

class ZDataBundleShutdownTest : public BundleRunTest
{
protected:
    ZData::IDataBundle& Face() { return *mBundle->GetDataBundle(); }
};
} // namespace

TEST_F(ZDataBundleShutdownTest, AdapterEditsAnnounceTheOldAndNewParametersAndLeaveTheChainAsAsked)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 0);
    ASSERT_EQ(mBundle->AddInput(NewRun(4)), 1);
    ShutdownLog log(Face());
    using S = ZAdapterSetting;
    const int offset = ZDataAdapter::TypeOffset;
    struct Step
    {
        const char* name;
        int input;
        ZAdapterSetting request;
        QStringList heard;
    };
    // The order of the steps matters, because each one starts from the adapter chain the previous
    // one left. Input 1 goes from no offset (reported as 0) to 2, 3 and 4. The NaN request is
    // announced as asked, yet the removal after it still reports 4 as the old value, so NaN was
    // not stored. Steps with an empty list are refused: a second add, a change or removal of an
    // absent adapter, an unknown type and a bad input index.
    const Step steps[] = {
        { "add", 1, S(S::ActionAdd, offset, 2.0, QVariant(), 9.0),
            { "adapter 1 type 1007: 0 -> 2, third 0/0", "rows 0-3 reason 6" } },
        { "add again", 1, S(S::ActionAdd, offset, 5.0), {} },
        { "change", 1, S(S::ActionChange, offset, 3.0),
            { "adapter 1 type 1007: 2 -> 3, third 0/0", "rows 0-3 reason 6" } },
        { "add or change", 1, S(S::ActionAddOrChange, offset, 4.0),
            { "adapter 1 type 1007: 3 -> 4, third 0/0", "rows 0-3 reason 6" } },
        { "a NaN offset keeps the one there", 1, S(S::ActionChange, offset, qQNaN()),
            { "adapter 1 type 1007: 4 -> nan, third 0/0", "rows 0-3 reason 6" } },
        { "remove the last adapter added", 1, S(S::ActionRemove, offset),
            { "adapter 1 type 1007: 4 -> , third 0/0", "rows 0-3 reason 6" } },
        { "remove once more", 1, S(S::ActionRemove, offset), {} },
        { "change an absent one", 1, S(S::ActionChange, offset, 1.0), {} },
        { "an unknown type", 1, S(S::ActionAdd, 4242, 1.0), {} },
        { "a smoothing count of a billion", 0, S(S::ActionAdd, ZDataAdapter::TypeSmooth, 1000000000u),
            { "adapter 0 type 1010: 0 -> 1000000000, third 0/0", "rows 0-3 reason 6" } },
        { "an input out of range", 2, S(S::ActionAdd, offset, 1.0), {} },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The return value has to agree with the events: true exactly when the step is expected to
        // be heard.
        EXPECT_EQ(Face().SetInputAdapter(step.input, step.request), !step.heard.isEmpty());
        EXPECT_EQ(log.Take(), step.heard);
    }
    ZDataValue value;
    // Input 1 has no adapter left here, so row 2 reads as the run's own value, 2.0.
    ASSERT_EQ(Face().GetInputRawValueAtIndex(1, 2, value), int(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 2.0) << "the offset went";
    // The event carried the requested 1000000000, while the chain holds 51. Listeners are told
    // what was asked for, so the effective value has to be read back from the bundle.
    EXPECT_EQ(Face().GetInputSmoothing(0), 51) << "held to the widest window";

    // The description of an absent adapter is the default record; of a present one, the adapter's.
    ZAdapterSetting description(S::ActionRemove, 99, QStringLiteral("x"));
    // The record starts out filled with other values (type 99, text "x"), so the zeros checked
    // next prove that a failed lookup overwrites it rather than leaving it as it was.
    EXPECT_FALSE(mBundle->GetInputAdapterDescription(1, offset, description));
    EXPECT_EQ(description.mAction, 0);
    EXPECT_EQ(description.mRank, 0);
    EXPECT_EQ(description.mParameter1, QVariant(0.0));
    EXPECT_EQ(description.mParameter2, QVariant(0.0));
    EXPECT_FALSE(description.mParameter3.isValid());
    EXPECT_FALSE(mBundle->GetInputAdapterDescription(7, offset, description));
    ASSERT_TRUE(mBundle->GetInputAdapterDescription(0, ZDataAdapter::TypeSmooth, description));
    EXPECT_EQ(description.mRank, int(ZDataAdapter::TypeSmooth));
    EXPECT_EQ(description.mParameter1.toInt(), 51);

    // In a time alignment an adapter change realigns rather than reporting the input's rows.
    mBundle->mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
    EXPECT_TRUE(Face().SetInputAdapter(1, S(S::ActionAdd, offset, 1.0)));
    const QStringList heard = log.Take();
    ASSERT_FALSE(heard.isEmpty());
    // Only the first line is fixed, since the realignment may add lines of its own after the
    // adapter event.
    EXPECT_EQ(heard.first(), "adapter 1 type 1007: 0 -> 1, third 0/0");
    EXPECT_FALSE(heard.contains("rows 0-3 reason 6"));
}

TEST_F(ZDataBundleShutdownTest, DetachingRenumbersTheLaterInputsAndRemovingAllTakesTheTimeInput)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(mBundle->AddInput(NewRun(3)), i);
    // Kept as a pointer to show that the same input object moves from index 2 to index 1 and is
    // not made anew.
    ZDataInput* third = mBundle->GetInputAt(2);
    ShutdownLog log(Face());
    mBundle->DetachInput(1);
    EXPECT_EQ(log.Take(), QStringList { "source removed 1" }) << "heard while it still had its index";
    ASSERT_EQ(mBundle->GetInputCount(), 2);
    EXPECT_EQ(mBundle->GetInputAt(1), third);
    EXPECT_EQ(third->GetInputIndex(), 1);
    // With two inputs left, 2 is just past the end and -1 lies before the start. Both calls are
    // ignored and the count stays at 2.
    mBundle->DetachInput(2);
    mBundle->DetachInput(-1);
    EXPECT_EQ(mBundle->GetInputCount(), 2);

    // A time column brings the bundle's private time source and its time input.
    ASSERT_EQ(mBundle->AddInput(mRepository->GetMasterTimeToken()), 2);
    ASSERT_NE(mBundle->GetTimeInput(), nullptr);
    // Set by hand to a value other than zero, so that the zero checked after RemoveAllInputs shows
    // a real reset.
    mBundle->mTimeAlignedInputCount = 2;
    log.Take();
    mBundle->RemoveAllInputs();
    // Three inputs go, and each is reported as index 0: the first is taken out, the later ones
    // move down, and the next removal is again at the front. The bundle's own time input goes too,
    // but adds no line.
    EXPECT_EQ(log.Take(), (QStringList { "source removed 0", "source removed 0", "source removed 0" }));
    EXPECT_EQ(mBundle->GetInputCount(), 0);
    EXPECT_EQ(mBundle->GetTimeInput(), nullptr);
    EXPECT_EQ(mBundle->mTimeAlignedInputCount, 0);
    EXPECT_TRUE(mBundle->mInputsRemoved);
    // The bundle takes inputs again afterwards.
    EXPECT_EQ(mBundle->AddInput(NewRun(2)), 0);
}

TEST_F(ZDataBundleShutdownTest, AfterShutdownNothingQueuedRunsAndTheBundleGoesQuietly)
{
    ASSERT_EQ(mBundle->AddInput(NewRun(5)), 0);
    ASSERT_EQ(mBundle->AddInput(mRepository->GetMasterTimeToken()), 1);
    ASSERT_EQ(mBundle->GetPrivateSources().size(), 1);
    // An interpolation controller, a task, a change and a deleted row block are put in place
    // before the shutdown, so that the empty state checked afterwards is the work of Shutdown and
    // not the state of a new bundle.
    mBundle->RequestInterpolation(
        1, mBundle->GetInputAt(0), mBundle->GetInputAt(1), ZDataValue::MakeSet(1.0));
    ASSERT_TRUE(mBundle->HasInterpolationController());
    ZDataToken token;
    mBundle->QueueAttributeTask(1,
        std::make_unique<ZUpdateAlignedDataAttributeTaskArgs>(
            token, 0, 1, ZUpdateAlignedDataAttributeTaskArgs::SelectionAdded, ZData::ZSelectionEventArgs()));
    mBundle->QueueChange(0, 4, ZData::ReasonUserRequested, 0);
    mBundle->mDeletedRowBlocks.push_back({ QUuid::createUuid(), {} });
    // Attached only after the set-up, so whatever it hears comes from the shutdown or from later.
    ShutdownLog log(Face());

    mBundle->Shutdown();
    EXPECT_TRUE(mBundle->IsShutDown());
    EXPECT_TRUE(mBundle->mTasks.empty());
    EXPECT_TRUE(mBundle->mPendingChanges.empty());
    EXPECT_FALSE(mBundle->mAlignmentTimer->IsActive());
    EXPECT_FALSE(mBundle->mTaskTimer->IsActive());
    EXPECT_FALSE(mBundle->HasInterpolationController());
    EXPECT_TRUE(mBundle->mDeletedRowBlocks.empty());
    EXPECT_TRUE(mBundle->GetPrivateSources().isEmpty()) << "handed back to the repository";
    EXPECT_EQ(mBundle->GetTimeInput(), nullptr);
    // From here on nothing is queued, and no interpolation controller is made.
    mBundle->QueueAttributeTask(1, nullptr);
    // This repeats the change queued before the shutdown, so the only difference is that the
    // bundle is now shut down.
    mBundle->QueueChange(0, 4, ZData::ReasonUserRequested, 0);
    mBundle->RequestInterpolation(
        1, mBundle->GetInputAt(0), mBundle->GetInputAt(1), ZDataValue::MakeSet(1.0));
    EXPECT_TRUE(mBundle->mTasks.empty());
    EXPECT_TRUE(mBundle->mPendingChanges.empty());
    EXPECT_FALSE(mBundle->HasInterpolationController());
    EXPECT_EQ(log.Take(), QStringList()) << "shutting down raises nothing";
    // Neither the task nor the change queued before the shutdown has left a trace here, so they
    // were dropped and not carried out on the way.
    EXPECT_EQ(mBundle->mApplied, QStringList());

    // Destruction: the deletion notice, then each input's removal; a second Shutdown does nothing.
    mBundle->Shutdown();
    // The log is a local object that outlives the bundle, so it hears the destructor's events.
    // Shutdown kept both inputs, which is why two removals follow the deletion notice, each under
    // index 0.
    mBundle.reset();
    EXPECT_EQ(log.Take(), (QStringList { "deleted", "source removed 0", "source removed 0" }));
}

TEST_F(ZDataBundleShutdownTest, ShutdownEndsTheRecoverableListenersSoALaterUndoRestoresNothing)
{
    const ZDataToken token = NewRun(3);
    ASSERT_EQ(mBundle->AddInput(token), 0);
    // Deleting the run recoverably leaves the input with a listener that waits for the undo; the
    // count of 1 confirms it before the shutdown.
    mRepository->DeleteRun(token.GetDataSetID(), true, 0);
    ASSERT_EQ(mBundle->GetRecoverableListenerCount(), 1);
    ShutdownLog log(Face());

    mBundle->Shutdown();
    EXPECT_EQ(mBundle->GetRecoverableListenerCount(), 0);
    // The repository brings the run back, but the input keeps its null run id and no event is
    // raised, because Shutdown has already dropped the listener.
    mRepository->UndeleteRun(token.GetDataSetID());
    EXPECT_TRUE(mBundle->GetInputAt(0)->GetDataSetID().isNull()) << "no listener brought the run back";
    EXPECT_EQ(log.Take(), QStringList());
}
